// The one valuation of an input line: both entry modes, empty operands, a treated area of 0 or none, the kilograms
// by the unit's factor, the fixed-point store; the master rows read once per run by key; and the input lines of
// several measures read together, each handed to its own measure.

#include "reports/Mengenberechnung.h"

#include "data/Datenzugriff.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/tests/support/BerichteTest.h"
#include "ui/Globals.h"

namespace fq::test {
namespace {

constexpr auto leer = std::nullopt;

struct Fall {
    const char* name;
    Eingabewerte e;
    Zahl proHa, proSchlag, betragProHa, betragProSchlag, kgProHa, kgProSchlag;
    bool flaecheNull;
};

TEST(Mengenberechnung, EachEntryModeGivesTheOtherBasisThroughTheTreatedArea)
{
    const Fall faelle[] = {
        {"per hectare", {60, 20, true, 2.5, 100}, 60, 150, 1200, 3000, 6000, 15000, false},
        {"for the plot", {150, 20, false, 2.5, 100}, 60, 150, 1200, 3000, 6000, 15000, false},
        {"no price", {2, leer, true, 1.5, 1}, 2, 3, leer, leer, 2, 3, false},
        {"no quantity", {leer, 15, false, 1.5, 1}, leer, leer, leer, leer, leer, leer, false},
        {"no unit factor", {5, 15, false, 2.5, leer}, 2, 5, 30, 75, leer, leer, false},
        {"per hectare, no area", {2, 15, true, leer, 1}, 2, leer, 30, leer, 2, leer, false},
        {"for the plot, no area", {5, 15, false, leer, 1}, leer, 5, leer, 75, leer, 5, false},
        {"per hectare, area 0", {2, 15, true, 0, 1}, 2, 0, 30, 0, 2, 0, false},
        {"for the plot, area 0", {5, 15, false, 0, 1}, leer, 5, leer, 75, leer, 5, true},
        {"nothing for the plot, area 0", {leer, 15, false, 0, 1}, leer, leer, leer, leer, leer, leer, false},
        {"hours per hectare", {2, 15, true, 2.5, leer}, 2, 5, 30, 75, leer, leer, false},
    };
    for (const Fall& f : faelle) {
        const Mengen m = MengenBerechnen(f.e);
        EXPECT_EQ(m.mengeProHa, f.proHa) << f.name;
        EXPECT_EQ(m.mengeProSchlag, f.proSchlag) << f.name;
        EXPECT_EQ(m.betragProHa, f.betragProHa) << f.name;
        EXPECT_EQ(m.betragProSchlag, f.betragProSchlag) << f.name;
        EXPECT_EQ(m.kgProHa, f.kgProHa) << f.name;
        EXPECT_EQ(m.kgProSchlag, f.kgProSchlag) << f.name;
        EXPECT_EQ(m.flaecheNull, f.flaecheNull) << f.name;
    }
}

TEST(Mengenberechnung, AFigureEntersTheFixedPointTypeAtFourDecimalsHalfToEven)
{
    Currency z = Currency::fromDouble(7);
    EXPECT_FALSE(Speichern(z, leer));
    EXPECT_EQ(z, Currency::fromDouble(7));
    EXPECT_TRUE(Speichern(z, 1.0 / 3));
    EXPECT_EQ(z.scaled, 3333);
    Speichern(z, 0.00005);
    EXPECT_EQ(z.scaled, 0);
    Speichern(z, 0.00015);
    EXPECT_EQ(z.scaled, 2);
}

class MengenberechnungLesen : public BerichteTest {};

TEST_F(MengenberechnungLesen, TheLineIsReadByItsEntryModeAndAnEmptyModeMeansThePlot)
{
    const Variant m = anfuegen(QStringLiteral("Maßnahmen"), {{"BFläche", Variant(Currency::fromDouble(2))}});
    struct Zeile {
        Variant modus;
        bool proHa;
    };
    const Zeile zeilen[] = {{Variant(std::int16_t(1)), true}, {Variant(std::int16_t(0)), false},
                            {Variant(std::int16_t(-1)), false}, {Variant::null(), false}};
    for (const Zeile& z : zeilen) {
        anfuegen(QStringLiteral("Maßnahmenartikel"), {{"Maßnahme", m}, {"menge", Variant(3.0)}, {"preis", Variant::null()},
                                                     {"Preiseingabe", z.modus}});
        anfuegen(QStringLiteral("Maßnahmenarbeitskräfte"), {{"Maßnahme", m}, {"Stunden", Variant(4.0)},
                                                           {"Kosten", Variant(Currency::fromDouble(12))},
                                                           {"Kosteneingabe", z.modus}});
    }
    auto artikel = db.openRecordset(QStringLiteral("Select * from Maßnahmenartikel order by Lnummer"));
    auto arbeit = db.openRecordset(QStringLiteral("Select * from Maßnahmenarbeitskräfte order by Lnummer"));
    for (const Zeile& z : zeilen) {
        const Eingabewerte menge = MengenLesen(*artikel, 2, 10);
        EXPECT_EQ(menge.menge, 3);
        EXPECT_EQ(menge.preis, leer);
        EXPECT_EQ(menge.proHa, z.proHa);
        EXPECT_EQ(menge.flaeche, 2);
        EXPECT_EQ(menge.faktor, 10);
        const Eingabewerte stunden = StundenLesen(*arbeit, 2);
        EXPECT_EQ(stunden.menge, 4);
        EXPECT_EQ(stunden.preis, 12);
        EXPECT_EQ(stunden.proHa, z.proHa);
        EXPECT_EQ(stunden.faktor, leer);
        artikel->MoveNext();
        arbeit->MoveNext();
    }
    // A field the table lacks is the database's error, for the report to handle.
    auto einheiten = db.openRecordset(QStringLiteral("Select * from Einheiten"));
    EXPECT_THROW(MengenLesen(*einheiten, 2, 1), RuntimeError);
}

TEST_F(MengenberechnungLesen, AMasterRowIsReadOncePerRunAndAnEmptyKeyFindsNone)
{
    const Variant dt = anfuegen(QStringLiteral("Einheiten"), {{"Kurzbezeichnung", Variant(QStringLiteral("dt"))},
                                                               {"faktor", Variant(Currency::fromDouble(100))}});
    const Variant ohne = anfuegen(QStringLiteral("Einheiten"), {{"Kurzbezeichnung", Variant::null()}, {"faktor", Variant::null()}});
    DataSource quelle;
    quelle.setDatabaseName(folders.dataFile(BetriebDatei));
    Stammzeilen stamm;

    const auto e = stamm.einheit(dt, quelle);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->faktor, 100);
    EXPECT_EQ(e->kurz, QStringLiteral("dt"));
    const auto o = stamm.einheit(ohne, quelle);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->faktor, leer);
    EXPECT_EQ(o->kurz, QString());
    EXPECT_FALSE(stamm.einheit(Variant::null(), quelle));
    EXPECT_FALSE(stamm.einheit(Variant(std::int32_t(987654)), quelle));

    // Changed within the run: the run keeps what it read; the next run reads it again.
    auto rs = db.openRecordset(QStringLiteral("Select * from Einheiten where Lnummer = ?"), {dt});
    rs->Edit();
    rs->Fields(QStringLiteral("faktor")).setValue(Variant(Currency::fromDouble(50)));
    rs->Update();
    EXPECT_EQ(stamm.einheit(dt, quelle)->faktor, 100);
    stamm.neuerLauf();
    EXPECT_EQ(stamm.einheit(dt, quelle)->faktor, 50);

    const Stammzeilen::Zeile* z = stamm.zeile(QStringLiteral("Einheiten"), dt, quelle);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(CStr(Stammzeilen::wert(*z, QStringLiteral("KURZBEZEICHNUNG"))), QStringLiteral("dt"));
    EXPECT_THROW(Stammzeilen::wert(*z, QStringLiteral("gibtsnicht")), RuntimeError);
}

// A report holds a row (the crop of a plot) while it looks up others (its harvest goods, their units): the row it
// holds stays the one it was handed, at the same place, however many rows the lookups add.
TEST_F(MengenberechnungLesen, AHeldRowStaysWhereItIsAcrossLookupsThatAddManyRows)
{
    const Variant dt = anfuegen(QStringLiteral("Einheiten"), {{"Kurzbezeichnung", Variant(QStringLiteral("dt"))},
                                                               {"faktor", Variant(Currency::fromDouble(100))}});
    DataSource quelle;
    quelle.setDatabaseName(folders.dataFile(BetriebDatei));
    Stammzeilen stamm;
    const Stammzeilen::Zeile* gehalten = stamm.zeile(QStringLiteral("Einheiten"), dt, quelle);
    ASSERT_NE(gehalten, nullptr);
    // Keys that find no row are kept too: each lookup adds one entry, by both ways in.
    for (std::int32_t k = 900000; k < 900300; ++k) {
        stamm.zeile(QStringLiteral("Kulturen"), Variant(k), quelle);
        stamm.einheit(Variant(k), quelle);
    }
    EXPECT_EQ(stamm.zeile(QStringLiteral("Einheiten"), dt, quelle), gehalten);
    EXPECT_EQ(CStr(Stammzeilen::wert(*gehalten, QStringLiteral("Kurzbezeichnung"))), QStringLiteral("dt"));
    EXPECT_EQ(CDbl(Stammzeilen::wert(*gehalten, QStringLiteral("faktor"))), 100);
}

// The quantities of the lines handed out for `massnahme`, in their order; empty without lines.
std::vector<double> mengen(Massnahmenzeilen& z, DataSource& einzeln, const QString& tabelle, const Variant& massnahme)
{
    std::vector<int> zeilen;
    std::vector<double> m;
    Recordset* rs = z.oeffnen(einzeln, tabelle, massnahme, zeilen);
    EXPECT_EQ(rs == nullptr, zeilen.empty());
    for (int r : zeilen) {
        rs->setAbsolutePosition(r);
        m.push_back(CDbl(rs->Fields(QStringLiteral("menge")).Value()));
    }
    return m;
}

// A unit weighs by its factor, but a count unit (St, EH, Pk) that still has the factor 1 it was delivered with
// has no weight: its lines have quantities and amounts, no kilograms. A factor the user gave it weighs.
TEST_F(MengenberechnungLesen, ACountUnitGivesNoKilogramsUnlessTheUserGaveItARealFactor)
{
    const auto vorhanden = [&](const char* kurz) {
        auto rs = db.openRecordset(QStringLiteral("Select Lnummer from Einheiten where Kurzbezeichnung = ?"),
                                   {Variant(QString::fromUtf8(kurz))});
        return rs->IsEOF() ? Variant::null() : rs->Fields(0).Value();
    };
    const auto neu = [&](const char* kurz, double faktor) {
        return anfuegen(QStringLiteral("Einheiten"), {{"Kurzbezeichnung", Variant(QString::fromUtf8(kurz))},
                                                      {"faktor", Variant(Currency::fromDouble(faktor))}});
    };
    struct Einheitfall {
        const char* name;
        Variant einheit;
        Zahl faktor;
    };
    const Einheitfall faelle[] = {
        {"built-in kilogram", vorhanden("kg"), 1},
        {"built-in decitonne", vorhanden("dt"), 100},
        {"built-in litre", vorhanden("l"), 1},
        {"built-in piece", vorhanden("St"), leer},
        {"built-in seed unit", vorhanden("EH"), leer},
        {"built-in pack", vorhanden("Pk"), leer},
        {"a user's piece of a quarter kilogram", neu("St", 0.25), 0.25},
        {"a user's seed unit with a real factor", neu("EH", 20), 20},
        {"a user's count unit in small letters", neu("eh", 1), leer},
        {"a user's own unit of factor 1", neu("Bd", 1), 1},
    };
    DataSource quelle;
    quelle.setDatabaseName(folders.dataFile(BetriebDatei));
    Stammzeilen stamm;
    for (const Einheitfall& f : faelle) {
        ASSERT_FALSE(f.einheit.isNull()) << f.name;
        const auto e = stamm.einheit(f.einheit, quelle);
        ASSERT_TRUE(e) << f.name;
        EXPECT_EQ(e->faktor, f.faktor) << f.name;
        // 2 units per hectare on 1.5 ha at 10 per unit.
        const Mengen m = MengenBerechnen(Eingabewerte{2, 10, true, 1.5, e->faktor});
        EXPECT_EQ(m.mengeProHa, 2) << f.name;
        EXPECT_EQ(m.mengeProSchlag, 3) << f.name;
        EXPECT_EQ(m.betragProSchlag, 30) << f.name;
        EXPECT_EQ(m.kgProHa, f.faktor ? Zahl(2 * *f.faktor) : leer) << f.name;
        EXPECT_EQ(m.kgProSchlag, f.faktor ? Zahl(3 * *f.faktor) : leer) << f.name;
    }
    // The farm keeps its rows as they are: the count units still hold the factor 1.
    auto rs = db.openRecordset(QStringLiteral("Select faktor from Einheiten where Lnummer = ?"), {faelle[4].einheit});
    ASSERT_FALSE(rs->IsEOF());
    EXPECT_EQ(CDbl(rs->Fields(0).Value()), 1);
}

TEST_F(MengenberechnungLesen, TheLinesOfSeveralMeasuresReadTogetherGoEachToItsOwnMeasureInKeyOrder)
{
    const Variant a = anfuegen(QStringLiteral("Anbau"), {{"Jahr", Variant(std::int16_t(2015))}});
    const Variant b = anfuegen(QStringLiteral("Anbau"), {{"Jahr", Variant(std::int16_t(2015))}});
    const auto massnahme = [&](const Variant& anbau, const char* datum) {
        return anfuegen(QStringLiteral("Maßnahmen"), {{"Anbau", anbau}, {"Datum", Variant(QString::fromUtf8(datum))}});
    };
    const Variant m1 = massnahme(a, "20150401"), m2 = massnahme(a, "20150301"), spaet = massnahme(a, "20151120"),
                  anders = massnahme(b, "20150401"), ohne = massnahme(a, "20150402");
    const auto zeile = [&](const char* tabelle, const Variant& m, double menge) {
        anfuegen(QString::fromUtf8(tabelle), {{"Maßnahme", m}, {"menge", Variant(menge)}});
    };
    // Interleaved, so that the keys of one measure's lines are not adjacent.
    zeile("Maßnahmendünger", m1, 1);
    zeile("Maßnahmendünger", m2, 2);
    zeile("Maßnahmendünger", spaet, 3);
    zeile("Maßnahmendünger", m1, 4);
    zeile("Maßnahmendünger", anders, 5);
    zeile("Maßnahmendünger", m2, 6);
    zeile("Maßnahmensaatgut", m2, 7);

    const QString bedingung = QStringLiteral("Anbau = ? and Datum >= ? and Datum <= ?");
    const QList<Variant> werte{a, Variant(QStringLiteral("20150101")), Variant(QStringLiteral("20151031"))};
    DataSource einzeln;
    einzeln.setDatabaseName(folders.dataFile(BetriebDatei));
    Massnahmenzeilen z;
    z.vorlesen(bedingung, werte);

    struct Fall {
        const char* was;
        const char* tabelle;
        Variant massnahme;
        std::vector<double> mengen;
    };
    const Fall faelle[] = {
        {"first measure", "Maßnahmendünger", m1, {1, 4}},
        {"second measure", "Maßnahmendünger", m2, {2, 6}},
        {"another table", "Maßnahmensaatgut", m2, {7}},
        {"a table without its lines", "Maßnahmensaatgut", m1, {}},
        {"a named measure without lines", "Maßnahmendünger", ohne, {}},
        {"outside the period, read alone", "Maßnahmendünger", spaet, {3}},
        {"another cropping record, read alone", "Maßnahmendünger", anders, {5}},
        {"an empty key", "Maßnahmendünger", Variant::null(), {}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(mengen(z, einzeln, QString::fromUtf8(f.tabelle), f.massnahme), f.mengen) << f.was;

    // What was read stays until the measures are forgotten; then every measure is read alone, as it is now.
    zeile("Maßnahmendünger", m1, 8);
    EXPECT_EQ(mengen(z, einzeln, QStringLiteral("Maßnahmendünger"), m1), (std::vector<double>{1, 4}));
    z.vergessen();
    EXPECT_EQ(mengen(z, einzeln, QStringLiteral("Maßnahmendünger"), m1), (std::vector<double>{1, 4, 8}));

    // A table the database does not know fails for the caller, each time it is asked for.
    z.vorlesen(bedingung, werte);
    for (int i = 0; i < 2; ++i)
        EXPECT_THROW(mengen(z, einzeln, QStringLiteral("Maßnahmengibtsnicht"), m1), RuntimeError);
    EXPECT_EQ(mengen(z, einzeln, QStringLiteral("Maßnahmendünger"), m1), (std::vector<double>{1, 4, 8}));

    // A condition the database refuses names no measure, so that none misses a line written since.
    zeile("Maßnahmendünger", m1, 9);
    EXPECT_THROW(z.vorlesen(QStringLiteral("gibtsnicht = ?"), {a}), RuntimeError);
    EXPECT_EQ(mengen(z, einzeln, QStringLiteral("Maßnahmendünger"), m1), (std::vector<double>{1, 4, 8, 9}));

    // Chosen through their cropping records: the measures of the period on the records of 2015, each table read
    // once for all of them (a line written after that is not among them); a refused condition on the records
    // leaves each measure to be read alone.
    const QString von = QStringLiteral("20150101"), bis = QStringLiteral("20151031");
    z.anbauVorlesen(QStringLiteral("Jahr = ?"), {Variant(std::int16_t(2015))}, von, bis);
    EXPECT_EQ(mengen(z, einzeln, QStringLiteral("Maßnahmendünger"), m1), (std::vector<double>{1, 4, 8, 9}));
    zeile("Maßnahmendünger", m1, 10);
    zeile("Maßnahmendünger", anders, 11);
    EXPECT_EQ(mengen(z, einzeln, QStringLiteral("Maßnahmendünger"), m1), (std::vector<double>{1, 4, 8, 9}));
    EXPECT_EQ(mengen(z, einzeln, QStringLiteral("Maßnahmendünger"), anders), (std::vector<double>{5}));
    EXPECT_EQ(mengen(z, einzeln, QStringLiteral("Maßnahmendünger"), spaet), (std::vector<double>{3}));
    EXPECT_NO_THROW(z.anbauVorlesen(QStringLiteral("gibtsnicht = ?"), {a}, von, bis));
    EXPECT_EQ(mengen(z, einzeln, QStringLiteral("Maßnahmendünger"), m1), (std::vector<double>{1, 4, 8, 9, 10}));
}

} // namespace
} // namespace fq::test
