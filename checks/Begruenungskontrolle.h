#pragma once

// The check of a catch crop's cropping record against the rules of the programme variant chosen on it
// (Begruenungsvarianten.h): sown by the variant's last sowing day, not broken up before its first breaking day (and,
// where the variant asks it, not before a least number of days after the sowing), and no mineral nitrogen and,
// where the variant forbids it, no plant protection from the sowing to the end of the green-cover period. The check
// reads the farm database only.

#include "platform/runtime/Variant.h"

#include <QString>
#include <cstdint>

namespace fq {

// The findings of the cropping record's variant, one line each under a heading that names the variant, followed by an empty line; empty when the record has no variant or keeps every rule.
// The record's crop year and variant are those the caller read with it (`Anbau.Jahr`, `Anbau.Begruenungsvariante`).
QString BegruenungsKontrolle(std::int32_t anbauLnummer, const Variant& jahrWert, const Variant& nummerWert);

} // namespace fq
