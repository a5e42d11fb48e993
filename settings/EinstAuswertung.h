#pragma once

// The print and report page: the margins of portrait and landscape reports, and the folder of the user's own
// report projects, chosen in the folder dialog and kept in the page until OK.

#include "settings/Einstellungsseite.h"

namespace fq {

class EinstAuswertung : public Einstellungsseite {
public:
    explicit EinstAuswertung(Application& app);

    Frame Frame1;
    Frame Frame2;
    Frame Frame3;
    Label lblHoch;
    Label lblQuer;
    Panel panhochlinks;
    Panel panhochoben;
    Panel panhochrechts;
    Panel panhochunten;
    Panel panquerlinks;
    Panel panqueroben;
    Panel panquerrechts;
    Panel panquerunten;
    NumberBox txtrandhochlinks;
    NumberBox txtrandhochoben;
    NumberBox txtrandhochrechts;
    NumberBox txtrandhochunten;
    NumberBox txtrandquerlinks;
    NumberBox txtrandqueroben;
    NumberBox txtrandquerrechts;
    NumberBox txtrandquerunten;
    TextBox txtAuswertungPfad;
    CommandButton cmdAuswertungPfad;

private:
    void eigeneLaden() override;
    void eigeneKopieren() override;
    void ordnerWaehlen();
};

} // namespace fq
