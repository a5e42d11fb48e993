// The UBAG and IP field sheets on a small farm: the walk with their settings (parts, empty sheets, the sample
// pass, the no-data box), the hand-over order with its percentages and names, and the lines each block writes:
// the nitrogen header, quantities, nutrients and balances, the limit mark, assessments and the header's texts.

#include "reports/fieldsheet/tests/SchlagblattTest.h"

#include "checks/kontrollen.h"
#include "platform/runtime/Conversions.h"
#include "reports/Berichtslauf.h"
#include "reports/Berichtsuebergabe.h"
#include "reports/fieldsheet/Programmschlagblatt.h"
#include "ui/Globals.h"

#include <type_traits>

namespace fq::test {
namespace {

// Prints block, part, the line's designation, and on the UBAG sheet the limit mark.
QString protokoll(bool grenze)
{
    // The columns join a letter to a value, so a preview text reads "B2" or "T1" and shows which
    // column it came from. Both variants keep four columns, the IP one with a bare "G", because
    // the tests step through the texts four at a time. The inserted formula carries its quotes
    // with backslashes, since it lands inside a JSON string.
    return QStringLiteral(R"({"format": "flurantis-report", "version": 1, "kind": "list", "title": "Protokoll",
  "body": [{"type": "table", "name": "Zeilen", "captions": false, "lines": [{"name": "Zeile", "columns": [
    {"text": "\"B\" & Block", "width": 15}, {"text": "\"T\" & Kopfzeile.Teil", "width": 15},
    {"text": "\"Z\" & Datenzeile.Bezeichnung", "width": 80},
    {"text": "%1", "width": 20}]}]}]})")
        .arg(grenze ? QStringLiteral("\\\"G\\\" & If(Datenzeile.NGrenzeErreicht, 1, 0)") : QStringLiteral("\\\"G\\\""));
}

// Minimal form around a Programmschlagblatt: 1 gives the UBAG kind, the other number in use, 2,
// the IP kind. Two numbers make two distinct types, so app().form<Host>() can hold one form for
// each sheet and the tests can read a sheet's buffers after printing.
template <int Nr>
class Programmhost : public Form, public Berichtsformular {
public:
    // The callback is what the sheet runs when it finds nothing to print; the test without
    // accepted records looks for exactly this box text.
    explicit Programmhost(Application& app)
        : Form(app, Nr == 1 ? QStringLiteral("UBAGhost") : QStringLiteral("IPhost")),
          blatt(*this, Nr == 1 ? programmarten::UBAG() : programmarten::IP(),
                [this] { this->app().MsgBox(QStringLiteral("keine Daten")); })
    {
    }
    Programmschlagblatt blatt;
    // Read at the moment DatenAufbereiten runs, so a test has to assign it before it prints or
    // calls the method directly.
    Schlagblattauswahl auswahl;
    // Hands the form's own KeineDaten to the sheet, which sets it to 1 when no record was
    // accepted; the caller resets it to 0 beforehand.
    void DatenAufbereiten(const QString& modus) override { blatt.DatenAufbereiten(modus, auswahl, KeineDaten); }
};
using UBAGhost = Programmhost<1>;
using IPhost = Programmhost<2>;

// Narrows to 16 bits, so it suits the small codes, years and percentages used here; a number above
// 32767 would not survive the cast.
Variant ganz(int v) { return Variant(std::int16_t(v)); }
Variant zahl(double v) { return Variant(v); }
Variant geld(double v) { return Variant(Currency::fromDouble(v)); }

class ProgrammschlagblattTest : public SchlagblattTest {
protected:
    // Both projects are created under the file names that drucken() later looks for below Reporte,
    // so a name changed here must change there too.
    ProgrammschlagblattTest()
    {
        projektAnlegen(QStringLiteral("UBAG_Protokoll.lst"), protokoll(true));
        projektAnlegen(QStringLiteral("IP_Protokoll.lst"), protokoll(false));
        LLFortschrittText = QStringLiteral("Drucken");
        kg = einheit(QStringLiteral("kg"), 1);
    }
    Variant kg;

    // Accepts crop years 2011 and 2012 and the listed pairs of field and part. A part of 0 or less
    // passes whatever the list says, which is why tests with an undivided field call alles()
    // without arguments although the default names field 5, part 1.
    Schlagblattauswahl alles(QList<std::pair<int, int>> teile = {{5, 1}})
    {
        Schlagblattauswahl w;
        w.anbau = {QStringLiteral("Variante = 0 and Jahr in (?, ?)"), {ganz(2011), ganz(2012)}};
        // Captures the list by value, because the selection outlives this call. With {{1, 11}},
        // field 1 part 11 passes, part 1 of the same field is refused and part 0 of field 9
        // passes.
        w.schlagGewaehlt = [teile](std::int32_t feldstueck, std::int16_t teil) {
            return teil <= 0 || teile.contains(std::pair<int, int>{feldstueck, teil});
        };
        w.datumVon = QStringLiteral("20110101");
        w.datumBis = QStringLiteral("20121231");
        w.stickstoffPruefen = false;
        return w;
    }
    // Runs a complete print of one sheet and returns the preview texts, four for each printed
    // line. The form stays alive afterwards, so ubag() or ip() give access to the buffers this run
    // filled; the next print of the same sheet replaces them.
    template <typename Host>
    QStringList drucken(const Schlagblattauswahl& w)
    {
        Host& h = app().form<Host>();
        LLProjektPfad = folders.programFile(std::is_same_v<Host, UBAGhost> ? QStringLiteral("Reporte/UBAG_Protokoll.lst")
                                                                          : QStringLiteral("Reporte/IP_Protokoll.lst"));
        // Selection, flag and percentage list are set anew before each run, since the form and the
        // recorder are shared by all prints within a test and would otherwise carry over the
        // previous case.
        h.auswahl = w;
        h.KeineDaten = 0;
        ui.prozente.clear();
        LLDrucken(app(), h, 0, QStringLiteral("Test"));
        return vorschautexte();
    }
    Programmschlagblatt& ubag() { return app().form<UBAGhost>().blatt; }
    Programmschlagblatt& ip() { return app().form<IPhost>().blatt; }
    // Enters a fertiliser in kg: menge is the amount, n its nitrogen content in percent, fa and fj
    // the two percentage factors that appear as "fa / fj" in N2. Nitrogen per hectare is the
    // product of all four: 300 kg at 25 % with 80 and 100 gives 300 * 0.25 * 0.8 * 1.0 = 60 kg.
    Variant duenger(const Variant& m, double menge, double n, int fa, int fj, Werte weitere = {})
    {
        const Variant d = posten(QStringLiteral("Dünger"), QStringLiteral("NAC"));
        Werte w{{"dünger", d}, {"einheit", kg}, {"menge", zahl(menge)}, {"N", zahl(n)},
                {"FaktorAÖPUL2007", ganz(fa)}, {"FaktorJÖPUL2007", ganz(fj)}};
        // Extra fields go behind the standard ones; a caller uses this for Preiseingabe 0, which
        // makes the amount count for the whole plot instead of for each hectare.
        for (auto& x : weitere)
            w.push_back(x);
        return eingabe(QStringLiteral("Maßnahmendünger"), m, w);
    }
};

// Two parts of field 5 exist and one is chosen. The expected lists pin the order of the blocks,
// where UBAG puts block 5, the nitrogen header, ahead of block 1, and the progress values shown on
// the way.
TEST_F(ProgrammschlagblattTest, TheWalkPrintsChosenPartsAndFillsEmptySheetsByTheSheetsSettings)
{
    anbau(2012, 5, 1, 1);
    anbau(2012, 5, 2, 1);
    struct Fall {
        const char* name;
        // Points to the drucken() instance of the sheet's host type, so one loop body serves both
        // sheets.
        QStringList (ProgrammschlagblattTest::*drucken)(const Schlagblattauswahl&);
        std::vector<int> prozente;
        QStringList bloecke;
    };
    const std::vector<Fall> faelle{
        {"UBAG", &ProgrammschlagblattTest::drucken<UBAGhost>, {0, 0, 25, 50, 75, 100, 100},
         {"B0", "B5", "B1", "B2", "B3", "B4", "B6"}},
        {"IP", &ProgrammschlagblattTest::drucken<IPhost>, {0, 5, 25, 50, 75, 100}, {"B0", "B1", "B2", "B3", "B4", "B5"}},
    };
    for (const Fall& f : faelle) {
        const QStringList texte = (this->*f.drucken)(alles({{5, 1}}));
        QStringList bloecke, teile;
        // One printed line is four texts: block, part, designation and mark. The bound i + 3 keeps
        // the reads inside the list should its length not be a multiple of four.
        for (int i = 0; i + 3 < texte.size(); i += 4) {
            bloecke << texte[i];
            teile << texte[i + 1];
        }
        // Only part 1 of the two; without measures each block holds one empty line.
        EXPECT_EQ(bloecke, f.bloecke) << f.name;
        // The part is checked on the B0 line too, so the header values must be in place before the
        // first record goes out.
        EXPECT_EQ(teile, QStringList(f.bloecke.size(), QStringLiteral("T1"))) << f.name;
        EXPECT_EQ(ui.prozente, f.prozente) << f.name;
    }
}

// Compares the names that reach the engine with the lists UBAGNamen() and IPNamen(), first after a
// live print, then checks the values of a pass in the mode "TestUebergabe".
TEST_F(ProgrammschlagblattTest, EveryRecordCarriesEveryNameAndTheSamplePassOneSampleRecord)
{
    const Variant a = anbau(2012, 1, 0, 2);
    massnahme(a, "20120401", 2);
    struct Fall {
        const char* name;
        QStringList namen;
        std::function<void()> drucken;
        std::function<void(std::int16_t&)> muster;
    };
    const std::vector<Fall> faelle{
        {"UBAG", UBAGNamen(), [&] { drucken<UBAGhost>(alles()); },
         [&](std::int16_t& k) { ubag().DatenAufbereiten(QStringLiteral("TestUebergabe"), alles(), k); }},
        {"IP", IPNamen(), [&] { drucken<IPhost>(alles()); },
         [&](std::int16_t& k) { ip().DatenAufbereiten(QStringLiteral("TestUebergabe"), alles(), k); }},
    };
    // The sizes are pinned because the loop below walks the same lists: a name dropped from a list
    // would otherwise go unnoticed.
    EXPECT_EQ(UBAGNamen().size(), 38);
    EXPECT_EQ(IPNamen().size(), 42);
    for (const Fall& f : faelle) {
        f.drucken();
        for (const QString& name : f.namen)
            EXPECT_TRUE(engine().fields().contains(name)) << f.name << ' ' << name.toStdString();
        // Clears what the live print left behind, so that the values read below can come from the
        // sample pass alone.
        engine().reset();
        std::int16_t keineDaten = 0;
        f.muster(keineDaten);
        // The sample pass must not report missing data, as it hands over a record of its own.
        EXPECT_EQ(keineDaten, 0);
        const auto& w = engine().fields();
        EXPECT_EQ(w.value(QStringLiteral("Block")).toString(), QStringLiteral("0")) << f.name;
        EXPECT_EQ(w.value(QStringLiteral("Kopfzeile.Nutzungsart")).toString(), QStringLiteral("Acker")) << f.name;
        EXPECT_EQ(w.value(QStringLiteral("Kopfzeile.Ertragslage")).toString(), QStringLiteral("mittel")) << f.name;
        EXPECT_EQ(w.value(QStringLiteral("Datenzeile.Bezeichnung")).toString(), QStringLiteral("Maresi")) << f.name;
    }
    // Reads the fields left by the last case, the IP sheet, so IP has to stay at the end of the
    // list.
    EXPECT_EQ(engine().fields().value(QStringLiteral("Kopfzeile.Vorfrucht3Jahr")).toString(), QStringLiteral("2007"));
}

// Part 3 exists in the right year but the list of chosen parts is empty, so the selection refuses
// it. The method is called directly in the mode "Live", without LLDrucken around it, so the flag
// and the box are the sheet's own doing.
TEST_F(ProgrammschlagblattTest, NoAcceptedRecordTellsNothingToPrint)
{
    anbau(2012, 5, 3, 1);
    // Boxes from the setup must not count, as exactly one is expected below.
    driver.clearBoxes();
    Schlagblattauswahl w = alles({});
    app().form<IPhost>().auswahl = w;
    app().form<IPhost>().KeineDaten = 0;
    app().form<IPhost>().DatenAufbereiten(QStringLiteral("Live"));
    EXPECT_EQ(app().form<IPhost>().KeineDaten, 1);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("keine Daten"));
}

// Each case expects four lines in block 5: expected yield, requirement, pre-crop effect and the
// maximum left after subtracting it. The yield level picks the requirement: 1 takes NÖPUL (100), 3
// takes NÖPUL3 (140), 5 takes NÖPUL4 (160).
TEST_F(ProgrammschlagblattTest, TheNitrogenHeaderTakesRequirementPreCropAndMaximum)
{
    const Variant gut = anfuegen(QStringLiteral("Erntegüter"), {{"bezeichnung", Variant(QStringLiteral("Braugerste"))},
                                                               {"einheit", einheit(QStringLiteral("dt"), 100)}});
    const Variant gerste = anfuegen(QStringLiteral("Kulturen"), {{"bezeichnung", Variant(QStringLiteral("Gerste"))},
                                                                {"Nutzungsart", ganz(0)}, {"Erntegut", gut},
                                                                {"NÖPUL", ganz(100)}, {"NÖPUL3", ganz(140)},
                                                                {"NÖPUL4", ganz(160)}});
    // The previous year's plots of field 1: two main crops and a catch crop.
    anbau(2011, 1, 1, 1.5, {{"kulturbezeichnung", Variant(QStringLiteral("Weizen"))}, {"VorfruchtwirkungN", ganz(30)}});
    anbau(2011, 1, 2, 0.5, {{"kulturbezeichnung", Variant(QStringLiteral("Gerste"))}, {"VorfruchtwirkungN", ganz(10)}});
    // The catch crop (frucht 3) must stay out of the mean. The two main crops are weighted by
    // area: (1.5 * 30 + 0.5 * 10) / 2 = 25 kg. With these 4 ha at 99 kg counted in, the result
    // would be far higher.
    anbau(2011, 1, 3, 4, {{"frucht", ganz(3)}, {"VorfruchtwirkungN", ganz(99)}});
    struct Fall {
        const char* name;
        Werte anbau;
        QStringList texte;
        std::vector<double> werte;
    };
    // Maximum is requirement minus effect, held at 0 from below: 140 - 25 = 115, 160 - 36 = 124,
    // 100 - 34 = 66, and 140 - 160 gives 0. An entered effect replaces the computed mean and is
    // rounded half to even, so 35.5 becomes 36 and 34.5 becomes 34. Its name is trimmed and may be
    // missing.
    const std::vector<Fall> faelle{
        {"pre-crops of the previous year", {{"Ertragserwartung", ganz(3)}, {"Erntegutmenge", zahl(72)}},
         {"Ertragserwartung", "UBAG N-Bedarfswert", "- Vorfruchtwirkung Weizen/Gerste: ø 2 Teilflächen",
          "UBAG maximal mögliche N-Düngung"},
         {72, 140, 25, 115}},
        {"a fixed effect, half to even up", {{"Ertragserwartung", ganz(5)}, {"vvw1fix", ganz(1)},
                                             {"vvw1bezeichnung", Variant(QStringLiteral(" Klee "))}, {"VVW1kg", zahl(35.5)}},
         {"Ertragserwartung", "UBAG N-Bedarfswert", "- Vorfruchtwirkung: Klee", "UBAG maximal mögliche N-Düngung"},
         {0, 160, 36, 124}},
        {"half to even down", {{"Ertragserwartung", ganz(1)}, {"vvw1fix", ganz(1)}, {"VVW1kg", zahl(34.5)}},
         {"Ertragserwartung", "UBAG N-Bedarfswert", "- Vorfruchtwirkung: ", "UBAG maximal mögliche N-Düngung"},
         {0, 100, 34, 66}},
        {"an effect above the need", {{"Ertragserwartung", ganz(3)}, {"vvw1fix", ganz(1)}, {"VVW1kg", zahl(160)}},
         {"Ertragserwartung", "UBAG N-Bedarfswert", "- Vorfruchtwirkung: ", "UBAG maximal mögliche N-Düngung"},
         {0, 140, 160, 0}},
    };
    // Numbering starts above the parts 1 to 3 of 2011, so the selection by part lets through just
    // the case's own plot. The 2011 plots are not printed but still count as pre-crops of field 1.
    int teil = 10;
    for (const Fall& f : faelle) {
        Werte w{{"kultur", gerste}};
        for (auto& x : f.anbau)
            w.push_back(x);
        const Variant a = anbau(2012, 1, ++teil, 2, w);
        massnahme(a, "20120401", 2);
        // A second measure does not write the header again.
        massnahme(a, "20120402", 2);
        drucken<UBAGhost>(alles({{1, teil}}));
        const Programmpuffer& p = ubag().Zeilen;
        ASSERT_EQ(p.ZeilenAnzahl[5], 4) << f.name;
        // Lines of the buffer count from 1, the expected lists from 0.
        for (int z = 1; z <= 4; ++z) {
            EXPECT_EQ(p.zeile(5, z).Text1, f.texte[z - 1]) << f.name;
            EXPECT_DOUBLE_EQ(p.zeile(5, z).N1, f.werte[size_t(z - 1)]) << f.name << ' ' << z;
        }
        // The unit text is put together from the unit and the name of the crop's harvest good.
        EXPECT_EQ(p.zeile(5, 1).Text2, QStringLiteral("dt Braugerste / ha")) << f.name;
        EXPECT_EQ(p.zeile(5, 2).Text2, QStringLiteral("kg N / ha")) << f.name;
    }
    EXPECT_EQ(ubag().Stickstoff.NMaximal, 0);
}

// The sheets' pre-crop line takes each previous crop's effect as the check does: from crop year 2023 the law's,
// where its crop has a pre-crop row (rape 0 kg instead of the record's 30), before that the record's own; the catch
// crop of the autumn before adds its kind's 20 kg (unused, over 60 % legumes) from 2023 alone.
TEST_F(ProgrammschlagblattTest, ThePreCropLineTakesTheLawsEffectFromCropYear2023AsTheCheckDoes)
{
    const Variant gut = anfuegen(QStringLiteral("Erntegüter"), {{"bezeichnung", Variant(QStringLiteral("Braugerste"))},
                                                               {"einheit", einheit(QStringLiteral("dt"), 100)}});
    const Variant gerste = anfuegen(QStringLiteral("Kulturen"), {{"bezeichnung", Variant(QStringLiteral("Gerste"))},
                                                                {"Nutzungsart", ganz(0)}, {"Erntegut", gut},
                                                                {"NÖPUL", ganz(100)}, {"NÖPUL3", ganz(140)}});
    const Variant raps = anfuegen(QStringLiteral("Kulturen"), {{"bezeichnung", Variant(QStringLiteral("Raps"))},
                                                              {"Obergrenzenzeile", Variant(QStringLiteral("raps"))},
                                                              {"EPPOCode", Variant(QStringLiteral("BRSNW"))}});
    const Variant klee = anfuegen(QStringLiteral("Kulturen"), {{"bezeichnung", Variant(QStringLiteral("Kleezwischenfrucht"))},
                                                              {"Vorfruchtzeile", Variant(QStringLiteral("zf_ungenutzt_leg60"))}});
    struct Fall {
        int jahr;
        bool zwischenfrucht;
        // Expected both on the sheet and from VorfruchtwirkungBerechnen, so the two cannot drift
        // apart.
        double vorfrucht;
        const char* text;   // the line names the catch crop where its effect counts
    };
    const char* nurRaps = "- Vorfruchtwirkung Raps: Raps";
    // A new field for each case keeps the rape and catch crop of one case from turning up as
    // pre-crops of another.
    int feldstueck = 0;
    // The record's own 30 kg hold in 2022, with or without the catch crop. In 2023 rape counts 0,
    // and the catch crop lifts this to 0 + 20 = 20; its record's 50 kg are not used in either
    // year. Its name joins the text in 2023 alone.
    for (const Fall& f : {Fall{2022, false, 30, nurRaps}, Fall{2023, false, 0, nurRaps}, Fall{2022, true, 30, nurRaps},
                          Fall{2023, true, 20, "- Vorfruchtwirkung Raps: Raps + Zwischenfrucht Kleezwischenfrucht"}}) {
        ++feldstueck;
        anbau(f.jahr - 1, feldstueck, 1, 2,
              {{"kultur", raps}, {"kulturbezeichnung", Variant(QStringLiteral("Raps"))}, {"VorfruchtwirkungN", ganz(30)}});
        // Shares field, part and year with the rape; frucht 3 is what marks it as the catch crop.
        if (f.zwischenfrucht)
            anbau(f.jahr - 1, feldstueck, 1, 2, {{"kultur", klee}, {"frucht", ganz(3)}, {"VorfruchtwirkungN", ganz(50)},
                                                 {"kulturbezeichnung", Variant(QStringLiteral("Kleezwischenfrucht"))}});
        const Variant a = anbau(f.jahr, feldstueck, 2, 2, {{"kultur", gerste}, {"Ertragserwartung", ganz(3)}});
        massnahme(a, QString::number(f.jahr) + QStringLiteral("0401"), 2);
        Schlagblattauswahl w = alles({{feldstueck, 2}});
        // alles() covers 2011 and 2012, so the years and the date range are moved to the case's
        // crop year and the one before.
        w.anbau = {QStringLiteral("Variante = 0 and Jahr in (?, ?)"), {ganz(f.jahr - 1), ganz(f.jahr)}};
        w.datumVon = QString::number(f.jahr - 1) + QStringLiteral("0101");
        w.datumBis = QString::number(f.jahr) + QStringLiteral("1231");
        drucken<UBAGhost>(w);
        const Programmpuffer& p = ubag().Zeilen;
        // The third line is the pre-crop line; the guard keeps the reads below from going past the
        // filled lines.
        ASSERT_GE(p.ZeilenAnzahl[5], 3) << f.jahr;
        EXPECT_EQ(p.zeile(5, 3).Text1, QString::fromUtf8(f.text)) << f.jahr;
        EXPECT_DOUBLE_EQ(p.zeile(5, 3).N1, f.vorfrucht) << f.jahr;
        EXPECT_DOUBLE_EQ(VorfruchtwirkungBerechnen(app(), {}, CLng(a)).toDouble(), f.vorfrucht) << f.jahr;
    }
}

// Both cases reach the same balance of 100 kg and differ in the maximum alone: 100 is reached but
// not marked, 99.5 is exceeded and marked.
TEST_F(ProgrammschlagblattTest, FertiliserLinesCarryBalancesFactorsAndTheLimitMark)
{
    const Variant gut = anfuegen(QStringLiteral("Erntegüter"), {{"bezeichnung", Variant(QStringLiteral("Weizen"))},
                                                               {"einheit", kg}});
    struct Fall {
        const char* name;
        // 0 means the fractional requirement 99.5, which does not fit an int; the same test on it
        // chooses part 1 or 2, giving each case its own plot.
        int bedarf;
        bool markiert;
    };
    for (const Fall& f : {Fall{"maximum 100", 100, false}, Fall{"maximum 99,5", 0, true}}) {
        const Variant kultur = anfuegen(QStringLiteral("Kulturen"), {{"Nutzungsart", ganz(1)}, {"Erntegut", gut},
                                                                    {"NÖPUL", f.bedarf ? ganz(f.bedarf) : zahl(99.5)}});
        const Variant a = anbau(2012, 2, f.bedarf ? 1 : 2, 4, {{"kultur", kultur}, {"Ertragserwartung", ganz(1)}});
        // 60 kg N: 300 kg/ha of 25 % N at 80 and 100 %; then 40,004 kg N by the per-plot entry, at 100 and 70 %.
        const Variant m1 = massnahme(a, "20120401", 4);
        duenger(m1, 300, 25, 80, 100);
        const Variant m2 = massnahme(a, "20120501", 4);
        // Works backwards from the wanted result: Preiseingabe 0 makes the amount count for the
        // whole 4 ha plot, so about 2285.9 kg / 4 ha * 10 % * 100 % * 70 % = 40.004 kg per
        // hectare.
        duenger(m2, 4 * 40.004 / 0.07, 10, 100, 70, {{"Preiseingabe", ganz(0)}});
        const QStringList texte = drucken<UBAGhost>(alles({{2, f.bedarf ? 1 : 2}}));
        const Programmpuffer& p = ubag().Zeilen;
        ASSERT_EQ(p.ZeilenAnzahl[2], 2) << f.name;
        EXPECT_DOUBLE_EQ(p.zeile(2, 1).NJahreswKgProHa, 60) << f.name;
        EXPECT_DOUBLE_EQ(p.zeile(2, 1).Saldo1, 60) << f.name;
        EXPECT_NEAR(p.zeile(2, 2).NJahreswKgProHa, 40.004, 1e-9) << f.name;
        // The raw sum is 100.004, but the balance is rounded to cents. This is what keeps the
        // first case unmarked: compared unrounded, 100.004 would exceed the maximum of 100.
        EXPECT_DOUBLE_EQ(p.zeile(2, 2).Saldo1, 100) << f.name;
        EXPECT_EQ(p.zeile(2, 1).N2, QStringLiteral("80 / 100")) << f.name;
        EXPECT_EQ(p.zeile(2, 2).N2, QStringLiteral("100 / 70")) << f.name;
        EXPECT_EQ(p.zeile(2, 2).Einheit, QStringLiteral("kg")) << f.name;
        // The mark is kept once for the whole block, not for each line, which is why the first
        // line carries it in print although its own balance is just 60.
        EXPECT_EQ(p.Blockwerte[2].NGrenzeErreicht, f.markiert) << f.name;
        // Every line of block 2 went with the mark, the sample record always; the other blocks' lines without.
        for (int i = 0; i + 3 < texte.size(); i += 4)
            EXPECT_EQ(texte[i + 3], texte[i] == QLatin1String("B0") || (texte[i] == QLatin1String("B2") && f.markiert)
                                        ? QStringLiteral("G1") : QStringLiteral("G0"))
                << f.name << ' ' << texte[i].toStdString();
    }
}

// Separates the treated area (BFläche, 3 ha) from the plot area (4 ha): amounts entered per
// hectare are multiplied by the first, and values per hectare are divided by the second.
TEST_F(ProgrammschlagblattTest, QuantitiesAreKilogramsForThePlotAndPerHectareOfThePlotArea)
{
    const Variant dt = einheit(QStringLiteral("dt"), 100);
    const Variant capo = posten(QStringLiteral("Sorten"), QStringLiteral("Capo"));
    const Variant npk = posten(QStringLiteral("Dünger"), QStringLiteral("NPK"));
    const Variant a = anbau(2012, 3, 0, 4);
    const Variant m = massnahme(a, "20120401", 4, {{"BFläche", geld(3)}});
    eingabe(QStringLiteral("Maßnahmensaatgut"), m, {{"Saatgut", capo}, {"einheit", dt}, {"menge", zahl(2)}});
    // Preiseingabe 0 takes the 2 dt as the amount for the whole plot: 200 kg, or 50 kg for each of
    // the 4 ha. The treated area plays no part. The same variety entered twice stays two lines.
    eingabe(QStringLiteral("Maßnahmensaatgut"), m, {{"Saatgut", capo}, {"einheit", dt}, {"menge", zahl(2)},
                                                   {"Preiseingabe", ganz(0)}});
    // 2 dt per treated hectare on 3 of the plot's 4 ha: 600 kg, 150 kg per plot hectare.
    eingabe(QStringLiteral("Maßnahmendünger"), m, {{"dünger", npk}, {"einheit", dt}, {"menge", zahl(2)},
                                                  {"N", zahl(27)}, {"p", zahl(10)}, {"k", zahl(20)},
                                                  {"FaktorAÖPUL2007", ganz(100)}, {"FaktorJÖPUL2007", ganz(70)}});
    drucken<UBAGhost>(alles());
    const Programmpuffer& p = ubag().Zeilen;
    ASSERT_EQ(p.ZeilenAnzahl[1], 2);
    EXPECT_DOUBLE_EQ(p.zeile(1, 1).AufwandmengeProSchlag.value(), 600);
    EXPECT_DOUBLE_EQ(p.zeile(1, 1).AufwandmengeProHa.value(), 150);
    EXPECT_DOUBLE_EQ(p.zeile(1, 2).AufwandmengeProSchlag.value(), 200);
    EXPECT_DOUBLE_EQ(p.zeile(1, 2).AufwandmengeProHa.value(), 50);
    // Seed lines leave the unit empty, unlike fertiliser lines, which print "kg".
    EXPECT_EQ(p.zeile(1, 1).Einheit, QString());
    EXPECT_EQ(p.zeile(1, 1).Bezeichnung, QStringLiteral("Capo"));
    const Programmzeile& d = p.zeile(2, 1);
    // 150 kg per plot hectare * 27 % = 40.5, times 70 % = 28.35. The factors touch nitrogen alone:
    // phosphate is 150 * 10 % = 15 and potash 150 * 20 % = 30, without reduction.
    EXPECT_DOUBLE_EQ(d.NJahreswKgProHa, 28.35);
    EXPECT_DOUBLE_EQ(d.P2O5KgProHa, 15);
    EXPECT_DOUBLE_EQ(d.K2OKgProHa, 30);
    EXPECT_DOUBLE_EQ(d.Saldo2, 15);
    EXPECT_EQ(d.N2, QStringLiteral("100 / 70"));
}

// Two fertilisers of one measure give two lines with a running balance: 300 * 27 % = 81 kg, then
// 81 * 0.9 * 0.8 = 58.32 and 81 * 0.9 * 1.0 = 72.9, together 131.22.
TEST_F(ProgrammschlagblattTest, IPFertiliserAndPlantProtectionLines)
{
    const Variant mittel = posten(QStringLiteral("Pflanzenschutzmittel"), QStringLiteral("Fungi"),
                                  {{"Registernummer", Variant(QStringLiteral("  2345-0  "))}, {"Wartefrist", ganz(35)}});
    const Variant a = anbau(2012, 4, 0, 2);
    const Variant m = massnahme(a, "20120401", 2);
    duenger(m, 300, 27, 90, 80);
    duenger(m, 300, 27, 90, 100);
    eingabe(QStringLiteral("Maßnahmenpflschm"), m, {{"pflschm", mittel}, {"einheit", kg}, {"menge", zahl(1.5)}});
    drucken<IPhost>(alles());
    const Programmpuffer& p = ip().Zeilen;
    ASSERT_EQ(p.ZeilenAnzahl[2], 2);
    EXPECT_DOUBLE_EQ(p.zeile(2, 1).NJahreswKgProHa, 58.32);
    EXPECT_EQ(p.zeile(2, 1).N2, QStringLiteral("90 / 80"));
    EXPECT_DOUBLE_EQ(p.zeile(2, 2).NJahreswKgProHa, 72.9);
    EXPECT_EQ(p.zeile(2, 2).N2, QStringLiteral("90 / 100"));
    EXPECT_NEAR(p.zeile(2, 2).Saldo1, 131.22, 1e-9);
    ASSERT_EQ(p.ZeilenAnzahl[3], 1);
    // The stored number has blanks on both sides; the line must carry it trimmed.
    EXPECT_EQ(p.zeile(3, 1).Registernummer, QStringLiteral("2345-0"));
    EXPECT_DOUBLE_EQ(p.zeile(3, 1).Wartefrist, 35);
    // 1.5 kg per hectare on 2 ha.
    EXPECT_DOUBLE_EQ(p.zeile(3, 1).AufwandmengeProSchlag.value(), 3);
    EXPECT_EQ(p.zeile(3, 1).Einheit, QString());
}

// A measure has four slots, each with a kind and a value. Slots with an empty or null value are
// skipped, the rest join with commas into one line, provided the kind is marked for the sheet
// being printed.
TEST_F(ProgrammschlagblattTest, AssessmentsOfTheMarkedKindsJoinIntoOneLine)
{
    // The two marks decide separately for each sheet whether a kind appears. The parameter einheit
    // is plain text here and hides the fixture's helper of that name inside the lambda.
    const auto art = [&](const char* name, const char* einheit, int ubagMarke, int ipMarke) {
        return anfuegen(QStringLiteral("Bonituren"), {{"bezeichnung", Variant(QString::fromUtf8(name))},
                                                     {"einheit", Variant(QString::fromUtf8(einheit))},
                                                     {"UBAG", ganz(ubagMarke)}, {"IP", ganz(ipMarke)}});
    };
    const Variant unkraut = art("Unkraut", "%", 1, 1);
    const Variant lager = art("Lager", "", 1, 0);
    const Variant a = anbau(2012, 6, 0, 2);
    massnahme(a, "20120401", 2, {{"Bonitur1", unkraut}, {"Boniturwert1", Variant(QStringLiteral(" 12 "))},
                                 {"Bonitur2", lager}, {"Boniturwert2", Variant(QString())},
                                 {"Bonitur3", lager}, {"Boniturwert3", Variant(QStringLiteral("stark"))},
                                 {"Bonitur4", Variant::null()}, {"Boniturwert4", Variant::null()}});
    // Only a kind not marked for the IP sheet: no line there.
    massnahme(a, "20120402", 2, {{"Bonitur1", lager}, {"Boniturwert1", Variant(QStringLiteral("mittel"))}});
    drucken<UBAGhost>(alles());
    // Assessments are block 6 on the UBAG sheet and block 5 on the IP sheet, hence the different
    // indices below.
    ASSERT_EQ(ubag().Zeilen.ZeilenAnzahl[6], 2);
    // Values are trimmed and followed by the unit where there is one; without a unit no blank
    // trails "stark".
    EXPECT_EQ(ubag().Zeilen.zeile(6, 1).Bezeichnung, QStringLiteral("Unkraut: 12 %, Lager: stark"));
    EXPECT_EQ(ubag().Zeilen.zeile(6, 1).Datum, QStringLiteral("20120401"));
    drucken<IPhost>(alles());
    // The second measure holds just "Lager", which is not marked for IP, so it leaves no line at
    // all, not an empty one.
    ASSERT_EQ(ip().Zeilen.ZeilenAnzahl[5], 1);
    EXPECT_EQ(ip().Zeilen.zeile(5, 1).Bezeichnung, QStringLiteral("Unkraut: 12 %"));
}

// Codes turn into texts, and a code without a text, such as yield level 0 or usage 7 here, gives
// an empty string. The pre-crop years count back from the plot's crop year: 2012 gives 2011, 2010
// and 2009.
TEST_F(ProgrammschlagblattTest, TheHeaderNamesYieldLevelUsageAndPreCropYears)
{
    struct Fall {
        int ertrag;
        int nutzung;
        const char* lage;
        const char* art;
    };
    int teil = 0;
    for (const Fall& f : {Fall{3, 4, "hoch1", "Weingärten im Ertrag"}, Fall{0, 7, "", ""}}) {
        const Variant kultur = anfuegen(QStringLiteral("Kulturen"), {{"Nutzungsart", ganz(f.nutzung)}});
        anbau(2012, 7, ++teil, 1, {{"kultur", kultur}, {"Ertragserwartung", ganz(f.ertrag)}});
        drucken<IPhost>(alles({{7, teil}}));
        const SchlagblattKopf& k = ip().Kopf;
        EXPECT_EQ(k.Ertragslage, QString::fromUtf8(f.lage));
        EXPECT_EQ(k.Nutzungsart, QString::fromUtf8(f.art));
        EXPECT_EQ(QStringList({k.Vorfrucht1Jahr, k.Vorfrucht2Jahr, k.Vorfrucht3Jahr}),
                  (QStringList{"2011", "2010", "2009"}));
    }
}

// Guards against an upper limit on the lines of a block: all sixty must reach both the buffer and
// the preview, the first with a quantity of 0 included.
TEST_F(ProgrammschlagblattTest, SixtyHarvestLinesOfOneMeasureAllPrint)
{
    const Variant weizen = posten(QStringLiteral("Erntegüter"), QStringLiteral("Weizen"));
    const Variant a = anbau(2012, 8, 0, 2);
    const Variant m = massnahme(a, "20120801", 2);
    for (int i = 0; i < 60; ++i)
        eingabe(QStringLiteral("Maßnahmenerntegüter"), m, {{"Erntegut", weizen}, {"einheit", kg}, {"menge", zahl(i)}});
    const QStringList texte = drucken<UBAGhost>(alles());
    EXPECT_EQ(ubag().Zeilen.ZeilenAnzahl[4], 60);
    EXPECT_EQ(texte.count(QStringLiteral("B4")), 60);
    EXPECT_DOUBLE_EQ(ubag().Zeilen.zeile(4, 60).AufwandmengeProSchlag.value(), 59 * 2);
}

// Hands over the names as a sample pass does and then asks which names used in the shipped project
// remain undefined; an empty list is the pass condition.
TEST_F(ProgrammschlagblattTest, TheShippedProjectsUseOnlyTheNamesTheSheetsHandOver)
{
    mitgeliefertesProjekt(QStringLiteral("UBAG_Schlagblatt.lst"));
    mitgeliefertesProjekt(QStringLiteral("IP_Schlagblatt.lst"));
    const Variant a = anbau(2012, 1, 0, 2);
    massnahme(a, "20120401", 2);
    std::int16_t keineDaten = 0;
    LLTabelleUebergeben(app(), 0, QStringLiteral("Allgemein"), 0, nullptr);
    ubag().DatenAufbereiten(QStringLiteral("TestUebergabe"), alles(), keineDaten);
    EXPECT_EQ(undefinierteNamen(folders.programFile(QStringLiteral("Reporte/UBAG_Schlagblatt.lst"))), QStringList());
    // Without the reset, names from the UBAG pass would hide ones the IP sheet fails to supply. It
    // also removes the table "Allgemein", so that has to be handed over again.
    engine().reset();
    LLTabelleUebergeben(app(), 0, QStringLiteral("Allgemein"), 0, nullptr);
    ip().DatenAufbereiten(QStringLiteral("TestUebergabe"), alles(), keineDaten);
    EXPECT_EQ(undefinierteNamen(folders.programFile(QStringLiteral("Reporte/IP_Schlagblatt.lst"))), QStringList());
}

// Needs no farm data, so it runs without the fixture. Halves go away from zero, unlike the
// half-to-even rounding of the pre-crop effect: 10.125 becomes 10.13, not 10.12.
TEST(ProgrammblattRunden, BalancesRoundToCentsThroughTheMoneyType)
{
    EXPECT_DOUBLE_EQ(Cent(5.555), 5.56);
    // Shows the two steps: the money type keeps four decimals, so 0.004999 first becomes 0.0050
    // and then 0.01. Rounding straight to cents would give 0.
    EXPECT_DOUBLE_EQ(Cent(0.004999), 0.01);
    EXPECT_DOUBLE_EQ(Cent(-0.125), -0.13);
    EXPECT_DOUBLE_EQ(Cent(10.125), 10.13);
}

} // namespace
} // namespace fq::test
