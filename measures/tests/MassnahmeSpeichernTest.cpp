/*
 * Checks what speichern writes for a measure: a Maßnahmen row per plot, child rows with the plot's
 * share of hours and quantities, and stock bookings for the measure as a whole. Most tests fill m
 * with plots and lines, save it and read the tables back with SQL. Saving again replaces the
 * measure's former rows and bookings, so keys are compared as well as counts. Geaendert must be
 * set before a repeated save, because speichern writes nothing while it is 0. The sharing rules
 * stand in two parameterised suites, one of which needs no database.
 */
#include "measures/tests/MassnahmeTest.h"

#include "data/Erfassungszeit.h"
#include "platform/db/Connection.h"

#include <gmock/gmock.h>

namespace fq::test {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::Pointwise;

// Pointwise passes an actual and an expected value as a pair, which is why arg is a tuple. The
// tolerance absorbs binary rounding in shares such as 10 / 3, where an exact comparison could
// fail.
MATCHER(Nahe, "")
{
    return std::abs(std::get<0>(arg) - std::get<1>(arg)) < 1e-9;
}

// --- hours and factors of a machine line per plot row --------------------------------------------

struct StundenFall {
    // Becomes part of the test name through the lambda of the suite, so it must be unique there
    // and consist of letters, digits or underscores.
    const char* name;
    double faktor1, faktor2;
    double stunden;
    // 0 means that the hours cover the whole measure, 1 that they are per hectare. The expected
    // hours are in the same unit: the plot's total for 0, hours per hectare for 1.
    std::int16_t eingabe;
    // 1 weights the hours by the plots' factors, 0 leaves the factors out.
    std::int16_t einstellung;
    std::vector<double> erwartetStunden, erwartetFaktor;
};

// Runs without the database fixture, since stundenJeSchlag is static and gets areas, weight and
// setting as arguments.
class Stunden : public ::testing::TestWithParam<StundenFall> {};

TEST_P(Stunden, jeSchlag)
{
    const StundenFall& f = GetParam();
    Schlagzeile a, b;
    a.BFlaeche = Currency::fromDouble(3);
    b.BFlaeche = Currency::fromDouble(1);
    a.Faktor = Currency::fromDouble(f.faktor1);
    b.Faktor = Currency::fromDouble(f.faktor2);
    // The weighted area is the sum of area times factor, while the 4.0 passed below is the plain
    // area; both must cover the same plots. Factors 100 and 200 give 300 + 200 = 500, a mean
    // factor of 500 / 4 = 125.
    const double w = 3 * f.faktor1 + 1 * f.faktor2;
    Maschinenzeile z;
    z.Art = 1;
    z.Stunden = Currency::fromDouble(f.stunden);
    z.Kosteneingabe = f.eingabe;
    std::vector<double> stunden, faktor;
    for (const Schlagzeile* s : {&a, &b}) {
        // With equal factors a total is split by area: 8 hours over 3 and 1 ha become 6 and 2.
        // Hours per hectare are multiplied by plot factor over mean factor: 2 × 100 / 125 = 1.6
        // and 2 × 200 / 125 = 3.2. This keeps the total, as 3 × 1.6 + 1 × 3.2 = 8 = 2 × 4.
        const auto anteil = Massnahme::stundenJeSchlag(z, *s, 4.0, w, f.einstellung);
        stunden.push_back(anteil.stunden);
        faktor.push_back(anteil.faktor);
    }
    EXPECT_THAT(stunden, Pointwise(Nahe(), f.erwartetStunden));
    EXPECT_THAT(faktor, Pointwise(Nahe(), f.erwartetFaktor));
}

// The first two cases expect the same result with the setting off and on, because equal factors
// cancel out against their mean.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Stunden,
    ::testing::Values(StundenFall{"ganzeFlaecheOhneFaktoren", 100, 100, 8, 0, 0, {6, 2}, {1, 1}},
                      StundenFall{"ganzeFlaecheMitFaktoren", 100, 100, 8, 0, 1, {6, 2}, {1, 1}},
                      StundenFall{"jeHektarMitFaktoren", 100, 200, 2, 1, 1, {1.6, 3.2}, {0.8, 1.6}},
                      StundenFall{"jeHektarOhneFaktoren", 100, 200, 2, 1, 0, {2, 2}, {1, 1}},
                      // No plot row has a factor: the hours are shared by area as without factors.
                      StundenFall{"ohneGewichteteFlaeche", 0, 0, 8, 0, 1, {6, 2}, {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Takes the figures of the jeHektarMitFaktoren case through speichern, with HaEinstellung[0] as
// the setting. One machine line becomes two rows, one per plot.
TEST_F(MassnahmeTest, MaschinenzeilenWerdenJeSchlagGespeichert)
{
    HaEinstellung[0] = 1;
    const std::int32_t schlepper = stamm("Maschinen", 5, QStringLiteral("Schlepper"));
    schlag(3, 100);
    schlag(1, 200);
    maschine(schlepper, 2, 1);
    maschine(StandardMaschine, 9, 0);   // the default machine is not stored
    // The 2 asks for a worker line. Like the default machine it leaves no row, hence the count of
    // 0 at the end.
    m.standardMaschinenzeileAnfuegen(2);
    ASSERT_TRUE(m.speichern(app())) << meldungen();
    // Keys rise in the order of writing, so sorting by lnummer gives plot order. Without the sort
    // SQL promises no order and the shares could appear swapped.
    EXPECT_THAT(spalte(QStringLiteral("Select Stunden from Maßnahmenmaschinen order by lnummer")),
                Pointwise(Nahe(), {1.6, 3.2}));
    EXPECT_THAT(spalte(QStringLiteral("Select faktor from Maßnahmenmaschinen order by lnummer")),
                Pointwise(Nahe(), {0.8, 1.6}));
    // The cost stands in full on both rows; the plot's share is carried by the hours and the
    // factor.
    EXPECT_THAT(spalte(QStringLiteral("Select Kosten from Maßnahmenmaschinen")), ElementsAre(40, 40));
    EXPECT_EQ(anzahl(QStringLiteral("Maßnahmenarbeitskräfte")), 0);
}

// --- shares of input lines ------------------------------------------------------------------------

struct AnteilFall {
    const char* name;
    // Block number, 2 to 8 in the cases below. It selects the item's master table, the table that
    // is read back and the kind of measure.
    std::int16_t block;
    std::vector<double> flaechen;
    double menge;
    // 0 for a quantity covering the whole measure, 1 for a quantity per hectare.
    std::int16_t eingabe;
    std::vector<double> erwartet;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in ::testing::Test a
// second time, next to the one that MassnahmeTest already has.
class Anteile : public MassnahmeTest, public ::testing::WithParamInterface<AnteilFall> {};

TEST_P(Anteile, jeSchlag)
{
    const AnteilFall& f = GetParam();
    // Blocks up to 4 belong to a cost measure (-1), the higher ones to a harvest measure (0), so
    // the kind has to be set to suit the block.
    m.Kostenmassnahme = f.block <= 4 ? -1 : 0;
    for (double ha : f.flaechen)
        schlag(ha);
    auffuellen();
    // The empty first entry lets the block number serve as index. These tables hold the items
    // themselves; the quantities written by speichern are in the table that EingabeblockVon names.
    const char* tabellen[] = {"", "Sorten", "Dünger", "Pflanzenschutzmittel", "Artikel", "Erntegüter",
                              "Ernterückstände", "Nebenleistungen", "Ausgleichszahlungen"};
    const std::int32_t artikel = stamm(tabellen[f.block], 4, QStringLiteral("Posten"));
    zeile(f.block, artikel, f.menge, f.eingabe);
    ASSERT_TRUE(m.speichern(app())) << meldungen();
    const QString tabelle = QString::fromUtf8(EingabeblockVon(f.block).tabelle);
    EXPECT_THAT(spalte(QStringLiteral("Select menge from [%1] order by lnummer").arg(tabelle)),
                Pointwise(Nahe(), f.erwartet));
    EXPECT_EQ(anzahl(QStringLiteral("Lagerbuchungen")), 0) << "the default store books nothing";
}

// A total is shared by area: 30 over 2, 3 and 5 ha gives 6, 9 and 15, while 30 per hectare is
// stored as 30 on the three plots. Shares are stored unrounded, since three times 3.33 would add
// up to 9.99 and not to 10.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Anteile,
    ::testing::Values(AnteilFall{"duengerGanzeFlaeche", 2, {1, 3}, 200, 0, {50, 150}},
                      AnteilFall{"pflanzenschutzGanzeFlaeche", 3, {2, 3, 5}, 30, 0, {6, 9, 15}},
                      AnteilFall{"pflanzenschutzJeHektar", 3, {2, 3, 5}, 30, 1, {30, 30, 30}},
                      AnteilFall{"artikelUngerundet", 4, {1, 1, 1}, 10, 0, {10.0 / 3, 10.0 / 3, 10.0 / 3}},
                      AnteilFall{"erntegut", 5, {4, 8}, 120, 0, {40, 80}},
                      AnteilFall{"ernterueckstand", 6, {3, 1}, 40, 0, {30, 10}},
                      AnteilFall{"nebenleistung", 7, {2, 4}, 12, 0, {4, 8}},
                      AnteilFall{"ausgleichszahlung", 8, {2, 4}, 12, 0, {4, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- automatic stock bookings ---------------------------------------------------------------------

TEST_F(MassnahmeTest, SaatgutBuchtDieMengeDerGanzenMassnahmeEinmal)
{
    const std::int32_t sorte = stamm("Sorten", 3, QStringLiteral("  Rübsen  "));
    // The areas add up to 4 ha, so 180 per hectare makes 720 for the measure, and at a price of
    // 0.80 the amount is 576. The plot rows keep 180, while the booking holds the total once.
    for (double ha : {1.0, 1.5, 1.5})
        schlag(ha);
    auffuellen();
    Kostenzeile& z = zeile(1, sorte, 180, 1, CLng(lager), 0.80);
    z.ArtikelBezeichnung = QStringLiteral("  Rübsen  ");
    z.Artikelnummer = 3;
    ASSERT_TRUE(m.speichern(app())) << meldungen();

    EXPECT_THAT(spalte(QStringLiteral("Select menge from Maßnahmensaatgut order by lnummer")), ElementsAre(180, 180, 180));
    auto b = db.openRecordset(QStringLiteral("Select * from Lagerbuchungen"));
    ASSERT_EQ(b->RecordCount(), 1);
    b->MoveFirst();
    EXPECT_DOUBLE_EQ(CDbl(b->Fields(QStringLiteral("Menge")).Value()), 720);
    EXPECT_NEAR(CDbl(b->Fields(QStringLiteral("Betrag")).Value()), 576, 1e-9);
    // 1 marks a booking out of the store; the harvest test below expects 0 for goods coming in.
    EXPECT_EQ(CLng(b->Fields(QStringLiteral("ZuAb")).Value()), 1);
    EXPECT_EQ(CLng(b->Fields(QStringLiteral("Art")).Value()), 0);
    EXPECT_EQ(CStr(b->Fields(QStringLiteral("Text")).Value()), QStringLiteral("Verbrauch"));
    // The blanks around the name are removed before it is padded to 30 characters: 6 + 24.
    EXPECT_EQ(CStr(b->Fields(QStringLiteral("ArtikelBezeichnung")).Value()), QStringLiteral("Rübsen") + Space(24));
    EXPECT_EQ(CStr(b->Fields(QStringLiteral("Datum")).Value()), QStringLiteral("20140412"));
    // The booking stands for the three plots together but is tied to one row, the first plot's.
    EXPECT_EQ(b->Fields(QStringLiteral("Maßnahme")).Value(),
              wert(QStringLiteral("Select Min(Lnummer) from Maßnahmen")));
    EXPECT_EQ(CLng(b->Fields(QStringLiteral("Nummer")).Value()), 1);

    // The same line entered as a total: the same booking, the plot rows take their shares.
    z.Preiseingabe = 0;
    z.Menge = 720;
    // z still refers to the line inside m, so the two assignments above edit the measure itself.
    // The 720 is now split over 4 ha into 180 for 1 ha and 270 for 1.5 ha. A single booking
    // remains because the former one was replaced.
    m.Geaendert = 1;
    ASSERT_TRUE(m.speichern(app())) << meldungen();
    EXPECT_THAT(spalte(QStringLiteral("Select menge from Maßnahmensaatgut order by lnummer")), ElementsAre(180, 270, 270));
    EXPECT_THAT(spalte(QStringLiteral("Select Menge from Lagerbuchungen")), ElementsAre(720));
}

// Numbers run on through the blocks of one save: seed gets 1, fertiliser 2. The default item has a
// store and an amount, yet takes no number and leaves no row in its own table.
TEST_F(MassnahmeTest, BuchungenWerdenFortlaufendNummeriertUndNamenAufDreissigGekuerzt)
{
    const QString lang = QStringLiteral("Kalkammonsalpeter mit Schwefel 27 %");   // 35 letters
    ASSERT_EQ(lang.size(), 35);
    const std::int32_t erste = stamm("Sorten", 3, QStringLiteral("Rübsen"));
    const std::int32_t zweite = stamm("Dünger", 8, QStringLiteral("KAS"));
    schlag(2);
    schlag(2);
    auffuellen();
    zeile(1, erste, 10, 1, CLng(lager)).ArtikelBezeichnung = QStringLiteral("Rübsen");
    zeile(2, zweite, 10, 1, CLng(lager)).ArtikelBezeichnung = lang;
    zeile(3, StandardPflanzenschutzmittel, 10, 1, CLng(lager));   // the default item books nothing
    ASSERT_TRUE(m.speichern(app())) << meldungen();
    EXPECT_THAT(spalte(QStringLiteral("Select Nummer from Lagerbuchungen order by lnummer")), ElementsAre(1, 2));
    EXPECT_EQ(CStr(wert(QStringLiteral("Select ArtikelBezeichnung from Lagerbuchungen where Art = 1"))), Left(lang, 30));
    EXPECT_EQ(anzahl(QStringLiteral("Maßnahmenpflschm")), 0);
}

TEST_F(MassnahmeTest, ErnteBuchtZugangUndZweitesSpeichernErsetztAlles)
{
    m.Kostenmassnahme = 0;
    const std::int32_t weizen = stamm("Erntegüter", 1, QStringLiteral("Weizen"));
    // A booking entered by hand, and one of another measure, stay as they are.
    anfuegen(QStringLiteral("Lagerbuchungen"), {{QStringLiteral("Nummer"), 41}, {QStringLiteral("Maßnahme"), 0}});
    schlag(4);
    schlag(8);
    auffuellen();
    zeile(5, weizen, 6, 1, CLng(lager), 20);
    ASSERT_TRUE(m.speichern(app())) << meldungen();
    EXPECT_EQ(CLng(wert(QStringLiteral("Select ZuAb from Lagerbuchungen where Nummer = 42"))), 0);
    EXPECT_EQ(CStr(wert(QStringLiteral("Select Text from Lagerbuchungen where Nummer = 42"))), QStringLiteral("Ernte"));
    // Harvest is block 5 but Art 3, while seed and fertiliser, blocks 1 and 2, have Art 0 and 1.
    // Art therefore cannot be had by taking one from the block number.
    EXPECT_EQ(CLng(wert(QStringLiteral("Select Art from Lagerbuchungen where Nummer = 42"))), 3);
    // 6 per hectare on 4 + 8 ha makes 72; the changed line below makes 7 × 12 = 84.
    EXPECT_DOUBLE_EQ(CDbl(wert(QStringLiteral("Select Menge from Lagerbuchungen where Nummer = 42"))), 72);

    // Keeps the key, because number 42 is the same after both saves and could not tell a replaced
    // booking from an updated one.
    const Variant ersteBuchung = wert(QStringLiteral("Select Lnummer from Lagerbuchungen where Nummer = 42"));
    m.Kostenzeilen[1].Menge = 7;
    m.Geaendert = 1;
    ASSERT_TRUE(m.speichern(app())) << meldungen();
    // The old booking went with the old rows, so its number is free again; the row is a new one.
    EXPECT_NE(wert(QStringLiteral("Select Lnummer from Lagerbuchungen where Nummer = 42")), ersteBuchung);
    EXPECT_EQ(anzahl(QStringLiteral("Maßnahmen")), 2);
    EXPECT_THAT(spalte(QStringLiteral("Select menge from Maßnahmenerntegüter")), ElementsAre(7, 7));
    EXPECT_THAT(spalte(QStringLiteral("Select Nummer from Lagerbuchungen order by Nummer")), ElementsAre(41, 42));
    EXPECT_THAT(spalte(QStringLiteral("Select Menge from Lagerbuchungen where Maßnahme <> 0")), ElementsAre(84));
    EXPECT_EQ(m.Geaendert, 0);
    // The keys of the first save are gone, so the object has to move on to the new rows. The
    // highest key belongs to the last plot written, and Laden accepts it as entry.
    EXPECT_EQ(m.MassnahmeLnummer, CLng(wert(QStringLiteral("Select Max(Lnummer) from Maßnahmen"))));
}

// A harvest line's invoice and delivery-note or weighing-slip numbers go to every plot row, in their fixed width, and
// come back with the line when the measure is opened again.
TEST_F(MassnahmeTest, ErntezeileBehaeltRechnungsUndWiegescheinnummer)
{
    m.Kostenmassnahme = 0;
    // Laden takes the kind of measure from the type's Art, so a type with Art 0 is stored here and
    // set on m, beside Kostenmassnahme.
    m.MassnahmenartSchluessel = CLng(anfuegen(QStringLiteral("Maßnahmenarten"),
                                              {{QStringLiteral("Nummer"), 950}, {QStringLiteral("Bezeichnung"), QStringLiteral("Ernte")},
                                               {QStringLiteral("Art"), 0}, {QStringLiteral("Aktiv"), 1}}));
    const std::int32_t weizen = stamm("Erntegüter", 1, QStringLiteral("Weizen"));
    schlag(4);
    schlag(8);
    auffuellen();
    Kostenzeile& ernte = zeile(5, weizen, 6, 1, CLng(lager), 20);
    // Both numbers are padded to 15 characters, 4 + 11 and 11 + 4. The query compares the padded
    // texts and expects both plot rows to match.
    ernte.Renummer = FesterText(QStringLiteral("RE 7"), 15);
    ernte.Lfsnummer = FesterText(QStringLiteral("WS 2026/118"), 15);
    ASSERT_TRUE(m.speichern(app())) << meldungen();
    auto zeilen = db.openRecordset(QStringLiteral("Select Count(*) from Maßnahmenerntegüter where Lfsnummer = ? and Renummer = ?"),
                                   {QStringLiteral("WS 2026/118    "), QStringLiteral("RE 7           ")});
    EXPECT_EQ(CLng(zeilen->Fields(0).Value()), 2);

    Massnahme geladen;
    geladen.Laden(app(), m.MassnahmeLnummer);
    ASSERT_GE(geladen.KostenzeilenAnzahl[0], 1) << meldungen();
    const Kostenzeile& z = geladen.Kostenzeilen[1];
    EXPECT_EQ(z.Artikel, weizen);
    EXPECT_EQ(z.Renummer, QStringLiteral("RE 7           "));
    EXPECT_EQ(z.Lfsnummer, QStringLiteral("WS 2026/118    "));
}

// --- fertiliser contents and nitrogen effect ------------------------------------------------------

TEST_F(MassnahmeTest, StickstoffwirkungNachDuengerartUndAusbringung)
{
    // Nw5 is the effect that goes with Ausbringungsform 5. Both fertilisers get the same contents
    // and differ in Art, so that a different effect for the same form comes from Art.
    const Werte inhalt{{QStringLiteral("N"), 27}, {QStringLiteral("B"), 0.5}, {QStringLiteral("Nw5"), 60}};
    Werte mineral = inhalt, guelle = inhalt;
    mineral.emplace_back(QStringLiteral("Art"), 0);
    guelle.emplace_back(QStringLiteral("Art"), 1);
    const std::int32_t kas = stamm("Dünger", 10, QStringLiteral("KAS"), mineral);
    const std::int32_t rind = stamm("Dünger", 11, QStringLiteral("Rindergülle"), guelle);
    schlag(1);
    auffuellen();
    // Art 0 gives an effect of 100 in spite of form 5. Art 1 takes Nw5 = 60 for form 5 and comes
    // back to 100 for form 0.
    zeile(2, kas, 100, 1).Ausbringungsform = 5;
    zeile(2, rind, 100, 1).Ausbringungsform = 5;
    zeile(2, rind, 100, 1).Ausbringungsform = 0;
    ASSERT_TRUE(m.speichern(app())) << meldungen();
    EXPECT_THAT(spalte(QStringLiteral("Select WirkungN from Maßnahmendünger order by lnummer")), ElementsAre(100, 60, 100));
    // The contents are copied from the master row into the stored lines, shown here by B.
    EXPECT_THAT(spalte(QStringLiteral("Select B from Maßnahmendünger")), ElementsAre(0.5, 0.5, 0.5));
    // In these rows the column repeats the Ausbringungsform, 5, 5 and 0, whatever the Art of the
    // fertiliser.
    EXPECT_THAT(spalte(QStringLiteral("Select WirkungNÖPUL from Maßnahmendünger order by lnummer")), ElementsAre(5, 5, 0));
}

// --- the measure rows and failures ----------------------------------------------------------------

TEST_F(MassnahmeTest, MassnahmenzeilenTragenKopfUndAnbau)
{
    schlag(2);
    auffuellen();
    m.Text = QStringLiteral("Saat");
    // A remark made up of blanks is stored as NULL, not as an empty text. The inspection value set
    // below loses both its leading blank and its padding on the way to the table.
    m.Anmerkung = QStringLiteral("   ");
    m.Boniturdaten[1] = {StandardKultur, FesterText(QStringLiteral(" gut "), 20)};
    ASSERT_TRUE(m.speichern(app())) << meldungen();
    auto r = db.openRecordset(QStringLiteral("Select * from Maßnahmen"));
    r->MoveFirst();
    EXPECT_EQ(CStr(r->Fields(QStringLiteral("Text")).Value()), QStringLiteral("Saat"));
    EXPECT_TRUE(r->Fields(QStringLiteral("Anmerkung")).Value().isNull());
    EXPECT_EQ(CStr(r->Fields(QStringLiteral("Boniturwert1")).Value()), QStringLiteral("gut"));
    EXPECT_EQ(CStr(r->Fields(QStringLiteral("Maßnahmenartbezeichnung")).Value()), QStringLiteral("Pflügen"));
    EXPECT_EQ(CLng(r->Fields(QStringLiteral("frucht")).Value()), 1);
    EXPECT_EQ(CLng(r->Fields(QStringLiteral("kultur")).Value()), StandardKultur);
    EXPECT_EQ(CLng(r->Fields(QStringLiteral("Nummer")).Value()), 1);
}

// A new measure keeps the time of its first save on every plot row; a later save, in the same editor or after
// loading it again, keeps it, and a measure saved before the time was kept stays without one.
TEST_F(MassnahmeTest, DieErsteSpeicherzeitBleibtBeiJedemWeiterenSpeichern)
{
    // With one cropping record Neu makes one plot row, so the queries below that have no where
    // clause meet a single row.
    anbau(2015, StandardKultur, {{QStringLiteral("feldstück"), 4}, {QStringLiteral("Teil"), 12},
                                 {QStringLiteral("teilfläche"), 1.25}, {QStringLiteral("faktor"), 100}});
    Massnahme neu;
    neu.Neu(app(), 2015, 4, 12);
    neu.Geaendert = 1;
    // Stored times have whole seconds, so the current time is written to text and read back to cut
    // its milliseconds. Otherwise a vorher of 10:00:00.700 would lie after a stored 10:00:00 from
    // the same second. nachher needs no cut, since cutting can only move the stored time back.
    const QDateTime vorher = ErfassungszeitLesen(ErfassungszeitText(QDateTime::currentDateTime()));
    ASSERT_TRUE(neu.speichern(app())) << meldungen();
    const QDateTime nachher = QDateTime::currentDateTime();
    const QString erfasst = CStr(wert(QStringLiteral("Select Erfasst from Maßnahmen")));
    const QDateTime zeit = ErfassungszeitLesen(erfasst);
    ASSERT_TRUE(zeit.isValid()) << erfasst.toStdString();
    EXPECT_GE(zeit, vorher);
    EXPECT_LE(zeit, nachher);

    // The stored time is older than this run: a later save shows that it is kept and not set anew.
    const QString frueher = QStringLiteral("20250110183000");
    // Changes the rows past the Massnahme object, so that the older time can reach the next save
    // only through what is stored.
    db.connection()->exec(QStringLiteral("UPDATE Maßnahmen SET Erfasst = '%1'").arg(frueher));
    Massnahme wieder;
    wieder.Laden(app(), CLng(wert(QStringLiteral("Select Min(Lnummer) from Maßnahmen"))));
    wieder.Text = QStringLiteral("zweimal");
    wieder.Geaendert = 1;
    ASSERT_TRUE(wieder.speichern(app())) << meldungen();
    // The previous save has replaced the rows that were loaded, so the time must outlast that
    // replacement too.
    wieder.Text = QStringLiteral("dreimal");
    wieder.Geaendert = 1;
    ASSERT_TRUE(wieder.speichern(app())) << meldungen();
    EXPECT_EQ(CStr(wert(QStringLiteral("Select Text from Maßnahmen"))), QStringLiteral("dreimal"));
    EXPECT_EQ(CStr(wert(QStringLiteral("Select Erfasst from Maßnahmen"))), frueher);

    db.connection()->exec(QStringLiteral("UPDATE Maßnahmen SET Erfasst = NULL"));
    Massnahme alt;
    alt.Laden(app(), CLng(wert(QStringLiteral("Select Min(Lnummer) from Maßnahmen"))));
    // An absent time must stay absent: a loaded measure without one may not be treated like a new
    // measure and given the present time.
    alt.Geaendert = 1;
    ASSERT_TRUE(alt.speichern(app())) << meldungen();
    EXPECT_TRUE(wert(QStringLiteral("Select Erfasst from Maßnahmen")).isNull());
}

// A repeated save removes the former rows and writes new ones. A failure between these steps has
// to undo both, or the measure would be lost or half stored.
TEST_F(MassnahmeTest, FehlerMittenImSpeichernLaesstDieDatenbankUnveraendert)
{
    const std::int32_t sorte = stamm("Sorten", 3, QStringLiteral("Rübsen"));
    schlag(2);
    schlag(2);
    auffuellen();
    zeile(1, sorte, 10, 1, CLng(lager));
    ASSERT_TRUE(m.speichern(app())) << meldungen();
    const int vorher = anzahl(QStringLiteral("Maßnahmensaatgut"));
    // Row counts alone would look the same after a completed save. A changed key would show that
    // the rows were rewritten, and 99 per hectare on 4 ha would book 396 where the first save
    // booked 10 × 4 = 40.
    const Variant ersterSchluessel = wert(QStringLiteral("Select Min(Lnummer) from Maßnahmen"));

    // The second plot row's name does not fit its column: the save fails after the first plot row's rows.
    m.Schlagzeilen[2].Feldstueckbezeichnung = QString(40, QLatin1Char('x'));
    m.Kostenzeilen[1].Menge = 99;
    m.Geaendert = 1;
    EXPECT_FALSE(m.speichern(app()));
    EXPECT_EQ(KontrolleFehler, 1);
    // The flag stays set after a failure, so that the edit still counts as unsaved and a later
    // call tries again.
    EXPECT_EQ(m.Geaendert, 1);
    EXPECT_EQ(driver.lastBox().icon, MsgIcon::Critical);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(QStringLiteral("Beim Speichern in die Tabelle 'Maßnahmen'")));
    EXPECT_EQ(anzahl(QStringLiteral("Maßnahmen")), 2);
    EXPECT_EQ(anzahl(QStringLiteral("Maßnahmensaatgut")), vorher);
    EXPECT_EQ(wert(QStringLiteral("Select Min(Lnummer) from Maßnahmen")), ersterSchluessel);
    EXPECT_THAT(spalte(QStringLiteral("Select Menge from Lagerbuchungen")), ElementsAre(40));
}

// With 0 ha in total there is nothing to share a whole-area quantity by; the share would be a
// division by 0. speichern has to refuse before a row is written.
TEST_F(MassnahmeTest, OhneBearbeiteteFlaecheWirdGanzeFlaecheVerweigert)
{
    const std::int32_t sorte = stamm("Sorten", 3, QStringLiteral("Rübsen"));
    schlag(0);
    auffuellen();
    zeile(1, sorte, 10, 0);
    EXPECT_FALSE(m.speichern(app()));
    EXPECT_EQ(driver.lastBox().prompt,
              QStringLiteral("Die Maßnahme hat keine bearbeitete Fläche: Mengen und Stunden für die ganze Fläche "
                             "lassen sich nicht auf die Schläge verteilen."));
    EXPECT_EQ(anzahl(QStringLiteral("Maßnahmen")), 0);

    // Per hectare nothing needs sharing out.
    m.Kostenzeilen[1].Preiseingabe = 1;
    // Geaendert is not set again in between: the refusal has left it as it was, otherwise this
    // call would write nothing.
    EXPECT_TRUE(m.speichern(app()));
    EXPECT_EQ(anzahl(QStringLiteral("Maßnahmensaatgut")), 1);
}

// Having nothing to save counts as success, so a caller cannot conclude from true that rows were
// written.
TEST_F(MassnahmeTest, UnveraenderteMassnahmeSchreibtNichts)
{
    schlag(2);
    auffuellen();
    m.Geaendert = 0;
    EXPECT_TRUE(m.speichern(app()));
    EXPECT_EQ(anzahl(QStringLiteral("Maßnahmen")), 0);
    EXPECT_EQ(driver.boxCount(), 0);
}

// DatensatzLoeschen is static and takes the measure's number, not a row key, so one call covers
// the measure's plots with their child rows and bookings.
TEST_F(MassnahmeTest, DatensatzLoeschenNimmtNurDieseMassnahme)
{
    const std::int32_t sorte = stamm("Sorten", 3, QStringLiteral("Rübsen"));
    const std::int32_t kas = stamm("Dünger", 10, QStringLiteral("KAS"));
    for (double ha : {1.0, 2.0, 3.0})
        schlag(ha);
    auffuellen();
    zeile(1, sorte, 10, 1, CLng(lager));
    zeile(2, kas, 10, 1, CLng(lager));
    ASSERT_TRUE(m.speichern(app())) << meldungen();
    // Another measure and a booking by hand.
    m.MassnahmeNummer = 2;
    m.Geaendert = 1;
    ASSERT_TRUE(m.speichern(app())) << meldungen();
    anfuegen(QStringLiteral("Lagerbuchungen"), {{QStringLiteral("Nummer"), 9}, {QStringLiteral("Maßnahme"), 0}});

    Massnahme::DatensatzLoeschen(1);
    // What remains is measure 2: three plot rows, with a seed and a fertiliser row for each of
    // them. Its two bookings and the manual one make 2 + 1 = 3.
    EXPECT_EQ(anzahl(QStringLiteral("Maßnahmen")), 3);
    EXPECT_EQ(anzahl(QStringLiteral("Maßnahmensaatgut")), 3);
    EXPECT_EQ(anzahl(QStringLiteral("Maßnahmendünger")), 3);
    EXPECT_EQ(anzahl(QStringLiteral("Lagerbuchungen")), 3);
    EXPECT_EQ(CLng(wert(QStringLiteral("Select Count(*) from Lagerbuchungen where Maßnahme = 0"))), 1);
    Massnahme::DatensatzLoeschen(7);   // a number not stored deletes nothing
    EXPECT_EQ(anzahl(QStringLiteral("Maßnahmen")), 3);
}

} // namespace
} // namespace fq::test
