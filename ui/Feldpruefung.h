#pragma once

// The editing windows' shared routines for the keyboard and for checking and locking input fields.
//
// Check state of a field, kept by the window and passed by reference:
//   0 accepted (or never checked)   1 reported as wrong   2 not to be checked
//   3 a number field that must not be empty (the range check then only tests for emptiness, whatever the mode)
// The mode is the window's entry-validity flag: 1 asks for the check, anything else skips it.

#include <QString>
#include <cstdint>

namespace fq {

class Control;
class Form;
class NumberBox;
class TabControl;

// Enter (13) moves to the next field while `EnterAlsTab` is 1. The key code is left as it is.
void EnterNaechstesFeld(Control& naechstes, std::int16_t taste);
// The same in a dialog's key-press: the Enter that moves on is used up (set to 0), so it does nothing more.
void EnterWeiter(int& taste, Control& naechstes);
// The same, and Backspace (8) first removes the field's selected text unless keepSelection is set.
void TasteBehandeln(Control& feld, Control& naechstes, std::int16_t taste, std::int16_t markierungBehalten);

// Shows an input error whose texts are the window's texts for the field under the given keys: with both keys as
// an error box titled `HinweisTitel`, with key 1 alone as a plain box; an empty key 1 means the field's standard
// keys "fehler1" and "fehler2".
void EingabeFehlerMelden(Form& formular, Control& feld, const QString& schluessel1, const QString& schluessel2);
// Brings the field's tab page to the front (for an index of 0 or more), shows the standard input error and puts
// the focus back on the field. Returns 0.
std::int16_t EingabeFehlerZeigen(Form& formular, Control& feld, TabControl* register_, std::int16_t seite);

// The lost-focus check of a required field: reported (result 0, state 1) when its text is empty or blank.
std::int16_t PflichtfeldPruefen(Form& formular, Control& feld, std::int16_t modus, TabControl* register_,
                                std::int16_t seite, std::uint8_t& status);
// The lost-focus check of a number field with a permitted range (or, in state 3, one that must not be empty).
std::int16_t WertebereichPruefen(Form& formular, NumberBox& feld, std::int16_t modus, TabControl* register_,
                                 std::int16_t seite, std::uint8_t& status);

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
