#pragma once

// The memory of one contribution-margin group (a cropping record, a crop or a variety): the line records of its
// input lines in 22 blocks, the two group tables of its sums and its header. The measure evaluation
// (Deckungsbeitragszeilen) fills lines and sums, the scheme reads them and reuses the scratch lines; each group
// starts with Variablen. The buffer belongs to the report run that owns it.
//
// Blocks: 1 harvest goods, 2 crop residues, 3 side services, 4 compensation payments, 5 seed, 6 to 9 mineral
// fertiliser, farm manure, crop residues as fertiliser, other fertilisers, 10 to 16 plant protection of the groups
// herbicides, insecticides, fungicides, growth regulators, seed dressings, wetting agents, others, 17 variable
// machine costs, 18 variable labour costs, 19 other variable costs, 20 fixed machine costs, 21 other fixed costs.
// Lines of a block count from 1; line 0 of a block is the scheme's scratch line, line 0 of block 0 the designer's
// sample and line 1 of block 0 the scratch line of the scheme's overall lines. A block holds as many lines as its
// group needs.
//
// Group tables, columns 1 to 35 (index 0 unused): DBGruppenwerte1 money, DBGruppenwerte2 the quantities that
// belong to them, in kilograms (see dbspalte). Sums are double and never rounded.

#include "platform/runtime/Variant.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace fq {

class Recordset;

struct DBZeile {
    std::int16_t FelderAusblenden = 0;       // -1: the project hides the line's amounts
    QString Bezeichnung1;
    QString Bezeichnung2;
    QString Bezeichnung3;
    QString Bezeichnung4;
    QString Bezeichnung5;
    QString StatusAusgabeDatenblock1;        // "Anfang" opens a framed summary, "Ende" closes it
    QString StatusAusgabeDatenblock2;
    QString StatusAusgabeDatenblock3;
    QString StatusAusgabeDatenblock4;
    QString StatusAusgabeDatenblock5;
    std::int32_t AnzahlBelege = 0;           // fertiliser and plant protection entered per hectare: quantity × price
    QString Einheit;
    Currency PreisProEinheit;
    Currency MengeEinheitProHa;
    Currency MengeEinheitProSchlag;
    std::int32_t MassnahmenArt = -1;         // the measure type a machine or labour line collects; -1 none; not printed
    Currency BetragProHa;
    Currency BetragProSchlag;
    Currency Flaeche;
    Currency TM;
    Currency BetragProAKH;
    Currency BetragProKgErntegut;
    Currency KostenProHaInKgErntegut;
    Currency KostenProKgTM;
    Currency KostenProMjMe;
    Currency KostenProMjNel;
};

struct DBKopfsatz {
    QString Erntejahr;                // grouping by crop or variety: the group's years
    QString FeldstueckNummer;         // grouping by crop or variety: the group's fields per year
    QString FeldstueckBezeichnung;
    std::int32_t Teil = 0;            // grouping by crop or variety: the number of cropping records
    std::int32_t KulturNummer = 0;
    QString KulturBezeichnung;
    std::int32_t SorteNummer = 0;
    QString SorteBezeichnung;
    std::int32_t VorfruchtKulturNummer = 0;
    QString VorfruchtKulturBezeichnung;
    std::int32_t VorfruchtSorteNummer = 0;
    QString VorfruchtSorteBezeichnung;
    Currency GesamtFlaeche;           // 0 when grouping by field
    Currency TeilFlaeche;
};

namespace dbblock {
constexpr int Ueberblick = 0;
constexpr int Erntegut = 1;
constexpr int Ernterueckstand = 2;
constexpr int Nebenleistung = 3;
constexpr int Ausgleichszahlung = 4;
constexpr int Saatgut = 5;
constexpr int Mineralduenger = 6;            // 6 + the fertiliser's kind 0 to 3
constexpr int SonstigeDuenger = 9;
constexpr int Herbizide = 10;                // 10 + the product group 0 to 6
constexpr int SonstigePflanzenschutzmittel = 16;
constexpr int VariableMaschinen = 17;
constexpr int VariableLohn = 18;
constexpr int SonstigeVariable = 19;
constexpr int FixeMaschinen = 20;
constexpr int SonstigeFixe = 21;
constexpr int Anzahl = 22;
} // namespace dbblock

namespace dbspalte {
constexpr int Erntegut = 1;                  // 1 to 5: the blocks' own columns
constexpr int Ausgleichszahlung = 4;
constexpr int Saatgut = 5;
constexpr int Duenger = 6;                   // all fertilisers; the kinds in block + 1 (7 to 10)
constexpr int Pflanzenschutz = 11;           // all products; the groups in block + 2 (12 to 18)
constexpr int VariableMaschinen = 19;
constexpr int VariableLohn = 20;
constexpr int Arbeitsstunden = 21;
constexpr int SonstigeVariable = 22;
constexpr int EntzugN = 23;                  // DBGruppenwerte1 23 to 33: withdrawal, kg N, P, K, C, M, S, B, Cu, Zn, Mn, Fe
constexpr int Trockenmasse = 23;             // DBGruppenwerte2 23 kg dry matter, 24 MJ ME, 25 MJ NEL
constexpr int MjMe = 24;
constexpr int MjNel = 25;
constexpr int FixeMaschinen = 34;
constexpr int SonstigeFixe = 35;
constexpr int Anzahl = 36;
} // namespace dbspalte

class Deckungsbeitragspuffer {
public:
    Deckungsbeitragspuffer();

    // Item lines per block in the current group (entry 0 unused).
    std::array<std::int32_t, dbblock::Anzahl> DBZeilenAnzahl{};
    std::array<double, dbspalte::Anzahl> DBGruppenwerte1{};
    std::array<double, dbspalte::Anzahl> DBGruppenwerte2{};
    DBKopfsatz DBKopf;
    // The group's area in hectares: the teilfläche of its cropping records.
    double Flaeche = 0;

    // Line (block, zeile): both 0 the designer's sample line, otherwise the empty line. The block grows to hold
    // the line; a block outside 0 to 21 or a negative line raises 9.
    void NeuesObject(int block, int zeile);
    // A group starts with the cropping record current in `anbau`: its area (an empty one counts 0), the group
    // tables at 0, blocks 1 to 21 without item lines. Block 0 and the header stay.
    void Variablen(Recordset& anbau);
    // A further cropping record of the group: its area is added.
    void Variablen2(Recordset& anbau);

    // Line (block, zeile); 9 outside what the block holds.
    DBZeile& DBZeilen(int block, int zeile);
    const DBZeile& DBZeilen(int block, int zeile) const;
    // The block's next item line, initialised empty.
    DBZeile& zeileAnfuegen(int block);

private:
    std::array<std::vector<DBZeile>, dbblock::Anzahl> m_zeilen;
};

} // namespace fq
