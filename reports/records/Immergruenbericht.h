#pragma once

// The ÖPUL 2015 green-cover record sheet ("System Immergrün"): a landscape year chart with one row per arable
// main crop of the year. Each row shows when its crop, the crops after it and the crops before it on the same
// field piece cover the ground, and the gaps between them; under the rows the sheet totals the area and tests,
// day by day, whether the uncovered area stays within 15 % of it. The day table, on request, prints the
// uncovered area of every day of the year.
//
// The pieces a reader checks by hand are values apart from the drawing: the year axis (date → x), the cover
// period of a crop against the year, and the day grid.

#include "platform/runtime/Variant.h"
#include "reports/records/Aufzeichnungsfenster.h"

#include <QString>
#include <array>
#include <cstdint>

namespace fq {

class Application;

// x on the chart's year axis in mm: 1 January at 26, twenty millimetres per month; December is placed as every
// other month (1 December at 246) and its last day ends at 266.
double Jahresachse(const QString& datum);

// Where the cover period of a crop lies against the application year.
struct Bedeckung {
    // The period from the crop's measures: start "00000000" when it has none, end "today" when not ended.
    QString kulturBeginn;
    QString kulturEnde;
    // The period clipped to the year.
    QString bedeckungBeginn;
    QString bedeckungEnde;
    // Start: 2 before the year, 1 within it, 0 after it, -1 none. End: 2 after the year, 1 within it, 0 before.
    int beginnLage = -1;
    int endeLage = 0;

    // The period touches the year: its bar is drawn.
    bool sichtbar() const { return beginnLage > 0 && endeLage > 0; }
    // Days of the whole period, not clipped to the year (negative when the end lies before the start).
    std::int32_t tage() const;
};

Bedeckung BedeckungEinordnen(const QString& kulturBeginn, const QString& kulturEnde, int jahr);

// The cover period of a cropping record from its measures: the latest sowing ("Anbau", group 1) starts it, the
// earliest harvest or breaking up (groups 5 and 6) ends it, `offenBis` when none did (today; for a crop before the
// plot row's crop, the day that crop began when that is earlier); a permanent crop without a sowing counts as
// covering since 31 December of the year before. Measures without date, type or group are passed over.
Bedeckung BedeckungFinden(std::int32_t anbau, bool dauerkultur, int jahr, const QString& offenBis);

// The area counted as covered on each day of the application year.
class Tagesraster {
public:
    explicit Tagesraster(int jahr);

    // Adds the area to every day of the year from the earlier date up to the day before the later one; equal
    // dates add the one day.
    void summieren(const QString& datum1, const QString& datum2, Currency flaeche);

    Currency zelle(int monat, int tag) const { return m_zellen[size_t(monat)][size_t(tag)]; }
    // Turns every day into the area not counted as covered of `summe`.
    void unbedeckt(Currency summe);
    // The largest value of the month's days, never below 0.
    Currency maximum(int monat) const;
    int tageImMonat(int monat) const;

private:
    int m_jahr;
    std::array<std::array<Currency, 32>, 13> m_zellen{};
};

struct Immergruenauswahl : Aufzeichnungsauswahl {
    bool tagestabelle = false;
    // "Today" as eight digits: the end of a crop not yet harvested.
    QString heute;
};

// Draws the sheet and shows its preview window; an error other than a Null field ends the run and passes on.
void ImmergruenberichtZeichnen(Application& app, const Immergruenauswahl& auswahl);

} // namespace fq
