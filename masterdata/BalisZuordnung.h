#pragma once

// The BALIS assignment of a master row: a code field and a list of the catalogue entries of one category,
// read from "balis.txt" in the data folder at every load of the window. The row keeps the code in
// `Balisnummer` and the chosen entry's text in `balistext`; loading a row selects the entry from the code.

#include "platform/forms/Controls.h"

#include <utility>
#include <vector>

namespace fq {

class Recordset;

class BalisZuordnung {
public:
    // Sets up the pair's controls (code 0 to 9999 shown with four digits; a sorted list without free text).
    // The entries' texts stand as the catalogue has them, or trimmed.
    enum class Texte { WieGelesen, Getrimmt };
    BalisZuordnung(NumberBox& code, ComboBox& liste, const QString& kategorie, Texte texte = Texte::WieGelesen);
    // A window with entries of its own (code and text), offered in this order instead of the catalogue's: always,
    // or only when the catalogue "balis.txt" is there to be opened (its lines are not read).
    enum class Eigene { Immer, MitKatalog };
    BalisZuordnung(NumberBox& code, ComboBox& liste, std::vector<std::pair<int, QString>> eintraege,
                   Eigene wann = Eigene::Immer);

    // Fills the lists of a window's pairs: the pairs with entries of their own take those, with the first chosen;
    // the others share one reading of the catalogue, each taking the lines of its category. A code that is no
    // number, in a line of any of these categories, ends the reading for all of them: the lists keep what was read
    // before it. A missing or unreadable file leaves them empty; nothing is reported.
    static void listenFuellen(const std::vector<BalisZuordnung*>& paare);
    // A window's only pair.
    void listeFuellen() { listenFuellen({this}); }
    // Shows a stored code and selects the first entry (in list order) that carries it.
    void anzeigen(const Variant& gespeichert);
    // The code field was left: the first entry with its code is chosen, none when the list lacks it, so that a
    // save never stores a code with another entry's text.
    void codeUebernehmen();
    // A new row: no entry chosen, the code field with the window's start value.
    void leeren(const Variant& startwert);
    void schreiben(Recordset& rs) const;

    NumberBox& code;
    ComboBox& liste;
    // The row's fields of the code and of the chosen entry's text.
    QString codefeld = QStringLiteral("Balisnummer");
    QString textfeld = QStringLiteral("balistext");
    // An emptied code field writes no code, so that the stored one stays (the lookup tables' pair); otherwise it
    // writes 0.
    bool leerBehaeltCode = false;
    // The code a new row of the window starts with (0, or empty where the window's rows start without one).
    Variant neuerCode = Variant(0);

private:
    void eigeneFuellen();

    QString m_kategorie;
    Texte m_texte = Texte::WieGelesen;
    std::vector<std::pair<int, QString>> m_eintraege;
    Eigene m_wann = Eigene::Immer;
};

// A window's pair as it shows it: the code field and the list with their caption panels (" Balis-Code:",
// " Balis-Zuordnung:"), named "txt" + word + "BalisCode" and so on (the word is empty in most windows), and the
// assignment over them.
struct BalisFelder {
    // `zusatz` ends the names of one of a row's two pairs ("HF" for the main crop's: txtBalisCodeHF).
    BalisFelder(Form* form, std::vector<std::pair<int, QString>> eintraege, const QString& wort = QString(),
                const QString& zusatz = QString());
    // A pair on the catalogue's entries of one category.
    BalisFelder(Form* form, const QString& kategorie, BalisZuordnung::Texte texte, const QString& wort = QString());

    Panel panBalisCode;
    NumberBox txtBalisCode;
    Panel panBalisZuordnung;
    ComboBox cboBalisZuordnung;
    BalisZuordnung zuordnung;

private:
    void beschriften();
};

} // namespace fq
