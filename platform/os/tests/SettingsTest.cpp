/*
 * Checks the settings functions against real INI files: values go in through SaveSetting and come
 * back through GetSetting, GetAllSettings, a second SettingsStore or the raw file text. The
 * fixture points FQ_CONFIG_DIR at a fresh temporary folder before the test body runs, so a test
 * starts with nothing stored. Within a test the order of calls matters, because later expectations
 * rely on what earlier calls saved or deleted.
 */
#include "platform/os/Settings.h"

#include "platform/os/FileSystem.h"
#include "platform/os/tests/TestHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace fq {
namespace {

const QString App = QStringLiteral("Velmo Flurantis");

class OsSettingsTest : public ::testing::Test {
protected:
    // Destroyed after the test body. TempConfig declares its folder before the variable, so the
    // variable is restored first and the folder removed after that.
    test::TempConfig config;
};

TEST_F(OsSettingsTest, SectionsAndKeysIgnoreCaseAndMissingValuesGiveTheDefault)
{
    EXPECT_EQ(GetSetting(App, "FQ", "EinstellungJahr", "FALSE"), "FALSE");
    EXPECT_EQ(GetSetting(App, "FQ", "EinstellungJahr"), "");

    ASSERT_TRUE(SaveSetting(App, "Mdi0_Settings", "Left", "120"));
    EXPECT_EQ(GetSetting(App, "MDI0_SETTINGS", "left", "0"), "120");
    // Another spelling of the same entry must overwrite 120 with 240, not add a second entry; the
    // one-element list below would show a duplicate.
    ASSERT_TRUE(SaveSetting(App, "mdi0_settings", "LEFT", "240"));
    EXPECT_EQ(GetSetting(App, "Mdi0_Settings", "Left"), "240");
    EXPECT_EQ(GetAllSettings(App, "Mdi0_Settings"), os::SettingsEntries({{"Left", "240"}}));  // first spelling kept
    EXPECT_EQ(GetSetting(App, "Mdi0_Settings", "Top", "7"), "7");
    EXPECT_EQ(GetSetting("Other Program", "Mdi0_Settings", "Left", "none"), "none");
}

TEST_F(OsSettingsTest, ValuesSurviveInAnUtf8IniFileUnderTheApplicationTitle)
{
    ASSERT_TRUE(SaveSetting(App, "Grd_Sortierung", QStringLiteral("grdMaßnahmen"), "Menge,Nummer,Datum"));
    ASSERT_TRUE(SaveSetting(App, "LL_Auswertung", "AusFeld_LL", QStringLiteral("Düngung.lst")));

    // The application title serves twice, as the folder's name and as the file's.
    const QString path = QDir(config.path()).filePath("Velmo Flurantis/Velmo Flurantis.ini");
    EXPECT_EQ(os::settingsFile(App), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The match pins bare LF line ends and an umlaut written as plain UTF-8, not as an escape
    // sequence.
    EXPECT_TRUE(text.contains(QStringLiteral("[LL_Auswertung]\nAusFeld_LL=Düngung.lst\n"))) << text.toStdString();

    const os::SettingsStore reopened(App);
    // ß stays as it is in the upper-case spelling, so only the letters around it are folded.
    EXPECT_EQ(reopened.value("grd_sortierung", QStringLiteral("GRDMAßNAHMEN")), "Menge,Nummer,Datum");
    EXPECT_EQ(reopened.value("LL_Auswertung", "AusFeld_LL"), QStringLiteral("Düngung.lst"));
}

TEST_F(OsSettingsTest, AwkwardTextRoundTrips)
{
    // Each text holds something an INI reader could take for syntax. The fourth is C:\fq2\x41 in
    // memory: a reader that undid escapes the writer had not added could turn \x41 into A.
    const QString values[] = {" leading and trailing ", "a=b;c#d", "line\nbreak\r\n", "C:\\fq2\\x41", "[not a section]", ""};
    int i = 0;
    for (const QString& v : values)
        ASSERT_TRUE(SaveSetting(App, "[odd] section", QStringLiteral("key=%1;#[").arg(i++), v));
    // The counter restarts so that each value meets its own key again, key=0;#[ for the first. The
    // default "missing" tells a lost entry from one stored empty.
    i = 0;
    for (const QString& v : values)
        EXPECT_EQ(GetSetting(App, "[odd] section", QStringLiteral("key=%1;#[").arg(i++), "missing"), v);
    EXPECT_EQ(GetAllSettings(App, "[ODD] SECTION").size(), std::size(values));
}

TEST_F(OsSettingsTest, DeletesAKeyASectionOrTheWholeApplication)
{
    SaveSetting(App, "FQ", "EinstellungJahr", "2024");
    SaveSetting(App, "FQ", "EinstellungKultur", "3");
    SaveSetting(App, "Anbauplan", "EinstellungVariante", "2");
    SaveSetting("Other Program", "FQ", "EinstellungJahr", "1999");

    // The number of arguments sets the reach: three delete one key, two a whole section, one
    // everything under the title.
    EXPECT_TRUE(DeleteSetting(App, "fq", "EINSTELLUNGJAHR"));
    EXPECT_EQ(GetSetting(App, "FQ", "EinstellungJahr", "FALSE"), "FALSE");
    EXPECT_EQ(GetSetting(App, "FQ", "EinstellungKultur"), "3");

    EXPECT_TRUE(DeleteSetting(App, "ANBAUPLAN"));
    EXPECT_TRUE(GetAllSettings(App, "Anbauplan").empty());
    EXPECT_EQ(GetSetting(App, "FQ", "EinstellungKultur"), "3");

    EXPECT_TRUE(DeleteSetting(App, "Nothing", "There"));  // deleting what is not stored is no failure
    EXPECT_TRUE(DeleteSetting(App));
    EXPECT_TRUE(GetAllSettings(App, "FQ").empty());
    // The file itself has to go, not just its entries.
    EXPECT_FALSE(QFileInfo::exists(os::settingsFile(App)));
    EXPECT_EQ(GetSetting("Other Program", "FQ", "EinstellungJahr"), "1999");
}

TEST_F(OsSettingsTest, FailuresAreNeverRaised)
{
    // The store's file is taken by a folder: nothing can be read or written.
    ASSERT_TRUE(QDir().mkpath(os::settingsFile(App)));
    EXPECT_FALSE(os::SettingsStore(App).isReadable());
    EXPECT_FALSE(SaveSetting(App, "FQ", "EinstellungJahr", "2024"));
    EXPECT_EQ(GetSetting(App, "FQ", "EinstellungJahr", "FALSE"), "FALSE");
    EXPECT_TRUE(GetAllSettings(App, "FQ").empty());
    EXPECT_FALSE(SaveSetting(App, "", "Key", "v"));

    // The configuration folder is a file: nothing can be created under it.
    QFile blocker(QDir(config.path()).filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Replaces the fixture's folder until the test ends. As a local it is destroyed before the
    // fixture, so the two overrides are undone in reverse order.
    const test::ScopedEnv blocked("FQ_CONFIG_DIR", blocker.fileName());
    EXPECT_FALSE(SaveSetting(App, "FQ", "EinstellungJahr", "2024"));
    EXPECT_EQ(GetSetting(App, "FQ", "EinstellungJahr", "d"), "d");
}

} // namespace
} // namespace fq
