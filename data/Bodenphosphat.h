#pragma once

// The phosphate a field piece's soil holds by its analysis (§ 4 Abs. 4 Satz 1 Nr. 2 DüV: representative samples of
// every plot of one hectare or more, at least every six years), as the cropping record's page "Bodenuntersuchung"
// keeps it: the day (`Datum1`), the figure (`P1`, whole mg per 100 g of soil) and, on a German farm, the method
// the laboratory used (`Phosphatmethode`), by which § 3 Abs. 6 sets its limit. The limit of a method is the rule
// `Duev.Phosphat.Boden.<Methode>` of resources/law/DuevKontrolle.tsv in mg P2O5 per 100 g.

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace fq {

class Database;
class Rechtsstand;

// The methods a German farm can name for the phosphate figure; EUF's limit (3.6 mg P per 100 g) is finer than
// the whole milligrams the analysis keeps, so it is not offered.
QStringList Phosphatmethoden();

struct Bodenphosphat {
    long anbau = 0;     // the cropping record that keeps the analysis
    QDate tag;
    double p2o5 = 0;    // mg P2O5 per 100 g of soil
    QString methode;    // one of Phosphatmethoden(), empty where the farmer named none
};

// The newest analysis with a phosphate figure on the field piece in the actual plan, from crop year `jahr` back
// over `jahre` crop years (the crop year included); of one crop year the analysis of the latest day.
std::optional<Bodenphosphat> BodenphosphatSuchen(const Database& db, long feldstueck, int jahr, int jahre);
std::optional<Bodenphosphat> BodenphosphatSuchen(long feldstueck, int jahr, int jahre);

// How § 3 Abs. 6 judges the analysis by the rules of a day: the limit of its method and whether the figure is
// above it (the phosphate dressings then limited to the crops' expected removal); none where the rules have no
// limit for the method (before the ordinance, no method named).
struct Phosphatgrenze {
    double grenze = 0;   // mg P2O5 per 100 g
    bool ueberschritten = false;
    QString quelle;
};
std::optional<Phosphatgrenze> PhosphatgrenzeDerProbe(const Rechtsstand& recht, const Bodenphosphat& probe);

} // namespace fq
