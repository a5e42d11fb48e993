// The measure editor on a screen of 1366 × 768, as its list's button opens it on the sample farm's current measure:
// in each of the five languages, on the Austrian sample farm and on the same farm as a Bavarian one (whose editor
// asks the ground's state in a line of its own), its frame stands whole in the work area beside the task pane, the
// OK button in reach. The test keeps a picture of the German and the Hungarian editor of each farm in
// build/screenshots.

#include "app/tests/Kleinbildschirm.h"
#include "measures/Massnahmen.h"
#include "measures/MassnahmenDetails.h"
#include "platform/qt/FormWindow.h"

#include <ostream>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

struct Editorfall {
    int sprache;     // 1 German … 5 Hungarian
    const char* land;   // the farm's country as `Allgemein.Rechtsland` keeps it
    const char* name;
};

void PrintTo(const Editorfall& fall, std::ostream* os) { *os << fall.name; }

class Massnahmeneditorbreite : public Kleinbildschirmtest, public ::testing::WithParamInterface<Editorfall> {};

TEST_P(Massnahmeneditorbreite, TheEditorStandsWholeInTheWorkArea)
{
    if (!aufKleinemBildschirm())
        return;
    const Editorfall& fall = GetParam();
    ASSERT_TRUE(starten(Beginn::Gemerkt, fall.sprache));
    rechtslandSetzen(QString::fromUtf8(fall.land));
    Massnahmen& liste = view.app().form<Massnahmen>();
    liste.Show();
    warten();
    view.app().input().click(liste.cmdEdit);
    warten();
    MassnahmenDetails* editor = view.app().loadedForm<MassnahmenDetails>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->visible());
    // A German farm's editor asks the ground's state, the widest line of its header.
    if (QByteArray(fall.land).startsWith("DE"))
        EXPECT_TRUE(editor->chkBodenzustand.visible());
    const FormWindow* w = view.window(*editor);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->frame()->parentWidget(), nullptr);
    const QWidget& bereich = *w->frame()->parentWidget();
    const QRect g = w->frame()->geometry();
    EXPECT_GE(g.left(), 0);
    EXPECT_GE(g.top(), 0);
    EXPECT_LT(g.right(), bereich.width()) << "editor " << g.width() << " px wide in " << bereich.width() << " px";
    EXPECT_LT(g.bottom(), bereich.height()) << "editor " << g.height() << " px high in " << bereich.height() << " px";
    // The OK button stands inside the frame, not beyond its right edge.
    const QWidget* ok = view.widget(editor->cmdOK);
    ASSERT_NE(ok, nullptr);
    EXPECT_LE(ok->mapTo(w->frame(), QPoint(ok->width(), 0)).x(), g.width());
    if (fall.sprache == 1 || fall.sprache == 5)
        BildschirmAufnehmen(u"massnahmeneditor-"_s + QString::fromUtf8(fall.name));
    view.app().input().click(editor->cmdAbbrechen);
    warten();
}

INSTANTIATE_TEST_SUITE_P(
    FuenfSprachenZweiLaender, Massnahmeneditorbreite,
    ::testing::Values(Editorfall{1, "AT", "Deutsch_AT"}, Editorfall{2, "AT", "English_AT"},
                      Editorfall{3, "AT", "Francais_AT"}, Editorfall{4, "AT", "Italiano_AT"},
                      Editorfall{5, "AT", "Magyar_AT"}, Editorfall{1, "DE-BY", "Deutsch_DE"},
                      Editorfall{2, "DE-BY", "English_DE"}, Editorfall{3, "DE-BY", "Francais_DE"},
                      Editorfall{4, "DE-BY", "Italiano_DE"}, Editorfall{5, "DE-BY", "Magyar_DE"}),
    [](const ::testing::TestParamInfo<Editorfall>& fall) { return std::string(fall.param.name); });

} // namespace
} // namespace fq::test
