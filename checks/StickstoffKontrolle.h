#pragma once

// The nitrogen check of one cropping record: the nitrogen its plot and its crop received from the recorded
// fertiliser lines against the limits of the water law, the nitrate directive, Cross Compliance and (up to 2014)
// the agri-environment programme, and the date of every nitrogen application against the spreading bans, each by
// the rules of the record's crop year (Stickstoffregeln.h). The check reads the farm database only. With mode 1 it shows its findings and the note of
// the fertilisers it could not weigh in one information box (when there are any); in every mode it gives its result back, and the measure list writes
// the overview lines from it. Empty database values are passed over; any other failure (a database error, a
// measure row with area 0) ends the check and reaches the caller.

#include "data/Rechtsstand.h"
#include "platform/runtime/Variant.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <set>

namespace fq {

class Application;

// The amounts of one run, kg N per hectare of the plot, each stored with four decimals after every addition.
struct Stickstoffwerte {
    Currency ausgebrachtWirtschaftsduenger, erlaubtWirtschaftsduenger;
    Currency ausgebrachtMineralduenger, erlaubtMineralduenger;
    Currency ausgebrachtFeldfallend, erlaubtFeldfallend;
    Currency ausgebrachtJahreswirksamCC, erlaubtJahreswirksamCC;
    Currency ausgebrachtJahreswirksamOEPUL, erlaubtJahreswirksamOEPUL;
    Currency ausgebrachtHerbst, erlaubtHerbst;
    Currency vorfruchtwirkung;
    // The irrigation water's N of the crop's measures, counted in ausgebrachtJahreswirksamCC where the year's law
    // deducts it from the crop's need; 0 otherwise.
    Currency beregnung;
};

// One line of the measure list's nitrogen overview: applied "##0.00", allowed "##0", and whether the applied
// amount (exactly, not as shown) exceeds the allowed one, which the list shows in red. Empty texts: the rule
// set does not fill the line.
struct Uebersichtszeile {
    Currency ausgebracht, erlaubt;
    QString ausgebrachtText, erlaubtText;
    bool ueberschritten = false;
};

struct Stickstoffbefund {
    // False when the farm settings row, the record or its crop is missing, or when the law of the farm's country
    // has no check for the crop year (no row of `Kontrolle.Regelwerk`, which a save's box names): nothing was
    // checked, and the overview keeps what it showed.
    bool geprueft = false;
    QString meldungskopf;
    // One paragraph per finding, each followed by an empty line; empty when nothing exceeds a limit.
    QString befund;
    // Whether a paragraph of the findings tells a breach; false where they are notes alone (a dressing before the
    // first ordinance the program knows, a confirmation of the ground state not given, a crop's class, row or
    // harvest the check lacks), which the box heads as a note instead of the title of the head.
    bool verstoss = false;
    // The note that names each fertiliser with nitrogen whose unit has no weight, so that its lines brought
    // nothing (UngewogenePosten); empty when every line was weighed.
    QString ungewogen;
    // The findings of the record's catch-crop variant of the agri-environment programme (Begruenungskontrolle.h),
    // told in the same box; empty when it has none or keeps its rules.
    QString begruenung;
    Stickstoffwerte werte;
    // Lines 1 to 4: field-applied, farm manure, annual-effective under CC and under ÖPUL.
    std::array<Uebersichtszeile, 4> uebersicht;
};

class Rechtskontrolle;

// A run of the check over many records of one farm (the field sheets, a measure over many plots): the farm's
// situation, its law's check (Rechtskontrolle.h) and what that reads once per run (each crop year's farm sums, the
// rules of each span of days) live as long as the run. The farm's records must not change during it.
class Stickstofflauf {
public:
    Stickstofflauf(Application& app, Betriebslage lage);
    ~Stickstofflauf();
    Stickstofflauf(const Stickstofflauf&) = delete;
    Stickstofflauf& operator=(const Stickstofflauf&) = delete;
    // The check of one record, as StickstoffKontrolle.
    Stickstoffbefund pruefen(std::int32_t anbauLnummer, std::int16_t jahr, std::int32_t feldstueck, std::int16_t teil,
                             std::int16_t modus);

private:
    Application& m_app;
    const Betriebslage m_lage;
    std::unique_ptr<Rechtskontrolle> m_kontrolle;
    std::set<std::int16_t> m_gelesen;
};

// One record checked in a run of its own.
Stickstoffbefund StickstoffKontrolle(Application& app, std::int32_t anbauLnummer, std::int16_t jahr,
                                     std::int32_t feldstueck, std::int16_t teil, std::int16_t modus);
// The same by the farm's situation (data/Betriebslage.h) that the caller read.
Stickstoffbefund StickstoffKontrolle(Application& app, const Betriebslage& lage, std::int32_t anbauLnummer,
                                     std::int16_t jahr, std::int32_t feldstueck, std::int16_t teil, std::int16_t modus);

} // namespace fq
