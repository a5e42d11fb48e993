/*
 * Edits one stock booking, which the stock book hands over through LagerbuchungModus (3 edits, 4
 * starts a new one, 5 copies) and LagerbuchungAufruf, set to 1 while a load is pending. onActivate
 * answers that request with Neu or Laden, and Laden reads the row the list stands on. Each checked
 * field has one check, run when the field is left and again by Kontrolle over the whole booking.
 * OK and the two paging buttons go through Kontrolle, then speichern, which writes the booking,
 * notifies the other forms and puts the list back on the saved row. Paging works by moving the
 * list's own recordset and loading again, so list and editor share one position.
 */
#include "stock/LagerverwaltungDetails.h"

#include "data/Textlaengen.h"
#include "data/Buchungsnummer.h"
#include "data/Buchungstexte.h"
#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "data/Tabellenmeldung.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/Layout.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "stock/Lagerartikel.h"
#include "stock/Lagerstatus.h"
#include "stock/Lagerverwaltung.h"
#include "ui/EscWaechter.h"
#include "ui/Fensterposition.h"
#include "ui/Fensterwaechter.h"
#include "ui/Globals.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

#include <QDate>

namespace fq {

namespace {

const QString Tabelle = QStringLiteral("Lagerbuchungen");
// Applied twice: while the user types, in cboText.onChange, and once more when speichern writes
// the field.
constexpr int TextLaenge = 20;

// A query of the given mode with the values of its `?` placeholders, its first row current.
OeffnenOptionen abfrage(Oeffnen modus, QList<Variant> werte = {})
{
    OeffnenOptionen o;
    o.modus = modus;
    o.werte = std::move(werte);
    return o;
}

// Field names such as Maßnahme hold non-ASCII letters, so the literals have to be read as UTF-8;
// read as Latin-1, the ß would become two other characters and the name would no longer match.
QString s(const char* t) { return QString::fromUtf8(t); }

// An empty box counts as 0, so the price and value arithmetic needs no null test.
double zahl(const NumberBox& feld) { return Nz(feld.value(), 0).toDouble(); }

// The articles of one group by number and name, with the unit and the price the editor reads.
Verweisart artikelart(int gruppe)
{
    // The index is not checked here; artikelartSetzen brings it into range first.
    const Lagerartikelgruppe& g = Lagerartikelgruppen[gruppe];
    Verweisart art = StammVerweis(s(g.tabelle), 4);
    // EinheitLaden and speichern read cells by these column names, so a column dropped here is
    // missed there. The price column differs from group to group and therefore comes from the
    // group table.
    art.spalten = QStringLiteral("Lnummer, nummer, bezeichnung, einheit, ") + s(g.preisfeld);
    return art;
}

// The name of an article group in the current language, as the group list shows it.
QString gruppenname(int art)
{
    // Looked up under the stock book's name, not this form's, so both forms share the same
    // entries. The key part is the group's position as a decimal: group 2 asks for "2".
    return TextHolen(QStringLiteral("Lagerverwaltung"), QStringLiteral("Artikelgruppe"), QString::number(art),
                     QStringLiteral("eintrag"));
}

// The stores a manual booking may go to: the user's active ones, never the built-in store of no stock.
Verweisart lagerstellenart()
{
    Verweisart art = StammVerweis(QStringLiteral("Lagerstellen"), 4);
    art.bedingung = QStringLiteral("aktiv > 0");
    return art;
}

} // namespace

// Builds the form without touching the database: captions, ranges, checks, key handling, layout
// and tab order. Lists that depend on the language, and the database path, follow in onLoad.
LagerverwaltungDetails::LagerverwaltungDetails(Application& app)
    : Form(app, QStringLiteral("LagerverwaltungDetails"))
    , datLagerstelle(this, QStringLiteral("datLagerstelle"))
    , datartikel(this, QStringLiteral("datartikel"))
    , datTemp(this, QStringLiteral("datTemp"))
    , tabAllgemein(this, QStringLiteral("tabAllgemein"))
    , panNummer(this, QStringLiteral("panNummer"))
    , txtNummer(this, QStringLiteral("txtNummer"))
    , panDatum(this, QStringLiteral("panDatum"))
    , txtDatum(this, QStringLiteral("txtDatum"))
    , panLagerstelle(this, QStringLiteral("panLagerstelle"))
    , cboLagerstelle(this, QStringLiteral("cboLagerstelle"))
    , panArtikelgruppe(this, QStringLiteral("panArtikelgruppe"))
    , cboArtikelgruppe(this, QStringLiteral("cboArtikelgruppe"))
    , panArtikel(this, QStringLiteral("panArtikel"))
    , cboArtikel(this, QStringLiteral("cboArtikel"))
    , paneinheit(this, QStringLiteral("paneinheit"))
    , panZugang(this, QStringLiteral("panZugang"))
    , cboZugang(this, QStringLiteral("cboZugang"))
    , panText(this, QStringLiteral("panText"))
    , cboText(this, QStringLiteral("cboText"))
    , panMenge(this, QStringLiteral("panMenge"))
    , txtMenge(this, QStringLiteral("txtMenge"))
    , panpreis(this, QStringLiteral("panpreis"))
    , txtpreis(this, QStringLiteral("txtpreis"))
    , panWert(this, QStringLiteral("panWert"))
    , txtWert(this, QStringLiteral("txtWert"))
    , txtAnmerkung(this, QStringLiteral("txtAnmerkung"))
    , cmdOK(this, QStringLiteral("cmdOK"))
    , cmdAbbrechen(this, QStringLiteral("cmdAbbrechen"))
    , cmdzurueck(this, QStringLiteral("cmdzurück"))
    , cmdweiter(this, QStringLiteral("cmdweiter"))
{
    setCaption(QStringLiteral("Lagerverwaltung editieren"));
    setMdiChild(true);
    // Lets the form see a key before the focused control does, so onKeyPress catches Escape from
    // whichever field has the focus.
    setKeyPreview(true);

    tabAllgemein.addTab(QStringLiteral("Allgemeine Daten"));
    tabAllgemein.addTab(QStringLiteral("Anmerkung"));
    panNummer.setCaption(QStringLiteral(" Nummer:"));
    panDatum.setCaption(QStringLiteral(" Datum:"));
    panLagerstelle.setCaption(QStringLiteral(" Lagerstelle:"));
    panArtikelgruppe.setCaption(QStringLiteral("  Artikelgruppe:"));
    panArtikel.setCaption(QStringLiteral(" Artikel:"));
    paneinheit.setCaption(QString());
    panZugang.setCaption(QStringLiteral(" Zugang / Abgang:"));
    panText.setCaption(QStringLiteral(" Text:"));
    panMenge.setCaption(QStringLiteral(" Menge:"));
    panpreis.setCaption(QStringLiteral(" Preis:"));
    panWert.setCaption(QStringLiteral(" Wert:"));
    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdAbbrechen.setCaption(QStringLiteral("&Abbrechen"));
    cmdzurueck.setCaption(QStringLiteral("<<"));
    cmdweiter.setCaption(QStringLiteral(">>"));

    const auto zahlfeld = [](NumberBox& f, double min, double max, const QString& format) {
        f.setMinValue(min);
        f.setMaxValue(max);
        f.setDisplayFormat(format);
        f.setEditFormat(format);
        f.setAlignment(Alignment::Right);
    };
    // Number and price cannot go below zero, while quantity and value can. These limits are also
    // what the range checks further down test against.
    zahlfeld(txtNummer, 0, 999999, QStringLiteral("###,##0"));
    zahlfeld(txtMenge, -99999.99, 999999.99, QStringLiteral("###,##0.00"));
    zahlfeld(txtpreis, 0, 999999.99, QStringLiteral("###,##0.00"));
    zahlfeld(txtWert, -99999.99, 999999.99, QStringLiteral("###,##0.00"));
    // The group and the direction are stored by their list position; their entries follow the language at the load.
    cboArtikelgruppe.setStyle(2);
    cboZugang.setStyle(2);
    // Plain combos: the translation looks for no columns.
    for (ComboBox* c : {&cboArtikelgruppe, &cboZugang, &cboText})
        c->setTag(QStringLiteral("0"));
    txtAnmerkung.setMultiLine(true);

    // The store lookup stays the same for the life of the form; the article lookup is replaced
    // whenever the group changes.
    m_lagerstelle = std::make_unique<Verweiscombo>(cboLagerstelle, datLagerstelle, lagerstellenart());
    // Gives cboArtikel a lookup at once, since the handlers below use m_artikel without testing
    // it.
    artikelartSetzen(0);

    // --- field checks, in the order of the whole-booking check --------------------------------------------
    for (Control* c : std::initializer_list<Control*>{&txtNummer, &txtDatum, &cboArtikelgruppe, &cboZugang, &cboText,
                                                      &txtAnmerkung})
        c->onGotFocus = [this] { GotFocus(); };
    // The order of the feldAnschliessen calls is the order of the steps in Kontrolle: store,
    // article, quantity, price, value. Price has to come before value, because the value step
    // divides what the price step has just multiplied.
    feldAnschliessen(cboLagerstelle, [this] { return pruefe(cboLagerstelle, [this] { return m_lagerstelle->pruefen(); }); });
    // The unit and master price are fetched when the user leaves the field, but not during the
    // whole-booking check. EinheitLaden sets Referenzpreis to the price in the box, so calling it
    // there would make a changed price look unchanged and speichern would not ask about the master
    // record.
    feldAnschliessen(cboArtikel, [this] {
        const bool gut = pruefe(cboArtikel, [this] { return m_artikel->pruefen(); });
        if (gut && !m_kontrolleLaeuft)
            EinheitLaden();
        return gut;
    });
    feldAnschliessen(txtMenge, [this] { return pruefe(txtMenge, [this] { return ImBereich(txtMenge); }); });
    feldAnschliessen(txtpreis, [this] {
        if (!pruefe(txtpreis, [this] { return ImBereich(txtpreis); }))
            return false;
        // Price drives value: quantity 3 at 1.25 gives 3.75. In Kontrolle this also brings the
        // value up to date after a change of quantity alone.
        txtWert.setValue(Variant(zahl(txtMenge) * zahl(txtpreis)));
        return true;
    });
    feldAnschliessen(txtWert, [this] {
        if (!pruefe(txtWert, [this] { return ImBereich(txtWert); }))
            return false;
        const double menge = zahl(txtMenge);
        // The way back, value drives price: 3.75 over a quantity of 3 gives 1.25. A quantity of 0
        // gives price 0 instead of a division by zero.
        txtpreis.setValue(Variant(menge == 0.0 ? 0.0 : zahl(txtWert) / menge));
        return true;
    });
    // A number the field refuses itself is reported like a failed range check.
    for (NumberBox* f : {&txtNummer, &txtMenge, &txtpreis, &txtWert})
        f->onRangeError = [this, f] { m_pruefung.melden(*this, *f, &tabAllgemein, 0); };

    // Replaces the handler feldAnschliessen put here, so it has to call GotFocus itself. The tag
    // holds the key of the chosen store, the same one speichern writes.
    cboLagerstelle.onGotFocus = [this] {
        GotFocus();
        m_lagerstelle->angebotLaden(Trim(cboLagerstelle.tag()));
    };
    cboArtikel.onGotFocus = [this] {
        GotFocus();
        m_artikel->angebotLaden(Trim(cboArtikel.tag()));
    };
    cboLagerstelle.onChange = [this] { m_lagerstelle->suchen(); };
    cboArtikel.onChange = [this] { m_artikel->suchen(); };
    // A row picked from the list goes through anzeigen, the same path as a key loaded from a
    // booking.
    cboLagerstelle.onRowChosen = [this] { m_lagerstelle->anzeigen(Variant(cboLagerstelle.boundText())); };
    cboArtikel.onRowChosen = [this] { m_artikel->anzeigen(Variant(cboArtikel.boundText())); };

    // The group takes effect on leaving the box, not on every change, so stepping through the
    // entries with the arrow keys reloads no articles.
    cboArtikelgruppe.onLostFocus = [this] { gruppeVerlassen(); };
    // Refilled on every entry, because the direction chosen in cboZugang decides which texts are
    // offered.
    cboText.onGotFocus = [this] {
        GotFocus();
        textlisteFuellen();
    };
    // Should setText raise onChange again, the text is then 20 characters long and the test ends
    // the recursion.
    cboText.onChange = [this] {
        if (cboText.text().size() > TextLaenge)
            cboText.setText(cboText.text().left(TextLaenge));
    };

    // --- keys: Enter moves number, date, store, group, article, direction, text, quantity, price, value, OK ---
    txtNummer.onKeyPress = [this](int& k) { EnterNaechstesFeld(txtDatum, std::int16_t(k)); };
    txtDatum.onKeyPress = [this](int& k) { EnterNaechstesFeld(cboLagerstelle, std::int16_t(k)); };
    // The last argument goes with the event: 0 where the key arrives as a key press, 1 where it
    // arrives as a key down.
    cboLagerstelle.onKeyPress = [this](int& k) { TasteBehandeln(cboLagerstelle, cboArtikelgruppe, std::int16_t(k), 0); };
    cboArtikelgruppe.onKeyDown = [this](int& k, int) { TasteBehandeln(cboArtikelgruppe, cboArtikel, std::int16_t(k), 1); };
    cboArtikel.onKeyPress = [this](int& k) { TasteBehandeln(cboArtikel, cboZugang, std::int16_t(k), 0); };
    cboZugang.onKeyDown = [this](int& k, int) { TasteBehandeln(cboZugang, cboText, std::int16_t(k), 1); };
    cboText.onKeyDown = [this](int& k, int) { TasteBehandeln(cboText, txtMenge, std::int16_t(k), 1); };
    txtMenge.onKeyPress = [this](int& k) { EnterNaechstesFeld(txtpreis, std::int16_t(k)); };
    txtpreis.onKeyPress = [this](int& k) { EnterNaechstesFeld(txtWert, std::int16_t(k)); };
    txtWert.onKeyPress = [this](int& k) { EnterNaechstesFeld(cmdOK, std::int16_t(k)); };

    // The leave check of the field the user leaves for Cancel does not run, so Cancel is never blocked.
    cmdAbbrechen.onMouseDown = [this](int, int, int, int) { m_pruefung.disarm(); };
    // Closes without Kontrolle or speichern, so whatever was typed since the last save is dropped.
    cmdAbbrechen.onClick = [this] { Unload(); };
    cmdOK.onClick = [this] { OKKlick(); };
    cmdweiter.onClick = [this] { blaettern(true); };
    cmdzurueck.onClick = [this] { blaettern(false); };

    using namespace layout;
    const auto zeile = [](Control& beschriftung, Control& feld, int breite) {
        return row({cell(beschriftung), cell(feld, 1, breite)});
    };
    setLayout(column({
        tabs(tabAllgemein,
             {column({table({zeile(panNummer, txtNummer, 9), zeile(panDatum, txtDatum, 11),
                             zeile(panLagerstelle, cboLagerstelle, 28), zeile(panArtikelgruppe, cboArtikelgruppe, 34),
                             row({cell(panArtikel), cell(cboArtikel, 1, 34), cell(paneinheit, 1, 4)}),
                             zeile(panZugang, cboZugang, 12), zeile(panText, cboText, 22), zeile(panMenge, txtMenge, 12),
                             zeile(panpreis, txtpreis, 12), zeile(panWert, txtWert, 12)}),
                      stretch()}),
              column({item(txtAnmerkung, 1, 50, 10)})}),
        buttons({&cmdzurueck, &cmdweiter, &cmdOK, &cmdAbbrechen}),
    }));
    // The tab order follows this list and not the layout; the note on the second page comes after
    // the value and before the buttons.
    int reihenfolge = 0;
    for (Control* c : std::initializer_list<Control*>{&txtNummer, &txtDatum, &cboLagerstelle, &cboArtikelgruppe,
                                                      &cboArtikel, &cboZugang, &cboText, &txtMenge, &txtpreis,
                                                      &txtWert, &txtAnmerkung, &cmdzurueck, &cmdweiter, &cmdOK,
                                                      &cmdAbbrechen})
        c->setTabIndex(reihenfolge++);
}

LagerverwaltungDetails::~LagerverwaltungDetails() = default;

// Looked up afresh on each call and null while the stock book is not loaded, so callers test the
// result.
Lagerverwaltung* LagerverwaltungDetails::liste() const { return app().loadedForm<Lagerverwaltung>(); }

void LagerverwaltungDetails::feldAnschliessen(Control& feld, std::function<bool()> pruefung)
{
    // The leave handler and the whole-booking check share one function object, so a field cannot
    // be judged by two different rules.
    auto p = std::make_shared<std::function<bool()>>(std::move(pruefung));
    // A focus handler that is already set is kept; cboLagerstelle and cboArtikel get their own
    // after this call.
    if (!feld.onGotFocus)
        feld.onGotFocus = [this] { GotFocus(); };
    feld.onLostFocus = [p] { (*p)(); };
    m_pruefschritte.push_back([p] { return (*p)(); });
}

bool LagerverwaltungDetails::pruefe(Control& feld, const std::function<bool()>& gut)
{
    // All fields checked this way sit on the first tab page, hence the fixed page 0.
    return m_pruefung.pruefen(*this, feld, gut, &tabAllgemein, 0);
}

void LagerverwaltungDetails::artikelartSetzen(int gruppe)
{
    // A combo without a selection reports -1, which ends up as group 0 like any other position
    // outside the table.
    if (gruppe < 0 || gruppe >= int(std::size(Lagerartikelgruppen)))
        gruppe = 0;
    // Keeps the lookup and its loaded rows when the group stays the same. The test on m_artikel
    // makes sure the constructor's first call builds one even if the group number already matches.
    if (gruppe == m_artikelgruppe && m_artikel)
        return;
    // The columns belong to the group being left and must go before the new lookup sets up the
    // box.
    cboArtikel.clearColumns();
    m_artikel = std::make_unique<Verweiscombo>(cboArtikel, datartikel, artikelart(gruppe));
    m_artikelgruppe = gruppe;
}

// --- frame ---------------------------------------------------------------------------------------------------------

void LagerverwaltungDetails::onLoad()
{
    FensterpositionLaden(*this, 1, 0);
    FormularUebersetzen(*this);
    // Entries are added in table order because the list position is the group number: speichern
    // stores it as Art and Laden selects by it.
    for (int art = 0; art < int(std::size(Lagerartikelgruppen)); ++art)
        // text keys: Lagerverwaltung/Artikelgruppe/*/eintrag
        cboArtikelgruppe.AddItem(gruppenname(art));
    // The order is fixed by the stored value: position 0 is an in (ZuAb 0), position 1 an out
    // (ZuAb 1).
    for (const QString& teil : {QStringLiteral("zugang"), QStringLiteral("abgang")})
        // text keys: LagerverwaltungDetails/cboZugang/*/eintrag
        cboZugang.AddItem(TextHolen(name(), cboZugang.name(), teil, QStringLiteral("eintrag")));
    const QString datei = Betriebspfad();
    for (FormDataSource* d : {&datLagerstelle, &datartikel, &datTemp})
        d->setDatabaseName(datei);
    TextlaengenAusDemKatalog(QStringLiteral("Lagerbuchungen"), {{txtAnmerkung, QStringLiteral("Anmerkung")}});
}

// Runs on every activation, but loads only while LagerbuchungAufruf is 1. Coming back from another
// window therefore leaves typed input alone.
void LagerverwaltungDetails::onActivate()
{
    tabAllgemein.setCurrentTab(0);
    Lagerverwaltung* l = liste();
    // Without a list row there is nothing to edit or copy. The editor then turns to a new booking,
    // or closes if the stock book is gone or its New button is off.
    const bool leer = !l || !l->datLagerverwaltung.hasRecordset() || l->datLagerverwaltung.recordset().RecordCount() == 0;
    if (leer) {
        if (!l || !l->cmdNew.enabled()) {
            Unload();
            return;
        }
        LagerbuchungModus = 4;
    }
    DialogAktivieren(*this, cmdOK);
    if (LagerbuchungAufruf != 1)
        return;
    app().DoEvents();
    if (LagerbuchungModus == 4)
        Neu();
    else
        Laden();
    // Paging is offered for edited bookings only; a new one or a copy has no place in the list
    // yet.
    cmdweiter.setEnabled(LagerbuchungModus == 3);
    cmdzurueck.setEnabled(LagerbuchungModus == 3);
    // Cleared only after the load, since Kontrolle does nothing while the request is pending and
    // events raised by filling the fields start no check.
    LagerbuchungAufruf = 0;
    if (LagerbuchungModus == 4 && txtDatum.focusable())
        txtDatum.SetFocus();
}

void LagerverwaltungDetails::onKeyPress(int& keyAscii)
{
    if (keyAscii != key::Escape)
        return;
    // Zero swallows the key, so the focused control does not handle Escape as well.
    keyAscii = 0;
    // Must come before the focus moves to Cancel; otherwise the leave check of the current field
    // would run and could hold the user there.
    m_pruefung.disarm();
    if (cmdAbbrechen.focusable())
        cmdAbbrechen.SetFocus();
    // Lets the change of focus finish before the form starts to close.
    app().DoEvents();
    EscSchliessen([this] { Unload(); });
}

void LagerverwaltungDetails::onUnload(bool&) { FensterpositionSpeichern(*this, 0); }

void LagerverwaltungDetails::GotFocus() { m_pruefung.betreten(); }

// --- loading -------------------------------------------------------------------------------------------------------

std::int32_t LagerverwaltungDetails::NeueNummer()
{
    // Kept as well as returned, but the number box stays editable: speichern reads the number back
    // from txtNummer and updates this value.
    Buchungsnummer = NaechsteBuchungsnummer();
    return std::int32_t(Buchungsnummer);
}

void LagerverwaltungDetails::lagerstellenAnbieten(const Variant& gespeichert)
{
    // With no stored store the lookup gets an empty key.
    m_lagerstelle->angebotLaden(gespeichert.isNull() || gespeichert.isEmpty() ? QString() : CStr(gespeichert));
}

void LagerverwaltungDetails::Neu()
{
    try {
        // 0 stands for a booking that has no record yet; speichern replaces it with the key it was
        // given.
        Buchung = 0;
        txtNummer.setValue(Variant(NeueNummer()));
        lagerstellenAnbieten(Variant());
        txtDatum.setStoredText(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
        // The store the stock book shows, else the first store there is.
        const std::int32_t gefiltert = liste() ? liste()->Lagerstellenwahl() : 0;
        // For 0, all stores, anzeigen is not called at all. A store the lookup cannot show, for
        // example an inactive one, falls back to the first store, and with no store the field is
        // left empty.
        if (gefiltert == 0 || !m_lagerstelle->anzeigen(Variant(gefiltert))) {
            const QString erste = m_lagerstelle->ersterSchluessel();
            if (erste.isEmpty())
                m_lagerstelle->leeren();
            else
                m_lagerstelle->anzeigen(Variant(CLng(Variant(erste))));
        }
        cboArtikelgruppe.setListIndex(0);
        // Needs the group selected just above, because ArtikelLaden takes the group from the
        // combo's position.
        ArtikelLaden(StandardSorte);
        cboZugang.setListIndex(0);
        cboText.setText(QString());
        // Comes after ArtikelLaden on purpose: EinheitLaden has just put the article's master
        // price in the box. The new booking starts at 0 and gets that price when the user leaves
        // the article field.
        for (NumberBox* f : {&txtMenge, &txtpreis, &txtWert})
            f->setValue(Variant(0.0));
        Referenzpreis = 0;
        txtAnmerkung.setText(QString());
    } catch (const RuntimeError& fehler) {
        FehlerMelden(app(), Tabelle, fehler, Fehlermodus::Laden);
    }
}

void LagerverwaltungDetails::Laden()
{
    Lagerverwaltung* l = liste();
    if (!l || !l->datLagerverwaltung.hasRecordset() || l->datLagerverwaltung.recordset().RecordCount() == 0)
        return;
    // The row is read where the list stands, with no query of its own, so the caller has to
    // position the list first.
    Recordset& rs = l->datLagerverwaltung.recordset();
    const auto w = [&rs](const char* feld) { return rs.Fields(s(feld)).Value(); };
    // A field whose stored value does not fit is passed over; any other failure ends the loading.
    const auto schritt = [this](const std::function<void()>& tun) {
        // Returns whether to go on: true after a clean step, otherwise the answer of FehlerMelden.
        try {
            tun();
            return true;
        } catch (const RuntimeError& fehler) {
            return FehlerMelden(app(), Tabelle, fehler, Fehlermodus::Laden);
        }
    };
    // A copy takes the values of the row but not its identity: it gets key 0 and a fresh booking
    // number.
    const bool aendern = LagerbuchungModus == 3;
    const std::function<void()> schritte[] = {[&] {
        Buchung = aendern ? CLng(w("Lnummer")) : 0;
        if (aendern) {
            Buchungsnummer = CDbl(Nz(w("Nummer"), 0));
            txtNummer.setValue(Variant(Buchungsnummer));
        } else {
            txtNummer.setValue(Variant(NeueNummer()));
        }
    }, [&] {
        const Variant lager = w("Lager");
        // The offer is loaded with the booking's store before anzeigen looks for it; a store that
        // is still not found leaves the field empty.
        lagerstellenAnbieten(lager);
        txtDatum.setStoredText(CStr(Nz(w("Datum"), QString())));
        if (!m_lagerstelle->anzeigen(lager))
            m_lagerstelle->leeren();
    }, [&] {
        const int gruppe = CInt(Nz(w("Art"), 0));
        // A stored group outside the list selects group 0, as artikelartSetzen would.
        cboArtikelgruppe.setListIndex(gruppe >= 0 && gruppe < cboArtikelgruppe.listCount() ? gruppe : 0);
        ArtikelLaden(CLng(Nz(w("Artikel"), 0)));
    }, [&] {
        // Any ZuAb other than 0 is shown as an out, so a stored -1 and a stored 1 look alike and
        // are saved as 1.
        cboZugang.setListIndex(CInt(Nz(w("ZuAb"), 0)) == 0 ? 0 : 1);
        cboText.setText(CStr(Nz(w("Text"), QString())));
        txtMenge.setValue(Variant(CDbl(Nz(w("Menge"), 0))));
        // This step must follow the article step, where EinheitLaden may have filled in the master
        // price. The stored price wins, even when it is 0, and becomes the reference for later
        // changes.
        txtpreis.setValue(Variant(CDbl(Nz(w("Preis"), 0))));
        Referenzpreis = zahl(txtpreis);
        txtWert.setValue(Variant(CDbl(Nz(w("Betrag"), 0))));
        txtAnmerkung.setText(CStr(Nz(w("Anmerkung"), QString())));
    }};
    // The steps run in order, and the first one that reports false leaves the later fields
    // unfilled.
    for (const auto& tun : schritte)
        if (!schritt(tun))
            break;
}

void LagerverwaltungDetails::ArtikelLaden(std::int32_t artikel)
{
    // Switches to the lookup of the selected group first, because an article key means something
    // only within its own group's table.
    artikelartSetzen(cboArtikelgruppe.listIndex());
    m_artikel->angebotLaden(QString::number(artikel));
    if (!m_artikel->anzeigen(Variant(artikel)))
        m_artikel->leeren();
    EinheitLaden();
}

// The chosen article's unit beside the quantity, and its master price for a booking that has no price yet.
void LagerverwaltungDetails::EinheitLaden()
{
    const int zeile = m_artikel->gewaehlteZeile();
    if (zeile < 0)
        return;
    const Variant einheit = m_artikel->zelle(zeile, QStringLiteral("einheit"));
    if (!einheit.isNull() && !einheit.isEmpty()) {
        // Only articles with a number above 0 have their unit looked up by key; the others show a
        // dash.
        if (CLng(Nz(m_artikel->zelle(zeile, QStringLiteral("nummer")), 0)) > 0) {
            if (DatenOeffnen(QStringLiteral("Einheiten"), datTemp, QStringLiteral("Select * from Einheiten where lnummer = ?"),
                             abfrage(Oeffnen::Laden, {einheit})))
                paneinheit.setCaption(CStr(Nz(datTemp.recordset().Fields(QStringLiteral("Kurzbezeichnung")).Value(), QString())));
        } else {
            paneinheit.setCaption(QStringLiteral("-"));
        }
    }
    const double stammpreis =
        CDbl(Nz(m_artikel->zelle(zeile, s(Lagerartikelgruppen[m_artikelgruppe].preisfeld)), 0));
    // A price already entered stays: 12.50 is kept beside a master price of 14.00, while 0 becomes
    // 14.00.
    if (zahl(txtpreis) == 0.0)
        txtpreis.setValue(Variant(stammpreis));
    // From here on only a price that differs from this one counts as changed by the user.
    Referenzpreis = zahl(txtpreis);
}

// Another group offers its own articles: the first of them stands in the list, but the field is empty until the
// user chooses one, so that no booking keeps an article of the group it left.
void LagerverwaltungDetails::gruppeVerlassen()
{
    const int gruppe = cboArtikelgruppe.listIndex();
    // Leaving the box with the same group must not touch the chosen article.
    if (gruppe < 0 || gruppe == m_artikelgruppe)
        return;
    artikelartSetzen(gruppe);
    // Loaded once just to learn the first key; ArtikelLaden then loads the offer again with that
    // key.
    m_artikel->angebotLaden(Trim(cboArtikel.tag()));
    const QString erster = m_artikel->ersterSchluessel();
    ArtikelLaden(erster.isEmpty() ? 0 : CLng(Variant(erster)));
    cboArtikel.setText(QString());
}

void LagerverwaltungDetails::textlisteFuellen()
{
    // The text is taken out before the list is cleared and put back at the end, so free text
    // survives the refill even if it matches no entry.
    const QString text = cboText.text();
    cboText.Clear();
    for (Buchungsart art : cboZugang.listIndex() == 0 ? Zugangsarten : Abgangsarten)
        // text keys: Lagerbuchung/Buchungstext//*
        cboText.AddItem(Buchungstext(art));
    cboText.setText(text);
}

// --- checking and saving ---------------------------------------------------------------------------------------

void LagerverwaltungDetails::Kontrolle()
{
    m_pruefung.beginRecord();
    // Nothing is checked when nothing was entered, when the checks are disarmed for leaving, or
    // while a load is pending.
    if (!m_pruefung.touched() || !m_pruefung.armed() || LagerbuchungAufruf == 1)
        return;
    m_kontrolleLaeuft = true;
    // Stops at the first failing field, so a rejected quantity is not carried on into price and
    // value.
    for (const auto& schritt : m_pruefschritte)
        if (!schritt())
            break;
    m_kontrolleLaeuft = false;
    if (m_pruefung.failed())
        app().screen().setMousePointer(pointer::Default);
}

bool LagerverwaltungDetails::speichern()
{
    // Nothing to write counts as success: OK still closes and paging still moves on.
    if (!m_pruefung.touched())
        return true;
    const std::int16_t modus = LagerbuchungModus;
    if (modus != 3 && modus != 4 && modus != 5)
        return true;
    // Below 0 no article row is chosen, and the three article fields are then written as null.
    const int zeile = m_artikel->gewaehlteZeile();
    // The question appears for a price that is neither 0 nor the reference. With a reference of
    // 12.50, entering 13.00 asks; 12.50 or 0 does not.
    const double preis = zahl(txtpreis);
    // Asked before anything is written: no box stands open while the booking is being written.
    const bool stammpreis = preis != 0.0 && preis != Referenzpreis
                            && app().MsgBox(TextHolen(name(), txtpreis.name(), QStringLiteral("stammdaten"),
                                                      QStringLiteral("frage")),
                                            msg::YesNo | msg::Question, FrageTitel)
                                   == msg::Yes;
    const QString datum = txtDatum.storedText();
    std::int32_t gespeichert = 0;
    // The error is carried out of the block, so its message opens after the database and
    // transaction objects are gone.
    std::optional<RuntimeError> fehler;
    try {
        Database db = Database::open(Betriebspfad());
        Transaction ganz(db);
        if (modus == 3) {
            // The edited booking may have been deleted in the meantime; with no row found, error
            // 3021 (no current record) ends the save.
            if (!DatenOeffnen(Tabelle, datTemp, QStringLiteral("Select * from Lagerbuchungen where Lnummer = ?"),
                              abfrage(Oeffnen::Bearbeiten, {Buchung})))
                raise(3021);
        } else {
            // Appending needs no existing row, so the query asks for key 0, the value Buchung uses
            // for no record.
            DatenOeffnen(Tabelle, datTemp, QStringLiteral("Select * from Lagerbuchungen where Lnummer = 0"),
                         abfrage(Oeffnen::Anfuegen));
        }
        Recordset& rs = datTemp.recordset();
        const auto setze = [&rs](const char* feld, const Variant& v) { rs.Fields(s(feld)).setValue(v); };
        const Variant leer = Variant::null();
        setze("Nummer", Variant(CLng(Nz(txtNummer.value(), 0))));
        // The key comes from the tag, not from the text shown in the box.
        setze("Lager", Variant(CLng(Variant(Trim(cboLagerstelle.tag())))));
        setze("Datum", Variant(datum));
        setze("ZuAb", Variant(cboZugang.listIndex() == 0 ? 0 : 1));
        setze("Text", Variant(cboText.text().left(TextLaenge)));
        setze("Art", Variant(m_artikelgruppe));
        setze("Artikel", zeile < 0 ? leer : m_artikel->zelle(zeile, QStringLiteral("Lnummer")));
        // Number and name are copied beside the key, so the booking keeps the article as it was
        // when saved, even if the master record changes later.
        setze("Artikelnummer", zeile < 0 ? leer : m_artikel->zelle(zeile, QStringLiteral("nummer")));
        setze("ArtikelBezeichnung", zeile < 0 ? leer : m_artikel->zelle(zeile, QStringLiteral("bezeichnung")));
        setze("Menge", Variant(zahl(txtMenge)));
        setze("Betrag", Variant(zahl(txtWert)));
        setze("Kz", Variant(0));
        // 0 marks the booking as manual; blaettern stops only at such rows.
        setze("Maßnahme", Variant(0));
        setze("Preis", Variant(preis));
        // An empty or blank note is stored as a single space.
        setze("Anmerkung", Variant(Trim(txtAnmerkung.text()).isEmpty() ? QStringLiteral(" ") : txtAnmerkung.text()));
        rs.Update();
        // After Update the recordset need not stand on the written row; the bookmark moves it
        // there, so the key of an appended booking can be read.
        rs.setBookmark(rs.LastModified());
        // Has to be read now, because datTemp is opened again below for the master record.
        gespeichert = CLng(rs.Fields(QStringLiteral("Lnummer")).Value());
        if (stammpreis && zeile >= 0) {
            const Lagerartikelgruppe& g = Lagerartikelgruppen[m_artikelgruppe];
            // A table name cannot be a placeholder value, so it is put into the text from the
            // fixed group table; the key is still passed as a value.
            if (DatenOeffnen(s(g.tabelle), datTemp, QStringLiteral("Select * from [%1] where Lnummer = ?").arg(s(g.tabelle)),
                             abfrage(Oeffnen::Bearbeiten, {m_artikel->zelle(zeile, QStringLiteral("Lnummer"))}))) {
                datTemp.recordset().Fields(s(g.preisfeld)).setValue(Variant(preis));
                datTemp.recordset().Update();
            }
        }
        // Reached only when the booking and, if agreed to, the master price have both been
        // written.
        ganz.commit();
    } catch (const RuntimeError& e) {
        fehler = e;
    }
    if (fehler) {
        m_pruefung.setSaveFailed(true);
        FehlerMelden(app(), Tabelle, *fehler, Fehlermodus::Speichern);
        return false;
    }
    m_pruefung.setSaveFailed(false);
    m_pruefung.settle();
    Buchungsnummer = zahl(txtNummer);
    // Gives a new booking or a copy its record key; an edited one has it already.
    if (modus != 3)
        Buchung = gespeichert;
    // The saved price is the new reference, so saving again does not repeat the question.
    Referenzpreis = preis;
    // The order matters: first the list's "to" date is moved out to this booking, then the notice
    // makes the list query again, and only then is the booking looked for. With the notice first,
    // a booking later than the range would be missing from the list.
    if (Lagerverwaltung* l = liste())
        l->KontrolleFilter(datum);
    TabelleGeaendert(Tabelle);
    if (stammpreis)
        TabelleGeaendert(s(Lagerartikelgruppen[m_artikelgruppe].tabelle));
    // Looked up again after the notices. The result is not used: filters may hide the booking, and
    // it is saved all the same.
    if (Lagerverwaltung* l = liste())
        l->BuchungZeigen(gespeichert);
    return true;
}

void LagerverwaltungDetails::OKKlick()
{
    WaitCursor warten(app());
    Kontrolle();
    // On a failed check or save the editor stays open with the input intact.
    if (m_pruefung.failed() || !speichern())
        return;
    Lagerverwaltung* l = liste();
    if (l && l->cmdNew.focusable())
        l->cmdNew.SetFocus();
    // Past this point only the local pointer to the stock book is used, none of the editor's own
    // fields. The focus goes to New before the close and once more after it.
    Unload();
    if (l && l->cmdNew.focusable())
        l->cmdNew.SetFocus();
}

// Saves and steps to the next (or previous) manual booking of the stock book; at the end of the list the editor
// stays on the saved booking and the button is switched off.
void LagerverwaltungDetails::blaettern(bool vor)
{
    WaitCursor warten(app());
    Kontrolle();
    if (m_pruefung.failed() || !speichern())
        return;
    Lagerverwaltung* l = liste();
    if (!l || !l->datLagerverwaltung.hasRecordset())
        return;
    // Fetched after speichern, whose notice makes the list query again; a reference taken earlier
    // could point to the recordset from before.
    Recordset& rs = l->datLagerverwaltung.recordset();
    // The walk has to start at the booking just saved, wherever the new query left the list.
    l->BuchungZeigen(Buchung);
    app().DoEvents();
    bool gefunden = false;
    // Moves first and tests afterwards, so the start row never counts as found. With Maßnahme
    // values 0, 7, 0 and the list on the first row, forward skips the automatic booking and stops
    // at the third.
    while (true) {
        if (vor)
            rs.MoveNext();
        else
            rs.MovePrevious();
        if (vor ? rs.IsEOF() : rs.IsBOF())
            break;
        if (CLng(Nz(rs.Fields(s("Maßnahme")).Value(), 0)) == 0) {
            gefunden = true;
            break;
        }
    }
    if (!gefunden) {
        // The search has run off the end of the list, so the list is put back on the saved
        // booking.
        l->BuchungZeigen(Buchung);
        (vor ? cmdweiter : cmdzurueck).setEnabled(false);
        return;
    }
    // Reads the row the search stopped at; the mode is still the one the editor was opened with.
    Laden();
    (vor ? cmdzurueck : cmdweiter).setEnabled(true);
    app().DoEvents();
    LagerbuchungAufruf = 0;
    tabAllgemein.setCurrentTab(0);
    if (txtDatum.focusable())
        txtDatum.SetFocus();
}

} // namespace fq
