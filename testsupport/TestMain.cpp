#include "platform/db/Database.h"
#include "testsupport/Benutzerordner.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Every test runs headless; the view tests need a real QApplication all the same.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Where the tests find the sources and the generated resources (the build's own folders unless the caller
    // says otherwise).
    if (qEnvironmentVariableIsEmpty("FQ_SOURCE_DIR"))
        qputenv("FQ_SOURCE_DIR", FQ_SOURCE_DIR_DEFAULT);
    if (qEnvironmentVariableIsEmpty("FQ_BUILD_DIR"))
        qputenv("FQ_BUILD_DIR", FQ_BUILD_DIR_DEFAULT);
    if (qEnvironmentVariableIsEmpty("FQ_RESOURCE_DIR"))
        qputenv("FQ_RESOURCE_DIR", FQ_BUILD_DIR_DEFAULT "/resources");
    // The Jet reader the program finds beside its binary is the build's.
    if (qEnvironmentVariableIsEmpty("FQ_JET_READER"))
        qputenv("FQ_JET_READER", FQ_BUILD_DIR_DEFAULT "/flurantis-jetleser");
    // So is the geometry module.
    if (qEnvironmentVariableIsEmpty("FQ_GEO_MODULE"))
        qputenv("FQ_GEO_MODULE", FQ_BUILD_DIR_DEFAULT "/flurantis-geo.so");
    // No test may touch the user's own settings store or program folder.
    QTemporaryDir home;
    qputenv("FQ_CONFIG_DIR", home.filePath("config").toLocal8Bit());
    // A test that runs the program in a child process may kill it or see it end by its own exit, past this
    // folder's removal: the child's temporary folders lie inside ours, so they go when this run ends.
    const QString temporary = home.filePath("tmp");
    QDir().mkpath(temporary);
    qputenv("TMPDIR", temporary.toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("FQ_PROGRAM_DIR"))
        qputenv("FQ_PROGRAM_DIR", home.filePath("program").toLocal8Bit());
    fq::test::BenutzerordnerUmlenken(home.filePath("benutzer"));
    // A long step's tick only repaints: a statement that starts inside it fails the test that caused it.
    fq::LongStep::forbidStatementsInTicks(true);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
