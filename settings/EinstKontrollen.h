#pragma once

// The checks page: which rule blocks of the nitrogen checks run, and the two switches for checking the inputs.

#include "settings/Einstellungsseite.h"

namespace fq {

class EinstKontrollen : public Einstellungsseite {
public:
    explicit EinstKontrollen(Application& app);

    Frame Frame1;
    Frame Frame2;
    CheckBox chkMineralduenger;
    CheckBox chkErnterueckstaende;
    CheckBox chkKontrolle9;
    CheckBox chkKontrolle10;
};

} // namespace fq
