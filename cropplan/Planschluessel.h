#pragma once

// How the wizard names a plan (a harvest year and a plan variant) and a field piece: the plan key that its
// year-and-variant lists carry as item data, the texts of their entries and the header line over the wizard.

#include "platform/runtime/Variant.h"

#include <QString>
#include <cstdint>

namespace fq {

// The form name of the texts the cropping-plan windows share (variants, plot parts, the plan header).
extern const QString Anbautexte;

struct Plan {
    std::int32_t jahr = 0;
    std::int32_t variante = 0;
};

// year × 10 + variant: 2013 with variant 3 is 20133.
std::int32_t Planschluessel(const Plan& plan);
// The key read by position, as its decimal text: the first four characters the year, the fifth the variant.
Plan PlanAusSchluessel(std::int32_t schluessel);
// "IST-Variante" for variant 0, otherwise "Planungsvariante " and the variant.
QString Variantentext(std::int32_t variante);
// The year right-aligned in six places, "  /  " and the variant text: "  2014  /  Planungsvariante 2".
QString Planeintrag(const Plan& plan);
// The field's number right-aligned in four places, two blanks and the trimmed name: "   7  Acker".
QString Feldeintrag(const Variant& nummer, const Variant& bezeichnung);
// "Erntejahr: 2014 ,  Variante: IST-Variante".
QString Plankopf(const Plan& plan);

} // namespace fq
