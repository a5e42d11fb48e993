#pragma once

// The farm's law situation as the law by date (Rechtsstand.h) asks for it, read from the open farm's settings
// row: its country, its area and its district (`Allgemein.Bezirk`). Every check, record and sheet that judges a
// farm by the law passes what this gives to RegelnAm.

#include "data/Rechtsstand.h"

namespace fq {

// The open farm's situation; a farm without a settings row lies in Austria, in no named area or district.
Betriebslage BetriebslageLesen();

} // namespace fq
