// The reading window in the real view on a 1366 × 768 screen, on the sample farm with a returned folder of two
// tasks: the measure's task in the list, the terminal's own task and the time logs named below it, all standing whole
// in the main window's work area. Its picture goes to build/screenshots/isoxml-einlesen.png.

#include "platform/db/Database.h"
#include "map/tests/Kartenansicht.h"
#include "taskdata/IsoxmlEinlesen.h"
#include "taskdata/tests/Rueckgabedateien.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

class IsoxmlEinlesenAnsicht : public Kartenansicht {
protected:
    IsoxmlEinlesenAnsicht() { IsoxmlEinlesenEinrichten(); }
};

TEST_F(IsoxmlEinlesenAnsicht, TheWindowStandsWholeWithTheTasksAndFindings)
{
    if (!AufBildschirm(QSize(1366, 768)))
        return;
    QTemporaryDir stick;
    const QString ordner = stick.filePath(u"TASKDATA"_s);
    QDir().mkpath(ordner);
    Schreiben(ordner + u"/TASKDATA.XML"_s,
              Rueckgabexml({{"TSK1", "PFD1", "PDT1", "2026-04-06T09:15:00", "2026-04-06T10:05:00", 40000, 6, "TLG00001"},
                            {"TSK-1", "PFD2", nullptr, "2026-04-07T14:00:00", "2026-04-07T15:10:00", 21000, -1}},
                           {{u"PFD1"_s, u"2/1"_s}, {u"PFD2"_s, u"4/1"_s}}));
    Schreiben(ordner + u"/LINKLIST.XML"_s, Linklist({{u"TSK1"_s, u"Massnahme/5/34"_s},
                                                     {u"PDT1"_s, u"Produkt/Pflanzenschutzmittel/2"_s}}));
    Schreiben(ordner + u"/TLG00001.XML"_s, Logkopf(1));
    const QDate tag(2026, 4, 6);
    Schreiben(ordner + u"/TLG00001.BIN"_s,
              Logdaten({{tag, QTime(9, 15), 48.0612, 16.7639, {{0, 1}}}, {tag, QTime(10, 5), 48.0614, 16.7641, {}}}));

    hauptfensterZeigen();
    IsoxmlEinlesen& f = static_cast<IsoxmlEinlesen&>(FensterLaden(view.app(), u"IsoxmlEinlesen"_s));
    view.run([&] {
        f.Show();
        f.einlesen(stick.path());
    });
    QWidget* liste = view.widget(f.lstAufgaben);
    ASSERT_NE(liste, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(liste->window()));
    EXPECT_TRUE(ganzImArbeitsbereich(f.lstAufgaben));
    EXPECT_TRUE(ganzImArbeitsbereich(f.lstBefunde));
    EXPECT_EQ(f.lstAufgaben.listCount(), 1);
    EXPECT_EQ(f.lstBefunde.listCount(), 2);
    FensterZeichnen();
    BildschirmAufnehmen(u"isoxml-einlesen"_s);
}

} // namespace
} // namespace fq::test
