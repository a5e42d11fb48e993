#pragma once

// The nitrogen need of a German plot (a cropping record of the actual plan) by § 4 DüV and the scheme of Anlage 4
// Tabelle 1: the crop's need value at its table's yield level (Tabelle 2 for arable crops, Tabelle 4 for
// vegetables, the rows `Bedarf.Acker.<Zeile>` and `Bedarf.Gemuese.<Zeile>` of resources/law/DuevBedarf.tsv), the
// crop tied to its row by `Kulturen.Bedarfszeile` ("Acker.winterweizen_ab"), corrected by the difference of the
// plot's recorded yields (Tabelle 3 or 5), less the soil's mineral N, the humus, last year's organic N, the pre-crop
// and the catch crop, plus film or fleece, less the autumn N given to rape or barley where the day's rules say so.
// From 1 May 2020 the phosphate need (§ 4 Abs. 3) beside it, from the P2O5 contents of Anlage 7.
// Grassland and multi-cut forage (§ 4 Abs. 2, the scheme of Tabelle 8) by the use's row of Tabelle 9
// (`Bedarf.Gruenland.<Zeile>`), corrected by the dry-matter yield and crude protein the farmer enters (Tabelle 10),
// less last year's organic N, the soil's supply (Tabelle 11) and the legumes' (Tabelle 12).
// Every factor is a row of the day the need is determined on; the scheme is this file's. A determination is
// stored (table Duengebedarf) and read by the nitrogen check and the records.

#include "data/Bodenphosphat.h"
#include "data/Rechtsstand.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace fq {

class Database;

// What a determination starts from. The references to the law's rows are the rule names without "Bedarf."
// ("Acker.winterweizen_ab", "Vorfrucht.feldgras", "Zwischenfrucht.leguminosen_fruehjahr", or for a vegetable
// crop before in the same year "Gemuese.blumenkohl"; "Gruenlandboden.unter8", "Leguminosen.kleegras_je10").
struct Bedarfsangaben {
    QString zeile;                         // the crop's row of Tabelle 2 or 4, or the use's of Tabelle 9
    QString abfuhrzeile;                   // the crop's row of Anlage 7 (`Kulturen.Abfuhrzeile`), for the P2O5 need
    int erntejahr = 0;
    bool rot = false;                      // the plot lies in an area under § 13a Abs. 1 Satz 1 Nr. 1 to 3
    std::map<int, double> ertraege;        // the recorded yields in dt/ha by harvest year
    // The years the farmer chose to count with the yield of the year before (Tabelle 3 Vorbemerkung 1 lets him where
    // a year is more than `Bedarf.Ertragsabweichung` per cent off it); a year not so far off keeps its own.
    std::vector<int> ersatzjahre;
    std::optional<double> nmin;            // kg N/ha in the sampled depth
    std::optional<double> humus;           // per cent
    double organischVorjahr = 0;           // kg total N/ha of organic fertilisers other than compost last year
    std::array<double, 3> kompost{};       // kg total N/ha of compost one, two and three years before
    QString vorfrucht, zwischenfrucht;
    // Where no determination is stored yet: the name of the field piece's main crop of the year before that the
    // pre-crop was proposed from, and the catch crop's of the autumn before (empty: none proposed).
    QString vorfruchtAus, zwischenfruchtAus;
    double folie = 0;                      // kg N/ha asked for film or fleece
    // kg available N/ha given to the crop in the autumn before (§ 6 Abs. 9 Satz 1 Nr. 1), summed from the record's
    // dressings (mineral N whole, organic by DüV Anlage 3 on each dressing's day, as the nitrogen check counts it)
    double herbstgabe = 0;
    double nachtrag = 0;                   // kg N/ha of an excess after later circumstances
    // Grassland and multi-cut forage: the dry-matter yield (dt TM/ha) and crude protein (% of the dry matter) on
    // average of the years before, the soil's row of Tabelle 11, the legumes' row of Tabelle 12 and, for a row
    // counted per 10 % of the yield, the legumes' share of the yield in per cent.
    std::optional<double> trockenmasse, rohprotein, leguminosenanteil;
    QString bodenvorrat, leguminosen;
    // The soil's available phosphate (§ 4 Abs. 3 Satz 1 Nr. 2): the field piece's latest analysis of the crop year
    // and the years `Duev.Phosphat.Boden.Jahre` before, which the phosphate line names with the limit of § 3 Abs. 6.
    std::optional<Bodenphosphat> bodenphosphat;
};

// One line of the scheme: its number in Tabelle 1 or 8 (0 for the autumn line of § 4 Abs. 1 Satz 2 Nr. 7, which the
// table has no number for), its caption's text key (form "Duengebedarf"), the value (none where the line has
// none), the rule's source and a note (the years replaced, a capped addition).
struct Bedarfslinie {
    int nummer = 0;
    QString element;
    std::optional<double> wert;
    QString quelle;
    QString hinweis;
};

struct Bedarfsermittlung {
    std::vector<Bedarfslinie> linien;      // the lines in the table's order
    double bedarf = 0;                     // line 12 (grassland: 14), kg N/ha, never below 0
    double nachtrag = 0;                   // line 13 (grassland: 15) as allowed
    // Why the need cannot be determined (no row of the crop, a value the table lacks): the need is not given then.
    QStringList fehler;
    // What was limited and why: an addition above the highest, an excess above its cap, film above its cap.
    QStringList begrenzt;
    std::vector<int> ersetzteJahre;        // the years whose yield its predecessor's replaced
    std::vector<int> ersetzbareJahre;      // the years the farmer may have replaced so, chosen or not
    std::optional<double> ertragsmittel;
    // The phosphate need of § 4 Abs. 3 (from 1 May 2020) in kg P2O5/ha: the yield the N need reckons with (line 4,
    // grassland's line 5, else the table's yield level) times the main product's P2O5 content of Anlage 7; no
    // line on a day without `Bedarf.Phosphat`, a line without value for a crop without its row of Anlage 7.
    std::optional<Bedarfslinie> phosphat;
    bool ermittelt() const { return fehler.isEmpty(); }
};

// The average of the recorded yields that counts (Tabelle 3 Vorbemerkung 1): the last `Bedarf.Ertragsjahre` years
// before the crop year, on a red plot the years `Bedarf.Ertragsjahre.rot`; a year whose recorded yield is more than
// `Bedarf.Ertragsabweichung` per cent off the recorded yield of the year before, up or down, may count with that
// year's ("kann"): it does where the farmer chose so (`Bedarfsangaben::ersatzjahre`), else with its own. None
// without a recorded yield in those years.
struct Ertragsmittel {
    std::optional<double> mittel;
    std::vector<int> jahre;                // the years that count, with a yield
    std::vector<int> ersetzt;              // the years replaced by their predecessor
    std::vector<int> ersetzbar;            // the years so far off their predecessor, replaced or not
};
Ertragsmittel ErtragsmittelBestimmen(const Rechtsstand& recht, const Bedarfsangaben& a);

// The scheme on the rules `recht` (of the day of the determination, for the farm's country).
Bedarfsermittlung DuengebedarfErmitteln(const Rechtsstand& recht, const Bedarfsangaben& a);

// A plot's determined need in the farm's sum: its area in ha, its need (lines 12 and 13), whether it lies in a
// red area, and its phosphate need in kg P2O5/ha where it was determined.
struct Flaechenbedarf {
    double flaeche = 0;
    double bedarf = 0;
    bool rot = false;
    std::optional<double> phosphat{};
};
// A plot's dressings of the crop year: its area in ha, the total N and of it the N of mineral fertilisers it was
// given in kg N/ha, and whether it lies in a red area.
struct Flaechengabe {
    double flaeche = 0;
    double gesamt = 0;
    double mineralisch = 0;
    bool rot = false;
};
// The farm's sums of a crop year in kg N: all plots, the red plots, and the red plots' sum cut by
// `Bedarf.Rot.Abschlag` per cent (§ 13a Abs. 2 Nr. 1), which the red plots together may not exceed; without the
// rule the red sum stays uncut. The cut does not hold for a farm that gives its red plots on average no more than
// `Bedarf.Rot.Ausnahme.Gesamt` kg total N/ha and of it no more than `Bedarf.Rot.Ausnahme.Mineralisch` from mineral
// fertilisers (the dressings `gaben`, of the red plots only; the averages are given where red plots have an area),
// established only when the fertilisation year is over (`jahrVorbei`): while dressings may still be added the cut
// holds, so that it is shown and checked before the first dressing too.
struct Betriebsbedarf {
    double gesamt = 0;
    std::optional<double> phosphat;      // kg P2O5 over the plots whose phosphate need was determined
    double rot = 0;
    std::optional<double> rotVerringert;
    std::optional<double> rotGesamtN, rotMineralischN;   // kg N/ha on average over the red plots
    bool ausgenommen = false;
};
Betriebsbedarf BetriebsbedarfSummieren(const Rechtsstand& recht, const std::vector<Flaechenbedarf>& flaechen,
                                       const std::vector<Flaechengabe>& gaben = {}, bool jahrVorbei = true);
// The fertilisation year (§ 2 Nr. 4) of crop year `jahr`, its first and last day: the calendar year the farm's
// records count their dressings in.
QDate DuengejahrBeginn(int jahr);
QDate DuengejahrEnde(int jahr);
// Whether crop year `jahr`, the fertilisation year, is over on the day `heute`.
bool DuengejahrVorbei(int jahr, const QDate& heute);

// The total and the mineral N in kg N/ha the dressings `gaben` give the red plots on average, weighted by their
// area; none where no red plot has an area.
struct RoteDurchschnitte {
    double gesamt = 0;
    double mineralisch = 0;
};
std::optional<RoteDurchschnitte> DurchschnittDerRotenFlaechen(const std::vector<Flaechengabe>& gaben);
// Whether a farm of these averages is exempt from a rule of § 13a Abs. 2 whose limits are the rules `gesamtRegel`
// and `mineralischRegel` (160 and 80 kg N/ha): both held and neither exceeded.
bool VonDenRotenRegelnAusgenommen(const Rechtsstand& recht, const std::optional<RoteDurchschnitte>& mittel,
                                  const QString& gesamtRegel, const QString& mineralischRegel);

// The open farm's plots of a crop year (the main crops of the plan) with the dressings of the year on them (a catch
// crop's on its field piece and part counting with the main crop's) and their area under § 13a (SchlaegeImGebiet), in
// the plan's order.
std::vector<Flaechengabe> AufgebrachterStickstoff(int erntejahr);

// The day whose rules a determination of crop year `erntejahr` made on `tag` follows, and whose year before gives its
// Nmin sample: the day itself up to the crop year's last day; a day after it (a year long past entered later) stands
// for that last day, since the farm was fertilised by the rules of its own days.
QDate Bedarfsregeltag(int erntejahr, const QDate& tag);

// The open farm's inputs of a cropping record on the day `tag` (its Bedarfsregeltag): the crop's row, the area, the yields recorded on
// the plot in the years before (the crop's on the whole farm where the plot has none), the latest Nmin sample of
// the field piece in the year before the day, summed over its layers down to `tiefe` cm, the organic N of the
// years before and the autumn N of a crop of `Bedarf.Herbstgabe.Kulturen`; the farmer's own entries (humus,
// pre-crop, catch crop, film, excess; grassland's use, dry matter, crude protein, soil and legumes) from the stored
// determination where there is one. None for a record that does not exist.
std::optional<Bedarfsangaben> BedarfsangabenLesen(long anbau, const QDate& tag, const Betriebslage& lage);

// A field piece's Nmin sample of a day (table Nminproben): its layers summed down to a depth, and the deepest
// layer's end that the sum reached.
struct Nminprobe {
    QDate tag;
    double nmin = 0;    // kg N/ha
    double tiefe = 0;   // cm
};
// The latest sample of the field piece taken from `von` to `bis`, both included, its layers summed down to `tiefe`
// cm (0: every layer); none where the days hold none. The second form reads the open farm.
std::optional<Nminprobe> LetzteNminprobe(const Database& db, long feldstueck, const QDate& von, const QDate& bis,
                                         double tiefe);
std::optional<Nminprobe> LetzteNminprobe(long feldstueck, const QDate& von, const QDate& bis, double tiefe);

// The stored determination of a cropping record, as its window saved it.
struct GespeicherterBedarf {
    long anbau = 0;
    QDate tag;
    double bedarf = 0;      // line 12
    double nachtrag = 0;    // line 13
    std::optional<double> phosphat;   // kg P2O5/ha, where the day of the determination asked for it
    QString nachtragGrund;
    QDate nachtragTag;
    double gesamt() const { return bedarf + nachtrag; }
};
std::optional<GespeicherterBedarf> GespeicherterBedarfLesen(long anbau);

// The need a plot's dressings are compared with: lines 12 and 13 of its stored determination, kg N/ha; none where
// the record has no determination (the farmer must determine it before a significant dressing).
std::optional<double> ErmittelterStickstoffbedarf(long anbau);

// Stores the determination of a record (one row per record, replaced on a new determination), with the farmer's
// entries and every line; one transaction. Throws a RuntimeError when the farm cannot be written.
void DuengebedarfSpeichern(long anbau, const QDate& tag, const Bedarfsangaben& a, const Bedarfsermittlung& e,
                           const QString& gebiet, const QString& nachtragGrund, const QDate& nachtragTag);

// The rows the law's tables offer for a reference, in the tables' order: "Acker." and "Gemuese." for the crops,
// "Vorfrucht." and "Gemuese." for the pre-crop, "Zwischenfrucht." for the catch crop (the part after "Bedarf.").
QStringList Bedarfszeilen(const QString& art);
// "Gruenland." for the uses of Tabelle 9, "Gruenlandboden." and "Leguminosen." for Tabellen 11 and 12.
// The rows a crop may name (`Kulturen.Bedarfszeile`): those of Tabelle 2, 4 and 9; each row's name for the user is
// the text table's element of the form "Bedarfszeilen".
QStringList Kulturbedarfszeilen();

} // namespace fq
