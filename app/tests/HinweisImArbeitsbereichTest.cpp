// A long note never pushes its window out of the work area: the fertiliser plan editor of the sample farm, opened
// from its list on a plot whose lines name 30 fertilisers kept in a unit without weight, stands whole in the work
// area at 1366 × 768 with its OK in reach, takes its size once as it opens, and its note shows what it has room for
// with the whole text as its tool tip. The program runs in the real Qt view.

#include "app/tests/Kleinbildschirm.h"
#include "planning/Duengerplanung.h"
#include "platform/qt/FormWindow.h"
#include "shell/MDI0.h"

#include <QTest>
#include <map>
#include <set>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

constexpr int Posten = 30;

// The sizes every child window of the program takes while it is on the screen.
class Fenstergroessen : public QObject {
public:
    Fenstergroessen() { QCoreApplication::instance()->installEventFilter(this); }
    ~Fenstergroessen() override { QCoreApplication::instance()->removeEventFilter(this); }
    std::map<const QObject*, std::vector<QSize>> groessen;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Resize && qobject_cast<QMdiSubWindow*>(o) && static_cast<QWidget*>(o)->isVisible())
            groessen[o].push_back(static_cast<QResizeEvent*>(e)->size());
        return false;
    }
};

class HinweisImArbeitsbereich : public Kleinbildschirmtest {
protected:
    // Every plot of the sample farm's fertiliser plan gets one line of each of `Posten` fertilisers kept in packs.
    void postenOhneGewicht()
    {
        Database db = Database::open(os::joinPath(DatenPfad, BetriebDatei));
        const std::int32_t packung =
            CLng(db.openRecordset(u"Select Lnummer from Einheiten where Kurzbezeichnung = 'Pk'"_s)->Fields(0).Value());
        auto duenger = db.openRecordset(u"Select * from Dünger"_s);
        for (int i = 1; i <= Posten; ++i) {
            duenger->AddNew();
            duenger->Fields(u"Status"_s).setValue(Variant(0));
            duenger->Fields(u"Aktiv"_s).setValue(Variant(1));
            duenger->Fields(u"nummer"_s).setValue(Variant(100 + i));
            duenger->Fields(u"bezeichnung"_s).setValue(Variant(u"Blattdünger %1"_s.arg(i)));
            duenger->Fields(u"Art"_s).setValue(Variant(0));
            duenger->Fields(u"einheit"_s).setValue(Variant(packung));
            duenger->Fields(u"N"_s).setValue(Variant(10.0));
            duenger->Update();
        }
        std::vector<std::int32_t> anbau;
        for (auto a = db.openRecordset(u"Select distinct Anbau from Düngerplandetails where Düngerplan = 1"_s);
             !a->IsEOF(); a->MoveNext())
            anbau.push_back(CLng(a->Fields(0).Value()));
        auto zeilen = db.openRecordset(u"Select * from Düngerplandetails"_s);
        for (const std::int32_t a : anbau) {
            for (int i = 1; i <= Posten; ++i) {
                const std::int32_t posten = CLng(
                    db.openRecordset(u"Select Lnummer from Dünger where nummer = %1"_s.arg(100 + i))->Fields(0).Value());
                zeilen->AddNew();
                zeilen->Fields(u"Status"_s).setValue(Variant(0));
                zeilen->Fields(u"Düngerplan"_s).setValue(Variant(1));
                zeilen->Fields(u"Anbau"_s).setValue(Variant(a));
                zeilen->Fields(u"dünger"_s).setValue(Variant(posten));
                zeilen->Fields(u"Jahr"_s).setValue(Variant(2026));
                zeilen->Fields(u"datum"_s).setValue(Variant(u"20260310"_s));
                zeilen->Fields(u"menge"_s).setValue(Variant(2.0));
                zeilen->Fields(u"preis"_s).setValue(Variant(1.0));
                zeilen->Fields(u"nummer"_s).setValue(Variant(10 + i));
                zeilen->Fields(u"kz"_s).setValue(Variant(0));
                zeilen->Update();
            }
        }
    }

    // The plan's editor, opened with the list's button as the user opens it.
    DuengerplanungDetails* editorOeffnen()
    {
        view.app().input().clickTool(view.app().form<MDI0>().mnu, u"mnueingabeduengerplanungbearbeiten"_s);
        warten();
        auto* liste = view.app().loadedForm<Duengerplanung>();
        if (!liste)
            return nullptr;
        view.run([&] { view.app().input().chooseTab(liste->tab0, Duengerplanung::SeitePlaene); });
        warten();
        view.app().input().click(liste->cmdEditieren);
        warten();
        auto* e = view.app().loadedForm<DuengerplanungDetails>();
        if (!e || !QTest::qWaitForWindowExposed(view.window(*e)->frame()->window()))
            return nullptr;
        warten();
        return e;
    }
};

TEST_F(HinweisImArbeitsbereich, ThirtyItemsWithoutWeightLeaveThePlanEditorAndItsOkInTheWorkArea)
{
    if (!aufKleinemBildschirm())
        return;
    ASSERT_TRUE(starten());
    postenOhneGewicht();
    Fenstergroessen beobachtet;
    DuengerplanungDetails* e = editorOeffnen();
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->bilanz);

    const Panel& hinweis = e->bilanz->panUngewogen;
    ASSERT_TRUE(hinweis.caption().contains(u"Blattdünger %1 (Pk)"_s.arg(Posten))) << hinweis.caption().toStdString();
    EXPECT_TRUE(view.widget(hinweis)->isVisible());
    // The panel's caption is the label inside it.
    const QWidget* text = nullptr;
    for (const QWidget* w : view.widget(hinweis)->findChildren<QWidget*>())
        if (w->inherits("QLabel"))
            text = w;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toolTip(), hinweis.caption()) << "the whole note, where it is cut";

    const QWidget* fenster = view.window(*e)->frame();
    const QWidget& bereich = *fenster->parentWidget();
    const QRect innen = bereich.rect();
    EXPECT_TRUE(innen.contains(fenster->geometry()))
        << fenster->width() << " × " << fenster->height() << " at " << fenster->x() << ", " << fenster->y() << " in "
        << innen.width() << " × " << innen.height();
    // A desktop's title bar over the main window makes the area lower by its height; the window moves in there.
    EXPECT_LE(fenster->height(), innen.height() - Titelleiste);
    const QWidget* ok = view.widget(e->cmdOK);
    EXPECT_TRUE(innen.contains(QRect(ok->mapTo(&bereich, QPoint(0, 0)), ok->size()))) << "OK out of reach";
    // Opening, the editor takes its size once and keeps it: shown at it, or resized to it once it stands.
    std::set<int> hoehen;
    for (const QSize& g : beobachtet.groessen[fenster])
        hoehen.insert(g.height());
    EXPECT_LE(hoehen.size(), 1u) << "heights taken while it opened: " << hoehen.size();
}

} // namespace
} // namespace fq::test
