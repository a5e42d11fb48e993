#pragma once

// Whether a farm must keep a nitrogen record of a crop year, and why, by the rows of
// resources/law/Aufzeichnungspflicht.tsv (Rechtsstand.h) read for the farm's area. The whole-farm record: a
// vegetable area from which it is due, a farmland or arable area over which it is due where the farm's area has
// one, and the share of permanent grassland and arable forage over which a farm keeps none (in the areas of
// Anlage 5 the share below which the record is due instead); the same rows give the day of the following year by
// which the record of the crop year is done and how many years it is kept. The field-level balance: the areas
// whose farms keep it and the programme measures whose participants keep it. A farm whose area is not set is
// decided in every area: where every area gives the same answer, that is the answer; otherwise the area decides.

#include "data/Rechtsstand.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace fq {

// The farm's areas of the crop year, in hectares.
struct Pflichtflaechen {
    double nutzflaeche = 0;               // the farmland (LN), alpine and common pastures not counted
    double acker = 0;
    double gemuese = 0;
    double gruenlandUndAckerfutter = 0;   // permanent grassland and arable forage
};

// The records whose duty the rows decide.
enum class Pflichtaufzeichnung {
    Napv,               // the whole-farm nitrogen record
    Stickstoffbilanz,   // the field-level nitrogen balance
};

// One rule the decision read: the rule, its limit, the farm's value it was held against and whether the farm
// passes it (for a rule that makes the record due: it is due by it; for the exemption: it exempts). A rule on the
// farm's situation names areas or programme measures instead of a limit and holds when the farm lies in one of
// them or takes part in one of them.
struct Pflichtgrund {
    QString regel;
    double grenze = 0;
    double wert = 0;
    bool trifft = false;
    QString quelle;
    QStringList namen;
    QDate ab, bis;   // the row's days (invalid: open)
    // The area whose own row it is; empty for a row of every area.
    QString gebiet;
};

struct Aufzeichnungspflicht {
    bool faellig = false;
    // The farm's area is not known ("alle"): the record was decided in every area (NapvGebiete()).
    bool gebietOffen = false;
    // The area not known, the areas answer differently: the area decides (faellig is false then), the record is
    // due in `faelligIn` and not in the others.
    bool gebietEntscheidet = false;
    QStringList faelligIn;
    // In the order the decision read them: the thresholds that make the record due, then the exemption; with the
    // area not known, each rule once for the rows of every area and once for each area's own row.
    std::vector<Pflichtgrund> gruende;
    QDate frist;              // the last day of the record of the crop year; invalid where the rows name none
    int aufbewahrungJahre = 0;
    QString fristQuelle, aufbewahrungQuelle;
};

// The decision on the record `art` for the crop year `jahr`; none where the year's rules ask no such record (up
// to 2022). The balance reads no areas.
std::optional<Aufzeichnungspflicht> AufzeichnungspflichtPruefen(Pflichtaufzeichnung art, int jahr,
                                                                 const Betriebslage& lage,
                                                                 const Pflichtflaechen& flaechen = {});

} // namespace fq
