// The ranking window on a small farm: the rows of each grouping with their areas and site values, the part test,
// the texts and totals of the hand-over, the crop-kind clause and the plot entries of the panel, the passes of
// list and chart projects, and what a refused query or a cancelled job leaves.

#include "reports/ranking/AusHitliste.h"
#include "reports/ranking/tests/HitlistenTest.h"

#include "data/Auswahllisten.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/Berichte.h"
#include "reports/Berichtsuebergabe.h"
#include "ui/Einstellungen.h"
#include "ui/Globals.h"

#include <QDir>

namespace fq::test {
namespace {

// The window as the tree opens it, counting the rows the print runs hand over.
class ZaehlendeHitliste : public AusHitliste {
public:
    using AusHitliste::AusHitliste;
    int uebergaben = 0;
    void Zeilenwerte(int zeile) override
    {
        // Counted before the base class runs, so a hand-over that throws is counted as well.
        ++uebergaben;
        AusHitliste::Zeilenwerte(zeile);
    }
};

// The smallest list project, one table with one column. Every project file these tests create has
// this content, so differences between projects can only come from their name and folder.
const char* const Liste = R"({
  "format": "flurantis-report", "version": 1, "kind": "list", "title": "Probe",
  "body": [ { "type": "table", "name": "Liste", "lines": [ { "columns": [
      { "caption": "Schlag", "text": "SchlagBezeichnung", "width": 60 } ] } ] } ]
})";

// Sets up two crops, the project files and the year, but no fields or cropping records; each test
// adds those it needs before it opens the window.
class AusHitlisteTest : public HitlistenTest {
protected:
    AusHitlisteTest()
    {
        BerichteEinrichten();
        for (const char* name : {"Hitliste_Liste_Schläge.lst", "Hitliste_Grafik_Schläge_Schlag.lst",
                                 "Hitliste_Liste_Kulturen.lst", "Hitliste_Grafik_Kulturen_Jahr.lst",
                                 "Hitliste_Liste_Sorten.lst"})
            projektAnlegen(QString::fromUtf8(name), QString::fromUtf8(Liste));
        mais = kulturAnlegen(12, "Mais", "MA", 0);
        weizen = kulturAnlegen(20, "Weizen", "WW", 0);
        anfuegen("Maßnahmen", {{"Datum", Variant(QStringLiteral("20150301"))}});
        // The same year as the default of anbau below, so a record belongs to the ranked year
        // unless a test gives it another one.
        EinstellungSpeichern("FQ", "EinstellungJahr", "2015");
    }
    Variant feld(int nummer, const QString& name, int entfernung)
    {
        return anfuegen("Feldstücke", {{"nummer", i16(nummer)}, {"bezeichnung", Variant(name)},
                                       {"Entfernung", i32(entfernung)}});
    }
    // Adds a cropping record that carries number and name of its field and crop beside their keys.
    // Part 0 stands for the whole field; frucht 1 is a main crop and 3 a catch crop, as in the
    // clauses of AuswahlFrucht. The variety is always 0.
    Variant anbau(const Variant& feldstueck, int nummer, const QString& name, int teil, int frucht, double ha,
                  const Variant& kultur, int kulturnummer, const QString& kulturname, int jahr = 2015)
    {
        return anfuegen("Anbau", {{"Jahr", i16(jahr)},                  {"Variante", i16(0)},
                                  {"feldstück", feldstueck},             {"feldstücknummer", i16(nummer)},
                                  {"feldstückbezeichnung", Variant(name)}, {"Teil", i16(teil)},
                                  {"frucht", i16(frucht)},               {"teilfläche", cur(ha)},
                                  {"kultur", kultur},                    {"kulturnummer", i16(kulturnummer)},
                                  {"kulturbezeichnung", Variant(kulturname)}, {"Sorte", i32(0)},
                                  {"Sortenummer", i16(0)},               {"SorteBezeichnung", Variant(QString())}});
    }
    ZaehlendeHitliste& fenster()
    {
        ZaehlendeHitliste& f = app().form<ZaehlendeHitliste>();
        f.Show();
        return f;
    }
    // The print button with an action that prints nothing: the list is prepared and its rows loaded.
    void aufbereiten(AusHitliste& f)
    {
        f.cmdLL.setTag("9");
        f.cmdLL_Click();
    }
    // Rows count from 1, as in HitlisteKopf; the columns are the constants of hl.
    double spalte(AusHitliste& f, int zeile, int c) { return f.Bericht.speicher.HitlisteWerte[size_t(zeile)][size_t(c)]; }
    // A name that was never defined gives an empty text too, so comparing with "" does not tell an
    // undefined field from an empty one.
    QString feldtext(const QString& name) { return engine().fields().value(name).toString(); }

    Variant mais, weizen;
};

// The 2014 wheat record lies outside the ranked year and must not appear; the two maize records of
// different fields must fall into one row.
TEST_F(AusHitlisteTest, ByCropsARowGathersItsRecordsAreasAndAreaWeightedSiteValues)
{
    const Variant nah = feld(1, "Nah", 100);
    const Variant fern = feld(2, "Fern", 500);
    anbau(nah, 1, "Nah", 0, 1, 1, mais, 12, "Mais");
    anbau(fern, 2, "Fern", 0, 3, 3, mais, 12, "Mais");
    anbau(fern, 2, "Fern", 0, 1, 2, weizen, 20, "Weizen", 2014);
    ZaehlendeHitliste& f = fenster();
    // Brings in the catch-crop record of 3 ha. Without it the row would hold only the 1 ha of the
    // near field.
    driver.click(f.chkZwischenfrucht);
    driver.click(*f.optGruppierung(1));
    driver.click(f.cmdKultur);
    aufbereiten(f);
    ASSERT_EQ(f.Bericht.speicher.HitlisteAnzahl(), 1);
    const HitlisteKopfsatz& k = f.Bericht.speicher.HitlisteKopf[1];
    EXPECT_EQ(k.KulturBezeichnung, "Mais");
    EXPECT_DOUBLE_EQ(k.Flaeche.toDouble(), 4);
    // Only the record with frucht 1 counts here, while the row's area above takes both, 1 + 3 ha.
    EXPECT_DOUBLE_EQ(k.Hauptfruchtflaeche.toDouble(), 1);
    // One row, one record for the print run.
    EXPECT_EQ(Berichtshost(app()).datLL1.recordset().RecordCount(), 1);
    // Empties the engine's fields, so that the checks below see only what this one hand-over
    // defines.
    engine().reset();
    f.Zeilenwerte(1);
    // The distances 100 and 500 weighted with 1 and 3 ha: (100 + 1500) / 4 = 400. A plain mean
    // would give 300.
    EXPECT_EQ(CDbl(engine().fields().value("Spalten.FeldHofEntfernung")), 400);
    EXPECT_EQ(CDbl(engine().fields().value("Teilflaeche")), 4);
    // By crops the catch-crop components, dates and the pre-crop are no texts of the row.
    EXPECT_EQ(feldtext("Spalten.Zw_fruchtKomp_1"), "");
    // The date is handed over as a single blank, not as an empty text like its two neighbours.
    EXPECT_EQ(feldtext("Spalten.Saatdatum"), " ");
    EXPECT_EQ(feldtext("Spalten.Vorfrucht"), "");

    // With the year chart of crops every record is a row of its own.
    f.cboLLFilter.setText("Hitliste_Grafik_Kulturen_Jahr");
    // The same window is prepared a second time. Two rows, not three, show that the row of the
    // first run is gone.
    aufbereiten(f);
    EXPECT_EQ(f.Bericht.speicher.HitlisteAnzahl(), 2);
    EXPECT_EQ(Berichtshost(app()).datLL1.recordset().RecordCount(), 2);
}

// The farm record's programme fields: the premiums per hectare are the row's area-weighted mean, a reduction counts
// the area of its crop groups while its flag is 1.
TEST_F(AusHitlisteTest, TheFarmsProgrammeFieldsGiveThePremiumAndReductionColumns)
{
    // All the programme fields the cases use; each case sets them to 0 before it sets its own, so
    // nothing of the case before adds to a column.
    const char* const felder[] = {"ÖPULGrundförderung", "ÖPULBio", "ÖPULReduktionGetreide", "ÖPULReduktionmais",
                                  "ÖPULReduktionölsaaten", "ÖPULReduktionG"};
    // One programme field with its value, the crop group given to the maize, the column it acts on
    // and the figure expected there.
    struct Fall {
        const char* feld;
        double wert;
        int kulturgruppe;
        int spalte;
        double erwartet;
    };
    // The plot has 3 ha, yet the columns expect 250, 120 and 1: they hold a value per hectare, not
    // a sum. The reduction cases pair a matching crop group with one that does not match, such as
    // 2 and 4 for cereals or 21 and 23 for the last flag, and a flag of -1 counts as not set.
    const Fall faelle[] = {
        {"ÖPULGrundförderung", 250, 4, hl::Oepul, 250}, {"ÖPULBio", 120, 4, hl::Bio, 120},
        {"ÖPULReduktionGetreide", 1, 2, hl::Reduktion, 1}, {"ÖPULReduktionGetreide", 1, 4, hl::Reduktion, 0},
        {"ÖPULReduktionmais", 1, 4, hl::Reduktion, 1},     {"ÖPULReduktionmais", -1, 4, hl::Reduktion, 0},
        {"ÖPULReduktionölsaaten", 1, 8, hl::Reduktion, 1}, {"ÖPULReduktionG", 1, 21, hl::Reduktion, 1},
        {"ÖPULReduktionG", 1, 23, hl::Reduktion, 0},
    };
    anbau(feld(1, "Acker", 0), 1, "Acker", 0, 1, 3, mais, 12, "Mais");
    for (const Fall& fall : faelle) {
        auto kulturen = db.openRecordset("Select * from Kulturen where lnummer = ?", {mais});
        kulturen->Edit();
        kulturen->Fields("Kulturgruppe").setValue(i16(fall.kulturgruppe));
        kulturen->Update();
        auto allgemein = db.openRecordset("Select * from Allgemein");
        ASSERT_FALSE(allgemein->IsEOF());
        allgemein->Edit();
        for (const char* f : felder)
            allgemein->Fields(f).setValue(i16(0));
        // Set after the loop above, which clears this field as well.
        allgemein->Fields(fall.feld).setValue(i16(fall.wert));
        allgemein->Update();
        ZaehlendeHitliste& f = fenster();
        aufbereiten(f);
        ASSERT_EQ(f.Bericht.speicher.HitlisteAnzahl(), 1);
        EXPECT_DOUBLE_EQ(spalte(f, 1, fall.spalte), fall.erwartet) << fall.feld << " " << fall.wert << " " << fall.kulturgruppe;
        for (const int andere : {hl::Oepul, hl::Bio, hl::Reduktion})
            if (andere != fall.spalte)
                EXPECT_DOUBLE_EQ(spalte(f, 1, andere), 0) << fall.feld;
        // Closes the window, so that the next case opens it on the changed crop and farm record.
        f.Unload();
    }
}

// Two parts of one field share the field key, so the key alone cannot tell which part was chosen;
// the test picks one part and expects the other to stay out.
TEST_F(AusHitlisteTest, ThePartTestCountsAWholeFieldForAnyEntryAndAPartOnlyForItsOwn)
{
    const Variant acker = feld(12, "Acker", 0);
    anbau(acker, 12, "Acker", 1, 1, 1, mais, 12, "Mais");
    anbau(acker, 12, "Acker", 2, 1, 2, mais, 12, "Mais");
    anbau(feld(13, "Wiese", 0), 13, "Wiese", 0, 1, 4, weizen, 20, "Weizen");
    ZaehlendeHitliste& f = fenster();
    driver.click(f.cmdSchlag);
    ASSERT_EQ(f.lstSchlag.listCount(), 3);
    // The part stands in the entry's text and beside its field key as data.
    EXPECT_EQ(f.lstSchlag.list(1), "   12 Acker Teil 2");
    EXPECT_EQ(f.Schlagteil(1), 2);
    // This key is the same for both parts of the field, which is why Schlagteil must be asked as
    // well.
    EXPECT_EQ(f.lstSchlag.itemData(1), CLng(acker));
    driver.chooseListEntry(f.lstSchlag, 1);
    aufbereiten(f);
    ASSERT_EQ(f.Bericht.speicher.HitlisteAnzahl(), 1);
    // Part 2 with its 2 ha alone. If part 1 were matched by the field key, its 1 ha would show up
    // as a further row or in the area.
    EXPECT_EQ(f.Bericht.speicher.HitlisteKopf[1].Teil, 2);
    EXPECT_DOUBLE_EQ(f.Bericht.speicher.HitlisteKopf[1].Flaeche.toDouble(), 2);

    // The crop-kind clause of the three boxes.
    struct Fall {
        int h, n, z;
        const char* klausel;
    };
    // The clause starts with " and " because it is appended to an existing condition; with all
    // three kinds chosen nothing is added. The main-crop box is ticked in every case, so the
    // window never sees all three cleared.
    for (const Fall& fall : {Fall{1, 1, 1, ""}, Fall{1, 1, 0, " and Frucht<>3 "}, Fall{1, 0, 0, " and Frucht=1 "}}) {
        f.chkHauptfrucht.setValue(fall.h);
        f.chkNebenfrucht.setValue(fall.n);
        f.chkZwischenfrucht.setValue(fall.z);
        EXPECT_EQ(f.AuswahlFrucht(), fall.klausel) << fall.h << fall.n << fall.z;
    }
    // The window keeps one box ticked; the frame's clause of none is no condition either.
    EXPECT_EQ(Fruchtartfilter(false, false, false), "");
}

// The totals belong to the whole list and are defined once, with row 1; later rows bring only
// their own columns.
TEST_F(AusHitlisteTest, TheHandOverDefinesTheTotalsWithTheFirstRowAndTurnsCodesIntoTexts)
{
    anbau(feld(1, "Acker", 0), 1, "Acker", 0, 1, 1, mais, 12, "Mais");
    anbau(feld(2, "Breite", 0), 2, "Breite", 0, 1, 1, weizen, 20, "Weizen");
    ZaehlendeHitliste& f = fenster();
    driver.click(f.cmdSchlag);
    aufbereiten(f);
    ASSERT_EQ(f.Bericht.speicher.HitlisteAnzahl(), 2);
    // Counts the defined names that begin with "Gesamt.", whatever their values are.
    const auto gesamt = [&] {
        int n = 0;
        for (auto it = engine().fields().begin(); it != engine().fields().end(); ++it)
            n += it.key().startsWith("Gesamt.") ? 1 : 0;
        return n;
    };
    for (int zeile : {1, 2}) {
        // Without this reset the totals defined with row 1 would still be there and would be
        // counted for row 2.
        engine().reset();
        f.Zeilenwerte(zeile);
        EXPECT_EQ(gesamt(), zeile == 1 ? 72 : 0) << zeile;
        EXPECT_FALSE(engine().fields().contains("Spalten.Betriebsnummer"));
        EXPECT_TRUE(engine().fields().contains("Spalten.Vorfrucht"));
    }
    // Two rows are loaded, so row 3 lies past the end and must raise an error instead of handing
    // over empty columns.
    EXPECT_THROW(f.Zeilenwerte(3), RuntimeError);

    struct Fall {
        double v;
        const char* ertrag;
        const char* praemie;
    };
    // 1.6 must read as 2 does in both texts. The yield text has an answer for every number, even
    // -2 and 11, whereas the premium text is a blank for codes it does not know.
    for (const Fall& fall : {Fall{0, "niedrig", "A"}, Fall{1.6, "mittel", "N"}, Fall{2, "mittel", "N"},
                             Fall{3, "hoch", "T"}, Fall{-2, "mittel", " "}, Fall{4, "hoch", "GI"},
                             Fall{9, "hoch", "E"}, Fall{10, "hoch", "S"}, Fall{11, "hoch", " "}}) {
        EXPECT_EQ(Ertragserwartungstext(fall.v), fall.ertrag) << fall.v;
        EXPECT_EQ(Praemienstatustext(fall.v), fall.praemie) << fall.v;
    }
    EXPECT_EQ(Datumstext(20150612, 1), "12.06.2015");
    EXPECT_EQ(Datumstext(0, 1), " ");
    // With 2 as second argument a valid date still gives a blank, and the catch crop below gives
    // an empty text with 3: the same two results that the row by crops shows in the first test.
    EXPECT_EQ(Datumstext(20150612, 2), " ");
    EXPECT_EQ(Saatarttext(0), "");
    EXPECT_EQ(Saatarttext(2), "Mulch");
    EXPECT_EQ(Saatformtext(4), "Streu");
    EXPECT_EQ(Zwischenfruchttext(0, 1), "keine");
    EXPECT_EQ(Zwischenfruchttext(3, 1), "Ölrettich");
    // A code beyond the named catch crops falls back to a general word, while 0 means that there
    // is none.
    EXPECT_EQ(Zwischenfruchttext(12, 1), "andere");
    EXPECT_EQ(Zwischenfruchttext(3, 3), "");
}

TEST_F(AusHitlisteTest, AListProjectWalksTheRowsOnceAChartProjectThirteenTimesAndAUsersCopyOnce)
{
    anbau(feld(1, "Acker", 0), 1, "Acker", 0, 1, 1, mais, 12, "Mais");
    anbau(feld(2, "Breite", 0), 2, "Breite", 0, 1, 1, weizen, 20, "Weizen");
    const QString eigene = folders.programFile(QStringLiteral("Eigene"));
    QDir().mkpath(eigene);
    BetriebsEinstellungen.AuswertungPfad = eigene;
    // Same file name and content as the chart project set up by the fixture, but in the user's own
    // folder. The window lists it with "*** " in front, and it must be walked like a list.
    projektAnlegen(QStringLiteral("Hitliste_Grafik_Schläge_Schlag.lst"), QString::fromUtf8(Liste), eigene);
    ZaehlendeHitliste& f = fenster();
    driver.click(f.cmdSchlag);
    struct Fall {
        const char* projekt;
        int aktion;
        bool abbrechen;
        int uebergaben;    // row 1 before the job, then each row of each pass
    };
    // Two rows are ranked, so a list hands over 1 + 2 = 3 rows and the chart 1 + 26 = 27. The
    // cancelled job still counts 1, because the row handed over in advance comes before the
    // options dialog.
    for (const Fall& fall : {Fall{"Hitliste_Liste_Schläge", 0, false, 1 + 2}, Fall{"Hitliste_Grafik_Schläge_Schlag", 0, false, 1 + 13 * 2},
                             Fall{"*** Hitliste_Grafik_Schläge_Schlag", 0, false, 1 + 2},
                             Fall{"Hitliste_Liste_Schläge", 3, true, 1}}) {
        SCOPED_TRACE(fall.projekt);
        f.cboLLFilter.setText(QString::fromUtf8(fall.projekt));
        // Makes sure the box took the name; otherwise the case would quietly run the project of
        // the case before.
        ASSERT_EQ(f.cboLLFilter.text(), QString::fromUtf8(fall.projekt));
        ui.optionenAbbrechen = fall.abbrechen;
        // The counter of previews runs on through all cases, so each case compares with its own
        // starting value.
        const int vorschauen = ui.vorschauen;
        f.uebergaben = 0;
        aktionWaehlen(f, fall.aktion);
        EXPECT_EQ(f.uebergaben, fall.uebergaben);
        EXPECT_EQ(ui.vorschauen, vorschauen + (fall.abbrechen ? 0 : 1));
    }
    EXPECT_EQ(driver.boxCount(), 0);
}

// Two ways to end without a document: an empty selection, and a query that fails. In both, no row
// may be handed over and no preview opened.
TEST_F(AusHitlisteTest, NothingToRankOrARefusedQueryShowsTheNoDataMessageAndPrintsNothing)
{
    anbau(feld(1, "Acker", 0), 1, "Acker", 1, 1, 1, mais, 12, "Mais");
    ZaehlendeHitliste& f = fenster();
    // No plot chosen: the frame's no-data message at once.
    driver.toggleListEntry(f.lstSchlag, 0);
    aktionWaehlen(f, 0);
    EXPECT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(ui.vorschauen, 0);
    EXPECT_EQ(f.uebergaben, 0);

    // A cropping-record query the database refuses: its failure, then the no-data message.
    driver.click(f.cmdSchlag);
    // Drops the message of the first half, so that the count below covers the second run only.
    driver.clearBoxes();
    // Renaming the table makes the real query fail in the database, so the whole path from the
    // error to its message is run.
    db.connection()->exec(QStringLiteral("ALTER TABLE Anbau RENAME TO AnbauWeg"));
    aktionWaehlen(f, 0);
    // The order matters: the failure's own message comes first and names the evaluation, the
    // no-data message follows.
    ASSERT_EQ(driver.boxCount(), 2);
    EXPECT_TRUE(driver.boxes()[0].prompt.contains("Auswertung Hitliste")) << driver.boxes()[0].prompt.toStdString();
    EXPECT_EQ(ui.vorschauen, 0);
    EXPECT_EQ(f.uebergaben, 0);
}

TEST_F(AusHitlisteTest, TheNineProjectsUseNoNameTheHandOverLeavesUndefined)
{
    anbau(feld(1, "Acker", 0), 1, "Acker", 0, 1, 1, mais, 12, "Mais");
    ZaehlendeHitliste& f = fenster();
    aufbereiten(f);
    // Both calls must come before the check, since a project may use general values as well as
    // those of a row.
    LLWertDefinieren(app(), 0, true, QString());
    f.Zeilenwerte(1);
    const QDir quellen(sourceDir() + QStringLiteral("/resources/reports"));
    const QStringList projekte = quellen.entryList({QStringLiteral("Hitliste_*.lst")});
    // The fixed number guards the loop below: if no file were found, it would check nothing and
    // the test would pass.
    EXPECT_EQ(projekte.size(), 9);
    for (const QString& p : projekte)
        EXPECT_EQ(undefinierteNamen(quellen.filePath(p)).join(", ").toStdString(), "") << p.toStdString();
}

} // namespace
} // namespace fq::test
