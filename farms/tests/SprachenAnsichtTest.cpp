// The farm administration's windows in the real Qt view, in each of the five languages, in a main window of
// 1366 × 768 less its task pane: every caption, button, panel and tab shows its whole text in its font.

#include "BetriebeTestSupport.h"

#include "farms/Betriebeneu.h"
#include "farms/Kennwortfenster.h"
#include "farms/rsichern.h"
#include "farms/sichern.h"
#include "platform/qt/CaptionRoom.h"
#include "platform/qt/MainWindow.h"
#include "platform/qt/QtView.h"
#include "testsupport/Modalansicht.h"

#include <QScreen>
#include <QTest>
#include <QWindow>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

class SprachenAnsicht : public FarmsTest, public ::testing::WithParamInterface<std::int16_t> {
protected:
    SprachenAnsicht()
    {
        betrieb(u"Hof A.0801"_s);
        BetriebDatei = u"Hof A.0801"_s;
        Sprache = GetParam();
        // The main window with the picture the farm window puts into its caption.
        Hauptfenster& haupt = view.app().form<Hauptfenster>();
        view.app().setMainForm(haupt);
        haupt.Show();
        view.mainWindow().resize(1138, 660);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.mainWindow().windowHandle()));
    }
    ~SprachenAnsicht() override { AlleFormenEntladen(view); }

    // Notes every caption of the window that its widget cuts off as it stands now.
    void messen(const Form& f)
    {
        for (const Control* c : f.controls())
            // The deviations' box of rules shows a long entry cut: its list opens as wide as the screen allows, and
            // the label below it shows the rule chosen whole (TheNapvPageOfAGermanFarmIsShownWhole measures it).
            for (const CutCaption& k : f.name() == u"Betriebe"_s && c->name() == u"cboAbwRegel"_s ? std::vector<CutCaption>{}
                                                                                                 : cutCaptions(view, *c))
                abgeschnitten << u"%1: %2%3: \"%4\" needs %5 px, has %6"_s
                                     .arg(f.name(), c->name(), k.part.isEmpty() ? QString() : u" ("_s + k.part + u')',
                                          k.text, QString::number(k.needed), QString::number(k.room));
    }

    // Opens a modal window as its button does, measures it while it is up and leaves it with the key.
    void modalMessen(const QString& name, Qt::Key taste, const std::function<void()>& oeffnen)
    {
        const QString titel = ModalesFensterAufnehmen(view, name + u'-' + QString::number(GetParam()), taste, oeffnen,
                                                      false, [&] {
                                                          for (Form* f : view.app().forms())
                                                              if (f->name() == name && f->visible())
                                                                  messen(*f);
                                                      });
        EXPECT_FALSE(titel.isEmpty()) << name.toStdString() << " did not come up";
    }

    QStringList abgeschnitten;
    QtView view{u"Velmo Flurantis"_s};
};

TEST_P(SprachenAnsicht, EveryCaptionOfTheFarmWindowsIsShownWhole)
{
    Form& betriebe = BetriebeOeffnen(view.app());
    view.run([&] { betriebe.Show(); });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.window(betriebe)->frame()));
    auto& seiten = static_cast<Betriebe&>(betriebe).tabbetriebe;
    for (int i = 0; i < seiten.numTabs(); ++i) {
        seiten.setCurrentTab(i);
        QCoreApplication::processEvents();
        messen(betriebe);
    }
    // A German farm's law page is the ordinance's, with its own captions.
    auto& fenster = static_cast<Betriebe&>(betriebe);
    RechtslandWaehlen(fenster.cboRechtsland, u"DE-BY"_s);
    for (const int i : {0, 4}) {
        seiten.setCurrentTab(i);
        QCoreApplication::processEvents();
        messen(betriebe);
        BildschirmAufnehmen(u"betriebe-deutsch-%1-%2"_s.arg(i).arg(GetParam()));
    }
    seiten.setCurrentTab(0);

    modalMessen(u"Betriebeneu"_s, Qt::Key_Escape, [&] { view.app().form<Betriebeneu>().Show(ShowMode::Modal); });
    modalMessen(u"sichern"_s, Qt::Key_Escape, [&] { view.app().form<sichern>().Show(ShowMode::Modal); });
    modalMessen(u"rsichern"_s, Qt::Key_Escape, [&] { view.app().form<rsichern>().Show(ShowMode::Modal); });
    // The current password is asked for only when the farm has one.
    wertSetzen(daten(BetriebDatei), u"Einstellungenspeziell"_s, u"Emailadresse"_s, Variant(KennwortSpeicher(u"alt"_s)));
    modalMessen(u"kneu"_s, Qt::Key_Escape, [&] { kneu::Zeigen(view.app(), false); });
    modalMessen(u"kneu"_s, Qt::Key_Escape, [&] { kneu::Zeigen(view.app(), true); });
    modalMessen(u"keingabe"_s, Qt::Key_Return, [&] {
        keingabe::Abfragen(view.app(), u" Betrieb: Hof A"_s, [](const QString&) { return true; });
    });
    EXPECT_TRUE(abgeschnitten.isEmpty()) << abgeschnitten.size() << " captions cut off:\n"
                                         << abgeschnitten.join(u'\n').toStdString();
}

// A German farm's NAPV page shows its statement of the area's rainfall whole.
TEST_P(SprachenAnsicht, TheNapvPageOfAGermanFarmIsShownWhole)
{
    wertSetzen(daten(BetriebDatei), u"Allgemein"_s, u"Bundesland"_s, Variant(u"Bayern"_s));
    Form& betriebe = BetriebeOeffnen(view.app());
    view.run([&] { betriebe.Show(); });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.window(betriebe)->frame()));
    static_cast<Betriebe&>(betriebe).tabbetriebe.setCurrentTab(4);
    QCoreApplication::processEvents();
    ASSERT_TRUE(static_cast<Betriebe&>(betriebe).chkTrockengebiet.visible());
    messen(betriebe);
    // The widest rule chosen: the label below the box shows it whole, and the box's list opens wider than the box.
    Betriebe& f = static_cast<Betriebe&>(betriebe);
    QWidget* box = view.widget(f.cboAbwRegel);
    ASSERT_NE(box, nullptr);
    const int breitester = BreitesterEintrag(view, f.cboAbwRegel);
    view.app().input().chooseListEntry(f.cboAbwRegel, breitester);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.lblAbwGewaehlt.caption().startsWith(Regelbezeichnung(f.abwRegeln()[std::size_t(breitester)])))
        << f.lblAbwGewaehlt.caption().toStdString();
    EXPECT_EQ(f.cboAbwRegel.toolTipText(), f.lblAbwGewaehlt.caption());
    messen(betriebe);
    EXPECT_TRUE(abgeschnitten.isEmpty()) << abgeschnitten.join(u'\n').toStdString();
    const GeoeffneteListe liste = ListeGeoeffnet(view, f.cboAbwRegel);
    // As wide as its widest entry, or as the screen where that is narrower (Abweichungsseitenansicht of the app's
    // tests opens it on a screen of 1366 pixels, where the widest entry stands whole).
    const int textbreite = box->fontMetrics().horizontalAdvance(f.cboAbwRegel.list(breitester));
    const int bildschirm = box->screen()->availableGeometry().width();
    EXPECT_GT(liste.fenster, box->width()) << "the list opens as narrow as the box";
    EXPECT_GE(liste.eintraege, std::min(textbreite, bildschirm - 40)) << f.cboAbwRegel.list(breitester).toStdString();
    BildschirmAufnehmen(u"betrieb-abweichungen-"_s + QString::number(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Sprachen, SprachenAnsicht, ::testing::Values<std::int16_t>(1, 2, 3, 4, 5));

} // namespace
} // namespace fq::test
