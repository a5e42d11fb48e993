#include "cropplan/AnbauplanDetails.h"

#include "cropplan/Anbauplan.h"
#include "cropplan/Anbaustatus.h"
#include "data/Auswahllisten.h"
#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "data/Tabellenmeldung.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/Layout.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/EscWaechter.h"
#include "ui/Fensterposition.h"
#include "ui/Fensterwaechter.h"
#include "ui/Globals.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

namespace fq {

using namespace anbau;

namespace {

// A save step that failed and was reported: the save stops.
struct SpeichernAbgebrochen {};

} // namespace

AnbauplanDetails::AnbauplanDetails(Application& app)
    : Form(app, QStringLiteral("AnbauplanDetails"))
    , Anbaurahmen(static_cast<Form&>(*this))
    , AnbauAllgemein(static_cast<Anbaurahmen&>(*this))
    , AnbauStandort(static_cast<Anbaurahmen&>(*this))
    , AnbauDuengung(static_cast<Anbaurahmen&>(*this))
    , AnbauBoden(static_cast<Anbaurahmen&>(*this))
    , AnbauKalkulation(static_cast<Anbaurahmen&>(*this))
    , AnbauBeschraenkungen(static_cast<Anbaurahmen&>(*this))
    , AnbauAnmerkungen(static_cast<Anbaurahmen&>(*this))
    , m_seiten{static_cast<AnbauAllgemein*>(this), static_cast<AnbauStandort*>(this), static_cast<AnbauDuengung*>(this),
               static_cast<AnbauBoden*>(this),     static_cast<AnbauKalkulation*>(this),
               static_cast<AnbauBeschraenkungen*>(this), static_cast<AnbauAnmerkungen*>(this)}
{
    setCaption(QStringLiteral("Schlag editieren"));
    setMdiChild(true);
    setKeyPreview(true);
    setWidth(15600);
    setHeight(9000);
    for (const char* seite : {"Allgemeine Daten", "Standortverhältnisse", "Düngung", "Bodenuntersuchung",
                              "Kalkulationsdaten", "Beschränkungen", "Anmerkungen"})
        tabArbeitskraefte.addTab(s(seite));
    for (Anbauseite* seite : m_seiten)
        seite->aufbauen();
    layoutAufbauen();

    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdAbbrechen.setCaption(QStringLiteral("&Abbrechen"));
    cmdzurueck.setCaption(QStringLiteral("<<"));
    cmdweiter.setCaption(QStringLiteral(">>"));
    // The leave check of the field the user leaves for Cancel does not run, so Cancel is never blocked.
    cmdAbbrechen.onMouseDown = [this](int, int, int, int) {
        AnbauPruefen = 0;
        m_pruefung.disarm();
    };
    cmdAbbrechen.onClick = [this] { Unload(); };
    cmdOK.onClick = [this] { OKKlick(); };
    cmdweiter.onClick = [this] { WeiterKlick(); };
    cmdzurueck.onClick = [this] { ZurueckKlick(); };
}

AnbauplanDetails::~AnbauplanDetails() = default;

Anbauplan* AnbauplanDetails::liste() const { return app().loadedForm<Anbauplan>(); }

Recordset& AnbauplanDetails::zeile() const { return liste()->datAnbauplan.recordset(); }

void AnbauplanDetails::layoutAufbauen()
{
    using namespace layout;
    LayoutNode wurzel = column({
        [&] {
            LayoutNode t = tabs(tabArbeitskraefte, {});
            for (Anbauseite* seite : m_seiten)
                t.children.push_back(seite->anordnen());
            return t;
        }(),
        buttons({&cmdzurueck, &cmdweiter, &cmdOK, &cmdAbbrechen}),
    });
    // The Tab key follows the pages as they are laid out.
    int reihenfolge = 0;
    for (Control* c : controlsOf(wurzel))
        c->setTabIndex(reihenfolge++);
    setLayout(std::move(wurzel));
}

// --- what the pages start on one another -------------------------------------------------------------------------

Variant AnbauplanDetails::kulturWert(const QString& feld) const { return AnbauAllgemein::kulturWert(feld); }

void AnbauplanDetails::kalkulationUebernehmen(bool standardkultur)
{
    AnbauKalkulation::kalkulationUebernehmen(standardkultur);
}

void AnbauplanDetails::empfehlungUebernehmen() { AnbauDuengung::empfehlungUebernehmen(); }

void AnbauplanDetails::beschraenkungenKombinieren(std::int32_t kultur)
{
    AnbauBeschraenkungen::beschraenkungenKombinieren(zeile().Fields(s("feldstück")).Value(), kultur);
}

void AnbauplanDetails::fruchtartAnzeigen(bool hauptfrucht) { AnbauDuengung::fruchtartAnzeigen(hauptfrucht); }

void AnbauplanDetails::AnzeigenDuengeEmpfehlung() { AnbauDuengung::AnzeigenDuengeEmpfehlung(); }

Standortwahl AnbauplanDetails::standortwahl() const { return AnbauStandort::standortwahl(); }

void AnbauplanDetails::AnzeigeErtragserwartung(std::optional<double> menge)
{
    AnbauStandort::AnzeigeErtragserwartung(menge);
}

// --- frame ---------------------------------------------------------------------------------------------------------

void AnbauplanDetails::onLoad()
{
    FormularUebersetzen(*this);
    FensterpositionLaden(*this, 1, 0);
    const QString datei = Betriebspfad();
    for (FormDataSource* d : {&datTemp, &datkultur, &datSorte, &datEntwicklungsstadium})
        d->setDatabaseName(datei);
    for (auto& d : datAusgleichszahlung)
        d->setDatabaseName(datei);
    cboPraemienstatus.setListIndex(0);
    if (Anbauplan* plan = liste())
        m_listenwaechter = plan->datAnbauplan.Validate.connect([this](ValidateEvent& e) {
            bool abbrechen = false;
            if (e.action == DataAction::MoveFirst || e.action == DataAction::MovePrevious
                || e.action == DataAction::MoveNext || e.action == DataAction::MoveLast
                || e.action == DataAction::Find || e.action == DataAction::Bookmark)
                listeVerlaesst(abbrechen);
            if (abbrechen)
                e.cancel = true;
        });
}

void AnbauplanDetails::onActivate()
{
    DialogAktivieren(*this, cmdOK);
    tabArbeitskraefte.setCurrentTab(0);
    if (AnbauLadenNoetig != 1)
        return;
    m_aktivierungsfokus = true;
    if (chkAktiv.focusable())
        chkAktiv.SetFocus();
    app().DoEvents();
    if (AnbauModus == 3) {
        Laden();
        cmdweiter.setEnabled(true);
        cmdzurueck.setEnabled(true);
    }
    AnbauLadenNoetig = 0;
}

void AnbauplanDetails::onKeyPress(int& keyAscii)
{
    if (keyAscii != key::Escape || Windows9x != 0)
        return;
    keyAscii = 0;
    // Esc closes without a message, as Cancel does: the field left for Cancel is not checked.
    AnbauPruefen = 0;
    m_pruefung.disarm();
    if (cmdAbbrechen.focusable())
        cmdAbbrechen.SetFocus();
    app().DoEvents();
    EscSchliessen([this] { Unload(); });
}

void AnbauplanDetails::onUnload(bool&)
{
    FensterpositionSpeichern(*this, 0);
    if (Anbauplan* plan = liste()) {
        plan->datAnbauplan.Validate.disconnect(m_listenwaechter);
        m_listenwaechter = 0;
        plan->ExterneKorrektur();
    }
}

void AnbauplanDetails::GotFocus()
{
    // The activation puts the focus into the first field; that alone is no entry.
    if (m_aktivierungsfokus && activeControl() == &chkAktiv) {
        AnbauPruefen = 1;
        m_pruefung.arm();
        return;
    }
    m_aktivierungsfokus = false;
    m_pruefung.betreten();
    AnbauPruefen = 1;
}

void AnbauplanDetails::Kontrolle()
{
    if (!m_pruefung.touched())
        return;
    AnbauKontrolleFehler = 0;
    KontrolleLaeuft = true;
    m_pruefung.beginRecord();
    for (const auto& schritt : m_pruefschritte)
        if (!schritt()) {
            AnbauKontrolleFehler = 1;
            break;
        }
    KontrolleLaeuft = false;
}

void AnbauplanDetails::OKKlick()
{
    if (AnbauModus != 3)
        return;
    Kontrolle();
    if (AnbauKontrolleFehler == 1)
        return;
    speichern();
    if (AnbauKontrolleFehler != 1)
        Unload();
}

void AnbauplanDetails::WeiterKlick() { blaettern(true); }
void AnbauplanDetails::ZurueckKlick() { blaettern(false); }

void AnbauplanDetails::blaettern(bool vor)
{
    Kontrolle();
    if (AnbauKontrolleFehler == 1)
        return;
    {
        WaitCursor warten(app());
        speichern();
    }
    if (AnbauKontrolleFehler == 1)
        return;
    Anbauplan* plan = liste();
    if (!plan || !plan->datAnbauplan.hasRecordset())
        return;
    Recordset& rs = zeile();
    m_eigeneBewegung = true;
    if (vor)
        rs.MoveNext();
    else
        rs.MovePrevious();
    const bool amEnde = vor ? rs.IsEOF() : rs.IsBOF();
    if (amEnde) {
        if (vor)
            rs.MoveLast();
        else
            rs.MoveFirst();
    }
    m_eigeneBewegung = false;
    if (amEnde) {
        CommandButton& knopf = vor ? cmdweiter : cmdzurueck;
        if (knopf.hasFocus())
            (vor ? cmdzurueck : cmdweiter).SetFocus();
        knopf.setEnabled(false);
        // The row shown is still the list's row: the move back is no row change.
        AnbauLadenNoetig = 0;
        return;
    }
    Laden();
    (vor ? cmdzurueck : cmdweiter).setEnabled(true);
    app().DoEvents();
    AnbauLadenNoetig = 0;
}

// The list is about to leave the row the editor shows: a touched record is checked and saved first, and a failure
// keeps the list on it, so that nothing typed is lost unseen.
void AnbauplanDetails::listeVerlaesst(bool& abbrechen)
{
    if (m_eigeneBewegung || !visible() || !m_pruefung.touched() || AnbauModus != 3)
        return;
    Kontrolle();
    if (AnbauKontrolleFehler != 1)
        speichern();
    abbrechen = AnbauKontrolleFehler == 1;
}

// --- load -----------------------------------------------------------------------------------------------------------

void AnbauplanDetails::Laden()
{
    Anbauplan* plan = liste();
    if (!plan || !plan->datAnbauplan.hasRecordset())
        return;
    Recordset& rs = zeile();
    if (rs.IsEOF() || rs.IsBOF())
        return;
    AnbauKontrolleFehler = 0;
    laedt = true;
    struct Ende {
        bool& laedt;
        ~Ende() { laedt = false; }
    } ende{laedt};
    // A step whose error is passed over lets the load go on; any other error is shown and ends it.
    const Anbauschritt schritt = [this](const std::function<void()>& f) {
        try {
            f();
            return true;
        } catch (const RuntimeError& fehler) {
            return FehlerMelden(app(), QStringLiteral("Anbauplan"), fehler, Fehlermodus::Laden);
        }
    };
    // Nothing of the record shown before may reach the next one's save.
    for (Anbauseite* seite : m_seiten)
        seite->leeren();
    for (Anbauseite* seite : m_seiten)
        if (!seite->laden(rs, schritt))
            return;
    // Loaded: nothing to check or save until a field is entered.
    m_pruefung.settle();
}

// --- save -----------------------------------------------------------------------------------------------------------

void AnbauplanDetails::speichern()
{
    if (!visible() || !m_pruefung.touched())
        return;
    AnbauKontrolleFehler = 0;
    Anbauplan* plan = liste();
    if (AnbauModus != 3 || !plan || !plan->datAnbauplan.hasRecordset())
        return;
    Recordset& rs = zeile();
    const Variant schluessel = rs.Fields(QStringLiteral("Lnummer")).Value();
    // The user answers before anything is written: no box may wait while the farm's write transaction is open.
    const bool verschieben = Currency::fromDouble(zahl(txtSchlag).value_or(0)) != FlaecheAlt
                             && hatMassnahmen(schluessel)
                             && app().MsgBox(TextHolen(name(), QStringLiteral("txtSchlag"), QStringLiteral("massnahmen"),
                                                       QStringLiteral("frage")),
                                             msg::YesNo + msg::Question + msg::DefaultButton1, FrageTitel)
                                    == msg::Yes;
    m_eigeneBewegung = true;
    bool geschrieben = false;
    {
        Transaction ganzOderGarNicht(plan->datAnbauplan.database());
        try {
            rs.Edit();
            zeileSchreiben(rs);
            rs.Update();
            massnahmenNachfuehren(rs, verschieben);
            ganzOderGarNicht.commit();
            geschrieben = true;
        } catch (const SpeichernAbgebrochen&) {
            AnbauKontrolleFehler = 1;
        } catch (const RuntimeError& fehler) {
            AnbauKontrolleFehler = 1;
            FehlerMelden(app(), QStringLiteral("Anbauplan"), fehler, Fehlermodus::Speichern);
        }
        if (!geschrieben && rs.EditMode() != 0)
            rs.CancelUpdate();
    }
    if (!geschrieben) {
        // The row and its measures are as they were; the list shows the stored row again and stays on it.
        rs.Requery();
        rs.FindFirst(QStringLiteral("Lnummer = ?"), {schluessel});
        AnbauLadenNoetig = 0;
        m_eigeneBewegung = false;
        return;
    }
    m_eigeneBewegung = false;
    FeldstueckEinstellungSpeichern(app());
    TabelleGeaendert(s("Maßnahmen"));
    // The next save compares the area against what is stored now, so measures move once per change.
    FlaecheAlt = Currency::fromDouble(zahl(txtSchlag).value_or(0));
    // A step that failed quietly leaves the record to be saved again: OK stays possible.
    if (AnbauKontrolleFehler == 0)
        m_pruefung.settle();
}

void AnbauplanDetails::zeileSchreiben(Recordset& rs)
{
    // A step whose error is passed over lets the save go on (reported as failed); any other error ends it.
    const Anbauschritt schritt = [this](const std::function<void()>& f) {
        try {
            f();
        } catch (const RuntimeError& fehler) {
            AnbauKontrolleFehler = 1;
            if (!FehlerMelden(app(), QStringLiteral("Anbauplan"), fehler, Fehlermodus::Speichern))
                throw SpeichernAbgebrochen{};
        }
        return true;
    };
    for (Anbauseite* seite : m_seiten)
        seite->schreiben(rs, schritt);
    schritt([&] {
        FeldstueckEinstellung[0] = std::int16_t(CLng(Nz(rs.Fields(s("feldstücknummer")).Value(), 0)));
        FeldstueckEinstellung[1] = std::int16_t(CLng(Nz(rs.Fields(QStringLiteral("Teil")).Value(), 0)));
    });
}

bool AnbauplanDetails::hatMassnahmen(const Variant& schluessel)
{
    return DatenOeffnen(s("Maßnahmen"), datTemp, s("Select Lnummer from Maßnahmen where Anbau = ?"), lesen({schluessel}))
           && !datTemp.recordset().IsEOF();
}

// The measures of the record keep copies of its crop, variety, crop kind and area; the worked area moves with a
// changed plot area when the user wanted it to.
void AnbauplanDetails::massnahmenNachfuehren(Recordset& rs, bool verschieben)
{
    if (!DatenOeffnen(s("Maßnahmen"), datTemp, s("Select * from Maßnahmen where Anbau = ?"),
                      lesen({rs.Fields(QStringLiteral("Lnummer")).Value()}, true)))
        return;
    Recordset& m = datTemp.recordset();
    if (m.RecordCount() <= 0)
        return;
    const double alt = FlaecheAlt.toDouble();
    const Variant neu = rs.Fields(s("teilfläche")).Value();
    const int anzahl = m.RecordCount();
    m.MoveFirst();
    for (int i = 0; i < anzahl; ++i) {
        m.Edit();
        for (const char* feld : {"kultur", "kulturnummer", "kulturbezeichnung", "Sorte", "Sortenummer", "SorteBezeichnung",
                                 "frucht", "Quadratmeter"})
            m.Fields(s(feld)).setValue(rs.Fields(s(feld)).Value());
        m.Fields(s("fläche")).setValue(neu);
        if (verschieben)
            m.Fields(s("BFläche")).setValue(VerschobeneFlaeche(m.Fields(s("BFläche")).Value(), alt, Nz(neu, 0).toDouble()));
        m.Update();
        m.MoveNext();
    }
}

} // namespace fq
