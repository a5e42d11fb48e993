#pragma once

// The farm's law situation as the law by date (Rechtsstand.h) asks for it, read from the open farm: its country
// (`land`: the country or state the farm window's choice stores in `Allgemein.Rechtsland`, "AT-3", "DE-BY", …, as
// the rows' `land` names them; a farm not yet asked, by its Bundesland and Betriebsnummer, LandAusAngaben), its area under the Nitrate Action Programme Regulation (`Allgemein.NAPVGebiet`: "Anlage5", "gruen" or "weiss"
// as the law tables name them; empty, all areas), its district (`Allgemein.Bezirk`), the deviations the
// authority granted it (table Rechtsabweichungen) and the programme measures whose flags are set (those of
// `Programm.Betriebsschalter` in resources/law/Programme.tsv, `Allgemein.ÖPULGewässerschutz` among them). Every check, record and sheet that judges a farm by the law
// passes what this gives to RegelnAm; the farm window edits the area and the deviations. A German plot's area under
// § 13a DüV is the field piece's of its crop year (table Feldstückgebiete, the field pieces' window and the geometry
// import write it), which LageDesFeldstuecks puts into the farm's situation.

#include "data/Rechtsstand.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace fq {

class Database;

// The open farm's situation; a farm without a settings row lies in Austria, in no named area or district.
Betriebslage BetriebslageLesen();

// The open farm's country alone (`land`, every area), for the questions asked without a farm's situation: which
// crop years a record, a menu entry or a report filter offers.
Betriebslage BetriebslandLesen();

// The countries and states the rows' `land` may name and a farm chooses from, by their ISO 3166-2 codes: "AT", its
// nine Länder "AT-1" (Burgenland) to "AT-9" (Wien), "DE", its 16 Länder "DE-BW" … "DE-TH", each country before its
// states, the states in the order of their German names.
const QStringList& Rechtslaender();

// The flags of Allgemein a programme measure may name (`Programm.Betriebsschalter`), in the order the farm window's
// boxes show them; the law tables' reading refuses a flag not among them.
const QStringList& ProgrammschalterFelder();

// The German name of a country or state of Rechtslaender() ("Bayern", "Österreich"); "" for any other text.
QString LandesnameDeutsch(const QString& land);

// The country a `land` belongs to: "DE" for "DE-BY" and for "DE", the land itself otherwise.
QString StaatDesLandes(const QString& land);

// True for a farm in Germany (`land` "DE" or a German state), whose windows ask for what the German ordinance needs.
bool DeutscherBetrieb(const QString& land);

// The country or state of Rechtslaender() a farm's Bundesland and Betriebsnummer as typed before the farm chose it
// name, "" where they name none: a country or state by its German name ("Bayern", "Nordrhein-Westfalen",
// "Kärnten"; case, spaces, hyphens and umlaut spellings as "Thueringen" aside) or its code ("DE-BY", "BY", "AT",
// "DE"); where the Bundesland is empty, a German Betriebsnummer ("276" and the state's two-digit number, "27609…"
// Bavaria; "276" and an unknown number Germany). A German state named outranks the number; an Austrian one named
// beside a German number names nothing. "Bavaria", "Bern", "Südtirol" and an empty field name nothing.
QString LandAusAngaben(const QString& bundesland, const QString& betriebsnummer);

// The country of a farm file's record as BetriebslageLesen reads it, for a question asked of a file not opened.
QString BetriebslandDerDatei(const Database& db);

// What `Allgemein.Rechtsland` holds for a farm that is to be asked for its country: an older farm whose Bundesland
// names none (the upgrade read it), a new farm made without a choice. A farm that holds neither a choice nor this
// mark (one made from the set outside the new-farm dialog) is read by its Bundesland and asked nothing.
inline const QString RechtslandOffenMarke = QStringLiteral("?");

// The open farm's Bundesland as typed while it holds the mark RechtslandOffenMarke: the farm's opening asks the user for
// its country then. None for any other farm.
std::optional<QString> RechtslandOffen();

// The areas of § 13a DüV a German field piece may lie in, as the German rows name them in `gebiet`: "rot" (§ 13a
// (1) Nr. 1 to 3, nitrate) and "gelb" (§ 13a (1) Nr. 4, eutrophic waters); none is "".
const QStringList& DuevGebiete();

// The field piece's area of a crop year ("rot", "gelb", "" none) as the open farm stores it.
QString FeldstueckgebietLesen(long feldstueck, int erntejahr);

// Stores the area of a crop year ("" removes it) in the caller's transaction; an area not of DuevGebiete throws.
void FeldstueckgebietSchreiben(Database& db, long feldstueck, int erntejahr, const QString& gebiet);

// Every stored area of one field piece, by crop year.
std::vector<std::pair<int, QString>> FeldstueckgebieteLesen(const Database& db, long feldstueck);

// The farm's situation for one plot: the farm's, with `gebiet` set to the field piece's area of that crop year
// ("rot", "gelb"; "alle" when none is set, which the rows of all areas serve). An Austrian farm's situation is
// returned as it is: its area is the farm's.
Betriebslage LageDesFeldstuecks(const Betriebslage& betrieb, long feldstueck, int erntejahr);

// The plots of a crop year (the main crops of the plan, variant 0) on field pieces in one area, and their area in
// hectares: the farm sums of § 13a (2) DüV (the 20 % cut of the need, the 160 / 80 kg exemption) are taken over
// the red ones.
struct Gebietsschlaege {
    std::vector<long> anbau;      // Anbau.Lnummer, in the plan's order
    std::vector<long> feldstuecke;   // their field pieces, each once
    double hektar = 0;
};
Gebietsschlaege SchlaegeImGebiet(int erntejahr, const QString& gebiet = QStringLiteral("rot"));

// The areas a farm may lie in, as the law tables name them, in the order the farm window offers them.
const QStringList& NapvGebiete();

// A deviation's day as the table keeps it ("yyyyMMdd", "" open) and back; an invalid text gives an invalid day.
QString AbweichungstagText(const QDate& tag);
QDate AbweichungstagLesen(const QString& text);

} // namespace fq
