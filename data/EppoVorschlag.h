#pragma once

// The EPPO codes an older farm is offered once for its crops: a farm made before the crops carried a code keeps
// its crops without one through the upgrade, and many of them bear the name of a reference crop of the
// master-data set, whose code is shipped. The farm remembers that it was offered them (System.EPPOAngeboten -1,
// which a farm made from the set holds from the start), whether the user took them or not.

#include <QString>

#include <cstdint>
#include <vector>

namespace fq {

class Application;

struct EppoVorschlag {
    std::int32_t kultur = 0;   // the crop's Lnummer
    QString bezeichnung;       // the crop's name, trimmed
    QString code;              // the code of the reference crop of that name
};

// The crops of the farm at `pfad` without a code whose name (trimmed, in any language of the program) is that of a
// shipped reference crop with a code, by number; none when the farm was offered them before.
std::vector<EppoVorschlag> EppoVorschlaegeLesen(const QString& pfad);

// Gives each crop of `angenommen` its code and marks the offer answered, in one transaction; a crop whose code was
// set meanwhile keeps it.
void EppoVorschlaegeBeantworten(const QString& pfad, const std::vector<EppoVorschlag>& angenommen);

// At a farm's opening: shows the current farm's offer through the window the program installs (EppoVorschlagFenster),
// once, when it has one. A farm that cannot be read for it is passed over: its opening told what it could not read.
void EppoCodesAnbieten(Application& app);

// The window that lets the user take the codes of `vorschlaege` or decline them; it answers the offer itself.
using EppoVorschlagsfenster = void (*)(Application& app, const std::vector<EppoVorschlag>& vorschlaege);
EppoVorschlagsfenster& EppoVorschlagFenster();

} // namespace fq
