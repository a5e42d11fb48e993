#pragma once

// A master row's reference to a row of another master table, edited in a lookup combo: the combo's Tag holds
// the referenced key as text, its text shows the row as its number right-aligned in three characters, a blank
// and the name. Entering offers the rows that may be chosen plus the one referenced now; typing a name narrows
// the offer to the names that begin with it; leaving must name an offered row by its exact name or by its number.
// The messages, the page and the focus are the window's field-check protocol; this class answers the test.

#include <QString>
#include <cstdint>

namespace fq {

class DataSource;
class LookupCombo;
class Variant;

struct Verweisart {
    QString tabelle;                              // "Maschinen"
    QString namensfeld;                           // "bezeichnung"; matched and shown trimmed
    QString namensspalte;                         // the list field for names: "Bezeichnung"
    QString schluesselfeld = QStringLiteral("Lnummer");   // what Tag holds
    bool nurAktive = true;                        // offer only rows whose aktiv is not 0
};

class Verweiscombo {
public:
    Verweiscombo(LookupCombo& combo, DataSource& daten, Verweisart art);

    // The offer: every row that may be chosen, plus the row with this key (none when empty).
    void angebotLaden(const QString& schluessel = QString());
    // The offer for a new record: the rows that may be chosen.
    void angebotNeu() { angebotLaden(); }
    // Shows the offered row with this key; false (combo unchanged) when the offer has none.
    bool anzeigen(const Variant& schluessel);
    // Shows nothing and holds no reference.
    void leeren();
    // The user changed the text: the first character picks search by number or name; a name narrows the offer.
    void suchen();
    // Leaving: the text names an offered row by exact name or by the number in its first three characters.
    // Takes that row (Tag and display text) and gives true; false leaves Tag and text as they are.
    bool pruefen();
    // The first offered row's key, empty without rows.
    QString ersterSchluessel() const;

    static QString anzeigetext(const Variant& nummer, const Variant& name);

    LookupCombo& combo;

private:
    bool nehmen(int zeile);
    Variant zelle(int zeile, const QString& feld) const;

    DataSource& m_daten;
    Verweisart m_art;
};

} // namespace fq
