// The window as a farmer uses it: the stick's folder chosen, the measure's task listed with what it brings and the
// terminal's own task named apart, the question naming every value replaced, and nothing written on "No" or for a
// folder whose time log is broken.

#include "taskdata/IsoxmlEinlesen.h"
#include "taskdata/tests/Rueckgabebetrieb.h"
#include "settings/tests/Hauptfenster.h"

#include <QDir>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

// The return is built in one folder and chosen from another: zurueck() has to run first, then any
// change to its files, and waehlen() last, because it copies what the folder holds at that moment.
class IsoxmlEinlesenFenster : public Rueckgabebetrieb {
protected:
    IsoxmlEinlesenFenster()
    {
        Hauptfenster& haupt = app().form<Hauptfenster>();
        app().setMainForm(haupt);
        haupt.Show();
        fenster = &app().form<IsoxmlEinlesen>();
        fenster->Show();
        // The stick: its TASKDATA holds the return.
        QDir(stick.path()).mkdir(u"TASKDATA"_s);
    }
    // The return written into the stick's TASKDATA, the user's choice of the stick.
    void waehlen()
    {
        // QFile::copy does not overwrite an existing file, so a second call within one test would
        // leave the first return on the stick.
        for (const QString& n : QDir(ordnerPfad()).entryList(QDir::Files))
            QFile::copy(ordnerPfad() + u'/' + n, stick.path() + u"/TASKDATA/"_s + n);
        // The answer is laid ready before the click that asks for it. It names the stick itself,
        // so the window has to find the TASKDATA folder beneath it.
        driver.answerFolder(stick.path());
        driver.click(fenster->cmdOrdner);
    }
    QString ordnerPfad() const { return ordner.path(); }

    // Set in the constructor to the form the application hands out; the fixture does not delete
    // it.
    IsoxmlEinlesen* fenster = nullptr;
    QTemporaryDir stick;
};

TEST_F(IsoxmlEinlesenFenster, TheTickedTaskIsTakenOverAfterTheQuestionNamesWhatChanges)
{
    zurueck({MassnahmeLinks.begin(), MassnahmeLinks.end()}, 48.06129, 16.76391);
    waehlen();
    ASSERT_EQ(fenster->lstAufgaben.listCount(), 1);
    EXPECT_TRUE(fenster->lstAufgaben.list(0).contains(u"Lange Breite"_s)) << fenster->lstAufgaben.list(0).toStdString();
    EXPECT_TRUE(fenster->lstAufgaben.list(0).contains(u"06.04.2026 09:15"_s)) << fenster->lstAufgaben.list(0).toStdString();
    EXPECT_FALSE(fenster->lstAufgaben.selected(0)) << "nothing is ticked before the user does";

    // Nothing ticked: said so, nothing written.
    const QString vorher = dump();
    // The dump was taken after the folder was read, so this comparison covers the click alone.
    driver.click(fenster->cmdUebernehmen);
    EXPECT_EQ(dump(), vorher);

    driver.toggleListEntry(fenster->lstAufgaben, 0);
    driver.answer(msg::No);
    driver.click(fenster->cmdUebernehmen);
    const QString frage = driver.lastBox().prompt;
    for (const QString& teil : {u"05.04.2026 → 06.04.2026"_s, u"07:30 → 09:15"_s, u"4,8500 ha → 4,0000 ha"_s,
                                u"Betriebsleiter → Aushilfe"_s, u"1,00 → 1,50"_s, u"alle 6 Schläge"_s})
        EXPECT_TRUE(frage.contains(teil)) << teil.toStdString() << "\n" << frage.toStdString();
    EXPECT_EQ(dump(), vorher);

    // The entry is not ticked again: this click writes only if the tick outlasted the "No".
    driver.answer(msg::Yes);
    driver.click(fenster->cmdUebernehmen);
    // The minimum covers all rows of the measure: had one kept its old date, 05.04.2026, the
    // result would be 20260405.
    EXPECT_EQ(CStr(feld(u"Select Min(datum) from Maßnahmen where Nummer = 5"_s)), u"20260406"_s);
    EXPECT_DOUBLE_EQ(CDbl(feld(u"Select BFläche from Maßnahmen where Nummer = 5 and anbau = 34"_s)), 4.0);
    EXPECT_EQ(fenster->lstAufgaben.listCount(), 0) << "the rows written anew have other keys";
}

TEST_F(IsoxmlEinlesenFenster, TheTerminalsOwnTaskIsNamedApartAndCannotBeTicked)
{
    // Without links the task leads back to no measure, and this position, unlike the one the other
    // tests use, lies off the plot, which brings the finding checked last.
    zurueck({}, 47.5, 15.2);
    waehlen();
    EXPECT_EQ(fenster->lstAufgaben.listCount(), 0);
    // The findings are joined into one text so that the checks depend neither on their order nor
    // on their number.
    QStringList befunde;
    for (int i = 0; i < fenster->lstBefunde.listCount(); ++i)
        befunde << fenster->lstBefunde.list(i);
    EXPECT_TRUE(befunde.join(u'\n').contains(u"Lange Breite"_s)) << befunde.join(u'\n').toStdString();
    EXPECT_TRUE(befunde.join(u'\n').contains(u"als Maßnahme erfassen"_s)) << befunde.join(u'\n').toStdString();
    EXPECT_TRUE(befunde.join(u'\n').contains(u"liegen nicht auf Lange Breite"_s)) << befunde.join(u'\n').toStdString();
}

TEST_F(IsoxmlEinlesenFenster, ABrokenTimeLogIsNamedAndNothingIsListed)
{
    zurueck({MassnahmeLinks.begin(), MassnahmeLinks.end()}, 48.06129, 16.76391);
    QFile bin(ordnerPfad() + u"/TLG00001.BIN"_s);
    // Two bytes less end the log in the middle of its data. This must happen before waehlen(), or
    // the stick would get the whole file.
    ASSERT_TRUE(bin.resize(bin.size() - 2));
    // Taken before the folder is chosen, so that a write during reading would show as well.
    const QString vorher = dump();
    waehlen();
    EXPECT_EQ(fenster->lstAufgaben.listCount(), 0);
    EXPECT_EQ(driver.lastBox().icon, MsgIcon::Critical);
    EXPECT_TRUE(driver.lastBox().prompt.contains(u"TLG00001.BIN"_s)) << driver.lastBox().prompt.toStdString();
    EXPECT_TRUE(driver.lastBox().prompt.contains(u"abgeschnitten"_s)) << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(dump(), vorher);
}

} // namespace
} // namespace fq::test
