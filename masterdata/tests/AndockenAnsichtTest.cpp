// The hub and every master-data window it opens in the real Qt view, in German and in French, in a main window of
// 1366 × 768 pixels less its task pane, the hub where such a screen puts it: each window docks at the hub's right
// edge and leaves the hub's tree uncovered, every button in reach without scrolling; every caption on the window's
// pages shows whole, as do the list's columns and every entry of its lists, also one that a BALIS catalogue brings
// longer than the window expects; the crops window in all five languages with the longest plant's name its EPPO
// code can show.

#include "data/EppoCodes.h"
#include "masterdata/frmKulturen.h"
#include "masterdata/stamm.h"
#include "masterdata/tests/Stammdatenknoten.h"
#include "masterdata/tests/StammdatenTest.h"
#include "platform/qt/FormWindow.h"
// The view's item views (QAbstractItemView), which the tree is, come with the view's popup combo.
#include "platform/qt/PopupCombo.h"
#include "platform/qt/CaptionRoom.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/MainWindow.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtView.h"
#include "testsupport/Modalansicht.h"

#include <QTest>
#include <QTimer>

#include <algorithm>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

// A screen wider than 1024 pixels puts a window that was never placed one cascade step (360 twips) in.
constexpr int HUB_LINKS = 360;
constexpr int HUB_OBEN = 360;

struct Sprachfall {
    std::int16_t sprache;
    const char* name;
};

void PrintTo(const Sprachfall& fall, std::ostream* aus) { *aus << fall.name; }

class AndockenAnsicht : public StammdatenTest {
protected:
    // The window area beside the task pane at 1366 × 768, below the menu and the toolbars and above the status bar.
    explicit AndockenAnsicht(std::int16_t sprache = 1)
    {
        Sprache = sprache;
        EXPECT_TRUE(HauptfensterZeigen(view, 1139, 668));
        bereichSetzen();
    }
    // The main window sized so that its window area is that of the screen (again once the status bar shows).
    void bereichSetzen()
    {
        QSize bereich = view.mainWindow().centralWidget()->size();
        for (const QWidget* w : view.mainWindow().centralWidget()->findChildren<QWidget*>())
            if (w->inherits("QMdiArea"))
                bereich = w->size();
        view.mainWindow().resize(view.mainWindow().size() + QSize(1139, 668) - bereich);
        QCoreApplication::processEvents();
    }
    ~AndockenAnsicht() override
    {
        AlleFormenEntladen(view);
    }

    stamm& hubZeigen()
    {
        StammdatenZeigen(view.app());
        stamm* hub = view.app().loadedForm<stamm>();
        EXPECT_NE(hub, nullptr);
        // The offscreen screen is narrower than 1024 pixels, where the hub starts in the corner at full size.
        // The model hears of the width its contents gave the hub as a user's sizing would tell it.
        view.run([&] {
            hub->setLeft(HUB_LINKS);
            hub->setTop(HUB_OBEN);
            hub->setWidth(2760);
            hub->setWidth(pixelsToTwipsX(view.window(*hub)->frame()->width()));
        });
        QCoreApplication::processEvents();
        bereichSetzen();
        return *hub;
    }

    // The hub as above and the window of the node opened from its tree; nullptr when none opened.
    Stammdatenfenster* oeffnen(const Knotenfall& fall)
    {
        stamm& hub = hubZeigen();
        view.run([&] { view.app().input().chooseNode(hub.tvStammdaten, QString::fromUtf8(fall.knoten)); });
        // The area sets its scroll bars once the window's moves have been laid out.
        warten();
        return fall.fenster(view.app());
    }
    void schliessen()
    {
        view.run([&] { view.app().loadedForm<stamm>()->Unload(); });
        QCoreApplication::processEvents();
    }

    // The view's draws and moves done.
    static void warten()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
    }
    // The user's click on the node of the hub's tree, scrolled into sight first.
    void knotenKlicken(const QString& knoten)
    {
        auto& baum = *qobject_cast<QAbstractItemView*>(view.widget(view.app().form<stamm>().tvStammdaten));
        const QModelIndexList treffer = baum.model()->match(baum.model()->index(0, 0), Qt::UserRole, knoten, 1,
                                                            Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(treffer.isEmpty()) << "no node " << knoten.toStdString();
        baum.scrollTo(treffer.front());
        warten();
        QTest::mouseClick(baum.viewport(), Qt::LeftButton, {}, baum.visualRect(treffer.front()).center());
        warten();
    }
    void klicken(const CommandButton& knopf)
    {
        QTest::mouseClick(view.widget(knopf), Qt::LeftButton);
        warten();
    }

    // The part of the window area that shows the child windows (the hub's parent), and a widget's place in it.
    QWidget& sicht() { return *view.window(*view.app().loadedForm<stamm>())->frame()->parentWidget(); }
    QRect imBereich(const QWidget& w) { return QRect(w.mapTo(&sicht(), QPoint(0, 0)), w.size()); }
    QtView view{u"Velmo Flurantis"_s};
};

class AndockenInSprache : public AndockenAnsicht, public ::testing::WithParamInterface<Sprachfall> {
protected:
    AndockenInSprache() : AndockenAnsicht(GetParam().sprache) {}
};

TEST_P(AndockenInSprache, DasFensterStehtNebenDemBaum)
{
    for (const Knotenfall& fall : KNOTEN) {
        SCOPED_TRACE(fall.knoten);
        Stammdatenfenster* f = oeffnen(fall);
        ASSERT_NE(f, nullptr);
        stamm& hub = *view.app().loadedForm<stamm>();
        const QRect g = imBereich(*view.window(*f)->frame());
        const QRect stammfenster = imBereich(*view.window(hub)->frame());
        const QRect baum = imBereich(*view.widget(hub.tvStammdaten));
        ASSERT_TRUE(view.window(hub)->frame()->isVisible());
        // Whole in the area: every button in reach without scrolling.
        EXPECT_GE(g.left(), 0);
        EXPECT_LE(g.right(), sicht().rect().right()) << g.width() << " wide from " << g.left();
        EXPECT_LE(g.bottom(), sicht().rect().bottom());
        for (const CommandButton* knopf : {&f->cmdOK, &f->cmdschliessen})
            EXPECT_TRUE(sicht().rect().contains(imBereich(*view.widget(*knopf)))) << knopf->name().toStdString();
        EXPECT_FALSE(g.intersects(baum)) << g.width() << " wide from " << g.left() << ", tree up to " << baum.right();
        EXPECT_LE(g.left() - stammfenster.right(), 3) << "not docked at the hub's right edge";
        EXPECT_GT(g.left(), stammfenster.right());
        schliessen();
    }
}

// Every caption and heading on every page shows its whole text in the desktop's font ("Ausgleichszahlungen" on the
// calculation page, "Tiefstallmist" over the manure table), a heading broken into lines on every line.
TEST_P(AndockenInSprache, JedeBeschriftungStehtGanz)
{
    for (const Knotenfall& fall : KNOTEN) {
        SCOPED_TRACE(fall.knoten);
        Stammdatenfenster* f = oeffnen(fall);
        ASSERT_NE(f, nullptr);
        QStringList abgeschnitten;
        for (int seite = 0; seite < f->tabSeiten.numTabs(); ++seite) {
            view.run([&] { view.app().input().chooseTab(f->tabSeiten, seite); });
            QCoreApplication::processEvents();
            // A caption that breaks into lines is measured by its lines: each word within the width, the lines
            // within the height.
            for (const Control* c : f->controls())
                if (c->kind() == ControlKind::Label || c->kind() == ControlKind::Panel)
                    for (const CutCaption& k : cutCaptions(view, *c))
                        abgeschnitten << u"%1 \"%2\" %3 of %4"_s.arg(c->name(), k.text).arg(k.room).arg(k.needed);
        }
        EXPECT_TRUE(abgeschnitten.isEmpty()) << abgeschnitten.join(u", ").toStdString();
        schliessen();
    }
}

// The list shows its columns whole and each list of fixed entries every entry once chosen, on every page; the
// crops' BALIS list takes the width of a catalogue text of the full 50 characters.
TEST_P(AndockenInSprache, DieSpaltenUndDieEintraegeDerListenStehenGanz)
{
    katalog({balis("1", u"Kurz"_s, u"006"_s),
             balis("2", u"Vermehrung von Futtergräsern und Leguminosen, Saat"_s, u"006"_s)});
    for (const Knotenfall& fall : KNOTEN) {
        SCOPED_TRACE(fall.knoten);
        Stammdatenfenster* f = oeffnen(fall);
        ASSERT_NE(f, nullptr);
        QStringList abgeschnitten;
        const auto messen = [&](const Control& c) {
            for (const CutCaption& k : cutCaptions(view, c))
                abgeschnitten << u"%1 \"%2\" %3 of %4"_s.arg(c.name(), k.text).arg(k.room).arg(k.needed);
        };
        messen(f->grdListe);
        int listen = 0;
        for (int seite = 0; seite < f->tabSeiten.numTabs(); ++seite) {
            view.run([&] { view.app().input().chooseTab(f->tabSeiten, seite); });
            QCoreApplication::processEvents();
            for (Control* c : f->controls())
                if (c->kind() == ControlKind::ComboBox && view.widget(*c) && view.widget(*c)->isVisible()) {
                    ++listen;
                    messen(*c);
                }
        }
        EXPECT_GT(listen, 0);
        if (auto* kulturen = dynamic_cast<frmKulturen*>(f))
            EXPECT_EQ(kulturen->cboBalisZuordnung.listCount(), 2);
        EXPECT_TRUE(abgeschnitten.isEmpty()) << abgeschnitten.join(u", ").toStdString();
        schliessen();
    }
}

// Every choice of a node by the mouse opens its window, whatever the window before did: each window in turn, rows
// added to and removed from its table through the database first (the list empty, then on a stored row without a
// name), chosen in the hub's tree, "Neu" and "Abbrechen" clicked, the hub closed by its close box.
TEST_F(AndockenAnsicht, JederKnotenOeffnetSeinFensterWasImmerDasVorigeTat)
{
    // A message that came up (a refused close) is answered and counted, not waited on.
    QTimer antworten;
    QStringList meldungen;
    MeldungenBeantworten(antworten, meldungen);
    for (const bool mitZeile : {false, true}) {
        for (const Knotenfall& fall : KNOTEN) {
            SCOPED_TRACE(fall.knoten + std::string(mitZeile ? ", a row without a name" : ", empty"));
            zeilenHinUndWeg(QString::fromUtf8(fall.tabelle), mitZeile);
            hubZeigen();
            knotenKlicken(QString::fromUtf8(fall.knoten));
            Stammdatenfenster& f = gewaehlt(fall.fenster(view.app()), QString::fromUtf8(fall.knoten));
            ASSERT_TRUE(view.window(f)->frame()->isVisible());
            klicken(f.cmdNeu);
            klicken(f.cmdschliessen);
            EXPECT_TRUE(view.widget(view.app().form<stamm>().tvStammdaten)->isEnabled());
            view.window(view.app().form<stamm>())->frame()->close();
            warten();
            EXPECT_EQ(view.app().loadedForm<stamm>(), nullptr);
            EXPECT_EQ(fall.fenster(view.app()), nullptr);
            EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u" / ").toStdString();
            meldungen.clear();
        }
    }
}

// The crops window keeps its place beside the hub's tree in every language whatever plant's name its EPPO code shows
// (opened on a crop of LOLMU, the longest German name, it stood 982 pixels wide over the tree): LOLMU's and the
// longest name of the list in the window's language, on the crop the window opens on and chosen on a new row, each
// on its line under the code, broken where long, and shown whole. A chosen code is a change of the row as any other:
// "Ok" comes on.
class KulturenInSprache : public AndockenInSprache {};

TEST_P(KulturenInSprache, DasFensterBleibtMitJedemPflanzennamenNebenDemBaum)
{
    ASSERT_FALSE(EppoListe().empty()) << "no EPPO list in the program folder";
    // The question whether to keep the changed row, as the hub closes, is answered.
    QTimer antworten;
    QStringList meldungen;
    MeldungenBeantworten(antworten, meldungen);
    const auto laengster = std::max_element(EppoListe().begin(), EppoListe().end(),
                                            [](const EppoEintrag& a, const EppoEintrag& b) {
                                                return a.name(Sprache).size() < b.name(Sprache).size();
                                            });
    const auto kulturen = std::find_if(std::begin(KNOTEN), std::end(KNOTEN),
                                       [](const Knotenfall& k) { return std::string(k.knoten) == "Kulturen"; });
    ASSERT_NE(kulturen, std::end(KNOTEN));
    const auto pruefen = [&](frmKulturen* f, const QString& code) {
        EXPECT_EQ(f->cboEPPOCode.text(), code);
        EXPECT_TRUE(f->panEPPOName.caption().contains(EppoEintragVon(code)->name(Sprache)));
        stamm& hub = *view.app().loadedForm<stamm>();
        const QRect g = imBereich(*view.window(*f)->frame());
        const QRect stammfenster = imBereich(*view.window(hub)->frame());
        const QRect baum = imBereich(*view.widget(hub.tvStammdaten));
        EXPECT_FALSE(g.intersects(baum)) << g.width() << " wide from " << g.left() << ", tree up to " << baum.right();
        EXPECT_LE(g.right(), sicht().rect().right()) << g.width() << " wide from " << g.left();
        EXPECT_LE(g.bottom(), sicht().rect().bottom());
        EXPECT_LE(g.left() - stammfenster.right(), 3) << "not docked at the hub's right edge";
        for (const CommandButton* knopf : {&f->cmdOK, &f->cmdschliessen})
            EXPECT_TRUE(sicht().rect().contains(imBereich(*view.widget(*knopf)))) << knopf->name().toStdString();
        QStringList abgeschnitten;
        for (const CutCaption& k : cutCaptions(view, f->panEPPOName))
            abgeschnitten << u"\"%1\" %2 of %3"_s.arg(k.text).arg(k.room).arg(k.needed);
        EXPECT_TRUE(abgeschnitten.isEmpty()) << abgeschnitten.join(u", ").toStdString();
    };
    for (const QString& code : {u"LOLMU"_s, laengster->code}) {
        SCOPED_TRACE(code.toStdString());
        // The crop the window opens on carries the code; the code is chosen again on a new row.
        eigeneZeilenLoeschen(u"Kulturen"_s);
        anfuegen(u"Kulturen"_s, {{u"Aktiv"_s, 1}, {u"nummer"_s, 996}, {u"bezeichnung"_s, u"Raygras"_s},
                                 {u"EPPOCode"_s, code}});
        auto* f = dynamic_cast<frmKulturen*>(oeffnen(*kulturen));
        ASSERT_NE(f, nullptr);
        pruefen(f, code);
        int eintrag = -1;
        for (int i = 0; i < f->cboEPPOCode.listCount(); ++i)
            if (f->cboEPPOCode.list(i).startsWith(code + u"  "_s))
                eintrag = i;
        ASSERT_GE(eintrag, 0);
        klicken(f->cmdNeu);
        view.run([&] {
            view.app().input().moveFocus(f->cboEPPOCode);
            view.app().input().chooseListEntry(f->cboEPPOCode, eintrag);
        });
        warten();

        EXPECT_TRUE(f->cmdOK.enabled());
        pruefen(f, code);
        schliessen();
    }
}

INSTANTIATE_TEST_SUITE_P(FuenfSprachen, KulturenInSprache,
                         ::testing::Values(Sprachfall{1, "Deutsch"}, Sprachfall{2, "English"},
                                           Sprachfall{3, "Francais"}, Sprachfall{4, "Italiano"},
                                           Sprachfall{5, "Magyar"}),
                         [](const ::testing::TestParamInfo<Sprachfall>& fall) { return std::string(fall.param.name); });

INSTANTIATE_TEST_SUITE_P(DeutschUndFranzoesisch, AndockenInSprache,
                         ::testing::Values(Sprachfall{1, "Deutsch"}, Sprachfall{3, "Francais"}),
                         [](const ::testing::TestParamInfo<Sprachfall>& fall) { return std::string(fall.param.name); });

} // namespace
} // namespace fq::test
