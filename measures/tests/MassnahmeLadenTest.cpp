/*
 * Checks how a Massnahme gets its contents, from stored rows through Laden or as a fresh measure
 * through Neu. A measure is stored as one Maßnahmen row per plot, held together by Nummer, and its
 * machine and item rows hang on the key of a plot row. LadenTest writes such rows directly, so
 * loading is checked apart from speichern; a further test saves a measure and loads it again.
 * Lines are indexed from 1, and a block without stored rows is expected to come back with a
 * default line.
 */
#include "measures/tests/MassnahmeTest.h"

#include <gmock/gmock.h>

namespace fq::test {
namespace {

using ::testing::ElementsAre;


// Works on raw table rows, so a case can hold states that a normal save would spread differently.
// The rows must be written before m2.Laden runs, since plot() and kind() fill the database and
// leave m2 untouched.
class LadenTest : public MassnahmeTest {
protected:
    // Adds a plot row with its own cropping record and returns its key, which kind() needs as
    // parent. Repeated calls build one measure because Nummer stays 1: plot(2) and plot(3) give 5
    // ha. mehr is applied last so that a test can replace a preset, for instance Nummer to start a
    // second measure.
    std::int32_t plot(double ha, const Werte& mehr = {}, const Variant& art = {})
    {
        const Variant a = anbau(2014, StandardKultur, {{QStringLiteral("faktor"), 100}});
        Werte werte{{QStringLiteral("Nummer"), 1},
                    {QStringLiteral("datum"), QStringLiteral("20140412")},
                    {QStringLiteral("MaßnahmenArt"), art.isEmpty() ? kostenart : art},
                    {QStringLiteral("anbau"), a},
                    {QStringLiteral("Jahr"), 2014},
                    {QStringLiteral("BFläche"), ha},
                    {QStringLiteral("fläche"), ha}};
        ueberschreiben(werte, mehr);
        return CLng(anfuegen(QStringLiteral("Maßnahmen"), werte));
    }
    // The name arrives as UTF-8 bytes because tables such as Maßnahmendünger have letters outside
    // ASCII, so it must be converted with fromUtf8.
    Variant kind(const char* tabelle, std::int32_t plot, const Werte& werte)
    {
        Werte alle{{QStringLiteral("Maßnahme"), plot}};
        ueberschreiben(alle, werte);
        return anfuegen(QString::fromUtf8(tabelle), alle);
    }
    // Index 0 of KostenzeilenAnzahl holds the total over the blocks, so the loop runs up to and
    // including it. Comparing the block numbers checks presence, count and order of the lines at
    // once.
    std::vector<int> bloecke()
    {
        std::vector<int> r;
        for (std::int16_t i = 1; i <= m2.KostenzeilenAnzahl[0]; ++i)
            r.push_back(m2.Kostenzeilen[std::size_t(i)].Block);
        return r;
    }
    Massnahme m2;
};

// The machine row exists on the first plot only, as its share of a whole-area entry (Kosteneingabe
// 0). Laden has to scale it back to the measure: 6 hours on 2 of 5 ha become 6 × 5 / 2 = 15.
TEST_F(LadenTest, StundenDerGanzenFlaecheKommenVomErstenSchlagZurueck)
{
    const std::int32_t schlepper = stamm("Maschinen", 5, QStringLiteral("Schlepper"));
    const std::int32_t erster = plot(2, {{QStringLiteral("EC"), -1}});
    plot(3);
    kind("Maßnahmenmaschinen", erster, {{QStringLiteral("maschine"), schlepper}, {QStringLiteral("Stunden"), 6},
                                        {QStringLiteral("faktor"), 1}, {QStringLiteral("Kosteneingabe"), 0},
                                        {QStringLiteral("Kosten"), 35}});
    m2.Laden(app(), erster);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    ASSERT_EQ(m2.SchlagAnzahl, 2);
    EXPECT_DOUBLE_EQ(m2.Gesamtflaeche, 5);
    // A stored EC of -1 reaches the line as 0. plot() writes no factor to the plot row; the 100 is
    // the one it gives the cropping record.
    EXPECT_EQ(m2.Schlagzeilen[1].EC, 0);
    EXPECT_EQ(m2.Schlagzeilen[1].Faktor, Currency::fromDouble(100));
    ASSERT_EQ(m2.MaschinenzeilenAnzahl, 2);
    EXPECT_EQ(m2.Maschinenzeilen[1].Posten, schlepper);
    EXPECT_EQ(m2.Maschinenzeilen[1].Stunden, Currency::fromDouble(15));
    // No worker row stored: the default worker line.
    EXPECT_EQ(m2.Maschinenzeilen[2].Art, 2);
    EXPECT_EQ(m2.Maschinenzeilen[2].Posten, StandardArbeitskraft);
    // -1 marks a cost measure, which uses blocks 1 to 4. No item rows are stored here, so the four
    // lines are defaults, the seed line with its default Stufe.
    EXPECT_EQ(m2.Kostenmassnahme, -1);
    EXPECT_THAT(bloecke(), ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(m2.Kostenzeilen[1].Stufe, StandardSaatstufe);
    EXPECT_EQ(m2.LadenAktiv, 0);
}

// A share on 0 ha cannot be scaled up, as that would divide by 0, so the next plot's row has to
// serve: 300 × 2 / 2 = 300. Laden is given the second plot's key, so the entry need not be the
// first row of the measure.
TEST_F(LadenTest, EinSchlagOhneFlaecheVorneNimmtDieZeileVomNaechsten)
{
    const std::int32_t kas = stamm("Dünger", 10, QStringLiteral("KAS"));
    const std::int32_t erster = plot(0);
    const std::int32_t zweiter = plot(2);
    kind("Maßnahmendünger", erster, {{QStringLiteral("dünger"), kas}, {QStringLiteral("menge"), 0},
                                     {QStringLiteral("Preiseingabe"), 0}, {QStringLiteral("einheit"), kg}});
    kind("Maßnahmendünger", zweiter, {{QStringLiteral("dünger"), kas}, {QStringLiteral("menge"), 300},
                                      {QStringLiteral("Preiseingabe"), 0}, {QStringLiteral("einheit"), kg}});
    m2.Laden(app(), zweiter);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    // Index 1 is taken by the default seed line of block 1, so the stored fertiliser line is found
    // at index 2.
    EXPECT_DOUBLE_EQ(m2.Kostenzeilen[2].Menge, 300);
    EXPECT_EQ(m2.Kostenzeilen[2].ArtikelBezeichnung, QStringLiteral("KAS"));
    EXPECT_EQ(m2.Kostenzeilen[2].Artikelnummer, 10);
    EXPECT_EQ(m2.Kostenzeilen[2].EinheitKurz.size(), 15);
}

TEST_F(LadenTest, ErloesmassnahmeUndGerundeteAusgleichszahlungen)
{
    const Variant erloesart = anfuegen(QStringLiteral("Maßnahmenarten"), {{QStringLiteral("Nummer"), 950},
                                                                          {QStringLiteral("Bezeichnung"), QStringLiteral("Ernte")},
                                                                          {QStringLiteral("Art"), 0},
                                                                          {QStringLiteral("Aktiv"), 1}});
    const std::int32_t weizen = stamm("Erntegüter", 1, QStringLiteral("Weizen"));
    const std::int32_t praemie = stamm("Ausgleichszahlungen", 2, QStringLiteral("Prämie"));
    const std::int32_t erster = plot(2, {}, erloesart);
    // The two rows share item, price input and invoice number and differ in quantity alone. They
    // must stay separate lines with 60 and 61.
    for (int i = 0; i < 2; ++i)
        kind("Maßnahmenerntegüter", erster, {{QStringLiteral("Erntegut"), weizen}, {QStringLiteral("menge"), 60 + i},
                                             {QStringLiteral("Preiseingabe"), 1},
                                             {QStringLiteral("Renummer"), QStringLiteral("R-1")}});
    // Rounding to two places goes away from zero at a half: 2.345 becomes 2.35 and -2.345 becomes
    // -2.35, where rounding to even would give 2.34. 2.344 lies below the half and becomes 2.34.
    for (double menge : {2.345, -2.345, 2.344})
        kind("Maßnahmenausgleichszahlungen", erster, {{QStringLiteral("Ausgleichszahlung"), praemie},
                                                      {QStringLiteral("menge"), menge},
                                                      {QStringLiteral("Preiseingabe"), 1}});
    m2.Laden(app(), erster);
    EXPECT_EQ(m2.Kostenmassnahme, 0);
    // The total comes first, then blocks 5 to 8 by their place in the group: 2 + 1 + 1 + 3 = 7.
    // Blocks 6 and 7 have no stored rows and count their default line.
    EXPECT_THAT(m2.KostenzeilenAnzahl, ElementsAre(7, 2, 1, 1, 3));
    EXPECT_THAT(bloecke(), ElementsAre(5, 5, 6, 7, 8, 8, 8));
    EXPECT_DOUBLE_EQ(m2.Kostenzeilen[2].Menge, 61);
    EXPECT_EQ(m2.Kostenzeilen[1].Renummer, QStringLiteral("R-1") + Space(12));
    EXPECT_DOUBLE_EQ(m2.Kostenzeilen[5].Menge, 2.35);
    EXPECT_DOUBLE_EQ(m2.Kostenzeilen[6].Menge, -2.35);
    EXPECT_DOUBLE_EQ(m2.Kostenzeilen[7].Menge, 2.34);
}

// Without a type row to name the kind of measure, Laden goes by the child rows: a stored harvest
// row makes it 0, and with no rows it falls back to -1.
TEST_F(LadenTest, OhneMassnahmenartEntscheidenDieGespeichertenZeilen)
{
    const std::int32_t weizen = stamm("Erntegüter", 1, QStringLiteral("Weizen"));
    const std::int32_t erster = plot(2, {}, 999999);
    kind("Maßnahmenerntegüter", erster, {{QStringLiteral("Erntegut"), weizen}, {QStringLiteral("menge"), 1},
                                         {QStringLiteral("Preiseingabe"), 1}});
    m2.Laden(app(), erster);
    EXPECT_EQ(m2.Kostenmassnahme, 0);
    EXPECT_THAT(bloecke(), ElementsAre(5, 6, 7, 8));

    // Nummer 2 keeps this plot out of the first measure, whose harvest row would otherwise decide
    // again. m2 is reused, so Laden also has to drop the lines of the load before.
    const std::int32_t leer = plot(2, {{QStringLiteral("Nummer"), 2}}, 999999);
    m2.Laden(app(), leer);
    EXPECT_EQ(m2.Kostenmassnahme, -1);
    EXPECT_THAT(bloecke(), ElementsAre(1, 2, 3, 4));
}

TEST_F(MassnahmeTest, GespeichertUndGeladenGibtDieZeilenZurueck)
{
    // Switches on the working-time factors, so hours are stored weighted by plot and loading has
    // to undo the weighting.
    HaEinstellung[0] = 1;
    const std::int32_t schlepper = stamm("Maschinen", 5, QStringLiteral("Schlepper"));
    const std::int32_t fahrer = CLng(anfuegen(QStringLiteral("Arbeitskräfte"), {{QStringLiteral("nummer"), 2}, {QStringLiteral("Name"), QStringLiteral("Fahrer")}}));
    const std::int32_t sorte = stamm("Sorten", 3, QStringLiteral("Rübsen"));
    const std::int32_t kas = stamm("Dünger", 10, QStringLiteral("KAS"));
    schlag(2, 0);     // no working-time factor on the first plot row
    schlag(3, 120);
    maschine(schlepper, 8, 0);
    // The mean factor is (2 × 0 + 3 × 120) / 5 = 72, so the first plot gets 0 hours per hectare
    // and the second 1.5 × 120 / 72 = 2.5. The entered 1.5 therefore cannot be rebuilt from the
    // first plot alone.
    maschine(schlepper, 1.5, 1);
    m.arbeitskraftzeileAnfuegen() = {2, 1, fahrer, 0, Currency::fromDouble(4), Currency::fromDouble(18)};
    Kostenzeile& saat = zeile(1, sorte, 500, 0, CLng(lager), 0.5);
    saat.TKGewicht = Currency::fromDouble(42.5);
    saat.Ausbringungsform = 2;
    zeile(2, kas, 150, 1).Strohrotte = 1;
    // A default item leaves no stored row, so this line comes back because Laden fills the empty
    // block again.
    zeile(3, StandardPflanzenschutzmittel, 0, 1);
    zeile(4, StandardArtikel, 0, 1);
    m.Text = QStringLiteral("Anbau");
    ASSERT_TRUE(m.speichern(app())) << meldungen();

    Massnahme geladen;
    geladen.Laden(app(), m.MassnahmeLnummer);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    EXPECT_EQ(geladen.Text, QStringLiteral("Anbau"));
    EXPECT_EQ(geladen.Datum, QStringLiteral("20140412"));
    ASSERT_EQ(geladen.SchlagAnzahl, 2);
    EXPECT_EQ(geladen.Schlagzeilen[2].Faktor, Currency::fromDouble(120));
    ASSERT_EQ(geladen.MaschinenzeilenAnzahl, 3);
    EXPECT_EQ(geladen.MaschinenAnzahl, 2);
    for (std::int16_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(geladen.Maschinenzeilen[std::size_t(i)].Posten, m.Maschinenzeilen[std::size_t(i)].Posten);
        EXPECT_EQ(geladen.Maschinenzeilen[std::size_t(i)].Stunden, m.Maschinenzeilen[std::size_t(i)].Stunden) << i;
        EXPECT_EQ(geladen.Maschinenzeilen[std::size_t(i)].Kosteneingabe, m.Maschinenzeilen[std::size_t(i)].Kosteneingabe);
    }
    ASSERT_EQ(geladen.KostenzeilenAnzahl[0], 4);
    // The whole-area 500 was split into 200 and 300 and is recomputed on loading, hence the
    // tolerance. The 150 per hectare below needs no such sum.
    EXPECT_NEAR(geladen.Kostenzeilen[1].Menge, 500, 1e-9);
    EXPECT_EQ(geladen.Kostenzeilen[1].Lagerstelle, CLng(lager));
    EXPECT_EQ(geladen.Kostenzeilen[1].TKGewicht, Currency::fromDouble(42.5));
    EXPECT_EQ(geladen.Kostenzeilen[1].Ausbringungsform, 2);
    EXPECT_DOUBLE_EQ(geladen.Kostenzeilen[2].Menge, 150);
    EXPECT_EQ(geladen.Kostenzeilen[2].Strohrotte, 1);
    EXPECT_EQ(geladen.Kostenzeilen[3].Artikel, StandardPflanzenschutzmittel);
}

// --- new measure ------------------------------------------------------------------------------------

TEST_F(MassnahmeTest, NeuAufLeeremBetrieb)
{
    Massnahme neu;
    neu.Neu(app(), 2014, 0, 0);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    EXPECT_EQ(neu.MassnahmeNummer, 1);
    const DateValue heute = Today();
    EXPECT_EQ(neu.Datum, QString::asprintf("%04d%02d%02d", Year(heute), Month(heute), Day(heute)));
    // With no earlier measure to take the type from, the active type with the lowest Nummer is
    // used.
    EXPECT_EQ(neu.MassnahmenartSchluessel,
              CLng(wert(QStringLiteral("Select Lnummer from Maßnahmenarten where aktiv <> 0 order by Nummer"))));
    EXPECT_EQ(neu.Kostenmassnahme, -1);
    EXPECT_EQ(neu.SchlagAnzahl, 1);
    EXPECT_EQ(neu.Schlagzeilen[1].Feldstueckbezeichnung, QStringLiteral("nicht zugeordnet"));
    EXPECT_EQ(neu.Schlagzeilen[1].Jahr, 2014);
    EXPECT_EQ(neu.MaschinenzeilenAnzahl, 2);
    EXPECT_THAT(neu.KostenzeilenAnzahl, ElementsAre(4, 1, 1, 1, 1));
    // An unused inspection slot points to the Bonituren row marked Aktiv = -1 and holds 20 blanks,
    // the fixed width of its value.
    const std::int32_t keine = CLng(wert(QStringLiteral("Select Lnummer from Bonituren where Aktiv = -1")));
    EXPECT_EQ(neu.Boniturdaten[3].Bonitur, keine);
    EXPECT_EQ(neu.Boniturdaten[3].Boniturwert, Space(20));
}

// The stored measure 12 gives the new one its number, 12 + 1 = 13, its date and its type, even
// though that type is inactive. The year, field and part passed to Neu select the cropping record
// for the plot row.
TEST_F(MassnahmeTest, NeuNimmtNummerArtUndSchlagDesFilters)
{
    const Variant inaktiv = anfuegen(QStringLiteral("Maßnahmenarten"), {{QStringLiteral("Nummer"), 960},
                                                                        {QStringLiteral("Bezeichnung"), QStringLiteral("Alt")},
                                                                        {QStringLiteral("Art"), 0},
                                                                        {QStringLiteral("Aktiv"), 0}});
    anfuegen(QStringLiteral("Maßnahmen"), {{QStringLiteral("Nummer"), 12}, {QStringLiteral("MaßnahmenArt"), inaktiv},
                                           {QStringLiteral("datum"), QStringLiteral("20150301")}});
    const Variant a = anbau(2015, StandardKultur, {{QStringLiteral("feldstück"), 4}, {QStringLiteral("Teil"), 12},
                                                  {QStringLiteral("teilfläche"), 1.25}, {QStringLiteral("EC"), -1},
                                                  {QStringLiteral("faktor"), 90}});
    Massnahme neu;
    neu.Neu(app(), 2015, 4, 12);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    EXPECT_EQ(neu.MassnahmeNummer, 13);
    EXPECT_EQ(neu.Datum, QStringLiteral("20150301"));
    EXPECT_EQ(neu.MassnahmenartSchluessel, CLng(inaktiv));
    EXPECT_EQ(neu.Kostenmassnahme, 0);
    EXPECT_THAT(neu.KostenzeilenAnzahl, ElementsAre(4, 1, 1, 1, 1));
    // The counts are the same as for a cost measure, so the block number 5 is what shows that the
    // harvest group was set up.
    EXPECT_EQ(neu.Kostenzeilen[1].Block, 5);
    EXPECT_EQ(neu.Kostenzeilen[1].Qual[10], StandardQualitaetskriterium);
    const Schlagzeile& s = neu.Schlagzeilen[1];
    EXPECT_EQ(s.Anbau, CLng(a));
    EXPECT_EQ(s.Teil, 12);
    EXPECT_EQ(s.EC, 0);
    EXPECT_EQ(s.BFlaeche, Currency::fromDouble(1.25));
    EXPECT_EQ(s.Faktor, Currency::fromDouble(90));
    // The filter and the cropping record refer to the field by 4, while the row carries the
    // field's number, 7.
    EXPECT_EQ(s.Feldstuecknummer, 7);
    EXPECT_DOUBLE_EQ(neu.Gesamtflaeche, 1.25);

    // A field without cropping record in the year: the row waits to be assigned, the lines are there.
    Massnahme ohne;
    ohne.Neu(app(), 2016, 4, 12);
    EXPECT_EQ(ohne.Schlagzeilen[1].Feldstueckbezeichnung, QStringLiteral("nicht zugeordnet"));
    EXPECT_EQ(ohne.Schlagzeilen[1].Anbau, 0);
    EXPECT_EQ(ohne.MaschinenzeilenAnzahl, 2);
    EXPECT_EQ(ohne.KostenzeilenAnzahl[0], 4);
}

} // namespace
} // namespace fq::test
