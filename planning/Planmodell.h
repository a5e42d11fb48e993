#pragma once

// The open plan in memory, as the plan editor works on it: the header and, per plot (a cropping record of the
// actual plan), its item lines. A line keeps its quantity once, per hectare (`kz` 0) or for the whole plot
// (`kz` not 0); the other figure follows from the plot's area. Loading reads the plan's rows and the items and
// units they name; saving writes the header and rewrites every row of the plan in one transaction. The bulk
// fill and the overview of planned quantities work on the model alone. No control is touched here.

#include "data/Betriebslage.h"
#include "data/Einheitgewicht.h"
#include "data/Rechtsstand.h"
#include "planning/Planart.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace fq {

class Recordset;

// A plot holds at most this many lines.
inline constexpr int PlanHoechsteZeilen = 20;

struct Planzeile {
    std::int32_t Datum = 0;          // the application date as yyyymmdd; 0 = none
    std::int32_t Posten = 0;         // the item's key (PlanLeerEintrag: no item chosen)
    std::int32_t Nummer = 0;         // the item's number
    QString Bezeichnung;             // the item's name, at most 30 characters
    std::int32_t Einheit = 0;        // the item's unit
    std::int32_t EinheitNummer = 0;
    QString Kurzbezeichnung;         // the unit's short name, at most 5 characters
    double Faktor = 0;               // kilograms per unit (Kilogrammfaktor): 0 for a count unit
    std::int32_t Stufe = 0;          // the seed grade's key (kinds with a grade; 0 otherwise)
    double Menge = 0;                // per hectare (kz 0) or for the plot
    double Preis = 0;                // per unit
    std::int16_t kz = 0;
    std::int32_t Anbau = 0;          // the plot's cropping record
    double Teilflaeche = 0;          // the plot's area in hectares
    // The fertiliser plans: the item's contents in percent of its mass, and the shares in percent of the nitrogen
    // ab Lager that reaches the field (FaktorA) and of that which works in the year (FaktorJ). A plan of a crop
    // year whose rules count by the law's factors (WirkungImErntejahr) takes those of the fertiliser's kind, as the
    // nitrogen check and the whole-farm record do; an earlier one the fertiliser's own: FaktorJ its ÖPUL 2007
    // factor on a farm that takes part, else its Cross Compliance one.
    double N = 0;
    double P = 0;
    double K = 0;
    std::int16_t FaktorA = 100;
    std::int16_t FaktorJ = 100;
};

struct Planschlag {
    std::int32_t Anbau = 0;
    std::int32_t Kultur = 0;
    std::int32_t Sorte = 0;
    QString Kulturbezeichnung;
    QString SorteBezeichnung;
    double Teilflaeche = 0;
    std::vector<Planzeile> zeilen;
};

// The figures a line's row shows: each two decimals, as the boxes show them; the cost per hectare is the shown
// quantity per hectare times the price.
struct Zeilenfiguren {
    double ha = 0;
    double schlag = 0;
    double preis = 0;
    double kostenHa = 0;
};
Zeilenfiguren ZeileBerechnen(const Planzeile& zeile);

// A figure entering the money type: four decimals, half to even.
double Betrag(double wert);

// The nitrogen stages and the other two nutrients of an amount of fertiliser, kg per hectare.
struct Naehrstoffmengen {
    double nLager = 0;       // N ab Lager
    double nFeld = 0;        // N feldfallend: after the losses of application
    double nJahr = 0;        // N jahreswirksam: what works in the year
    double p = 0;            // P2O5
    double k = 0;            // K2O
};
// From `nLager`: feldfallend = ab Lager × faktorA / 100, jahreswirksam = feldfallend × faktorJ / 100; every
// figure in the money type.
Naehrstoffmengen Stickstoffstufen(double nLager, double p, double k, double faktorA, double faktorJ);
// What a line brings per hectare: its quantity per hectare (a plot's quantity over the plot's area) × content / 100
// × the unit's kilograms. A plot's quantity on a plot without area brings nothing.
Naehrstoffmengen ZeileNaehrstoffe(const Planzeile& zeile);
// The kilograms per unit of the unit row current in `einheit` (its fields faktor and Kurzbezeichnung), in the money
// type; 0 for a unit without weight (a count unit, KilogrammJeEinheit), whose lines bring no nutrients.
double Kilogrammfaktor(Recordset& einheit);
// The same for a line of the item `posten` with the contents `gehalte`; a line that holds a nutrient in a unit
// without weight is noted in `ungewogen` (UngewogenMerken).
double Kilogrammfaktor(Recordset& einheit, std::initializer_list<std::optional<double>> gehalte, const QString& posten,
                       UngewogenePosten& ungewogen);
// The items of the plot's lines that hold a nutrient but bring none, their unit having no weight (Faktor 0).
UngewogenePosten UngewogeneZeilen(const Planschlag& schlag);
// The line's contents as the editor shows them: "27 : 0 : 0", with factors other than 100 "27 (70/50)  : 0 : 0";
// whole numbers without decimals, others with up to two.
QString Gehaltstext(const Planzeile& zeile);

// How a fill to the remaining need went.
enum class Auffuellung { Aufgefuellt, OhneNaehrstoffe, Gedeckt, OhneGewicht };
// The quantity per hectare that meets the remaining need (kg per hectare: N jahreswirksam, P2O5, K2O) with the
// line's fertiliser on top of `mengeHa`, cut to two decimals: the smallest quantity that meets one of the
// nutrients the fertiliser holds (a nutrient it lacks does not count). Nothing without N, P and K, when a nutrient
// it holds is needed no more, or when its unit has no weight.
Auffuellung RestbedarfAuffuellen(const Planzeile& zeile, double restN, double restP, double restK, double& mengeHa);

// One row of the overview of planned quantities: an active item that lines of the plan use; for the kinds with a
// grade a variety and grade pair (the name followed by the grade's short name), active or not.
struct Planuebersicht {
    std::int32_t nummer = 0;
    QString bezeichnung;
    QString einheit;
    double anfall = 0;              // the fertiliser plans: the item's yearly accumulation on the farm
    double menge = 0;               // in the item's own unit over every plot
};

// The bulk fill's codes: the item on every other plot (2), with its quantity per hectare (3); on the plots of the
// same crop (4, 5) or of the same variety (6, 7).
enum class Massenfuellung : std::int16_t {
    Alle = 2, AlleMitMenge = 3, Kultur = 4, KulturMitMenge = 5, Sorte = 6, SorteMitMenge = 7
};

class Planmodell {
public:
    explicit Planmodell(const Planart& art) : m_art(art) {}

    // --- header ---------------------------------------------------------------------------------------------
    std::int32_t plan = 0;           // the loaded plan's key (0 before a load)
    std::int32_t Nummer = 0;
    QString Bezeichnung;
    QString Datum;                   // yyyymmdd
    std::int32_t Jahr = 0;
    // The kind's further header fields (Planart::kopffelder) by name.
    std::map<QString, Variant> kopfwerte;
    std::vector<Planschlag> schlaege;
    // The farm takes part in ÖPUL 2007: a fertiliser's yearly factor is its ÖPUL one, else its Cross Compliance one
    // (where the plan's year does not count by the law's factors).
    bool OepulTeilnahme = false;

    // The highest number of all plans of all years plus 1; 1 for the first plan.
    std::int32_t naechsteNummer() const;
    // Reads the header and the rows of the plan; a plan without rows has no plots. Database failures pass.
    void laden(std::int32_t planSchluessel);
    // Writes the header (the loaded one, or a new one when `neu`) and every line as the plan's rows, in one
    // transaction: a failure rolls back and passes to the caller. Gives the header's key.
    std::int32_t speichern(bool neu);

    // --- lines -----------------------------------------------------------------------------------------------
    // The item with this key and its unit go into the line; the price only when the line has none. False when
    // the item is not found (the line is unchanged).
    bool postenSetzen(Planzeile& zeile, std::int32_t posten) const;
    // The grade with this key goes into the line; the price stays. False when the kind has no grade.
    bool stufeSetzen(Planzeile& zeile, std::int32_t stufe) const;
    // Appends an empty line to the plot (the placeholder item, the date and basis of the last line); false at
    // the limit of lines.
    bool zeileAnfuegen(int schlag);
    // Removes a line; the plot keeps at least one.
    void zeileLoeschen(int schlag, int zeile);
    // Enters the line's item (with the quantity per hectare `mengeHa` for the codes with quantity) on the
    // target plots; gives the number of target plots that refused a further line at the limit. An item offered
    // by the plot's crop goes over all plots (2, 3) only into the plots of its crops; the others are added to
    // `fremdeKultur` (their indexes).
    int massenfuellen(int schlag, int zeile, Massenfuellung code, double mengeHa,
                      std::vector<int>* fremdeKultur = nullptr);

    std::vector<Planuebersicht> uebersicht() const;

    // The law's nitrogen factors of a crop year (WirkungImErntejahr) on land of a use (arable for the plan's items,
    // which serve every plot and have no day) for a dressing's day, read once per load, year, use and day: the
    // lines and balances of the loaded plan share them, and the next load reads them again, so that a change of the
    // farm's situation counts from there.
    const std::optional<Wirkungstabelle>& wirkungImErntejahr(int jahr, Bodennutzung nutzung = Bodennutzung::Acker,
                                                             const QDate& tag = QDate()) const;
    // The farm's situation (BetriebslageLesen), read once per load as the factors above: every plot's balance asks
    // for it.
    const Betriebslage& lage() const;

    const Planart& art() const { return m_art; }

private:
    bool zielzeile(Planschlag& ziel, Planzeile*& gefunden);
    // The crops (Kultur1..5) the item names.
    std::vector<std::int32_t> kulturenDesPostens(std::int32_t posten) const;
    const Planart& m_art;
    mutable std::map<std::tuple<int, Bodennutzung, QDate>, std::optional<Wirkungstabelle>> m_wirkung;  // since the last load
    mutable std::optional<Betriebslage> m_lage;                                                        // since the last load
};

} // namespace fq
