// The whole-farm phosphorus record on fixture farms, read back from the recorded preview: its frame and page
// breaks, farm manure and mineral fertiliser planned or applied, the supply per hectare, the soil-analysis
// search, the need by soil class and yield level, the balance and its verdict, and the run that cannot place a
// plot.

#include "reports/records/tests/AufzeichnungTest.h"

#include "platform/pages/ClassicColor.h"
#include "checks/kontrollen.h"
#include "reports/records/Aufzeichnungsblatt.h"
#include "reports/records/Phosphorbericht.h"
#include "ui/Globals.h"
#include "ui/frmaus0.h"

namespace fq::test {
namespace {

// Fixture for the whole-farm phosphorus record. The helpers first write rows to the test database,
// bericht() then drives the window to a recorded preview, and zeile(), farbe() and regeln() read
// what was printed. Rows stay in the tables between two runs of one test, so a test that loops
// over cases empties the tables it refills.
class Phosphorbericht : public AufzeichnungTest {
protected:
    // The factor is the weight of one unit in kilograms: 1000 makes a tonne, 1 a kilogram. The
    // returned key goes into the unit column of fertilisers and applied lines.
    Variant einheit(double faktor)
    {
        // The counter is raised before use, so the first unit of a test gets number 91, the next
        // 92.
        return anfuegen("Einheiten", {{"nummer", Variant(std::int16_t(90 + ++m_einheiten))},
                                      {"faktor", Variant(Currency::fromDouble(faktor))}});
    }
    // Art 1 makes a farm manure, 0 a mineral fertiliser. p is a percentage and anfall the planned
    // accumulation counted in einheit: 500 in a unit of 1000 kg at 0.35 % is 500,000 kg and 1,750
    // kg P.
    Variant duenger(int nummer, const QString& name, int art, double p, double anfall = 0,
                    const Variant& einheit = Variant::null())
    {
        return anfuegen("Dünger", {{"nummer", Variant(std::int16_t(nummer))}, {"bezeichnung", Variant(name)},
                                   {"Art", Variant(std::int16_t(art))}, {"p", p}, {"anfall", anfall},
                                   {"einheit", einheit}});
    }
    // A planned purchase of the crop year with menge in kilograms and anfall1P in percent: 1000 at
    // 20 brings 200 kg. An empty coding is stored as null, not as an empty text. Give the number
    // and the name separately, since two purchases may share a name and still print as two rows.
    void zukauf(int nummer, const QString& name, double menge, double anfall1P, const QString& codierung = QString())
    {
        anfuegen("Dtrans", {{"Jahr", erntejahr}, {"Art", Variant(std::int16_t(2))}, {"nummer", Variant(std::int16_t(nummer))},
                            {"bezeichnung", Variant(name)}, {"menge", menge}, {"Anfall1P", anfall1P},
                            {"Codierung", codierung.isEmpty() ? Variant::null() : Variant(codierung)}});
    }
    // The three needs are those of the low, middle and high yield level, in kg per hectare. With
    // both yield bounds left at 0 the crop is placed in the middle level whatever its yield, so
    // such a test depends on pMittel alone.
    Variant kultur(const QString& name, int nutzungsart, double pNiedrig, double pMittel, double pHoch,
                   double ertragVon = 0, double ertragBis = 0)
    {
        // The running counter keeps the crop numbers apart even where two names, and so their
        // two-letter short names, are equal.
        const Variant k = kulturAnlegen(++m_kulturen, name, name.left(2), nutzungsart);
        auto rs = db.openRecordset("Select * from Kulturen where Lnummer = ?", {k});
        // kulturAnlegen has already stored the crop, so the phosphorus needs and yield bounds are
        // added by editing that row, found again by its key. Nothing is written until Update.
        rs->Edit();
        rs->Fields("PÖPUL").setValue(pNiedrig);
        rs->Fields("PÖPUL2").setValue(pMittel);
        rs->Fields("PÖPUL3").setValue(pHoch);
        rs->Fields("Ertragvon").setValue(ertragVon);
        rs->Fields("Ertragbis").setValue(ertragBis);
        rs->Update();
        return k;
    }
    // One plan row with defaults that make it count: this crop year, variant 0, first crop of the
    // year, one hectare, no soil analysis, no coding. The tests fill it with designated
    // initialisers, which C++ accepts only in declaration order, so moving a member breaks their
    // compilation.
    struct Schlag {
        int jahr = 0;   // 0: the fixture's crop year
        int feldstueck = 1;
        double ha = 1;
        Variant kultur = Variant(0);
        Variant laufnummer = Variant(std::int16_t(1));
        int duengerplanung = 0;
        // Eight underscores stand for a date not entered; the soil-analysis search passes over
        // such a row even when it is flagged. A real date is eight digits, year first, such as
        // 20200301.
        QString datum1 = QStringLiteral("________");
        Variant p1 = Variant::null();
        Variant ertrag = Variant(Currency{});
        int variante = 0;
        int frucht = 1;
        QString codierung;
    };
    // Writes the plan row and returns its key, which linie() needs to attach fertiliser to the
    // plot.
    Variant schlag(const Schlag& s)
    {
        // The year is settled here, when the row is written. Changing erntejahr afterwards leaves
        // rows already added in the old year.
        return anfuegen("Anbau", {{"Jahr", Variant(std::int16_t(s.jahr ? s.jahr : erntejahr))},
                                  {"Variante", Variant(std::int16_t(s.variante))},
                                  {"feldstück", Variant(std::int32_t(s.feldstueck))},
                                  {"feldstücknummer", Variant(std::int16_t(s.feldstueck))},
                                  {"frucht", Variant(std::int16_t(s.frucht))},
                                  {"teilfläche", Variant(Currency::fromDouble(s.ha))},
                                  {"kultur", s.kultur},
                                  {"kulturlaufnummer", s.laufnummer},
                                  {"Düngerplanung", Variant(std::int16_t(s.duengerplanung))},
                                  {"Datum1", Variant(s.datum1)},
                                  {"P1", s.p1},
                                  {"Erntegutmenge", s.ertrag},
                                  {"Codierung1", s.codierung.isEmpty() ? Variant::null() : Variant(s.codierung)}});
    }
    // A plot with a soil analysis of its own.
    Variant untersucht(double ha, const Variant& k, int p1, int feldstueck = 1)
    {
        // The search accepts an analysis only with the flag in Düngerplanung and a date, so both
        // are set along with the value. The plan row itself belongs to the crop year; only its
        // analysis date lies two years back.
        Schlag s;
        s.ha = ha;
        s.kultur = k;
        s.feldstueck = feldstueck;
        s.duengerplanung = 1;
        s.datum1 = QString::number(erntejahr - 2) + QStringLiteral("0301");
        s.p1 = Variant(std::int16_t(p1));
        return schlag(s);
    }
    // Applies one fertiliser to a plot. With eingabe 1 menge is per hectare and is multiplied by
    // bflaeche, with 0 it is for the whole plot: 20 t on 2.5 ha is 50 t with 1, and 20 t with 0.
    void linie(const Variant& anbau, double bflaeche, const Variant& d, double menge, const Variant& einheit, double p,
               int eingabe)
    {
        // The fertiliser row points to its measure by key, so the measure has to be stored first.
        // Every call makes a measure of its own.
        const Variant m = anfuegen("Maßnahmen", {{"anbau", anbau}, {"BFläche", Variant(Currency::fromDouble(bflaeche))}});
        anfuegen("Maßnahmendünger", {{"Maßnahme", m}, {"dünger", d}, {"menge", menge}, {"einheit", einheit},
                                      {"p", p}, {"Preiseingabe", Variant(std::int16_t(eingabe))}});
    }
    // Without arguments the run takes applied farm manure and planned purchases, so applied
    // mineral lines do not show in it. The coding is left untouched; a test that needs one fills
    // the window itself. boxErlaubt is passed on for the run that is expected to end in a message
    // box.
    void bericht(bool geplanterAnfall = false, bool geplant = true, bool boxErlaubt = false)
    {
        AusCCNDuengung& f = oepul ? oepulFenster() : fenster();
        f.cbojahr.setText(QString::number(erntejahr));
        driver.click(f.optP);
        driver.click(geplanterAnfall ? f.optstichtag : f.optdurchschnitt);
        driver.click(geplant ? f.optgeplant : f.opttatsaechlich);
        vorschau(f, boxErlaubt);
    }
    // Sets fields of every row the query returns.
    void aendern(const QString& sql, const QList<Variant>& werte, const std::vector<std::pair<QString, Variant>>& felder)
    {
        for (auto rs = db.openRecordset(sql, werte); !rs->IsEOF(); rs->MoveNext()) {
            // Each row gets its own Edit and Update before the cursor moves on, as the change
            // belongs to the current row.
            rs->Edit();
            for (const auto& [feld, wert] : felder)
                rs->Fields(feld).setValue(wert);
            rs->Update();
        }
    }
    // Compares whole printed lines, not parts of them, so a match also proves the number format,
    // the blank columns and that nothing else stands on the line.
    bool zeile(const QString& text) const { return zeilen().contains(text); }
    bool oepul = false;   // the ÖPUL 2007 window draws the record
    int erntejahr = 2022;  // the crop year of the rows the fixture adds and of its runs: the record's last
    QColor farbe(const QString& text) const
    {
        // A text that was not printed gives an invalid colour, so the comparison in the test fails
        // instead of a null pointer being followed.
        const TextRun* t = lauf(text);
        return t ? t->color : QColor();
    }
    // The y of the page's horizontal rules, from the top margin.
    static std::vector<double> regeln(const Page& seite)
    {
        // The positions come in the order the page holds its lines and are not sorted; the tests
        // that ask for the first, third or last rule rely on that order. Lines whose two ends
        // differ in height are left out.
        std::vector<double> y;
        for (const LineItem* l : seite.lines())
            if (l->from.y() == l->to.y())
                y.push_back(l->from.y() - DruckRandOben);
        return y;
    }

private:
    int m_einheiten = 0;
    int m_kulturen = 0;
};

// --- frame ------------------------------------------------------------------------------------------------------

TEST_F(Phosphorbericht, HeaderFirstBoxAndTheNeedTableOnAPageOfItsOwn)
{
    // The name is stored with a blank at each end, while the expected header starts directly with
    // the H.
    einstellen("Allgemein", "Betriebname", Variant(" Huber "));
    bericht();
    ASSERT_EQ(vorschauen.gezeigt.size(), 1u);
    ASSERT_EQ(dokument().pageCount(), 2);
    EXPECT_EQ(pageTextLines(dokument().pages[0]).first(),
              "Huber " + QString(14, ' ') + "Cross Compliance Phosphordüngung Seite 1");
    // The first box's top rule at 25 under the rules of the first-page block, its title 2 mm lower.
    const std::vector<double> y = regeln(dokument().pages[0]);
    // The third rule is read by index below, so the test stops here if there are fewer.
    ASSERT_GE(y.size(), 3u);
    EXPECT_NEAR(y[2], 25, 1e-9);
    EXPECT_NEAR(lauf("P aus Wirtschaftsdünger")->box.top() - DruckRandOben, 27 - 0.5, 0.01);
    int seite = 0;
    ASSERT_NE(lauf("Kulturbezogener P-Bedarf", &seite), nullptr);
    EXPECT_EQ(seite, 2);
    EXPECT_NEAR(regeln(dokument().pages[1]).front(), 5, 1e-9);
    // A farm without plots or fertiliser still gets its full record: need 0, supply 0, and the
    // resulting balance of 0 counts as kept.
    EXPECT_TRUE(zeile("Summe P-Bedarf in kg P2O5 0"));
    EXPECT_EQ(lauf("Düngervorgaben eingehalten.", &seite)->text, "Düngervorgaben eingehalten.");
    EXPECT_EQ(seite, 2);
}

TEST_F(Phosphorbericht, ANitrogenRecordsOpenWindowGivesTheNextNumber)
{
    // The window is driven by hand because bericht() would choose phosphorus at once; the first
    // preview has to run before optP is clicked.
    AusCCNDuengung& f = fenster();
    f.cbojahr.setText(QString::number(erntejahr));
    vorschau(f);
    driver.click(f.optP);
    vorschau(f);
    ASSERT_EQ(vorschauen.gezeigt.size(), 2u);
    // Previews are indexed by their number, and the tag is that number in two digits. The second
    // record of the same window must not take over the first one's place.
    EXPECT_EQ(Vorschaufenster[2]->Tag, "02");
    EXPECT_TRUE(zeilen().contains("Summe P aus Wirtschaftsdünger 0"));
}

TEST_F(Phosphorbericht, TheBalanceGoesOnANewPageOnlyPast220)
{
    // The need table's sum row ends at 5 + 20 + 8 per row + 8: 217 with 23 rows, 225 with 24.
    for (const int zeilenzahl : {23, 24}) {
        // The rows of the first pass stay, so the second pass adds just one crop, the 24th. It is
        // named "Kultur 0" again but has its own number, and so takes a row of its own.
        for (int i = 0; i < zeilenzahl - (zeilenzahl == 24 ? 23 : 0); ++i)
            schlag({.ha = 1, .kultur = kultur(QStringLiteral("Kultur %1").arg(i), 0, 10, 10, 10)});
        bericht();
        int seite = 0;
        ASSERT_NE(lauf("P-Saldo gesamtbetrieblich", &seite), nullptr);
        if (zeilenzahl == 23) {
            EXPECT_EQ(seite, 2) << zeilenzahl;
            // The balance starts 10 below the sum row and has two rows of 8: 217 + 10 + 16 = 243.
            // On a page of its own the same box has its rules at 10, 18 and 26.
            EXPECT_NEAR(regeln(dokument().pages[1]).back(), 217 + 10 + 16, 1e-9);
        } else {
            EXPECT_EQ(seite, 3) << zeilenzahl;
            EXPECT_EQ(regeln(dokument().pages[2]), (std::vector<double>{10, 18, 26}));
        }
    }
}

// --- farm manure ----------------------------------------------------------------------------------------------

TEST_F(Phosphorbericht, PlannedAccumulationIsTheFertilisersOwnWhateverTheYear)
{
    // No plan row exists here: the planned amounts come from the fertiliser records alone. 500 t
    // at 0.35 % give 1,750 kg, 12 t give 42, together 1,792. A manure without accumulation and the
    // mineral NPK must not appear, though NPK has an accumulation too.
    const Variant tonne = einheit(1000);
    duenger(1, "Rindergülle", 1, 0.35, 500, tonne);
    duenger(2, "Jauche", 1, 0.35, 12, tonne);
    duenger(3, "Ohne Anfall", 1, 0.35, 0, tonne);
    duenger(4, "NPK", 0, 10, 500, tonne);
    bericht(true);
    EXPECT_NE(lauf("geplanter Anfall"), nullptr);
    EXPECT_TRUE(zeile("Rindergülle 500.000 0,35 1.750"));
    EXPECT_TRUE(zeile("Jauche 12.000 0,35 42"));
    EXPECT_EQ(lauf("Ohne Anfall"), nullptr);
    EXPECT_EQ(lauf("NPK"), nullptr);
    EXPECT_TRUE(zeile("Summe P aus Wirtschaftsdünger 1.792"));
}

TEST_F(Phosphorbericht, AppliedFarmManureOfTheYearsActualPlan)
{
    // Five lines are stored, but only two may count: 50 t at 0.3 % is 150 kg, 30 t at 0.2 % is 60
    // kg, together 210. The variant, the other year and the line whose unit does not exist would
    // each raise a total if they slipped in.
    const Variant k = kultur("Weizen", 0, 20, 25, 30);
    const Variant tonne = einheit(1000);
    const Variant guelle = duenger(1, "Rindergülle", 1, 0.3);
    const Variant mist = duenger(2, "Mist", 1, 0.2);
    const Variant heuer = schlag({.ha = 2.5, .kultur = k});
    linie(heuer, 2.5, guelle, 20, tonne, 0.3, 1);                                       // 50 t, 150 kg P
    linie(schlag({.ha = 2.5, .kultur = k, .variante = 1}), 2.5, guelle, 20, tonne, 0.3, 1);   // a planning variant
    linie(schlag({.jahr = erntejahr - 1, .ha = 2.5, .kultur = k}), 2.5, guelle, 20, tonne, 0.3, 1);     // another year
    linie(heuer, 2.5, mist, 30, tonne, 0.2, 0);                                          // for the whole plot
    linie(heuer, 2.5, mist, 10, Variant(9999), 0.2, 0);                                  // its unit is gone
    bericht(false);
    EXPECT_NE(lauf("ausgebrachte Mengen"), nullptr);
    EXPECT_TRUE(zeile("Rindergülle 50.000 0,30 150")) << seitentext().toStdString();
    EXPECT_TRUE(zeile("Mist 30.000 0,20 60"));
    EXPECT_TRUE(zeile("Summe P aus Wirtschaftsdünger 210"));
}

// The fertilisers with phosphorus left out for want of a weight (applied lines in a count unit, a farm manure's
// planned accumulation kept in one) are named in one printed note under the last box, each with its unit once;
// the figures stay what the weighed lines bring.
TEST_F(Phosphorbericht, OneNoteNamesEachFertiliserLeftOutForWantOfAWeight)
{
    const Variant k = kultur("Weizen", 0, 20, 25, 30);
    const Variant tonne = einheit(1000);
    // These two units come from the template because einheit() always gives a weight, and the case
    // needs units that count pieces.
    const Variant pk = db.openRecordset("Select Lnummer from Einheiten where Kurzbezeichnung = 'Pk'")->Fields("Lnummer").Value();
    const Variant eh = db.openRecordset("Select Lnummer from Einheiten where Kurzbezeichnung = 'EH'")->Fields("Lnummer").Value();
    const Variant guelle = duenger(1, "Rindergülle", 1, 0.3, 500, eh);
    duenger(2, "Jauche", 1, 0.35, 12, tonne);
    const Variant npk = duenger(3, "NPK", 0, 10);
    const Variant heuer = schlag({.ha = 2.5, .kultur = k});
    linie(heuer, 2.5, guelle, 20, tonne, 0.3, 1);   // 50 t, 150 kg P
    linie(heuer, 2.5, guelle, 20, eh, 0.3, 1);
    linie(heuer, 2.5, guelle, 5, eh, 0.3, 0);
    linie(heuer, 2.5, npk, 4, pk, 10, 1);
    linie(heuer, 2.5, npk, 4, pk, 10, 0);
    // A line without amount or content must not add a second entry for NPK.
    linie(heuer, 2.5, npk, 0, pk, 0, 0);

    // With both options on applied quantities the note lists the farm manure before the mineral
    // fertiliser. Rindergülle has weighed and unweighed lines: its 50 t are printed and it is
    // named in the note as well.
    bericht(false, false);
    EXPECT_TRUE(zeile("Rindergülle 50.000 0,30 150")) << seitentext().toStdString();
    EXPECT_TRUE(zeile("Summe P aus Wirtschaftsdünger 150"));
    EXPECT_TRUE(zeile("Summe P aus Mineraldünger 0"));
    const QString hinweis = QStringLiteral("Nicht gerechnet, Einheit ohne Gewicht: Rindergülle (EH), NPK (Pk)");
    EXPECT_EQ(zeilen().filter(QStringLiteral("Nicht gerechnet")), QStringList{hinweis});
    EXPECT_EQ(zeilen().last(), hinweis) << "under the last box";

    // The second run reads planned figures: the accumulation of Rindergülle is kept in EH and
    // cannot be weighed, which leaves the 42 kg of Jauche. NPK leaves the note, since its applied
    // lines are not read now.
    bericht(true, true);
    EXPECT_TRUE(zeile("Jauche 12.000 0,35 42"));
    EXPECT_TRUE(zeile("Summe P aus Wirtschaftsdünger 42"));
    EXPECT_EQ(zeilen().filter(QStringLiteral("Nicht gerechnet")),
              QStringList{QStringLiteral("Nicht gerechnet, Einheit ohne Gewicht: Rindergülle (EH)")});
}

TEST_F(Phosphorbericht, QuantitiesThatCancelLeaveThePercentageEmpty)
{
    // The lines bring 40 kg and -20 kg P on 1000 kg and -1000 kg: 20 kg P remain on a quantity of
    // 0. There is no mean percentage to print then, and the run must not divide by the zero. The
    // contents are those of the lines, not the 0.3 of the fertiliser.
    const Variant kg = einheit(1);
    const Variant guelle = duenger(1, "Gülle", 1, 0.3);
    const Variant a = schlag({});
    linie(a, 1, guelle, 1000, kg, 4, 0);
    linie(a, 1, guelle, -1000, kg, 2, 0);
    bericht(false);
    EXPECT_TRUE(zeile("Gülle 0 20")) << seitentext().toStdString();
}

// --- mineral fertiliser ----------------------------------------------------------------------------------------

TEST_F(Phosphorbericht, PlannedPurchasesRoundEachRow)
{
    // Without a coding the coded purchase counts too: 200 + 231 + 10 + 10 + 200 = 651. Adding the
    // unrounded amounts, 231.25 and twice 10.4 among them, would give 652, so the sum proves that
    // rows are rounded first.
    zukauf(1, "Superphosphat", 1000, 20);
    zukauf(2, "Thomasmehl", 1250, 18.5);
    zukauf(3, "Rest", 52, 20);
    zukauf(4, "Rest", 52, 20);
    zukauf(5, "Leer", 0, 20);
    zukauf(6, "Codiert", 1000, 20, "BB");
    bericht(false, true);
    EXPECT_NE(lauf("geplanter Zukauf"), nullptr);
    EXPECT_TRUE(zeile("Superphosphat 1.000 20,00 200"));
    EXPECT_TRUE(zeile("Thomasmehl 1.250 18,50 231"));
    EXPECT_EQ(zeilen().count("Rest 52 20,00 10"), 2);
    EXPECT_EQ(lauf("Leer"), nullptr);
    EXPECT_TRUE(zeile("Summe P aus Mineraldünger 651"));
    // Filled by hand, as bericht() sets no coding. With BB chosen only the purchase carrying that
    // coding is left.
    AusCCNDuengung& f = fenster();
    f.cbojahr.setText(QString::number(erntejahr));
    f.cbocodierung.setText("BB");
    driver.click(f.optP);
    vorschau(f);
    EXPECT_TRUE(zeile("Codiert 1.000 20,00 200"));
    EXPECT_EQ(lauf("Superphosphat"), nullptr);
}

TEST_F(Phosphorbericht, SmallAmountsRoundPerFertiliserNotPerLine)
{
    // Three applied lines of 0.4 kg P of one fertiliser give 1; three purchases of 0.4 kg give 0.
    const Variant kg = einheit(1);
    // The applied lines are added up before rounding, 3 × 0.4 = 1.2 and so 1, while each purchase
    // is a row rounded by itself, 0.4 to 0. Merging the purchases by name would change the second
    // sum to 1.
    const Variant npk = duenger(1, "NPK", 0, 10);
    const Variant a = schlag({});
    for (int i = 0; i < 3; ++i)
        linie(a, 1, npk, 4, kg, 10, 0);
    bericht(false, false);
    EXPECT_TRUE(zeile("NPK 12 10,00 1"));
    EXPECT_TRUE(zeile("Summe P aus Mineraldünger 1"));
    for (int i = 0; i < 3; ++i)
        zukauf(i + 1, "Probe", 2, 20);
    bericht(false, true);
    EXPECT_EQ(zeilen().count("Probe 2 20,00 0"), 3);
    EXPECT_TRUE(zeile("Summe P aus Mineraldünger 0"));
}

// --- supply ----------------------------------------------------------------------------------------------------

TEST_F(Phosphorbericht, SupplyPerHectareOfMainCropArea)
{
    struct Fall {
        double mineralKg;
        double ha;
        const char* summe;
        const char* jeHektar;
    };
    const Variant tonne = einheit(1000);
    // Stored once before the loop: the passes empty only the plan and the purchases, so these
    // 1,750 kg are in every case.
    duenger(1, "Rindergülle", 1, 0.35, 500, tonne);   // 1.750 kg planned
    const Variant k = kultur("Weizen", 0, 20, 25, 30);
    for (const Fall& fall : {Fall{200, 12.5, "1.950", "Summe P pro ha Fläche: 12,50 ha 156"},
                             Fall{193, 12.5, "1.943", "Summe P pro ha Fläche: 12,50 ha 155"},
                             Fall{200, 0, "1.950", "Summe P pro ha Fläche: 0,00 ha 0"}}) {
        db.deleteAllRows("Anbau");
        db.deleteAllRows("Dtrans");
        // At 20 % five times the wanted phosphorus has to be bought: 1000 kg for 200. The cases
        // give 1950 / 12.5 = 156 and 1943 / 12.5 = 155.44, printed as 155. With no area the result
        // is 0 instead of a division by zero.
        zukauf(1, "Superphosphat", fall.mineralKg * 5, 20);
        if (fall.ha > 0) {
            // The area is split over two plots so that the sum over plots is tested, not the size
            // of one.
            schlag({.ha = fall.ha - 2.5, .kultur = k});
            schlag({.feldstueck = 2, .ha = 2.5, .kultur = k});
        }
        schlag({.feldstueck = 3, .ha = 4, .kultur = k, .frucht = 3});      // a catch crop does not count
        schlag({.feldstueck = 4, .ha = 4, .kultur = Variant(99999)});      // nor a crop that is gone
        bericht(true, true);
        EXPECT_TRUE(zeile(QStringLiteral("Summe P aus Wirtschaftsdünger und Mineraldünger ") + fall.summe))
            << seitentext().toStdString();
        EXPECT_TRUE(zeile(fall.jeHektar)) << seitentext().toStdString();
    }
}

// --- soil analysis --------------------------------------------------------------------------------------------

TEST_F(Phosphorbericht, TheSoilAnalysisSearchGoesSixYearsBackAndNotPastTheOwnRunningNumber)
{
    // Stores a flagged plan row of the given year and running number. The search is called
    // directly, without a window, which is why its years need not be ones the record is offered
    // for.
    const auto analyse = [&](int jahr, int laufnummer, const QString& datum, int p1, int feldstueck = 1) {
        return schlag({.jahr = jahr, .feldstueck = feldstueck, .laufnummer = Variant(std::int16_t(laufnummer)),
                       .duengerplanung = 1, .datum1 = datum, .p1 = Variant(std::int16_t(p1))});
    };
    const Variant eigene = Variant(std::int16_t(2));
    // Running number 5 is above the plot's own 2 and is found all the same: the running number
    // limits the search only within the crop year.
    analyse(2020, 5, "20200301", 7);
    auto gefunden = BodenuntersuchungSuchen(Variant(1), eigene, 2026);
    ASSERT_TRUE(gefunden);
    EXPECT_EQ(gefunden->p1.toLong(), 7) << "J-6";
    // Only the year of the plan row moves, the analysis date stays in 2020. The six years are
    // therefore counted from the plan's year.
    aendern("Select * from Anbau", {}, {{"Jahr", Variant(std::int16_t(2019))}});
    EXPECT_FALSE(BodenuntersuchungSuchen(Variant(1), eigene, 2026)) << "J-7";

    analyse(2026, 3, "20260301", 9);
    EXPECT_FALSE(BodenuntersuchungSuchen(Variant(1), eigene, 2026)) << "a higher running number of the year";
    // The search meets number 2 first, finds no date and goes on down to number 1. Without a
    // running number of its own it starts higher and meets number 3 first, which gives 9.
    analyse(2026, 2, "00000000", 11);
    analyse(2026, 1, "20260301", 12);
    EXPECT_EQ(BodenuntersuchungSuchen(Variant(1), eigene, 2026)->p1.toLong(), 12) << "'00' is no date";
    EXPECT_EQ(BodenuntersuchungSuchen(Variant(1), Variant::null(), 2026)->p1.toLong(), 9)
        << "without a running number from 5 down";
    EXPECT_FALSE(BodenuntersuchungSuchen(Variant(2), eigene, 2026)) << "another field piece";

    // Of two flagged records of one year and running number only the one with the lower key is looked at.
    const Variant erster = analyse(2025, 4, "________", 20, 3);
    // This record has a usable date and still is not found, because the earlier one of the same
    // year and number hides it. Once the earlier one gets a date, it is the one returned.
    analyse(2025, 4, "20250301", 21, 3);
    EXPECT_FALSE(BodenuntersuchungSuchen(Variant(3), eigene, 2026));
    aendern("Select * from Anbau where Lnummer = ?", {erster}, {{"Datum1", Variant("20250301")}});
    gefunden = BodenuntersuchungSuchen(Variant(3), eigene, 2026);
    ASSERT_TRUE(gefunden);
    EXPECT_EQ(gefunden->anbau, erster.toLong());
}

// --- need ------------------------------------------------------------------------------------------------------

TEST_F(Phosphorbericht, NeedBySoilClassWithTheSurchargesOfArableLandAndGrassland)
{
    // The template's bounds of P (arable and grassland): A 0-5, B 6-10, C 11-25/15, D 26/16-39, E from 40.
    const Variant acker = kultur("Weizen", 0, 20, 33, 40);
    const Variant wiese = kultur("Wiese", 1, 20, 33, 40);
    const Variant gerste = kultur("Gerste", 0, 25, 25, 25);
    untersucht(2.25, acker, 3, 1);
    untersucht(2.25, acker, 8, 2);
    schlag({.feldstueck = 3, .ha = 2.25, .kultur = acker});               // no analysis: C
    untersucht(1, acker, 30, 4);
    untersucht(1, acker, 50, 5);
    untersucht(2, wiese, 3, 6);
    // Yields of 10 and -1 both fall in the middle level because the crop has no bounds, so the two
    // plots share crop, level and class and become one row of 5 ha.
    schlag({.feldstueck = 7, .ha = 2.5, .kultur = gerste, .ertrag = Variant(Currency::fromDouble(10))});
    schlag({.feldstueck = 8, .ha = 2.5, .kultur = gerste, .ertrag = Variant(Currency::fromDouble(-1))});
    bericht();
    const QStringList z = zeilen();
    const qsizetype weizen = z.indexOf("Weizen 2,25 mittel A 50 113");
    ASSERT_GE(weizen, 0) << seitentext().toStdString();
    // The rows of one crop must follow each other directly from A to E, hence the slice after the
    // first row instead of five separate searches.
    EXPECT_EQ(z.mid(weizen + 1, 4), (QStringList{"Weizen 2,25 mittel B 40 90", "Weizen 2,25 mittel C 35 79",
                                                 "Weizen 1,00 mittel D 0 0", "Weizen 1,00 mittel E 0 0"}));
    EXPECT_TRUE(zeile("Wiese 2,00 mittel A 45 90"));
    EXPECT_TRUE(zeile("Gerste 5,00 mittel C 25 125")) << "two plots of one cell are one row";
    // The sum adds the printed amounts: 113 + 90 + 79 + 90 + 125 = 497. The unrounded ones, with
    // 112.5 and 78.75, would come to 496.25.
    EXPECT_TRUE(zeile("Summe P-Bedarf in kg P2O5 497"));
    EXPECT_EQ(farbe("Weizen"), classicColor(Fenstertextfarbe));
}

TEST_F(Phosphorbericht, EachRowRoundsItsOwnAmountAndAValueBetweenTwoClassesIsC)
{
    // 2.5 ha at 25 kg is 62.5 and prints as 63: a half is rounded up.
    const Variant roggen = kultur("Roggen", 0, 25, 25, 25);
    const Variant hafer = kultur("Hafer", 0, 25, 25, 25);
    schlag({.ha = 2.5, .kultur = roggen});
    schlag({.feldstueck = 2, .ha = 2.5, .kultur = hafer});
    // Fixes the end of A at 5 and the start of B at 6, so that 5 is in A and a value such as 5.5
    // is in neither.
    auto rs = db.openRecordset("Select * from Bodengehaltsklassen where Nummer = 2");
    rs->Edit();
    rs->Fields("PAbis").setValue(5.0);
    rs->Fields("PBvon").setValue(6.0);
    rs->Update();
    // Gives the second plot an analysis afterwards. Class A raises its need from 25 to 40, which
    // makes 100 kg on 2.5 ha.
    aendern("Select * from Anbau where feldstück = 2", {},
            {{"Düngerplanung", Variant(std::int16_t(1))}, {"Datum1", Variant(QString::number(erntejahr - 2) + QStringLiteral("0301"))}, {"P1", Variant(std::int16_t(5))}});
    bericht();
    EXPECT_TRUE(zeile("Roggen 2,50 mittel C 25 63"));
    EXPECT_TRUE(zeile("Hafer 2,50 mittel A 40 100")) << "5 lies in A";
    EXPECT_TRUE(zeile("Summe P-Bedarf in kg P2O5 163"));
    // A value between the two ranges lies in neither.
    auto grenzen = db.openRecordset("Select * from Bodengehaltsklassen where Nummer = 2");
    // The class is asked for directly, since the bounds are passed in as a function that reads one
    // field by name. A value no range holds falls back to C.
    EXPECT_EQ(Gehaltsklasse([&](const QString& f) { return grenzen->Fields(f).Value(); }, u"P", Variant(5.5)), "C");
}

TEST_F(Phosphorbericht, YieldLevelsByTheCropsBounds)
{
    struct Fall {
        double von, bis;
        Variant ertrag;
        const char* stufe;
    };
    // The lower bound itself belongs to the middle level and the upper bound to the high one.
    // Missing bounds or a missing yield also give the middle level.
    const std::vector<Fall> faelle{
        {40, 60, Variant(Currency::fromDouble(39.99)), "niedrig"},
        {40, 60, Variant(Currency::fromDouble(40)), "mittel"},
        {40, 60, Variant(Currency::fromDouble(60)), "hoch"},
        {0, 0, Variant(Currency::fromDouble(60)), "mittel"},
        {40, 60, Variant::null(), "mittel"},
    };
    for (size_t i = 0; i < faelle.size(); ++i) {
        const Fall& f = faelle[i];
        // A crop and a field piece for each case keep the rows apart. Without an analysis all are
        // class C, and on one hectare the printed amount equals the need of the level chosen.
        const Variant k = kultur(QStringLiteral("Kultur %1").arg(i), 0, 20, 30, 40, f.von, f.bis);
        schlag({.feldstueck = int(i) + 1, .ha = 1, .kultur = k, .ertrag = f.ertrag});
    }
    bericht();
    EXPECT_TRUE(zeile("Kultur 0 1,00 niedrig C 20 20"));
    EXPECT_TRUE(zeile("Kultur 1 1,00 mittel C 30 30"));
    EXPECT_TRUE(zeile("Kultur 2 1,00 hoch C 40 40"));
    EXPECT_TRUE(zeile("Kultur 3 1,00 mittel C 30 30"));
    EXPECT_TRUE(zeile("Kultur 4 1,00 mittel C 30 30"));
}

// --- balance ---------------------------------------------------------------------------------------------------

TEST_F(Phosphorbericht, TheBalanceAboveZeroIsRed)
{
    // At 20 % the purchases bring 100, 101 and 80 kg against the need of 100. A balance of exactly
    // 0 still counts as kept; the first whole kilogram above it turns the verdict and its colour.
    const Variant k = kultur("Weizen", 0, 20, 20, 20);
    schlag({.ha = 5, .kultur = k});   // 100 kg P need
    for (const auto& [zukaufKg, saldo, urteil, farbeWert] :
         {std::tuple{500.0, "0", "Düngervorgaben eingehalten.", Fenstertextfarbe},
          std::tuple{505.0, "1", "Düngervorgaben NICHT eingehalten!", FarbeRot},
          std::tuple{400.0, "-20", "Düngervorgaben eingehalten.", Fenstertextfarbe}}) {
        // Purchases of an earlier case would otherwise be added to the next.
        db.deleteAllRows("Dtrans");
        zukauf(1, "Superphosphat", zukaufKg, 20);
        bericht();
        EXPECT_TRUE(zeile(QStringLiteral("P-Saldo gesamtbetrieblich ") + saldo)) << seitentext().toStdString();
        EXPECT_TRUE(zeile(urteil)) << saldo;
        EXPECT_EQ(farbe(urteil), classicColor(farbeWert)) << saldo;
    }
}

// --- errors ----------------------------------------------------------------------------------------------------

TEST_F(Phosphorbericht, AFarmWithoutTheGrasslandBoundsCannotPlaceItsAnalysedGrassland)
{
    // Removes the grassland bounds only; the arable ones stay, so the analysed wheat can still be
    // placed.
    for (auto rs = db.openRecordset("Select * from Bodengehaltsklassen where Nummer = 4"); !rs->IsEOF(); rs->MoveNext())
        rs->Delete();
    const Variant acker = kultur("Weizen", 0, 20, 20, 20);
    const Variant wiese = kultur("Wiese", 1, 20, 20, 20);
    untersucht(1, acker, 8, 1);
    schlag({.feldstueck = 2, .ha = 1, .kultur = wiese});   // without analysis it needs no bounds
    // The first run succeeds because a plot without analysis is taken as class C and its bounds
    // are never looked up.
    bericht();
    EXPECT_EQ(vorschauen.gezeigt.size(), 1u);
    untersucht(1, wiese, 8, 3);
    // The analysed meadow now needs the missing bounds. The run ends in a message naming the
    // table, shows no preview, and uses up no preview number: the next one is still 2.
    bericht(false, true, true);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().title, FehlerTitel);
    EXPECT_TRUE(driver.lastBox().prompt.contains("Bodengehaltsklassen")) << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(vorschauen.gezeigt.size(), 1u);
    EXPECT_EQ(Aufzeichnungsblatt::NaechsteVorschaunummer(), 2);
}

// --- the ÖPUL 2007 rule set ----------------------------------------------------------------------------------------

class Oepul2007Phosphorbericht : public Phosphorbericht {
protected:
    // The programme's record is offered for its own crop years only.
    Oepul2007Phosphorbericht()
    {
        // Set in the constructor, before a test adds its first row, because the helpers write the
        // crop year into each row and bericht() picks the window by this flag.
        oepul = true;
        erntejahr = 2014;
    }
};

TEST_F(Oepul2007Phosphorbericht, ItsTitleAndVerdicts)
{
    einstellen("Allgemein", "Betriebname", Variant("Huber"));
    const Variant k = kultur("Weizen", 0, 20, 20, 20);
    // The same need and purchases as in the Cross Compliance case, so the limit is the same and
    // only the title and the wording of the verdict differ.
    schlag({.ha = 5, .kultur = k});   // 100 kg P need
    struct Fall {
        double zukaufKg;
        const char* saldo;
        const char* urteil;
        std::uint32_t farbe;
    };
    for (const Fall& fall : {Fall{500, "0", "Düngervorgaben im ÖPUL eingehalten.", Fenstertextfarbe},
                             Fall{505, "1", "Düngervorgaben im ÖPUL NICHT eingehalten!", FarbeRot}}) {
        db.deleteAllRows("Dtrans");
        zukauf(1, "Superphosphat", fall.zukaufKg, 20);
        bericht();
        EXPECT_EQ(pageTextLines(dokument().pages[0]).first(),
                  "Huber " + QString(16, ' ') + "Phosphordüngung im ÖPUL 2007 Seite 1");
        EXPECT_TRUE(zeile(QStringLiteral("P-Saldo gesamtbetrieblich ") + fall.saldo)) << seitentext().toStdString();
        EXPECT_TRUE(zeile(fall.urteil)) << fall.saldo;
        EXPECT_EQ(farbe(fall.urteil), classicColor(fall.farbe)) << fall.saldo;
    }
}

TEST_F(Oepul2007Phosphorbericht, TheCodingBioTakesPurchasesAndAppliedLinesCodedBIO)
{
    const Variant kg = einheit(1);
    const Variant npk = duenger(1, "NPK", 0, 10);
    const Variant k = kultur("Weizen", 0, 20, 20, 20);
    // All rows are stored before the loop and both passes see them; the option alone decides
    // whether purchases or applied lines are printed.
    zukauf(1, "Superphosphat", 1000, 20, "BIO");
    zukauf(2, "Thomasmehl", 1000, 20, "BB");
    const Variant bio = schlag({.ha = 2, .kultur = k, .codierung = "BIO"});
    const Variant bb = schlag({.feldstueck = 2, .ha = 2, .kultur = k, .codierung = "BB"});
    // 100 kg per hectare on 2 ha of 10 % P, twice, with a line between whose unit is gone: 400 kg, 40 kg P.
    linie(bio, 2, npk, 100, kg, 10, 1);
    // A line without a known unit adds nothing, but it must not end the adding up either: the line
    // after it still counts.
    linie(bio, 2, npk, 50, Variant(9999), 10, 1);
    linie(bio, 2, npk, 100, kg, 10, 1);
    linie(bb, 2, npk, 100, kg, 10, 1);
    for (const bool geplant : {true, false}) {
        SCOPED_TRACE(geplant ? "planned purchases" : "applied lines");
        AusOepul2007& f = oepulFenster();
        f.cbojahr.setText(QString::number(erntejahr));
        // The window offers "Bio" while the rows carry "BIO", so the selection has to match the
        // two spellings.
        f.cbocodierung.setText("Bio");
        driver.click(f.optP);
        driver.click(f.optdurchschnitt);
        driver.click(geplant ? f.optgeplant : f.opttatsaechlich);
        vorschau(f);
        if (geplant) {
            EXPECT_TRUE(zeile("Superphosphat 1.000 20,00 200")) << seitentext().toStdString();
            EXPECT_EQ(lauf("Thomasmehl"), nullptr);
        } else {
            // The line on the plot coded BB would add another 200 kg, so 400 also proves that the
            // plot's coding is respected.
            EXPECT_TRUE(zeile("NPK 400 10,00 40")) << seitentext().toStdString();
        }
    }
}

TEST_F(Oepul2007Phosphorbericht, SupplyPerHectare)
{
    const Variant k = kultur("Weizen", 0, 20, 25, 30);
    // 1000 / 400 is 2.5 and prints as 3, 999 / 400 is 2.4975 and prints as 2, which fixes the
    // rounding at the half. Without area the result is 0.
    for (const auto& [kg, ha, zeileText] : {std::tuple{1000.0, 400.0, "Summe P pro ha Fläche: 400,00 ha 3"},
                                            std::tuple{999.0, 400.0, "Summe P pro ha Fläche: 400,00 ha 2"},
                                            std::tuple{1000.0, 0.0, "Summe P pro ha Fläche: 0,00 ha 0"}}) {
        db.deleteAllRows("Anbau");
        db.deleteAllRows("Dtrans");
        zukauf(1, "Superphosphat", kg * 5, 20);
        if (ha > 0)
            schlag({.ha = ha, .kultur = k});
        bericht();
        EXPECT_TRUE(zeile(zeileText)) << seitentext().toStdString();
    }
}

TEST_F(Oepul2007Phosphorbericht, NeedBySoilClassAndYieldLevel)
{
    // The template's bounds of P: A 0-5, C 11-25 (arable) or 15 (grassland), D 26-39, E from 40.
    const Variant acker = kultur("Weizen", 0, 20, 33, 40);
    const Variant wiese = kultur("Wiese", 1, 20, 33, 40);
    // With bounds 50 and 70 the yield of 80 is in the high level, whose need of 28 prints as 30.
    const Variant gerste = kultur("Gerste", 0, 20, 25, 28, 50, 70);
    untersucht(2.5, acker, 3, 1);
    untersucht(2.5, wiese, 3, 2);
    schlag({.feldstueck = 3, .ha = 1, .kultur = gerste, .ertrag = Variant(Currency::fromDouble(80))});
    untersucht(1, acker, 30, 4);
    untersucht(1, acker, 50, 5);
    bericht();
    // The sum is 125 + 113 + 30 = 268, where 113 is the rounded 112.5 of the meadow; the rows of D
    // and E add nothing.
    for (const char* z : {"Weizen 2,50 mittel A 50 125", "Wiese 2,50 mittel A 45 113", "Gerste 1,00 hoch C 30 30",
                          "Weizen 1,00 mittel D 0 0", "Weizen 1,00 mittel E 0 0", "Summe P-Bedarf in kg P2O5 268"})
        EXPECT_TRUE(zeile(z)) << z << "\n" << seitentext().toStdString();
}

} // namespace
} // namespace fq::test
