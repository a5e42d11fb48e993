// The copy of an old farm through the window: new keys in the order of the old ones, references renumbered
// (0 and Null kept, a key without its row 0 and listed), the key map cleared for the second farm, the tractors of
// the machines, and the rule sets' own values.

#include "takeover/tests/UebernahmeTest.h"

#include "data/DatenbankAnpassen.h"
#include "data/Kennwort.h"

namespace fq::test {
namespace {

using Liste = QList<Variant>;

Variant N() { return Variant::null(); }

bool gleich(const QList<Variant>& ist, const QList<Variant>& soll)
{
    if (ist.size() != soll.size())
        return false;
    for (int i = 0; i < ist.size(); ++i) {
        if (ist[i].isNull() != soll[i].isNull())
            return false;
        if (!ist[i].isNull() && ist[i].toDouble() != soll[i].toDouble())
            return false;
    }
    return true;
}

QString text(const QList<Variant>& werte)
{
    QStringList t;
    for (const Variant& v : werte)
        t << (v.isNull() ? QStringLiteral("Null") : v.toString());
    return t.join(u' ');
}

#define EXPECT_WERTE(ist, ...)                                                                                         \
    do {                                                                                                               \
        const QList<Variant> ist_ = (ist);                                                                             \
        const QList<Variant> soll_ = __VA_ARGS__;                                                                      \
        EXPECT_TRUE(gleich(ist_, soll_)) << text(ist_).toStdString() << " statt " << text(soll_).toStdString();     \
    } while (0)

class TabellenkopieTest : public UebernahmeTest {
protected:
    // The old farm of the key cases: harvest goods 5, 9 and 12; crops referring to them; ÖKL groups by their
    // number; machines with their tractors.
    QList<JetTabelle> schluesselbetrieb(const QString& name)
    {
        QList<JetTabelle> alt = Altbetrieb(name);
        JetTabelle& erntegueter = Tabelle(alt, QStringLiteral("Erntegüter"));
        erntegueter.zeilen.clear();
        for (int k : {12, 5, 9})
            Anfuegen(erntegueter, {{QStringLiteral("Lnummer"), k}, {QStringLiteral("nummer"), Variant::integer(std::int16_t(k))}});
        JetTabelle& kulturen = Tabelle(alt, QStringLiteral("Kulturen"));
        kulturen.zeilen.clear();
        int n = 0;
        for (const Variant& gut : {Variant(9), Variant(0), Variant(99), N(), Variant(12)})
            Anfuegen(kulturen, {{QStringLiteral("Lnummer"), ++n}, {QStringLiteral("nummer"), Variant::integer(std::int16_t(n))},
                                {QStringLiteral("Erntegut"), gut}});
        JetTabelle& gruppen = Tabelle(alt, QStringLiteral("OEKLGruppen"));
        gruppen.zeilen.clear();
        Anfuegen(gruppen, {{QStringLiteral("Lnummer"), 1}, {QStringLiteral("nummer"), Variant::integer(7)}});
        Anfuegen(gruppen, {{QStringLiteral("Lnummer"), 2}, {QStringLiteral("nummer"), Variant::integer(3)}});
        JetTabelle& maschinen = Tabelle(alt, QStringLiteral("Maschinen"));
        maschinen.zeilen.clear();
        Anfuegen(maschinen, {{QStringLiteral("Lnummer"), 7}, {QStringLiteral("nummer"), Variant::integer(2)},
                             {QStringLiteral("Zugmaschine"), 0}, {QStringLiteral("Oeklgruppe"), 7}});
        Anfuegen(maschinen, {{QStringLiteral("Lnummer"), 3}, {QStringLiteral("nummer"), Variant::integer(1)},
                             {QStringLiteral("Zugmaschine"), 7}, {QStringLiteral("Oeklgruppe"), 3}});
        Anfuegen(maschinen, {{QStringLiteral("Lnummer"), 10}, {QStringLiteral("nummer"), Variant::integer(3)},
                             {QStringLiteral("Zugmaschine"), N()}, {QStringLiteral("Oeklgruppe"), 5}});
        return alt;
    }
};

TEST_F(TabellenkopieTest, KeysFollowTheOldOrderAndEveryReferenceFindsItsRowsNewKey)
{
    altSchreiben(QStringLiteral("FQ100001.MDB"), schluesselbetrieb(QStringLiteral("Schlüssel")));
    // The second farm has one harvest good: a reference to the first farm's key 9 finds no row of its own.
    QList<JetTabelle> zweiter = schluesselbetrieb(QStringLiteral("Zweiter"));
    JetTabelle& gueter = Tabelle(zweiter, QStringLiteral("Erntegüter"));
    gueter.zeilen.clear();
    Anfuegen(gueter, {{QStringLiteral("Lnummer"), 12}, {QStringLiteral("nummer"), Variant::integer(1)}});
    altSchreiben(QStringLiteral("FQ100002.MDB"), zweiter);
    ASSERT_TRUE(uebernehmen({msg::Yes, msg::OK, msg::Yes, msg::OK, msg::OK}));

    const QString a = QStringLiteral("Schlüssel.0801");
    EXPECT_WERTE(spalte(a, QStringLiteral("Erntegüter"), QStringLiteral("Lnummer"), QStringLiteral("nummer")), {1, 2, 3});
    EXPECT_WERTE(spalte(a, QStringLiteral("Kulturen"), QStringLiteral("Erntegut"), QStringLiteral("nummer")),
                 {2, 0, 0, N(), 3});
    EXPECT_WERTE(spalte(a, QStringLiteral("OEKLGruppen"), QStringLiteral("nummer")), {3, 7});
    // Machines in the order of their old keys 3, 7, 10: tractor 7 is the new machine 2.
    EXPECT_WERTE(spalte(a, QStringLiteral("Maschinen"), QStringLiteral("nummer")), {1, 2, 3});
    EXPECT_WERTE(spalte(a, QStringLiteral("Maschinen"), QStringLiteral("Zugmaschine")), {2, 0, N()});
    EXPECT_WERTE(spalte(a, QStringLiteral("Maschinen"), QStringLiteral("Oeklgruppe")), {1, 2, 0});
    const QString zusammenfassung = driver.boxes()[1].prompt;
    EXPECT_TRUE(zusammenfassung.contains(QStringLiteral("Kulturen.Erntegut: 99 (1 Verweise)"))) << zusammenfassung.toStdString();
    EXPECT_TRUE(zusammenfassung.contains(QStringLiteral("Maschinen.Oeklgruppe: 5 (1 Verweise)")))
        << zusammenfassung.toStdString();

    const QString b = QStringLiteral("Zweiter.0801");
    EXPECT_WERTE(spalte(b, QStringLiteral("Kulturen"), QStringLiteral("Erntegut"), QStringLiteral("nummer")),
                 {0, 0, 0, N(), 1});
}

TEST_F(TabellenkopieTest, RuleSetsGiveTheirFieldsTheirNewValues)
{
    QList<JetTabelle> alt = Altbetrieb(QStringLiteral("Regeln"));
    JetTabelle& psm = Tabelle(alt, QStringLiteral("Pflanzenschutzmittel"));
    Anfuegen(psm, {{QStringLiteral("Lnummer"), 40}, {QStringLiteral("nummer"), Variant::integer(1)}});
    JetTabelle& lager = Tabelle(alt, QStringLiteral("Lagerstellen"));
    Anfuegen(lager, {{QStringLiteral("Lnummer"), 30}, {QStringLiteral("nummer"), Variant::integer(1)}});
    JetTabelle& buchungen = Tabelle(alt, QStringLiteral("Lagerbuchungen"));
    for (const auto& [nummer, art] : {std::pair{1, Variant::integer(2)}, {2, Variant::integer(7)}, {3, N()}})
        Anfuegen(buchungen, {{QStringLiteral("Lnummer"), nummer}, {QStringLiteral("Nummer"), nummer},
                             {QStringLiteral("Art"), art}, {QStringLiteral("Artikel"), 40}, {QStringLiteral("Lager"), 30},
                             {QStringLiteral("Maßnahme"), 0}});
    JetTabelle& bonituren = Tabelle(alt, QStringLiteral("Bonituren"));
    Setzen(bonituren, QStringLiteral("IP"), N());
    Setzen(bonituren, QStringLiteral("UBAG"), Variant::integer(-1));
    JetTabelle& tierarten = Tabelle(alt, QStringLiteral("Tierarten"));
    tierarten.zeilen.clear();
    for (int k : {2, 4})
        Anfuegen(tierarten, {{QStringLiteral("Lnummer"), k}, {QStringLiteral("nummer"), Variant::integer(std::int16_t(k))}});
    Anfuegen(Tabelle(alt, QStringLiteral("Vieh")), {{QStringLiteral("Lnummer"), 1}, {QStringLiteral("TierartL"), 4}});
    JetTabelle& anbau = Tabelle(alt, QStringLiteral("Anbau"));
    Anfuegen(anbau, {{QStringLiteral("Lnummer"), 8}, {QStringLiteral("EC"), 5}});
    JetTabelle& massnahmen = Tabelle(alt, QStringLiteral("Maßnahmen"));
    for (const auto& [nummer, ec] : {std::pair{3, -1}, {4, 5}})
        Anfuegen(massnahmen, {{QStringLiteral("Lnummer"), nummer}, {QStringLiteral("EC"), ec}, {QStringLiteral("anbau"), 8}});
    JetTabelle& ernte = Tabelle(alt, QStringLiteral("Maßnahmenerntegüter"));
    Anfuegen(ernte, {{QStringLiteral("Lnummer"), 1}, {QStringLiteral("Maßnahme"), 4}, {QStringLiteral("Lagerstelle"), 30},
                     {QStringLiteral("Qual5"), 0}, {QStringLiteral("Qual5wert"), 12.5}});
    Setzen(Tabelle(alt, QStringLiteral("Einstellungenspeziell")), QStringLiteral("Emailadresse"),
           Variant(QStringLiteral("x7#Q2")));
    altSchreiben(QStringLiteral("FQ100001.MDB"), alt);
    ASSERT_TRUE(uebernehmen({msg::Yes, msg::OK, msg::OK})) << driver.lastBox().prompt.toStdString();

    const QString d = QStringLiteral("Regeln.0801");
    const Variant psmNeu = spalte(d, QStringLiteral("Pflanzenschutzmittel"), QStringLiteral("Lnummer"), QStringLiteral("nummer")).last();
    const Variant lagerNeu = spalte(d, QStringLiteral("Lagerstellen"), QStringLiteral("Lnummer"), QStringLiteral("nummer")).last();
    EXPECT_WERTE(spalte(d, QStringLiteral("Lagerbuchungen"), QStringLiteral("Artikel"), QStringLiteral("Nummer")), {psmNeu, 0, 0});
    EXPECT_WERTE(spalte(d, QStringLiteral("Lagerbuchungen"), QStringLiteral("Art"), QStringLiteral("Nummer")), {2, 7, N()});
    EXPECT_WERTE(spalte(d, QStringLiteral("Lagerbuchungen"), QStringLiteral("Lager"), QStringLiteral("Nummer")),
                 {lagerNeu, lagerNeu, lagerNeu});
    EXPECT_WERTE(spalte(d, QStringLiteral("Bonituren"), QStringLiteral("IP")), {0});
    EXPECT_WERTE(spalte(d, QStringLiteral("Bonituren"), QStringLiteral("UBAG")), {-1});
    EXPECT_WERTE(spalte(d, QStringLiteral("Tierarten"), QStringLiteral("Lnummer")), {2, 4});
    EXPECT_WERTE(spalte(d, QStringLiteral("Vieh"), QStringLiteral("TierartL")), {4});
    EXPECT_WERTE(spalte(d, QStringLiteral("Anbau"), QStringLiteral("EC")), {5});
    EXPECT_WERTE(spalte(d, QStringLiteral("Maßnahmen"), QStringLiteral("EC")), {0, 5});
    EXPECT_WERTE(spalte(d, QStringLiteral("Maßnahmen"), QStringLiteral("anbau")), {1, 1});
    EXPECT_WERTE(spalte(d, QStringLiteral("Maßnahmenerntegüter"), QStringLiteral("Maßnahme")), {2});
    EXPECT_WERTE(spalte(d, QStringLiteral("Maßnahmenerntegüter"), QStringLiteral("Lagerstelle")), {lagerNeu});
    EXPECT_WERTE(spalte(d, QStringLiteral("Maßnahmenerntegüter"), QStringLiteral("Qual5")), {0});
    EXPECT_WERTE(spalte(d, QStringLiteral("Maßnahmenerntegüter"), QStringLiteral("Qual6")), {N()});
    EXPECT_WERTE(spalte(d, QStringLiteral("Maßnahmenerntegüter"), QStringLiteral("Qual5wert")), {12.5});
    EXPECT_WERTE(spalte(d, QStringLiteral("System"), QStringLiteral("Version"), QStringLiteral("Version")), {0});
    EXPECT_WERTE(spalte(d, QStringLiteral("System"), QStringLiteral("datenbankversion3"), QStringLiteral("Version")), {0});
    EXPECT_WERTE(spalte(d, QStringLiteral("System"), QStringLiteral("programmversion1"), QStringLiteral("Version")),
                 {int(ProgrammVersion.haupt)});
    const QList<Variant> kennwort =
        spalte(d, QStringLiteral("Einstellungenspeziell"), QStringLiteral("Emailadresse"), QStringLiteral("Emailadresse"));
    ASSERT_EQ(kennwort.size(), 1);
    EXPECT_EQ(kennwort[0].toString(), KeinKennwort);
}

} // namespace
} // namespace fq::test
