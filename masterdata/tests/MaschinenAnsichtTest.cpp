// The machines window in the real Qt view, opened from the hub in a main window of 1366 pixels less its task pane:
// the window, its cost page the widest, stays inside the window area, so that its buttons are in reach, and its
// list's columns stand in sight without scrolling sideways.

#include "masterdata/frmMaschinen.h"
#include "masterdata/stamm.h"
#include "masterdata/tests/StammdatenTest.h"
#include "platform/qt/MainWindow.h"
#include "platform/qt/QtView.h"
#include "testsupport/Modalansicht.h"

#include <QTest>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

class MaschinenAnsicht : public StammdatenTest {
protected:
    // The main window's client area at 1366 × 768 beside the task pane.
    MaschinenAnsicht() { EXPECT_TRUE(HauptfensterZeigen(view, 1138, 660)); }
    ~MaschinenAnsicht() override
    {
        AlleFormenEntladen(view);
    }

    // The machines window, chosen in the hub; null when it does not open.
    frmMaschinen* maschinenZeigen()
    {
        StammdatenZeigen(view.app());
        stamm* hub = view.app().loadedForm<stamm>();
        if (!hub)
            return nullptr;
        view.run([&] { view.app().input().chooseNode(hub->tvStammdaten, u"Maschinen"_s); });
        QCoreApplication::processEvents();
        return view.app().loadedForm<frmMaschinen>();
    }

    QtView view{u"Velmo Flurantis"_s};
};

TEST_F(MaschinenAnsicht, DasFensterBleibtImHauptfensterUndSeineKnoepfeInReichweite)
{
    frmMaschinen* f = maschinenZeigen();
    ASSERT_NE(f, nullptr);
    const QWidget* fenster = view.window(*f)->frame();
    // The window area (a child window's geometry counts from its inner edge).
    const QRect bereich(QPoint(0, 0), view.mainWindow().centralWidget()->contentsRect().size());
    EXPECT_LE(fenster->minimumSizeHint().width(), bereich.width());
    EXPECT_TRUE(bereich.contains(fenster->geometry()))
        << fenster->geometry().width() << " wide in an area of " << bereich.width();
    for (Control* knopf : {static_cast<Control*>(&f->cmdOK), static_cast<Control*>(&f->cmdschliessen)}) {
        const QWidget* w = view.widget(*knopf);
        EXPECT_TRUE(bereich.contains(QRect(w->mapTo(fenster, QPoint(0, 0)) + fenster->pos(), w->size())))
            << knopf->name().toStdString();
    }
}

// The list's columns stand in sight side by side, the name's head whole, without scrolling sideways, in every
// language.
TEST_F(MaschinenAnsicht, DieSpaltenDerListeStehenOhneQuerrollenImBlick)
{
    for (const std::int16_t sprache : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(sprache);
        Sprache = sprache;
        frmMaschinen* f = maschinenZeigen();
        ASSERT_NE(f, nullptr);
        // The list's sideways scroll bar, read through its properties: it has nowhere to go.
        int querbalken = 0;
        for (const QObject* balken : view.widget(f->grdListe)->findChildren<QObject*>())
            if (balken->inherits("QScrollBar") && balken->property("orientation").toInt() == Qt::Horizontal) {
                ++querbalken;
                EXPECT_EQ(balken->property("maximum").toInt(), 0) << "the list scrolls sideways";
            }
        EXPECT_GT(querbalken, 0);
        AlleFormenEntladen(view);
    }
    Sprache = 1;
}

} // namespace
} // namespace fq::test
