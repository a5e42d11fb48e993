#pragma once

// The measure-entry page: optional input fields of the measure entry, per-hectare or per-plot entry, hours and
// minutes, and the working-time factors. A saved entry mode and machine factor reach the measure editor at once.

#include "settings/Einstellungsseite.h"

namespace fq {

class EinstMassnahmenerfassungen : public Einstellungsseite {
public:
    explicit EinstMassnahmenerfassungen(Application& app);

    Frame Frame1;
    Frame fra1;
    Frame Frame2;
    CheckBox chkTextEingeben;
    CheckBox chkEntwicklungsstadium;
    CheckBox chkLagerverwaltung;
    OptionButton optEingabeHektar;
    OptionButton optEingabeSchlag;
    CheckBox chkArbeitszeitenStunde;
    CheckBox chkArbeitszeitMaschine;
    CheckBox chkArbeitszeitArbeitskraft;

private:
    void eigeneLaden() override;
    void eigeneKopieren() override;
};

} // namespace fq
