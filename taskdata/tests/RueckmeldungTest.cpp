// What a returned folder brings into the sample farm: a task of a measure the program wrote gives that measure its
// date, start time, worked area, worker and product quantity, through the measure's own save, and only when ticked;
// a plan's or the terminal's own task is listed with its plot and not written; a time log away from its plot is named.
// The folders are written by the tests from tables of records, apart from the reader.

#include "taskdata/tests/Rueckgabebetrieb.h"

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;
using taskdata::Herkunft;
using taskdata::Hindernis;

using Rueckmeldung = Rueckgabebetrieb;

TEST_F(Rueckmeldung, AMeasuresTaskShowsWhatChangesAndIsWrittenThroughTheMeasuresSave)
{
    zurueck({MassnahmeLinks.begin(), MassnahmeLinks.end()}, 48.06129, 16.76391);
    const std::vector<taskdata::Rueckzeile> z = zeilen();
    ASSERT_EQ(z.size(), 1u);
    const taskdata::Rueckzeile& r = z[0];
    EXPECT_EQ(r.herkunft, Herkunft::Massnahme);
    EXPECT_TRUE(r.schreibbar());
    EXPECT_EQ(r.anbau, Plot34);
    EXPECT_EQ(r.schlag, u"Lange Breite"_s);
    EXPECT_EQ(r.datum, u"20260406"_s);
    EXPECT_EQ(r.altDatum, u"20260405"_s);
    EXPECT_EQ(r.uhrzeit, u"09:15"_s);
    EXPECT_EQ(r.altUhrzeit, u"07:30"_s);
    ASSERT_TRUE(r.flaeche);
    EXPECT_DOUBLE_EQ(*r.flaeche, 4.0);
    EXPECT_DOUBLE_EQ(r.altFlaeche, 4.85);
    ASSERT_TRUE(r.anwender);
    EXPECT_EQ(*r.anwender, 3);
    EXPECT_EQ(r.altAnwender, 2);
    ASSERT_EQ(r.mengen.size(), 1u);
    // 6 l over the task's 4 ha: 1.5 l/ha where the line holds 1 l/ha.
    EXPECT_TRUE(r.mengen[0].jeHektar);
    EXPECT_DOUBLE_EQ(r.mengen[0].alt, 1.0);
    EXPECT_DOUBLE_EQ(r.mengen[0].neu, 1.5);
    EXPECT_EQ(r.punkte, 2);
    EXPECT_FALSE(r.ausserhalb);
    EXPECT_TRUE(r.ueberschreibt());

    const QString vorher = dump();
    // Nothing ticked, nothing written.
    ASSERT_TRUE(taskdata::RueckzeilenSchreiben(app(), z, {}));
    EXPECT_EQ(dump(), vorher);

    ASSERT_TRUE(taskdata::RueckzeilenSchreiben(app(), z, {0}));
    // The measure keeps its six plots; its save wrote them anew.
    EXPECT_EQ(CLng(feld(u"Select Count(*) from Maßnahmen where Nummer = 5"_s)), 6);
    EXPECT_EQ(CStr(feld(u"Select Min(datum) from Maßnahmen where Nummer = 5"_s)), u"20260406"_s);
    EXPECT_EQ(CStr(feld(u"Select Max(datum) from Maßnahmen where Nummer = 5"_s)), u"20260406"_s);
    EXPECT_EQ(CStr(feld(u"Select Max(Uhrzeit) from Maßnahmen where Nummer = 5"_s)), u"09:15"_s);
    EXPECT_EQ(CLng(feld(u"Select Min(Anwender) from Maßnahmen where Nummer = 5"_s)), 3);
    EXPECT_DOUBLE_EQ(CDbl(feld(u"Select BFläche from Maßnahmen where Nummer = 5 and anbau = 34"_s)), 4.0);
    EXPECT_DOUBLE_EQ(CDbl(feld(u"Select BFläche from Maßnahmen where Nummer = 5 and anbau = 36"_s)), 5.1);
    EXPECT_DOUBLE_EQ(CDbl(feld(u"Select Max(p.menge) from Maßnahmenpflschm p inner join Maßnahmen m on "
                               "m.Lnummer = p.Maßnahme where m.Nummer = 5"_s)),
                     1.5);

    // Its save gave the rows new keys; read again, the folder still finds the measure by its number and plot, and
    // now changes nothing.
    const std::vector<taskdata::Rueckzeile> wieder = zeilen();
    ASSERT_EQ(wieder.size(), 1u);
    EXPECT_EQ(wieder[0].hindernis, Hindernis::Keins);
    EXPECT_EQ(wieder[0].altDatum, u"20260406"_s);
    EXPECT_FALSE(wieder[0].ueberschreibt());
}

TEST_F(Rueckmeldung, TwoTasksOfOneMeasureGiveItTheEarlierStartAndEachPlotItsArea)
{
    // Rows 19 and 20 of measure 5: plots 34 and 36; the task on 36 started first.
    Schreiben(ordner.filePath(u"TASKDATA.XML"_s),
              Rueckgabexml({{"TSK1", "PFD1", "PDT1", "2026-04-06T11:00:00", "2026-04-06T12:00:00", 40000, 6},
                            {"TSK2", "PFD2", "PDT1", "2026-04-06T08:05:00", "2026-04-06T10:00:00", 50000, 5}},
                           {{u"PFD1"_s, u"2/1"_s}, {u"PFD2"_s, u"4/1"_s}}));
    Schreiben(ordner.filePath(u"LINKLIST.XML"_s),
              Linklist({{u"TSK1"_s, u"Massnahme/5/34"_s}, {u"TSK2"_s, u"Massnahme/5/36"_s},
                        {u"PDT1"_s, u"Produkt/Pflanzenschutzmittel/2"_s}}));
    const std::vector<taskdata::Rueckzeile> z = zeilen();
    ASSERT_EQ(z.size(), 2u);
    ASSERT_TRUE(taskdata::RueckzeilenSchreiben(app(), z, {0, 1}));
    EXPECT_EQ(CStr(feld(u"Select Max(Uhrzeit) from Maßnahmen where Nummer = 5"_s)), u"08:05"_s);
    EXPECT_EQ(CStr(feld(u"Select Min(Uhrzeit) from Maßnahmen where Nummer = 5"_s)), u"08:05"_s);
    EXPECT_DOUBLE_EQ(CDbl(feld(u"Select BFläche from Maßnahmen where Nummer = 5 and anbau = 34"_s)), 4.0);
    EXPECT_DOUBLE_EQ(CDbl(feld(u"Select BFläche from Maßnahmen where Nummer = 5 and anbau = 36"_s)), 5.0);
}

TEST_F(Rueckmeldung, AMeasureNoLongerInTheFarmIsNotWritten)
{
    zurueck({{u"TSK1"_s, u"Massnahme/99999/34"_s}}, 48.06129, 16.76391);
    const std::vector<taskdata::Rueckzeile> z = zeilen();
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(z[0].hindernis, Hindernis::MassnahmeFehlt);
    const QString vorher = dump();
    ASSERT_TRUE(taskdata::RueckzeilenSchreiben(app(), z, {0}));
    EXPECT_EQ(dump(), vorher);
}

// Where the task comes from and which plot it finds.
struct Herkunftsfall {
    const char* fall;
    std::vector<std::pair<QString, QString>> links;
    const char* code;
    Herkunft herkunft;
    int anbau;
};

TEST_F(Rueckmeldung, APlansOrTheTerminalsTaskIsListedWithItsPlotAndNotWritten)
{
    // The sample farm's plant-protection plan holds row 5 for plot 33.
    const int planzeile = 5;
    ASSERT_EQ(CLng(feld(u"Select Anbau from PSMplandetails where Lnummer = 5"_s)), 33);
    const std::vector<Herkunftsfall> faelle{
        {"a plan row", {{u"TSK1"_s, u"Plan/Pflanzenschutz/%1"_s.arg(planzeile)}}, "", Herkunft::Plan, 33},
        {"the terminal's, the plot by its link", {{u"PFD1"_s, u"Schlag/34"_s}}, "", Herkunft::Terminal, Plot34},
        {"the terminal's, the plot by the aid numbers", {}, "2/1", Herkunft::Terminal, Plot34},
        {"the terminal's, an unknown code", {}, "999/9", Herkunft::Terminal, 0},
    };
    for (const Herkunftsfall& f : faelle) {
        zurueck(f.links, 48.06129, 16.76391, f.code);
        const std::vector<taskdata::Rueckzeile> z = zeilen();
        ASSERT_EQ(z.size(), 1u) << f.fall;
        EXPECT_EQ(z[0].herkunft, f.herkunft) << f.fall;
        EXPECT_EQ(z[0].hindernis, Hindernis::NeueMassnahme) << f.fall;
        EXPECT_EQ(z[0].anbau, f.anbau) << f.fall;
        EXPECT_FALSE(z[0].schreibbar()) << f.fall;
        const QString vorher = dump();
        ASSERT_TRUE(taskdata::RueckzeilenSchreiben(app(), z, {0}));
        EXPECT_EQ(dump(), vorher) << f.fall;
    }
}

TEST_F(Rueckmeldung, ATimeLogAwayFromItsPlotIsNamed)
{
    zurueck({MassnahmeLinks.begin(), MassnahmeLinks.end()}, 47.5, 15.2);
    const std::vector<taskdata::Rueckzeile> z = zeilen();
    ASSERT_EQ(z.size(), 1u);
    EXPECT_TRUE(z[0].ausserhalb);
}

} // namespace
} // namespace fq::test
