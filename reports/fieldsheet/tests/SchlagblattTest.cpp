// The driver, the line buffer and the hand-over: which cropping records print, in which order the records reach
// the print job with which percentages and names, the sample pass, the no-data and failure paths, and the
// nitrogen check of the live run.

#include "reports/fieldsheet/tests/SchlagblattTest.h"

#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/Berichtslauf.h"
#include "reports/fieldsheet/Programmblatt.h"
#include "ui/Globals.h"

namespace fq::test {
namespace {

// Prints block, part, field name and line designation of every record.
const char* Protokoll = R"({"format": "flurantis-report", "version": 1, "kind": "list", "title": "Protokoll",
  "body": [{"type": "table", "name": "Zeilen", "captions": false, "lines": [{"name": "Zeile", "columns": [
    {"text": "\"B\" & Block", "width": 15}, {"text": "\"T\" & Kopfzeile.Teil", "width": 15},
    {"text": "Kopfzeile.SchlagBezeichnung", "width": 40}, {"text": "Datenzeile.Bezeichnung", "width": 60}]}]}]})";

// Drives the field sheet with a small project that prints every record handed over, so that the
// preview's texts show which records came and in which order. Each record yields four texts:
// block, part, field name and line designation. Tests put cropping records and measures into the
// database, describe the selection with alles(), and either print through drucken() or call
// DatenAufbereiten() directly, with "TestUebergabe" for the sample pass and "Live" for the real
// one. Boxes, percentages and handed-over fields stay behind after a run, so they are cleared
// where a test counts them.
class SchlagblattDriverTest : public SchlagblattTest {
protected:
    SchlagblattDriverTest()
    {
        projektAnlegen(QStringLiteral("Schlagblatt_Protokoll.lst"), QString::fromUtf8(Protokoll));
        LLProjektPfad = folders.programFile(QStringLiteral("Reporte/Schlagblatt_Protokoll.lst"));
        LLFortschrittText = QStringLiteral("Drucken");
    }
    Schlagblatthost& form() { return app().form<Schlagblatthost>(); }
    Schlagblatt& blatt() { return form().sb; }

    // Every cropping record of 2014 and 2015 chosen, every part of field 5 unless told otherwise.
    Schlagblattauswahl alles(QList<std::pair<int, int>> teile = {{5, 1}, {5, 2}})
    {
        Schlagblattauswahl w;
        // The two question marks are bound in order to the two years. Tests narrow the selection
        // by appending further conditions to the text, which leaves the bound values matching as
        // long as no new question mark is added.
        w.anbau = {QStringLiteral("Variante = 0 and Jahr in (?, ?)"), {Variant(std::int16_t(2014)), Variant(std::int16_t(2015))}};
        // Part 0 is a plot that is not divided and always passes; a numbered part must be in the
        // list. With {{5, 1}} field 1 part 0 and field 5 part 1 print, field 5 part 2 does not.
        // The list is captured by value because the selection outlives this call.
        w.schlagGewaehlt = [teile](std::int32_t feldstueck, std::int16_t teil) {
            return teil <= 0 || teile.contains(std::pair<int, int>{feldstueck, teil});
        };
        w.datumVon = QStringLiteral("20140101");
        w.datumBis = QStringLiteral("20151231");
        return w;
    }
    // A live print to the preview; the lines it printed.
    QStringList drucken(const Schlagblattauswahl& w)
    {
        form().auswahl = w;
        form().KeineDaten = 0;
        // The percentages gather over runs; without this a second print would add to those of the
        // first.
        ui.prozente.clear();
        LLDrucken(app(), form(), 0, QStringLiteral("Test"));
        return vorschautexte();
    }
};

// Walks one buffer through its life, so the order of the steps matters: the sums set to 7 and the
// 60 appended lines are what the later calls are measured against.
TEST_F(SchlagblattDriverTest, TheBufferInitialisesGrowsAndClears)
{
    Schlagblattpuffer p;
    p.NeuesObject(0, 0);
    EXPECT_EQ(p.zeile(0, 0).Bezeichnung, QStringLiteral("Maresi"));
    EXPECT_EQ(p.zeile(0, 0).Maschinen, QStringLiteral("Steyr"));
    EXPECT_DOUBLE_EQ(p.zeile(0, 0).AufwandmengeInProzent, 40);
    for (auto [b, z] : {std::pair{0, 5}, std::pair{3, 0}}) {
        p.NeuesObject(b, z);
        EXPECT_EQ(p.zeile(b, z).Datum, QStringLiteral("0"));
        EXPECT_EQ(p.zeile(b, z).Bezeichnung, QString());
    }
    // Sixty lines in one block make the buffer grow while it is filled.
    for (int i = 0; i < 60; ++i)
        p.zeileAnfuegen(2).Bezeichnung = QStringLiteral("x");
    EXPECT_EQ(p.ZeilenAnzahl[2], 60);
    p.Summen[9].Summe[1] = p.Summen[9].Laufend[1] = 7;
    // Resets the running sum but keeps the total: of the two sevens only Laufend goes back to 0.
    p.NullDatensatz(2, 9);
    EXPECT_DOUBLE_EQ(p.Summen[9].Summe[1], 7);
    EXPECT_DOUBLE_EQ(p.Summen[9].Laufend[1], 0);
    p.NullDatensatz(3, 9);
    EXPECT_DOUBLE_EQ(p.Summen[9].Summe[1], 7);
    // Drops the appended lines and restores the sample line, yet leaves the total of 7 standing,
    // so clearing the buffer does not clear the sums.
    p.Variablen();
    EXPECT_EQ(p.ZeilenAnzahl[2], 0);
    EXPECT_EQ(p.zeile(0, 0).Bezeichnung, QStringLiteral("Maresi"));
    EXPECT_DOUBLE_EQ(p.Summen[9].Summe[1], 7);
    // Block 11 lies outside the buffer and is refused.
    EXPECT_THROW(p.NeuesObject(11, 1), RuntimeError);
    EXPECT_THROW(p.zeile(2, 1), RuntimeError);
}

TEST_F(SchlagblattDriverTest, APlotHandsBlockZeroThenTheMeasureBlockAndBlocksOneToEight)
{
    const Variant a = anbau(2015, 1, 0, 2);
    const Variant kg = einheit(QStringLiteral("kg"), 1);
    const Variant npk = posten(QStringLiteral("Dünger"), QStringLiteral("NPK"));
    const Variant sorte = posten(QStringLiteral("Sorten"), QStringLiteral("Capo"));
    const Variant m = massnahme(a, "20150401", 2);
    for (int i = 0; i < 3; ++i)
        eingabe(QStringLiteral("Maßnahmendünger"), m, {{"dünger", npk}, {"einheit", kg}, {"menge", Variant(100.0)}});
    eingabe(QStringLiteral("Maßnahmensaatgut"), m, {{"Saatgut", sorte}, {"einheit", kg}, {"menge", Variant(180.0)}});
    // Outside the period: not on the sheet.
    massnahme(a, "20130401", 2);

    // The measure block, 9, is the only section this test switches on itself.
    form().sb.schreiber.Gruppen[gruppe::Massnahmen] = true;
    const QStringList texte = drucken(alles());
    // One percentage for each of the six records, in the order they print: 50 for block 0, 10 for
    // the measure block, 20 for the seed and 30 for each of the three fertiliser lines.
    EXPECT_EQ(ui.prozente, (std::vector<int>{50, 10, 20, 30, 30, 30}));
    // Block 9 comes between block 0 and block 1. The measure of 2013 would show as a second
    // "Düngung", and blocks without lines hand over nothing.
    EXPECT_EQ(texte, (QStringList{"B0", "T0", "Feld 1", "Maresi", "B9", "T0", "Feld 1", "Düngung", "B1", "T0", "Feld 1", "Capo",
                                  "B2", "T0", "Feld 1", "NPK", "B2", "T0", "Feld 1", "NPK", "B2", "T0", "Feld 1", "NPK"}));
    // Every record carries every name, and the names are the projects' contract.
    const QStringList namen = SchlagblattNamen();
    // A name added to or taken from the hand-over has to change this count as well.
    EXPECT_EQ(namen.size(), 72);
    for (const QString& name : namen)
        EXPECT_TRUE(engine().fields().contains(name)) << name.toStdString();
    // The same sum goes out under two names, which must not drift apart.
    EXPECT_EQ(engine().fields().value(QStringLiteral("Summe.EuroProHa")).toString(),
              engine().fields().value(QStringLiteral("Summe.MaschinenEuroProHa")).toString());
}

TEST_F(SchlagblattDriverTest, KilogramsALineLacksAreHandedOverAsNumbersWithoutValue)
{
    // A programme sheet's line without weight has no kilograms: the report receives Null numbers, which its
    // arithmetic carries into an empty cell; a weighed line's kilograms (180 per hectare, 360 on its 2 ha) are
    // those numbers, each under its own name.
    struct Fall {
        const char* name;
        Zahl proHa;
        Zahl proSchlag;
    };
    for (const Fall& f : {Fall{"without weight", std::nullopt, std::nullopt}, Fall{"weighed", 180, 360}}) {
        SCOPED_TRACE(f.name);
        Programmzeile z;
        z.AufwandmengeProHa = f.proHa;
        z.AufwandmengeProSchlag = f.proSchlag;
        // Zeilengrundwerte() only names the values and leaves the handing over to its callback, so
        // a programme sheet's line can be tested without a plot or a print.
        Zeilengrundwerte(z, [this](const QString& name, int art, const std::optional<double>& zahl, const QString& text) {
            WertDefinieren(app(), name, art, zahl, text);
        });
        for (const auto& [name, kg] : {std::pair{"Datenzeile.AufwandmengeProHa", f.proHa},
                                       std::pair{"Datenzeile.AufwandmengeProSchlag", f.proSchlag}}) {
            const Variant wert = engine().fields().value(QString::fromUtf8(name));
            // Stands for a report formula: doubling 180 gives 360, while doubling Null has to stay
            // Null and not become 0.
            const Variant doppelt = wert * Variant(2.0);
            if (kg) {
                EXPECT_TRUE(wert.isNumeric()) << name;
                EXPECT_EQ(CDbl(wert), *kg) << name;
                EXPECT_EQ(CDbl(doppelt), 2 * *kg) << name;
            } else {
                EXPECT_TRUE(wert.isNull()) << name;
                EXPECT_TRUE(doppelt.isNull()) << name;
            }
        }
    }
}

TEST_F(SchlagblattDriverTest, OnlyChosenPartsPrintAndAPlotWithoutMeasuresPrintsItsHeader)
{
    anbau(2015, 5, 1, 1);
    anbau(2015, 5, 2, 1);
    anbau(2014, 1, 0, 3);
    const QStringList texte = drucken(alles({{5, 1}}));
    // The record created last prints first, so the order does not follow the entry. No plot here
    // has a measure, which leaves each with its block 0 record alone.
    EXPECT_EQ(texte, (QStringList{"B0", "T0", "Feld 1", "Maresi", "B0", "T1", "Feld 5", "Maresi"}));
    EXPECT_EQ(form().KeineDaten, 0);
    // The count covers the records the query found, including part 2 of field 5, which was not
    // chosen and did not print.
    EXPECT_EQ(blatt().AnbauAnzahl(), 3);
}

TEST_F(SchlagblattDriverTest, TheSamplePassHandsOneSampleRecord)
{
    const Variant a = anbau(2015, 1, 0, 2);
    massnahme(a, "20150401", 2);
    std::int16_t keineDaten = 0;
    // The database holds a plot with a measure, but the sample pass must hand over the sample
    // texts: "Schlag" is expected below, not "Feld 1".
    blatt().DatenAufbereiten(QStringLiteral("TestUebergabe"), alles(), keineDaten);
    EXPECT_EQ(keineDaten, 0);
    const auto& f = engine().fields();
    EXPECT_EQ(f.value(QStringLiteral("Block")).toString(), QStringLiteral("0"));
    EXPECT_EQ(f.value(QStringLiteral("Kopfzeile.SchlagBezeichnung")).toString(), QStringLiteral("Schlag"));
    EXPECT_EQ(f.value(QStringLiteral("Kopfzeile.Vorfrucht2")).toString(), QStringLiteral("keine Kultur / keine Sorte"));
    EXPECT_EQ(f.value(QStringLiteral("Datenzeile.Bezeichnung")).toString(), QStringLiteral("Maresi"));
    EXPECT_EQ(f.value(QStringLiteral("Datenzeile.Maschinen")).toString(), QStringLiteral("Steyr"));
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(SchlagblattDriverTest, NothingToPrintIsToldOnceAndARefusedQueryEndsTheRun)
{
    anbau(2015, 1, 0, 2);
    const Variant vorher = anbau(2015, 5, 3, 1);
    massnahme(vorher, "20150101", 1);
    struct Fall {
        const char* name;
        std::function<void(Schlagblattauswahl&)> aendern;
        int keineDaten;
        const char* meldung;   // a text the box shows; nullptr: no box
    };
    // A query that finds no record ends silently with the flag at 0; records found but none chosen
    // set it to 1 and tell the user, as does a query the database refuses.
    const std::vector<Fall> faelle{
        {"no cropping record", [](Schlagblattauswahl& w) { w.anbau.text += QStringLiteral(" and Feldstück = 99"); }, 0, nullptr},
        {"no plot chosen", [](Schlagblattauswahl& w) {
             // Field 5 has a record with a measure, so this case fails on the choice of plots and
             // not on an empty query.
             w.anbau.text += QStringLiteral(" and Feldstück = 5");
             w.schlagGewaehlt = [](std::int32_t, std::int16_t) { return false; };
         }, 1, "keine Daten"},
        {"a refused query", [](Schlagblattauswahl& w) { w.anbau.text += QStringLiteral(" and GibtEsNicht = 1"); }, 1,
         "Auswertung Schlagblatt"},
    };
    for (const Fall& fall : faelle) {
        // A run before leaves its records behind; none of them may print after the failure.
        drucken(alles({{5, 3}}));
        Schlagblattauswahl w = alles({{5, 3}});
        fall.aendern(w);
        driver.clearBoxes();
        form().auswahl = w;
        form().KeineDaten = 0;
        // Empties the fields the preparing print has filled, so that anything found afterwards
        // comes from the failing run.
        engine().reset();
        form().DatenAufbereiten(QStringLiteral("Live"));
        EXPECT_EQ(form().KeineDaten, fall.keineDaten) << fall.name;
        EXPECT_TRUE(engine().fields().isEmpty()) << fall.name << ": nothing handed over";
        if (fall.meldung) {
            ASSERT_EQ(driver.boxCount(), 1) << fall.name;
            EXPECT_TRUE(driver.lastBox().prompt.contains(QString::fromUtf8(fall.meldung))) << fall.name;
        } else {
            EXPECT_EQ(driver.boxCount(), 0) << fall.name;
        }
    }
}

TEST_F(SchlagblattDriverTest, TheLiveRunChecksEachRecordUnderTheRulesOfItsYear)
{
    const Variant weizen = stickstoffpruefungEinschalten();
    // Both years get the same plot and the same day, 1 April, so the two boxes differ only by the
    // rules of the year.
    for (int jahr : {2014, 2015})
        ueberduengt(weizen, jahr, 1, 0, QString::number(jahr) + QStringLiteral("0401"));
    Schlagblattauswahl w = alles();
    std::int16_t keineDaten = 0;
    blatt().DatenAufbereiten(QStringLiteral("TestUebergabe"), w, keineDaten);
    EXPECT_EQ(driver.boxCount(), 0) << "the sample pass checks nothing";
    blatt().DatenAufbereiten(QStringLiteral("Live"), w, keineDaten);
    // One box per record, 2014 before 2015. The wording tells the rules apart: only the text for
    // 2015 also names the "Verbotszeitraum".
    ASSERT_EQ(driver.boxCount(), 2);
    EXPECT_TRUE(driver.boxes()[0].prompt.startsWith(QStringLiteral("ACHTUNG Stickstoffgrenze überschritten:")));
    EXPECT_TRUE(driver.boxes()[1].prompt.startsWith(QStringLiteral("ACHTUNG Stickstoffgrenze/Verbotszeitraum überschritten:")));
    driver.clearBoxes();
    // alles() leaves this switch alone and the run above did check, so the check is on unless a
    // selection turns it off.
    w.stickstoffPruefen = false;
    blatt().DatenAufbereiten(QStringLiteral("Live"), w, keineDaten);
    EXPECT_EQ(driver.boxCount(), 0);
}

} // namespace
} // namespace fq::test
