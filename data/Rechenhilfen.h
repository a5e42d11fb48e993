#pragma once

// Small shared arithmetic on stored values: the eight-character date text "YYYYMMDD" of the farm tables, amounts
// of the fixed-point type, working times typed as hours and minutes, and the hourglass. No state, no database;
// every run-time error passes to the caller.

#include "platform/runtime/Variant.h"

#include <QString>
#include <cstdint>

namespace fq {

class Application;
class NumberBox;

// The date text of the following day. The month rolls over only on exactly its last day plus one; a day or
// month outside the calendar is carried along (30 February becomes 31 February, a month 13 only gains a day).
void NaechsterTag(QString& datum);

// Days from the second date text to the first (negative when the first is earlier), in civil days: 2100 is no
// leap year, 2000 is one.
std::int32_t TageDifferenz(const QString& erstesDatum, const QString& zweitesDatum);

// Each rounds or cuts the amount in place and returns it; a value that leaves the fixed-point range on the way
// raises 6 and leaves the amount as it was.
Currency RundenGanz(Currency& betrag);     // whole number, half away from zero
Currency Runden2(Currency& betrag);        // two decimals, half away from zero
Currency Abschneiden2(Currency& betrag);   // two decimals, cut toward zero

// The step of five an amount belongs to (0 to 300): 2.5 up to below 7.5 gives 5, and so on up to 300 for
// 297.5 up to below 302.5; below 2.5 gives 0, and so does a negative amount or one from 302.5 on.
Currency FuenferStufe(Currency& betrag);

// For the key code 77 ("M"): the field's value, typed as hours and two digits of minutes (1.30), becomes
// decimal hours (1.5). Other keys leave the field alone; a Null value raises 94.
void MinutenUmrechnen(NumberBox& feld, std::int16_t& taste);

// -1 shows the hourglass over every window, 0 the normal pointer; any other value changes nothing.
void Sanduhr(Application& app, std::int16_t schalter);

} // namespace fq
