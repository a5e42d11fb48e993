/*
 * Feeds a report engine with repeatable data: field contents are calculated from the record index,
 * so a test can work out what a report should show. The variables are set by a call of their own,
 * which feedSampleRecords doesn't make.
 */
#include "ReportTestSupport.h"

#include "testsupport/TempFolders.h"


namespace fq::report::test {

QString sampleProject()
{
    return fq::test::sourceDir() + QStringLiteral("/platform/report/tests/fixtures/Testliste.lst");
}

// Four of five records are measures; indexes 4, 9, 14 and so on aren't, and get Block 4 instead of
// 3.
bool isMeasure(int i)
{
    return i % 5 != 4;
}

// Must agree with the text in defineSampleRecord: record 3 is 3.25 here and "3,25" there. Quarters
// are exact in binary, so sums can be compared without rounding.
double sampleMenge(int i)
{
    return i + 0.25;
}

QString sampleKultur(int i)
{
    // Integer division puts SampleGroupSize records in a row into the same group.
    return QStringLiteral("Kultur %1").arg(i / SampleGroupSize, 2, 10, QLatin1Char('0'));
}

void defineSampleVariables(ReportEngine& engine)
{
    engine.defineVariable(QStringLiteral("Allgemein.Betriebname"), QStringLiteral("Musterhof"), EntryType::Text);
    engine.defineVariable(QStringLiteral("Kopfzeile.ErnteJahr"), QStringLiteral("2024"), EntryType::Number);
    engine.defineVariable(QStringLiteral("Kopfzeile.Titel"), QStringLiteral("Ernte 2024"), EntryType::Text);
    engine.defineVariable(QStringLiteral("Kopfzeile.Stand"), QStringLiteral("45292"), EntryType::Date);
}

void defineSampleRecord(ReportEngine& engine, int i)
{
    // Contents as the report forms hand them over: numbers with the regional decimal comma.
    engine.defineField(QStringLiteral("Block"), QString::number(isMeasure(i) ? 3 : 4), EntryType::Number);
    engine.defineField(QStringLiteral("Datenzeile.Kultur"), sampleKultur(i), EntryType::Text);
    // Day numbers as text: record 0 falls on 01.01.2024, record 1 on the day after.
    engine.defineField(QStringLiteral("Datenzeile.Datum"), QString::number(45292 + i), EntryType::Date);
    engine.defineField(QStringLiteral("Datenzeile.Bezeichnung"), QStringLiteral("Ma\u00dfnahme %1").arg(i),
                       EntryType::Text);
    engine.defineField(QStringLiteral("Datenzeile.Menge"), QStringLiteral("%1,25").arg(i), EntryType::Number);
    engine.defineField(QStringLiteral("Datenzeile.N-Oepul"), QStringLiteral("%1,5").arg(i % 7), EntryType::Number);
    engine.defineField(QStringLiteral("Datenzeile.Bio"), i % 2 ? QStringLiteral("True") : QStringLiteral("False"),
                       EntryType::Boolean);
    engine.defineField(QStringLiteral("Datenzeile.Zusatztext"), QStringLiteral("Bemerkung %1").arg(i),
                       EntryType::Text);
}

RunCounts feedSampleRecords(ReportEngine& engine, int records)
{
    RunCounts counts;
    engine.pageStep();
    for (int i = 0; i < records; ++i) {
        // Percent done, rounded down: three records give 33, 66 and 100.
        engine.setBoxText(QStringLiteral("Drucken"), (i + 1) * 100 / records);
        defineSampleRecord(engine, i);
        // The record's fields are still defined, so after the page step the same record is printed
        // again.
        while (engine.printFields() == status::RepeatOnNewPage) {
            ++counts.repeats;
            engine.pageStep();
        }
    }
    // The status is stored on each pass, so endStatus ends up as the one that stopped the loop.
    while ((counts.endStatus = engine.printFieldsEnd()) == status::RepeatOnNewPage) {
        ++counts.endRepeats;
        engine.pageStep();
    }
    return counts;
}

} // namespace fq::report::test
