// A master-data list sorted by name follows the alphabet of the language the program speaks: the sample farm's
// varieties in the names of that language beside a farm's own, where Hungarian puts "cs" after every "c" and "ö"
// after every "o", and German keeps the farm files' order. The map's legend sorts the same way.

#include "data/Stammnamen.h"
#include "masterdata/frmSorten.h"
#include "masterdata/tests/StammdatenTest.h"
#include "ui/Sprachformat.h"

#include <algorithm>

namespace fq::test {
namespace {

struct Folgefall {
    std::int16_t sprache;
    const char* folge;   // the list's names of the sample farm's example varieties and the farm's own, in order
                         // (two of one name by their number)
};

void PrintTo(const Folgefall& fall, std::ostream* aus) { *aus << "Sprache " << fall.sprache; }

const Folgefall Faelle[] = {
    {1, "BEISPIEL Gerste; BEISPIEL Mais; BEISPIEL Raps; BEISPIEL Soja; BEISPIEL Weizen; Csárdás; Cukor; Ökör; ökör; "
        "Ozora"},
    {2, "Csárdás; Cukor; EXAMPLE barley; EXAMPLE maize; EXAMPLE rape; EXAMPLE soya; EXAMPLE wheat; Ökör; ökör; "
        "Ozora"},
    {3, "Csárdás; Cukor; EXEMPLE blé; EXEMPLE colza; EXEMPLE maïs; EXEMPLE orge; EXEMPLE soja; Ökör; ökör; Ozora"},
    {5, "Cukor; Csárdás; Ozora; Ökör; ökör; PÉLDA árpa; PÉLDA búza; PÉLDA kukorica; PÉLDA repce; PÉLDA szója"},
};

class Listenfolge : public StammdatenTest, public ::testing::WithParamInterface<Folgefall> {
protected:
    Listenfolge() : StammdatenTest(Vorlage::Demobetrieb) { Sprache = GetParam().sprache; }
};

TEST_P(Listenfolge, TheVarietiesListSortsByNameInTheLanguagesAlphabet)
{
    const QStringList folge = QString::fromUtf8(GetParam().folge).split(QStringLiteral("; "));
    const QString pfad = db.path();
    db.close();
    StammnamenAngleichen(pfad, Sprache);
    db = Database::open(pfad);
    int nummer = 201;
    for (const char* name : {"Ozora", "Ökör", "Cukor", "ökör", "Csárdás"})
        anfuegen(QStringLiteral("Sorten"), {{QStringLiteral("Aktiv"), 1},
                                            {QStringLiteral("nummer"), nummer++},
                                            {QStringLiteral("bezeichnung"), QString::fromUtf8(name)}});

    auto& sorten = oeffnen<frmSorten>(QStringLiteral("Sorten/Saatgut"));
    const int spalte = sorten.grdListe.columnIndex(QStringLiteral("Bezeichnung"));
    ASSERT_GE(spalte, 0);
    driver.gridHeadClick(sorten.grdListe, spalte);
    QStringList gezeigt;
    for (int zeile = 0; zeile < sorten.grdListe.rowCount(); ++zeile)
        if (folge.contains(sorten.grdListe.cellText(zeile, spalte)))
            gezeigt << sorten.grdListe.cellText(zeile, spalte);
    EXPECT_EQ(gezeigt.join(QStringLiteral("; ")), folge.join(QStringLiteral("; ")));
    EXPECT_TRUE(std::is_sorted(folge.begin(), folge.end(), SprachlichVor));
}

INSTANTIATE_TEST_SUITE_P(Sprachen, Listenfolge, ::testing::ValuesIn(Faelle),
                         [](const ::testing::TestParamInfo<Folgefall>& info) {
                             return "Sprache" + std::to_string(info.param.sprache);
                         });

} // namespace
} // namespace fq::test
