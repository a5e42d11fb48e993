// The master-data windows in the language chosen at the start: the frame's activity filter and its buttons, a
// window's own captions, its lists of fixed entries, the names its list shows for stored codes, the heads of its
// lookup columns and a message, each in English and Hungarian as in the text table, and German as it always was.

#include "masterdata/frmEigentuemer.h"
#include "masterdata/frmKulturen.h"
#include "masterdata/frmPflanzenschutzmittel.h"
#include "masterdata/tests/StammdatenTest.h"

namespace fq::test {
namespace {

struct Sprachfall {
    std::int16_t sprache;
    const char* aktiveEigentuemer;
    const char* abbrechen;
    const char* kulturgruppe;      // a caption the window sets in code, translated by its panel's row
    const char* gruenland;         // a fixed entry whose position is stored
    const char* herbizide;         // the name of a stored code in the list
    const char* nummer;            // the head of a lookup column
    const char* ueberlauf;         // a message
};

void PrintTo(const Sprachfall& fall, std::ostream* aus) { *aus << "Sprache " << fall.sprache; }

const Sprachfall Faelle[] = {
    {1, "aktive Eigentuemer", "&Abbrechen", "Kulturgruppe:", "Grünland", "Herbizide", "Nummer", "Überlauf der Grenzen"},
    {2, "active land owners", "&Cancel", "Crop group:", "Grassland", "Herbicides", "Number", "The limits overflow"},
    {5, "aktív földtulajdonosok", "&Mégse", "Kultúracsoport:", "Gyep", "Gyomirtó szerek", "Szám",
     "A határok túlcsordultak"},
};

class SprachenTest : public StammdatenTest, public ::testing::WithParamInterface<Sprachfall> {
protected:
    SprachenTest() : StammdatenTest(Vorlage::Demobetrieb) { Sprache = GetParam().sprache; }
};

TEST_P(SprachenTest, TheFrameAndTheWindowsSpeakTheChosenLanguage)
{
    const Sprachfall& fall = GetParam();
    auto& eigentuemer = oeffnen<frmEigentuemer>(QStringLiteral("Grundstückseigentümer"));
    EXPECT_EQ(eigentuemer.cboAktivitaet.list(0), QString::fromUtf8(fall.aktiveEigentuemer));
    EXPECT_EQ(eigentuemer.cboAktivitaet.text(), QString::fromUtf8(fall.aktiveEigentuemer));
    driver.click(eigentuemer.cmdNeu);
    EXPECT_EQ(eigentuemer.cmdschliessen.caption(), QString::fromUtf8(fall.abbrechen));
    driver.click(eigentuemer.cmdschliessen);

    // A crop whose stored premium status lies beyond its list: the load says so.
    auto rs = db.openRecordset(QStringLiteral("Select * from Kulturen"));
    for (; !rs->IsEOF(); rs->MoveNext()) {
        rs->Edit();
        rs->Fields(QStringLiteral("Prämienstatus")).setValue(11);
        rs->Update();
    }
    const int vorher = driver.boxCount();
    auto& kulturen = oeffnen<frmKulturen>(QStringLiteral("Kulturen"));
    ASSERT_GT(driver.boxCount(), vorher);
    EXPECT_EQ(driver.lastBox().prompt, QString::fromUtf8(fall.ueberlauf));
    auto* gruppe = dynamic_cast<Panel*>(kulturen.control(QStringLiteral("panKulturgruppe")));
    ASSERT_NE(gruppe, nullptr);
    EXPECT_EQ(gruppe->caption().trimmed(), QString::fromUtf8(fall.kulturgruppe));
    auto* nutzung = dynamic_cast<ComboBox*>(kulturen.control(QStringLiteral("cboNutzungsart")));
    ASSERT_NE(nutzung, nullptr);
    EXPECT_EQ(nutzung->list(1), QString::fromUtf8(fall.gruenland));
    auto* erntegut = dynamic_cast<LookupCombo*>(kulturen.control(QStringLiteral("cboErntegut")));
    ASSERT_NE(erntegut, nullptr);
    ASSERT_GT(erntegut->columnCount(), 0);
    EXPECT_EQ(erntegut->column(0).caption, QString::fromUtf8(fall.nummer));

    auto& mittel = oeffnen<frmPflanzenschutzmittel>(QStringLiteral("Pflanzenschutzmittel"));
    const int spalte = mittel.grdListe.columnIndex(QStringLiteral("gruppe"));
    ASSERT_GE(spalte, 0);
    ASSERT_FALSE(mittel.grdListe.column(spalte).valueItems.empty());
    EXPECT_EQ(mittel.grdListe.column(spalte).valueItems.front().display, QString::fromUtf8(fall.herbizide));
    // The list still stores the code, whatever it shows.
    EXPECT_EQ(mittel.grdListe.column(spalte).valueItems.front().value, Variant(0));
}

INSTANTIATE_TEST_SUITE_P(Sprachen, SprachenTest, ::testing::ValuesIn(Faelle),
                         [](const ::testing::TestParamInfo<Sprachfall>& info) {
                             return "Sprache" + std::to_string(info.param.sprache);
                         });

} // namespace
} // namespace fq::test
