/*
 * Runs the settings window as a tree whose nodes each stand for a page. The list in seiten()
 * drives it all: the order of the nodes, their keys and captions, and how a page is shown or
 * unloaded. A click ends in knotensetzen, which unloads the listed pages before it shows the new
 * one. The static functions let a page reach the tree through the Application, and do nothing
 * while no tree is loaded.
 */
#include "settings/EinstBaum.h"

#include "data/Rechenhilfen.h"
#include "platform/forms/Application.h"
#include "settings/EinstAuswertung.h"
#include "settings/EinstBeschraenkungen.h"
#include "settings/EinstDuengungen.h"
#include "settings/EinstKarte.h"
#include "settings/EinstKontrollen.h"
#include "settings/EinstMassnahmenerfassungen.h"
#include "settings/EinstOEPUL2007.h"
#include "settings/EinstSonstiges.h"
#include "ui/Fensterposition.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

#include <functional>
#include <vector>

namespace fq {

namespace {

struct Seite {
    QString key;
    std::function<void(Application&)> zeigen;
    std::function<void(Application&)> entladen;
};

// The page type is fixed inside the two lambdas, so pages of different classes fit into one list.
// A new page needs an entry there and a text under its key.
template <class F> Seite seite(const char* key)
{
    return {QString::fromUtf8(key), [](Application& app) { app.form<F>().Show(); },
            [](Application& app) {
                // Null when the page is not loaded, which lets FormulareEntladen run over the
                // whole list without knowing which page is open.
                if (F* f = app.loadedForm<F>())
                    f->Unload();
            }};
}

// The nodes in their order under the root "Einstellungen", each with its page.
const std::vector<Seite>& seiten()
{
    // Built on the first call and never changed afterwards, so the pointers handed out by seiteVon
    // stay valid.
    static const std::vector<Seite> liste = {
        seite<EinstAuswertung>("Auswertung"),
        seite<EinstBeschraenkungen>("Beschraenkung"),
        seite<EinstDuengungen>("Duengung"),
        seite<EinstKarte>("Karte"),
        seite<EinstKontrollen>("Kontrolle"),
        seite<EinstMassnahmenerfassungen>("Massnahmenerfassung"),
        seite<EinstOEPUL2007>("OEPUL2007"),
        seite<EinstSonstiges>("Sonstiges"),
    };
    return liste;
}

const Seite* seiteVon(const QString& key)
{
    for (const Seite& s : seiten())
        if (s.key == key)
            return &s;
    return nullptr;
}

const QString Wurzel = QStringLiteral("Einstellungen");

} // namespace

EinstBaum::EinstBaum(Application& app)
    : Form(app, QStringLiteral("EinstBaum"))
    , tveinstellungen(this, QStringLiteral("tveinstellungen"))
{
    setCaption(QStringLiteral(" Einstellungen"));
    setMdiChild(true);
    setKeyPreview(true);
    setWidth(2775 + 120);
    setHeight(7875 + 400);
    tveinstellungen.onNodeClick = [this](const TreeView::Node& n) { knotensetzen(n.key); };
    setLayout(layout::column({layout::item(tveinstellungen, 1)}));
}

void EinstBaum::onLoad()
{
    FensterPlatzieren(*this);
    FensterpositionLaden(*this, 1, 0);
    FormularUebersetzen(*this);
    const auto text = [](const QString& key) { return TextHolen(QStringLiteral("EinstBaum"), key); };
    tveinstellungen.addNode(QString(), Wurzel, text(Wurzel));
    for (const Seite& s : seiten())
        // text keys: EinstBaum/*//
        tveinstellungen.addNode(Wurzel, s.key, text(s.key));
    tveinstellungen.setExpanded(Wurzel, true);
    // The root shows the first page.
    m_knoten = seiten().front().key;
    Show();
    // m_knoten holds "Auswertung" here, so the window opens with that node selected and not the
    // root.
    knotensetzen(m_knoten);
}

void EinstBaum::onActivate()
{
    setWindowState(WindowState::Normal);
    app().DoEvents();
}

void EinstBaum::onKeyPress(int& keyAscii)
{
    // 27 is Esc. Other keys pass through untouched.
    if (keyAscii != 27)
        return;
    keyAscii = 0;
    Unload();
}

void EinstBaum::onUnload(bool&)
{
    FensterpositionSpeichern(*this, 0);
    FormulareEntladen();
}

void EinstBaum::knotensetzen(const QString& key)
{
    if (key.trimmed().isEmpty())
        return;
    // The root borrows the first page: a click on "Einstellungen" shows Auswertung, while the
    // selection and m_knoten keep the root's key. An unknown key returns before anything is
    // unloaded, so the current page stays.
    const Seite* s = seiteVon(key == Wurzel ? seiten().front().key : key);
    if (!s)
        return;
    Sanduhr(app(), -1);
    tveinstellungen.setSelectedKey(key);
    m_knoten = key;
    FormulareEntladen();
    s->zeigen(app());
    Sanduhr(app(), 0);
}

void EinstBaum::FormulareEntladen()
{
    for (const Seite& s : seiten())
        s.entladen(app());
}

void EinstBaum::Positionieren(Form& seite)
{
    const EinstBaum* baum = seite.app().loadedForm<EinstBaum>();
    if (baum)
        NebenDenBaumStellen(seite, *baum);
}

void EinstBaum::BaumFreigeben(Application& app, bool frei)
{
    if (EinstBaum* baum = app.loadedForm<EinstBaum>())
        baum->tveinstellungen.setEnabled(frei);
}

void EinstBaum::Schliessen(Application& app)
{
    if (EinstBaum* baum = app.loadedForm<EinstBaum>())
        baum->Unload();
}

} // namespace fq
