#pragma once

// The field-sheet line writer: turns one field measure and the rows of its input tables into lines of the line
// buffer, block by block, and keeps each block's sums. The measure's own line (block 9: date, measure type,
// areas, machine and labour figures, with "Details" the assessments, crop stage and remark) is fixed; the detail
// sections (seed, fertiliser, plant protection, articles, harvest goods, residues, side services, payments) are
// one routine driven by a table of settings, so that every field sheet of the program configures the same writer.
//
// A section runs only when its box of `Gruppen` (the report window's ten section switches) is ticked. It walks the
// measure's rows of its input table; every row takes a line before anything is looked up, so a row whose item or
// unit is gone keeps a line with the initial values and adds nothing. Amounts come from MengenBerechnen.
//
// Empty database values: an empty operand makes that one amount 0 for the row (never the previous row's value),
// an empty line field keeps its initial value, and an empty key finds no row. A treated area of 0 makes the
// per-hectare values of a row entered for the plot 0. Any other failure (a query the database refuses) shows its
// description and ends the evaluation of that measure; the lines written before stay.

#include "data/Rechtsstand.h"
#include "data/Stickstoffgabe.h"
#include "data/Stadiengruppe.h"
#include "platform/forms/FormDataSource.h"
#include "reports/Mengenberechnung.h"
#include "reports/fieldsheet/Schlagblattpuffer.h"

#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace fq {

class Application;
class Form;
class Recordset;

// Which nutrients the amount routine computes for a section's rows and where the line shows them.
enum class Naehrstoffe {
    Keine,
    Duenger,          // contents N, p, k with the compliance factors: NOepul, N, P, K
    Entzug,           // withdrawal of the harvest good: N, P, K
    Ruecklieferung,   // the row's stored return per hectare, 0 when the residue was taken off: N, P, K
};

enum class Summenart {
    Mengen,           // quantities (in kilograms) and costs: Summe1, 2, 4, 5
    Alle,             // and the four nutrient totals Summe6 to 9
    StickstoffGleich, // and P, K, with the nitrogen added to both nitrogen totals, which stay equal
};

// A short text chosen by a code of the item row (or of the input row).
struct Artentext {
    QString feld;                           // empty: the section has no kind text
    bool ausEingabe = false;                // the code is a field of the input row
    std::vector<std::pair<int, QString>> texte;
    QString sonst;                          // any other code, or none
};

struct Abschnitt {
    int box = 0;                            // index in Gruppen
    int block = 0;
    QString eingabe;                        // the measure's input table
    QString posten;                         // the item table
    QString verweis;                        // the input row's reference into it
    Artentext art;
    Naehrstoffe naehrstoffe = Naehrstoffe::Keine;
    Summenart summen = Summenart::Mengen;
    QStringList npkFelder;                  // the input row's fields of the "N/P/K" text; empty: no text
    bool duengerHinweise = false;           // with "Details": "zu Strohrotte; ", "zu Zwischenfrucht; "
    bool belege = false;                    // with "Details": invoice and delivery-note numbers
    bool qualitaeten = false;               // with "Details": the harvest's quality criteria
    // Seed: the totals are built in a first pass, so that each line shows its share of the measure's seed;
    // the line keeps date, variety, areas and seed grade when its unit is gone; with "Details" sowing form and
    // kind and the seeds per square metre.
    bool saat = false;
    bool ohneEinheit = false;               // the line shows no unit (the programme sheets' seed lines)
    bool zulassung = false;                 // the product's register number and waiting period (the IP sheet)
};

// One assessment as the field sheets show it: the kind's name, ": ", the trimmed value and, when the kind has a
// unit that is more than blanks, a blank and the unit as stored.
QString BoniturPaar(const Stammzeilen::Zeile& art, const QString& wert);

// The general field sheet's eight sections, in the order a measure is evaluated. Their kind texts and the seed's
// sowing form and kind print in the program's language (the programme sheets have a writer of their own).
const std::vector<Abschnitt>& SchlagblattAbschnitte();

namespace gruppe {
constexpr int Massnahmen = 0;
constexpr int Details = 1;
} // namespace gruppe

// A fertiliser line's field-applied and annual-effective factors as the check and the records count them: the law's
// of the crop year (`gesetzlich`) by the fertiliser's kind, else the line's own, its ÖPUL 2007 field-applied factor
// and the annual factor of the field `jahresfaktor`.
Zeilenwirkung DuengerzeilenWirkung(const std::optional<Wirkungstabelle>& gesetzlich, const Stammzeilen::Zeile& duenger,
                                   Recordset& eingabe, const QString& jahresfaktor);

class Schlagblattschreiber {
public:
    // The scratch data sources belong to the report window, which releases them when it unloads.
    Schlagblattschreiber(Form& fenster, Schlagblattpuffer& puffer, std::vector<Abschnitt> abschnitte);

    // The ten section switches: 0 the measure's line, 1 the details, 2 to 9 the detail sections.
    std::array<bool, 10> Gruppen{false, false, true, true, true, true, true, true, true, true};

    // Evaluates the measure row current in `massnahme`, of a cropping record of the crop year `jahr` (0 none)
    // whose crop is `kultur` (its land use chooses the law's factors where the law tells them apart).
    void Zeile(Recordset& massnahme, int jahr, const Variant& kultur);
    // A run starts: the master rows are read again (within a run each is read once).
    void neuerLauf();
    // The law whose factors the fertiliser lines' first nitrogen column counts by in the crop year `jahr` (the
    // row "Wirkung.Recht" of the year's rules: "NAPV" from 2023, "DüV" on a German farm); empty while an Austrian
    // farm's lines count by their fertiliser's own ÖPUL factors.
    const QString& stickstoffRecht(int jahr);

private:
    struct Lauf;
    const std::optional<Wirkungstabelle>& wirkung(int jahr, const QString& datum, Bodennutzung nutzung);
    const Betriebslage& lage();
    void massnahmenzeile(Lauf& lauf);
    void abschnitt(Lauf& lauf, const Abschnitt& a);
    void saatgut(Lauf& lauf, const Abschnitt& a);
    // The row's quantities, amounts and nutrients into the block's running figures; `posten` is the row's item
    // (a fertiliser's kind chooses the law's factors), none for a section without nutrients.
    void laufendeMengen(Lauf& lauf, const Abschnitt& a, double faktor, const Stammzeilen::Zeile* posten);
    void BoniturAnfuegen(Lauf& lauf, const QString& wert, const Variant& schluessel);
    void stadiumUndAnmerkung(Lauf& lauf);
    void zeilenwerte(const Abschnitt& a, SchlagblattZeile& z);
    static void summieren(const Abschnitt& a, SchlagblattSumme& s, double faktor);
    // A master row by its key (units, items, assessments, quality criteria, crops); nullptr for an empty key or
    // a row that does not exist.
    const Stammzeilen::Zeile* stamm(const QString& tabelle, const Variant& schluessel);
    static Variant wert(const Stammzeilen::Zeile& zeile, const QString& name);
    bool einheit(const Variant& schluessel, double& faktor, QString& kurz);

    Application& m_app;
    Schlagblattpuffer& m_puffer;
    std::vector<Abschnitt> m_abschnitte;
    FormDataSource m_eingabe;
    FormDataSource m_hilfe;
    Stammzeilen m_stammzeilen;
    // Which group's stages each crop offers, read once a run.
    std::optional<Stadiengruppen> m_stadiengruppen;
    // The farm's situation and the law's factors of each crop year, dressing day and land use a run meets, read
    // once a run.
    std::optional<Betriebslage> m_lage;
    std::map<std::tuple<int, QString, Bodennutzung>, std::optional<Wirkungstabelle>> m_wirkung;
    std::map<int, QString> m_stickstoffRecht;
};

} // namespace fq
