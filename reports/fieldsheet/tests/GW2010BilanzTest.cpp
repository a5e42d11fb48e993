// The GW 2010 recording and balance sheet on a small farm: its hand-over order and names, the withdrawal of the
// harvest lines, the limit mark against the record's maximum and the closing line of the three balance terms.

#include "reports/fieldsheet/tests/SchlagblattTest.h"

#include "platform/runtime/Conversions.h"
#include "reports/Berichtslauf.h"
#include "reports/Berichtsuebergabe.h"
#include "reports/fieldsheet/Programmschlagblatt.h"
#include "ui/Globals.h"

namespace fq::test {
namespace {

// Prints block, the line's designation and the limit mark.
const char* const Protokoll = R"x({"format": "flurantis-report", "version": 1, "kind": "list", "title": "Protokoll",
  "body": [{"type": "table", "name": "Zeilen", "captions": false, "lines": [{"name": "Zeile", "columns": [
    {"text": "\"B\" & Block", "width": 15}, {"text": "\"Z\" & Datenzeile.Bezeichnung", "width": 80},
    {"text": "\"G\" & If(Datenzeile.NGrenzeErreicht, 1, 0)", "width": 20}]}]}]})x";

class GWhost : public Form, public Berichtsformular {
public:
    explicit GWhost(Application& app)
        : Form(app, QStringLiteral("GWhost")),
          blatt(*this, programmarten::GW2010Bilanz(), [this] { this->app().MsgBox(QStringLiteral("keine Daten")); })
    {
    }
    Programmschlagblatt blatt;
    Schlagblattauswahl auswahl;
    void DatenAufbereiten(const QString& modus) override { blatt.DatenAufbereiten(modus, auswahl, KeineDaten); }
};

Variant ganz(int v) { return Variant(std::int16_t(v)); }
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

    Schlagblattauswahl alles(int feldstueck)
    {
        Schlagblattauswahl w;
        w.anbau = {QStringLiteral("Variante = 0 and Jahr = ? and Feldstück = ?"), {ganz(2012), Variant(std::int32_t(feldstueck))}};
        w.schlagGewaehlt = [](std::int32_t, std::int16_t) { return true; };
        w.datumVon = QStringLiteral("20110101");
        w.datumBis = QStringLiteral("20121231");
        w.stickstoffPruefen = false;
        return w;
    }
    QStringList drucken(int feldstueck)
    {
        GWhost& h = app().form<GWhost>();
        LLProjektPfad = folders.programFile(QStringLiteral("Reporte/GW2010_Protokoll.lst"));
        h.auswahl = alles(feldstueck);
        h.KeineDaten = 0;
        ui.prozente.clear();
        LLDrucken(app(), h, 0, QStringLiteral("Test"));
        return vorschautexte();
    }
    Programmschlagblatt& gw() { return app().form<GWhost>().blatt; }
    const Programmzeile& schluss() { return gw().Zeilen.zeile(6, 1); }
    // A crop of the record with this requirement at yield level 1: its maximum, with no previous year.
    Variant kultur(int bedarf)
    {
        return anfuegen(QStringLiteral("Kulturen"),
                        {{"Nutzungsart", ganz(1)}, {"Erntegut", gut}, {"NÖPUL", ganz(bedarf)}});
    }
    Variant duenger(const Variant& m, double menge, const Variant& e, double n, int fa, int fj)
    {
        return eingabe(QStringLiteral("Maßnahmendünger"), m,
                       {{"dünger", posten(QStringLiteral("Dünger"), QStringLiteral("NAC"))}, {"einheit", e},
                        {"menge", zahl(menge)}, {"N", zahl(n)}, {"FaktorAÖPUL2007", ganz(fa)},
                        {"FaktorJÖPUL2007", ganz(fj)}});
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
    EXPECT_EQ(namen.size(), 40);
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
        EXPECT_DOUBLE_EQ(p.zeile(4, z).AufwandmengeProSchlag, f.proSchlag) << z;
        EXPECT_DOUBLE_EQ(p.zeile(4, z).AufwandmengeProHa, f.proHa) << z;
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
        EXPECT_DOUBLE_EQ(p.zeile(2, 1).AufwandmengeProHa, 20000) << f.name;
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
    }
    EXPECT_DOUBLE_EQ(gw().Bilanz.Duengung.toDouble(), 12.49);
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

TEST_F(GW2010BilanzTest, TheShippedProjectUsesOnlyTheNamesTheSheetHandsOver)
{
    mitgeliefertesProjekt(QStringLiteral("GW2010_Schlagblatt.lst"));
    const Variant a = anbau(2012, 1, 0, 2);
    massnahme(a, "20120401", 2);
    std::int16_t keineDaten = 0;
    LLTabelleUebergeben(app(), 0, QStringLiteral("Allgemein"), 0, nullptr);
    gw().DatenAufbereiten(QStringLiteral("TestUebergabe"), alles(1), keineDaten);
    EXPECT_EQ(undefinierteNamen(folders.programFile(QStringLiteral("Reporte/GW2010_Schlagblatt.lst"))), QStringList());
}

} // namespace
} // namespace fq::test
