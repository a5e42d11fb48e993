#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Every test runs headless; the view tests need a real QApplication all the same.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
