#pragma once

// One law's nitrogen check behind one interface: what a farm's crop year sums up that the law weighs a record
// against, and what a record's dressings break. The farm's country chooses its law's check through the table of
// KontrolleDesLandes; a further law is a class beside the Austrian and the German one and a row of that table.

#include "checks/StickstoffKontrolle.h"
#include "checks/Stickstoffregeln.h"

#include <cstdint>
#include <memory>

namespace fq {

class Application;

class Rechtskontrolle {
public:
    virtual ~Rechtskontrolle() = default;
    // Reads what the farm's crop year sums up for the law's findings (the farm's organic N, the red plots' means);
    // a run calls it once per crop year, before the year's first record.
    virtual void betriebsjahrLesen(std::int16_t jahr) = 0;
    // The findings of one record by the set of its crop year (RegelnFuer), nothing shown.
    virtual Stickstoffbefund datensatz(const Regelwerk& regeln, std::int32_t anbau, std::int16_t jahr,
                                       std::int32_t feldstueck, std::int16_t teil) = 0;
};

// The checks of the laws the program knows; each keeps `app` and `lage` for its life.
std::unique_ptr<Rechtskontrolle> OesterreichischeKontrolle(Application& app, const Betriebslage& lage);
std::unique_ptr<Rechtskontrolle> DuevKontrolle(Application& app, const Betriebslage& lage);

// The check of the farm's country (StaatDesLandes of its `land`) by the table of countries and their checks; none
// for a country without one.
std::unique_ptr<Rechtskontrolle> KontrolleDesLandes(Application& app, const Betriebslage& lage);

} // namespace fq
