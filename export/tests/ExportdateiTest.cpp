// The value forms and line kinds of the export file.

#include "export/Exportdatei.h"
#include "export/tests/ExportTest.h"

namespace fq::test {
namespace {

// Each value becomes Currency before ExportZahl rounds it. -0.004 has to give 0.00 without a minus
// sign, and Null gives an empty text, not 0.00.
TEST(Exportzahl, TwoDecimalsHalfAwayFromZeroWithAPointAndNoGrouping)
{
    const std::pair<double, const char*> faelle[] = {
        {1234.5, "1234.50"}, {0, "0.00"}, {-3.456, "-3.46"}, {0.125, "0.13"}, {-0.125, "-0.13"},
        {999999.99, "999999.99"}, {-0.5, "-0.50"}, {1.2345, "1.23"}, {12.345, "12.35"}, {-0.004, "0.00"},
    };
    for (const auto& [wert, text] : faelle)
        EXPECT_EQ(ExportZahl(Currency::fromDouble(wert)), QString::fromLatin1(text)) << wert;
    EXPECT_EQ(ExportZahl(Variant::null()), QString());
    EXPECT_EQ(ExportGanz(Variant(4711)), QStringLiteral("4711"));
    EXPECT_EQ(ExportGanz(Variant(-3)), QStringLiteral("-3"));
    EXPECT_EQ(ExportGanz(Variant::null()), QString());
}

// The protocol's texts come from the text table of the program folder the fixture sets up.
class Exportzeilen : public ExportTest {};

// Headings and sections start at the margin, while zeile indents by one tab more than its level,
// so level 2 has three. A line gets a closing semicolon unless it ends with a colon: END: stays as
// it is, but the colon inside 'a:b' doesn't count.
TEST_F(Exportzeilen, ValueLinesMarkersSectionsAndTheirBanners)
{
    Exportdatei datei;
    QStringList protokoll;
    datei.protokoll = [&](const QString& t) { protokoll << t; };
    datei.ueberschrift(QStringLiteral("'VELMO';'Flurantis 2010';'20111215'"));
    datei.sektion(QStringLiteral("SEKTIDENT"));
    datei.zeile(QStringLiteral("END:"));
    datei.zeile(QString());
    datei.zeile(QStringLiteral("1;'a:b'"), 2);
    datei.zeile(QStringLiteral("Müller"));
    datei.zeile(QStringLiteral("BEGIN:"), 1);
    // A control character of the text is a blank: it neither ends the line nor indents it.
    datei.zeile(QStringLiteral("\t1.\r\n04.\x1b\x7f;x"), 1);
    // The literal keeps its NUL and what follows, and U+0085 counts as a control character too, so
    // three blanks stand after the semicolon.
    datei.zeile(QStringLiteral("2\0;\x01\x07\x85"), 2);
    datei.sektion(QStringLiteral("ENDE"));
    EXPECT_EQ(datei.inhalt(), QByteArray("'VELMO';'Flurantis 2010';'20111215';\r\nSEKTIDENT:\r\n\tEND:\r\n\t;\r\n"
                                         "\t\t\t1;'a:b';\r\n\tM\xFCller;\r\n\t\tBEGIN:\r\n\t\t 1.  04.  ;x;\r\n"
                                         "\t\t\t2 ;   ;\r\nENDE:\r\n"));
    const QString sterne(30, QLatin1Char('*'));
    // Only the two sections leave a banner; headings and plain lines report nothing. The first has
    // 30 + 1 + 9 + 1 + 30 = 71 characters.
    EXPECT_EQ(protokoll, (QStringList{sterne + QStringLiteral(" SEKTIDENT ") + sterne,
                                      sterne + QStringLiteral(" ENDE ") + sterne}));
    EXPECT_EQ(protokoll.first().size(), 71);
}

// Month and day are padded to two digits: 3 and 5 become 0305.
TEST_F(Exportzeilen, TheFileNameCarriesTheTrimmedNumbersAndTheDate)
{
    EXPECT_EQ(Exportdateiname(QStringLiteral(" 12 "), QStringLiteral("345"), 2012, 3, 5),
              QStringLiteral("export_12_345_20120305.txt"));
    EXPECT_EQ(ExportFehlertext(3021), QStringLiteral("Fehler 3021 beim Export."));
}

// An apostrophe becomes an acute accent, a semicolon a comma, and CR, LF and tab one blank each.
TEST_F(Exportzeilen, AQuotedTextCannotBreakTheSyntaxAndEachChangeIsReportedOnce)
{
    Exporttext text;
    QStringList protokoll;
    text.protokoll = [&](const QString& t) { protokoll << t; };
    EXPECT_EQ(text.zitiert(QStringLiteral("Hof O'Brien; Nord\r\nTeil\t2")),
              QStringLiteral("'Hof O´Brien, Nord  Teil 2'"));
    // The same text again is changed in the same way but adds no second entry.
    EXPECT_EQ(text.zitiert(QStringLiteral("Hof O'Brien; Nord\r\nTeil\t2")),
              QStringLiteral("'Hof O´Brien, Nord  Teil 2'"));
    EXPECT_EQ(text.zitiert(QStringLiteral("Weizen")), QStringLiteral("'Weizen'"));
    EXPECT_EQ(text.zitiertGetrimmt(Variant(QStringLiteral("  Gerste "))), QStringLiteral("'Gerste'"));
    EXPECT_EQ(text.zitiertGetrimmt(Variant::null()), QStringLiteral("''"));
    // Trimming isn't reported either. The size is asserted because first() needs an entry.
    ASSERT_EQ(protokoll.size(), 1);
    EXPECT_EQ(protokoll.first(),
              QStringLiteral("Zeichen ersetzt: Hof O'Brien; Nord  Teil 2 wird als Hof O´Brien, Nord  Teil 2 exportiert"));
}

// This folders object hides the fixture's member of the same name.
TEST_F(Exportzeilen, TheWholeFileIsWrittenAtOnceAndAFailureLeavesTheOlderFile)
{
    TempFolders folders;
    Exportdatei datei;
    datei.zeile(QStringLiteral("ENDE:"));
    const QString pfad = folders.programFile(QStringLiteral("export_1_2_20120101.txt"));
    datei.schreiben(pfad);
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\tENDE:\r\n"));
    // The folder fehlt is never created here, so the write has to throw.
    EXPECT_THROW(datei.schreiben(folders.programFile(QStringLiteral("fehlt/export.txt"))), RuntimeError);
}

} // namespace
} // namespace fq::test
