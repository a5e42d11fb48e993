#include "masterdata/stamm.h"

#include "masterdata/Betragsposten.h"
#include "masterdata/frmArbeitskraefte.h"
#include "masterdata/frmArtikel.h"
#include "masterdata/frmBonituren.h"
#include "masterdata/frmDuenger.h"
#include "masterdata/frmEigentuemer.h"
#include "masterdata/frmEinheiten.h"
#include "masterdata/frmErntegueter.h"
#include "masterdata/frmErnterueckstaende.h"
#include "masterdata/frmFeldstuecke.h"
#include "masterdata/frmFruchtfolgen.h"
#include "masterdata/frmLagerstellen.h"
#include "masterdata/frmKulturen.h"
#include "masterdata/frmMaschinen.h"
#include "masterdata/frmMassnahmenarten.h"
#include "masterdata/frmPflanzenschutzmittel.h"
#include "masterdata/frmQualitaetskriterium.h"
#include "masterdata/frmSaatstufen.h"
#include "masterdata/frmSorten.h"
#include "masterdata/frmTierarten.h"
#include "platform/forms/Application.h"
#include "ui/Fensterposition.h"
#include "ui/Globals.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

#include <map>
#include <utility>

namespace fq {

namespace {

struct Knoten {
    const char* schluessel;
    const char* gruppe;   // "" for a group
};

// The tree in its order: four groups, each with its tables.
constexpr Knoten BAUM[] = {
    {"Betriebsdaten", ""},
    {"Grundstückseigentümer", "Betriebsdaten"},
    {"Feldstücke", "Betriebsdaten"},
    {"Arbeitskräfte", "Betriebsdaten"},
    {"Maschinen", "Betriebsdaten"},
    {"Lagerstellen", "Betriebsdaten"},
    {"Betriebsmittel", ""},
    {"Sorten/Saatgut", "Betriebsmittel"},
    {"Dünger", "Betriebsmittel"},
    {"Pflanzenschutzmittel", "Betriebsmittel"},
    {"Artikel", "Betriebsmittel"},
    {"Betriebserträge", ""},
    {"Erntegüter", "Betriebserträge"},
    {"Ernterückstände", "Betriebserträge"},
    {"Nebenleistungen", "Betriebserträge"},
    {"Ausgleichszahlungen", "Betriebserträge"},
    {"Basisdaten", ""},
    {"Kulturen", "Basisdaten"},
    {"Saatstufen", "Basisdaten"},
    {"Fruchtfolgen", "Basisdaten"},
    {"Qualitätskriterium", "Basisdaten"},
    {"Bonituren", "Basisdaten"},
    {"Maßnahmenarten", "Basisdaten"},
    {"Einheiten", "Basisdaten"},
    {"Tierarten", "Basisdaten"},
};

// The order in which the hub unloads the master-data windows (by their nodes).
constexpr const char* ENTLADEREIHENFOLGE[] = {
    "Grundstückseigentümer", "Feldstücke", "Arbeitskräfte", "Maschinen", "Lagerstellen", "Tierarten",
    "Sorten/Saatgut", "Dünger", "Pflanzenschutzmittel", "Artikel", "Erntegüter", "Ernterückstände",
    "Nebenleistungen", "Ausgleichszahlungen", "Kulturen", "Saatstufen", "Fruchtfolgen", "Qualitätskriterium",
    "Bonituren", "Maßnahmenarten", "Einheiten",
};

template <class F> Stammfenster fensterVon()
{
    return Stammfenster{
        [](Application& app) {
            F& f = app.form<F>();
            f.Show();
            f.tabSeiten.setCurrentTab(0);
            if (f.grdListe.focusable())
                f.grdListe.SetFocus();
        },
        [](Application& app) {
            F* f = app.loadedForm<F>();
            return !f || f->Unload();
        },
    };
}

std::map<QString, Stammfenster>& fenster()
{
    static std::map<QString, Stammfenster> alle{
        {QStringLiteral("Arbeitskräfte"), fensterVon<frmArbeitskraefte>()},
        {QStringLiteral("Artikel"), fensterVon<frmArtikel>()},
        {QStringLiteral("Ausgleichszahlungen"), fensterVon<frmAusgleichszahlungen>()},
        {QStringLiteral("Bonituren"), fensterVon<frmBonituren>()},
        {QString::fromUtf8("Dünger"), fensterVon<frmDuenger>()},
        {QStringLiteral("Einheiten"), fensterVon<frmEinheiten>()},
        {QString::fromUtf8("Erntegüter"), fensterVon<frmErntegueter>()},
        {QString::fromUtf8("Ernterückstände"), fensterVon<frmErnterueckstaende>()},
        {QStringLiteral("Feldstücke"), fensterVon<frmFeldstuecke>()},
        {QStringLiteral("Fruchtfolgen"), fensterVon<frmFruchtfolgen>()},
        {QStringLiteral("Grundstückseigentümer"), fensterVon<frmEigentuemer>()},
        {QStringLiteral("Kulturen"), fensterVon<frmKulturen>()},
        {QStringLiteral("Lagerstellen"), fensterVon<frmLagerstellen>()},
        {QStringLiteral("Maschinen"), fensterVon<frmMaschinen>()},
        {QString::fromUtf8("Maßnahmenarten"), fensterVon<frmMassnahmenarten>()},
        {QStringLiteral("Nebenleistungen"), fensterVon<frmNebenleistungen>()},
        {QStringLiteral("Pflanzenschutzmittel"), fensterVon<frmPflanzenschutzmittel>()},
        {QString::fromUtf8("Qualitätskriterium"), fensterVon<frmQualitaetskriterium>()},
        {QStringLiteral("Saatstufen"), fensterVon<frmSaatstufen>()},
        {QStringLiteral("Sorten/Saatgut"), fensterVon<frmSorten>()},
        {QStringLiteral("Tierarten"), fensterVon<frmTierarten>()},
    };
    return alle;
}

} // namespace

Stammfenster stammFensterAnmelden(const QString& knoten, Stammfenster f)
{
    return std::exchange(fenster()[knoten], std::move(f));
}

void StammdatenZeigen(Application& app)
{
    WaitCursor warten(app);
    if (BetriebDatei.endsWith(QStringLiteral("0800")))
        StammdatenInfo(app);
    app.form<stamm>().Show();
}

stamm::stamm(Application& app) : Form(app, QStringLiteral("stamm")), tvStammdaten(this, QStringLiteral("tvStammdaten"))
{
    setCaption(QStringLiteral("Stammdaten"));
    setMdiChild(true);
    setFixedDialog(true);
    setKeyPreview(true);
    setWidth(2760);
    setHeight(7875);
    tvStammdaten.onNodeClick = [this](const TreeView::Node& n) { knotensetzen(n.key); };
    setLayout(layout::column({layout::item(tvStammdaten, 1, 22)}));
}

bool stamm::knotenHatFenster(const QString& schluessel)
{
    const auto it = fenster().find(schluessel);
    return it != fenster().end() && it->second.zeigen;
}

void stamm::onLoad()
{
    FensterpositionLaden(*this, 1, 0);
    FormularUebersetzen(*this);
    for (const Knoten& k : BAUM) {
        const QString schluessel = QString::fromUtf8(k.schluessel);
        // text keys: stamm/*//
        auto& knoten = tvStammdaten.addNode(QString::fromUtf8(k.gruppe), schluessel, TextHolen(name(), schluessel));
        knoten.bold = true;       // the whole tree is set in a bold font
        // A table whose window is not there yet is shown disabled: the user cannot choose what opens nothing.
        const bool tabelle = k.gruppe[0] != '\0';
        tvStammdaten.setNodeEnabled(schluessel, !tabelle || knotenHatFenster(schluessel));
    }
    Show();
    knotensetzen(QStringLiteral("Grundstückseigentümer"));
}

void stamm::knotensetzen(const QString& schluessel)
{
    WaitCursor warten(app());
    if (!StammUnload())
        return;
    tvStammdaten.setSelectedKey(schluessel);
    if (const TreeView::Node* n = tvStammdaten.find(schluessel); n && !n->parentKey.isEmpty())
        tvStammdaten.setExpanded(n->parentKey, true);
    const auto it = fenster().find(schluessel);
    if (it != fenster().end() && it->second.zeigen)
        it->second.zeigen(app());
}

bool stamm::StammUnload()
{
    for (const char* k : ENTLADEREIHENFOLGE) {
        const auto it = fenster().find(QString::fromUtf8(k));
        if (it != fenster().end() && it->second.entladen && !it->second.entladen(app())) {
            // The window that stays keeps its node selected, also after a click on another one.
            tvStammdaten.setSelectedKey(QString::fromUtf8(k));
            return false;
        }
    }
    return true;
}

void stamm::onActivate()
{
    setWindowState(WindowState::Normal);
    app().DoEvents();
}

void stamm::onKeyPress(int& keyAscii)
{
    if (keyAscii != key::Escape)
        return;
    keyAscii = 0;
    Unload();
}

void stamm::onUnload(bool& cancel)
{
    // A master-data window whose row the user cannot leave keeps the hub with it.
    if (!StammUnload()) {
        cancel = true;
        return;
    }
    FensterpositionSpeichern(*this, 0);
}

} // namespace fq
