#pragma once

// The memory of one field sheet: the header of the plot being printed, its lines in blocks and each block's sums.
// The driver fills the header, the line writer appends lines and adds up sums, the hand-over reads everything.
//
// Blocks: 0 the sample line that starts every plot's hand-over, 9 the measure's own line (machines, labour),
// 1 seed, 2 fertiliser, 3 plant protection, 4 other articles, 5 harvest goods, 6 crop residues, 7 side services,
// 8 compensation payments; 10 is reset with the others and never filled. Lines of a block count from 1; line 0
// of a block is the record the hand-over writes with the sample values. A block holds as many lines as its plot
// needs.

#include "data/Einheitgewicht.h"
#include "reports/fieldsheet/Zeilenbloecke.h"

#include <QString>
#include <array>
#include <cstdint>

namespace fq {

struct SchlagblattZeile {
    QString Datum;
    QString Bezeichnung;
    QString Saatstufe;
    QString Saatform;
    QString Saatart;
    double AufwandmengeInProzent = 0;
    double AufwandmengeProHa = 0;
    double AufwandmengeProSchlag = 0;
    double KostenProEinheit = 0;
    double KostenProHa = 0;
    double KostenProSchlag = 0;
    double NOepul = 0;
    double N = 0;
    double P = 0;
    double K = 0;
    double TKG = 0;
    double Flaeche = 0;      // held with four decimals, as the areas are stored
    double bFlaeche = 0;
    QString Einheit;
    QString RechnungsNummer;
    QString LieferscheinNummer;
    double TGKProM2 = 0;
    QString Art;
    QString DuengerNPK;
    QString Zusatztext;
    QString Zusatztext2;
    double MaschinenHProHa = 0;
    double MaschinenHProSchlag = 0;
    double MaschinenEuroProHa = 0;
    double MaschinenEuroProSchlag = 0;
    double ArbeitskraftHProHa = 0;
    double ArbeitskraftHProSchlag = 0;
    double ArbeitskraftEuroProHa = 0;
    double ArbeitskraftEuroProSchlag = 0;
    QString Maschinen;
};

// Summe[1..9] the block's totals for the plot (handed over), Laufend[1..9] what the row or measure being
// evaluated contributes. Index 0 and 3 are never handed over. `gewicht` notes whether the kilograms of Summe[1]
// and Summe[2] stand for a weight: a block of lines without weight only has none. `ungewogen` names the items
// whose lines the block's nutrient totals left out for want of a weight.
struct SchlagblattSumme {
    std::array<double, 10> Summe{};
    std::array<double, 10> Laufend{};
    Gewichtsangabe gewicht;
    UngewogenePosten ungewogen;
};

struct SchlagblattKopf {
    QString ErnteJahr = QStringLiteral("0");
    QString SchlagNr = QStringLiteral("0");
    QString SchlagBezeichnung;
    std::int16_t Teil = 0;
    std::int16_t KulturNr = 0;
    QString Kulturbezeichnung;
    std::int16_t SorteNr = 0;
    QString SorteBezeichnung;
    QString Vorfrucht1, Vorfrucht1Jahr;
    QString Vorfrucht2, Vorfrucht2Jahr;
    QString Vorfrucht3, Vorfrucht3Jahr;
    double Teilflaeche = 0;
    std::int16_t EC = 0;
    std::int16_t AZFakt = 0;
    QString Fruchtart = QStringLiteral("0");
    // The programme sheets' crop data: the crop's usage type and the record's yield level, as text.
    QString Nutzungsart;
    QString Ertragslage;
};

namespace block {
constexpr int Muster = 0;
constexpr int Saatgut = 1;
constexpr int Duenger = 2;
constexpr int Pflanzenschutz = 3;
constexpr int Artikel = 4;
constexpr int Erntegut = 5;
constexpr int Ernterueckstand = 6;
constexpr int Nebenleistung = 7;
constexpr int Ausgleichszahlung = 8;
constexpr int Massnahmen = 9;
} // namespace block

class Schlagblattpuffer : public Zeilenbloecke<SchlagblattZeile> {
public:
    Schlagblattpuffer();

    SchlagblattKopf Kopf;
    std::array<SchlagblattSumme, block::Anzahl> Summen{};

    // Auswahl 1 clears all eighteen values of the block's sums, 2 only the running half, others nothing.
    void NullDatensatz(int auswahl, int block);
};

} // namespace fq
