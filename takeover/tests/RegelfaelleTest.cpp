// The rule sets case by case: every key table holds two old rows, old keys 5 and 9 (new keys 1 and 2); each case
// gives one row of a table its old references and reads what the new row holds. A key with its row gives the row's
// new key, 0 stays 0, Null stays Null, a key without a row (7, or one above every key) gives 0; the figures
// beside the references stay as copied. The key tables' rows are the cases of their own rule sets.

#include "takeover/tests/UebernahmeTest.h"

#include "takeover/Regelwerk.h"

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

Variant N() { return Variant::null(); }

// A memo over several long-value pages, with characters beyond one byte.
QString Anmerkung()
{
    QString s;
    for (int i = 0; i < 900; ++i)
        s += u"Gülle Öd-Berg € %1; "_s.arg(i);
    return s;
}

struct Fall {
    QString tabelle;
    Felder alt;     // the old row (of a key table: its row with the old key 5)
    Felder soll;    // the new row
};

const QList<Fall>& Faelle()
{
    static const QList<Fall> f = {
        {u"Dtrans"_s, {{u"dünger"_s, 9}}, {{u"dünger"_s, 2}}},
        {u"Vieh"_s, {{u"dünger"_s, N()}, {u"Dünger2"_s, 9}}, {{u"dünger"_s, N()}, {u"Dünger2"_s, 2}}},
        {u"Erntegüter"_s, {{u"einheit"_s, N()}, {u"Qualitätskriterium1"_s, 9}, {u"Qualitätskriterium2"_s, N()}},
         {{u"einheit"_s, N()}, {u"Qualitätskriterium1"_s, 2}, {u"Qualitätskriterium2"_s, N()}}},
        {u"Dünger"_s, {{u"einheit"_s, 9}, {u"preis"_s, Variant(Currency::fromScaled(1))}, {u"Anmerkung"_s, Anmerkung()}},
         {{u"einheit"_s, 2}, {u"preis"_s, 0.0001}, {u"Anmerkung"_s, Anmerkung()}}},
        {u"Eigentümer"_s, {{u"Nebenleistung"_s, 9}}, {{u"Nebenleistung"_s, 2}}},
        {u"Wetterdetails"_s, {{u"monat"_s, 9}}, {{u"monat"_s, 2}}},
        {u"Düngerplandetails"_s, {{u"anbau"_s, 1000}, {u"dünger"_s, 5}, {u"düngerplan"_s, 9}},
         {{u"anbau"_s, 0}, {u"dünger"_s, 1}, {u"düngerplan"_s, 2}}},
        {u"Wirtschaftsdüngerwirkung"_s, {{u"anbau"_s, 9}, {u"dünger"_s, N()}}, {{u"anbau"_s, 2}, {u"dünger"_s, N()}}},
        {u"Kulturen"_s,
         {{u"Erntegut"_s, N()}, {u"Ernterückstand"_s, 9}, {u"ECGruppe"_s, 5}, {u"ausgleichszahlung3"_s, N()},
          {u"ausgleichszahlung4"_s, 9}},
         {{u"Erntegut"_s, N()}, {u"Ernterückstand"_s, 2}, {u"ECGruppe"_s, 1}, {u"ausgleichszahlung3"_s, N()},
          {u"ausgleichszahlung4"_s, 2}}},
        {u"Maschinen"_s, {{u"Fahrer"_s, 9}, {u"Oeklgruppe"_s, 9}}, {{u"Fahrer"_s, 2}, {u"Oeklgruppe"_s, 2}}},
        {u"Sorten"_s, {{u"einheit"_s, N()}, {u"Kultur1"_s, 9}, {u"Kultur2"_s, 0}, {u"saatstufe1"_s, 5}},
         {{u"einheit"_s, N()}, {u"Kultur1"_s, 2}, {u"Kultur2"_s, 0}, {u"saatstufe1"_s, 1}}},
        {u"Ausnutzung"_s, {{u"kultur"_s, 9}, {u"dünger"_s, 5}}, {{u"kultur"_s, 2}, {u"dünger"_s, 1}}},
        {u"Fruchtfolgen"_s, {{u"Kultur1"_s, 9}, {u"Kultur5"_s, N()}, {u"Kultur10"_s, 5}},
         {{u"Kultur1"_s, 2}, {u"Kultur5"_s, N()}, {u"Kultur10"_s, 1}}},
        {u"Feldstücke"_s, {{u"Fruchtfolge"_s, 0}}, {{u"Fruchtfolge"_s, 0}}},
        {u"Grundstücke"_s, {{u"Eigentümer"_s, 1000}, {u"feldstück"_s, 9}}, {{u"Eigentümer"_s, 0}, {u"feldstück"_s, 2}}},
        {u"Entwicklungsstadien"_s, {{u"gruppe"_s, 7}}, {{u"gruppe"_s, 0}}},
        {u"Anbau"_s,
         {{u"feldstück"_s, 9}, {u"kultur"_s, 1000}, {u"Sorte"_s, 5}, {u"ausgleichszahlung3"_s, N()},
          {u"ausgleichszahlung8"_s, 9}, {u"EC"_s, 9}},
         {{u"feldstück"_s, 2}, {u"kultur"_s, 0}, {u"Sorte"_s, 1}, {u"ausgleichszahlung3"_s, N()},
          {u"ausgleichszahlung8"_s, 2}, {u"EC"_s, 9}}},
        {u"Maßnahmenarten"_s, {{u"Maschine1"_s, 1000}, {u"Maschine2"_s, 9}, {u"Ak1"_s, 9}, {u"Bonitur1"_s, N()}},
         {{u"Maschine1"_s, 0}, {u"Maschine2"_s, 2}, {u"Ak1"_s, 2}, {u"Bonitur1"_s, N()}}},
        {u"Maßnahmen"_s,
         {{u"MaßnahmenArt"_s, 9}, {u"anbau"_s, 9}, {u"feldstück"_s, 5}, {u"kultur"_s, 9}, {u"Sorte"_s, 0},
          {u"Bonitur1"_s, 9}, {u"Bonitur2"_s, N()}},
         {{u"MaßnahmenArt"_s, 2}, {u"anbau"_s, 2}, {u"feldstück"_s, 1}, {u"kultur"_s, 2}, {u"Sorte"_s, 0},
          {u"Bonitur1"_s, 2}, {u"Bonitur2"_s, N()}}},
        {u"Maßnahmensaatgut"_s,
         {{u"Maßnahme"_s, 9}, {u"Saatgut"_s, 9}, {u"einheit"_s, 9}, {u"Lagerstelle"_s, N()}, {u"saatstufe"_s, 9},
          {u"menge"_s, 12.5}},
         {{u"Maßnahme"_s, 2}, {u"Saatgut"_s, 2}, {u"einheit"_s, 2}, {u"Lagerstelle"_s, N()}, {u"saatstufe"_s, 2},
          {u"menge"_s, 12.5}}},
        {u"Maßnahmendünger"_s, {{u"Maßnahme"_s, 5}, {u"dünger"_s, 9}, {u"einheit"_s, 9}, {u"Lagerstelle"_s, N()}},
         {{u"Maßnahme"_s, 1}, {u"dünger"_s, 2}, {u"einheit"_s, 2}, {u"Lagerstelle"_s, N()}}},
        {u"Maßnahmenpflschm"_s, {{u"Maßnahme"_s, 9}, {u"pflschm"_s, 9}, {u"einheit"_s, 0}, {u"Lagerstelle"_s, 9}},
         {{u"Maßnahme"_s, 2}, {u"pflschm"_s, 2}, {u"einheit"_s, 0}, {u"Lagerstelle"_s, 2}}},
        {u"Maßnahmenarbeitskräfte"_s, {{u"Maßnahme"_s, 9}, {u"arbeitskraft"_s, 9}, {u"Stunden"_s, 1.5}},
         {{u"Maßnahme"_s, 2}, {u"arbeitskraft"_s, 2}, {u"Stunden"_s, 1.5}}},
        {u"Maßnahmenmaschinen"_s, {{u"Maßnahme"_s, 9}, {u"maschine"_s, 5}}, {{u"Maßnahme"_s, 2}, {u"maschine"_s, 1}}},
        {u"Maßnahmenartikel"_s, {{u"Maßnahme"_s, 9}, {u"Artikel"_s, 9}, {u"einheit"_s, 5}, {u"Artikelnummer"_s, 17}},
         {{u"Maßnahme"_s, 2}, {u"Artikel"_s, 2}, {u"einheit"_s, 1}, {u"Artikelnummer"_s, 17}}},
        {u"Maßnahmenausgleichszahlungen"_s, {{u"Maßnahme"_s, 9}, {u"Ausgleichszahlung"_s, 9}, {u"einheit"_s, 9}},
         {{u"Maßnahme"_s, 2}, {u"Ausgleichszahlung"_s, 2}, {u"einheit"_s, 2}}},
        {u"Maßnahmennebenleistungen"_s, {{u"Maßnahme"_s, 9}, {u"Nebenleistung"_s, 9}, {u"einheit"_s, N()}},
         {{u"Maßnahme"_s, 2}, {u"Nebenleistung"_s, 2}, {u"einheit"_s, N()}}},
        {u"Maßnahmenernterückstände"_s,
         {{u"Maßnahme"_s, 9}, {u"Ernterückstand"_s, 9}, {u"einheit"_s, N()}, {u"Lagerstelle"_s, 9}},
         {{u"Maßnahme"_s, 2}, {u"Ernterückstand"_s, 2}, {u"einheit"_s, N()}, {u"Lagerstelle"_s, 2}}},
        {u"Maßnahmenerntegüter"_s,
         {{u"Maßnahme"_s, 9}, {u"Erntegut"_s, 9}, {u"Qual1"_s, 9}, {u"Qual5"_s, 0}, {u"Qual6"_s, N()},
          {u"Qual10"_s, 5}, {u"Qual1wert"_s, 78.5}},
         {{u"Maßnahme"_s, 2}, {u"Erntegut"_s, 2}, {u"Qual1"_s, 2}, {u"Qual5"_s, 0}, {u"Qual6"_s, N()},
          {u"Qual10"_s, 1}, {u"Qual1wert"_s, 78.5}}},
    };
    return f;
}

class RegelfaelleTest : public UebernahmeTest {};

TEST_F(RegelfaelleTest, EveryRuleSetRenumbersItsReferencesAndKeepsTheRest)
{
    QList<JetTabelle> alt = Altbetrieb(QStringLiteral("Regelfälle"));
    for (const Kopiertabelle& k : Kopierliste()) {
        if (!k.schluessel)
            continue;
        JetTabelle& t = Tabelle(alt, k.name);
        t.zeilen.clear();
        for (int schluessel : {5, 9})
            Anfuegen(t, {{AlterSchluesselFeld(k.name), schluessel}, {QStringLiteral("Lnummer"), schluessel}});
    }
    for (const Fall& f : Faelle()) {
        JetTabelle& t = Tabelle(alt, f.tabelle);
        if (Block(f.tabelle) == 0) {
            Anfuegen(t, f.alt);
            continue;
        }
        for (const auto& [feld, wert] : f.alt)
            t.zeilen.front()[t.spalte(feld)] = wert;
    }
    // A field the new table no longer has is named once in the farm's summary.
    JetTabelle& dtrans = Tabelle(alt, QStringLiteral("Dtrans"));
    dtrans.spalten.append({QStringLiteral("Altfeld"), FieldType::Long});
    for (auto& z : dtrans.zeilen)
        z.append(Variant(3));
    altSchreiben(QStringLiteral("FQ100001.MDB"), alt);
    ASSERT_TRUE(uebernehmen({msg::Yes, msg::OK, msg::OK})) << driver.lastBox().prompt.toStdString();

    for (const Fall& f : Faelle())
        for (const auto& [feld, soll] : f.soll) {
            const QList<Variant> werte = spalte(QStringLiteral("Regelfälle.0801"), f.tabelle, feld);
            ASSERT_FALSE(werte.isEmpty()) << f.tabelle.toStdString();
            const Variant& ist = werte.front();
            const bool gleich = ist.isNull() == soll.isNull()
                                && (ist.isNull() || (soll.isNumeric() ? ist.toDouble() == soll.toDouble()
                                                                      : ist.toString() == soll.toString()));
            EXPECT_TRUE(gleich) << f.tabelle.toStdString() << "." << feld.toStdString() << ": "
                                << (ist.isNull() ? std::string("Null") : ist.toString().toStdString());
        }
    const QString zusammenfassung = driver.boxes()[1].prompt;
    EXPECT_EQ(zusammenfassung.count(QStringLiteral("Dtrans.Altfeld")), 1) << zusammenfassung.toStdString();
    for (const char* verweis : {"Grundstücke.Eigentümer: 1000", "Anbau.kultur: 1000", "Maßnahmenarten.Maschine1: 1000",
                                "Entwicklungsstadien.Gruppe: 7", "Düngerplandetails.Anbau: 1000"})
        EXPECT_TRUE(zusammenfassung.contains(QString::fromUtf8(verweis))) << verweis;
}

} // namespace
} // namespace fq::test
