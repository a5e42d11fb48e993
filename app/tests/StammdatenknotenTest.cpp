// The master-data hub's tree in the real Qt view: a click, Enter and a double click on a node open its window also
// when the node is the one chosen already, as it stands after its window was closed by its close box and the hub
// was opened again from the menu.

#include "app/tests/Kleinbildschirm.h"
#include "masterdata/frmFeldstuecke.h"
#include "masterdata/frmMaschinen.h"
#include "masterdata/stamm.h"
#include "platform/qt/FormWindow.h"
// The view's item views (QAbstractItemView), which the tree is, come with the view's popup combo.
#include "platform/qt/PopupCombo.h"
#include "shell/MDI0.h"

#include <QTest>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

class Stammdatenknoten : public Kleinbildschirmtest {
protected:
    void stammdatenAusDemMenue()
    {
        view.app().input().clickTool(view.app().form<MDI0>().mnu, u"mnueingabestammdaten"_s);
        warten();
    }

    QAbstractItemView& baum()
    {
        return *qobject_cast<QAbstractItemView*>(view.widget(view.app().form<stamm>().tvStammdaten));
    }

    // Where the node `knoten` stands in the tree's viewport (the items are made anew whenever a node opens).
    QPoint knotenpunkt(const QString& knoten)
    {
        const QModelIndexList treffer = baum().model()->match(baum().model()->index(0, 0), Qt::UserRole, knoten, 1,
                                                              Qt::MatchExactly | Qt::MatchRecursive);
        if (treffer.isEmpty()) {
            ADD_FAILURE() << "no node " << knoten.toStdString();
            return {};
        }
        return baum().visualRect(treffer.front()).center();
    }

    // Whether the window of the form `F` stands open.
    template <class F> bool offen()
    {
        const F* f = view.app().loadedForm<F>();
        return f && f->visible() && view.window(*f) && view.window(*f)->frame()->isVisible();
    }

    // Closes the window of `F` by its close box; the hub stays open with its node chosen.
    template <class F> void schliessen()
    {
        view.window(view.app().form<F>())->frame()->close();
        warten();
    }
};

TEST_F(Stammdatenknoten, TheChosenNodeOpensItsWindowAgainByAClickEnterOrADoubleClick)
{
    ASSERT_TRUE(starten());
    stammdatenAusDemMenue();
    ASSERT_NE(view.app().loadedForm<stamm>(), nullptr);
    const QString feldstuecke = u"Feldstücke"_s;
    QTest::mouseClick(baum().viewport(), Qt::LeftButton, {}, knotenpunkt(feldstuecke));
    warten();
    ASSERT_TRUE(offen<frmFeldstuecke>()) << "a click on another node opens its window";

    const struct {
        const char* wie;
        std::function<void()> tun;
    } wege[] = {
        {"click", [&] { QTest::mouseClick(baum().viewport(), Qt::LeftButton, {}, knotenpunkt(feldstuecke)); }},
        {"Enter", [&] { QTest::keyClick(&baum(), Qt::Key_Return); }},
        // As Qt delivers a double click: press, release, the second press as the double click, release.
        {"double click", [&] {
             const QPoint punkt = knotenpunkt(feldstuecke);
             QTest::mouseClick(baum().viewport(), Qt::LeftButton, {}, punkt);
             QTest::mouseDClick(baum().viewport(), Qt::LeftButton, {}, punkt);
             QTest::mouseRelease(baum().viewport(), Qt::LeftButton, {}, punkt);
         }},
    };
    for (const auto& weg : wege) {
        SCOPED_TRACE(weg.wie);
        schliessen<frmFeldstuecke>();
        ASSERT_FALSE(offen<frmFeldstuecke>());
        stammdatenAusDemMenue();
        stamm* hub = view.app().loadedForm<stamm>();
        ASSERT_NE(hub, nullptr) << "the close box closes the window alone";
        ASSERT_EQ(hub->tvStammdaten.selectedKey(), feldstuecke);
        ASSERT_EQ(baum().currentIndex().data(Qt::UserRole).toString(), feldstuecke) << "shown chosen";
        ASSERT_EQ(view.app().activeForm(), hub);
        weg.tun();
        warten();
        EXPECT_TRUE(offen<frmFeldstuecke>());
    }

    QTest::mouseClick(baum().viewport(), Qt::LeftButton, {}, knotenpunkt(u"Maschinen"_s));
    warten();
    EXPECT_TRUE(offen<frmMaschinen>());
    EXPECT_FALSE(offen<frmFeldstuecke>());
}

} // namespace
} // namespace fq::test
