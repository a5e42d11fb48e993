#pragma once

// The agri-environment programme's catch-crop variants ("Begrünung von Ackerflächen – Zwischenfruchtanbau") by
// application year, from the law tables (resources/law/Begruenung.tsv): which variants a year offers, and for each
// its last sowing day, its first breaking day, the least duration where it asks one, and whether mineral nitrogen
// and plant protection are banned in its green-cover period. The cropping record keeps the variant chosen as in the
// aid application (`Anbau.Begruenungsvariante`, 0 or empty none); the check of a record is Begruenungskontrolle.h.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace fq {

// The rules of one variant in one application year, its days as dates of that year (a breaking day before the
// sowing day lies in the next year).
struct Begruenungsvariante {
    int nummer = 0;
    QDate anlageSpaetestens;
    QDate umbruchFruehestens;
    int mindesttage = 0;   // 0: the variant asks for no least duration
    bool pflanzenschutzVerboten = false;
    bool mineralstickstoffVerboten = false;
    QString quelle;        // the source the findings cite

    // The end of the green-cover period of a catch crop sown on `anlage` (invalid: not sown): the first day it may
    // be broken up.
    QDate umbruchAb(const QDate& anlage) const;
};

// The variants the programme offers in the application year, in their order; empty before the programme of 2023.
QStringList BegruenungsvariantenIm(int jahr);

// The rules of a variant in the application year; none when the year has no such variant.
std::optional<Begruenungsvariante> BegruenungsvarianteIm(int jahr, int nummer);

} // namespace fq
