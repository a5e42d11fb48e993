#pragma once

// One filter side of the price and cost correction: which recorded measures count. Harvest year (one), usage
// types, crops, varieties, codings and plots (one entry per cropping record of the actual plan) narrow each other
// in cascade, the cascade of data/Anbaukaskade in the correction's setting; three crop-kind boxes apply to every
// list; a date range bounds the measures. A measure belongs to
// the side when its cropping record is a chosen plot entry and its date lies in the range, both ends included.
// The window holds two sides: 1 ("lstJahr", ...) for the measures averaged, 2 ("lstjahr2", ...) for the measures
// corrected; the control names follow the side.

#include "correction/Korrekturmodell.h"
#include "data/Anbaukaskade.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormDataSource.h"
#include "platform/forms/Layout.h"

#include <array>
#include <memory>

namespace fq {

class Form;

class Massnahmenfilter {
public:
    // `seite` 1 or 2; the data sources are the window's, shared by both sides.
    Massnahmenfilter(Form* fenster, int seite, FormDataSource& datTemp, FormDataSource& datTemp1);

    // The lists in cascade order: 0 years, 1 usage types, 2 crops, 3 varieties, 4 codings, 5 plots.
    enum Liste { Jahre, Nutzungsarten, Kulturen, Sorten, Codes, Schlaege };

    Panel panTitel;
    Label lblDatum;
    DateBox txtDatumVon;
    Label lblBis;
    DateBox txtDatumBis;
    CheckBox chkHauptfrucht;
    CheckBox chkNebenfrucht;
    CheckBox chkZwischenfrucht;
    std::array<std::unique_ptr<Frame>, 6> rahmen;
    std::array<std::unique_ptr<ListBox>, 6> listen;
    std::array<std::unique_ptr<CommandButton>, 6> alle;

    ListBox& liste(Liste l) const { return *listen[size_t(l)]; }
    CommandButton& alleKnopf(Liste l) const { return *alle[size_t(l)]; }

    // The side's lock: while it is raised, the loader does nothing.
    bool Listensperre = false;

    // The crop-kind condition of the three boxes: " and Frucht=1 " and the like, "" for all or none.
    QString AuswahlFrucht() const { return m_kaskade.AuswahlFrucht(); }
    // Refills from the level on: 0 the date range and everything, 1 years, 2 usage types, 3 crops, 4 varieties,
    // 5 codings, 6 plots; 7 nothing.
    void listenladen(int ebene) { m_kaskade.ListenLaden(ebene); }
    // Ticks all three crop kinds without reloading.
    void alleFruchtarten();
    // The measures the side stands for.
    Massnahmenwahl wahl() const;

    LayoutNode seite();

private:
    Kaskade m_kaskade;
};

} // namespace fq
