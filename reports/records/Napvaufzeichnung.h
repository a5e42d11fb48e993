#pragma once

// The whole-farm nitrogen record of the Nitrate Action Programme Regulation (BGBl. II Nr. 495/2022, § 8 Abs. 1) for
// the crop years whose rules ask it (resources/law/Aufzeichnungspflicht.tsv, from 2023): the farmland and the
// farmland on which nitrogen was spread; the farm-manure N ex store that arose, was given, taken and spread; the N
// spread, field-applied and annual-effective; per crop and yield level the N need with the pre-crop effect and the
// areas; the harvest quantities of the arable crops; the areas that decide whether the record is due, and the
// items the record still lacks. One pure calculation, NapvAufzeichnungRechnen, over the rows NapvBestandLesen
// reads once; the fertiliser lines and harvests are those the field balance reads (Stickstoffbilanz.h), each line
// with the factors the nitrogen check gives it (data/Stickstoffgabe.h), so a dressing counts alike in the check,
// the balance and this record. The irrigation water and its N come from the measures whose kind is of BALIS
// category 10 ("Beregnung"), each on the area it treated; where the crop year's law deducts that N from the crop's
// need (data/Beregnung.h, from 2023), the need per crop deducts the water's N of its plots, as the nitrogen check
// counts it against the crop's limit.

#include "data/Aufzeichnungspflicht.h"
#include "reports/records/Stickstoffbilanz.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace fq {

class Application;
class Database;

// A cropping record's items beyond the balance's: its yield level (`Anbau.Ertragserwartung`, 1 low, 2 medium,
// 3 to 5 high 1 to 3; 0 none) and the N its previous crop leaves it, kg/ha, as the nitrogen check reckons it
// (`VorfruchtwirkungBerechnen`: the previous year's main crops' `VorfruchtwirkungN` on its field piece, or the
// effect entered by hand).
struct NaSchlag {
    int ertragsstufe = 0;
    double vorfruchtN = 0;
};
// A crop's fertilisation class, its row of the law's table of maxima (`Obergrenzenzeile`) and its own
// annual-effective N maxima by yield level (`NCC` to `NCC5`, kg/ha), which hold where the year's law has no table
// or the crop no row.
struct NaKultur {
    QString klasse;
    std::array<std::optional<double>, 5> hoechstN;
    QString obergrenzenzeile;
};

// One plot row of an irrigation measure: its cropping record, treated area (ha), water (m³/ha) and the water's
// nitrate (mg NO₃/l); a value the row does not hold is empty.
struct NaBeregnung {
    std::int32_t anbau = 0;
    double flaeche = 0;
    std::optional<double> wasser, nitrat;
};

struct NaBestand {
    NbBestand grund;                            // the year's cropping records, fertiliser lines and harvests
    std::map<std::int32_t, NaSchlag> schlaege;  // by cropping record
    std::map<std::int32_t, NaKultur> kulturen;  // by crop
    double anfall = 0;                          // kg N ex store the year's livestock gave
    double abgegeben = 0, uebernommen = 0;      // kg N ex store of the year's farm-manure transfers
    std::vector<NaBeregnung> beregnungen;       // the year's irrigation measures
    Betriebslage lage;                          // the farm's area and granted deviations, as the check reads them
};

// The N need of one crop at one yield level: its main-crop area, the maximum, the pre-crop N and the irrigation
// water's N on that area and the need (maximum over the area less both); no maximum where the crop has none at the
// level.
struct NaBedarf {
    QString kultur;
    int ertragsstufe = 0;
    double flaeche = 0;
    std::optional<double> hoechstN;   // kg/ha
    double vorfruchtN = 0;            // kg on the area
    double beregnungN = 0;            // kg on the area; 0 where the year's law does not deduct it
    std::optional<double> bedarf;     // kg on the area
};
struct NaErnte {
    QString kultur;
    double flaeche = 0;   // ha harvested with a quantity
    double tonnen = 0;
};

// What a plot lacks for the record; several may be set at once.
namespace nafehlt {
inline constexpr unsigned Ertragslage = 1;   // an arable main crop without a yield level
inline constexpr unsigned Erntemenge = 2;    // fertilised with N at a level above "mittel", no harvest quantity
// Fertilised so, a harvest line with a quantity but no delivery-note or weighing-slip number ("Lfs. / Ws. Nr.").
inline constexpr unsigned Wiegeschein = 4;
// The year's law gives the maxima by its table of crop rows, and the crop has no row: its own maxima stand in the
// need.
inline constexpr unsigned Obergrenzenzeile = 8;
// So, and the crop's row has no value at the record's yield level: its own maximum stands in the need.
inline constexpr unsigned ObergrenzeOhneWert = 16;
inline constexpr unsigned Alle[] = {Ertragslage, Erntemenge, Wiegeschein, Obergrenzenzeile, ObergrenzeOhneWert};
} // namespace nafehlt
struct NaLuecke {
    unsigned fehlt = 0;
    std::int32_t anbau = 0;
    QString feldstueck, schlag, kultur;
    // Wiegeschein: the measure row of the first harvest line without the number; Erntemenge: that of the first
    // harvest line without a weighed quantity, 0 where the plot has no harvest line.
    std::int32_t massnahme = 0;
    std::int32_t kulturschluessel = 0;   // Obergrenzenzeile: the crop's row (Kulturen.Lnummer)
};

struct NaAufzeichnung {
    int jahr = 0;
    double ln = 0;                 // ha of main crops
    double lnMitStickstoff = 0;    // ha of main crops on field piece parts where the year's lines spread N
    double wdAnfall = 0, wdAbgegeben = 0, wdUebernommen = 0, wdAusgebracht = 0;   // kg N ex store
    double ausgebracht = 0, feldfallend = 0, jahreswirksam = 0;                     // kg N
    double beregnungswasser = 0, beregnungsStickstoff = 0;                          // m³ and its kg N
    std::vector<NaBedarf> bedarf;  // by crop name in the language's alphabet, then level
    std::vector<NaErnte> ernten;   // arable crops with a harvest quantity, by name as `bedarf`
    Pflichtflaechen flaechen;      // what decides whether the record is due
    std::vector<NaLuecke> luecken; // in the order of the field pieces' numbers and parts
    bool jahrOffen = false;        // the crop year has not ended on the day of the run
};

// The record of the crop year `jahr` on the day `heute`.
NaAufzeichnung NapvAufzeichnungRechnen(const NaBestand& bestand, int jahr, const QDate& heute);

// Reads the year's rows (bound values); the livestock and each main crop's pre-crop effect through the program's
// data sources as the accumulation and the nitrogen check read them. A failure raises.
NaBestand NapvBestandLesen(Application& app, Database& db, int jahr);

} // namespace fq
