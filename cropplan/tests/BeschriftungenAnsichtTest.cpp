// The captions of the plan list's figures and of the split and merge windows in the real Qt view: each is as wide
// as its text needs in the desktop's font, and the fields beside them still line up.

#include "cropplan/AnbauplanTeilen.h"
#include "cropplan/AnbauplanZ.h"
#include "cropplan/tests/AnbauplanTestSupport.h"
#include "platform/qt/QtView.h"
#include "testsupport/Modalansicht.h"

#include <QFontMetrics>
#include <QTest>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

class BeschriftungenAnsicht : public AnbauplanTest {
protected:
    BeschriftungenAnsicht() { EXPECT_TRUE(HauptfensterZeigen(view, 1366, 740)); }
    ~BeschriftungenAnsicht() override
    {
        for (Form* f : view.app().forms())
            f->Unload();
    }

    // The caption of a panel is shown whole when its label has the room its text takes.
    static void ganz(QtView& view, Panel& panel)
    {
        QWidget* w = view.widget(panel);
        ASSERT_NE(w, nullptr) << panel.name().toStdString();
        // The panel draws its caption in a label of its own.
        QWidget* text = nullptr;
        for (QWidget* kind : w->findChildren<QWidget*>())
            if (kind->inherits("QLabel"))
                text = kind;
        ASSERT_NE(text, nullptr);
        const QString caption = text->property("text").toString();
        EXPECT_GE(text->width(), text->fontMetrics().horizontalAdvance(caption)) << "cut off: " << caption.toStdString();
    }
    int links(Control& c) { return view.widget(c)->mapTo(view.widget(c)->window(), QPoint(0, 0)).x(); }

    // Shows the window modal, as the plan's buttons do, runs `pruefen` while it is up and closes it with Esc.
    void modalPruefen(Form& f, const std::function<void()>& pruefen)
    {
        const QString titel = ModalesFensterAufnehmen(view, f.name(), Qt::Key_Escape, [&] { f.Show(ShowMode::Modal); },
                                                      false, pruefen);
        EXPECT_FALSE(titel.isEmpty()) << f.name().toStdString() << " did not come up";
    }

    QtView view{u"Velmo Flurantis"_s};
};

TEST_F(BeschriftungenAnsicht, DieFensterZumTeilenUndZusammenlegen)
{
    AnbauplanZ& z = view.app().form<AnbauplanZ>();
    modalPruefen(z, [&] {
        for (Panel* p : {&z.panSchlag1, &z.panSchlag2, &z.panSummeSchlag})
            ganz(view, *p);
        EXPECT_EQ(links(z.txtFeldstueck1), links(z.cboSchlag));
        EXPECT_EQ(links(z.txtFeldstueck1), links(z.txtFeldstueck3));
    });
    AnbauplanTeilen& t = view.app().form<AnbauplanTeilen>();
    modalPruefen(t, [&] {
        for (Panel* p : {&t.panSchlag1, &t.panSchlag2, &t.panSummeSchlag})
            ganz(view, *p);
        EXPECT_EQ(links(t.txtFeldstueck1), links(t.txtFeldstueck2));
        EXPECT_EQ(links(t.txtSchlag1), links(t.txtSchlag3));
    });
}

TEST_F(BeschriftungenAnsicht, DieKennzahlenDerPlanliste)
{
    Form& f = FensterLaden(view.app(), u"Anbauplan"_s);
    f.Show();
    Anbauplan& plan = static_cast<Anbauplan&>(f);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.widget(plan.cmdEdit)->window()));
    QCoreApplication::processEvents();
    int gefunden = 0;
    for (Control* c : plan.controls()) {
        auto* p = dynamic_cast<Panel*>(c);
        if (!p || !view.widget(*p) || !view.widget(*p)->isVisible())
            continue;
        if (p->caption() == u" Getreide / Mais"_s || p->caption() == u" Zwischenfrüchte"_s
            || p->caption() == u" Ackerfläche"_s || p->caption() == u" Gesamtfläche"_s) {
            ganz(view, *p);
            ++gefunden;
        }
    }
    EXPECT_EQ(gefunden, 4);
    EXPECT_EQ(links(plan.txtAcker), links(plan.txtGetreide));
    EXPECT_EQ(links(plan.txtGetreide), links(plan.txtZwischenfrucht));
}

} // namespace
} // namespace fq::test
