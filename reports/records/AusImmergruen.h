#pragma once

// "Auswertung ÖPUL - Immergrün": the window of the green-cover record sheet of the agri-environment programme of
// the year (ÖPUL 2015 up to 2022, ÖPUL 2023 since). The calendar year (the years of the programmes' green-cover
// rules), a coding of the cropping records, and whether the sheet adds the day table ("taggenaue Summierung", off
// whenever the window opens). The report tree's node "Immergrün" opens it.

#include "reports/records/Aufzeichnungsfenster.h"

namespace fq {

class AusImmergruen : public Aufzeichnungsfenster {
public:
    explicit AusImmergruen(Application& app);

    Frame fraFruchtart;
    CheckBox chktag;

    // "Today" for the run, eight digits; empty: the system date, read once when the run starts.
    QString heute;

    // The green-cover sheet of the chosen year and coding.
    void berechnenimmergruen();

protected:
    void Vorschau() override;
};

// Announces the window to the report tree.
void ImmergruenEinrichten();

} // namespace fq
