#pragma once

// What one unit of a unit row (`Einheiten`) weighs. The factor of a unit converts one unit into kilograms; the
// count units have no weight: "Stück" (St), "Saatguteinheit" (EH) and "Packung" (Pk) are delivered with the
// factor 1 only because the units window takes no factor below 0.0001, and farms of every build hold them so.
// A unit is known as a count unit by its short name, as long as its factor is that 1: a user who gave it a real
// factor (a piece of 0.25 kg) weighs by it. Every figure in kilograms, every kilogram sum and every nutrient
// figure formed from the kilograms leaves a line without weight out; its quantity stands in its own unit.
//
// A nutrient figure that leaves such a line out names it: the run that forms the figure notes each item with its
// unit in one `UngewogenePosten` and tells the user once, in the form of its window or sheet (the nitrogen
// check's message, the fertiliser plan editor's note, the records' printed note line); the figure stays as it is.

#include "platform/runtime/Variant.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace fq {

class Recordset;

// Whether `kurzbezeichnung` is the short name of a count unit (St, EH, Pk), blanks and case aside.
bool Zaehleinheitskuerzel(const QString& kurzbezeichnung);

// Kilograms per unit of the unit with the factor `faktor` and the short name `kurzbezeichnung`; std::nullopt for
// a count unit and for an empty factor.
std::optional<double> KilogrammJeEinheit(const Variant& faktor, const QString& kurzbezeichnung);

// The kilograms of a harvest line (`Maßnahmenerntegüter`): its quantity `menge` in a unit of `kilogrammJeEinheit`,
// per hectare of the measure's worked area `bearbeitet` where it was entered per hectare (`Preiseingabe` 1); none
// without a quantity or for a unit without weight.
std::optional<double> ErntezeileKilogramm(const std::optional<double>& menge,
                                          const std::optional<double>& kilogrammJeEinheit, bool jeHektar,
                                          double bearbeitet);

// Whether a sum of kilograms over lines stands for a weight. A line without weight adds nothing to the sum, and a
// sum that only such lines made has no figure: 0 kg would read as nothing applied, a sown plot as not sown. A sum
// without any line keeps its 0; one weighed line among them gives the sum its figure.
class Gewichtsangabe {
public:
    // Notes one line of the sum by its kilograms per unit (none for a unit without weight).
    void zeile(const std::optional<double>& kilogrammJeEinheit);
    // Takes in the lines another sum noted.
    void dazu(const Gewichtsangabe& andere);
    // The figure of the sum `kilogramm`: none when only lines without weight made it.
    std::optional<double> kilogramm(double kilogramm) const;

private:
    bool m_gewogen = false;
    bool m_ohneGewicht = false;
};

// The items whose lines a nutrient figure left out for want of a weight, each item with its unit once, in the
// order they were met.
class UngewogenePosten {
public:
    // Notes the item `posten` in the unit `einheit` (both trimmed); an item already noted in that unit is not
    // noted again.
    void merken(const QString& posten, const QString& einheit);
    // Adds the items of `andere` that are not noted yet.
    void uebernehmen(const UngewogenePosten& andere);
    bool empty() const { return m_posten.empty(); }
    // The one note of a run: "Nicht gerechnet, Einheit ohne Gewicht: Blattdünger (Pk), Gülle (EH)"; empty
    // without items. German, as the printed sheets and records carry it.
    QString hinweis() const;
    // The same note on the screen, in the language the program speaks.
    QString angezeigterHinweis() const;

private:
    QString namen() const;
    std::vector<std::pair<QString, QString>> m_posten;
};

// A line with a content but no weight: a line whose unit weighs nothing (`kilogrammJeEinheit` none) adds nothing to
// a nutrient figure; when one of its contents `gehalte` holds a nutrient (a figure other than 0), its item `posten`
// in the unit `einheit` is noted in `ungewogen`, which the figure's window or sheet names.
void UngewogenMerken(const std::optional<double>& kilogrammJeEinheit,
                     std::initializer_list<std::optional<double>> gehalte, const QString& posten,
                     const QString& einheit, UngewogenePosten& ungewogen);

// What a line takes of its unit row (`Einheiten`): its weight, its factor as stored and its short name.
struct Einheitangabe {
    std::optional<double> faktor;   // kilograms per unit (KilogrammJeEinheit): none for a count unit, an empty factor
    // The factor as it is stored, 0 when it is empty, count unit or not: the figures that divide by their unit's
    // factor read 0 by their own rule (the farm-manure contents take none, the price correction takes 1).
    double rohfaktor = 0;
    QString kurz;                   // the short name, empty when it is empty
};
// The unit row whose fields `feld` gives by name. Every reader of a unit row reads its weight and its factor here,
// whether it holds the row as a recordset, as a row read before or as the unit's fields of a joined query, so
// that all read the same fields (`faktor`, `Kurzbezeichnung`) by the same rule.
Einheitangabe EinheitLesen(const std::function<Variant(const QString& name)>& feld);
// The unit row current in `einheit`, or the unit's fields of a query joined with Einheiten.
Einheitangabe EinheitLesen(Recordset& einheit);

} // namespace fq
