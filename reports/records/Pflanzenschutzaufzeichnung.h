#pragma once

// The plant-protection record a professional user keeps of every use of a product: one entry per plant-protection
// line of a measure's plot, with the farm, the user and his certificate of competence, the product and its
// authorisation number, the date and start time, the dose per hectare and the quantity used, the area treated,
// the field piece and the plot with their numbers in the aid application, the crop with its EPPO code, the BBCH
// stage and the waiting period. The printed record, its CSV and JSON export and the list of what the entries lack
// all take their entries from the one selection PflanzenschutzEintraege, which reads nothing itself: the farm's
// rows come in as a PsmBestand, read once by PflanzenschutzBestandLesen.

#include "data/Schlaglage.h"
#include "reports/Mengenberechnung.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace fq {

class Database;

// What an entry lacks of the items the record must hold; several may be set at once.
namespace psmfehlt {
inline constexpr unsigned Zulassungsnummer = 1;   // the product has no authorisation number
inline constexpr unsigned EppoCode = 2;           // the crop has no EPPO code
inline constexpr unsigned Uhrzeit = 4;            // the product restricts the time of use, the measure has no start time
inline constexpr unsigned Stadium = 8;            // the product restricts the growth stage, the measure has no stage
// the field piece has no number of the aid application and the plot no geometry, or what is stored is no such number
inline constexpr unsigned Antragsnummer = 16;
// the plot has no number of the aid application and no geometry, or what is stored is no such number
inline constexpr unsigned Schlagnummer = 32;
inline constexpr unsigned Anwender = 64;          // neither the measure nor the farm names the professional user
inline constexpr unsigned Alle[] = {Zulassungsnummer, EppoCode, Uhrzeit, Stadium, Antragsnummer, Schlagnummer, Anwender};
} // namespace psmfehlt

struct PsmMittel {
    QString bezeichnung;
    QString registernummer;
    std::optional<int> wartefrist;   // days; absent when not entered
    bool zeitauflage = false;
    bool stadienauflage = false;
};
struct PsmKultur {
    QString bezeichnung;
    QString eppo;
    std::int32_t stadiengruppe = 0;   // the group whose stages the crop offers (data/Stadiengruppe.h)
};
// A number of the aid application as the farm holds it.
struct PsmAntragsnummer {
    static constexpr std::int32_t Hoechste = 999999;   // the windows' range
    std::int32_t nummer = 0;          // 1 to Hoechste; 0: none, or what is stored is no such number
    QString gespeichert;              // what is stored where it is no such number (3.7, "12a"); empty otherwise
};
struct PsmFeldstueck {
    std::int64_t nummer = 0;          // the program's own number
    QString bezeichnung;
    PsmAntragsnummer antragsnummer;
};
// A cropping record: the plot of a field piece in one year.
struct PsmSchlag {
    std::int32_t teil = 0;            // the program's part number; 0 for an undivided field piece
    QString teilbezeichnung;
    PsmAntragsnummer antragsnummer;   // the plot's number in the aid application
};
struct PsmPerson {
    QString name;
    QString sachkundenummer;
};
// A measure's row for one plot.
struct PsmMassnahme {
    std::int32_t lnummer = 0;
    std::int32_t nummer = 0;
    QString datum;                    // stored form yyyyMMdd
    QString uhrzeit;                  // "hh:mm" or empty
    std::int32_t anwender = 0;        // a worker's key; 0: the farm's default user
    std::int32_t anbau = 0;
    std::int32_t feldstueck = 0;
    std::int32_t teil = 0;
    std::int32_t kultur = 0;
    std::int32_t stadium = 0;         // the growth stage (EC): a stage number of the crop's group, its BBCH code; 0: none
    Zahl flaeche;                     // the worked area, hectares
};
// A plant-protection line of a measure's row.
struct PsmLinie {
    std::int32_t lnummer = 0;
    std::int32_t massnahme = 0;
    std::int32_t mittel = 0;
    std::int32_t einheit = 0;
    Zahl menge;
    bool proHa = false;               // the quantity is per hectare, otherwise for the plot
};

// The farm's rows a record is selected from.
struct PsmBestand {
    QString betrieb;
    QString betriebsnummer;
    PsmPerson standardanwender;
    std::map<std::int32_t, PsmMittel> mittel;
    std::map<std::int32_t, PsmKultur> kulturen;
    std::map<std::int32_t, PsmFeldstueck> feldstuecke;
    std::map<std::int32_t, PsmSchlag> schlaege;        // by cropping record
    std::map<int, Schlaglage> lagen;                   // the plots' geometries, by cropping record
    std::vector<Lagefehler> lagefehler;                // the plots whose geometry gives no place, with why
    std::map<std::int32_t, PsmPerson> anwender;
    std::map<std::int32_t, QString> einheiten;         // short name by key
    std::set<std::pair<std::int32_t, std::int32_t>> stadien;   // every stage by group and number
    std::vector<PsmMassnahme> massnahmen;
    std::vector<PsmLinie> linien;
};

// A plot as the choice names it: field piece and part.
using PsmSchlagwahl = std::pair<std::int32_t, std::int32_t>;

struct PsmWahl {
    QString von, bis;                    // yyyyMMdd, both days included
    std::set<PsmSchlagwahl> schlaege;    // empty: every plot
};

// One use of a product: a line of the record.
struct PsmEintrag {
    QString betrieb, betriebsnummer;
    QString anwender, sachkundenummer;
    QString mittel, zulassungsnummer;
    QString datum;                       // ISO 8601, yyyy-MM-dd
    QString uhrzeit;                     // hh:mm or empty
    Zahl aufwandProHa;                   // the dose per hectare, in `einheit` per hectare
    Zahl menge;                          // the quantity used, in `einheit`
    QString einheit;
    Zahl flaeche;                        // hectares
    std::int64_t feldstuecknummer = 0;   // the aid application's number, or the program's own when not entered
    bool feldstuecknummerEigen = false;  // the number is the program's own
    QString feldstuecknummerGespeichert; // the stored value that is no number of the aid application, if any
    QString feldstueck;
    std::int32_t schlagnummer = 0;       // the aid application's number, or the program's part number (1 undivided)
    bool schlagnummerEigen = false;
    QString schlagnummerGespeichert;     // the stored value that is no number of the aid application, if any
    QString schlag;                      // the part's name; empty for an undivided field piece
    std::optional<Schlaglage> lage;      // the plot's geometry: its identifier and centroid; absent without one
    QString kultur, eppo;
    QString bbch;                        // two digits, or empty
    std::optional<int> wartefrist;
    bool zeitauflage = false, stadienauflage = false;
    unsigned fehlt = 0;                  // psmfehlt bits
    // Where each item is completed.
    std::int32_t massnahme = 0, massnahmennummer = 0, mittelschluessel = 0, kulturschluessel = 0,
                 feldstueckschluessel = 0, anbau = 0;
};

// The entries of the chosen range and plots, ordered by date, start time, field piece, plot, measure and line.
// A line of a measure row that is not in the rows, or of a product not in the master rows, still is an entry:
// what cannot be found stays empty and counts as missing where the record requires it.
std::vector<PsmEintrag> PflanzenschutzEintraege(const PsmBestand& bestand, const PsmWahl& wahl);

// The plots that hold plant-protection lines dated in the range, in the order of their field pieces' numbers and
// parts, with their shown names ("3 Lange Breite", "3 Lange Breite Teil 1 Nord").
struct PsmSchlageintrag {
    PsmSchlagwahl schluessel;
    QString text;
};
std::vector<PsmSchlageintrag> PflanzenschutzSchlaege(const PsmBestand& bestand, const QString& von,
                                                     const QString& bis);

// Reads the rows the entries of the range need from the farm database (bound values); a failure raises.
PsmBestand PflanzenschutzBestandLesen(Database& db, const QString& von, const QString& bis);

// The export's stable field names, in their order.
const QStringList& PflanzenschutzFeldnamen();
// The missing items' names in the export ("authorisation_number", ...), separated by ";".
QString PflanzenschutzFehltNamen(unsigned fehlt);
// The export files: CSV (UTF-8, a header row, RFC 4180 quoting, CR LF) and JSON (an object with the farm, the
// range and one object per use under "uses").
QByteArray PflanzenschutzCsv(const std::vector<PsmEintrag>& eintraege);
QByteArray PflanzenschutzJson(const std::vector<PsmEintrag>& eintraege, const PsmWahl& wahl,
                              const QString& betrieb, const QString& betriebsnummer);
// The file name (without extension) of an export: the farm's name, the farm file's own name (without its
// extension) and the range, so that two farm files of one farm name never write over each other's record;
// characters a file name cannot hold replaced, those that do not show left out:
// "Pflanzenschutz_Demobetrieb_Demobetrieb_2026-01-01_2026-12-31".
QString PflanzenschutzDateiname(const QString& betrieb, const QString& betriebsdatei, const PsmWahl& wahl);

} // namespace fq
