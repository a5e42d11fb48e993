#pragma once

// Whether a German farm is spared the records of § 10 Abs. 1 and 2 DüV (the need determination and the dressings)
// by § 10 Abs. 3 Nr. 4, up to 30 April 2020 by § 8 Abs. 6 Nr. 4 with § 10 Abs. 1 Satz 4 (rows of
// resources/law/DuevBefreiung.tsv): less than `Aufzeichnung.Befreiung.Flaeche` ha of farmland, at most
// `Aufzeichnung.Befreiung.Sonderkulturen` ha of vegetables, hops, wine or strawberries, a yearly accumulation of N
// from farm manure of at most `Aufzeichnung.Befreiung.Wirtschaftsduenger` kg, and no farm manure or digestate taken
// in from outside the farm. The records tell the first three: the main crops' area of the crop year (the areas of
// Nr. 1 and 2, ornamentals, nurseries, pure pasture, not deducted, so that a farm is never judged spared by an area
// the program cannot see), the area of the crops whose class `….Sonderkulturen.Klassen` lists or whose need row is
// a vegetable's (hops and wine have no class), and the livestock page's N into its farm manures
// (Wirtschaftsduengeranfall.h: on a German farm the N after the stall and storage losses of Anlage 2). The fourth
// the window names as the farmer's to confirm.

#include "data/Aufzeichnungspflicht.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace fq {

// What the farm's records say of the crop year.
struct Befreiungswerte {
    double flaeche = 0;               // ha of main crops
    double sonderkulturen = 0;        // ha of vegetables and strawberries
    double wirtschaftsduengerN = 0;   // kg N
};
// The open farm's figures of the crop year; the classes are those the rules count as special crops.
Befreiungswerte BefreiungswerteLesen(int jahr, const QStringList& klassen);

// The three limits the records can tell, in the order of the paragraph (a to c), each with the farm's value and
// whether it holds; `ausgenommen` where all three hold.
struct Aufzeichnungsbefreiung {
    std::vector<Pflichtgrund> gruende;
    bool ausgenommen = false;
};
// None where the rules of the day hold no exemption (before 2 June 2017, an Austrian farm).
std::optional<Aufzeichnungsbefreiung> AufzeichnungsbefreiungPruefen(const Rechtsstand& recht, const Befreiungswerte& werte);

// The § 10 window's paragraph on the exemption of the fertilisation year `jahr` (the rules of its last day for the
// farm), in the current language; empty where the rules hold none.
QString AufzeichnungsbefreiungText(int jahr, const Betriebslage& lage);

} // namespace fq
