// The revenue, input and working-hour windows on a test farm, printed from their buttons into the recording
// engine: the valuation of each group's input lines, the lines of the chosen items, the field parts, the group
// options and their projects, the item list's "Alle", the percentages and the print runs that find nothing, are
// stopped or print a line taller than a page.

#include "reports/operating/Betriebsauswertungen.h"

#include "platform/pages/PageModel.h"
#include "platform/report/ReportStatus.h"
#include "reports/Berichtskatalog.h"
#include "reports/Berichtslauf.h"
#include "reports/Berichtsuebergabe.h"
#include "platform/runtime/Conversions.h"
#include "reports/tests/support/BerichteTest.h"
#include "ui/Globals.h"

#include <QDir>
#include <algorithm>
#include <tuple>

namespace fq::test {
namespace {

using Werte = std::vector<std::pair<QString, Variant>>;

Variant d(double v) { return Variant(v); }
Variant i16(int v) { return Variant(std::int16_t(v)); }
Variant cur(double v) { return Variant(Currency::fromDouble(v)); }

// One text per line: every value of the three line kinds that the window hands over, "|" between them; printed
// `zeilen` times per record.
QString zeilenprojekt(const QString& werte, int zeilen = 1)
{
    QStringList zeile;
    for (int i = 0; i < zeilen; ++i)
        zeile << QStringLiteral(R"({ "columns": [ { "width": 590, "text": "%1" } ] })").arg(werte);
    return QStringLiteral(R"({ "format": "flurantis-report", "version": 1,
      "page": { "width": 600, "height": 200, "margins": { "left": 5, "top": 5, "right": 5, "bottom": 5 } },
      "body": [ { "type": "table", "name": "T", "captions": false, "lines": [ %1 ] } ] })")
        .arg(zeile.join(QLatin1Char(',')));
}

QString z(const char* name) { return QStringLiteral("Format(Datenzeile.%1, \\\"0.0000\\\")").arg(QString::fromUtf8(name)); }
QString verbunden(const QStringList& teile) { return teile.join(QStringLiteral(" & \\\"|\\\" & ")); }

const QString Ertragswerte = verbunden({QStringLiteral("Datenzeile.Bezeichnung"), z("kg"), z("Betrag"), z("EntzugKgN"),
                                        z("EntzugKgP2O5"), z("EntzugKgK2O"), z("Preis"), QStringLiteral("SummeZeilen"),
                                        QStringLiteral("If(AnzeigeEntzug, \\\"Entzug\\\", \\\"\\\")")});
const QString Mittelwerte = verbunden({QStringLiteral("Datenzeile.Bezeichnung"), z("kg"), z("Betrag"), z("NAbLager"),
                                       z("NFeldf"), z("NOepul"), z("NCC"), z("P2O5"), z("K2O"), z("Preis"),
                                       QStringLiteral("SummeZeilen")});
const QString Stundenwerte =
    verbunden({QStringLiteral("Datenzeile.Datum"), QStringLiteral("Datenzeile.Taetigkeit"), QStringLiteral("Datenzeile.SchlagNr"),
               QStringLiteral("Datenzeile.SchlagBezeichnung"), QStringLiteral("Datenzeile.Teil"),
               QStringLiteral("Datenzeile.AK_MaschineBezeichnung"), z("Stunden"), z("BetragProStunde"), z("Betrag")});

class BetriebsberichteTest : public BerichteTest {
protected:
    BetriebsberichteTest()
    {
        projektAnlegen(QStringLiteral("Betriebserträge_Test.lst"), zeilenprojekt(Ertragswerte));
        projektAnlegen(QStringLiteral("Betriebsmittel_Test.lst"), zeilenprojekt(Mittelwerte));
        projektAnlegen(QStringLiteral("Einsatzstunden_Test.lst"), zeilenprojekt(Stundenwerte));
        projektAnlegen(QStringLiteral("Betriebsmittel_Einheit.lst"),
                       zeilenprojekt(verbunden({QStringLiteral("Datenzeile.Bezeichnung"), QStringLiteral("Datenzeile.Einheit")})));
        weizen = kulturAnlegen(10, QStringLiteral("Weizen"), QStringLiteral("WW"), 0);
        gerste = kulturAnlegen(20, QStringLiteral("Gerste"), QStringLiteral("WG"), 0);
        kg = einheit(1);
        dt = einheit(100);
        t = einheit(1000);
    }

    Variant anbau(int feld, int teil = 0, const Variant& kultur = Variant(), int jahr = 2014)
    {
        const Variant k = kultur.isEmpty() ? weizen : kultur;
        return anfuegen(QStringLiteral("Anbau"),
                        {{"Jahr", i16(jahr)}, {"Variante", i16(0)}, {"feldstück", Variant(std::int32_t(feld))},
                         {"feldstücknummer", i16(feld)}, {"feldstückbezeichnung", Variant(QStringLiteral("Feld %1").arg(feld))},
                         {"Teil", i16(teil)}, {"frucht", i16(1)}, {"teilfläche", cur(2)}, {"kultur", k},
                         {"kulturnummer", i16(k == weizen ? 10 : 20)},
                         {"kulturbezeichnung", Variant(k == weizen ? QStringLiteral("Weizen") : QStringLiteral("Gerste"))},
                         {"Sorte", Variant(std::int32_t(0))}, {"Sortenummer", i16(0)}, {"SorteBezeichnung", Variant(QStringLiteral("-"))}});
    }
    Variant massnahme(const Variant& a, double bflaeche, const QString& datum = QStringLiteral("20140501"),
                      const QString& art = QStringLiteral("Ernte"))
    {
        auto rs = db.openRecordset(QStringLiteral("Select * from Anbau where Lnummer = ?"), {a});
        return anfuegen(QStringLiteral("Maßnahmen"),
                        {{"anbau", a}, {"datum", Variant(datum)}, {"Maßnahmenartbezeichnung", Variant(art)},
                         {"feldstück", rs->Fields(QStringLiteral("feldstück")).Value()},
                         {"feldstücknummer", rs->Fields(QStringLiteral("feldstücknummer")).Value()},
                         {"feldstückbezeichnung", rs->Fields(QStringLiteral("feldstückbezeichnung")).Value()},
                         {"Teil", rs->Fields(QStringLiteral("Teil")).Value()}, {"fläche", cur(bflaeche)},
                         {"BFläche", cur(bflaeche)}});
    }
    Variant einheit(double faktor)
    {
        return anfuegen(QStringLiteral("Einheiten"), {{"bezeichnung", Variant(QStringLiteral("E%1").arg(faktor))},
                                                       {"Kurzbezeichnung", Variant(QStringLiteral("E"))},
                                                       {"faktor", cur(faktor)}});
    }
    Variant posten(const QString& tabelle, int nummer, const QString& name, const QString& namensfeld = QStringLiteral("bezeichnung"))
    {
        return anfuegen(tabelle, {{"nummer", i16(nummer)}, {namensfeld, Variant(name)}});
    }
    // An input line, entered per hectare unless the values say otherwise.
    Variant eingabe(const QString& tabelle, const Variant& m, const Werte& werte)
    {
        const bool stunden = tabelle == QStringLiteral("Maßnahmenmaschinen") || tabelle == QStringLiteral("Maßnahmenarbeitskräfte");
        return anfuegen(tabelle, ergaenzt({{"Maßnahme", m}, {stunden ? "Kosteneingabe" : "Preiseingabe", i16(1)}}, werte));
    }

    template <class F> F& fenster()
    {
        F& f = app().template form<F>();
        if (!f.visible())
            f.Show();
        return f;
    }
    // The printed lines of a preview of `projekt`.
    QStringList drucken(Berichtsfilter& f, const QString& projekt)
    {
        f.cboLLFilter.setText(projekt);
        EXPECT_EQ(f.cboLLFilter.text(), projekt);
        ui.letzteVorschau = {};
        aktionWaehlen(f, 0);
        return vorschautexte().filter(QStringLiteral("|"));
    }
    // A project of the user's report folder, which the settings then name.
    void eigenesProjekt(const QString& name, const QString& inhalt)
    {
        const QString eigene = folders.dataFile(QStringLiteral("Meine Berichte"));
        QDir().mkpath(eigene);
        projektAnlegen(name, inhalt, eigene);
        BetriebsEinstellungen.AuswertungPfad = eigene;
    }
    static QStringList eintraege(const ListControl& l)
    {
        QStringList e;
        for (int i = 0; i < l.listCount(); ++i)
            e << l.list(i).trimmed();
        return e;
    }

    Variant weizen, gerste, kg, dt, t;
};

TEST_F(BetriebsberichteTest, HarvestGoodsPerHectareAndPerPlotWithTheirWithdrawal)
{
    const Variant korn = posten(QStringLiteral("Erntegüter"), 1, QStringLiteral("Weizenkorn"));
    const Variant stroh = posten(QStringLiteral("Erntegüter"), 2, QStringLiteral("Stroh"));
    eingabe(QStringLiteral("Maßnahmenerntegüter"), massnahme(anbau(3), 2.5),
            {{"Erntegut", korn}, {"einheit", dt}, {"menge", d(40)}, {"preis", d(20)}, {"GesamtentzugN", d(2.1)}});
    eingabe(QStringLiteral("Maßnahmenerntegüter"), massnahme(anbau(4), 2.5),
            {{"Erntegut", stroh}, {"einheit", dt}, {"menge", d(40)}, {"preis", d(20)}, {"GesamtentzugN", d(2.1)},
             {"Preiseingabe", i16(0)}});
    AusBetriebsertraege& f = fenster<AusBetriebsertraege>();
    EXPECT_EQ(f.caption(), QStringLiteral(" Auswertung Betriebserträge"));
    EXPECT_EQ(f.fraModus.caption().trimmed(), QStringLiteral("Erntegüter"));
    EXPECT_EQ(eintraege(f.lstmodus), (QStringList{"1 Weizenkorn", "2 Stroh"}));
    EXPECT_EQ(drucken(f, QStringLiteral("Betriebserträge_Test")),
              (QStringList{"1 Weizenkorn|10000,0000|2000,0000|210,0000|0,0000|0,0000|0,2000|2|Entzug",
                           "2 Stroh|4000,0000|800,0000|84,0000|0,0000|0,0000|0,2000|2|Entzug"}));
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(BetriebsberichteTest, PaymentsCountInTheirOwnUnitAndResiduesLeftOnTheFieldReturnTheirNutrients)
{
    const Variant praemie = posten(QStringLiteral("Ausgleichszahlungen"), 1, QStringLiteral("Prämie"));
    const Variant kleinbetrag = posten(QStringLiteral("Ausgleichszahlungen"), 2, QStringLiteral("Kleinbetrag"));
    const Variant stroh = posten(QStringLiteral("Ernterückstände"), 1, QStringLiteral("Stroh"));
    const Variant m = massnahme(anbau(3), 2.5);
    eingabe(QStringLiteral("Maßnahmenausgleichszahlungen"), m,
            {{"Ausgleichszahlung", praemie}, {"einheit", t}, {"menge", d(1)}, {"preis", d(300)}});
    eingabe(QStringLiteral("Maßnahmenausgleichszahlungen"), m,
            {{"Ausgleichszahlung", kleinbetrag}, {"einheit", t}, {"menge", d(8)}, {"preis", d(0.125)}, {"Preiseingabe", i16(0)}});
    // Left on the field, entered for the plot: the return counts on the treated area all the same; carried away:
    // no nutrients.
    eingabe(QStringLiteral("Maßnahmenernterückstände"), m,
            {{"Ernterückstand", stroh}, {"einheit", kg}, {"menge", d(100)}, {"preis", d(0)}, {"Preiseingabe", i16(0)},
             {"Abtransportiert", i16(0)}, {"RücklieferungN", d(30)}});
    eingabe(QStringLiteral("Maßnahmenernterückstände"), m,
            {{"Ernterückstand", stroh}, {"einheit", kg}, {"menge", d(100)}, {"preis", d(0)}, {"Preiseingabe", i16(0)},
             {"Abtransportiert", i16(-1)}, {"RücklieferungN", d(30)}});

    AusBetriebsertraege& f = fenster<AusBetriebsertraege>();
    driver.click(*f.optPostengruppe(3));
    EXPECT_EQ(f.fraModus.caption().trimmed(), QStringLiteral("Ausgleichszahlungen"));
    EXPECT_EQ(drucken(f, QStringLiteral("Betriebserträge_Test")),
              (QStringList{"1 Prämie|2,5000|750,0000|0,0000|0,0000|0,0000|300,0000|2|",
                           "2 Kleinbetrag|8,0000|1,0000|0,0000|0,0000|0,0000|0,1300|2|"}));
    driver.click(*f.optPostengruppe(1));
    EXPECT_EQ(drucken(f, QStringLiteral("Betriebserträge_Test")),
              (QStringList{"1 Stroh|200,0000|0,0000|75,0000|0,0000|0,0000|0,0000|1|Entzug"}));
}

TEST_F(BetriebsberichteTest, FertiliserNitrogenByItsFactorsPhosphateAndPotash)
{
    const Variant nac = posten(QStringLiteral("Dünger"), 1, QStringLiteral("NAC"));
    const Variant pk = posten(QStringLiteral("Dünger"), 2, QStringLiteral("PK"));
    const Variant kalk = posten(QStringLiteral("Dünger"), 3, QStringLiteral("Kalk"));
    const Werte werte{{"einheit", t}, {"menge", d(20)}, {"preis", d(5)}, {"N", d(0.5)}, {"p", d(0.25)}, {"k", d(0.6)},
                      {"FaktorAÖPUL2007", d(87)}, {"FaktorJÖPUL2007", d(70)}, {"FaktorCC", d(80)}};
    eingabe(QStringLiteral("Maßnahmendünger"), massnahme(anbau(3), 1.5), ergaenzt(werte, {{"dünger", nac}}));
    eingabe(QStringLiteral("Maßnahmendünger"), massnahme(anbau(4), 1.5), ergaenzt(werte, {{"dünger", pk}, {"Preiseingabe", i16(0)}}));
    eingabe(QStringLiteral("Maßnahmendünger"), massnahme(anbau(6), 1.5), ergaenzt(werte, {{"dünger", kalk}, {"N", Variant::null()}}));
    const Variant capo = posten(QStringLiteral("Sorten"), 7, QStringLiteral("Capo"));
    eingabe(QStringLiteral("Maßnahmensaatgut"), massnahme(anbau(5), 1.5),
            {{"Saatgut", capo}, {"einheit", t}, {"menge", d(20)}, {"preis", d(5)}});

    AusBetriebsmittel& f = fenster<AusBetriebsmittel>();
    EXPECT_EQ(f.fraModus.caption().trimmed(), QStringLiteral("Saatgut"));
    // Seed carries no nutrients, whatever its line holds.
    EXPECT_EQ(drucken(f, QStringLiteral("Betriebsmittel_Test")),
              (QStringList{"7 Capo|30000,0000|150,0000|0,0000|0,0000|0,0000|0,0000|0,0000|0,0000|0,0100|1"}));
    driver.click(*f.optPostengruppe(1));
    // An empty nitrogen content leaves the nitrogen figures alone and the rest of its line counts.
    EXPECT_EQ(drucken(f, QStringLiteral("Betriebsmittel_Test")),
              (QStringList{"1 NAC|30000,0000|150,0000|150,0000|130,5000|91,3500|104,4000|75,0000|180,0000|0,0100|3",
                           "2 PK|20000,0000|100,0000|100,0000|87,0000|60,9000|69,6000|50,0000|120,0000|0,0100|3",
                           "3 Kalk|30000,0000|150,0000|0,0000|0,0000|0,0000|0,0000|75,0000|180,0000|0,0100|3"}));
}

// Seed in seed units (EH) lists its unit by that language's short name; a unit of the farm's own stays as it is.
TEST_F(BetriebsberichteTest, TheInputsListNamesTheSeedUnitInTheChosenLanguage)
{
    const Variant eh = anfuegen(QStringLiteral("Einheiten"), {{"bezeichnung", Variant(QStringLiteral("Saatguteinheit"))},
                                                             {"Kurzbezeichnung", Variant(QStringLiteral("EH"))},
                                                             {"faktor", cur(1)}});
    const Variant mais = posten(QStringLiteral("Sorten"), 8, QStringLiteral("Mais"));
    const Variant capo = posten(QStringLiteral("Sorten"), 7, QStringLiteral("Capo"));
    eingabe(QStringLiteral("Maßnahmensaatgut"), massnahme(anbau(5), 1.5), {{"Saatgut", mais}, {"einheit", eh}, {"menge", d(1)}});
    eingabe(QStringLiteral("Maßnahmensaatgut"), massnahme(anbau(6), 1.5), {{"Saatgut", capo}, {"einheit", t}, {"menge", d(1)}});
    for (const auto& [sprache, kurz] : {std::pair<std::int16_t, const char*>{1, "EH"}, {2, "SU"}, {3, "US"}, {4, "US"}, {5, "VE"}}) {
        SCOPED_TRACE(sprache);
        Sprache = sprache;
        const QStringList zeilen = drucken(fenster<AusBetriebsmittel>(), QStringLiteral("Betriebsmittel_Einheit"));
        Sprache = 1;
        EXPECT_EQ(zeilen, (QStringList{QStringLiteral("7 Capo|E"), QStringLiteral("8 Mais|") + QString::fromUtf8(kurz)}));
    }
}

// The shipped projects use no name that the sample passes of their window leave undefined.
TEST_F(BetriebsberichteTest, TheShippedProjectsUseOnlyTheNamesTheirWindowHandsOver)
{
    const Variant m = massnahme(anbau(3), 1);
    eingabe(QStringLiteral("Maßnahmenerntegüter"), m,
            {{"Erntegut", posten(QStringLiteral("Erntegüter"), 1, QStringLiteral("Korn"))}, {"einheit", kg}, {"menge", d(1)}});
    eingabe(QStringLiteral("Maßnahmensaatgut"), m,
            {{"Saatgut", posten(QStringLiteral("Sorten"), 1, QStringLiteral("Capo"))}, {"einheit", kg}, {"menge", d(1)}});
    eingabe(QStringLiteral("Maßnahmenarbeitskräfte"), m,
            {{"arbeitskraft", posten(QStringLiteral("Arbeitskräfte"), 1, QStringLiteral("Hans"), QStringLiteral("Name"))},
             {"Stunden", d(1)}});
    const auto pruefen = [&](Berichtsfilter& f, std::initializer_list<const char*> projekte) {
        engine().reset();
        LLTabelleUebergeben(app(), 0, QStringLiteral("Allgemein"));
        f.DatenAufbereiten(QStringLiteral("TestUebergabe"));
        EXPECT_EQ(f.KeineDaten, 0);
        for (const char* p : projekte) {
            mitgeliefertesProjekt(QString::fromUtf8(p));
            EXPECT_EQ(undefinierteNamen(folders.programFile(QStringLiteral("Reporte/") + QString::fromUtf8(p))).join(QLatin1Char(' ')).toStdString(), "")
                << p;
        }
    };
    pruefen(fenster<AusBetriebsertraege>(), {"Betriebserträge_Erntegüter.lst", "Betriebserträge_Ernterückstände.lst",
                                             "Betriebserträge_Nebenleistungen.lst", "Betriebserträge_Ausgleichszahlungen.lst"});
    pruefen(fenster<AusBetriebsmittel>(), {"Betriebsmittel_Düngung.lst", "Betriebsmittel_Liste.lst"});
    pruefen(fenster<AusEinsatzstunden>(), {"Einsatzstunden_Arbeitskräfte.lst", "Einsatzstunden_Maschinen.lst"});
}

// A query the database refuses is told once under the report's own name, and the run prints nothing.
TEST_F(BetriebsberichteTest, ARefusedQueryIsToldOnceUnderTheReportsName)
{
    const Variant korn = posten(QStringLiteral("Erntegüter"), 1, QStringLiteral("Weizenkorn"));
    eingabe(QStringLiteral("Maßnahmenerntegüter"), massnahme(anbau(3), 1), {{"Erntegut", korn}, {"einheit", kg}, {"menge", d(1)}});
    AusBetriebsertraege& f = fenster<AusBetriebsertraege>();
    Betriebsauswahl a;
    a.anbau = {QStringLiteral("Gibtsnicht = 1"), {}};
    a.gruppe = f.GewaehltePostengruppe();
    a.posten = {CLng(korn)};
    std::int16_t keine = 0;
    f.Bericht.DatenAufbereiten(QStringLiteral("Live"), a, keine);
    EXPECT_EQ(keine, 1);
    ASSERT_EQ(driver.boxCount(), 2);
    EXPECT_TRUE(driver.boxes()[0].prompt.startsWith(QStringLiteral("Bei der 'Auswertung Betriebserträge'")))
        << driver.boxes()[0].prompt.toStdString();
    // The item keeps its line, with zeros.
    EXPECT_EQ(f.Bericht.ErtragsZeilen(1, 1).Bezeichnung, QStringLiteral("1 Weizenkorn"));
}

TEST_F(BetriebsberichteTest, HoursPerHectareCountOnTheTreatedAreaWorkerByWorkerInDateOrder)
{
    const Variant traktor = posten(QStringLiteral("Maschinen"), 1, QStringLiteral("Traktor"));
    const Variant egge = posten(QStringLiteral("Maschinen"), 2, QStringLiteral("Egge"));
    const Variant a = anbau(3);
    const Variant spaet = massnahme(a, 4, QStringLiteral("20140601"), QStringLiteral("Walzen"));
    const Variant frueh = massnahme(a, 4, QStringLiteral("20140401"), QStringLiteral("Eggen"));
    eingabe(QStringLiteral("Maßnahmenmaschinen"), spaet, {{"maschine", traktor}, {"Stunden", d(2.5)}, {"Kosten", d(20)}});
    eingabe(QStringLiteral("Maßnahmenmaschinen"), frueh,
            {{"maschine", traktor}, {"Stunden", d(2.5)}, {"Kosten", d(20)}, {"Kosteneingabe", i16(0)}});
    eingabe(QStringLiteral("Maßnahmenmaschinen"), frueh, {{"maschine", egge}, {"Stunden", Variant::null()}, {"Kosten", d(20)}});

    AusEinsatzstunden& f = fenster<AusEinsatzstunden>();
    driver.click(*f.optPostengruppe(1));
    EXPECT_EQ(eintraege(f.lstmodus), (QStringList{"1 Traktor", "2 Egge"}));
    EXPECT_EQ(drucken(f, QStringLiteral("Einsatzstunden_Test")),
              (QStringList{"20140401|Eggen|3|Feld 3|0|Traktor|2,5000|20,0000|50,0000",
                           "20140601|Walzen|3|Feld 3|0|Traktor|10,0000|20,0000|200,0000",
                           "20140401|Eggen|3|Feld 3|0|Egge|0,0000|20,0000|0,0000"}));
}

// Every chosen item has its line in list order; one without input lines in the period keeps its name and zeros.
TEST_F(BetriebsberichteTest, AnItemWithoutLinesKeepsItsLineWithZeros)
{
    const Variant korn = posten(QStringLiteral("Erntegüter"), 1, QStringLiteral("Weizenkorn"));
    const Variant stroh = posten(QStringLiteral("Erntegüter"), 2, QStringLiteral("Stroh"));
    const Variant a = anbau(3);
    eingabe(QStringLiteral("Maßnahmenerntegüter"), massnahme(a, 1, QStringLiteral("20130101")),
            {{"Erntegut", korn}, {"einheit", kg}, {"menge", d(10)}, {"preis", d(1)}});
    eingabe(QStringLiteral("Maßnahmenerntegüter"), massnahme(a, 1),
            {{"Erntegut", stroh}, {"einheit", kg}, {"menge", d(10)}, {"preis", d(1)}});
    AusBetriebsertraege& f = fenster<AusBetriebsertraege>();
    f.txtDatumVon.setStoredText(QStringLiteral("20140101"));
    EXPECT_EQ(drucken(f, QStringLiteral("Betriebserträge_Test")),
              (QStringList{"1 Weizenkorn|0,0000|0,0000|0,0000|0,0000|0,0000|0,0000|2|Entzug",
                           "2 Stroh|10,0000|10,0000|0,0000|0,0000|0,0000|1,0000|2|Entzug"}));
}

// A field in two parts with one part chosen: the items and the lines of that part only, in all three windows.
TEST_F(BetriebsberichteTest, OnePartOfAFieldTakesOnlyThatPartsMeasures)
{
    const Variant korn = posten(QStringLiteral("Erntegüter"), 1, QStringLiteral("Weizenkorn"));
    const Variant stroh = posten(QStringLiteral("Erntegüter"), 2, QStringLiteral("Stroh"));
    const Variant nac = posten(QStringLiteral("Dünger"), 1, QStringLiteral("NAC"));
    const Variant hans = posten(QStringLiteral("Arbeitskräfte"), 1, QStringLiteral("Hans"), QStringLiteral("Name"));
    for (int teil : {1, 2}) {
        const Variant m = massnahme(anbau(3, teil), teil);
        eingabe(QStringLiteral("Maßnahmenerntegüter"), m,
                {{"Erntegut", teil == 1 ? korn : stroh}, {"einheit", kg}, {"menge", d(100)}, {"preis", d(1)}});
        eingabe(QStringLiteral("Maßnahmendünger"), m, {{"dünger", nac}, {"einheit", kg}, {"menge", d(100)}, {"preis", d(1)}});
        eingabe(QStringLiteral("Maßnahmenarbeitskräfte"), m, {{"arbeitskraft", hans}, {"Stunden", d(1)}, {"Kosten", d(10)}});
    }
    const auto ersterTeil = [&](Berichtsfilter& f) {
        ASSERT_EQ(eintraege(f.lstSchlag), (QStringList{"3 Feld 3 Teil 1", "3 Feld 3 Teil 2"}));
        driver.chooseListEntry(f.lstSchlag, 0);
    };
    AusBetriebsertraege& ertraege = fenster<AusBetriebsertraege>();
    ersterTeil(ertraege);
    EXPECT_EQ(eintraege(ertraege.lstmodus), (QStringList{"1 Weizenkorn"}));
    EXPECT_EQ(drucken(ertraege, QStringLiteral("Betriebserträge_Test")),
              (QStringList{"1 Weizenkorn|100,0000|100,0000|0,0000|0,0000|0,0000|1,0000|1|Entzug"}));
    AusBetriebsmittel& mittel = fenster<AusBetriebsmittel>();
    driver.click(*mittel.optPostengruppe(1));
    ersterTeil(mittel);
    EXPECT_EQ(drucken(mittel, QStringLiteral("Betriebsmittel_Test")).value(0).section(QLatin1Char('|'), 0, 2),
              QStringLiteral("1 NAC|100,0000|100,0000"));
    AusEinsatzstunden& stunden = fenster<AusEinsatzstunden>();
    ersterTeil(stunden);
    EXPECT_EQ(drucken(stunden, QStringLiteral("Einsatzstunden_Test")),
              (QStringList{"20140501|Ernte|3|Feld 3|1|Hans|1,0000|10,0000|10,0000"}));
}

// "Alle" under the worker list selects every worker and keeps the narrower crop choice; switching to machines
// rebuilds only the item list.
TEST_F(BetriebsberichteTest, AlleUnderTheWorkersKeepsTheCropChoice)
{
    const Variant hans = posten(QStringLiteral("Arbeitskräfte"), 1, QStringLiteral("Hans"), QStringLiteral("Name"));
    const Variant eva = posten(QStringLiteral("Arbeitskräfte"), 2, QStringLiteral("Eva"), QStringLiteral("Name"));
    const Variant traktor = posten(QStringLiteral("Maschinen"), 1, QStringLiteral("Traktor"));
    for (const auto& [feld, kultur, wer] : {std::tuple{3, weizen, hans}, std::tuple{4, gerste, eva}}) {
        const Variant m = massnahme(anbau(feld, 0, kultur), 1);
        eingabe(QStringLiteral("Maßnahmenarbeitskräfte"), m, {{"arbeitskraft", wer}, {"Stunden", d(1)}, {"Kosten", d(10)}});
        eingabe(QStringLiteral("Maßnahmenmaschinen"), m, {{"maschine", traktor}, {"Stunden", d(1)}, {"Kosten", d(10)}});
    }
    AusEinsatzstunden& f = fenster<AusEinsatzstunden>();
    EXPECT_EQ(eintraege(f.lstmodus), (QStringList{"1 Hans", "2 Eva"}));
    driver.chooseListEntry(f.lstKultur, 0);
    EXPECT_EQ(eintraege(f.lstmodus), (QStringList{"1 Hans"}));
    driver.chooseListEntry(f.lstmodus, 0);
    driver.click(f.cmdModus);
    EXPECT_EQ(f.lstKultur.selCount(), 1);
    EXPECT_EQ(f.lstmodus.selCount(), 1);
    EXPECT_EQ(eintraege(f.lstmodus), (QStringList{"1 Hans"}));
    driver.click(*f.optPostengruppe(1));
    EXPECT_EQ(f.fraModus.caption().trimmed(), QStringLiteral("Maschinen"));
    EXPECT_EQ(f.lstKultur.selCount(), 1);
    EXPECT_EQ(eintraege(f.lstmodus), (QStringList{"1 Traktor"}));
}

class Anderesfenster : public Form {
public:
    explicit Anderesfenster(Application& app) : Form(app, QStringLiteral("Anderesfenster")) { setMdiChild(true); }
};

// Each activation ticks all three crop kinds and leaves the lists as they were.
TEST_F(BetriebsberichteTest, ActivationTicksEveryCropKindAndKeepsTheLists)
{
    const Variant hans = posten(QStringLiteral("Arbeitskräfte"), 1, QStringLiteral("Hans"), QStringLiteral("Name"));
    eingabe(QStringLiteral("Maßnahmenarbeitskräfte"), massnahme(anbau(3), 1), {{"arbeitskraft", hans}, {"Stunden", d(1)}});
    AusEinsatzstunden& f = fenster<AusEinsatzstunden>();
    driver.click(f.chkNebenfrucht);
    driver.click(f.chkZwischenfrucht);
    EXPECT_EQ(f.AuswahlFrucht(), QStringLiteral(" and Frucht=1 "));
    driver.chooseListEntry(f.lstmodus, 0);
    app().form<Anderesfenster>().Show();
    driver.activate(f);
    EXPECT_EQ(f.chkHauptfrucht.value() + f.chkNebenfrucht.value() + f.chkZwischenfrucht.value(), 3);
    EXPECT_EQ(eintraege(f.lstmodus), (QStringList{"1 Hans"}));
    EXPECT_EQ(f.lstmodus.selCount(), 1);
}

// "Dünger" chooses the shipped fertiliser project and the other groups the shipped list, by name, whatever the
// user's copies.
TEST_F(BetriebsberichteTest, TheArticleGroupChoosesItsShippedProjectByName)
{
    mitgeliefertesProjekt(QStringLiteral("Betriebsmittel_Düngung.lst"));
    mitgeliefertesProjekt(QStringLiteral("Betriebsmittel_Liste.lst"));
    eigenesProjekt(QStringLiteral("Betriebsmittel_Düngung.lst"), zeilenprojekt(Mittelwerte));
    const Variant nac = posten(QStringLiteral("Dünger"), 1, QStringLiteral("NAC"));
    eingabe(QStringLiteral("Maßnahmendünger"), massnahme(anbau(3), 1), {{"dünger", nac}, {"einheit", kg}, {"menge", d(1)}});
    AusBetriebsmittel& f = fenster<AusBetriebsmittel>();
    EXPECT_TRUE(eintraege(f.cboLLFilter).contains(LLMarker + QStringLiteral("Betriebsmittel_Düngung")))
        << eintraege(f.cboLLFilter).join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(f.cboLLFilter.text(), QStringLiteral("Betriebsmittel_Liste"));
    driver.click(*f.optPostengruppe(1));
    EXPECT_EQ(f.cboLLFilter.text(), QStringLiteral("Betriebsmittel_Düngung"));
    driver.click(*f.optPostengruppe(0));
    EXPECT_EQ(f.cboLLFilter.text(), QStringLiteral("Betriebsmittel_Liste"));
}

// A revenue group changes the items, never the project: the user's own copy, a shipped project of another group
// and the first of the list each stay chosen through every group.
TEST_F(BetriebsberichteTest, TheRevenueGroupLeavesTheProjectAsChosen)
{
    for (const char* p : {"Betriebserträge_Erntegüter.lst", "Betriebserträge_Ernterückstände.lst",
                          "Betriebserträge_Nebenleistungen.lst", "Betriebserträge_Ausgleichszahlungen.lst"})
        mitgeliefertesProjekt(QString::fromUtf8(p));
    eigenesProjekt(QStringLiteral("Betriebserträge_Ernterückstände.lst"), zeilenprojekt(Ertragswerte));
    const Variant korn = posten(QStringLiteral("Erntegüter"), 1, QStringLiteral("Korn"));
    eingabe(QStringLiteral("Maßnahmenerntegüter"), massnahme(anbau(3), 1), {{"Erntegut", korn}, {"einheit", kg}, {"menge", d(1)}});
    AusBetriebsertraege& f = fenster<AusBetriebsertraege>();
    for (const QString& projekt : {LLMarker + QStringLiteral("Betriebserträge_Ernterückstände"),
                                   QStringLiteral("Betriebserträge_Ausgleichszahlungen"), QStringLiteral("Betriebserträge_Test")}) {
        SCOPED_TRACE(projekt.toStdString());
        driver.chooseListEntry(f.cboLLFilter, eintragIndex(f.cboLLFilter, projekt));
        for (int gruppe : {1, 2, 3, 0}) {
            driver.click(*f.optPostengruppe(gruppe));
            EXPECT_EQ(f.fraModus.caption().trimmed(), f.optPostengruppe(gruppe)->caption());
            EXPECT_EQ(f.cboLLFilter.text(), projekt) << gruppe;
        }
    }
}

TEST_F(BetriebsberichteTest, ThePercentagesOfThreeAndOfEightLines)
{
    const Variant m = massnahme(anbau(3), 1);
    for (int i = 1; i <= 8; ++i)
        eingabe(QStringLiteral("Maßnahmenerntegüter"), m,
                {{"Erntegut", posten(QStringLiteral("Erntegüter"), i, QStringLiteral("Gut %1").arg(i))}, {"einheit", kg},
                 {"menge", d(1)}, {"preis", d(1)}});
    AusBetriebsertraege& f = fenster<AusBetriebsertraege>();
    for (const auto& [gewaehlt, erwartet] :
         {std::pair{std::vector<int>{0, 1, 2}, std::vector<int>{33, 67, 100}},
          std::pair{std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}, std::vector<int>{12, 25, 38, 50, 62, 75, 88, 100}}}) {
        for (int i = 0; i < f.lstmodus.listCount(); ++i)
            f.lstmodus.setSelected(i, std::find(gewaehlt.begin(), gewaehlt.end(), i) != gewaehlt.end());
        ui.prozente.clear();
        EXPECT_EQ(drucken(f, QStringLiteral("Betriebserträge_Test")).size(), int(gewaehlt.size()));
        // The check run's and the sample pass's sample lines come first, each with 100.
        std::vector<int> live(ui.prozente.end() - std::ptrdiff_t(erwartet.size()), ui.prozente.end());
        EXPECT_EQ(live, erwartet);
    }
}

TEST_F(BetriebsberichteTest, NothingFoundEveryActionAnAbortAndALineTallerThanAPage)
{
    const Variant korn = posten(QStringLiteral("Erntegüter"), 1, QStringLiteral("Weizenkorn"));
    const Variant stroh = posten(QStringLiteral("Erntegüter"), 2, QStringLiteral("Stroh"));
    const Variant m = massnahme(anbau(3), 1);
    for (const Variant& gut : {korn, stroh})
        eingabe(QStringLiteral("Maßnahmenerntegüter"), m, {{"Erntegut", gut}, {"einheit", kg}, {"menge", d(1)}, {"preis", d(1)}});
    AusBetriebsertraege& f = fenster<AusBetriebsertraege>();
    f.cboLLFilter.setText(QStringLiteral("Betriebserträge_Test"));

    // A period without measures: the no-data message, and the engine never starts.
    f.txtDatumVon.setStoredText(QStringLiteral("20150101"));
    f.txtDatumBis.setStoredText(QStringLiteral("20151231"));
    aktionWaehlen(f, 0);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(ui.geoeffnet, 0);
    EXPECT_EQ(ui.vorschauen, 0);
    driver.clearBoxes();
    f.txtDatumVon.setStoredText(QStringLiteral("20140101"));

    // Each action runs as the frame runs it.
    for (int aktion : {0, 1, 3, 4, 5})
        aktionWaehlen(f, aktion);
    // The print with options shows its preview.
    EXPECT_EQ(ui.vorschauen, 2);
    EXPECT_EQ(ui.gedruckt, 1);
    EXPECT_EQ(ui.optionen, 1);
    EXPECT_EQ(ui.dateien.size(), 2);
    aktionWaehlen(f, 2);
    EXPECT_EQ(ui.designerProjekt.section(QLatin1Char('/'), -1), QStringLiteral("Betriebserträge_Test.lst"));
    EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");

    // The user stops the job in its progress box: no line after the first.
    struct Abbruch : Aufzeichnung {
        bool updateProgress(const QString& text, int prozent) override
        {
            Aufzeichnung::updateProgress(text, prozent);
            return prozent == 50;
        }
    } abbruch;
    engine().setUserInterface(&abbruch);
    aktionWaehlen(f, 0);
    engine().setUserInterface(&ui);
    EXPECT_EQ(abbruch.prozente.back(), 50);

    // A line taller than a page goes over two pages and the run ends.
    projektAnlegen(QStringLiteral("Betriebserträge_Hoch.lst"), zeilenprojekt(Ertragswerte, 60));
    AusBetriebsertraege& neu = [&]() -> AusBetriebsertraege& {
        f.Unload();
        return fenster<AusBetriebsertraege>();
    }();
    driver.chooseListEntry(neu.lstmodus, 0);
    EXPECT_EQ(drucken(neu, QStringLiteral("Betriebserträge_Hoch")).size(), 60);
    EXPECT_EQ(ui.letzteVorschau.pageCount(), 2);
    EXPECT_EQ(driver.boxCount(), 0);
}

} // namespace
} // namespace fq::test
