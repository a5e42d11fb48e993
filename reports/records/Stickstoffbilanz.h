#pragma once

// The field-level nitrogen balance that farms in the areas of Anlage 5 of the Nitrate Action Programme Regulation
// and in the groundwater-protection measure of the agri-environment programme keep: per plot of the actual plan
// (a cropping record of variant 0) the annual-effective N applied against the N the harvest quantity removes
// (the crop's removal factor of the law by date, resources/law/Stickstoffbilanz.tsv), the balance, and the
// surplus carried into the plot's next crop by the year's rule. Plots without a harvest quantity or without a
// removal factor stand in the balance without a figure, named; unfertilised plots of an organic farm and legume
// plots (their harvest good fixes N) are named too. The printed balance, its CSV and JSON export all take their
// entries from the one calculation StickstoffbilanzRechnen, which reads nothing itself: the farm's rows come in
// as an NbBestand, read once by StickstoffbilanzBestandLesen, the rules as NbRegeln.

#include "data/Rechtsstand.h"
#include "platform/runtime/Variant.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace fq {

class Database;

using NbZahl = std::optional<double>;
// The number a field's value holds; none for Null, empty or not numeric.
NbZahl NbZahlAus(const Variant& v);

// What an entry's note names; several may be set at once.
namespace nbhinweis {
inline constexpr unsigned KeineErntemenge = 1;     // no harvest line with a weight: no removal, no balance
inline constexpr unsigned KeinEntzugsfaktor = 2;   // the crop has no removal factor in the year's rules
inline constexpr unsigned UnbeduengtBio = 4;       // an organic farm's plot without nitrogen
inline constexpr unsigned Leguminose = 8;          // the crop's harvest good fixes nitrogen
inline constexpr unsigned Alle[] = {KeineErntemenge, KeinEntzugsfaktor, UnbeduengtBio, Leguminose};
} // namespace nbhinweis

struct NbKultur {
    QString bezeichnung;
    QString eppo;
    bool leguminose = false;
};
// A cropping record of the actual plan.
struct NbSchlag {
    std::int32_t anbau = 0;
    int jahr = 0;
    std::int32_t feldstueck = 0;
    std::int32_t teil = 0;
    QString teilbezeichnung;
    std::int32_t kultur = 0;
    bool hauptfrucht = false;
    NbZahl flaeche;   // hectares
    // A catch crop (`Anbau.frucht` 3, or a crop of the fertilisation class "Zwischenfrucht"): the surplus waiting
    // for the plot's next main crop passes it.
    bool zwischenfrucht = false;
    // The crop year the record stands in among the plot's records: a catch crop's autumn (Zwischenfruchtjahr,
    // data/Zwischenfrucht.h), 0 for its own crop year.
    int reihenjahr = 0;
};
struct NbFeldstueck {
    std::int64_t nummer = 0;
    QString bezeichnung;
};
// One fertiliser line of a measure on a record, its N ex store per hectare of the plot and its two factors.
struct NbDuengung {
    std::int32_t anbau = 0;
    Variant exLager, faktorFeldfallend, faktorJahreswirksam;
    // The fertiliser is farm manure (`Dünger.Art` 1), which the whole-farm record sums apart.
    bool wirtschaftsduenger = false;
    // The measure row the line hangs on, the line's P2O5 per hectare of the plot (reckoned as its N) and whether
    // the fertiliser is organic (`Dünger.Art` not 0), which the German record of § 10 DüV asks.
    std::int32_t massnahme = 0;
    Variant phosphat{};
    bool organisch = false;
    Wirkungsspalte spalte = Wirkungsspalte::Mineral;   // the fertiliser's column of the law's factors
    Variant ausgangsstoff{};                           // and its row of DüV Anlage 3 (`Dünger.Anlage3`)
    // The fertiliser's kind (`Dünger.Art`: 0 mineral, 1 farm manure, 2 crop residues, 3 other; null: none given),
    // by which the § 10 record of DüV sorts the line into the lines of Anlage 5.
    Variant art{};
};
// One harvest line of a measure on a record: its kilograms for the plot; none for a unit without weight. The
// measure row it hangs on and the line's delivery-note or weighing-slip number (`Lfsnummer`, trimmed) are what the
// whole-farm record asks of a weighed harvest.
struct NbErnte {
    std::int32_t anbau = 0;
    NbZahl kilogramm;
    std::int32_t massnahme = 0;
    QString beleg;
    // The harvest good of the line (`Maßnahmenerntegüter.Erntegut`); of a by-product, its crop residue.
    std::int32_t gut = 0;
};

struct NbBestand {
    QString betrieb, betriebsnummer;
    bool bio = false;
    std::map<std::int32_t, NbKultur> kulturen;
    std::map<std::int32_t, NbFeldstueck> feldstuecke;
    std::vector<NbSchlag> schlaege;
    std::vector<NbDuengung> duengungen;
    std::vector<NbErnte> ernten;
    // The crop-residue lines marked carried off the field (`Maßnahmenernterückstände.Abtransportiert`): the
    // by-products the German nutrient comparison counts as removed.
    std::vector<NbErnte> abgefahren;
};

// The rules of one crop year: kg N removed per dt of harvest by EPPO code, the share of a surplus carried into
// the next main crop in per cent, the surplus over which it is carried and the surplus it counts with at most
// (kg N/ha; none: no bound), and their sources.
struct NbRegeln {
    bool gilt = false;   // the year has a field balance
    std::map<QString, double> entzug;
    std::map<QString, QString> entzugQuelle;
    double uebertragProzent = 0;
    double uebertragUeber = 0;
    NbZahl uebertragHoechstens;
    QString uebertragQuelle;
};
// What of the surplus `saldo` (kg N/ha) the rules carry into the next main crop.
double Uebertrag(const NbRegeln& regeln, double saldo);
// The shipped rules of the crop year `jahr` for the crops' codes.
NbRegeln StickstoffbilanzRegeln(int jahr, const std::map<std::int32_t, NbKultur>& kulturen);
// The first crop year with a field balance; 0 none.
int StickstoffbilanzErstesJahr();

// One plot of the balance.
struct NbEintrag {
    int jahr = 0;
    std::int32_t anbau = 0;
    std::int64_t feldstuecknummer = 0;
    QString feldstueck;
    std::int32_t teil = 0;
    QString schlag;
    QString kultur, eppo;
    NbZahl flaeche;
    NbZahl ausgebracht;          // kg N/ha annual-effective
    NbZahl ernte;                // dt/ha
    NbZahl entzugsfaktor;        // kg N/dt
    NbZahl entzug;               // kg N/ha
    NbZahl uebertragVorkultur;   // kg N/ha carried in from the plot's main crop before (a catch crop: none)
    NbZahl saldo;                // kg N/ha: applied + carried in - removed
    NbZahl uebertragFolgekultur; // kg N/ha carried into the plot's next main crop
    QString quelle;              // the removal factor's source
    unsigned hinweise = 0;       // nbhinweis bits
};

// The entries of the crop year `jahr`, in the order of the field pieces' numbers, parts and records. The carry
// runs from the first year whose rules have a balance, through the plot's records in the order of their years,
// main crops first, and goes to the plot's next main crop: a catch crop takes none and passes on what waits,
// adding its own carry; `regeln` gives each year's rules.
std::vector<NbEintrag> StickstoffbilanzRechnen(const NbBestand& bestand, int jahr,
                                              const std::map<int, NbRegeln>& regeln);

// Reads the rows the balance of the crop years `von` to `bis` needs (bound values); a failure raises.
NbBestand StickstoffbilanzBestandLesen(Database& db, int von, int bis);

// The balance of the crop year `jahr` on the farm, read and reckoned: the rows from the first crop year with a
// balance on, each year with its rules; no entries for a year before it. A failure raises.
struct NbJahresbilanz {
    NbBestand bestand;
    std::vector<NbEintrag> eintraege;
};
NbJahresbilanz StickstoffbilanzErmitteln(Database& db, int jahr);

// The rule whose rows give the crop years with a balance.
inline const QString StickstoffbilanzJahresregel = QStringLiteral("Bilanz.Uebertrag");

// The export's stable field names, in their order; the notes' names ("no_harvest_quantity", ...).
const QStringList& StickstoffbilanzFeldnamen();
QString StickstoffbilanzHinweisNamen(unsigned hinweise);
// The export files: CSV and JSON (an object with the farm, the year and one object per plot under "plots").
QByteArray StickstoffbilanzCsv(const std::vector<NbEintrag>& eintraege);
QByteArray StickstoffbilanzJson(const std::vector<NbEintrag>& eintraege, int jahr, const QString& betrieb,
                                const QString& betriebsnummer);
// "Stickstoffbilanz_<farm>_<farm file>_<year>".
QString StickstoffbilanzDateiname(const QString& betrieb, const QString& betriebsdatei, int jahr);

} // namespace fq
