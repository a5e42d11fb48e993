/*
 * Checks how platform texts are chosen: an installed source is asked first, and the German text
 * given by the caller stands in when the source has nothing or raises. The source is state shared
 * by the whole process, so each test holds a guard that clears it again. Error descriptions take
 * the same path, which is why they change language with the installed source. The table-backed
 * source from the support header feeds real rows into that path.
 */
#include "RuntimeTestSupport.h"

#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/PlatformText.h"
#include "platform/runtime/tests/TableTextSource.h"

namespace fq {
namespace {

// Removes whatever source a test installed.
struct SourceGuard {
    // An empty function uninstalls the source. Without this, a lambda that captured a test's
    // locals by reference would stay installed after they are gone.
    ~SourceGuard() { setPlatformTextSource({}); }
};

TEST(PlatformTextTest, GermanStandsWhereTheSourceHasNoText)
{
    SourceGuard guard;
    EXPECT_EQ(platformText("F", "a", "Deutsch"), QStringLiteral("Deutsch")) << "no source installed";
    setPlatformTextSource([](const QString&, const QString& element, const QString&, const QString&) -> QString {
        if (element == QLatin1String("a"))
            return QStringLiteral("English");
        // Raising here must not reach the caller of platformText: the last expectation wants the
        // German text back, not an exception.
        if (element == QLatin1String("kaputt"))
            raise(err::FileNotFound);
        // An empty result means "no row", so asking for "b" ends in the caller's "Deutsch".
        return QString();
    });
    EXPECT_EQ(platformText("F", "a", "Deutsch"), QStringLiteral("English"));
    EXPECT_EQ(platformText("F", "b", "Deutsch"), QStringLiteral("Deutsch")) << "no row";
    EXPECT_EQ(platformText("F", "kaputt", "Deutsch"), QStringLiteral("Deutsch")) << "a failing source";
}

TEST(PlatformTextTest, ASourceThatRaisesAnErrorDoesNotAskItself)
{
    SourceGuard guard;
    int calls = 0;
    QString inner;
    setPlatformTextSource([&](const QString&, const QString&, const QString&, const QString&) {
        ++calls;
        // The source's own failure reads an error description, which asks for a text again.
        inner = RuntimeError(err::FileNotFound).description();
        return QStringLiteral("Text");
    });
    EXPECT_EQ(platformText("F", "a", "Deutsch"), QStringLiteral("Text"));
    // The nested request made by description() must skip the running source. If it were passed on,
    // the source would call itself without end; instead the count stays 1 and the inner text is
    // the German one.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(inner, QStringLiteral("Datei nicht gefunden"));
}

TEST(PlatformTextTest, AnErrorSpeaksTheLanguageOfWhenItIsRead)
{
    SourceGuard guard;
    // Both errors are created before the English source exists, so English text below proves that
    // the lookup happens on reading, not on raising.
    const RuntimeError raised(err::DbNoCurrentRecord);
    const RuntimeError detailed = RuntimeError::withStandardText(err::DbFileNotFound, QStringLiteral(" (x.mdb)"));
    const test::TableTextSource english(2);
    ASSERT_TRUE(english.loaded());
    EXPECT_EQ(raised.description(), QStringLiteral("No current record."));
    EXPECT_EQ(detailed.description(), QStringLiteral("File not found. (x.mdb)"));
    // Appended details are kept apart from the translated sentence: the sentence changes language,
    // while " (x.mdb)" and ": /a" follow it unchanged and in order.
    EXPECT_EQ(detailed.followedBy(QStringLiteral(": /a")).description(), QStringLiteral("File not found. (x.mdb): /a"));
    EXPECT_STREQ(raised.what(), "3021: Kein aktueller Datensatz.") << "the developers' text stays German";
    EXPECT_EQ(errorDescription(4711), QStringLiteral("Application-defined or object-defined error"));
    EXPECT_EQ(errorDescription(err::DbDuplicateKey),
              QStringLiteral("The changes you requested to the table were not successful because they would create "
                             "duplicate values in the index, primary key or relationship. Change the data in the "
                             "fields that contain duplicate data, remove the index, or redefine the index to permit "
                             "duplicate entries and try again."));
}

TEST(PlatformTextTest, EveryErrorHasItsTextInEveryLanguage)
{
    SourceGuard guard;
    const int numbers[] = {3, 13, 53, 75, 91, 94, 380, 400, 3021, 3022, 3024, 3051, 3078, 3200, 3314, 35601, 35602};
    // Starts at 2 because language 1 is German and would equal the German text by design. A
    // missing row falls back to German, so inequality is what reveals the gap.
    for (int language = 2; language <= 5; ++language) {
        const test::TableTextSource table(language);
        ASSERT_TRUE(table.loaded());
        for (int n : numbers)
            EXPECT_NE(errorDescription(n), germanErrorDescription(n)) << "language " << language << ", error " << n;
    }
}

TEST(PlatformTextTest, GermanIsTheTextTheProgramAlwaysShowed)
{
    SourceGuard guard;
    // Here the German wording comes through the table source, so an edit to a German row that
    // alters one of these sentences fails the test.
    const test::TableTextSource german(1);
    ASSERT_TRUE(german.loaded());
    EXPECT_EQ(errorDescription(err::DbDuplicateKey),
              QStringLiteral("Die an der Tabelle gewünschten Änderungen wurden nicht durchgeführt, da der Index, "
                             "Primärschlüssel oder die Beziehung mehrfach vorkommende Werte enthalten würde. Ändern "
                             "Sie die Daten in den Feldern, die gleiche Daten enthalten, entfernen Sie den Index, oder "
                             "definieren Sie den Index neu, damit doppelte Einträge möglich sind, und versuchen Sie es "
                             "erneut."));
    EXPECT_EQ(errorDescription(35602), QStringLiteral("Schlüssel ist nicht eindeutig"));
}

} // namespace
} // namespace fq
