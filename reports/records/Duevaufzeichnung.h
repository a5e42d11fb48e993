#pragma once

// The records of § 10 DüV that a German farm keeps of a fertilisation year (the crop year of the actual plan):
// the farm totals of the year's dressings (total N, available N, P2O5) that § 10 (2) asks by 31 March of the
// following year and that are kept seven years (`Aufzeichnung.Summen.Frist`, `.Aufbewahrung` of
// resources/law/DuevAufzeichnung.tsv, from 1 May 2020), and what the record lacks: a dressing entered after the
// days its day's rules allow (`Aufzeichnung.Massnahme.Tage`, judged by the measure's first-save time,
// data/Erfassungszeit.h; a measure saved before that time was kept is not judged) and an organic dressing whose
// available N cannot be reckoned (no N content or no efficiency factor), and a plot given a significant amount
// (`Bedarf.Schwelle.N`, `.P2O5` per hectare and year, § 3 (2)) without a stored need determination
// (data/Duengebedarf.h), whose determinations also give the year's farm total of the need. One pure calculation over the rows
// DuevBestandLesen reads once; the fertiliser lines are those the field balance reads (Stickstoffbilanz.h), and an
// organic line's available N is the nitrogen check's: by the least efficiency of DüV Anlage 3 on the dressing's day
// for the plot's land use (arable land or grassland, `Wirkung.jahreswirksam.Acker.*`, `….Gruenland.*`), where the
// day has the ordinance's rules, else by the line's own factors.
//
// The totals are split as Anlage 5 part 2 asks, by the kind the farm gives each fertiliser (`Dünger.Art`, DaArtDerZeile):
// a kind that tells no line of the form counts under "Sonstige" and its dressing is named (dafehlt::Duengerart).
// Grazing is not recorded by the program, and soil improvers, growing media, plant aids and waste for disposal have no
// kind of their own: the farm records them as "Sonstiger Dünger". The legumes' N fixation is the harvest times the
// harvest good's fixation (`Erntegüter.FixierungN`, as the nutrient comparison counts it).

#include "data/Duengebedarf.h"
#include "data/Rechtsstand.h"
#include "reports/records/Stickstoffbilanz.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace fq {

class Database;

// A measure row that carries fertiliser lines: its day and the time it was first saved (invalid: not kept).
struct DaMassnahme {
    QDate tag;
    QDateTime erfasst;
};

struct DaBestand {
    NbBestand grund;                                 // the year's cropping records and fertiliser lines
    std::map<std::int32_t, DaMassnahme> massnahmen;  // by measure row
    // By cropping record: the need of its stored determination (lines 12 and 13), kg N/ha.
    std::map<std::int32_t, double> bedarf;
    // By cropping record: the phosphate need of its stored determination (§ 4 Abs. 3, from 1 May 2020), kg P2O5/ha.
    std::map<std::int32_t, double> phosphatbedarf;
    // The cropping records of grassland (the crop's class), whose dressings count by Anlage 3's grassland column.
    std::set<std::int32_t> gruenland;
    // The main-crop records on field pieces in a red area under § 13a, and the year's dressings per plot
    // (AufgebrachterStickstoff), whose averages establish the exemption from the red plots' 20 % cut.
    std::set<std::int32_t> rot;
    std::vector<Flaechengabe> gaben;
    Betriebslage lage;
    // The main-crop records on field pieces in a yellow area (§ 13a Abs. 1 Satz 1 Nr. 4, eutrophic waters), the
    // set-aside records (`Anbau.Stillegung`), and the kg N fixed per 100 kg of a harvest good.
    std::set<std::int32_t> gelb;
    std::set<std::int32_t> stillegung;
    std::map<std::int32_t, double> fixierung;
};

// The lines of Anlage 5 part 2 a fertiliser line counts in: mineral fertilisers (lines 1), farm manure of animal
// origin (2 with its available N in 3), other organic fertilisers (5 with 6; phosphate 4) and "Sonstige" (12; 9).
enum class DaArt { Mineral, Wirtschaftsduenger, Organisch, Sonstige };
inline constexpr std::size_t DaArten = 4;

// A line's kind by its fertiliser's: mineral (Art 0), farm manure (1), crop residues (2) and another fertiliser that
// names its row of DüV Anlage 3 (3 with `Dünger.Anlage3`) as other organic fertilisers; any other under "Sonstige".
DaArt DaArtDerZeile(const NbDuengung& d);

struct DaNaehrstoffe {
    double gesamtN = 0, verfuegbarN = 0, phosphat = 0;   // kg
};

// A plot of the year in an area of § 13a DüV, for the record's marks.
struct DaGebietsschlag {
    QString feldstueck, schlag, kultur;
    QString gebiet;    // "rot", "gelb" (DuevGebiete)
    double flaeche = 0;
};

// What a dressing or a plot lacks for the record; a dressing's two may be set at once.
namespace dafehlt {
inline constexpr unsigned Verspaetet = 1;         // entered after the days the rules allow
inline constexpr unsigned VerfuegbarerN = 2;      // an organic fertiliser without its available N
inline constexpr unsigned Bedarfsermittlung = 4;  // a plot given a significant amount without a determination
inline constexpr unsigned Duengerart = 8;         // a fertiliser whose kind tells no line of Anlage 5
inline constexpr unsigned Alle[] = {Verspaetet, VerfuegbarerN, Bedarfsermittlung, Duengerart};
} // namespace dafehlt

// One measure row (one dressing on one plot) or, for Bedarfsermittlung, one plot (massnahme 0, no day) that lacks an
// item.
struct DaLuecke {
    unsigned fehlt = 0;
    std::int32_t massnahme = 0, anbau = 0;
    QString feldstueck{}, schlag{}, kultur{};
    QDate tag{};
    QDate erfasst{};     // Verspaetet: the day it was entered
    int tage = 0;        // Verspaetet: the days the rules allow
    QString quelle{};    // Verspaetet: their source
};

struct DaAufzeichnung {
    int jahr = 0;
    double flaeche = 0;             // ha of the fertilised records
    double gesamtN = 0;             // kg total N
    double verfuegbarN = 0;         // kg available N (mineral N whole, organic by the check's factors)
    double phosphat = 0;            // kg P2O5
    double bedarf = 0;              // kg N: the determined need of the year's records
    std::optional<double> phosphatbedarf;   // kg P2O5: the same of phosphate, where a determination gives it
    QString betrieb, betriebsnummer;
    double betriebsflaeche = 0;     // ha of the year's main crops: the farm's agricultural area
    std::array<DaNaehrstoffe, DaArten> arten{};   // the totals by DaArt
    double leguminosen = 0;         // kg N fixed by legumes (line 11)
    // Line 14: the total N of organic and organic-mineral fertilisers per hectare of the farm's area as § 6 Abs. 4
    // counts it (set-aside areas out where `Duev.Organisch.Abzug` says so); none without area.
    std::optional<double> organischJeHektar;
    std::vector<DaGebietsschlag> gebietsschlaege;   // red ones first, each in the order of the field pieces
    std::vector<DaLuecke> luecken;  // in the order of the field pieces' numbers, parts and the dressings' days
    QDate frist;                    // by when the totals are recorded; invalid where the year's rules ask none
    int aufbewahrungJahre = 0;
    QString fristQuelle, aufbewahrungQuelle;
    bool jahrOffen = false;         // the year has not ended on the day of the run
    // The red plots' available N in kg (every line of the year on their field pieces and parts) and the sum of
    // their needs cut by § 13a Abs. 2 Nr. 1, where the cut holds (BetriebsbedarfSummieren: until the year's end
    // establishes the exemption) and every red plot given N has a determination; the red plots may not exceed it.
    std::optional<double> rotVerfuegbarN, rotVerringert;
};

DaAufzeichnung DuevAufzeichnungRechnen(const DaBestand& bestand, int jahr, const QDate& heute);

// Reads the year's rows (bound values) and the farm's situation; a failure raises.
DaBestand DuevBestandLesen(Database& db, int jahr);

// The rule whose rows give the years the record is offered for.
inline const QString DuevAufzeichnungJahresregel = QStringLiteral("Aufzeichnung.Summen.Frist");

} // namespace fq
