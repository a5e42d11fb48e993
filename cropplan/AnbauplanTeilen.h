#pragma once

// The plot split `AnbauplanTeilen` ("Anbauplanung-Schlagteilung"): divides the list's current plot in two. The new
// part gets the area typed in, the old one keeps the rest; every measure of the plot gets a plot row on the new
// part with its worker, machine and input lines, and what was entered for the whole plot (worked area, hours,
// quantities) is shared between the parts by their areas. All of it is written in one transaction.

#include "cropplan/Schlagfenster.h"

#include <cstdint>

namespace fq {

class AnbauplanTeilen : public Schlagfenster {
public:
    explicit AnbauplanTeilen(Application& app);

    // Part numbers of the old (remaining) and of the new record.
    std::int32_t TeilAlt = 0;
    std::int32_t TeilNeu = 0;

    FormDataSource datTemp1;
    FormDataSource datTemp2;
    TextBox txtFeldstueck2;

    void OKKlick();

    void onActivate() override;

private:
    void TeilungAnzeigen();
    void restAnzeigen();
    void flaecheAblehnen();
    void SchlagTeilen();
    void detailsKopieren(std::int32_t alteMassnahme, std::int32_t neueMassnahme, double neu, double rest);

    std::int32_t m_schluessel = 0;   // the plot the window shows
};

} // namespace fq
