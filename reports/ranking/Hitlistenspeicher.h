#pragma once

// The memory of one ranking list: a head per ranking row (what the row stands for, its areas) and 87 double
// values per row, row 0 the per-hectare totals, and the absolute totals. The preparation (Hitlistenbericht) opens
// the rows and adds the measures and site values into the newest one; Summen turns the collected amounts into
// per-hectare values, derives prices, sums, margins, profit and the per-labour-hour figures, totals the list and
// orders it; the hand-over reads the rows under the column names of SpaltenTextSetzen.
//
// Columns (hl::): 1 to 49 money, quantities, hours and the figures derived from them, 50 to 60, 75 and 76 the site
// and programme values (value times plot area while collected), 61 to 68 nutrients and seed quantity, 69 to 74
// seeding and harvest data (set, never divided), 77 to 79 farm data of the hand-over, 80 to 85 the harvest
// qualities, 86 the pre-crop key.

#include "data/Einheitgewicht.h"
#include "platform/runtime/Variant.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace fq {

namespace hl {
constexpr int Spalten = 87;                 // columns 0 to 86
constexpr int ErnteErloes = 1, ErnteMenge = 2, ErntePreis = 3;
constexpr int RueckstandErloes = 4, RueckstandMenge = 5, RueckstandPreis = 6;
constexpr int NebenErloes = 7, NebenMenge = 8, NebenPreis = 9;
constexpr int Ausgleichszahlung = 10;
constexpr int Saatgut = 15, Duenger = 16, Handelsduenger = 17, SonstigeDuenger = 20;
constexpr int Pflanzenschutz = 21, Herbizide = 22, SonstigePflanzenschutzmittel = 28;
constexpr int VariableMaschinen = 34, VariableLohn = 35, SonstigeVariable = 36;
constexpr int Arbeitsstunden = 42, FixeMaschinen = 43, SonstigeFixe = 44;
constexpr int Entfernung = 50, Hoehe = 51, Niederschlag = 52, BKZ = 53, Oepul = 54, Bio = 55, Reduktion = 56;
constexpr int Arbeitszeitfaktor = 57, Ertragserwartung = 58, Praemienstatus = 59, Stilllegung = 60;
constexpr int AnrechenbarerN = 61, DirekterN = 62, Phosphat = 63;
constexpr int Saatmenge = 68, Saatdatum = 69, Saatstufe = 70, Saatart = 71, Saatform = 72, TKG = 73;
constexpr int Erntedatum = 74, Zwischenfrucht1 = 75, Zwischenfrucht2 = 76;
constexpr int Betriebsnummer = 77, BetriebName = 78, Telefon = 79;
constexpr int Feuchtigkeit = 80, Staerke = 85, Vorfrucht = 86;
constexpr int Qualitaeten = 6;              // columns 80 to 85
constexpr int Kilogrammspalten = 4;         // ErnteMenge, RueckstandMenge, NebenMenge, Saatmenge
} // namespace hl

struct HitlisteKopfsatz {
    std::int16_t Frucht = 0;
    std::int16_t Nutzungsart = 0;
    std::int16_t Jahr = 0;
    std::int32_t Feldstueck = 0;
    std::int16_t FeldstueckNummer = 0;
    QString FeldstueckBezeichnung;
    std::int16_t Teil = 0;
    std::int32_t Kultur = 0;
    std::int16_t KulturNummer = 0;
    QString KulturBezeichnung;
    std::int32_t Sorte = 0;
    std::int16_t SorteNummer = 0;
    QString SorteBezeichnung;
    Currency Flaeche;               // the row's area: the plot's, or the sum of the row's cropping records
    Currency Hauptfruchtflaeche;    // the part of it under main crops
};

using Hitlistenwerte = std::array<double, hl::Spalten>;

class Hitlistenspeicher {
public:
    // 1 one row per cropping record, 2 per crop, 3 per variety.
    std::int16_t Gruppierung = 1;
    // Elements 0 to n; element 0 holds the area sums after Summen.
    std::vector<HitlisteKopfsatz> HitlisteKopf{1};
    std::vector<Hitlistenwerte> HitlisteWerte{1};
    Hitlistenwerte HitlisteGesamt{};
    // Per row, the plot areas of the harvest lines that carried each quality (columns 80 to 85): the quality
    // columns are the mean over those lines weighted by their area, not by the whole row's.
    std::vector<std::array<double, hl::Qualitaeten>> Qualitaetsflaechen{1};
    // Per row (row 0 the totals after Summen) whether each column of kilograms of items stands for a weight.
    std::vector<std::array<Gewichtsangabe, hl::Kilogrammspalten>> Gewichte{1};

    int HitlisteAnzahl() const { return int(HitlisteKopf.size()) - 1; }
    // A new run: no rows.
    void leeren();
    // Appends row n + 1 with its head, every value 0.
    void zeileAnfuegen(const HitlisteKopfsatz& kopf);
    // The newest row and its head.
    Hitlistenwerte& zeile() { return HitlisteWerte.back(); }
    HitlisteKopfsatz& kopf() { return HitlisteKopf.back(); }
    // Adds to a column of the newest row; an absent value leaves it as it was.
    void addieren(int spalte, const std::optional<double>& wert);
    // Adds the kilograms `kg` of a line to a column of kilograms of the newest row and notes its weight (the
    // kilograms per unit of its unit, none for a unit without weight).
    void kilogrammAddieren(int spalte, const std::optional<double>& kilogrammJeEinheit, const std::optional<double>& kg);
    // Column `spalte` of row `zeile` (HitlisteWerte) or of the absolute totals (HitlisteGesamt, zeile -1) as the
    // report receives it: none for a column of kilograms, and the price per kilogram derived from it, that only
    // lines without weight made.
    std::optional<double> wert(int zeile, int spalte) const;
    // A harvest quality measured on `flaeche` hectares into its column 80 to 85.
    void qualitaetAddieren(int spalte, double wert, double flaeche);

    // Totals, per-hectare values, dependent columns and the order of the rows: `sortierung` is the position of
    // the sort entry (0 by the grouping's key, 1 to 49 the value column, 50 area, 51 year, 52 field, 53 crop,
    // 54 variety; any other: the order of building). A row or a total without area is 0 per hectare.
    void Summen(int sortierung, bool aufsteigend);

private:
    void ordnen(int sortierung, bool aufsteigend);
};

// The prices, sums, margins, profit and per-labour-hour figures of one row of values from its amounts.
void AbhaengigeSpalten(Hitlistenwerte& w);

// The name of column 1 to 86 ("Erntegut Erlös", ...), as the report knows it after "Spalten." and "Gesamt.";
// empty for any other number.
QString SpaltenTextSetzen(int spalte);

} // namespace fq
