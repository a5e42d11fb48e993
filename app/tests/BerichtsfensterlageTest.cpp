// Every report window whole at 1366 × 768: the program starts on the sample farm in the real Qt view on a screen of
// that size, opens the report tree and picks each of its reports as a user does. Each window stands inside the
// main window's work area where the tree docks it, every control it shows inside the window, each list that has
// chosen entries shows one of them, and no list cuts an entry of the sample farm (a filter window's lists over
// every year and in each group of its item list). The tree itself keeps its size through "Überlagernd" and a
// reopening, marks the report a menu entry opens, and a list's "Alle" keeps its first entry in view.

#include "app/tests/Kleinbildschirm.h"
#include "platform/qt/FormWindow.h"
// The view's item views (QAbstractItemView), which the list boxes are, come with the view's popup combo.
#include "platform/qt/PopupCombo.h"
#include "reports/AusBaum.h"
#include "reports/filtershell/Berichtsfilter.h"
#include "data/Datenpfad.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "shell/MDI0.h"

#include <algorithm>
#include <tuple>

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
        for (const auto& [c, lage] : gezeigteLagen(f)) {
            if (!rahmen->rect().contains(lage))
                funde << u"%1 %2 outside the window %3"_s.arg(c->name(), text(lage), text(rahmen->rect()));
            auto* liste = qobject_cast<QAbstractItemView*>(view.widget(*c));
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

    // A tool of the main window's menu, clicked as a user does.
    void menue(const char* werkzeug)
    {
        view.app().input().clickTool(view.app().form<MDI0>().mnu, QString::fromUtf8(werkzeug));
        warten();
    }

    QAbstractItemView& ansicht(const Control& c) { return *qobject_cast<QAbstractItemView*>(view.widget(c)); }

    // Whether the view shows its row `zeile` (of the top level) whole, or at least in part.
    static bool gezeigt(const QAbstractItemView& v, int zeile, bool ganz)
    {
        const QRect r = v.visualRect(v.model()->index(zeile, 0));
        return ganz ? v.viewport()->rect().contains(r) : v.viewport()->rect().intersects(r);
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
    EXPECT_GE(geprueft, 41) << "report windows opened";
    EXPECT_TRUE(funde.isEmpty()) << funde.size() << " not whole:\n" << funde.join(u'\n').toStdString();
}

// The plant-protection record's missing list reads whole at 1366 × 768 where every use lacks its longest items: the
// sample farm with no user, without the aid application's numbers of its field pieces and plots and without polygons.
TEST_F(Berichtsfensterlage, ThePlantProtectionRecordsMissingListReadsWhole)
{
    if (!aufKleinemBildschirm())
        return;
    AusBaum* baum = baumZeigen();
    ASSERT_NE(baum, nullptr);
    {
        Database db = Database::open(Betriebspfad());
        // Without polygons, which locate a plot in the numbers' place, so that every use lacks both numbers.
        for (auto rs = db.openRecordset(u"SELECT * FROM Geometrien"_s); !rs->IsEOF(); rs->MoveNext())
            rs->Delete();
        for (const auto& [tabelle, feld, wert] : {std::tuple{"Feldstücke", "MFANummer", Variant(std::int32_t(0))},
                                                  std::tuple{"Anbau", "MFASchlagnummer", Variant(std::int32_t(0))},
                                                  std::tuple{"Maßnahmen", "Anwender", Variant(std::int32_t(0))},
                                                  std::tuple{"Allgemein", "Anwender", Variant::null()}}) {
            auto rs = db.openRecordset(u"SELECT * FROM "_s + QString::fromUtf8(tabelle));
            for (; !rs->IsEOF(); rs->MoveNext()) {
                rs->Edit();
                rs->Fields(QString::fromUtf8(feld)).setValue(wert);
                rs->Update();
            }
        }
    }
    Form* f = waehlen(*baum, u"PSMAufzeichnung"_s);
    ASSERT_NE(f, nullptr);
    auto* liste = dynamic_cast<ListBox*>(f->control(u"lstFehlt"_s));
    ASSERT_NE(liste, nullptr);
    EXPECT_GT(liste->listCount(), 29);
    const QStringList funde = pruefen(*f, *baum);
    EXPECT_TRUE(funde.isEmpty()) << funde.join(u'\n').toStdString();
}

// "Überlagernd" moves the open windows into a cascade without shrinking them: the report tree keeps its size, and
// closed and opened again it shows each of its nodes whole and stands whole in the work area.
TEST_F(Berichtsfensterlage, TheReportTreeReopensAfterTheCascadeShowingItsNodes)
{
    if (!aufKleinemBildschirm())
        return;
    ASSERT_NE(baumZeigen(), nullptr);
    menue("Menü_Auswertung_Anbauplan");
    AusBaum* baum = view.app().loadedForm<AusBaum>();
    ASSERT_NE(baum, nullptr);
    const QSize vorher = view.window(*baum)->frame()->size();
    menue("mnufensterüberlagernd");
    EXPECT_EQ(view.window(*baum)->frame()->size(), vorher) << "the cascade keeps the tree's size";
    ASSERT_TRUE(view.app().input().closeWindow(*baum));
    warten();
    ASSERT_EQ(view.app().loadedForm<AusBaum>(), nullptr);

    menue("Menü_Auswertung_Anbauplan");
    baum = view.app().loadedForm<AusBaum>();
    ASSERT_NE(baum, nullptr);
    QWidget* rahmen = view.window(*baum)->frame();
    const QAbstractItemView& knoten = ansicht(baum->tvStammdaten);
    EXPECT_GE(rahmen->height(), vorher.height()) << "reopened at " << text(rahmen->geometry()).toStdString();
    EXPECT_TRUE(rahmen->parentWidget()->rect().contains(rahmen->geometry()))
        << text(rahmen->geometry()).toStdString() << " in " << text(rahmen->parentWidget()->rect()).toStdString();
    for (int i = 0; i < knoten.model()->rowCount(); ++i)
        EXPECT_TRUE(gezeigt(knoten, i, true)) << knoten.model()->index(i, 0).data().toString().toStdString();
}

// A report entry of the menu with the tree open marks the report it opens, not the node the user clicked before,
// and the report the tree had open closes.
TEST_F(Berichtsfensterlage, TheMenuMarksTheReportItOpensInTheOpenTree)
{
    if (!aufKleinemBildschirm())
        return;
    AusBaum* baum = baumZeigen();
    ASSERT_NE(baum, nullptr);
    ASSERT_NE(waehlen(*baum, QStringLiteral("Bestand")), nullptr);
    // The sample farm works in 2026: the record the law asks since 2023 opens, not the Cross Compliance one.
    menue("Menü_Auswertung_OEPUL");
    baum = view.app().loadedForm<AusBaum>();
    ASSERT_NE(baum, nullptr);
    EXPECT_EQ(baum->tvStammdaten.selectedKey(), QStringLiteral("NAPVAufzeichnung"));
    EXPECT_EQ(ansicht(baum->tvStammdaten).currentIndex().data(Qt::UserRole).toString(), QStringLiteral("NAPVAufzeichnung"));
    EXPECT_NE(view.app().findForm(QStringLiteral("AusNapvAufzeichnung")), nullptr);
    EXPECT_EQ(view.app().findForm(QStringLiteral("AusLagerBestand")), nullptr);
}

// The record entry opens the record of the working year's law: Cross Compliance up to 2022, the NAPV's from 2023;
// on a German farm, which keeps neither, the plant-protection record.
TEST_F(Berichtsfensterlage, TheRecordEntryOpensTheRecordOfTheWorkingYearsLaw)
{
    if (!aufKleinemBildschirm())
        return;
    ASSERT_NE(baumZeigen(), nullptr);
    for (const auto& [bundesland, jahr, knoten, fenster] :
         {std::tuple{"", 2022, "Düngung", "AusCCNDüngung"}, std::tuple{"", 2023, "NAPVAufzeichnung", "AusNapvAufzeichnung"},
          std::tuple{"Bayern", 2023, "PSMAufzeichnung", "AusPflanzenschutz"}}) {
        {
            Database db = Database::open(Betriebspfad());
            auto rs = db.openRecordset(QStringLiteral("Select * from Einstellungenspeziell"));
            rs->Edit();
            rs->Fields(QStringLiteral("EinstellungJahr")).setValue(Variant(std::int16_t(jahr)));
            rs->Update();
            if (*bundesland) {
                auto allgemein = db.openRecordset(QStringLiteral("Select * from Allgemein"));
                allgemein->Edit();
                allgemein->Fields(QStringLiteral("Bundesland")).setValue(Variant(QString::fromUtf8(bundesland)));
                allgemein->Update();
            }
        }
        menue("Menü_Auswertung_OEPUL");
        AusBaum* baum = view.app().loadedForm<AusBaum>();
        ASSERT_NE(baum, nullptr);
        EXPECT_EQ(baum->tvStammdaten.selectedKey(), QString::fromUtf8(knoten)) << jahr;
        EXPECT_NE(view.app().findForm(QString::fromUtf8(fenster)), nullptr) << jahr;
    }
}

// "Alle" under a list chooses every entry and keeps the first in view: the user chose the first plot alone, then
// every plot again, once with the list where the choice left it and once scrolled to its end.
TEST_F(Berichtsfensterlage, AlleKeepsTheFirstChosenEntryOfTheListInView)
{
    if (!aufKleinemBildschirm())
        return;
    AusBaum* baum = baumZeigen();
    ASSERT_NE(baum, nullptr);
    auto* filter = dynamic_cast<Berichtsfilter*>(waehlen(*baum, QStringLiteral("Schlagblaetter")));
    ASSERT_NE(filter, nullptr);
    ListBox& schlaege = filter->lstSchlag;
    QAbstractItemView& liste = ansicht(schlaege);
    ASSERT_FALSE(gezeigt(liste, schlaege.listCount() - 1, true)) << "the sample farm's plots fill more than the list";
    for (bool ansEnde : {false, true}) {
        SCOPED_TRACE(ansEnde ? "scrolled to the end" : "as chosen");
        view.app().input().chooseListEntry(schlaege, 0);
        if (ansEnde)
            liste.scrollToBottom();
        warten();
        ASSERT_EQ(schlaege.selCount(), 1);
        view.app().input().click(filter->cmdSchlag);
        warten();
        EXPECT_EQ(schlaege.selCount(), schlaege.listCount());
        EXPECT_TRUE(gezeigt(liste, 0, false))
            << "first plot out of view; top row " << liste.indexAt(QPoint(1, 1)).row();
    }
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
