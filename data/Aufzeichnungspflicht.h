#pragma once

// Whether a farm must keep the whole-farm nitrogen record of a crop year, and why. The thresholds are rows of
// resources/law/Aufzeichnungspflicht.tsv (Rechtsstand.h), read for the farm's area: a vegetable area from which the
// record is due, a farmland or arable area over which it is due where the farm's area has one, and the share of
// permanent grassland and arable forage over which a farm keeps none (in the areas of Anlage 5 the share below
// which the record is due instead). The same rows give the day of the following year by which the record of the
// crop year is done and how many years it is kept.

#include "data/Rechtsstand.h"

#include <QDate>
#include <QString>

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

// One threshold the decision read: the rule, its limit, the farm's value it was held against and whether the
// farm passes it (for a threshold that makes the record due: it is due by it; for the exemption: it exempts).
struct Pflichtgrund {
    QString regel;
    double grenze = 0;
    double wert = 0;
    bool trifft = false;
    QString quelle;
};

struct Aufzeichnungspflicht {
    bool faellig = false;
    // The farm's area is not known ("alle"): only the thresholds of every area were read.
    bool gebietOffen = false;
    // In the order the decision read them: the thresholds that make the record due, then the exemption.
    std::vector<Pflichtgrund> gruende;
    QDate frist;              // the last day of the record of the crop year
    int aufbewahrungJahre = 0;
    QString fristQuelle, aufbewahrungQuelle;
};

// The decision for the crop year `jahr`; none where the year's rules ask no such record (up to 2022).
std::optional<Aufzeichnungspflicht> AufzeichnungspflichtPruefen(int jahr, const Betriebslage& lage,
                                                                 const Pflichtflaechen& flaechen);

} // namespace fq
