// Every caption whole at 1366 × 768, in each of the five languages: the program starts on the sample farm in the
// real Qt view on a screen of that size, opens every window it announces, and in each window, page by page, no
// label, panel, frame, button, check box, option button, tab, grid column head or closed combo gives its text less
// room than the text takes in the control's font, nor does a list to its entries or a grid's column to the sample
// farm's values in it; every window stands whole in the work area; and in a language other than German no window
// shows a text that is not of that language or the farm's data (app/tests/Fenstersprache.h). The fonts the tests run with are metric-compatible with the desktop's, so a caption whole
// here is whole on every machine.

#include "app/tests/Fensterrundgang.h"
#include "app/tests/Fenstersprache.h"
#include "app/tests/Kleinbildschirm.h"
#include "data/Datenpfad.h"
#include "farms/Betriebeneu.h"
#include "farms/Kennwortfenster.h"
#include "farms/rsichern.h"
#include "masterdata/stamm.h"
#include "settings/EinstBaum.h"
#include "platform/qt/CaptionRoom.h"
#include "platform/qt/FormWindow.h"
#include "platform/runtime/RuntimeError.h"

#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <iostream>
#include <memory>
#include <set>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

// Findings left as they are, each for its reason: the window, the control (every member of a control array) and
// why it stands here. An entry whose window has been fixed matches nothing; take it out then.
struct Ausnahme {
    const char* fenster;
    const char* element;
    const char* grund;
};
const std::vector<Ausnahme> Ausnahmen = {
    {"frmdünger", "grdDünger", "fertiliser window: its list stays narrow so that the window stands beside the hub; its last column is reached with the list's scroll bar"},
    {"frmMaschinen", "grdMaschinen", "machines window: its cost page takes the work area's whole width at 1366 pixels, so its list stays narrow; a long name ends in an ellipsis there and stands whole in the record's own field"},
    {"frmFeldstuecke", "grdFeldstuecke", "field pieces window: its parcel rows take the room beside the hub, so its list stays narrow; a long name is reached with the list's scroll bar and stands whole in the record's own field"},
    {"frmKulturen", "grdKulturen", "crops window: its nutrients' row takes the room beside the hub, so its list stays narrow; a long name is reached with the list's scroll bar and stands whole in the record's own field"},
    {"frmErntegüter", "grdErntegüter", "harvest goods window: its nutrients' page and its four tabs take the room beside the hub, so its list stays narrow; a long name is reached with the list's scroll bar and stands whole in the record's own field"},
    {"frmFruchtfolgen", "grdFruchtfolgen", "crop rotation window: its ten slots and their kinds take the room beside the hub, so its list stays narrow; a long name is reached with the list's scroll bar and stands whole in the record's own field"},
    {"frmTierarten", "grdTierarten", "animal types window: its manure table takes the room beside the hub, so its list stays narrow; a long name is reached with the list's scroll bar and stands whole in the record's own field"},
    {"Betriebe", "cboAbwRegel", "farm window's deviations: the box of the law's rules shows a long entry cut; its list opens as wide as its entries (app/tests/AbweichungsseiteAnsichtTest.cpp) and the label below the box shows the rule chosen whole"},
    {"frmMassnahmenarten", "grdMassnahmenarten", "measure types window: its kind captions take the room beside the hub, so its list stays narrow; a long name is reached with the list's scroll bar and stands whole in the record's own field"},
};

// Texts of another language than the chosen one left as they are, each for its reason: the window ("" for every
// window) and the control.
const std::vector<Ausnahme> Sprachausnahmen = {
    {"", "cboBalisZuordnung", "the BALIS catalogue's entries: the outside catalogue's own words, stored as chosen"},
    {"", "cboBalisZuordnungHF", "the BALIS catalogue's entries: the outside catalogue's own words, stored as chosen"},
    {"", "cboBalisZuordnungZF", "the BALIS catalogue's entries: the outside catalogue's own words, stored as chosen"},
    {"frmErntegüter", "cboErntegüterBalisZuordnung", "the BALIS catalogue's entries: the outside catalogue's own words, stored as chosen"},
    {"", "cboLLFilter", "the report projects' names: the files of the program folder's and the user's report folder"},
    {"frmKulturen", "cboEPPOCode", "the EPPO list's entries: each begins with the EPPO's code of the plant, which no language has"},
    {"frmKulturen", "panEPPOName", "the plant's common name as the EPPO list gives it, in words the spelling lists lack"},
    {"MaßnahmenErweiterungKosten", "Titel", "opened alone by the walk: opened from the measure editor it is titled with the line's item"},
    {"dplassistent", "Titel", "opened alone by the walk: opened from a plan list it is titled with the plan's kind"},
};

// The editors of a list's record, opened on the list's current record of the sample farm with the list's button
// (on its own, an editor without a record closes as it comes to the front).
struct Editoraufruf {
    const char* liste;
    const char* knopf;
    const char* editor;
};
const Editoraufruf Editoren[] = {
    {"Anbauplan", "cmdEdit", "AnbauplanDetails"},
    {"Maßnahmen", "cmdEdit", "MaßnahmenDetails"},
    {"Lagerverwaltung", "cmdEdit", "LagerverwaltungDetails"},
    {"Duengerplanung", "cmdEditieren", "DuengerplanungDetails"},
    {"PSMplanung", "cmdEditieren", "PSMPlanungDetails"},
    {"Saatgutplanung", "cmdEditieren", "SaatgutPlanungDetails"},
};

bool gleich(const QString& name, const char* wie) { return name.compare(QString::fromUtf8(wie), Qt::CaseInsensitive) == 0; }

struct Fund {
    QString fenster;
    QString element;
    CutCaption text;
};

class Beschriftungsbreiten : public Kleinbildschirmtest {
protected:
    Beschriftungsbreiten()
    {
        // Whatever comes up modal (a message, a dialog the window opens) is noted, measured when it is a window
        // of the program, and closed, so that the walk goes on.
        QObject::connect(&m_modalWache, &QTimer::timeout, [this] { modalesSchliessen(); });
        m_modalWache.start(50);
    }
    ~Beschriftungsbreiten() override
    {
        std::vector<Form*> offen = view.app().forms();
        std::reverse(offen.begin(), offen.end());
        for (Form* f : offen) {
            if (f == view.app().mainForm() || !offenGeblieben(f))
                continue;
            try {
                f->Unload();
            } catch (...) {
            }
        }
        m_modalWache.stop();
    }

    bool offenGeblieben(const Form* f)
    {
        const std::vector<Form*> offen = view.app().forms();
        return std::find(offen.begin(), offen.end(), f) != offen.end() && f->loaded();
    }

    // A window of the walk: an editor of a list's record is measured when its list opens it.
    void rundgangsfenster(Form& f)
    {
        if (std::none_of(std::begin(Editoren), std::end(Editoren), [&](const Editoraufruf& e) { return gleich(f.name(), e.editor); }))
            zeigenUndMessen(f);
    }

    // The window on the screen, each page of each of its tab controls in turn.
    void zeigenUndMessen(Form& f)
    {
        SCOPED_TRACE(f.name().toStdString());
        try {
            if (!f.visible())
                f.Show();
            warten();
            if (!offenGeblieben(&f) || !f.visible() || !view.window(f))
                return;      // an editor without its list's record closes as it comes up
            ++m_gemessen;
            messen(f);
            ganzImBereich(f);
            editorMessen(f);
            for (Control* c : f.controls()) {
                auto* reiter = dynamic_cast<TabControl*>(c);
                if (!reiter || !offenGeblieben(&f) || !view.widget(*reiter) || !view.widget(*reiter)->isVisible())
                    continue;
                const int vorher = reiter->currentTab();
                for (int i = 0; i < reiter->numTabs() && offenGeblieben(&f); ++i) {
                    if (i == vorher || !reiter->tabEnabled(i))
                        continue;
                    reiter->setCurrentTab(i);
                    warten();
                    if (offenGeblieben(&f))
                        messen(f);
                }
                if (offenGeblieben(&f))
                    reiter->setCurrentTab(vorher);
            }
        } catch (const RuntimeError& e) {
            ADD_FAILURE() << f.name().toStdString() << ": " << e.description().toStdString();
        }
    }

    // A list's editor, opened on the list's current record of the sample farm as its button opens it.
    void editorMessen(Form& liste)
    {
        for (const Editoraufruf& aufruf : Editoren) {
            if (!gleich(liste.name(), aufruf.liste) || !offenGeblieben(&liste))
                continue;
            auto* knopf = dynamic_cast<CommandButton*>(liste.control(QString::fromUtf8(aufruf.knopf)));
            ASSERT_NE(knopf, nullptr) << aufruf.knopf;
            const std::vector<Form*> vorher = view.app().forms();
            // The button may stand on one page of the list only (the fertiliser planning's plans).
            for (Control* c : liste.controls())
                if (auto* reiter = dynamic_cast<TabControl*>(c))
                    for (int i = 0; i < reiter->numTabs() && !knopf->visible(); ++i)
                        reiter->setCurrentTab(i);
            view.app().input().click(*knopf);
            warten();
            // The editor and what it opens with it (a hidden helper window stays hidden).
            bool editor = false;
            std::vector<Form*> neu;
            for (Form* f : view.app().forms())
                if (std::find(vorher.begin(), vorher.end(), f) == vorher.end() && offenGeblieben(f)) {
                    neu.push_back(f);
                    editor = editor || gleich(f->name(), aufruf.editor);
                }
            EXPECT_TRUE(editor) << aufruf.liste << " opened no " << aufruf.editor;
            for (Form* f : neu)
                if (offenGeblieben(f) && f->visible())
                    zeigenUndMessen(*f);
            std::reverse(neu.begin(), neu.end());
            for (Form* f : neu)
                if (offenGeblieben(f))
                    f->Unload();
        }
    }

    static bool sprachausnahme(const Form& f, const Bildschirmtext& t)
    {
        const QString element = t.element.section(u' ', 0, 0).section(u'(', 0, 0);
        return std::any_of(Sprachausnahmen.begin(), Sprachausnahmen.end(), [&](const Ausnahme& a) {
            return (!*a.fenster || gleich(f.name(), a.fenster)) && gleich(element, a.element);
        });
    }

    void messen(const Form& f)
    {
        if (m_pruefer)
            for (const Bildschirmtext& t : Bildschirmtexte(view, f))
                if (const QString fremd = m_pruefer->fremdeWorte(t.text); !fremd.isEmpty() && !sprachausnahme(f, t))
                    m_fremd.insert(u"%1: %2: \"%3\" (%4)"_s.arg(f.name(), t.element, t.text, fremd));
        for (const Control* c : f.controls()) {
            const QString element = c->index() < 0 ? c->name() : u"%1(%2)"_s.arg(c->name()).arg(c->index());
            for (const CutCaption& k : cutCaptions(view, *c)) {
                const QString schluessel = f.name() + u'/' + element + u'/' + k.part;
                if (!m_funde.count(schluessel))
                    m_funde.emplace(schluessel, Fund{f.name(), element, k});
            }
            for (const CutCaption& k : cutValues(view, *c)) {
                const QString schluessel = f.name() + u'/' + element + u'/' + k.part + u'/' + k.text;
                if (!m_funde.count(schluessel))
                    m_funde.emplace(schluessel, Fund{f.name(), element, k});
            }
        }
    }

    // A child window stands whole in the work area beside the task pane, its buttons in reach without scrolling.
    void ganzImBereich(const Form& f)
    {
        const FormWindow* w = view.window(f);
        if (!w || f.isMdiForm() || w->frame()->parentWidget() == nullptr)
            return;
        const QWidget& bereich = *w->frame()->parentWidget();
        const QRect g = w->frame()->geometry();
        if (g.left() < 0 || g.top() < 0 || g.right() >= bereich.width() || g.bottom() >= bereich.height())
            m_ausserhalb.insert(u"%1: %2 × %3 at %4, %5 in %6 × %7"_s.arg(f.name())
                                    .arg(g.width())
                                    .arg(g.height())
                                    .arg(g.left())
                                    .arg(g.top())
                                    .arg(bereich.width())
                                    .arg(bereich.height()));
    }

    void modalesSchliessen()
    {
        QWindow* fenster = QGuiApplication::modalWindow();
        if (!fenster || !fenster->isExposed())
            return;
        m_modale << fenster->title();
        for (Form* f : view.app().forms())
            if (FormWindow* w = view.window(*f); w && w->frame()->windowHandle() == fenster)
                messen(*f);
        fenster->close();
    }

    std::map<QString, Fund> m_funde;
    std::set<QString> m_ausserhalb;
    // In a language other than German: the judge of the texts shown, and the texts it found of another language.
    std::unique_ptr<Sprachpruefer> m_pruefer;
    std::set<QString> m_fremd;
    QStringList m_modale;
    int m_gemessen = 0;

private:
    QTimer m_modalWache;
};

struct Sprachfall {
    int sprache;
    const char* name;
};

void PrintTo(const Sprachfall& fall, std::ostream* os) { *os << fall.name; }

class InJederSprache : public Beschriftungsbreiten, public ::testing::WithParamInterface<Sprachfall> {};

TEST_P(InJederSprache, EveryCaptionOfEveryWindowIsShownWholeAndSpeaksTheLanguage)
{
    if (!aufKleinemBildschirm(u"whole by now"_s))
        return;
    const int sprache = GetParam().sprache;
    ASSERT_TRUE(starten(Beginn::Gemerkt, sprache));
    if (sprache != 1) {
        m_pruefer = std::make_unique<Sprachpruefer>(sprache, Betriebspfad());
        ASSERT_EQ(m_pruefer->fehler(), QString());
    }
    Form* haupt = view.app().mainForm();
    ASSERT_NE(haupt, nullptr);
    if (sprache == 1)
        ASSERT_EQ(haupt->caption(), u"Velmo Flurantis, Betrieb: Demobetrieb"_s);
    ASSERT_LE(view.window(*haupt)->frame()->width(), Bildschirm.width());
    messen(*haupt);
    JedesAngemeldeteFenster(view.app(), [&](Form& f) { rundgangsfenster(f); });
    // The settings tree the walk leaves open, the master-data hub, and the windows the farm window and the
    // farm's password open.
    zeigenUndMessen(view.app().form<EinstBaum>());
    StammdatenZeigen(view.app());
    zeigenUndMessen(*view.app().loadedForm<stamm>());
    view.app().loadedForm<stamm>()->Unload();
    for (Form* f : {static_cast<Form*>(&view.app().form<rsichern>()), static_cast<Form*>(&view.app().form<Betriebeneu>()),
                    static_cast<Form*>(&view.app().form<kneu>()), static_cast<Form*>(&view.app().form<keingabe>())}) {
        zeigenUndMessen(*f);
        if (offenGeblieben(f))
            f->Unload();
    }
    EXPECT_GE(m_gemessen, 80) << "windows measured";

    QStringList abgeschnitten;
    std::set<const Ausnahme*> getroffen;
    for (const auto& [schluessel, fund] : m_funde) {
        const auto ausnahme = std::find_if(Ausnahmen.begin(), Ausnahmen.end(), [&](const Ausnahme& a) {
            return gleich(fund.fenster, a.fenster) && gleich(fund.element.section(u'(', 0, 0), a.element);
        });
        if (ausnahme != Ausnahmen.end()) {
            getroffen.insert(&*ausnahme);
            continue;
        }
        abgeschnitten << u"%1: %2%3: \"%4\" needs %5 px, has %6"_s.arg(
            fund.fenster, fund.element, fund.text.part.isEmpty() ? QString() : u" ("_s + fund.text.part + u')',
            fund.text.text)
                             .arg(fund.text.needed)
                             .arg(fund.text.room);
    }
    // A fix that has landed leaves its entry behind: said here, so that it is taken out.
    for (const Ausnahme& a : Ausnahmen)
        if (!getroffen.count(&a))
            std::cout << "whole by now, its exception can go: " << a.fenster << ": " << a.element << '\n';
    EXPECT_TRUE(abgeschnitten.isEmpty()) << abgeschnitten.size() << " captions cut off:\n"
                                         << abgeschnitten.join(u'\n').toStdString();
    EXPECT_TRUE(m_ausserhalb.empty()) << "not whole in the work area:\n"
                                      << QStringList(m_ausserhalb.begin(), m_ausserhalb.end()).join(u'\n').toStdString();
    EXPECT_TRUE(m_modale.isEmpty()) << "came up modal: " << m_modale.join(u", "_s).toStdString();
    EXPECT_TRUE(m_fremd.empty()) << m_fremd.size() << " texts not in " << GetParam().name << ":\n"
                                 << QStringList(m_fremd.begin(), m_fremd.end()).join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(FuenfSprachen, InJederSprache,
                         ::testing::Values(Sprachfall{1, "Deutsch"}, Sprachfall{2, "English"},
                                           Sprachfall{3, "Francais"}, Sprachfall{4, "Italiano"},
                                           Sprachfall{5, "Magyar"}),
                         [](const ::testing::TestParamInfo<Sprachfall>& fall) { return std::string(fall.param.name); });


// The farm window of the first start stays open once its new-farm dialog is left: whole in the work area that a
// desktop with a title bar over the main window leaves, so that the area needs no scroll bar and the window's
// lower frame is in view.
TEST_F(Beschriftungsbreiten, TheFarmWindowOfTheFirstStartStandsWholeInTheWorkArea)
{
    if (!aufKleinemBildschirm())
        return;
    ASSERT_TRUE(starten(Beginn::Erster));
    EXPECT_EQ(m_modale, QStringList{u"Betrieb neu anlegen"_s});
    Form* betriebe = view.app().findForm(u"Betriebe"_s);
    ASSERT_NE(betriebe, nullptr);
    ASSERT_TRUE(betriebe->visible());
    ganzImBereich(*betriebe);
    EXPECT_TRUE(m_ausserhalb.empty()) << "not whole in the work area:\n"
                                      << QStringList(m_ausserhalb.begin(), m_ausserhalb.end()).join(u'\n').toStdString();
    const QWidget& rahmen = *view.window(*betriebe)->frame();
    EXPECT_LE(rahmen.height(), rahmen.parentWidget()->height() - Titelleiste);
}

} // namespace
} // namespace fq::test
