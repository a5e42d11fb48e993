// The farm window's page of the law on a screen of 1366 × 768, as the farmer opens it from the menu, in English and
// in French, on the sample farm and on the same farm as a Bavarian one: the list of the law's rules a deviation is
// chosen from opens as wide as its widest entry, within the screen, and the rule chosen stands whole below the box.
// The test keeps a picture of each page with its list open in build/screenshots.

#include "app/tests/Kleinbildschirm.h"
#include "farms/Betriebe.h"
#include "platform/qt/CaptionRoom.h"

#include <ostream>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

struct Seitenfall {
    int sprache;
    const char* land;
    const char* name;
};

void PrintTo(const Seitenfall& fall, std::ostream* os) { *os << fall.name; }

class Abweichungsseite : public Kleinbildschirmtest, public ::testing::WithParamInterface<Seitenfall> {};

TEST_P(Abweichungsseite, TheListOfRulesOpensAsWideAsItsEntries)
{
    if (!aufKleinemBildschirm())
        return;
    const Seitenfall& fall = GetParam();
    ASSERT_TRUE(starten(Beginn::Gemerkt, fall.sprache));
    rechtslandSetzen(QString::fromUtf8(fall.land));
    Betriebe& f = view.app().form<Betriebe>();
    f.Show();
    warten();
    f.tabbetriebe.setCurrentTab(4);
    warten();
    QWidget* box = view.widget(f.cboAbwRegel);
    ASSERT_NE(box, nullptr);
    ASSERT_GT(f.cboAbwRegel.listCount(), 0);
    const int breitester = BreitesterEintrag(view, f.cboAbwRegel);
    view.app().input().chooseListEntry(f.cboAbwRegel, breitester);
    warten();
    for (const CutCaption& k : cutCaptions(view, f.lblAbwGewaehlt))
        ADD_FAILURE() << "cut: " << k.text.toStdString() << " needs " << k.needed << " px, has " << k.room;
    BildschirmAufnehmen(u"abweichungsseite-"_s + QString::fromUtf8(fall.name));
    const GeoeffneteListe liste = ListeGeoeffnet(
        view, f.cboAbwRegel, [&] { BildschirmAufnehmen(u"abweichungsliste-"_s + QString::fromUtf8(fall.name)); });
    const int textbreite = box->fontMetrics().horizontalAdvance(f.cboAbwRegel.list(breitester));
    EXPECT_GT(liste.fenster, 0) << "no list opened";
    EXPECT_GE(liste.eintraege, textbreite) << f.cboAbwRegel.list(breitester).toStdString();
    EXPECT_LE(liste.fenster, Bildschirm.width());
}

INSTANTIATE_TEST_SUITE_P(EnglischUndFranzoesisch, Abweichungsseite,
                         ::testing::Values(Seitenfall{2, "AT", "English_AT"}, Seitenfall{3, "AT", "Francais_AT"},
                                           Seitenfall{2, "DE-BY", "English_DE"}, Seitenfall{3, "DE-BY", "Francais_DE"},
                                           Seitenfall{5, "DE-BY", "Magyar_DE"}, Seitenfall{4, "DE-BY", "Italiano_DE"}),
                         [](const ::testing::TestParamInfo<Seitenfall>& fall) { return std::string(fall.param.name); });

} // namespace
} // namespace fq::test
