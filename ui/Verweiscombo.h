#pragma once

// The one lookup combo: a record's reference to a row of a master table, edited in a LookupCombo. The combo's Tag
// holds the referenced key as text, its text shows the row by the one display rule (NummerUndName: the number
// right-aligned in the kind's width, a blank, the trimmed name). Entering offers the rows that may be chosen plus
// the one referenced now; typing a name narrows the offer to the names that begin with what was typed (not with
// the name the combo completed it to); a typed number is looked up in the whole offer; leaving must name an
// offered row. The messages, the page and the focus are the window's field-check protocol (ui/Feldpruefung.h);
// this class answers the test. A window's lookups are rows of Verweisart, one per combo.

#include "platform/runtime/Variant.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace fq {

class DataSource;
class LookupCombo;

// A referenced item as every list shows it: the number right-aligned in `breite` characters (longer numbers keep
// their last digits), a blank, the trimmed name. A Null raises 94.
QString NummerUndName(const Variant& nummer, const Variant& name, int breite = 4);

// The LIKE pattern that matches exactly the text: every wildcard character of the text stands in brackets.
QString genauesMuster(const QString& text);
// The pattern for a typed text: the field's value begins with the text, whose wildcard characters match only
// themselves.
QString beginntMitMuster(const QString& text);

// How a kind shows its row in the combo.
enum class Verweisanzeige {
    NummerUndName,   // the number right-aligned, a blank, the trimmed name ("  12 Pflug")
    Name,            // the trimmed name alone (a seed grade by its short name)
    Schluessel,      // the key alone (a year, a part); a typed text names the key as a number
    KulturUndSorte,  // a cropping-plan pair: crop number and name, " / ", variety number and name; the row is
                     // the one of the Tag's crop and the second key's variety
};

struct Verweisart {
    QString tabelle;                              // "Maschinen"
    QString namensfeld;                           // "bezeichnung"; matched and shown trimmed
    QString namensspalte;                         // the list field for names: "Bezeichnung"
    QString schluesselfeld = QStringLiteral("Lnummer");   // what Tag holds
    bool nurAktive = true;                        // offer only rows whose aktiv is not 0
    int nummernbreite = 3;                        // digits of the number shown and read from a typed text
    // Which rows may be chosen when that depends on the record (a crop's varieties, a group's stages): a condition
    // over the table's fields, every `?` of which takes the value of bedingungSetzen. It replaces nurAktive's rule;
    // the referenced row is still offered beside it and the typed name still narrows it.
    QString bedingung = QString();
    Verweisanzeige anzeige = Verweisanzeige::NummerUndName;
    // The columns the offer reads ("Lnummer, nummer, bezeichnung, einheit"), so that a long table's offer stays
    // quick; empty: every column.
    QString spalten = QString();
};

// The rows of a master table by number and name (`bezeichnung`): the active and built-in ones plus the held one.
// The offer reads only the key, the number and the name; a window that needs more names its columns.
Verweisart StammVerweis(const QString& tabelle, int nummernbreite = 3);
// The varieties of a crop (Kultur1 to Kultur5 name it) and the built-in ones of every crop; the value is the crop's
// Lnummer.
Verweisart SortenDerKultur();
// The active growth stages of a group, referenced by their number; the value is the group (a crop's ECGruppe).
Verweisart StadienDerGruppe();
// The units, by number and name: the unit in which an article, a fertiliser, a harvest good or a payment counts.
Verweisart EinheitVerweis();

// The kinds the plan and measure editors share. Their offers are the window's own queries (angebotAbfragen).
// The years of the actual plan (column Jahr).
Verweisart JahrVerweis();
// The parts of a field piece in a year (column Teil).
Verweisart TeilVerweis();
// The crop and variety pairs of cropping records (columns Kultur, Kulturnummer, Kulturbezeichnung, Sorte,
// Sortenummer, Sortebezeichnung); Tag holds the crop.
Verweisart KulturSorteVerweis();
// Workers: number and Name.
Verweisart ArbeitskraftVerweis();
// Rows shown by their short name (Kurzbezeichnung), such as seed grades.
Verweisart KurznamenVerweis(const QString& tabelle);
// The seed grades of a variety line: shown by number and short name, a typed short name searched among every
// active grade. The variety's own grades are the window's query (angebotAbfragen).
Verweisart SaatstufenVerweis();

class Verweiscombo {
public:
    Verweiscombo(LookupCombo& combo, DataSource& daten, Verweisart art);

    // The offer: every row that may be chosen, plus the row with this key (none when empty).
    void angebotLaden(const QString& schluessel = QString());
    // The offer for a new record: the rows that may be chosen.
    void angebotNeu() { angebotLaden(); }
    // The value of the kind's condition for the next offer and search (the crop whose varieties are offered).
    void bedingungSetzen(const Variant& wert) { m_bedingungswert = wert; }
    // The offer from the window's own query; typed values enter only as the bound values.
    void angebotAbfragen(const QString& sql, const QList<Variant>& werte = {});
    // Shows the offered row with this key (a crop and variety pair: with this variety); false (combo
    // unchanged) when the offer has none.
    bool anzeigen(const Variant& schluessel, const Variant& zweitschluessel = Variant());
    // Shows nothing and holds no reference.
    void leeren();
    // The user changed the text: the first character typed picks search by number or name; a name narrows the
    // offer to the names that begin with the typed text, a first digit brings back the whole offer.
    void suchen();
    // The same with the window's own query for the names: its last `?` takes the typed beginning.
    void suchen(const QString& sql, QList<Variant> werte);
    // Leaving: the text names an offered row. The exact name wins, then the same name in any letter case, then
    // the number read from the text's first digits (its first nummernbreite characters, rounded: "2.5" is 2, "3.5"
    // is 4) when a digit stands among them; a text without one names no number. A number that the names typed
    // before left out of the offer is looked up in the whole offer; the number 0 (the placeholder) only by the
    // number alone or the placeholder's display text. Takes that row (Tag and display text) and gives true; false
    // leaves Tag and text as they are.
    bool pruefen(const Variant& zweitschluessel = Variant());
    // The first offered row's key, empty without rows.
    QString ersterSchluessel() const;

    // The display text of a row of this kind; Null shows as nothing.
    QString anzeigetext(const Variant& nummer, const Variant& name) const;
    // The offered row's cell ("betrag" of a payment, "einheit" of a harvest good).
    Variant zelle(int zeile, const QString& feld) const;
    // The offered row whose key the combo's Tag holds; -1 when none.
    int gewaehlteZeile() const;

    LookupCombo& combo;

private:
    QString spaltenliste() const;
    bool nehmen(int zeile);
    int zeileVon(const Variant& schluessel, const Variant& zweitschluessel) const;
    bool nachNamenSuchen();
    QString getippt() const;
    void angebotSetzen(const QString& sql, const QList<Variant>& werte);
    void einengen(const QString& sql, const QList<Variant>& werte);
    bool ganzesAngebot();

    // The rows that may be chosen, as a condition with its values; empty when every row may.
    QString auswahlbedingung(QList<Variant>& werte) const;

    DataSource& m_daten;
    Verweisart m_art;
    Variant m_bedingungswert;
    // The offer the window set and the names the typing left of it: a number is read against the whole offer.
    QString m_angebot;
    QList<Variant> m_angebotWerte;
    QString m_enge;
    QList<Variant> m_engeWerte;
};

} // namespace fq
