// Every report window whole at 1366 × 768: the program starts on the sample farm in the real Qt view on a screen of
// that size, opens the report tree and picks each of its reports as a user does. Each window stands inside the
// main window's work area where the tree docks it, every control it shows inside the window, each list that has
// chosen entries shows one of them, and no list cuts an entry of the sample farm (a filter window's lists over
// every year and in each group of its item list).

#include "app/tests/Kleinbildschirm.h"
#include "platform/qt/FormWindow.h"
// The view's item views (QAbstractItemView), which the list boxes are, come with the view's popup combo.
#include "platform/qt/PopupCombo.h"
#include "reports/AusBaum.h"
#include "reports/filtershell/Berichtsfilter.h"

#include <algorithm>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

QString text(const QRect& r) { return u"(%1,%2 %3×%4)"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

class Berichtsfensterlage : public Kleinbildschirmtest {
protected:
    // What of the window does not stand whole: the window docked beside the tree `baum` (its top at the tree's,
    // not pushed up to make it fit) and in the work area, its controls in the window, a list's chosen entries in
    // its view.
    QStringList pruefen(Form& f, const Form& baum)
    {
        QStringList funde;
        QWidget* rahmen = view.window(f)->frame();
        // A child window stands in the work area's viewport.
        const QRect bereich = rahmen->parentWidget()->rect();
        const QRect baumrahmen = view.window(baum)->frame()->geometry();
        if (!bereich.contains(rahmen->geometry()) || rahmen->y() != baumrahmen.y())
            funde << u"window %1 not docked beside the tree %2 whole in the work area %3"_s.arg(
                text(rahmen->geometry()), text(baumrahmen), text(bereich));
        for (const Control* c : f.controls()) {
            QWidget* w = view.widget(*c);
            if (!w || !w->isVisible())
                continue;
            const QRect lage(w->mapTo(rahmen, QPoint(0, 0)), w->size());
            if (!rahmen->rect().contains(lage))
                funde << u"%1 %2 outside the window %3"_s.arg(c->name(), text(lage), text(rahmen->rect()));
            auto* liste = qobject_cast<QAbstractItemView*>(w);
            if (!liste || c->kind() != ControlKind::ListBox)
                continue;
            const QRect sicht = liste->viewport()->rect();
            int gewaehlt = 0;
            bool gezeigt = false;
            for (int i = 0; i < liste->model()->rowCount(); ++i) {
                const QModelIndex eintrag = liste->model()->index(i, 0);
                if (liste->sizeHintForIndex(eintrag).width() > sicht.width())
                    funde << u"%1 cuts \"%2\""_s.arg(c->name(), eintrag.data().toString());
                if (liste->selectionModel()->isSelected(eintrag)) {
                    ++gewaehlt;
                    gezeigt = gezeigt || sicht.intersects(liste->visualRect(eintrag));
                }
            }
            if (gewaehlt > 0 && !gezeigt)
                funde << u"%1 shows none of its %2 chosen entries"_s.arg(c->name()).arg(gewaehlt);
        }
        return funde;
    }

    // The program started on the sample farm with the report tree shown; nullptr when the start failed.
    AusBaum* baumZeigen()
    {
        if (!starten())
            return nullptr;
        AusBaum& baum = view.app().form<AusBaum>();
        baum.Show();
        warten();
        return &baum;
    }

    // Picks the tree node `knoten` as a user does: the report window it shows, nullptr when none came up.
    Form* waehlen(AusBaum& baum, const QString& knoten)
    {
        const QString formular = AusBaum::Berichtsformular(knoten);
        view.app().input().chooseNode(baum.tvStammdaten, knoten);
        warten();
        Form* f = nullptr;
        for (Form* offen : view.app().forms())
            if (offen->name() == formular && offen->loaded() && offen->visible())
                f = offen;
        return f;
    }
};

TEST_F(Berichtsfensterlage, EveryReportWindowStandsWholeInTheWorkArea)
{
    if (!aufKleinemBildschirm())
        return;
    AusBaum* gezeigt = baumZeigen();
    ASSERT_NE(gezeigt, nullptr);
    AusBaum& baum = *gezeigt;
    QStringList funde;
    int geprueft = 0;
    for (int i = 0; i < baum.tvStammdaten.nodeCount(); ++i) {
        const QString knoten = baum.tvStammdaten.node(i).key;
        const QString formular = AusBaum::Berichtsformular(knoten);
        if (formular.isEmpty() || !BerichtsfensterAngemeldet(formular))
            continue;
        SCOPED_TRACE(knoten.toStdString());
        Form* f = waehlen(baum, knoten);
        ASSERT_NE(f, nullptr) << formular.toStdString();
        ++geprueft;
        const auto nochmals = [&](const QString& wie) {
            warten();
            for (const QString& fund : pruefen(*f, baum))
                funde << formular + wie + u": "_s + fund;
        };
        nochmals(QString());
        // A filter window once more over every year, and in each group of its item list.
        if (auto* filter = dynamic_cast<Berichtsfilter*>(f)) {
            view.app().input().click(filter->cmdJahr);
            nochmals(u" (every year)"_s);
            for (int gruppe = 1; filter->optPostengruppe(gruppe); ++gruppe) {
                view.app().input().click(*filter->optPostengruppe(gruppe));
                nochmals(u" ("_s + filter->optPostengruppe(gruppe)->caption() + u')');
            }
        }
    }
    EXPECT_GE(geprueft, 40) << "report windows opened";
    EXPECT_TRUE(funde.isEmpty()) << funde.size() << " not whole:\n" << funde.join(u'\n').toStdString();
}

// The fertiliser record windows of Cross Compliance and ÖPUL 2007 are one window: in both every frame and panel
// that holds controls is no taller than what it holds, and the ÖPUL 2007 window is no larger than the Cross
// Compliance one.
TEST_F(Berichtsfensterlage, TheFertiliserRecordWindowsAreCompactFramesAsTallAsTheirContents)
{
    if (!aufKleinemBildschirm())
        return;
    AusBaum* baum = baumZeigen();
    ASSERT_NE(baum, nullptr);
    QStringList funde;
    QSize groesse[2];
    const char* knoten[] = {"CC", "OEPUL2007"};
    for (int k = 0; k < 2; ++k) {
        Form* f = waehlen(*baum, QString::fromUtf8(knoten[k]));
        ASSERT_NE(f, nullptr) << knoten[k];
        const QString formular = f->name();
        groesse[k] = view.window(*f)->frame()->size();
        for (const Control* c : f->controls()) {
            QWidget* w = view.widget(*c);
            if (!w || !w->isVisible())
                continue;
            // Only what holds controls: a caption panel stands as tall as the field beside it.
            const std::vector<Control*>& alle = f->controls();
            if (std::none_of(alle.begin(), alle.end(), [&](const Control* innen) {
                    QWidget* iw = view.widget(*innen);
                    return iw && iw != w && w->isAncestorOf(iw);
                }))
                continue;
            if (w->height() > w->sizeHint().height())
                funde << u"%1 %2: %3 high for contents of %4"_s.arg(formular, c->name())
                             .arg(w->height())
                             .arg(w->sizeHint().height());
        }
    }
    EXPECT_TRUE(funde.isEmpty()) << funde.join(u'\n').toStdString();
    EXPECT_LE(groesse[1].height(), groesse[0].height());
}

} // namespace
} // namespace fq::test
