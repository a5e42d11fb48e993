#pragma once

// The green-cover record sheet ("System Immergrün") of the agri-environment programme of the year, titled and
// ruled by it (resources/law/Gruendeckung.tsv: ÖPUL 2015 up to 2022, ÖPUL 2023 since): a landscape year chart
// with one row per arable main crop of the year. Each row shows when its crop, the crops after it and the crops
// before it on the same field piece cover the ground, and the gaps between them; under the rows the sheet totals
// the area and tests, day by day, whether the uncovered area stays within the programme's share of it (15 %).
// From 2023 a line below gives the least share covered from the first day of the conditionality's minimum soil
// cover (GLÖZ 6, 1 November) to the year's end against the share it asks (80 %). The day table, on request,
// prints the uncovered area of every day of the year.
//
// The pieces a reader checks by hand are values apart from the drawing: the year axis (date → x), the cover
// period of a crop against the year, and the day grid.

#include "platform/runtime/Variant.h"
#include "reports/records/Aufzeichnungsfenster.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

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

// The line under the bars of one chart row, which holds the bars' day counts and the day labels at their ends.
// The day counts stand first, centred on their bars; a day label that would run into a text already there, or
// come nearer to it than `abstand`, moves away along its own bar (a start label to the right, an end label to the
// left) and is left out when its bar has no room for it. So two bars that meet on one day show both labels side
// by side, and a label never runs into another.
class Beschriftungszeile {
public:
    explicit Beschriftungszeile(double abstand = 0) : m_abstand(abstand) {}

    // A text that stands where it is: from x `von` to `bis`.
    void belegen(double von, double bis);
    // The x where a day label `breite` wide starts on the bar from `balkenBeginn` to `balkenEnde`, its room then
    // taken; none when the bar has no free room for it. A start label starts at the bar's start at the earliest,
    // an end label ends at the bar's end at the latest.
    std::optional<double> platzieren(double breite, double balkenBeginn, double balkenEnde, bool amEnde);

private:
    bool frei(double von, double bis) const;

    double m_abstand;
    std::vector<std::pair<double, double>> m_belegt;
};

struct Immergruenauswahl : Aufzeichnungsauswahl {
    bool tagestabelle = false;
    // "Today" as eight digits: the end of a crop not yet harvested.
    QString heute;
};

// Draws the sheet and shows its preview window; an error other than a Null field ends the run and passes on, and
// so does a year without the programme's rows.
void ImmergruenberichtZeichnen(Application& app, const Immergruenauswahl& auswahl);

} // namespace fq
