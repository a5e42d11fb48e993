// The correction model on a small farm: loading a category, counting and averaging the lines of chosen measures,
// and the one save into master rows, input lines and stock bookings.

#include "correction/tests/KorrekturTest.h"

#include "platform/runtime/Conversions.h"
#include "testsupport/Schreibfehler.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

namespace fq::test {
namespace {

using ::testing::ElementsAre;

// The tests follow the model's own order: load a category, select items, optionally calculate over
// measures, then save. `Korrekturliste` and `Korrekturauswahl` are both read from index 1.
class Modell : public KorrekturTest {
protected:
    // Loads a model of its own and returns the texts of its entries, so a test can compare content
    // and order of a category in one step.
    std::vector<QString> eintraege(std::int16_t modus)
    {
        Korrekturmodell m;
        m.modusladen(modus);
        std::vector<QString> e;
        for (int i = 1; i <= m.AnzahlListe(); ++i)
            e.push_back(Korrekturmodell::Eintragstext(m.Korrekturliste[size_t(i)], modus));
        return e;
    }
    // The model with every item of the category selected.
    Korrekturmodell alleGewaehlt(std::int16_t modus)
    {
        Korrekturmodell m;
        m.modusladen(modus);
        std::vector<int> alle;
        // `auswaehlen` takes list positions from 0, while `Korrekturliste` is read from 1.
        // Position 0 therefore selects the item at index 1.
        for (int i = 0; i < m.AnzahlListe(); ++i)
            alle.push_back(i);
        m.auswaehlen(alle);
        return m;
    }
    // Makes every update of one row fail while its neighbours can still be written. It returns
    // void because the ASSERT macros need that, so a failure in here does not stop the calling
    // test.
    void schreibsperre(const char* tabelle, std::int32_t lnummer)
    {
        sqlite3* roh = nullptr;
        ASSERT_EQ(sqlite3_open(folders.dataFile(BetriebDatei).toUtf8().constData(), &roh), SQLITE_OK);
        // The WHEN clause ties the trigger to one key. A save can thus write other rows before it
        // runs into the refusal, which is what a test of undoing needs.
        const QString sql = QStringLiteral("CREATE TRIGGER sperre BEFORE UPDATE ON [%1] WHEN old.Lnummer = %2 "
                                           "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")
                                .arg(QString::fromUtf8(tabelle))
                                .arg(lnummer);
        ASSERT_EQ(sqlite3_exec(roh, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(roh);
        // Kept in a member, not a local, because the save that has to meet the trigger comes after
        // this helper has returned.
        triggerfaehig = TriggerAusfuehren(folders.dataFile(BetriebDatei));
    }

    Database triggerfaehig;   // the program's connection that runs the test's trigger
};

TEST_F(Modell, LoadsTheActiveItemsByNumberSeedByGrade)
{
    // Added out of number order and with an inactive row between them: the list must hold 3, then
    // 7, and leave out 5.
    stamm("Maschinen", 7, QStringLiteral(" Pflug "), {{QStringLiteral("Kosten"), 12.5}});
    stamm("Maschinen", 3, QStringLiteral("Traktor"));
    stamm("Maschinen", 5, QStringLiteral("Alt"), {{QStringLiteral("aktiv"), 0}});
    {
        Korrekturmodell m;
        m.modusladen(1);
        ASSERT_EQ(m.AnzahlListe(), 2);
        const Korrekturdatensatz& pflug = m.Korrekturliste[2];
        EXPECT_EQ(pflug.Nummer, 7);
        EXPECT_EQ(pflug.EinheitKurz, QStringLiteral("h"));
        // A machine has no unit row: factor and unit key stay 0, and the quantity word is the
        // fixed "h".
        EXPECT_EQ(pflug.Faktor, Currency{});
        EXPECT_EQ(pflug.Einheit, 0);
        EXPECT_DOUBLE_EQ(pflug.Preis.toDouble(), 12.5);
        // Both texts drop the blanks around the stored name. The grid text of an item without a
        // grade ends in one blank, while the seed row further down ends in its grade.
        EXPECT_EQ(Korrekturmodell::Eintragstext(pflug, 1), QStringLiteral("    7 Pflug"));
        EXPECT_EQ(Korrekturmodell::Zeilentext(pflug), QStringLiteral("    7 Pflug "));
        EXPECT_EQ(Korrekturmodell::Mengenwort(1), QStringLiteral("h"));
    }

    // Seed: one row per grade that is not the built-in one, in slot order; the same grade twice gives two rows.
    const std::int32_t z1 = CLng(anfuegen(QStringLiteral("Saatstufen"), {{QStringLiteral("nummer"), 1},
                                                                         {QStringLiteral("bezeichnung"), QStringLiteral("Z1")},
                                                                         {QStringLiteral("Kurzbezeichnung"), QStringLiteral("Z1")},
                                                                         {QStringLiteral("aktiv"), 1}}));
    const std::int32_t z2 = CLng(anfuegen(QStringLiteral("Saatstufen"), {{QStringLiteral("nummer"), 2},
                                                                         {QStringLiteral("bezeichnung"), QStringLiteral("Z2")},
                                                                         {QStringLiteral("Kurzbezeichnung"), QStringLiteral("Z2")},
                                                                         {QStringLiteral("aktiv"), 1}}));
    // Slot 2 holds the built-in grade, so it gives no row despite its price of 9.9. The second row
    // of this variety comes from slot 3.
    stamm("Sorten", 12, QStringLiteral("Weizen"),
          {{QStringLiteral("einheit"), kg}, {QStringLiteral("saatstufe1"), z1}, {QStringLiteral("preis1"), 1.1},
           {QStringLiteral("saatstufe2"), StandardSaatstufe}, {QStringLiteral("Preis2"), 9.9},
           {QStringLiteral("saatstufe3"), z2}, {QStringLiteral("Preis3"), 1.3}});
    // The same grade in slots 1 and 4 gives two rows with equal texts; only their prices, 2.1 and
    // 2.4, tell them apart.
    stamm("Sorten", 13, QStringLiteral("Gerste"),
          {{QStringLiteral("einheit"), kg}, {QStringLiteral("saatstufe1"), z1}, {QStringLiteral("preis1"), 2.1},
           {QStringLiteral("saatstufe4"), z1}, {QStringLiteral("Preis4"), 2.4}});
    // No unit has the key 999. The variety has a usable grade, so the missing unit alone keeps it
    // out of the list.
    stamm("Sorten", 14, QStringLiteral("Ohne Einheit"), {{QStringLiteral("einheit"), 999}, {QStringLiteral("saatstufe1"), z1}});
    EXPECT_THAT(eintraege(3), ElementsAre("   12 Weizen Z1", "   12 Weizen Z2", "   13 Gerste Z1", "   13 Gerste Z1"));
    Korrekturmodell saat;
    saat.modusladen(3);
    ASSERT_EQ(saat.AnzahlListe(), 4);
    // Index 2 is Weizen from slot 3 and index 4 is Gerste from slot 4. These prices show that each
    // row reads the price of its own slot.
    EXPECT_DOUBLE_EQ(saat.Korrekturliste[2].Preis.toDouble(), 1.3);
    EXPECT_EQ(saat.Korrekturliste[2].Saatstufe, z2);
    EXPECT_DOUBLE_EQ(saat.Korrekturliste[4].Preis.toDouble(), 2.4);
    EXPECT_EQ(Korrekturmodell::Zeilentext(saat.Korrekturliste[1]), QStringLiteral("   12 Weizen Z1"));

    // An item without its unit row is left out; a unit factor of 0 counts as 1.
    const std::int32_t null = einheit(20, "x", 0);
    stamm("Dünger", 1, QStringLiteral("KAS"), {{QStringLiteral("einheit"), null}, {QStringLiteral("preis"), 0.3}});
    stamm("Dünger", 2, QStringLiteral("Weg"), {{QStringLiteral("einheit"), 4711}});
    Korrekturmodell d;
    d.modusladen(4);
    ASSERT_EQ(d.AnzahlListe(), 1);
    EXPECT_DOUBLE_EQ(d.Korrekturliste[1].Faktor.toDouble(), 1.0);
    EXPECT_EQ(d.Korrekturliste[1].EinheitKurz, QStringLiteral("x"));
}

// The calculation cases: lines per plot and per hectare, unit factors, money over quantity rounded half away
// from zero.
TEST_F(Modell, CountsAndAveragesTheLinesOfTheChosenMeasures)
{
    // The worked areas enter the per-hectare cases: 2 ha for the first two measures, 1.5 ha for
    // the third.
    const std::int32_t a = plan(2026, 1);
    const std::int32_t m1 = mass(a, "20260301", 2.0);
    const std::int32_t m2 = mass(a, "20260401", 2.0);
    const std::int32_t m3 = mass(a, "20260315", 1.5);
    const std::int32_t dt = einheit(21, "dt", 100);
    struct Fall {
        const char* name;
        std::int16_t modus;
        std::vector<Werte> zeilen;
        int anzahl;
        double menge, kosten, preis;
    };
    // `je` set to 1 means the hours are per hectare, 0 means per plot. Only the quantity grows
    // with the area, not the price: 1.5 h on 2 ha are 3 h, and at 20 they cost 60.
    const auto ms = [](std::int32_t m, double h, double k, int je) {
        return Werte{{QStringLiteral("Maßnahme"), m}, {QStringLiteral("Stunden"), h}, {QStringLiteral("Kosten"), k},
                     {QStringLiteral("Kosteneingabe"), je}};
    };
    // The line is entered in dt, and the items of these cases use dt too. The key column is
    // missing here because the item is created later, once per case.
    const auto dg = [&](std::int32_t m, double menge, double preis, int je) {
        return Werte{{QStringLiteral("Maßnahme"), m}, {QStringLiteral("menge"), menge}, {QStringLiteral("preis"), preis},
                     {QStringLiteral("Preiseingabe"), je}, {QStringLiteral("einheit"), dt}};
    };
    // The sums carry the unit factor. In the per-hectare fertiliser case 2 dt on 1.5 ha are 3 dt,
    // counted as 300; 3 at 30 are 90, counted as 9000; and 9000 / 300 gives 30 per dt. In the
    // harvest case 20 and 60 become 8000, over 500 that is 16.
    const std::vector<Fall> faelle{
        {"2 h at 30, 1 h at 45", 1, {ms(m1, 2, 30, 0), ms(m2, 1, 45, 0)}, 2, 3, 105, 35.00},
        {"10.00 over 3 h", 1, {ms(m1, 1, 4, 0), ms(m2, 2, 3, 0)}, 2, 3, 10, 3.33},
        {"2.00 over 3 h", 1, {ms(m1, 1, 2, 0), ms(m2, 2, 0, 0)}, 2, 3, 2, 0.67},
        {"1.5 h per ha on 2 ha", 1, {ms(m1, 1.5, 20, 1)}, 1, 3, 60, 20.00},
        {"fertiliser in dt, 2 per ha on 1.5 ha at 30", 4, {dg(m3, 2, 30, 1)}, 1, 300, 9000, 30.00},
        {"fertiliser in dt per plot", 4, {dg(m3, 2, 30, 0)}, 1, 200, 6000, 30.00},
        {"harvest 2 at 10 and 3 at 20 per plot", 7, {dg(m1, 2, 10, 0), dg(m2, 3, 20, 0)}, 2, 500, 8000, 16.00},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const bool maschine = f.modus == 1;
        const char* tabelle = maschine ? "Maschinen" : f.modus == 4 ? "Dünger" : "Erntegüter";
        // Several cases use the same table, so the item of the case before is removed first.
        // Exactly one item is then left to select.
        loeschen(QStringLiteral("Select * from [%1] where nummer = 90").arg(QString::fromUtf8(tabelle)));
        // No case averages to 99, so a result that merely kept the master price would be noticed.
        const std::int32_t posten = stamm(tabelle, 90, QStringLiteral("Posten"),
                                          maschine ? Werte{{QStringLiteral("Kosten"), 99}}
                                                   : Werte{{QStringLiteral("einheit"), dt}, {QStringLiteral("preis"), 99}});
        const QString zeilentabelle = Korrekturmodell::Eingabetabelle(f.modus);
        // Each line is copied, because the key of the item is appended to it and the table of
        // cases is constant.
        for (Werte z : f.zeilen) {
            z.emplace_back(maschine ? QStringLiteral("Maschine") : QStringLiteral("Erntegut"), posten);
            // The harvest column was the default for everything but machines; for fertiliser the
            // name of the appended column is replaced and its value kept.
            if (f.modus == 4)
                z.back().first = QStringLiteral("Dünger");
            anfuegen(zeilentabelle, z);
        }
        Korrekturmodell m = alleGewaehlt(f.modus);
        ASSERT_EQ(m.AnzahlAuswahl(), 1);
        // The range starts on the date of `m1` and ends on that of `m2`, so the cases also depend
        // on both ends being included.
        const Massnahmenwahl w = alle({a}, "20260301", "20260401");
        // Passing one choice for both sides makes the average side and the correction side count
        // the same lines, which is why their figures are compared with the same numbers.
        m.massnahmenberechnen(&w, &w);
        const Korrekturdatensatz& z = m.Korrekturauswahl[1];
        EXPECT_EQ(z.AnzahlBerechnung, f.anzahl);
        EXPECT_EQ(z.AnzahlKorrektur, f.anzahl);
        EXPECT_DOUBLE_EQ(z.SummeMenge.toDouble(), f.menge);
        EXPECT_DOUBLE_EQ(z.MengeBerechnung.toDouble(), f.menge);
        EXPECT_DOUBLE_EQ(z.MengeKorrektur.toDouble(), f.menge);
        EXPECT_DOUBLE_EQ(z.SummeKosten.toDouble(), f.kosten);
        EXPECT_DOUBLE_EQ(z.Preis.toDouble(), f.preis);
        // The next case may use the same line table and must find none but its own lines there.
        loeschen(QStringLiteral("Select * from [%1]").arg(zeilentabelle));
    }
}

TEST_F(Modell, ProgressRoundsHalvesToEven)
{
    std::vector<int> drei, acht;
    for (int j = 1; j <= 3; ++j)
        drei.push_back(Korrekturmodell::Prozent(j, 3));
    for (int j = 1; j <= 8; ++j)
        acht.push_back(Korrekturmodell::Prozent(j, 8));
    // Two thirds are 66.7 and give 67. The eighths hit exact halves: 12.5 becomes 12 and 37.5
    // becomes 38, then 62.5 becomes 62 and 87.5 becomes 88. The price averages round such halves
    // away from zero instead.
    EXPECT_THAT(drei, ElementsAre(33, 67, 100));
    EXPECT_THAT(acht, ElementsAre(12, 25, 38, 50, 62, 75, 88, 100));
}

// A measure passes a side by its cropping record and its date, both ends of the range included; a line without
// quantity, price or worked area counts nowhere; a seed line counts for its own grade only.
TEST_F(Modell, SidesFilterByPlotAndDate)
{
    const std::int32_t a = plan(2026, 1);
    const std::int32_t b = plan(2026, 2);
    const std::int32_t d = stamm("Dünger", 1, QStringLiteral("KAS"), {{QStringLiteral("einheit"), kg}, {QStringLiteral("preis"), 0.3}});
    // Quantity and price are passed as Variant, so a line can be stored with one of them null.
    const auto linieAuf = [&](std::int32_t m, const Variant& menge, const Variant& preis) {
        return linie("Maßnahmendünger", {{QStringLiteral("Maßnahme"), m}, {QStringLiteral("Dünger"), d},
                                         {QStringLiteral("menge"), menge}, {QStringLiteral("preis"), preis},
                                         {QStringLiteral("Preiseingabe"), 0}, {QStringLiteral("einheit"), kg}});
    };
    linieAuf(mass(a, "20260301"), 100, 0.5);             // on the from date
    linieAuf(mass(a, "20260331"), 100, 0.7);             // on the to date
    // Lines that must stay out of the average cost 9.0, far from the 0.5 and 0.7 of the two that
    // belong in, so a single wrong line would shift the result clearly.
    linieAuf(mass(a, "20260401"), 100, 9.0);             // after it
    linieAuf(mass(b, "20260315"), 100, 9.0);             // another plot
    linieAuf(mass(a, "20260310"), Variant::null(), 9.0); // no quantity
    linieAuf(mass(a, "20260311"), 100, Variant::null()); // no price
    linieAuf(mass(a, "20260312", Variant::null()), 100, 9.0);
    Korrekturmodell m = alleGewaehlt(4);
    const Massnahmenwahl berechnung = alle({a}, "20260301", "20260331");
    // The correction side is wider than the average side: it also takes in plot `b` and April. The
    // different counts show that each side applies its own choice.
    const Massnahmenwahl korrektur = alle({a, b}, "20260301", "20260430");
    m.massnahmenberechnen(&berechnung, &korrektur);
    const Korrekturdatensatz& z = m.Korrekturauswahl[1];
    EXPECT_EQ(z.AnzahlBerechnung, 2);
    // Two lines of 100 at 0.5 and 0.7 cost 120 together, and 120 / 200 is 0.6. The later line and
    // the one on the other plot raise only the correction side, to 4 lines and 400.
    EXPECT_DOUBLE_EQ(z.Preis.toDouble(), 0.6);
    EXPECT_EQ(z.AnzahlKorrektur, 4);
    EXPECT_DOUBLE_EQ(z.MengeKorrektur.toDouble(), 400);

    // Without a side in use nothing is counted there and the master price stays.
    m.massnahmenberechnen(nullptr, &korrektur);
    EXPECT_EQ(m.Korrekturauswahl[1].AnzahlBerechnung, 0);
    // The same model is calculated again, so the row still has the 0.6 of the run above and not
    // the 0.3 of the master row: a null side leaves the price alone.
    EXPECT_DOUBLE_EQ(m.Korrekturauswahl[1].Preis.toDouble(), 0.6);
    // No plot chosen: no measure.
    const Massnahmenwahl keine = alle({});
    m.massnahmenberechnen(&keine, &keine);
    EXPECT_EQ(m.Korrekturauswahl[1].AnzahlBerechnung + m.Korrekturauswahl[1].AnzahlKorrektur, 0);
    // Items without a counted line on either side leave the selection, here the only one.
    m.komprimieren();
    EXPECT_EQ(m.AnzahlAuswahl(), 0);
}

TEST_F(Modell, SeedLinesCountForTheirOwnGrade)
{
    const std::int32_t a = plan(2026, 1);
    const std::int32_t m1 = mass(a, "20260301");
    Werte stufe{{QStringLiteral("nummer"), 1}, {QStringLiteral("bezeichnung"), QStringLiteral("Z1")},
                {QStringLiteral("Kurzbezeichnung"), QStringLiteral("Z1")}, {QStringLiteral("aktiv"), 1}};
    const std::int32_t z1 = CLng(anfuegen(QStringLiteral("Saatstufen"), stufe));
    // The same values are used for the second grade. Index 0 is the number and index 2 the short
    // name, so the order of the pairs above must stay as it is.
    stufe[0].second = 2;
    stufe[2].second = QStringLiteral("Z2");
    const std::int32_t z2 = CLng(anfuegen(QStringLiteral("Saatstufen"), stufe));
    const std::int32_t sorte = stamm("Sorten", 12, QStringLiteral("Weizen"),
                                     {{QStringLiteral("einheit"), kg}, {QStringLiteral("saatstufe1"), z1},
                                      {QStringLiteral("saatstufe2"), z2}, {QStringLiteral("preis1"), 1.0},
                                      {QStringLiteral("Preis2"), 2.0}});
    // One line with the first grade, two with the second and one with none, all at 1.5. The
    // different counts show which grade each line was given to.
    for (const Variant& s : {Variant(z1), Variant(z2), Variant(z2), Variant::null()})
        linie("Maßnahmensaatgut", {{QStringLiteral("Maßnahme"), m1}, {QStringLiteral("Saatgut"), sorte},
                                   {QStringLiteral("menge"), 10}, {QStringLiteral("preis"), 1.5},
                                   {QStringLiteral("Preiseingabe"), 0}, {QStringLiteral("einheit"), kg},
                                   {QStringLiteral("saatstufe"), s}});
    // A variety with one grade in two slots: two rows, whose price goes into both slots.
    const std::int32_t doppelt = stamm("Sorten", 13, QStringLiteral("Gerste"),
                                       {{QStringLiteral("einheit"), kg}, {QStringLiteral("saatstufe1"), z1},
                                        {QStringLiteral("saatstufe4"), z1}, {QStringLiteral("preis1"), 1.0},
                                        {QStringLiteral("Preis4"), 2.0}});
    Korrekturmodell m = alleGewaehlt(3);
    // Two rows for each variety, in order of number and slot: 1 and 2 are Weizen with Z1 and Z2, 3
    // and 4 are Gerste with Z1 twice.
    ASSERT_EQ(m.AnzahlAuswahl(), 4);
    const Massnahmenwahl w = alle({a});
    m.massnahmenberechnen(&w, &w);
    EXPECT_EQ(m.Korrekturauswahl[1].AnzahlBerechnung, 1);
    EXPECT_EQ(m.Korrekturauswahl[2].AnzahlBerechnung, 2);
    EXPECT_EQ(m.Korrekturauswahl[2].AnzahlKorrektur, 2);

    // The save writes a grade's price into its slots and its own lines only.
    m.Korrekturauswahl[2].Preis = Currency::fromDouble(3.25);
    // The calculation had set this row to the 1.5 of its line. At 1.0 the save changes that line
    // too, which leaves the line without a grade as the only one at 1.5.
    m.Korrekturauswahl[1].Preis = Currency::fromDouble(1.0);
    // No measure uses Gerste, so its rows have no average and are written only when marked as
    // edited. Both get the same price because each row writes into both slots of the grade.
    for (size_t r : {3u, 4u}) {
        m.Korrekturauswahl[r].Preis = Currency::fromDouble(1.75);
        m.Korrekturauswahl[r].Bearbeitet = true;
    }
    // The first argument says whether master rows are written; the second gives the measures whose
    // lines are corrected, with null for none.
    m.speichern(true, &w);
    // Adding the two slots checks both at once: 1.75 in each gives 3.5.
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("Select preis1 + Preis4 from Sorten where Lnummer = %1").arg(doppelt)), 3.5);
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("Select Preis2 from Sorten where Lnummer = %1").arg(sorte)), 3.25);
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("Select preis1 from Sorten where Lnummer = %1").arg(sorte)), 1.0);
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("Select count(*) from Maßnahmensaatgut where preis = 3.25")), 2);
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("Select count(*) from Maßnahmensaatgut where preis = 1.5")), 1)
        << "the line without a grade keeps its price";
}

// A row whose average found no quantity keeps its master price and is not written unless the user typed one;
// a line in another unit than its item's is converted both ways.
TEST_F(Modell, RowsWithoutAverageAndLinesInAnotherUnit)
{
    const std::int32_t a = plan(2026, 1);
    const std::int32_t m1 = mass(a, "20260301", 2.0);
    const std::int32_t kas = stamm("Dünger", 1, QStringLiteral("KAS"), {{QStringLiteral("einheit"), kg}, {QStringLiteral("preis"), 0.3}});
    const std::int32_t leer = stamm("Dünger", 2, QStringLiteral("Leer"), {{QStringLiteral("einheit"), kg}, {QStringLiteral("preis"), 0.8}});
    // 2 t per hectare at 250 per tonne: 4000 kg, 0.25 per kg.
    const std::int32_t zeile = linie("Maßnahmendünger", {{QStringLiteral("Maßnahme"), m1}, {QStringLiteral("Dünger"), kas},
                                                         {QStringLiteral("menge"), 2}, {QStringLiteral("preis"), 250},
                                                         {QStringLiteral("Preiseingabe"), 1}, {QStringLiteral("einheit"), tonne}});
    Korrekturmodell m = alleGewaehlt(4);
    const Massnahmenwahl w = alle({a});
    m.massnahmenberechnen(&w, &w);
    // 2 t on 2 ha are 4 t or 4000 kg. They cost 4 times 250, which is 1000, and 1000 / 4000 gives
    // 0.25 per kg.
    EXPECT_DOUBLE_EQ(m.Korrekturauswahl[1].MengeBerechnung.toDouble(), 4000);
    EXPECT_DOUBLE_EQ(m.Korrekturauswahl[1].Preis.toDouble(), 0.25);
    EXPECT_DOUBLE_EQ(m.Korrekturauswahl[2].Preis.toDouble(), 0.8) << "no lines: the master price";
    // The calculation found no quantity for this row and nobody edited it, so the save passes it
    // over.
    EXPECT_FALSE(Korrekturmodell::zuSchreiben(m.Korrekturauswahl[2]));
    m.Korrekturauswahl[1].Preis = Currency::fromDouble(0.32);
    m.speichern(true, &w);
    // The new price is per kg, the unit of the item. The line is kept in tonnes, so 0.32 goes into
    // it as 320, while the master row takes 0.32 as it stands.
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("Select preis from Maßnahmendünger where Lnummer = %1").arg(zeile)), 320);
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("Select preis from Dünger where Lnummer = %1").arg(kas)), 0.32);
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("Select preis from Dünger where Lnummer = %1").arg(leer)), 0.8);

    // Typed, it is written.
    aendern(QStringLiteral("Select * from Dünger where Lnummer = %1").arg(leer), {{QStringLiteral("preis"), 0.9}});
    m.Korrekturauswahl[2].Preis = Currency::fromDouble(0.8);
    m.Korrekturauswahl[2].Bearbeitet = true;
    // Without measures only master rows are written; the edited mark is now enough for the row
    // that has no average.
    m.speichern(true, nullptr);
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("Select preis from Dünger where Lnummer = %1").arg(leer)), 0.8);
}

TEST_F(Modell, SavesPricesWhereTheCategorySaysAndBookingsWithTheirLines)
{
    const std::int32_t a = plan(2026, 1);
    const std::int32_t b = plan(2026, 2);
    // Three measures, of which one matches the choice made later: the second lies on another plot,
    // the third is one day past the end of the range.
    const std::int32_t drin = mass(a, "20260301");
    const std::int32_t anderer = mass(b, "20260301");
    const std::int32_t spaet = mass(a, "20261101");
    const std::int32_t eh = CLng(wert(QStringLiteral("Select Lnummer from Einheiten where nummer = 9")));
    // For each category the column that links a line to its item, and the master column that holds
    // the price. The name of the price column differs from table to table.
    struct Fall {
        std::int16_t modus;
        const char* schluesselfeld;
        const char* stammfeld;
    };
    for (const Fall& f : {Fall{9, "Nebenleistung", "betrag"}, Fall{10, "Ausgleichszahlung", "betrag"},
                          Fall{2, "Arbeitskraft", "Kosten"}}) {
        SCOPED_TRACE(f.modus);
        const QString tabelle = Korrekturmodell::Stammtabelle(f.modus);
        const QString zeilen = Korrekturmodell::Eingabetabelle(f.modus);
        const bool stunden = f.modus == 2;
        // Workers are stored with a name and hourly costs, the other two categories with a
        // description and a unit. For workers the last pair repeats the cost column with the same
        // value.
        const std::int32_t posten = CLng(anfuegen(tabelle, {{QStringLiteral("nummer"), 5}, {QStringLiteral("aktiv"), 1},
                                                            {stunden ? QStringLiteral("Name") : QStringLiteral("bezeichnung"),
                                                             QStringLiteral("Posten")},
                                                            {QString::fromUtf8(f.stammfeld), 10},
                                                            {stunden ? QStringLiteral("Kosten") : QStringLiteral("einheit"),
                                                             stunden ? Variant(10) : Variant(eh)}}));
        for (std::int32_t m : {drin, anderer, spaet})
            anfuegen(zeilen, {{QStringLiteral("Maßnahme"), m}, {QString::fromUtf8(f.schluesselfeld), posten},
                              {stunden ? QStringLiteral("Stunden") : QStringLiteral("menge"), 1},
                              {stunden ? QStringLiteral("Kosten") : QStringLiteral("preis"), 10}});
        Korrekturmodell mod = alleGewaehlt(f.modus);
        ASSERT_EQ(mod.AnzahlAuswahl(), 1);
        // Nothing is calculated here and the row is not marked as edited, yet the price is saved.
        // A row is held back only after a calculation that found no quantity for it.
        mod.Korrekturauswahl[1].Preis = Currency::fromDouble(12.5);
        const Massnahmenwahl w = alle({a}, "20260101", "20261031");
        const QStringList geschrieben = mod.speichern(true, &w);
        // The save returns the names of the tables it wrote, master table first and line table
        // second.
        EXPECT_THAT(geschrieben, ElementsAre(tabelle, zeilen));
        EXPECT_DOUBLE_EQ(zahl(QStringLiteral("Select %1 from [%2] where Lnummer = %3").arg(QString::fromUtf8(f.stammfeld), tabelle).arg(posten)), 12.5);
        const QString preis = stunden ? QStringLiteral("Kosten") : QStringLiteral("preis");
        EXPECT_DOUBLE_EQ(zahl(QStringLiteral("Select %1 from [%2] where Maßnahme = %3").arg(preis, zeilen).arg(drin)), 12.5);
        // The lines on the other plot and after the end date keep their 10, although they belong
        // to the same item.
        EXPECT_DOUBLE_EQ(zahl(QStringLiteral("Select %1 from [%2] where Maßnahme = %3").arg(preis, zeilen).arg(anderer)), 10);
        EXPECT_DOUBLE_EQ(zahl(QStringLiteral("Select %1 from [%2] where Maßnahme = %3").arg(preis, zeilen).arg(spaet)), 10);
    }

    // A fertiliser line booked out of a store: its booking takes the line's new price and amount; a booking by
    // hand keeps its own.
    const std::int32_t lager = CLng(anfuegen(QStringLiteral("Lagerstellen"), {{QStringLiteral("nummer"), 1},
                                                                             {QStringLiteral("bezeichnung"), QStringLiteral("Halle")}}));
    const std::int32_t kas = stamm("Dünger", 1, QStringLiteral("KAS"), {{QStringLiteral("einheit"), kg}, {QStringLiteral("preis"), 0.3}});
    // Two lines of one item in one measure that differ only in quantity, so each booking has to be
    // matched with the right line.
    for (double menge : {100.0, 200.0})
        linie("Maßnahmendünger", {{QStringLiteral("Maßnahme"), drin}, {QStringLiteral("Dünger"), kas},
                                  {QStringLiteral("menge"), menge}, {QStringLiteral("preis"), 0.3},
                                  {QStringLiteral("Preiseingabe"), 0}, {QStringLiteral("einheit"), kg},
                                  {QStringLiteral("Lagerstelle"), lager}});
    // Books an amount of `menge` times 0.3, the old price. A measure key of 0 marks a booking made
    // by hand.
    const auto buchung = [&](std::int32_t massnahme, double menge) {
        return CLng(anfuegen(QStringLiteral("Lagerbuchungen"),
                             {{QStringLiteral("Lager"), lager}, {QStringLiteral("Art"), 1}, {QStringLiteral("Artikel"), kas},
                              {QStringLiteral("Menge"), menge}, {QStringLiteral("Preis"), 0.3},
                              {QStringLiteral("Betrag"), menge * 0.3}, {QStringLiteral("Maßnahme"), massnahme},
                              {QStringLiteral("ZuAb"), 1}}));
    };
    const std::int32_t b1 = buchung(drin, 100);
    const std::int32_t b2 = buchung(drin, 200);
    const std::int32_t hand = buchung(0, 50);
    Korrekturmodell d = alleGewaehlt(4);
    d.Korrekturauswahl[1].Preis = Currency::fromDouble(0.4);
    const Massnahmenwahl w = alle({a});
    // With master data switched off the fertiliser table is missing from the result, and the
    // bookings follow the lines they depend on.
    EXPECT_THAT(d.speichern(false, &w), ElementsAre(QStringLiteral("Maßnahmendünger"), QStringLiteral("Lagerbuchungen")));
    // The amounts follow quantity and new price: 100 at 0.4 are 40, and 200 at 0.4 are 80. The
    // booking by hand stays at 50 times 0.3, which is 15.
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("Select Betrag from Lagerbuchungen where Lnummer = %1").arg(b1)), 40);
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("Select Betrag from Lagerbuchungen where Lnummer = %1").arg(b2)), 80);
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("Select Preis from Lagerbuchungen where Lnummer = %1").arg(b2)), 0.4);
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("Select Betrag from Lagerbuchungen where Lnummer = %1").arg(hand)), 15);
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("Select preis from Dünger where Lnummer = %1").arg(kas)), 0.3);
}

TEST_F(Modell, AFailedWriteLeavesEveryRowAsItWas)
{
    const std::int32_t a = plan(2026, 1);
    const std::int32_t kas = stamm("Dünger", 1, QStringLiteral("KAS"), {{QStringLiteral("einheit"), kg}, {QStringLiteral("preis"), 0.3}});
    std::vector<std::int32_t> zeilen;
    for (int i = 0; i < 4; ++i)
        zeilen.push_back(linie("Maßnahmendünger", {{QStringLiteral("Maßnahme"), mass(a, "20260301")},
                                                   {QStringLiteral("Dünger"), kas}, {QStringLiteral("menge"), 10},
                                                   {QStringLiteral("preis"), 0.3}, {QStringLiteral("Preiseingabe"), 0},
                                                   {QStringLiteral("einheit"), kg}}));
    // The third of four lines is locked, which gives the save the chance to write others before it
    // fails.
    schreibsperre("Maßnahmendünger", zeilen[2]);
    Korrekturmodell m = alleGewaehlt(4);
    m.Korrekturauswahl[1].Preis = Currency::fromDouble(0.5);
    const Massnahmenwahl w = alle({a});
    // The database's refusal reaches the caller as an exception; the model does not swallow it.
    EXPECT_THROW(m.speichern(true, &w), RuntimeError);
    // All four lines and the master row still read 0.3, so whatever was written before the refusal
    // has been taken back with it.
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("Select count(*) from Maßnahmendünger where preis = 0.3")), 4);
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("Select preis from Dünger where Lnummer = %1").arg(kas)), 0.3);
}

} // namespace
} // namespace fq::test
