#pragma once

// The editing windows' one field-check protocol and their shared routines for the keyboard and for locking input
// fields.
//
// Every editing window (the master-data frame, the farm window, the plan and measure editors) owns one
// Feldpruefung. Its state is private; the windows change it only through the operations below. The windows of the
// original kept the same state in flags of their own, under names that differ from window to window:
//   armed()               PruefungAktiv, FeldPruefung, BetriebPruefung (1: a focus loss checks its field)
//   failed()              FeldFehler, BetriebFehler, KontrolleFehler (1: the last check found an error)
//   touched()             Geaendert, BetriebGeaendert (1: a field was entered since the last load or save)
//   saveFailed()          SpeicherFehler
//   saving()              SpeichernLaeuft (the list's own events during a save see it and stand still)
//   closing()             SchliessenLaeuft, FensterSchliessen (a close runs; entering a field ends it)
// The Esc guard (EscGedrueckt, EscapeLaeuft) is EscSchliessen in ui/EscWaechter.h.

#include <QString>
#include <cstdint>
#include <functional>

namespace fq {

class Control;
class Form;
class NumberBox;
class TabControl;

class Feldpruefung {
public:
    // A field got the focus: the record counts as touched, checks are armed, a pending close is over.
    void betreten();
    // Runs the check of a field that loses the focus. Disarmed (just after a reported error, or when nothing was
    // entered) it only re-arms and passes. Armed, it starts the record's check afresh and runs `gut`; a false
    // result is reported (melden) and gives false. A field left for a control that does not cause validation (a
    // button that drops the entry, as a line's delete) passes unchecked and keeps the state as it was.
    bool pruefen(Form& form, Control& feld, const std::function<bool()>& gut, TabControl* seiten, int seite,
                 const QString& element = QString());
    // Reports an error the window found itself: its page to the front, the field's texts ("fehler1"/"fehler2" of
    // `element`, by default the field's name), the checks disarmed so that the control that got the focus
    // meanwhile does not check itself, and the focus back on the field.
    void melden(Form& form, Control& feld, TabControl* seiten, int seite, const QString& element = QString());

    bool armed() const { return m_armed; }
    void arm() { m_armed = true; }
    void disarm() { m_armed = false; }
    bool failed() const { return m_failed; }
    // A whole-record check starts with no error.
    void beginRecord() { m_failed = false; }
    bool touched() const { return m_touched; }
    void touch() { m_touched = true; }
    // Loaded or saved: nothing to check or save until a field is entered again.
    void settle() { m_touched = false; }
    bool saveFailed() const { return m_saveFailed; }
    void setSaveFailed(bool failed) { m_saveFailed = failed; }
    bool closing() const { return m_closing; }
    void setClosing(bool closing) { m_closing = closing; }

    // Where a report takes an element's texts ("fehler1", "fehler2"); unset: the window's own rows.
    std::function<QString(const QString& element, const QString& eigenschaft)> textquelle;

    // The scope of a save's own writes: the list's events that the writes raise see saving() and stand still.
    class Speichern {
    public:
        explicit Speichern(Feldpruefung& p) : m_p(p) { m_p.m_saving = true; }
        ~Speichern() { m_p.m_saving = false; }
        Speichern(const Speichern&) = delete;
        Speichern& operator=(const Speichern&) = delete;

    private:
        Feldpruefung& m_p;
    };
    bool saving() const { return m_saving; }
    // A save that ends the list's wait early (the classic Laden skipped its one run after a save).
    void endSaving() { m_saving = false; }

private:
    bool m_armed = false;
    bool m_failed = false;
    bool m_touched = false;
    bool m_saveFailed = false;
    bool m_closing = false;
    bool m_saving = false;
};

// The standard tests of a field's text or value.
// Not empty and not only blanks.
bool Gefuellt(const Control& feld);
// Empty, or within the number field's MinValue..MaxValue.
bool ImBereich(const NumberBox& feld);
// A name: not empty and not beginning with a number (its first four characters read as a number are 0).
bool GueltigerName(const QString& text);

// Enter (13) moves to the next field while `EnterAlsTab` is 1. The key code is left as it is.
void EnterNaechstesFeld(Control& naechstes, std::int16_t taste);
// The same in a dialog's key-press: the Enter that moves on is used up (set to 0), so it does nothing more.
void EnterWeiter(int& taste, Control& naechstes);
// The same, and Backspace (8) first removes the field's selected text unless keepSelection is set.
void TasteBehandeln(Control& feld, Control& naechstes, std::int16_t taste, std::int16_t markierungBehalten);

// A field's message as it is shown: for a number field whose typed text was no number of the program's format
// (NumberBox::refusedAsNoNumber), that format follows it in the program's language ("z. B. 2,5"), so that the
// user sees why "2.5" was refused; any other message as it is.
QString MitZahlformat(const Control& feld, const QString& meldung);

// Shows an input error whose texts are the window's texts for the field under the given keys: with both keys as
// an error box titled `HinweisTitel`, with key 1 alone as a plain box; an empty key 1 means the field's standard
// keys "fehler1" and "fehler2".
void EingabeFehlerMelden(Form& formular, Control& feld, const QString& schluessel1, const QString& schluessel2);
// The same under another element's texts (a field whose messages are kept under another name).
void EingabeFehlerMelden(Form& formular, const QString& element, const QString& schluessel1,
                         const QString& schluessel2);

// Enables a field (flag -1; background by colour mode 0 light yellow, 1 white, 2 `FarbeGesperrt`) or empties and
// locks it in `FarbeGesperrt` (clear flag -1 empties the text, otherwise the field is cleared).
void FeldStatusSetzen(Control& feld, std::int16_t aktiv, std::uint8_t farbmodus, std::int16_t leeren);

// Selects the whole text of a field; a control without text is left alone.
void TextMarkieren(Control& feld);

// Reads a number written with a decimal comma and thousands dots ("1.234,5" is 1234.5); the fraction is cut to two
// digits. The text is normalised in place ("1.234,5" becomes "1.234,50").
double KommaWert(QString& text);

// The text a field shows as its value: the text of a text, number or date field, of a combo or lookup combo.
QString Feldtext(const Control& feld);

} // namespace fq
