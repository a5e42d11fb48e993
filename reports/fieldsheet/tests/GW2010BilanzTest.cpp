// The groundwater sheets on a small farm. The GW 2010 recording and balance sheet and the Cross Compliance field
// sheet: their hand-over order and names, the nitrogen header of each variant, the fertiliser's nitrogen by the
// sheet's second factor, the withdrawal of the harvest lines, the limit mark against the record's maximum (and the
// hint line where there is none) and the closing line of the three balance terms. The GW 2010 nitrogen-planning
// sheet: its hand-over and sample, the requirement, the pre-crop effect, the lines of the year's GW 2010 plans
// for the record with their three nitrogen columns and the strict limit mark, and the plan of a field without
// measures.

#include "reports/fieldsheet/tests/SchlagblattTest.h"

#include "platform/runtime/Conversions.h"
#include "reports/Berichtslauf.h"
#include "reports/Berichtsuebergabe.h"
#include "reports/fieldsheet/Planungsblatt.h"
#include "reports/fieldsheet/Programmschlagblatt.h"
#include "ui/Globals.h"

#include <utility>

namespace fq::test {
namespace {

// Prints block, the line's designation and the limit mark.
const char* const Protokoll = R"x({"format": "flurantis-report", "version": 1, "kind": "list", "title": "Protokoll",
  "body": [{"type": "table", "name": "Zeilen", "captions": false, "lines": [{"name": "Zeile", "columns": [
    {"text": "\"B\" & Block", "width": 15}, {"text": "\"Z\" & Datenzeile.Bezeichnung", "width": 80},
    {"text": "\"G\" & If(Datenzeile.NGrenzeErreicht, 1, 0)", "width": 20}]}]}]})x";

// A report form printing the sheet of `Art`; each sheet its own form, as each window owns its sheet.
template <const Programmart& (*Art)()>
class Bilanzhost : public Form, public Berichtsformular {
public:
    explicit Bilanzhost(Application& app)
        : Form(app, Art().formular + QStringLiteral("host")),
          blatt(*this, Art(), [this] { this->app().MsgBox(QStringLiteral("keine Daten")); })
    {
    }
    Programmschlagblatt blatt;
    Schlagblattauswahl auswahl;
    void DatenAufbereiten(const QString& modus) override { blatt.DatenAufbereiten(modus, auswahl, KeineDaten); }
};
using GWhost = Bilanzhost<&programmarten::GW2010Bilanz>;
using CChost = Bilanzhost<&programmarten::CCSchlagblatt>;

class Planungshost : public Form, public Berichtsformular {
public:
    explicit Planungshost(Application& app)
        : Form(app, QStringLiteral("Planungshost")), blatt(*this, [this] { this->app().MsgBox(QStringLiteral("keine Daten")); })
    {
    }
    Planungsblatt blatt;
    Schlagblattauswahl auswahl;
    void DatenAufbereiten(const QString& modus) override { blatt.DatenAufbereiten(modus, auswahl, KeineDaten); }
};

Variant ganz(int v) { return Variant(std::int16_t(v)); }
Variant lang(std::int32_t v) { return Variant(v); }
Variant zahl(double v) { return Variant(v); }

class GW2010BilanzTest : public SchlagblattTest {
protected:
    GW2010BilanzTest()
    {
        projektAnlegen(QStringLiteral("GW2010_Protokoll.lst"), QString::fromUtf8(Protokoll));
        LLFortschrittText = QStringLiteral("Drucken");
        kg = einheit(QStringLiteral("kg"), 1);
        gut = anfuegen(QStringLiteral("Erntegüter"), {{"bezeichnung", Variant(QStringLiteral("Weizen"))}, {"einheit", kg}});
    }
    Variant kg;
    Variant gut;
    int erntejahr = 2012;   // the crop year a run prints

    Schlagblattauswahl alles(int feldstueck)
    {
        Schlagblattauswahl w;
        w.anbau = {QStringLiteral("Variante = 0 and Jahr = ? and Feldstück = ?"), {ganz(erntejahr), Variant(std::int32_t(feldstueck))}};
        w.schlagGewaehlt = [](std::int32_t, std::int16_t) { return true; };
        w.datumVon = QString::number(erntejahr - 1) + QStringLiteral("0101");
        w.datumBis = QString::number(erntejahr) + QStringLiteral("1231");
        w.stickstoffPruefen = false;
        return w;
    }
    template <typename Host = GWhost>
    QStringList drucken(int feldstueck, const QString& projekt = QStringLiteral("GW2010_Protokoll.lst"))
    {
        Host& h = app().form<Host>();
        LLProjektPfad = folders.programFile(QStringLiteral("Reporte/") + projekt);
        h.auswahl = alles(feldstueck);
        h.KeineDaten = 0;
        ui.prozente.clear();
        LLDrucken(app(), h, 0, QStringLiteral("Test"));
        return vorschautexte();
    }
    // Prints the field on the GW 2010 sheet (`cc` false) or the CC sheet and returns that sheet.
    Programmschlagblatt& blatt(bool cc, int feldstueck)
    {
        if (cc) {
            drucken<CChost>(feldstueck);
            return app().form<CChost>().blatt;
        }
        drucken<GWhost>(feldstueck);
        return gw();
    }
    Programmschlagblatt& gw() { return app().form<GWhost>().blatt; }
    const Programmzeile& schluss() { return gw().Zeilen.zeile(6, 1); }
    // A crop of the record with this requirement at yield level 1: its maximum, with no previous year.
    Variant kultur(double bedarf, Werte weitere = {})
    {
        Werte w{{"Nutzungsart", ganz(1)}, {"Erntegut", gut}, {"NÖPUL", zahl(bedarf)}, {"NCC", zahl(bedarf)}};
        for (auto& x : weitere)
            w.push_back(x);
        return anfuegen(QStringLiteral("Kulturen"), w);
    }
    // A fertiliser line whose second factor `fj` is both the ÖPUL 2007 one and the CC one.
    Variant duenger(const Variant& m, double menge, const Variant& e, double n, int fa, int fj)
    {
        return eingabe(QStringLiteral("Maßnahmendünger"), m,
                       {{"dünger", posten(QStringLiteral("Dünger"), QStringLiteral("NAC"))}, {"einheit", e},
                        {"menge", zahl(menge)}, {"N", zahl(n)}, {"FaktorAÖPUL2007", ganz(fa)},
                        {"FaktorJÖPUL2007", ganz(fj)}, {"FaktorCC", ganz(fj)}});
    }
    Variant ernte(const Variant& m, double menge, const Variant& e, double entzug, Werte weitere = {})
    {
        Werte w{{"Erntegut", gut}, {"einheit", e}, {"menge", zahl(menge)}, {"GesamtentzugN", zahl(entzug)}};
        for (auto& x : weitere)
            w.push_back(x);
        return eingabe(QStringLiteral("Maßnahmenerntegüter"), m, w);
    }
};

TEST_F(GW2010BilanzTest, TheHandOverRunsBlockZeroThenFiveOneTwoThreeFourSix)
{
    // Without measures: the empty sheet, one line in each of the six blocks.
    anbau(2012, 1, 0, 2);
    // Two seed lines of a crop the sheet cannot find: no nitrogen header, the seed and the closing line.
    const Variant a = anbau(2012, 2, 0, 2);
    const Variant m = massnahme(a, "20120401", 2);
    const Variant capo = posten(QStringLiteral("Sorten"), QStringLiteral("Capo"));
    for (int i = 0; i < 2; ++i)
        eingabe(QStringLiteral("Maßnahmensaatgut"), m, {{"Saatgut", capo}, {"einheit", kg}, {"menge", zahl(180)}});
    struct Fall {
        int feldstueck;
        std::vector<int> prozente;
        QStringList bloecke;
    };
    for (const Fall& f : {Fall{1, {0, 0, 25, 50, 75, 100, 100}, {"B0", "B5", "B1", "B2", "B3", "B4", "B6"}},
                          Fall{2, {0, 25, 25, 100}, {"B0", "B1", "B1", "B6"}}}) {
        const QStringList texte = drucken(f.feldstueck);
        QStringList bloecke;
        for (int i = 0; i + 2 < texte.size(); i += 3)
            bloecke << texte[i];
        EXPECT_EQ(bloecke, f.bloecke) << f.feldstueck;
        EXPECT_EQ(ui.prozente, f.prozente) << f.feldstueck;
    }
}

TEST_F(GW2010BilanzTest, EveryRecordCarriesEveryNameAndTheSampleItsLimitMark)
{
    const Variant a = anbau(2012, 1, 0, 2);
    massnahme(a, "20120401", 2);
    const QStringList namen = GW2010Namen();
    EXPECT_EQ(namen.size(), 41);
    for (const char* neu : {"Datenzeile.Vorfruchtwirkung", "Datenzeile.Duengung", "Datenzeile.EntzugErnte",
                            "Datenzeile.NGrenzeErreicht", "Kopfzeile.Vorfrucht", "Datenzeile.Text1"})
        EXPECT_TRUE(namen.contains(QString::fromUtf8(neu))) << neu;
    EXPECT_FALSE(namen.contains(QStringLiteral("Datenzeile.Registernummer")));
    drucken(1);
    for (const QString& name : namen)
        EXPECT_TRUE(engine().fields().contains(name)) << name.toStdString();
    engine().reset();
    std::int16_t keineDaten = 0;
    gw().DatenAufbereiten(QStringLiteral("TestUebergabe"), alles(1), keineDaten);
    EXPECT_EQ(keineDaten, 0);
    const auto& w = engine().fields();
    EXPECT_EQ(w.value(QStringLiteral("Block")).toString(), QStringLiteral("0"));
    EXPECT_EQ(w.value(QStringLiteral("Datenzeile.Bezeichnung")).toString(), QStringLiteral("Maresi"));
    EXPECT_TRUE(w.value(QStringLiteral("Datenzeile.NGrenzeErreicht")).toBool());
}

TEST_F(GW2010BilanzTest, HarvestLinesWithdrawNitrogenPerHectareWithARunningTotal)
{
    const Variant dt = einheit(QStringLiteral("dt"), 100);
    const Variant a = anbau(2012, 3, 0, 2);
    const Variant m = massnahme(a, "20120801", 2);
    // 60 dt per hectare on 2 ha at 2 kg N per 100 kg; 20 dt for the plot at 0,5; 1234,5 kg per hectare at 1.
    ernte(m, 60, dt, 2);
    ernte(m, 20, dt, 0.5, {{"Preiseingabe", ganz(0)}});
    ernte(m, 1234.5, kg, 1);
    drucken(3);
    const Programmpuffer& p = gw().Zeilen;
    ASSERT_EQ(p.ZeilenAnzahl[4], 3);
    struct Fall {
        double proSchlag, proHa, n1;
        const char* entzug;
        double summe;
    };
    const Fall faelle[] = {{12000, 6000, 2, "120", 120}, {2000, 1000, 0.5, "5", 125}, {2469, 1234.5, 1, "12,345", 137.35}};
    for (int z = 1; z <= 3; ++z) {
        const Fall& f = faelle[z - 1];
        EXPECT_DOUBLE_EQ(p.zeile(4, z).AufwandmengeProSchlag.value(), f.proSchlag) << z;
        EXPECT_DOUBLE_EQ(p.zeile(4, z).AufwandmengeProHa.value(), f.proHa) << z;
        EXPECT_DOUBLE_EQ(p.zeile(4, z).N1, f.n1) << z;
        EXPECT_EQ(p.zeile(4, z).N2, QString::fromUtf8(f.entzug)) << z;
        EXPECT_NEAR(p.zeile(4, z).Saldo1, f.summe, 1e-9) << z;
    }
    EXPECT_EQ(p.zeile(4, 1).Einheit, QStringLiteral("dt"));
    EXPECT_DOUBLE_EQ(schluss().EntzugErnte, 137);
}

TEST_F(GW2010BilanzTest, TheLimitMarkComparesTheFertiliserNitrogenWithTheRecordsMaximum)
{
    const Variant t = einheit(QStringLiteral("t"), 1000);
    struct Fall {
        const char* name;
        int bedarf;   // 0: a crop the sheet cannot find
        bool markiert;
    };
    int feld = 10;
    for (const Fall& f : {Fall{"maximum 160", 160, false}, Fall{"maximum 140", 140, true},
                          Fall{"no crop, no maximum", 0, false}}) {
        const Variant a = anbau(2012, ++feld, 0, 2,
                                {{"kultur", f.bedarf ? kultur(f.bedarf) : Variant(std::int32_t(999))},
                                 {"Ertragserwartung", ganz(1)}});
        // 20 t per hectare of 0,5 % N at 87 and 70 %: 60,9; then 300 kg per hectare of 27 % N: 81.
        const Variant m1 = massnahme(a, "20120401", 2);
        duenger(m1, 20, t, 0.5, 87, 70);
        const Variant m2 = massnahme(a, "20120501", 2);
        duenger(m2, 300, kg, 27, 100, 100);
        const QStringList texte = drucken(feld);
        const Programmpuffer& p = gw().Zeilen;
        ASSERT_EQ(p.ZeilenAnzahl[2], 2) << f.name;
        EXPECT_DOUBLE_EQ(p.zeile(2, 1).AufwandmengeProHa.value(), 20000) << f.name;
        EXPECT_DOUBLE_EQ(p.zeile(2, 1).NJahreswKgProHa, 60.9) << f.name;
        EXPECT_EQ(p.zeile(2, 1).N2, QStringLiteral("87 / 70")) << f.name;
        EXPECT_NEAR(p.zeile(2, 2).Saldo1, 141.9, 1e-9) << f.name;
        EXPECT_DOUBLE_EQ(schluss().Duengung, 142) << f.name;
        for (int i = 0; i + 2 < texte.size(); i += 3)
            EXPECT_EQ(texte[i + 2], texte[i] == QLatin1String("B0") || (texte[i] == QLatin1String("B2") && f.markiert)
                                        ? QStringLiteral("G1") : QStringLiteral("G0"))
                << f.name << ' ' << texte[i].toStdString();
    }
}

TEST_F(GW2010BilanzTest, TheClosingLineRoundsEachTermToWholeKilogramsHalfAwayFromZero)
{
    struct Fall {
        const char* name;
        double vorfrucht;   // fixed on the record
        double duengerN;    // kg N per ha of a 100 % fertiliser
        double entzugN;     // kg N per ha withdrawn
        double v, d, e;
    };
    const Fall faelle[] = {
        {"halves up", 12, 12.5, 100.45, 12, 13, 100},
        {"just below the half", 13, 12.49, 99.5, 13, 12, 100},
        {"a fixed effect just below the half, a negative half", 12.4999, -12.5, 100.45, 12, -13, 100},
        {"a fixed effect of a negative half", -12.5, 12.5, 99.5, -13, 13, 100},
    };
    int feld = 20;
    for (const Fall& f : faelle) {
        const Variant a = anbau(2012, ++feld, 0, 1,
                                {{"kultur", kultur(200)}, {"Ertragserwartung", ganz(1)}, {"vvw1fix", ganz(1)},
                                 {"VVW1kg", zahl(f.vorfrucht)}});
        const Variant m = massnahme(a, "20120401", 1);
        duenger(m, f.duengerN, kg, 100, 100, 100);
        ernte(m, f.entzugN, kg, 100);
        drucken(feld);
        ASSERT_EQ(gw().Zeilen.ZeilenAnzahl[6], 1) << f.name;
        EXPECT_DOUBLE_EQ(schluss().Vorfruchtwirkung, f.v) << f.name;
        EXPECT_DOUBLE_EQ(schluss().Duengung, f.d) << f.name;
        EXPECT_DOUBLE_EQ(schluss().EntzugErnte, f.e) << f.name;
        // The term itself keeps its cents; only the closing line rounds it.
        EXPECT_DOUBLE_EQ(gw().Bilanz.Duengung.toDouble(), f.duengerN) << f.name;
    }
}

TEST_F(GW2010BilanzTest, TheTermsBelongToOneRecord)
{
    // The first record's fertiliser and harvest do not reach the second, whose measure has neither.
    const Variant a1 = anbau(2012, 30, 1, 1, {{"kultur", kultur(200)}, {"Ertragserwartung", ganz(1)}});
    const Variant m1 = massnahme(a1, "20120401", 1);
    duenger(m1, 120, kg, 100, 100, 100);
    ernte(m1, 50, kg, 100);
    const Variant a2 = anbau(2012, 30, 2, 1, {{"kultur", kultur(200)}, {"Ertragserwartung", ganz(1)}});
    massnahme(a2, "20120402", 1);
    drucken(30);
    EXPECT_DOUBLE_EQ(schluss().Duengung, 0);
    EXPECT_DOUBLE_EQ(schluss().EntzugErnte, 0);
    EXPECT_EQ(gw().Zeilen.ZeilenAnzahl[2], 0);
}

// The Cross Compliance field sheet is titled by the programme of its crop year: Cross Compliance up to 2022, the
// Nitrate Action Programme Regulation from 2023.
TEST_F(GW2010BilanzTest, TheCCSheetIsTitledByTheProgrammeOfItsYear)
{
    mitgeliefertesProjekt(QStringLiteral("CCSchlagblatt_Schlagblatt.lst"));
    for (const auto& [jahr, titel] : {std::pair{2022, "Cross Compliance Schlagblatt"}, std::pair{2023, "NAPV Schlagblatt"},
                                      std::pair{2025, "NAPV Schlagblatt"}}) {
        SCOPED_TRACE(jahr);
        erntejahr = jahr;
        const Variant a = anbau(jahr, 1, 0, 2);
        massnahme(a, QString::number(jahr) + QStringLiteral("0401"), 2);
        const QStringList texte = drucken<CChost>(1, QStringLiteral("CCSchlagblatt_Schlagblatt.lst"));
        EXPECT_TRUE(std::any_of(texte.begin(), texte.end(), [&](const QString& t) {
            return t.startsWith(QString::fromUtf8(titel) + QStringLiteral("  "));
        })) << texte.join(u'\n').toStdString();
    }
}

TEST_F(GW2010BilanzTest, TheShippedProjectsUseOnlyTheNamesTheSheetsHandOver)
{
    const Variant a = anbau(2012, 1, 0, 2);
    massnahme(a, "20120401", 2);
    for (const char* projekt : {"GW2010_Schlagblatt.lst", "CCSchlagblatt_Schlagblatt.lst"}) {
        mitgeliefertesProjekt(QString::fromUtf8(projekt));
        std::int16_t keineDaten = 0;
        engine().reset();
        LLTabelleUebergeben(app(), 0, QStringLiteral("Allgemein"), 0, nullptr);
        (QString::fromUtf8(projekt).startsWith(QLatin1String("CC")) ? app().form<CChost>().blatt : gw())
            .DatenAufbereiten(QStringLiteral("TestUebergabe"), alles(1), keineDaten);
        EXPECT_EQ(undefinierteNamen(folders.programFile(QStringLiteral("Reporte/") + QString::fromUtf8(projekt))),
                  QStringList())
            << projekt;
    }
}

TEST_F(GW2010BilanzTest, WithoutTheCropsMaximumAHintLineStandsInsteadOfTheMark)
{
    // A crop the sheet cannot find: the fertiliser line is not marked, the nitrogen block holds the hint, written
    // once with the record's first fertiliser line; a record with seed only needs no hint (see the hand-over).
    const Variant a = anbau(2012, 5, 0, 1, {{"kultur", Variant(std::int32_t(999))}});
    for (const char* datum : {"20120401", "20120501"})
        duenger(massnahme(a, datum, 1), 300, kg, 27, 100, 100);
    // The sheets are the authority's forms: the hint stays German in English too.
    for (const auto& [cc, sprache] : {std::pair{false, 1}, std::pair{true, 1}, std::pair{false, 2}, std::pair{true, 2}}) {
        SCOPED_TRACE(cc ? "CC" : "GW 2010");
        SCOPED_TRACE(sprache);
        Sprache = std::int16_t(sprache);
        Programmschlagblatt& b = blatt(cc, 5);
        const QStringList texte = vorschautexte();
        QStringList bloecke;
        for (int i = 0; i + 2 < texte.size(); i += 3) {
            bloecke << texte[i];
            EXPECT_EQ(texte[i + 2], texte[i] == QLatin1String("B0") ? QStringLiteral("G1") : QStringLiteral("G0"));
        }
        EXPECT_EQ(bloecke, QStringList({"B0", "B5", "B2", "B2", "B6"}));
        ASSERT_EQ(b.Zeilen.ZeilenAnzahl[5], 1);
        EXPECT_EQ(b.Zeilen.zeile(5, 1).Art, QStringLiteral("Hinweis"));
        EXPECT_TRUE(b.Zeilen.zeile(5, 1).Text1.startsWith(QStringLiteral("Ohne Stickstoffbedarf der Kultur")))
            << b.Zeilen.zeile(5, 1).Text1.toStdString();
        EXPECT_DOUBLE_EQ(b.Zeilen.zeile(6, 1).Duengung, 162);
    }
    Sprache = 1;
}

TEST_F(GW2010BilanzTest, ThePreCropEffectAddsWholeKilogramsPerPlotHalfAwayFromZero)
{
    struct Vorjahr {
        const char* kultur;
        int frucht;
        double ha, n;
    };
    struct Fall {
        const char* name;
        std::vector<Vorjahr> vorjahr;
        const char* text;
        double wirkung;
    };
    const Fall faelle[] = {
        {"two main crops of 0,5 ha × 35: 18, then 36", {{"Mais", 1, 0.5, 35}, {"Soja", 1, 0.5, 35}},
         "- Vorfruchtwirkung Mais/Soja: ø 2 Teilflächen", 36},
        {"one main crop of 0,5 ha × 35", {{"Mais", 1, 0.5, 35}}, "- Vorfruchtwirkung Mais: Mais", 36},
        {"a catch crop only", {{"Senf", 3, 0.5, 35}}, "- Vorfruchtwirkung ", 0},
        {"0,5 ha × 25 twice: 13, then 26", {{"Mais", 1, 0.5, 25}, {"Soja", 1, 0.5, 25}},
         "- Vorfruchtwirkung Mais/Soja: ø 2 Teilflächen", 26},
    };
    int feld = 40;
    for (const Fall& f : faelle) {
        ++feld;
        for (const Vorjahr& v : f.vorjahr)
            anbau(2011, feld, 0, v.ha,
                  {{"frucht", ganz(v.frucht)}, {"VorfruchtwirkungN", zahl(v.n)},
                   {"kulturbezeichnung", Variant(QString::fromUtf8(v.kultur))}});
        const Variant a = anbau(2012, feld, 0, 1, {{"kultur", kultur(120)}, {"Ertragserwartung", ganz(1)}});
        massnahme(a, "20120401", 1);
        for (const bool cc : {false, true}) {
            SCOPED_TRACE(std::string(f.name) + (cc ? " CC" : " GW 2010"));
            Programmschlagblatt& b = blatt(cc, feld);
            ASSERT_EQ(b.Zeilen.ZeilenAnzahl[5], 3);
            EXPECT_EQ(b.Zeilen.zeile(5, 2).Text1, QString::fromUtf8(f.text));
            EXPECT_DOUBLE_EQ(b.Zeilen.zeile(5, 2).N1, f.wirkung);
            EXPECT_DOUBLE_EQ(b.Zeilen.zeile(5, 3).N1, 120 - f.wirkung);
            EXPECT_DOUBLE_EQ(b.Zeilen.zeile(6, 1).Vorfruchtwirkung, f.wirkung);
        }
    }
}

TEST_F(GW2010BilanzTest, EachVariantReadsItsRequirementAndPrintsItsCaptions)
{
    struct Fall {
        const char* name;
        int stufe;
        double vorfrucht;   // fixed on the record
        double gwBedarf, ccBedarf, maximal;
    };
    // Level 1 reads NÖPUL / NCC (both 120 here), level 5 NÖPUL4 on the GW 2010 sheet and NCC5 on the CC sheet.
    const Fall faelle[] = {{"requirement 120, pre-crop 40", 1, 40, 120, 120, 80},
                           {"requirement 120, pre-crop 150", 1, 150, 120, 120, 0},
                           {"level 5", 5, 0, 114, 155, -1}};
    int feld = 50;
    for (const Fall& f : faelle) {
        ++feld;
        const Variant k = kultur(120, {{"NÖPUL4", zahl(114)}, {"NCC4", zahl(144)}, {"NCC5", zahl(155)}});
        const Variant a = anbau(2012, feld, 0, 1, {{"kultur", k}, {"Ertragserwartung", ganz(f.stufe)}, {"vvw1fix", ganz(1)},
                                                   {"VVW1kg", zahl(f.vorfrucht)}, {"vvw1bezeichnung", Variant(QStringLiteral("Klee"))}});
        massnahme(a, "20120401", 1);
        for (const bool cc : {false, true}) {
            SCOPED_TRACE(std::string(f.name) + (cc ? " CC" : " GW 2010"));
            const Programmpuffer& p = blatt(cc, feld).Zeilen;
            ASSERT_EQ(p.ZeilenAnzahl[5], 3);
            const double bedarf = cc ? f.ccBedarf : f.gwBedarf;
            EXPECT_EQ(p.zeile(5, 1).Text1, cc ? QStringLiteral("N-Bedarfswert") : QStringLiteral("UBAG N-Bedarfswert"));
            EXPECT_DOUBLE_EQ(p.zeile(5, 1).N1, bedarf);
            EXPECT_EQ(p.zeile(5, 2).Text1, QStringLiteral("- Vorfruchtwirkung: Klee"));
            EXPECT_EQ(p.zeile(5, 3).Text1, cc ? QStringLiteral("maximal mögliche N-Düngung")
                                              : QStringLiteral("UBAG maximal mögliche N-Düngung"));
            EXPECT_DOUBLE_EQ(p.zeile(5, 3).N1, f.maximal < 0 ? bedarf : f.maximal);
        }
    }
}

// From 2023 the NAPV sheet prints as the requirement the maximum of the crop's row of the law's table at the
// record's level, as the check and the NAPV record use it (quality wheat at "hoch2": 180 where the crop says 185);
// a crop without a row, a row without a value at the level and the years to 2022 print the crop's own.
TEST_F(GW2010BilanzTest, TheNapvSheetPrintsTheMaximumOfTheCropsRowOfTheLawsTable)
{
    struct Fall {
        const char* was;
        int jahr;
        const char* zeile;
        int stufe;
        double bedarf;
    };
    const Fall faelle[] = {{"its row, hoch 2", 2024, "weizen_rp_ab14", 4, 180}, {"its row, mittel", 2024, "weizen_rp_ab14", 2, 145},
                           {"no row", 2024, "", 4, 185},
                           {"no value at the level", 2024, "wiese_3_gras", 1, 100},
                           {"before the table", 2022, "weizen_rp_ab14", 4, 185}};
    int feld = 70;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        ++feld;
        erntejahr = f.jahr;
        const Variant k = kultur(100, {{"NCC2", zahl(150)}, {"NCC4", zahl(185)},
                                       {"Obergrenzenzeile", Variant(QString::fromUtf8(f.zeile))}});
        const Variant a = anbau(f.jahr, feld, 0, 1, {{"kultur", k}, {"Ertragserwartung", ganz(f.stufe)}});
        massnahme(a, QString::number(f.jahr) + QStringLiteral("0401"), 1);
        const Programmpuffer& p = blatt(true, feld).Zeilen;
        ASSERT_GE(p.ZeilenAnzahl[5], 1);
        EXPECT_EQ(p.zeile(5, 1).Text1, QStringLiteral("N-Bedarfswert"));
        EXPECT_DOUBLE_EQ(p.zeile(5, 1).N1, f.bedarf);
    }
    erntejahr = 2012;
}

TEST_F(GW2010BilanzTest, TheYieldLineNamesItsUnitAndHarvestGoodTogetherOrNotAtAll)
{
    struct Fall {
        const char* name;
        Werte einheit, gut;
        const char* text;
    };
    const Variant dt = Variant(QStringLiteral("dt"));
    const Variant gerste = Variant(QStringLiteral("Braugerste"));
    const Fall faelle[] = {{"both named", {{"Kurzbezeichnung", dt}}, {{"bezeichnung", gerste}}, "dt Braugerste / ha"},
                           {"no short name", {}, {{"bezeichnung", gerste}}, ""},
                           {"no harvest good name", {{"Kurzbezeichnung", dt}}, {}, ""}};
    int feld = 60;
    for (const Fall& f : faelle) {
        ++feld;
        Werte e = f.einheit, g = f.gut;
        e.push_back({QStringLiteral("faktor"), Variant(Currency::fromDouble(100))});
        g.push_back({QStringLiteral("einheit"), anfuegen(QStringLiteral("Einheiten"), e)});
        const Variant k = anfuegen(QStringLiteral("Kulturen"), {{"Nutzungsart", ganz(0)},
                                                                 {"Erntegut", anfuegen(QStringLiteral("Erntegüter"), g)},
                                                                 {"NÖPUL", zahl(120)}, {"NCC", zahl(120)}});
        const Variant a = anbau(2012, feld, 0, 1, {{"kultur", k}, {"Ertragserwartung", ganz(1)}, {"Erntegutmenge", zahl(72)}});
        massnahme(a, "20120401", 1);
        for (const bool cc : {false, true}) {
            SCOPED_TRACE(std::string(f.name) + (cc ? " CC" : " GW 2010"));
            const Programmpuffer& p = blatt(cc, feld).Zeilen;
            ASSERT_EQ(p.ZeilenAnzahl[5], 4);
            EXPECT_EQ(p.zeile(5, 1).Text1, QStringLiteral("Ertragserwartung"));
            EXPECT_DOUBLE_EQ(p.zeile(5, 1).N1, 72);
            EXPECT_EQ(p.zeile(5, 1).Text2, QString::fromUtf8(f.text));
        }
    }
}

TEST_F(GW2010BilanzTest, TheCCSheetCountsTheFertilisersNitrogenByFaktorCC)
{
    const Variant t = einheit(QStringLiteral("t"), 1000);
    struct Fall {
        double bedarf;
        bool markiert;
    };
    int feld = 60;
    for (const Fall& f : {Fall{160, true}, Fall{172.35, false}}) {
        SCOPED_TRACE(f.bedarf);
        const Variant a = anbau(2012, ++feld, 0, 2, {{"kultur", kultur(f.bedarf)}, {"Ertragserwartung", ganz(1)}});
        // 30 t per hectare of 0,5 % N at 87 % and FaktorCC 70 (the ÖPUL 2007 annual factor 100 is not the CC
        // sheet's): 91,35; then 300 kg per hectare of 27 % N: 81.
        eingabe(QStringLiteral("Maßnahmendünger"), massnahme(a, "20120401", 2),
                {{"dünger", posten(QStringLiteral("Dünger"), QStringLiteral("Gülle"))}, {"einheit", t},
                 {"menge", zahl(30)}, {"N", zahl(0.5)}, {"FaktorAÖPUL2007", ganz(87)},
                 {"FaktorJÖPUL2007", ganz(100)}, {"FaktorCC", ganz(70)}});
        duenger(massnahme(a, "20120501", 2), 300, kg, 27, 100, 100);
        const Programmpuffer& p = blatt(true, feld).Zeilen;
        ASSERT_EQ(p.ZeilenAnzahl[2], 2);
        EXPECT_DOUBLE_EQ(p.zeile(2, 1).AufwandmengeProHa.value(), 30000);
        EXPECT_DOUBLE_EQ(p.zeile(2, 1).AufwandmengeProSchlag.value(), 60000);
        EXPECT_NEAR(p.zeile(2, 1).NJahreswKgProHa, 91.35, 1e-9);
        EXPECT_EQ(p.zeile(2, 1).N2, QStringLiteral("87 / 70"));
        EXPECT_NEAR(p.zeile(2, 2).Saldo1, 172.35, 1e-9);
        EXPECT_EQ(p.Blockwerte[2].NGrenzeErreicht, f.markiert);
        const QStringList texte = vorschautexte();
        for (int i = 0; i + 2 < texte.size(); i += 3)
            if (texte[i] == QLatin1String("B2"))
                EXPECT_EQ(texte[i + 2], f.markiert ? QStringLiteral("G1") : QStringLiteral("G0"));
    }
}

// Cattle slurry whose line carries 87 % and the annual factors 50 (CC) and 60 (ÖPUL 2007), as the shipped row's:
// the CC sheet of 2022 counts it by the line's factors, that of 2023 by the law's for cattle slurry (87 and 70 %),
// as the nitrogen check does; the GW 2010 sheet, an ÖPUL 2007 programme's, by the line's in either year.
TEST_F(GW2010BilanzTest, TheCCSheetCountsByTheLawsFactorsFrom2023)
{
    const Variant t = einheit(QStringLiteral("t"), 1000);
    const Variant guelle = anfuegen(QStringLiteral("Dünger"), {{"bezeichnung", Variant(QStringLiteral("Rindergülle"))},
                                                               {"Art", ganz(1)}, {"wdart", ganz(5)}, {"einheit", t}});
    struct Fall {
        int jahr;
        bool cc;
        double nJahr;        // 30 t per hectare of 0,5 % N: 150 kg N ex store
        const char* faktoren;
    };
    const Fall faelle[] = {{2022, true, 65.25, "87 / 50"}, {2023, true, 91.35, "87 / 70"},
                           {2022, false, 78.3, "87 / 60"}, {2023, false, 78.3, "87 / 60"}};
    int feld = 80;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.jahr) + (f.cc ? " CC" : " GW 2010"));
        erntejahr = f.jahr;
        const Variant a = anbau(f.jahr, ++feld, 0, 2, {{"kultur", kultur(500)}, {"Ertragserwartung", ganz(1)}});
        eingabe(QStringLiteral("Maßnahmendünger"), massnahme(a, QString::number(f.jahr) + QStringLiteral("0401"), 2),
                {{"dünger", guelle}, {"einheit", t}, {"menge", zahl(30)}, {"N", zahl(0.5)},
                 {"FaktorAÖPUL2007", ganz(87)}, {"FaktorJÖPUL2007", ganz(60)}, {"FaktorCC", ganz(50)}});
        const Programmpuffer& p = blatt(f.cc, feld).Zeilen;
        ASSERT_EQ(p.ZeilenAnzahl[2], 1);
        EXPECT_NEAR(p.zeile(2, 1).NJahreswKgProHa, f.nJahr, 1e-9);
        EXPECT_EQ(p.zeile(2, 1).N2, QString::fromUtf8(f.faktoren));
    }
}

TEST_F(GW2010BilanzTest, ACCRunAfterAGW2010RunPrintsAsACCRunAlone)
{
    mitgeliefertesProjekt(QStringLiteral("CCSchlagblatt_Schlagblatt.lst"));
    const Variant dt = einheit(QStringLiteral("dt"), 100);
    const Variant a = anbau(2012, 70, 0, 2, {{"kultur", kultur(150)}, {"Ertragserwartung", ganz(1)}});
    const Variant m = massnahme(a, "20120401", 2);
    eingabe(QStringLiteral("Maßnahmensaatgut"), m,
            {{"Saatgut", posten(QStringLiteral("Sorten"), QStringLiteral("Capo"))}, {"einheit", kg}, {"menge", zahl(180)}});
    eingabe(QStringLiteral("Maßnahmendünger"), massnahme(a, "20120501", 2),
            {{"dünger", posten(QStringLiteral("Dünger"), QStringLiteral("KAS"))}, {"einheit", kg}, {"menge", zahl(300)},
             {"N", zahl(27)}, {"FaktorAÖPUL2007", ganz(100)}, {"FaktorJÖPUL2007", ganz(90)}, {"FaktorCC", ganz(100)}});
    ernte(massnahme(a, "20120801", 2), 70, dt, 2);
    const QString projekt = QStringLiteral("CCSchlagblatt_Schlagblatt.lst");
    const QStringList allein = drucken<CChost>(70, projekt);
    EXPECT_TRUE(allein.contains(QStringLiteral("N-Bedarfswert")));
    EXPECT_TRUE(allein.contains(QStringLiteral("81,00")));   // 300 kg of 27 % N at FaktorCC 100
    drucken<GWhost>(70);
    EXPECT_NEAR(gw().Zeilen.zeile(2, 1).NJahreswKgProHa, 72.9, 1e-9);
    EXPECT_EQ(drucken<CChost>(70, projekt), allein);
}

// --- the N-planning sheet ---------------------------------------------------------------------------------

class GW2010PlanungTest : public GW2010BilanzTest {
protected:
    GW2010PlanungTest() { dt = einheit(QStringLiteral("dt"), 100); }
    Variant dt;

    QStringList drucken(int feldstueck, const QString& projekt = QStringLiteral("GW2010_Protokoll.lst"))
    {
        return GW2010BilanzTest::drucken<Planungshost>(feldstueck, projekt);
    }
    const Planungspuffer& puffer() { return app().form<Planungshost>().blatt.Zeilen; }
    Variant plan(int jahr, int gw)
    {
        return anfuegen(QStringLiteral("Düngerplan"), {{"Jahr", ganz(jahr)}, {"GW", ganz(gw)},
                                                        {"bezeichnung", Variant(QStringLiteral("Plan"))}});
    }
    Variant planduenger(const QString& name, const Variant& einheitKey, double n, int fa, int fj)
    {
        return posten(QStringLiteral("Dünger"), name,
                      {{"einheit", einheitKey}, {"N", zahl(n)}, {"FaktorAÖPUL2007", ganz(fa)}, {"FaktorJÖPUL2007", ganz(fj)}});
    }
    void planzeile(const Variant& p, const Variant& a, const Variant& d, double menge)
    {
        anfuegen(QStringLiteral("Düngerplandetails"),
                 {{"Düngerplan", p}, {"Anbau", a}, {"dünger", d}, {"menge", Variant(Currency::fromDouble(menge))}});
    }
    // Block, designation and mark of each line printed.
    QStringList bloecke(const QStringList& texte)
    {
        QStringList b;
        for (int i = 0; i + 2 < texte.size(); i += 3)
            b << texte[i] + texte[i + 1].mid(1) + texte[i + 2];
        return b;
    }
};

TEST_F(GW2010PlanungTest, EachRecordHandsBlockZeroThenItsRequirementThenItsSupply)
{
    // A record with a measure and one without: both print their plan, the requirement at 50 per cent and the
    // supply at 100; the second record's mark is its own.
    const Variant d = planduenger(QStringLiteral("NAC"), kg, 27, 100, 100);
    const Variant p = plan(2012, 1);
    const Variant a1 = anbau(2012, 1, 1, 1, {{"kultur", kultur(50)}, {"Ertragserwartung", ganz(1)}});
    massnahme(a1, "20120401", 1);
    planzeile(p, a1, d, 300);
    const Variant a2 = anbau(2012, 1, 2, 1, {{"kultur", kultur(100)}, {"Ertragserwartung", ganz(1)}});
    planzeile(p, a2, d, 300);
    const QStringList texte = drucken(1);
    EXPECT_EQ(bloecke(texte), QStringList({"B0VorfruchtwirkungG1", "B1G1", "B2VorfruchtwirkungG1", "B2NACG1",
                                           "B2Summe N-ZufuhrG1", "B0VorfruchtwirkungG0", "B1G0",
                                           "B2VorfruchtwirkungG0", "B2NACG0", "B2Summe N-ZufuhrG0"}));
    EXPECT_EQ(ui.prozente, (std::vector<int>{0, 50, 100, 100, 100, 0, 50, 100, 100, 100}));
}

TEST_F(GW2010PlanungTest, TheSamplePassHandsTheSampleLineWithTheMarkSet)
{
    const Variant a = anbau(2012, 1, 0, 2);
    massnahme(a, "20120401", 2);
    const QStringList namen = PlanungNamen();
    for (const char* name : {"Kopfzeile.ErnteJahr", "Kopfzeile.Vorfrucht", "Kopfzeile.Ertragslage", "Block",
                             "Datenzeile.Bezeichnung", "Datenzeile.KgNProHa3", "Datenzeile.KgNProSchlag",
                             "Datenzeile.Menge", "Datenzeile.NGrenzeErreicht"})
        EXPECT_TRUE(namen.contains(QString::fromUtf8(name))) << name;
    std::int16_t keineDaten = 0;
    app().form<Planungshost>().blatt.DatenAufbereiten(QStringLiteral("TestUebergabe"), alles(1), keineDaten);
    EXPECT_EQ(keineDaten, 0);
    const auto& w = engine().fields();
    EXPECT_EQ(w.value(QStringLiteral("Block")).toString(), QStringLiteral("0"));
    EXPECT_EQ(w.value(QStringLiteral("Datenzeile.Bezeichnung")).toString(), QStringLiteral("Vorfruchtwirkung"));
    EXPECT_EQ(w.value(QStringLiteral("Datenzeile.Menge")).toString(), QStringLiteral("10 kg"));
    EXPECT_EQ(w.value(QStringLiteral("Datenzeile.KgNProHa3")).toDouble(), 10);
    EXPECT_TRUE(w.value(QStringLiteral("Datenzeile.NGrenzeErreicht")).toBool());
    EXPECT_EQ(w.value(QStringLiteral("Kopfzeile.Vorfrucht")).toString(), QStringLiteral("keine Kultur / keine Sorte"));
}

TEST_F(GW2010PlanungTest, APlanRowCountsItsNitrogenInThreeColumnsAndForThePlot)
{
    // 2 dt per hectare of 27 % N at 90 and 100 % on 2,5 ha: 54, 48,6, 48,6, for the plot 121,5. Previous year on
    // the same field: 1 ha × 40 and 3 ha × 20 as main crops, a catch crop not counted: 25. Requirement 100.
    anbau(2011, 5, 1, 1, {{"VorfruchtwirkungN", zahl(40)}});
    anbau(2011, 5, 2, 3, {{"VorfruchtwirkungN", zahl(20)}});
    anbau(2011, 5, 3, 3, {{"VorfruchtwirkungN", zahl(90)}, {"frucht", ganz(3)}});
    const Variant a = anbau(2012, 5, 0, 2.5, {{"kultur", kultur(100)}, {"Ertragserwartung", ganz(1)}});
    planzeile(plan(2012, 1), a, planduenger(QStringLiteral("NAC"), dt, 27, 90, 100), 2);
    drucken(5);
    const Planungspuffer& p = puffer();
    ASSERT_EQ(p.ZeilenAnzahl[1], 1);
    EXPECT_DOUBLE_EQ(p.zeile(1, 1).KgNProHa1, 100);
    EXPECT_DOUBLE_EQ(p.zeile(1, 1).KgNProSchlag, 250);
    ASSERT_EQ(p.ZeilenAnzahl[2], 3);
    EXPECT_DOUBLE_EQ(p.zeile(2, 1).KgNProHa3, 25);
    EXPECT_DOUBLE_EQ(p.zeile(2, 1).KgNProSchlag, 62.5);
    const Planungszeile& z = p.zeile(2, 2);
    EXPECT_EQ(z.Bezeichnung, QStringLiteral("NAC"));
    EXPECT_EQ(z.Menge, QStringLiteral("2,00 dt"));
    EXPECT_DOUBLE_EQ(z.KgNProHa1, 54);
    EXPECT_NEAR(z.KgNProHa2, 48.6, 1e-9);
    EXPECT_NEAR(z.KgNProHa3, 48.6, 1e-9);
    EXPECT_NEAR(z.KgNProSchlag, 121.5, 1e-9);
    EXPECT_EQ(p.zeile(2, 3).Bezeichnung, QStringLiteral("Summe N-Zufuhr"));
    EXPECT_NEAR(p.zeile(2, 3).KgNProHa3, 73.6, 1e-9);
    EXPECT_NEAR(p.zeile(2, 3).KgNProSchlag, 184, 1e-9);
    EXPECT_FALSE(p.NGrenzeErreicht);
}

TEST_F(GW2010PlanungTest, OnlyTheYearsGWPlansRowsOfTheRecordCountAndTheMarkIsStrict)
{
    const Variant d = planduenger(QStringLiteral("Harnstoff"), kg, 50, 100, 100);
    struct Fall {
        const char* name;
        double bedarf;
        double vvw;    // fixed pre-crop effect
        double vorfrucht;   // its whole kilograms, halves to the even number
        bool markiert;
    };
    // Two GW plans of 2012 with 100 kg each (50 kg N), a plan without GW, one of 2011 and another record's row:
    // a supply of 100 plus the pre-crop effect.
    const Fall faelle[] = {{"supply equal to the requirement", 136, 35.5, 36, false},
                           {"supply above the requirement", 135, 35.5, 36, true},
                           {"fixed 36,5 rounds to 36", 136, 36.5, 36, false}};
    int feld = 10;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Variant a = anbau(2012, ++feld, 0, 1, {{"kultur", kultur(f.bedarf)}, {"Ertragserwartung", ganz(1)},
                                                     {"vvw1fix", ganz(1)}, {"VVW1kg", zahl(f.vvw)}});
        const Variant andere = anbau(2012, 99, 0, 1);
        for (const auto& [jahr, gw] : {std::pair{2012, 1}, {2012, 0}, {2011, 1}, {2012, -1}}) {
            const Variant p = plan(jahr, gw);
            planzeile(p, a, d, 100);
            planzeile(p, andere, d, 100);
        }
        drucken(feld);
        const Planungspuffer& p = puffer();
        ASSERT_EQ(p.ZeilenAnzahl[2], 4);
        EXPECT_DOUBLE_EQ(p.zeile(2, 1).KgNProHa3, f.vorfrucht);
        EXPECT_DOUBLE_EQ(p.zeile(2, 2).KgNProHa3, 50);
        EXPECT_DOUBLE_EQ(p.zeile(2, 3).KgNProHa3, 50);
        EXPECT_EQ(p.NGrenzeErreicht, f.markiert);
    }
}

TEST_F(GW2010PlanungTest, ThePreCropEffectTakesHalvesToTheEvenKilogram)
{
    struct Fall {
        const char* name;
        Werte anbau;                 // of the record
        std::vector<double> vorjahr; // the previous year's main crops of 0,5 ha, their effect
        double wirkung;
    };
    const Fall faelle[] = {
        {"fixed 35,5", {{"vvw1fix", ganz(1)}, {"VVW1kg", zahl(35.5)}}, {}, 36},
        {"fixed 36,5", {{"vvw1fix", ganz(1)}, {"VVW1kg", zahl(36.5)}}, {}, 36},
        {"0,5 ha × 25 twice: 12, then 24", {}, {25, 25}, 24},
    };
    int feld = 70;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ++feld;
        for (double n : f.vorjahr)
            anbau(2011, feld, 0, 0.5, {{"VorfruchtwirkungN", zahl(n)}});
        Werte w{{"kultur", kultur(200)}, {"Ertragserwartung", ganz(1)}};
        for (auto& x : f.anbau)
            w.push_back(x);
        anbau(2012, feld, 0, 2, w);
        drucken(feld);
        const Planungspuffer& p = puffer();
        ASSERT_EQ(p.ZeilenAnzahl[2], 2);
        EXPECT_DOUBLE_EQ(p.zeile(2, 1).KgNProHa3, f.wirkung);
        EXPECT_DOUBLE_EQ(p.zeile(2, 1).KgNProSchlag, 2 * f.wirkung);
        EXPECT_DOUBLE_EQ(p.zeile(2, 2).KgNProHa3, f.wirkung);
    }
}

TEST_F(GW2010PlanungTest, WhatIsMissingIsLeftOut)
{
    // No crop: the requirement line stays empty, the supply is still built. A plan row whose fertiliser or unit is
    // gone is passed over; a fertiliser without annual factor lists the line with its first two columns only.
    const Variant ohneEinheit = planduenger(QStringLiteral("ohne Einheit"), lang(999), 27, 100, 100);
    const Variant ohneFaktor = posten(QStringLiteral("Dünger"), QStringLiteral("ohne Faktor"),
                                      {{"einheit", kg}, {"N", zahl(10)}, {"FaktorAÖPUL2007", ganz(50)}});
    const Variant a = anbau(2012, 20, 0, 2, {{"kultur", lang(999)}, {"Ertragserwartung", ganz(1)}});
    const Variant p = plan(2012, 1);
    planzeile(p, a, lang(998), 100);
    planzeile(p, a, ohneEinheit, 100);
    planzeile(p, a, ohneFaktor, 100);
    drucken(20);
    const Planungspuffer& b = puffer();
    ASSERT_EQ(b.ZeilenAnzahl[1], 1);
    EXPECT_DOUBLE_EQ(b.zeile(1, 1).KgNProHa1, 0);
    ASSERT_EQ(b.ZeilenAnzahl[2], 3);
    EXPECT_EQ(b.zeile(2, 2).Bezeichnung, QStringLiteral("ohne Faktor"));
    EXPECT_DOUBLE_EQ(b.zeile(2, 2).KgNProHa1, 10);
    EXPECT_DOUBLE_EQ(b.zeile(2, 2).KgNProHa2, 5);
    EXPECT_DOUBLE_EQ(b.zeile(2, 2).KgNProHa3, 0);
    EXPECT_DOUBLE_EQ(b.zeile(2, 3).KgNProHa3, 0);
    // No requirement, no supply: not above it.
    EXPECT_FALSE(b.NGrenzeErreicht);
}

TEST_F(GW2010PlanungTest, TheShippedProjectUsesOnlyTheNamesTheSheetHandsOver)
{
    mitgeliefertesProjekt(QStringLiteral("GW2010N_Planung.lst"));
    const Variant a = anbau(2012, 1, 0, 2, {{"kultur", kultur(120)}, {"Ertragserwartung", ganz(1)}});
    planzeile(plan(2012, 1), a, planduenger(QStringLiteral("NAC 27 %"), kg, 27, 100, 100), 500);
    std::int16_t keineDaten = 0;
    LLTabelleUebergeben(app(), 0, QStringLiteral("Allgemein"), 0, nullptr);
    app().form<Planungshost>().blatt.DatenAufbereiten(QStringLiteral("TestUebergabe"), alles(1), keineDaten);
    EXPECT_EQ(undefinierteNamen(folders.programFile(QStringLiteral("Reporte/GW2010N_Planung.lst"))), QStringList());
    const QStringList texte = drucken(1, QStringLiteral("GW2010N_Planung.lst"));
    EXPECT_EQ(engine().problems(), QStringList());
    for (const char* t : {"Stickstoffbedarf", "N-Bedarf", "NAC 27 %", "500,00 kg", "135,00", "Summe N-Zufuhr",
                          "Die geplante N-Zufuhr übersteigt den N-Bedarf."})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(t))) << t;
}

} // namespace
} // namespace fq::test
