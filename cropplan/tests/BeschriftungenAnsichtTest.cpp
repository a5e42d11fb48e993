// The captions of the plan list's figures and of the split and merge windows in the real Qt view: each is as wide
// as its text needs in the desktop's font, and the fields beside them still line up. On the sample farm the plan's
// overviews show all their columns and the editor's growth-stage combo its longest stages whole.

#include "cropplan/AnbauplanDetails.h"
#include "cropplan/AnbauplanTeilen.h"
#include "cropplan/AnbauplanZ.h"
#include "cropplan/tests/AnbauplanTestSupport.h"
#include "platform/qt/CaptionRoom.h"
#include "platform/qt/MainWindow.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtView.h"
#include "resources/schema/RowNames.h"
#include "resources/texts/Languages.h"
#include "testsupport/Modalansicht.h"
#include "ui/Einstellungen.h"

#include <QFontMetrics>
#include <QTest>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

class BeschriftungenAnsicht : public AnbauplanTest {
protected:
    explicit BeschriftungenAnsicht(Vorlage vorlage = Vorlage::Eingebaut) : AnbauplanTest(vorlage)
    {
        EXPECT_TRUE(HauptfensterZeigen(view, 1366, 740));
    }
    ~BeschriftungenAnsicht() override
    {
        AlleFormenEntladen(view);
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

    // Opens the plan list as the menu does and waits until it is on the screen.
    Anbauplan& planZeigen()
    {
        Form& f = FensterLaden(view.app(), u"Anbauplan"_s);
        f.Show();
        Anbauplan& plan = static_cast<Anbauplan&>(f);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.widget(plan.cmdEdit)->window()));
        QCoreApplication::processEvents();
        return plan;
    }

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

// The sample farm, whose plan and records are those the program ships.
class DemobetriebAnsicht : public BeschriftungenAnsicht {
protected:
    // The main window at 1366 × 768 less the task pane beside its window area.
    DemobetriebAnsicht() : BeschriftungenAnsicht(Vorlage::Demobetrieb)
    {
        EinstellungSpeichern("FQ", "EinstellungJahr", "2026");
        view.mainWindow().resize(1138, 740);
        QCoreApplication::processEvents();
    }
};

TEST_F(DemobetriebAnsicht, DieUebersichtenZeigenAlleSpaltenGanz)
{
    Anbauplan& plan = planZeigen();
    struct Fall {
        Grid* grid;
        bool senkrecht;   // its rows need the vertical scroll bar (the ten arable crops do)
    };
    for (const Fall& f : {Fall{&plan.grdAnbauUebersicht, true}, Fall{&plan.grdanbauuebersicht2, false}}) {
        Grid& g = *f.grid;
        SCOPED_TRACE(g.name().toStdString());
        ASSERT_GT(g.rowCount(), 0);
        QWidget* tabelle = view.widget(g)->findChild<QWidget*>(u"table"_s);
        ASSERT_NE(tabelle, nullptr);
        // The columns fit without scrolling sideways, beside the vertical scroll bar where the rows need it.
        int waagrecht = 0, senkrecht = 0;
        for (QWidget* leiste : tabelle->findChildren<QWidget*>())
            if (leiste->inherits("QScrollBar") && leiste->isVisible())
                ++(leiste->property("orientation").toInt() == Qt::Horizontal ? waagrecht : senkrecht);
        EXPECT_EQ(senkrecht, f.senkrecht ? 1 : 0);
        EXPECT_TRUE(cutCaptions(view, g).empty());
        EXPECT_EQ(waagrecht, 0) << "the last column \"" << g.column(g.columnCount() - 1).caption.toStdString()
                                << "\" is cut off in " << tabelle->width() << " px";
        // Area and share are wide enough for their figures ("100,00" for the only grassland crop); a cell draws its
        // text 3 pixels in from either edge.
        for (int c : {3, 4})
            for (int r = 0; r < g.rowCount(); ++r) {
                const QString text = g.cellText(r, c);
                EXPECT_LE(tabelle->fontMetrics().horizontalAdvance(text) + 6, twipsToPixelsX(g.column(c).width))
                    << "cut off: " << text.toStdString() << " in column " << g.column(c).caption.toStdString();
            }
    }
}

// With and without the focus-area rows of grassland and total the window stays inside the window area, and the
// list above, as wide as the window, shows its column heads whole.
TEST_F(DemobetriebAnsicht, DasFensterBleibtMitUndOhneDieFlaechenDerBiodiversitaetImFensterbereich)
{
    for (const int oepul : {1, 0}) {
        SCOPED_TRACE(oepul);
        BetriebsEinstellungen.OEPUL2015M1 = std::int16_t(oepul);
        Anbauplan& plan = planZeigen();
        EXPECT_EQ(view.widget(plan.txtstilllegungprozentgesamt)->isVisible(), oepul != 0);
        EXPECT_TRUE(cutCaptions(view, plan.grdAnbauplan).empty());
        const QWidget* fenster = view.window(plan)->frame();
        EXPECT_LE(fenster->geometry().right(), view.mainWindow().centralWidget()->contentsRect().width())
            << fenster->geometry().width() << " wide from " << fenster->geometry().left();
        plan.Unload();
        QCoreApplication::processEvents();
    }
}

TEST_F(DemobetriebAnsicht, DasEntwicklungsstadiumZeigtAuchDieLaengstenStadienGanz)
{
    Anbauplan& plan = planZeigen();
    ASSERT_GT(plan.grdAnbauplan.rowCount(), 0);
    view.run([&] { plan.cmdEdit.onClick(); });
    AnbauplanDetails* e = view.app().loadedForm<AnbauplanDetails>();
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.widget(e->cboEntwicklungsstadium)->window()));
    QCoreApplication::processEvents();
    // The combo's text field.
    QWidget* feld = nullptr;
    for (QWidget* kind : view.widget(e->cboEntwicklungsstadium)->findChildren<QWidget*>())
        if (kind->inherits("QLineEdit"))
            feld = kind;
    ASSERT_NE(feld, nullptr);
    EXPECT_EQ(feld->property("text").toString(), u"   0 kein Entwicklungsstadium"_s);
    // A line edit draws its text 2 pixels in from either side of its contents.
    const int platz = feld->contentsRect().width() - 4;
    // Every stage of every group, the general scale's included, with its number as the combo shows it, under its
    // name in each language a farm made in that language gives it.
    const schema::RowNames namen = schema::RowNames::load(schema::RowNames::builtInPath());
    int stadien = 0;
    for (auto rs = db.openRecordset(u"select nummer, bezeichnung from Entwicklungsstadien"_s); !rs->IsEOF(); rs->MoveNext()) {
        const QString nummer = QStringLiteral("%1").arg(rs->Fields(0).Value().toLong(), 4);
        const QString deutsch = rs->Fields(1).Value().toString().trimmed();
        for (int sprache = 0; sprache < texts::kLanguageCount; ++sprache) {
            const QString text = nummer + u' ' + namen.inLanguage(deutsch, sprache).value_or(deutsch);
            EXPECT_GE(platz, feld->fontMetrics().horizontalAdvance(text)) << "cut off: " << text.toStdString();
        }
        ++stadien;
    }
    EXPECT_GT(stadien, 100) << "the groups' stages and the general scale's";
    e->Unload();
}

// A list of fixed entries shows each of them whole once it is chosen: the plan's usage filter and the editor's
// catch-crop components on the fertilisation page.
TEST_F(DemobetriebAnsicht, DieAuswahllistenZeigenIhreLaengstenEintraegeGanz)
{
    Anbauplan& plan = planZeigen();
    view.run([&] { plan.cmdEdit.onClick(); });
    AnbauplanDetails* e = view.app().loadedForm<AnbauplanDetails>();
    ASSERT_NE(e, nullptr);
    view.run([&] { e->tabArbeitskraefte.setCurrentTab(2); });
    QCoreApplication::processEvents();
    for (ComboBox* c : {&plan.cboNutzungsart, e->cboKomp[0].get(), e->cboKomp[1].get()}) {
        SCOPED_TRACE(c->name().toStdString());
        ASSERT_TRUE(view.widget(*c) && view.widget(*c)->isVisible());
        ASSERT_GT(c->listCount(), 1);
        for (const CutCaption& k : cutCaptions(view, *c))
            ADD_FAILURE() << "cut off: \"" << k.text.toStdString() << "\" needs " << k.needed << " px, has " << k.room;
    }
    e->Unload();
}

// A German farm's soil analysis page names the phosphate's method beside the results: its caption and both
// methods are shown whole; the picture is build/screenshots/AnbauBodenDeutsch.png.
TEST_F(DemobetriebAnsicht, DieBodenuntersuchungEinesDeutschenBetriebsNenntDasVerfahren)
{
    auto allgemein = db.openRecordset(u"Select * from Allgemein"_s);
    allgemein->Edit();
    allgemein->Fields(u"Rechtsland"_s).setValue(u"DE-BY"_s);
    allgemein->Update();
    Anbauplan& plan = planZeigen();
    view.run([&] { plan.cmdEdit.onClick(); });
    AnbauplanDetails* e = view.app().loadedForm<AnbauplanDetails>();
    ASSERT_NE(e, nullptr);
    view.run([&] { e->tabArbeitskraefte.setCurrentTab(3); });
    QCoreApplication::processEvents();
    ASSERT_TRUE(view.widget(e->cboPhosphatmethode) && view.widget(e->cboPhosphatmethode)->isVisible());
    for (Control* c : e->controls())
        if (c->name() == u"lblPhosphatmethode"_s)
            for (const CutCaption& k : cutCaptions(view, *c))
                ADD_FAILURE() << "cut off: \"" << k.text.toStdString() << "\"";
    for (const CutCaption& k : cutCaptions(view, e->cboPhosphatmethode))
        ADD_FAILURE() << "cut off: \"" << k.text.toStdString() << "\" needs " << k.needed << " px, has " << k.room;
    BildschirmAufnehmen(u"AnbauBodenDeutsch"_s);
    e->Unload();
}

} // namespace
} // namespace fq::test
