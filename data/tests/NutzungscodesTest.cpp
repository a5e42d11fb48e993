#include "DatenTestSupport.h"

#include "data/EppoCodes.h"
#include "data/Nutzungscodes.h"
#include "testsupport/Programmzustand.h"

namespace fq::test {
namespace {

// The table as shipped: every line after the header is a row, its crop a code of the shipped EPPO list, its source
// named; and on the sample farm each code whose crop the farm keeps finds it (maize's two uses by their names).
TEST(Nutzungscodes, EveryShippedRowNamesACropOfTheEppoListAndItsSourceAndFindsTheSampleFarmsCrop)
{
    QFile datei(buildDir() + QStringLiteral("/resources/Nutzungscodes.tsv"));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly)) << datei.fileName().toStdString();
    const QByteArray inhalt = datei.readAll();
    ASSERT_TRUE(inhalt.endsWith('\n'));
    const std::vector<Nutzungscode> liste = NutzungscodesLesen(inhalt);
    EXPECT_EQ(qsizetype(liste.size()), inhalt.count('\n') - 1);
    TempFolders ordner;
    TestbetriebAnlegen(ordner, QStringLiteral("Demo.0801"), Vorlage::Demobetrieb);
    const Database db = Database::open(ordner.dataFile(QStringLiteral("Demo.0801")), {.readOnly = true});
    for (const Nutzungscode& n : liste) {
        SCOPED_TRACE(n.code.toStdString());
        EXPECT_NE(EppoEintragVon(n.eppo), nullptr) << n.eppo.toStdString();
        EXPECT_TRUE(n.quelle.contains(QStringLiteral("https://"))) << n.quelle.toStdString();
        const int kultur = KulturZumNutzungscode(db, liste, n.land, n.code);
        const bool gefuehrt = !db.openRecordset(QStringLiteral("Select Lnummer from Kulturen where EPPOCode = ?"), {Variant(n.eppo)})->IsEOF();
        ASSERT_EQ(kultur != 0, gefuehrt) << "a crop where the farm keeps one of the code";
        if (!gefuehrt)
            continue;
        auto k = db.openRecordset(QStringLiteral("Select EPPOCode from Kulturen where Lnummer = ?"), {Variant(kultur)});
        EXPECT_EQ(k->Fields(0).Value().toString().trimmed(), n.eppo);
    }
    const auto name = [&](const char* code) {
        return db.openRecordset(QStringLiteral("Select Bezeichnung from Kulturen where Lnummer = ?"),
                                {Variant(KulturZumNutzungscode(db, liste, QStringLiteral("DE"), QString::fromUtf8(code)))})
            ->Fields(0).Value().toString().trimmed();
    };
    EXPECT_EQ(name("171"), QStringLiteral("Körnermais"));
    EXPECT_EQ(name("411"), QStringLiteral("Silomais"));
    EXPECT_EQ(KulturZumNutzungscode(db, liste, QStringLiteral("DE"), QStringLiteral("999")), 0) << "a code without a row";
    EXPECT_EQ(KulturZumNutzungscode(db, liste, QStringLiteral("AT"), QStringLiteral("115")), 0) << "another country's code";
}

TEST(Nutzungscodes, TheReaderTakesOnlyWellFormedRowsUnderItsHeader)
{
    const QByteArray kopf = "country\tcode\teppo\tname\tsource\n";
    struct Fall {
        const char* zeile;
        bool genommen;
    };
    const Fall faelle[] = {
        {"DE\t115\tTRZAW\tWinterweizen\tListe", true},
        {"DE\t115\tTRZAW\tWinterweizen\tListe\r", true},
        {"DE\t115\tTRZAW\tWinterweizen", false},              // four fields
        {"DE\t115\tTRZAW\tWinterweizen\tListe\tmehr", false}, // six
        {"DE\t115\ttrzaw\tWinterweizen\tListe", false},       // not an EPPO code
        {"DE\t \tTRZAW\tWinterweizen\tListe", false},         // no code
        {"\t115\tTRZAW\tWinterweizen\tListe", false},         // no country
        {"DE\t115\tTRZAW\t \tListe", false},                  // no name
        {"DE\t115\tTRZAW\tWinter\xff\tListe", false},         // not UTF-8
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        const std::vector<Nutzungscode> liste = NutzungscodesLesen(kopf + QByteArray(f.zeile) + '\n');
        ASSERT_EQ(liste.size(), f.genommen ? 1u : 0u);
        if (f.genommen)
            EXPECT_EQ(liste.front().quelle, QStringLiteral("Liste"));
    }
    const std::vector<Nutzungscode> doppelt =
        NutzungscodesLesen(kopf + "DE\t115\tTRZAW\tWinterweizen\tA\nDE\t115\tTRZDU\tHartweizen\tB\nAT\t115\tTRZDU\tX\tC\n");
    ASSERT_EQ(doppelt.size(), 2u) << "a country's code only once";
    EXPECT_EQ(doppelt[0].eppo, QStringLiteral("TRZAW"));
    EXPECT_EQ(doppelt[1].land, QStringLiteral("AT"));
    EXPECT_TRUE(NutzungscodesLesen(QByteArray("DE\t115\tTRZAW\tWinterweizen\tListe\n")).empty()) << "no header";
}

} // namespace
} // namespace fq::test
