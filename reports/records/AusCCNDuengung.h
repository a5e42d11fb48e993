#pragma once

// "Cross Compliance - Düngung": the window of the farm's Cross Compliance fertiliser record for one crop year.
// The nutrient (the nitrogen or the phosphorus record), the crop year, a coding, and two pairs of calculation
// bases: for nitrogen livestock on the reference day or as average stock, for phosphorus farm manure from the
// planned accumulation or the applied amounts; mineral fertiliser from the planned purchases or the applied
// amounts. The report tree's nodes "CC" and "Düngung" and the main window's entry
// "Aufzeichnungspflichten" open it. It offers the crop years of Cross Compliance, 2005 to 2022 (the rule
// "CC.Aufzeichnung" of resources/law/Programme.tsv); from 2023 the NAPV record takes its place.

#include "reports/records/Aufzeichnungsfenster.h"
#include "reports/records/Phosphorbericht.h"
#include "reports/records/Stickstoffbericht.h"

namespace fq {

// What a programme's fertiliser record window draws under its name and caption.
struct Duengungsfensterart {
    QString name;
    QString caption;
    const Stickstoffregeln& stickstoff;
    const Phosphorregeln& phosphor;
    // The law-table rule whose rows give the crop years the window offers; empty: every year.
    QString jahresregel;
};

class AusCCNDuengung : public Aufzeichnungsfenster {
public:
    explicit AusCCNDuengung(Application& app);

    Frame fraModus;
    OptionButton optN;
    OptionButton optP;
    Panel panentmistungssystem;
    Panel SSPanel5;
    OptionButton optstichtag;
    OptionButton optdurchschnitt;
    Panel SSPanel1;
    Panel SSPanel2;
    OptionButton optgeplant;
    OptionButton opttatsaechlich;

    // 1 nitrogen, 2 phosphorus; 0 before the nutrient option was applied.
    std::int16_t Auswertungsart() const { return m_art; }

    // Applies the nutrient option: the record kind and the captions of the first option pair.
    void knotensetzen();
    // The whole-farm nitrogen record of the chosen year, coding and bases.
    void berechnenduengungn();
    // The whole-farm phosphorus record of the chosen year, coding and bases.
    void berechnenduengungp();

protected:
    AusCCNDuengung(Application& app, const Duengungsfensterart& art);

    void OptionenLaden() override;
    void OptionenVorgeben() override;
    void Vorschau() override;

private:
    const Stickstoffregeln& m_stickstoff;
    const Phosphorregeln& m_phosphor;
    std::int16_t m_art = 0;
};

// " Auswertung ÖPUL 2007 - gesamtbetriebliche Auswertung": the same window over the ÖPUL 2007 rule sets, opened
// by the report tree's node "OEPUL2007", for the crop years of that programme (the rule "OEPUL2007.Aufzeichnung"
// of resources/law/Programme.tsv: 2007 to 2014).
class AusOepul2007 : public AusCCNDuengung {
public:
    explicit AusOepul2007(Application& app);
};

// Announces the record windows of this folder to the report tree.
void AufzeichnungenEinrichten();

} // namespace fq
