#include "platform/qt/QtIcons.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace fq {
namespace {

constexpr char Square[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">
<rect x="2" y="2" width="20" height="20" fill="#27ae60"/></svg>)";

class IconLookup : public ::testing::Test {
protected:
    IconLookup()
    {
        QFile file(own.filePath(QStringLiteral("fq-square.svg")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Square);
    }
    ~IconLookup() override
    {
        QIcon::setThemeName(theme);
        QIcon::setFallbackThemeName(fallback);
        QIcon::setFallbackSearchPaths(folders);
    }
    const QString theme = QIcon::themeName();
    const QString fallback = QIcon::fallbackThemeName();
    const QStringList folders = QIcon::fallbackSearchPaths();
    QTemporaryDir own;
};

TEST_F(IconLookup, ABareSessionGetsTheProgramsThemeAndFindsStandardAndOwnIcons)
{
    QIcon::setThemeName(QString());
    useIconTheme(QStringLiteral("breeze"), {own.path()});
    EXPECT_EQ(QIcon::themeName(), QStringLiteral("breeze"));
    for (const char* name : {"document-save", "edit-cut", "help-about", "fq-square"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(iconOf(QString::fromLatin1(name)).pixmap(24).isNull());
    }
    EXPECT_EQ(pixmapOf(QStringLiteral("fq-square"), 48).width(), 48);
    EXPECT_TRUE(iconOf(QStringLiteral("no-such-icon-anywhere")).isNull());
    EXPECT_TRUE(iconOf(QString()).isNull());
}

TEST_F(IconLookup, TheDesktopsThemeStaysAndPathsAreFiles)
{
    QIcon::setThemeName(QStringLiteral("Adwaita"));
    useIconTheme(QStringLiteral("breeze"), {own.path()});
    EXPECT_EQ(QIcon::themeName(), QStringLiteral("Adwaita"));
    EXPECT_EQ(QIcon::fallbackThemeName(), QStringLiteral("breeze"));
    // Twice is as once: the program's folder is not listed again.
    useIconTheme(QStringLiteral("breeze"), {own.path()});
    EXPECT_EQ(QIcon::fallbackSearchPaths().count(own.path()), 1);
    const QString file = own.filePath(QStringLiteral("fq-square.svg"));
    EXPECT_EQ(pixmapOf(file, 16).width(), 24);      // a file keeps its own size
    EXPECT_FALSE(iconOf(file).isNull());
}

} // namespace
} // namespace fq
