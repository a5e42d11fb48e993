// The window as a farmer uses it on the sample farm: the year's plots all chosen, one taken out, the stick's folder
// chosen, and the summary naming the plot without a polygon; a plan's jobs written with their link list, the line
// whose unit is none the terminal knows named, and the link list gone again with a version 3 export; a TASKDATA with a terminal's work replaced only on the
// user's word and then kept whole beside the new one; a file over 2 MB told before anything is written.

#include "platform/os/FileSystem.h"
#include "taskdata/IsoxmlExport.h"
#include "taskdata/tests/Isoxmlbetrieb.h"
#include "taskdata/tests/Isoxmlorakel.h"
#include "map/Kartenjahre.h"
#include "settings/tests/Hauptfenster.h"

#include <QDir>
#include <QTemporaryDir>
#include <cmath>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

class IsoxmlExportFenster : public Isoxmlbetrieb {
protected:
    IsoxmlExportFenster()
    {
        // The main window whose menu bands the placement of the window measures.
        Hauptfenster& haupt = app().form<Hauptfenster>();
        app().setMainForm(haupt);
        haupt.Show();
        fenster = &app().form<IsoxmlExport>();
        fenster->Show();
        JahrWaehlen(fenster->cboJahr, 2026);
        // The plot the tests leave unchosen taken out of the choice, as the user clicks it.
        for (int i = 0; i < fenster->lstSchlaege.listCount(); ++i)
            if (fenster->lstSchlaege.itemData(i) == schlaege[4].anbau)
                driver.toggleListEntry(fenster->lstSchlaege, i);
    }
    // The user's click on "Exportieren …" and choice of the stick.
    void exportieren()
    {
        driver.answerFolder(stick.path());
        driver.click(fenster->cmdExportieren);
    }
    QStringList aufDemStick() const { return QDir(stick.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }
    QString datei() const { return stick.path() + u"/TASKDATA/TASKDATA.XML"_s; }

    IsoxmlExport* fenster = nullptr;
    QTemporaryDir stick;
};

TEST_F(IsoxmlExportFenster, TheChosenPlotsAreWrittenAndThePlotWithoutAPolygonIsNamed)
{
    EXPECT_EQ(fenster->version(), taskdata::Version::V4);
    EXPECT_EQ(fenster->gewaehlteSchlaege().count(schlaege[4].anbau), 0u);
    EXPECT_EQ(fenster->gewaehlteSchlaege().count(schlaege[0].anbau), 1u);
    exportieren();
    ASSERT_TRUE(QFile::exists(datei()));
    EXPECT_EQ(isoxml::anzahl(datei(), u"//PFD"_s), 3);
    EXPECT_EQ(isoxml::wert(datei(), u"/ISO11783_TaskData/@VersionMajor"_s), u"4"_s);
    const TestDriver::ShownBox& box = driver.lastBox();
    EXPECT_EQ(box.icon, MsgIcon::Information);
    EXPECT_TRUE(box.prompt.contains(designator(schlaege[3].anbau))) << box.prompt.toStdString();
    EXPECT_FALSE(box.prompt.contains(designator(schlaege[4].anbau))) << box.prompt.toStdString();
    EXPECT_TRUE(box.prompt.contains(stick.path() + u"/TASKDATA"_s)) << box.prompt.toStdString();

    // Version 3.3 on the user's choice, into the same folder, which a farm's program wrote: replaced without a word.
    driver.chooseListEntry(fenster->cboVersion, 1);
    driver.clearBoxes();
    exportieren();
    EXPECT_EQ(isoxml::wert(datei(), u"/ISO11783_TaskData/@VersionMajor"_s), u"3"_s);
    EXPECT_EQ(isoxml::anzahl(datei(), u"//PFD"_s), 4);   // the plot of two parts is two partfields there
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().icon, MsgIcon::Information);
    EXPECT_EQ(aufDemStick(), QStringList{u"TASKDATA"_s});

    // The folder TASKDATA chosen itself: the file goes where the terminal looks, not into a TASKDATA within it.
    driver.answerFolder(stick.path() + u"/TASKDATA"_s);
    driver.click(fenster->cmdExportieren);
    EXPECT_EQ(aufDemStick(), QStringList{u"TASKDATA"_s});
    EXPECT_FALSE(QFileInfo::exists(stick.path() + u"/TASKDATA/TASKDATA"_s));
    EXPECT_EQ(isoxml::wert(datei(), u"/ISO11783_TaskData/@VersionMajor"_s), u"3"_s);
}

TEST_F(IsoxmlExportFenster, APlansJobsGoWithThePlotsAndTheLineInPacksIsNamed)
{
    const auto anfuegenMit = [&](const QString& tabelle, const Werte& werte) { return CLng(anfuegen(tabelle, werte)); };
    const int liter = CLng(wert(u"Select Lnummer from Einheiten where Kurzbezeichnung = 'l'"_s, u"Lnummer"_s));
    const int packung = CLng(wert(u"Select Lnummer from Einheiten where Kurzbezeichnung = 'Pk'"_s, u"Lnummer"_s));
    const int mittel = anfuegenMit(u"Pflanzenschutzmittel"_s, {{u"Aktiv"_s, 1}, {u"nummer"_s, 901}, {u"bezeichnung"_s, u"Fenstermittel"_s}, {u"einheit"_s, liter}});
    const int pack = anfuegenMit(u"Pflanzenschutzmittel"_s, {{u"Aktiv"_s, 1}, {u"nummer"_s, 902}, {u"bezeichnung"_s, u"Fensterpack"_s}, {u"einheit"_s, packung}});
    const int plan = anfuegenMit(u"PSMplan"_s, {{u"Nummer"_s, 9}, {u"Bezeichnung"_s, u"Fensterplan"_s}, {u"Jahr"_s, 2026}});
    for (const auto& [schlag, posten] : {std::pair{0, mittel}, std::pair{1, mittel}, std::pair{1, pack}})
        anfuegen(u"PSMplandetails"_s, {{u"PSMplan"_s, plan}, {u"Anbau"_s, schlaege[size_t(schlag)].anbau}, {u"Pflanzenschutzmittel"_s, posten},
                                       {u"Jahr"_s, 2026}, {u"Datum"_s, u"20260405"_s}, {u"Menge"_s, 1.5}, {u"KZ"_s, 0}});
    // The year chosen again, as the user does after planning: the plan is offered.
    fenster->cboJahr.setListIndex(-1);
    JahrWaehlen(fenster->cboJahr, 2026);
    int eintrag = -1;
    for (int i = 0; i < fenster->cboAuftraege.listCount(); ++i)
        if (fenster->cboAuftraege.list(i).contains(u"Fensterplan"_s))
            eintrag = i;
    ASSERT_GE(eintrag, 0);
    EXPECT_EQ(fenster->cboAuftraege.list(0), u"keine (nur Schläge)"_s);
    EXPECT_TRUE(fenster->cboAuftraege.list(fenster->cboAuftraege.listCount() - 1).startsWith(u"geplante Maßnahmen ab "_s));
    driver.chooseListEntry(fenster->cboAuftraege, eintrag);
    exportieren();
    const QString liste = stick.path() + u"/TASKDATA/LINKLIST.XML"_s;
    ASSERT_TRUE(QFile::exists(liste));
    EXPECT_EQ(isoxml::anzahl(datei(), u"//TSK"_s), 1) << "the second plot's day holds the line in packs: not written";
    EXPECT_EQ(isoxml::LinklistFehler(datei(), liste), QStringList());
    const TestDriver::ShownBox& box = driver.lastBox();
    EXPECT_TRUE(box.prompt.contains(u"1 Auftrag wurde geschrieben."_s)) << box.prompt.toStdString();
    EXPECT_TRUE(box.prompt.contains(u"%1: Fensterpack (Pk)"_s.arg(designator(schlaege[1].anbau)))) << box.prompt.toStdString();

    // Version 3 has no link list: the old one goes, so that it never speaks for tasks it does not know.
    driver.chooseListEntry(fenster->cboVersion, 1);
    exportieren();
    EXPECT_EQ(isoxml::wert(datei(), u"/ISO11783_TaskData/@VersionMajor"_s), u"3"_s);
    EXPECT_FALSE(QFile::exists(liste));
    EXPECT_EQ(isoxml::anzahl(datei(), u"//TSK"_s), 1);
}

TEST_F(IsoxmlExportFenster, ATerminalsWorkIsReplacedOnlyOnTheUsersWordAndThenKeptBesideTheNewFolder)
{
    const QByteArray terminal = "<?xml version=\"1.0\"?>\n<ISO11783_TaskData VersionMajor=\"4\" VersionMinor=\"3\" "
                                "ManagementSoftwareManufacturer=\"X\" ManagementSoftwareVersion=\"1\" "
                                "TaskControllerManufacturer=\"T\" TaskControllerVersion=\"1\" DataTransferOrigin=\"2\"/>\n";
    QDir(stick.path()).mkdir(u"TASKDATA"_s);
    os::writeFileAtomically(datei(), terminal);
    os::writeFileAtomically(stick.path() + u"/TASKDATA/TLG00001.BIN"_s, "log");

    driver.answer(msg::No);
    exportieren();
    const TestDriver::ShownBox frage = driver.lastBox();
    EXPECT_EQ(frage.buttons, MsgButtons::YesNo);
    EXPECT_EQ(frage.defaultButton, 1) << "No, the second button, is the default";
    EXPECT_TRUE(frage.prompt.contains(stick.path() + u"/TASKDATA"_s)) << frage.prompt.toStdString();
    EXPECT_TRUE(frage.prompt.contains(u"TASKDATA-"_s)) << frage.prompt.toStdString();
    EXPECT_EQ(os::readWholeFile(datei()), terminal);
    EXPECT_EQ(aufDemStick(), QStringList{u"TASKDATA"_s});

    driver.answer(msg::Yes);
    exportieren();
    EXPECT_EQ(isoxml::wert(datei(), u"/ISO11783_TaskData/@DataTransferOrigin"_s), u"1"_s);
    const QStringList stick2 = aufDemStick();
    ASSERT_EQ(stick2.size(), 2) << stick2.join(u", "_s).toStdString();
    const QString beiseite = stick.path() + u'/' + stick2.filter(u"TASKDATA-"_s).value(0);
    EXPECT_EQ(os::readWholeFile(beiseite + u"/TASKDATA.XML"_s), terminal);
    EXPECT_EQ(os::readWholeFile(beiseite + u"/TLG00001.BIN"_s), "log");
    EXPECT_FALSE(QFile::exists(stick.path() + u"/TASKDATA/TLG00001.BIN"_s));
}

TEST_F(IsoxmlExportFenster, AFileOverTwoMegabytesIsToldBeforeItIsWritten)
{
    // The plot without a polygon given a circle of 60,000 vertices: some 3 MB of points.
    QStringList punkte;
    constexpr int Ecken = 60000;
    for (int k = 0; k <= Ecken; ++k) {
        const double w = 2 * M_PI * (k % Ecken) / Ecken;
        punkte << u"%1 %2"_s.arg(604000 + 100 * std::cos(w), 0, 'f', 3).arg(400000 + 100 * std::sin(w), 0, 'f', 3);
    }
    auto rs = db.openRecordset(u"Select * from Geometrien where Lnummer = 0"_s);
    schema::appendGeometry(db, *rs, {2026, schlaege[3].feldstueck, schlaege[3].anbau,
                                     geo::fromWkt(u"POLYGON ((%1))"_s.arg(punkte.join(u", "_s)), geo::CoordinateSystem::austriaLambert())});
    driver.answer(msg::No);
    exportieren();
    const TestDriver::ShownBox& frage = driver.lastBox();
    EXPECT_EQ(frage.buttons, MsgButtons::YesNo);
    EXPECT_TRUE(frage.prompt.contains(u"2 MB"_s)) << frage.prompt.toStdString();
    EXPECT_EQ(aufDemStick(), QStringList());

    driver.answer(msg::Yes);
    exportieren();
    EXPECT_GT(QFileInfo(datei()).size(), 2 * 1024 * 1024);
}

} // namespace
} // namespace fq::test
