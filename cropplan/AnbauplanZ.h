#pragma once

// The plot merge `AnbauplanZ` ("Anbauplanung-Schlagzusammenlegung"): joins the list's current plot with another
// part of the same field piece in the same year and variant that carries the same crop kind, crop and variety.
// The first plot's row stays with both areas and yield indexes summed and the lower part number (part 0 when the
// field piece is left with a single plot); the second plot's row goes. Plots with measures are never merged.

#include "cropplan/Schlagfenster.h"
#include "platform/forms/LookupCombo.h"

#include <cstdint>

namespace fq {

class AnbauplanZ : public Schlagfenster {
public:
    explicit AnbauplanZ(Application& app);

    // How many plots the list's current plot can be merged with.
    static int Partner(Anbauplan& plan);

    FormDataSource datschlag;
    LookupCombo cboSchlag;

    void OKKlick();

    void onActivate() override;

private:
    void ZusammenlegungAnzeigen();
    void zweitenAnzeigen();
    void SchlaegeZusammenlegen();
    bool massnahmenVorhanden(std::int32_t schluessel);

    // The first plot as the window showed it.
    std::int32_t m_erster = 0;
    std::int32_t m_teil1 = 0;
    Variant m_nummer;
    Variant m_name;
    // The other plots of the field piece in the year and variant, whatever they carry.
    int m_andere = 0;
};

} // namespace fq
