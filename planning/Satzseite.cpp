/*
 * Runs a record tab: a grid over the year's rows and the fields of the current row, with the
 * specifics left to the derived page's virtual methods. Events that would take the list off its
 * row go through zeileVerlassen, which checks the fields and then saves them; on refusal the
 * caller stops and the row stays. anzeige rebuilds the query and refills the fields, speichern
 * writes through the list's own recordset, and loeschen removes its current row. The check state
 * in `pruefung` ties these together: it knows whether the record was touched and whether a check
 * or save failed.
 */
#include "planning/Satzseite.h"

#include "data/Auswahllisten.h"
#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "data/Tabellenmeldung.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <algorithm>

namespace fq {

namespace {

const QString Allgemein = QStringLiteral("Allgemein");

} // namespace

// A cleared box is thus stored as Null, while a typed 0 is stored as 0.
Variant Feldwert(const NumberBox& feld)
{
    const Variant v = feld.value();
    return v.isNull() || v.isEmpty() ? Variant::null() : Variant(v.toDouble());
}

bool NichtNull(const NumberBox& feld)
{
    const Variant v = feld.value();
    return v.isNull() || v.isEmpty() || v.toDouble() != 0;
}

// `art` is kept by reference and read again at each query and message, so it must outlive the
// page.
Satzseite::Satzseite(Duengerplanung& fenster, int seite, const Satzart& art)
    : Duengerplanungsseite(fenster),
      daten(&fenster, art.datenname),
      grid(&fenster, art.listenname),
      m_seite(seite),
      m_art(art)
{
    grid.setCaption(art.listentitel);
    grid.setDataSource(&daten);
    grid.setAllowUpdate(false);
    grid.setAllowAddNew(false);
    grid.setAllowDelete(false);
    grid.setAlternatingRowStyle(true);
    ListenspaltenAnlegen(grid, art.spalten);
    grid.column(0).alignment = Alignment::Right;
    for (int i = 2; i < grid.columnCount(); ++i)
        grid.column(i).alignment = Alignment::Right;
    // Column 1 is the name column: anzeige reads its filter text and compares it with
    // `bezeichnung`. A column list with another order would filter the wrong field.
    grid.column(1).filterable = true;
    grid.columnsChanged();
    grid.setFilterBar(Windows9x != 1);

    grid.onHeadClick = [this](int spalte) {
        if (!zeileVerlassen())
            return;
        // A column without a sort order of its own leaves the current one in force; the list is
        // still read again.
        if (const std::optional<QString> s = KopfSortierung(m_art.spalten, spalte))
            Sortierung = *s;
        anzeige();
    };
    grid.onFilterChange = [this](int) {
        if (zeileVerlassen())
            anzeige();
    };
    grid.onDblClick = [this] {
        // A double click inside the filter cell belongs to the filter and must not pull the focus
        // away from it.
        if (grid.filterEditingColumn() >= 0)
            return;
        // With an empty list the record's fields are disabled, so the focus goes to the New button
        // instead.
        if (nummernfeld().focusable())
            nummernfeld().SetFocus();
        else if (this->fenster().cmdNeu.focusable())
            this->fenster().cmdNeu.SetFocus();
    };
    grid.onKeyPress = [this](int& taste) {
        if (taste == key::Return && EnterAlsTab == 1) {
            taste = 0;
            if (nummernfeld().focusable())
                nummernfeld().SetFocus();
        }
    };
    grid.onGotFocus = [this] { pruefung.arm(); };
    grid.onLostFocus = [this] { pruefung.arm(); };
}

Satzseite::~Satzseite() = default;

QString Satzseite::text(const QString& teil, const QString& eigenschaft, std::int16_t nummer,
                        const QString& beschreibung) const
{
    return TextHolen(fenster().name(), Allgemein, teil, eigenschaft, nummer, beschreibung);
}

QString Satzseite::titel() const { return beschriftung(m_art.listenname, QStringLiteral("titel")); }

QString Satzseite::titelNeu() const { return beschriftung(m_art.listenname, QStringLiteral("titelneu")); }

QString Satzseite::titelKopieren() const { return beschriftung(m_art.listenname, QStringLiteral("titelkopie")); }

// Before the first query there is no recordset at all, so this is asked before the row count.
bool Satzseite::zeilen() const
{
    return daten.hasRecordset() && daten.recordset().RecordCount() > 0;
}

// Empty by default; anzeige then adds no leading " and ".
SqlTeil Satzseite::listenbedingung() const { return {}; }

void Satzseite::anzeige()
{
    if (jahr() == 0)
        return;
    // The edited row is saved before the list lets go of it; a refused one keeps the list as it is.
    if (!zeileVerlassen())
        return;
    WaitCursor warten(fenster().app());
    // Re-reading the list loses the filter cell being edited and the grid's column, so both are
    // noted first and restored afterwards; the user can go on typing in the filter.
    const int filterZelle = grid.filterEditingColumn();
    const int spalte = grid.col();
    try {
        // The condition grows clause by clause, and each value is appended together with its
        // question mark, since they are matched by position. With a coding and the name filter set
        // it ends as "Jahr = ? and Codierung = ? and bezeichnung Like ?", with year, coding and
        // pattern in that order.
        SqlTeil bedingung = listenbedingung();
        if (!bedingung.isEmpty())
            bedingung.text += QStringLiteral(" and ");
        bedingung.text += QStringLiteral("Jahr = ?");
        bedingung.werte << jahr();
        const QString code = fenster().codierung();
        if (!code.isEmpty()) {
            bedingung.text += QStringLiteral(" and Codierung = ?");
            bedingung.werte << code;
        }
        const QString name = Trim(grid.filterText(1));
        if (!name.isEmpty()) {
            bedingung.text += QStringLiteral(" and bezeichnung Like ?");
            bedingung.werte << beginntMitMuster(name);
        }
        listeEingerichtet();
        // The moves of the re-query show nothing: the row it stands on at the end is shown once.
        Eigenbewegung still(*this);
        // Table and sort order cannot be bound as values and go into the text; year, coding and
        // name stay bound. The order is either the initial "Nummer" or one that KopfSortierung
        // gave for a column.
        DatenOeffnen(m_art.tabelle, daten,
                     QStringLiteral("Select * from [%1] where %2 order by %3").arg(m_art.tabelle, bedingung.text, Sortierung),
                     OeffnenOptionen{.werte = bedingung.werte, .ordner = {}, .datei = {}});
        grid.ReBind();
        if (spalte >= 0 && spalte < grid.columnCount())
            grid.setCol(spalte);
    } catch (const RuntimeError& fehler) {
        // text keys: */Allgemein/*/fehler
        fenster().app().MsgBox(text(m_art.anzeigeTeil, QStringLiteral("fehler"), std::int16_t(fehler.number()),
                                    fehler.description()),
                               msg::Critical, FehlerTitel);
    }
    // Also reached after a failed query, so that the buttons and fields match whatever rows the
    // list has then.
    aktivieren(false);
    // A new record or a copy keeps the fields as they are: filling them from the list here would
    // overwrite the user's entries.
    if (modus() == satzmodus::Blaettern)
        zeilen() ? laden() : neu();
    if (filterZelle >= 0)
        grid.setFilterEditing(filterZelle);
}

void Satzseite::listeFreigeben(bool frei) { grid.setEnabled(frei); }

void Satzseite::aktivieren(bool zwang)
{
    const bool an = zwang || zeilen();
    for (Control* c : satzfelder)
        c->setEnabled(an);
    for (CommandButton* b : {&fenster().cmdLoeschen, &fenster().cmdKopieren})
        b->setEnabled(an);
}

// The answer comes from the check state, not from the return value of felderPruefen, so a failure
// still recorded there refuses even when nothing is checked again.
bool Satzseite::kontrollieren()
{
    if (fenster().visible() && pruefung.touched())
        felderPruefen();
    return !pruefung.failed();
}

bool Satzseite::zeileVerlassen()
{
    // Nothing is to be saved during the list's own moves, for a new record or copy (OK writes
    // those), or without rows; leaving is then allowed.
    if (navigationAussetzen || modus() != satzmodus::Blaettern || !zeilen())
        return true;
    if (!kontrollieren())
        return false;
    // A row whose save failed keeps the user on it with the message, so that no edit is lost on the way.
    return speichern();
}

// Returns true also when there was nothing to write, so callers may read true as "go on", not as
// "a row was written".
bool Satzseite::speichern()
{
    if (!fenster().visible() || !pruefung.touched())
        return true;
    pruefung.setSaveFailed(false);
    const bool anfuegen = modus() == satzmodus::Neu || modus() == satzmodus::Kopie;
    if ((modus() != satzmodus::Blaettern && !anfuegen) || !daten.hasRecordset())
        return true;
    Recordset& rs = daten.recordset();
    bool doppelt = false;
    try {
        // A save that failed before left its edit pending; this one starts afresh from the fields.
        if (rs.EditMode() != dbEditNone)
            rs.CancelUpdate();
        // Browsing without a current row leaves nothing to edit, and the Lnummer needed below
        // could not be read.
        if (!anfuegen && rs.AbsolutePosition() < 0)
            return true;
        Database db = daten.database();
        // Looking for the number and writing the row are one step: no other save comes between them.
        Transaction einheit(db);
        // A row being edited must not count as its own duplicate: saving number 7 with a new name
        // would otherwise find itself. Its Lnummer is therefore excluded; a new row has none yet
        // and is compared with every stored one.
        SqlTeil gleich = gleicheNummer();
        if (!anfuegen) {
            gleich.text += QStringLiteral(" and Lnummer <> ?");
            gleich.werte << rs.Fields(QStringLiteral("Lnummer")).Value();
        }
        doppelt = db.openRecordset(QStringLiteral("Select Lnummer from [%1] where %2").arg(m_art.tabelle, gleich.text),
                                   gleich.werte)
                      ->RecordCount() > 0;
        // A duplicate skips both the write and the commit; its message waits until the block, and
        // with it the transaction, has ended, so that no transaction stays open while the box
        // waits for the user.
        if (!doppelt) {
            anfuegen ? rs.AddNew() : rs.Edit();
            schreiben(rs);
            // The update can move the list while the record still counts as touched. With this
            // marker zeileVerlassen returns at once instead of starting a second save inside this
            // one.
            Eigenbewegung still(*this);
            rs.Update();
            einheit.commit();
        }
    } catch (const RuntimeError& fehler) {
        // Drops the half-written row, so that the recordset does not stay in edit mode; the user's
        // entries remain in the fields for another try.
        if (rs.EditMode() != dbEditNone)
            rs.CancelUpdate();
        pruefung.setSaveFailed(true);
        // text keys: */Allgemein/*/fehler
        fenster().app().MsgBox(text(m_art.speichernTeil, QStringLiteral("fehler"), std::int16_t(fehler.number()),
                                    fehler.description()),
                               msg::Critical, FehlerTitel);
        return false;
    }
    if (doppelt) {
        pruefung.setSaveFailed(true);
        // text keys: */Allgemein/*/vorhanden1
        // text keys: */Allgemein/*/vorhanden2
        fenster().app().MsgBox(text(m_art.speichernTeil, QStringLiteral("vorhanden1")) + QStringLiteral("\n\n") +
                                   text(m_art.speichernTeil, QStringLiteral("vorhanden2")),
                               msg::Critical, HinweisTitel);
        if (nummernfeld().focusable())
            nummernfeld().SetFocus();
        return false;
    }
    // Settled only after the write has succeeded; on the refusals above the record stays touched
    // and the next attempt saves again.
    pruefung.settle();
    TabelleGeaendert(m_art.tabelle);
    return true;
}

void Satzseite::loeschen()
{
    const QString& teil = m_art.loeschenTeil;
    if (!zeilen())
        return;
    if (gezeigteNummer() == 0) {
        // text keys: */Allgemein/*/fehler0
        fenster().app().MsgBox(text(teil, QStringLiteral("fehler0")), msg::Critical, FehlerTitel);
        return;
    }
    // text keys: */Allgemein/*/frage
    if (fenster().app().MsgBox(text(teil, QStringLiteral("frage")), msg::YesNo | msg::Question | msg::DefaultButton2,
                               FrageTitel) != msg::Yes)
        return;
    Recordset& rs = daten.recordset();
    // Noted before the deletion, because the count shrinks by one. Of 5 rows, deleting position 1
    // leaves the list at 1, the former next row; deleting position 4 gives clamp(4, 0, 3) = 3, the
    // new last row.
    const int stelle = rs.AbsolutePosition();
    // Lives to the end of the method and so covers the deletion and the move after it; the fields
    // of the deleted row are not checked or saved on the way.
    Eigenbewegung still(*this);
    try {
        rs.Delete();
    } catch (const RuntimeError&) {
        // text keys: */Allgemein/*/fehler
        fenster().app().MsgBox(text(teil, QStringLiteral("fehler")), msg::Critical, FehlerTitel);
        return;
    }
    TabelleGeaendert(m_art.tabelle);
    // The row that took the deleted one's place, or the last one.
    if (rs.RecordCount() > 0)
        rs.setAbsolutePosition(std::clamp(stelle, 0, rs.RecordCount() - 1));
}

// --- field handlers --------------------------------------------------------------------------------------------

void Satzseite::enter(int& taste, Control* weiter)
{
    if (taste != key::Return || EnterAlsTab != 1)
        return;
    // Swallows the key, so that the control does not handle Enter as well.
    taste = 0;
    if (!weiter)
        weiter = fenster().cmdOK.focusable() ? static_cast<Control*>(&fenster().cmdOK) : &grid;
    if (weiter->focusable())
        weiter->SetFocus();
}

bool Satzseite::feldPruefen(Control& feld, const std::function<bool()>& gut, const QString& element)
{
    return pruefung.pruefen(fenster(), feld, gut, &fenster().tab0, m_seite, element);
}

// The pointer leads into the vector and is valid only until another number field is connected.
const Zahlfeld* Satzseite::zahlfeld(const NumberBox& feld) const
{
    for (const Zahlfeld& z : zahlfelder)
        if (z.feld == &feld)
            return &z;
    return nullptr;
}

// The limits are those zahlfeldAnschliessen has set on the box itself.
bool Satzseite::zahlPruefen(const Zahlfeld& z)
{
    return feldPruefen(*z.feld, [&z] { return ImBereich(*z.feld); });
}

bool Satzseite::namePruefen(TextBox& feld, const QString& element)
{
    return feldPruefen(feld, [&feld] { return GueltigerName(feld.text()); }, element);
}

void Satzseite::zahlfeldAnschliessen(const Zahlfeld& z)
{
    NumberBox& f = *z.feld;
    f.setMinValue(z.min);
    f.setMaxValue(z.max);
    f.setDisplayFormat(z.maske);
    f.setEditFormat(z.maske);
    f.setAlignment(Alignment::Right);
    zahlfelder.push_back(z);
    satzfelder.push_back(&f);
    f.onGotFocus = [this] { betreten(); };
    // The target is copied into the lambda, since `z` belongs to the caller and may be gone when a
    // key arrives.
    f.onKeyPress = [this, weiter = z.weiter](int& taste) { enter(taste, weiter); };
    // The entry is looked up at each event for the same reason, and because a growing vector moves
    // its entries.
    f.onLostFocus = [this, &f] {
        if (const Zahlfeld* eintrag = zahlfeld(f))
            zahlPruefen(*eintrag);
    };
    f.onRangeError = [this, &f] { pruefung.melden(fenster(), f, &fenster().tab0, m_seite); };
}

void Satzseite::namensfeldAnschliessen(TextBox& feld, Control* weiter, const QString& element)
{
    satzfelder.push_back(&feld);
    feld.onGotFocus = [this] { betreten(); };
    feld.onKeyPress = [this, weiter](int& taste) { enter(taste, weiter); };
    feld.onLostFocus = [this, &feld, element] { namePruefen(feld, element); };
}

// The content of a code field is not checked; leaving it just arms the check for the next control.
void Satzseite::codefeldAnschliessen(TextBox& feld, Control& weiter)
{
    satzfelder.push_back(&feld);
    feld.onGotFocus = [this] { betreten(); };
    feld.onKeyPress = [this, &weiter](int& taste) { enter(taste, &weiter); };
    feld.onLostFocus = [this] { pruefung.arm(); };
}

// The handlers hold `verweis` and `weiter` by reference, so both must live as long as the combo
// can raise events.
void Satzseite::verweisAnschliessen(Verweiscombo& verweis, Control& weiter, std::function<void()> gewaehlt,
                                    bool schonBeiWahl)
{
    LookupCombo& combo = verweis.combo;
    satzfelder.push_back(&combo);
    combo.onGotFocus = [this, &verweis] {
        betreten();
        // The combo's tag carries the key of its row; an empty tag reads as 0, so "no row"
        // compares like key 0.
        m_verweisBeiFokus = CLng(Val(verweis.combo.tag()));
        verweis.angebotLaden(Trim(verweis.combo.tag()));
    };
    // The row held at focus entry, or the one last proposed from, proposes nothing again.
    const auto vorschlagen = [this, &verweis, gewaehlt = std::move(gewaehlt)] {
        // With 12 held at entry and 15 chosen from the list, 15 differs, is remembered and
        // proposes. Leaving the combo then compares 15 with 15 and does not propose again over
        // what the user may have changed since.
        if (gewaehlt && CLng(Val(verweis.combo.tag())) != m_verweisBeiFokus) {
            m_verweisBeiFokus = CLng(Val(verweis.combo.tag()));
            gewaehlt();
        }
    };
    combo.onChange = [&verweis] { verweis.suchen(); };
    combo.onRowChosen = [&verweis, vorschlagen, schonBeiWahl] {
        // The chosen row is shown in either case; `schonBeiWahl` decides only whether its
        // proposals come now or wait for the leave check.
        if (verweis.anzeigen(Variant(verweis.combo.boundText())) && schonBeiWahl)
            vorschlagen();
    };
    combo.onKeyPress = [this, &verweis, &weiter](int& taste) {
        // Backspace clears the selected text and is still passed on, as enter swallows nothing but
        // Return.
        if (taste == key::Back)
            verweis.combo.setSelText(QString());
        enter(taste, &weiter);
    };
    combo.onLostFocus = [this, &verweis, vorschlagen] {
        // A refused entry ends here, so that no proposals are made from a row that was not
        // accepted.
        const bool gut = feldPruefen(verweis.combo, [&verweis] { return verweis.pruefen(); });
        if (!gut)
            return;
        vorschlagen();
        pruefung.arm();
    };
}

void Satzseite::verweisZeigen(Verweiscombo& verweis, const Variant& schluessel)
{
    if (verweis.anzeigen(schluessel))
        return;
    verweis.combo.setTag(schluessel.isNull() ? QString() : CStr(schluessel));
    verweis.combo.setText(QString());
}

// Yes is the preselected button here, unlike in the question before a deletion, which preselects
// No.
bool Satzseite::fragen(const QString& teil) const
{
    // text keys: */Allgemein/*/frage
    return fenster().app().MsgBox(text(teil, QStringLiteral("frage")), msg::YesNo | msg::Question, FrageTitel) ==
           msg::Yes;
}

} // namespace fq
