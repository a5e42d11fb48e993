/*
 * Tests the info window through the running program. Each test calls started(), prepares the
 * System row, the farm file name or the search path where it needs to, and only then asks for the
 * form, because the labels are read right after the form is loaded. The window is then checked
 * through its captions, its closing keys and its system information button.
 */
#include "ShellTestSupport.h"

#include "shell/Hersteller.h"
#include "resources/schema/SchemaCatalogue.h"
#include "shell/logo.h"

#include <QTemporaryDir>

namespace fq::test {
namespace {

class Infofenster : public ShellTest {
protected:
    // Fills the System row in order: the first three values go to datenbankversion1 to 3, the next
    // three to programmversion1 to 3. In {1, 2, 17, 2014, 3, 9} the 3 has i = 4, so it lands in
    // programmversion2.
    void versionen(std::initializer_list<int> werte)
    {
        Database db = Database::open(programFile(QStringLiteral("Stammdaten allgemein.0800")));
        auto rs = db.openRecordset(QStringLiteral("Select * from System"));
        rs->Edit();
        int i = 0;
        for (int w : werte) {
            const QString feld = (i < 3 ? QStringLiteral("datenbankversion") : QStringLiteral("programmversion"))
                                 + QString::number(i % 3 + 1);
            rs->Fields(feld).setValue(Variant(std::int16_t(w)));
            ++i;
        }
        rs->Update();
    }
};

TEST_F(Infofenster, ShowsTheProgramAndDatabaseVersionsAndLetsGoOfTheFarm)
{
    started();
    versionen({1, 2, 17, 2014, 3, 9});
    logo& info = app().form<logo>();
    EXPECT_EQ(info.caption(), QStringLiteral("Velmo-Flurantis - Info"));
    EXPECT_EQ(info.lblprogrammversion.caption(), QStringLiteral("2015.0.10"));
    EXPECT_EQ(info.lblprogrammdatum.caption(), QStringLiteral("05.05.2015"));
    EXPECT_EQ(info.lbldatenbankversion.caption(), QStringLiteral("1.2.17"));
    EXPECT_EQ(info.lbldbprogrammversion.caption(), QStringLiteral("2014.3.9"));
    EXPECT_FALSE(Hauptdaten().datSystem.hasRecordset());
    // The three parts stand in a row, the last two padded to three digits: 2015, 000, 010.
    EXPECT_EQ(hersteller::versionsnummer({2015, 0, 10}), 2015000010);
    EXPECT_TRUE(hersteller::updateAdresse().contains(QStringLiteral("?version=2015000010&id=")));
}

TEST_F(Infofenster, WithoutAFarmFileTheMasterDataSetIsRead)
{
    started();
    BetriebDatei = QStringLiteral("  ");
    logo& info = app().form<logo>();
    EXPECT_EQ(BetriebDatei, QStringLiteral("Stammdaten allgemein.0800"));
    EXPECT_EQ(info.lbldatenbankversion.caption(), QStringLiteral("2015.0.%1").arg(schema::CurrentVersion));
}

TEST_F(Infofenster, AFarmWithoutVersionRowLeavesTheLabelsEmpty)
{
    started();
    {
        // The inner block closes the database again before the window reads it.
        Database db = Database::open(programFile(QStringLiteral("Stammdaten allgemein.0800")));
        db.openRecordset(QStringLiteral("Select * from System"))->Delete();
    }
    logo& info = app().form<logo>();
    EXPECT_TRUE(info.lblprogrammversion.caption().isEmpty());
    EXPECT_TRUE(info.lbldatenbankversion.caption().isEmpty());
    EXPECT_TRUE(info.lbldbprogrammversion.caption().isEmpty());
}

TEST_F(Infofenster, EscAndOkCloseTheWindow)
{
    started();
    logo& info = app().form<logo>();
    info.Show();
    EXPECT_TRUE(info.Command1.hasFocus());
    driver.pressKey(key::Escape);
    EXPECT_EQ(app().loadedForm<logo>(), nullptr);
    // Escape has unloaded the form, so it is fetched anew instead of through info.
    app().form<logo>().Show();
    driver.click(app().form<logo>().Command1);
    EXPECT_EQ(app().loadedForm<logo>(), nullptr);
}

TEST_F(Infofenster, TheSystemInformationProgramIsTheFirstOfTheListFound)
{
    started();
    QTemporaryDir bin;
    const QByteArray pfad = qgetenv("PATH");
    // With an empty folder as the whole search path no program can be found.
    qputenv("PATH", bin.path().toLocal8Bit());
    app().form<logo>().cmdSysInfo.press();
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("Systeminformationen sind momentan nicht verfügbar"));
    EXPECT_EQ(driver.lastBox().title, QStringLiteral("Velmo Flurantis"));
    EXPECT_EQ(driver.lastBox().icon, MsgIcon::None);

    for (const char* name : {"kinfocenter", "hardinfo"}) {
        QFile programm(os::joinPath(bin.path(), QString::fromLatin1(name)));
        ASSERT_TRUE(programm.open(QIODevice::WriteOnly));
        programm.write("#!/bin/sh\nexit 0\n");
        programm.close();
        programm.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // hardinfo wins although kinfocenter was created first: the order of the program's own list
    // decides.
    EXPECT_EQ(SysInfoProgramm(), os::joinPath(bin.path(), QStringLiteral("hardinfo")));
    qputenv("PATH", pfad);
}

} // namespace
} // namespace fq::test
