#include "DatenTestSupport.h"

#include "data/EppoCodes.h"
#include "testsupport/Programmzustand.h"

#include <QSet>

namespace fq::test {
namespace {

QByteArray gelieferteListe()
{
    QFile datei(buildDir() + QStringLiteral("/resources/EPPO.tsv"));
    EXPECT_TRUE(datei.open(QIODevice::ReadOnly)) << datei.fileName().toStdString();
    return datei.readAll();
}

// The list as shipped: every line after the header is an entry, with a name in each language.
TEST(EppoCodes, EveryShippedLineIsAnEntryWithItsNamesInTheFiveLanguages)
{
    const QByteArray inhalt = gelieferteListe();
    const QList<QByteArray> zeilen = inhalt.split('\n');
    ASSERT_TRUE(inhalt.endsWith('\n'));
    ASSERT_EQ(zeilen.first(), QByteArray("code\tscientific\tde\ten\tfr\tit\thu"));
    const std::vector<EppoEintrag> liste = EppoListeLesen(inhalt);
    EXPECT_EQ(qsizetype(liste.size()), zeilen.size() - 2);   // the header and the empty piece after the last LF
    EXPECT_GE(liste.size(), 140u);
    for (const EppoEintrag& e : liste) {
        for (const QString& name : e.namen)
            EXPECT_FALSE(name.trimmed().isEmpty()) << e.code.toStdString();
        EXPECT_FALSE(e.wissenschaftlich.trimmed().isEmpty()) << e.code.toStdString();
    }
    // The codes the record of the shipped master data needs stand in the list.
    for (const char* code : {"TRZAW", "HORVW", "ZEAMX", "BRSNW", "GLXMA", "BEAVA", "SOLTU", "VITVI", "MABSD", "3GRLC"})
        EXPECT_TRUE(std::any_of(liste.begin(), liste.end(), [&](const EppoEintrag& e) { return e.code == QLatin1String(code); }))
            << code;
}

TEST(EppoCodes, TheShapeIsFiveOrSixCapitalLettersOrDigits)
{
    struct Fall { const char* code; bool gueltig; };
    const Fall faelle[] = {
        {"TRZAW", true}, {"1TRZG", true}, {"ZEAMX", true}, {"SOLTU1", true}, {"TRZA", false}, {"TRZAWXX", false},
        {"trzaw", false}, {"TRZ-W", false}, {"TRZA ", false}, {"", false}, {"ÄRZAW", false}, {"TRZAW\t", false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(EppoCodeGueltig(QString::fromUtf8(f.code)), f.gueltig) << f.code;
}

// Lines that are not well-formed rows are passed over; each entry is its line, field for field.
TEST(EppoCodes, TheReaderTakesOnlyWellFormedRows)
{
    const QByteArray inhalt =
        "code\tscientific\tde\ten\tfr\tit\thu\n"                       // 0 header
        "ZEAMX\tZea mays\tMais\tMaize\tMa\xc3\xafs\tMais\tKukorica\r\n"  // 1 CRLF
        "HORVW\tHordeum\tGerste\n"                                       // 2 too few fields
        "horvw\tHordeum vulgare\tGerste\tBarley\tOrge\tOrzo\t\xc3\x81rpa\n"   // 3 small letters
        "SOLTU\tSolanum tuberosum\tKartoffel\tPotato\tPomme\tPatata\tBurgonya\n"   // 4
        "SOLTU\tSolanum\tErdapfel\tPotato\tPomme\tPatata\tBurgonya\n"   // 5 the code a second time
        "BEAVA\tBeta\t\xff\xfe\tSugar beet\tBetterave\tBarbabietola\tCukorr\xc3\xa9pa\n"   // 6 no UTF-8
        "GLXMA\t \tSoja\tSoya\tSoja\tSoia\tSz\xc3\xb3ja\n"             // 7 blank scientific name
        "\n"                                                             // 8
        "TRZAW\tTriticum aestivum\tWinterweizen\t\t\t\t";                // 9 no LF at the end, names left empty
    const std::vector<EppoEintrag> liste = EppoListeLesen(inhalt);
    ASSERT_EQ(liste.size(), 3u);
    EXPECT_EQ(liste[0].zeile, 1);
    EXPECT_EQ(liste[0].code, QStringLiteral("ZEAMX"));
    EXPECT_EQ(liste[0].namen[2], QStringLiteral("Maïs"));
    EXPECT_EQ(liste[0].name(5), QStringLiteral("Kukorica"));
    EXPECT_EQ(liste[1].zeile, 4);
    EXPECT_EQ(liste[1].name(1), QStringLiteral("Kartoffel"));
    EXPECT_EQ(liste[2].zeile, 9);
    EXPECT_EQ(liste[2].name(2), QString());
    EXPECT_EQ(liste[2].name(0), QStringLiteral("Winterweizen"));   // a language the list does not know: German
}

// The name columns are the language table's: a header with a language missing, too many or two of them swapped gives
// no entry, the table's own header the row.
TEST(EppoCodes, OnlyAHeaderOfTheLanguageTablesLanguagesGivesEntries)
{
    QByteArray eigene = "code\tscientific";
    for (const texts::Language& sprache : texts::kLanguageTable)
        eigene += QByteArray("\t") + sprache.code;
    const QByteArray zeile = "\nZEAMX\tZea mays\tMais\tMaize\tMa\xc3\xafs\tMais\tKukorica\n";
    for (const QByteArray& kopf : {QByteArray("code\tscientific\tde\ten\tfr\tit"),
                                   QByteArray("code\tscientific\tde\ten\tfr\tit\thu\tpl"),
                                   QByteArray("code\tscientific\tde\tfr\ten\tit\thu")})
        EXPECT_TRUE(EppoListeLesen(kopf + zeile).empty()) << kopf.toStdString();
    EXPECT_EQ(EppoListeLesen(eigene + zeile).size(), 1u);
    EXPECT_EQ(EppoListeLesen(eigene + '\r' + zeile).size(), 1u);
}

// Every crop of the reference master data and of the sample farm that is one plant carries a code of the shipped
// list (the grassland mixtures the code of the crop group grassland); the exceptions are those docs/PPP-RECORD.md names
// (catch crops, set-aside areas), which no code names, and the built-in "keine Kultur".
TEST(EppoCodes, EveryReferenceCropThatIsOnePlantCarriesACodeOfTheList)
{
    const QSet<QString> ohne{QStringLiteral("Zwischenfr. abfrost."), QStringLiteral("Zwischenfr. winterh."),
                             QStringLiteral("Brache"), QStringLiteral("Biodiversitätsfläche"), QStringLiteral("keine Kultur")};
    for (const auto& [vorlage, datei] : {std::pair{Vorlage::Stammdaten, "Stamm.0801"}, {Vorlage::Demobetrieb, "Demo.0801"}}) {
        SCOPED_TRACE(datei);
        TempFolders ordner;
        TestbetriebAnlegen(ordner, QString::fromUtf8(datei), vorlage);
        const Database db = Database::open(ordner.dataFile(QString::fromUtf8(datei)), {.readOnly = true});
        int mitCode = 0;
        QSet<QString> ohneCode;
        for (auto rs = db.openRecordset(QStringLiteral("Select * from Kulturen order by nummer")); !rs->IsEOF(); rs->MoveNext()) {
            const QString name = rs->Fields(QStringLiteral("bezeichnung")).Value().toString().trimmed();
            const QString code = rs->Fields(QStringLiteral("EPPOCode")).Value().toString().trimmed();
            SCOPED_TRACE(name.toStdString());
            if (code.isEmpty()) {
                ohneCode.insert(name);
                continue;
            }
            EXPECT_NE(EppoEintragVon(code), nullptr) << code.toStdString();
            ++mitCode;
        }
        EXPECT_EQ(ohneCode, ohne);
        EXPECT_EQ(mitCode, 18);
    }
}

} // namespace
} // namespace fq::test
