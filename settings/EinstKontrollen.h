#pragma once

// The checks page: which rule blocks of the nitrogen checks run, and the two switches for checking the inputs. The
// box of the farm's fertilisation check bears the name its law gives it (data/Duengekontrolle.h).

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

protected:
    void onLoad() override;
};

} // namespace fq
