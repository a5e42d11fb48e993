#pragma once

// The law by date. Every rule of the fertilisation law that changes over the years (a ban window and its
// exceptions, the autumn limit and what it counts, which check a crop year gets) is a row of a table the program
// ships (resources/law/<kind>.tsv, compiled in as ":/recht"), read like the EPPO list: a header line, then one
// row per rule and validity, its fields separated by tabs:
//
//   ab  bis  land  gebiet  regel  wert  quelle  hinweis
//
// `ab` and `bis` are the first and the last day the row holds ("yyyy-mm-dd", both included; an empty `ab` holds
// since always, an empty `bis` until further notice), `land` the country ("AT", "DE") or a German state ("DE-BY",
// Rechtslaender), `gebiet` the area the row holds in ("alle"; the Austrian "Anlage5", "gruen", "weiss"; the German
// plot areas of § 13a DüV "rot", "gelb"), `regel` the rule's name, `wert` its value, `quelle` the official
// text it stands in (its BGBl number and paragraph, as the findings cite it) and `hinweis` how it was read (a
// summary instead of the wording, a day taken as the one it came into force). The rows of one rule in one country and area follow each other without overlap and
// without a gap; a table that breaks this is refused whole, and the program does not start with it.
//
// Every rule has a kind (Regelarten(), matched by its name): a day of the year, a date, a number with its unit and
// bounds, a fixed count of such numbers (a crop row of a table with one value per column), a list of classes the
// store knows, of EPPO codes or of areas, one of some words, a reference (names of other rows, which must hold on
// every day the row holds, or of the farm's programme flags), or free text. A row whose value is not of its rule's
// kind, a reference to what no row holds, and a row of a rule without a kind, are faults of the table like an
// overlap.

#include "platform/runtime/Variant.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace fq {

struct Rechtszeile {
    int zeile = 0;   // the line of the table it stands on, from 1 (the header)
    QDate ab, bis;   // invalid: open
    QString land, gebiet, regel, wert, quelle, hinweis;
};

struct Rechtstabelle {
    std::vector<Rechtszeile> zeilen;
    // One text per fault (a malformed line, an overlap, a gap), naming the table, the line and the rule.
    QStringList fehler;
};

// Reads one table; `art` is the table's name in the faults' texts. Its classes are checked against the codes of
// data/Duengeklassen.h and the classes its own rows `Klasse.<Name>` define.
Rechtstabelle RechtstabelleLesen(const QString& art, QByteArrayView inhalt);

// Reads the tables in their order as the program reads its own: each as RechtstabelleLesen does, a rule in one
// table only, the classes known across them all. The rows of all, and every fault.
Rechtstabelle RechtstabellenLesen(const std::vector<std::pair<QString, QByteArray>>& tabellen);

// The kinds of a rule's value.
enum class Regelart {
    Tag,       // a day of the year, "MMDD"
    Datum,     // a date, "yyyyMMdd"
    Zahl,      // a number within the bounds, in the unit
    Zahlen,    // `anzahl` numbers within the bounds, separated by commas, "-" where the table gives none
    Klassen,   // crop classes, separated by commas: the codes of Duengeklassen.h and the classes rows define
    Eppo,      // EPPO codes, separated by commas
    Gebiete,   // areas of the Nitrate Action Programme Regulation (NapvGebiete), separated by commas
    Wahl,      // one of `woerter`
    Verweis,   // names, separated by commas, of other rows (`ziele`) or of the farm's programme flags
    Text,      // any text that is not blank
};

// The kind of a rule key. `muster` is the key, a part "*" standing for any one part ("Entzug.*").
struct Regelschluessel {
    QString muster;
    Regelart art = Regelart::Text;
    QString einheit{};                     // Zahl and Zahlen: "kg N/ha", "%", "ha", "a" (years), "d" (days)
    double von = 0, bis = 0;               // Zahl and Zahlen: the bounds, both included
    int anzahl = 0;                        // Zahlen: how many values a row holds, 0 any number
    QStringList woerter{};                 // Wahl
    bool vollstaendig = false;             // Zahlen: every column holds a value, "-" is refused
    int anzahlAuch = 0;                    // Zahlen: the count of a later version's wider row, 0 none
    // Verweis: the rules each name stands for, "%1" the name ("Verbot.%1.Klassen"), each of which must hold in the
    // row's country and area on every day the row holds; none: each name is a flag of ProgrammschalterFelder.
    QStringList ziele{};
    bool einesDerZiele = false;            // Verweis: one of `ziele` suffices (a crop's removal row or its need row)
    // The rule's name for the user, in the program's language.
    QString bezeichnung() const;
};

// Every rule key the tables may hold, with its kind; the editors of a farm's deviations offer these.
const std::vector<Regelschluessel>& Regelarten();

// The kind of a rule, nullptr for a rule no key names.
const Regelschluessel* RegelartVon(const QString& regel);

// A rule by its name for the user, in the program's language: its key's caption (Regelschluessel::bezeichnung), and
// for a key of a pattern each part its "*" stands for by that part's own caption, as the windows name it: a crop's
// row of a table ("Obergrenze.weizen_rp_ab14": the row's caption of "Obergrenzenzeilen"), a kind of farm manure, a
// land use, a catch crop's variant, a plant by its EPPO name; a part nothing names stands as it is.
QString Regelbezeichnung(const QString& regel);

// A value of the rule in the user's words, in the program's language: a day as a date of the program's format without
// its year ("31.01."), a date whole, a number with its unit, a crop row by its columns' names and values ("Ertrag
// 86 dt/ha, …", "–" where the row gives none), classes, areas and programme flags by their captions, a word by its
// caption, the names of a reference by the rows they name. `programm` is the programme whose flags a list of the
// farm's flags names (`Programm.Name` of the day), empty for none. A value not of the rule's kind stands as it is.
QString RegelwertInWorten(const QString& regel, const QString& wert, const QString& programm = QString());

// Why a value is not of its rule's kind, empty when it is. `klassen` are the classes the store knows.
QString RegelwertPruefen(const QString& regel, const QString& wert, const QStringList& klassen);

// A deviation the authority granted the farm by decision: inside its days (both included, invalid: open) its
// value replaces the shipped row of the rule, and the finding cites the decision's reference.
struct Rechtsabweichung {
    QString regel, wert;
    QDate ab, bis;
    QString bescheid;
};

// Where a farm lies, as the rows' `land` and `gebiet` name it (a German plot's area is its field piece's of the crop
// year, LageDesFeldstuecks in Betriebslage.h), its district, which a rule limited to some
// districts names in its value, its own deviations, and the programme measures it takes part in, by the names of
// their flags (BetriebslageLesen reads them from the farm).
struct Betriebslage {
    QString land = QStringLiteral("AT");
    QString gebiet = QStringLiteral("alle");
    QString bezirk;
    std::vector<Rechtsabweichung> abweichungen;
    QStringList teilnahmen;
};

// Why a deviation cannot stand, empty when it can: a rule the tables do not have, a value not of the rule's kind
// (a day "MMDD", a date "yyyyMMdd", a finite number within the rule's bounds, a known class), a missing value or
// decision, or days in the wrong order.
QString AbweichungPruefen(const Rechtsabweichung& abweichung);

// True when the list of districts names the farm's, compared without case and surrounding spaces.
bool BezirkGenannt(const QStringList& bezirke, const QString& bezirk);

// The rules valid on one day for one farm: of every rule the row of the farm's area, else that of all areas; a German
// state's farm reads its state's rows and the federal ("DE") ones, the state's row outranking the federal row of
// the same area. A farm reads no other country's rows: a German farm's rule without a German row is no rule.
class Rechtsstand {
public:
    // The rule's value; throws a RuntimeError naming the rule and the day when no row holds.
    const QString& text(const QString& regel) const;
    // The value as an "MMDD" day of a window, a number, a list of names separated by commas.
    QString tag(const QString& regel) const;
    double zahl(const QString& regel) const;
    QStringList liste(const QString& regel) const;
    // The values of a crop row of a table (Regelart::Zahlen), one per column; none where the row gives "-".
    std::vector<std::optional<double>> werte(const QString& regel) const;
    bool hat(const QString& regel) const { return m_regeln->count(regel) > 0; }
    // Whether any rule's key begins with `praefix` ("Vorfrucht."): whether the day's rules have a part at all.
    bool hatTeil(const QString& praefix) const
    {
        const auto it = m_regeln->lower_bound(praefix);
        return it != m_regeln->end() && it->first.startsWith(praefix);
    }
    // The source of the rule's row ("BGBl. II Nr. 495/2022, § 2 Abs. 1 Z 1"), for the findings.
    const QString& quelle(const QString& regel) const;
    // The rule's row, with its days; throws like text.
    const Rechtszeile& zeile(const QString& regel) const;
    const QDate& stichtag() const { return m_tag; }
    // The row of each rule of a day, as RegelnAm and RegelnAus gather them.
    using Regeln = std::map<QString, const Rechtszeile*>;

private:
    friend Rechtsstand RegelnAm(const QDate&, const Betriebslage&);
    friend Rechtsstand RegelnAus(const std::vector<Rechtszeile>&, const QDate&, const Betriebslage&);
    static const std::shared_ptr<const Regeln>& keine();
    // The state of the rows of a day with the farm's granted deviations laid over them.
    static Rechtsstand mitAbweichungen(std::shared_ptr<const Regeln> zeilen, const QDate& tag,
                                       const Betriebslage& lage);
    QDate m_tag;
    // The row of each rule, shared by the copies of this state and, for the shipped rows, by every state of the
    // same rows (RegelnAm keeps them by the days between the tables' boundaries).
    std::shared_ptr<const Regeln> m_regeln = keine();
    // The rows the farm's deviations stand in, shared by the copies of this state.
    std::shared_ptr<std::vector<Rechtszeile>> m_eigene;
};

// The shipped tables, read and checked at their first use; a fault throws a RuntimeError that names every one.
const std::vector<Rechtszeile>& Rechtsregeln();

// The shipped tables as they are compiled in, each by its name, in the order Rechtsregeln reads them.
std::vector<std::pair<QString, QByteArray>> GelieferteRechtstabellen();

// The stamp of the shipped tables and of the code that reads and checks them (cmake/StampSource.cmake).
QByteArray RechtstabellenStempel();

// A start's check of the shipped tables, so that a build whose tables hold a fault does not start: read and checked
// as Rechtsregeln does unless an earlier start found the tables of this stamp faultless, a verdict kept in the file
// `Rechtsbefund` of the user's settings folder (a start then leaves the reading to the first question of the law).
// Throws as Rechtsregeln does.
void RechtstabellenPruefen();

// True when a row holds for a farm of `land`: a row of that land, or for a German state's farm of its country.
bool ZeileImLand(const Rechtszeile& zeile, const QString& land);

// True when a shipped row of the rule holds for `land` on some day (a German state's farm reads its country's rows
// too): whether a sheet or record that stands under the rule belongs to a farm of that country at all.
bool RegelImLand(const QString& regel, const QString& land);

// The one question the check, the records, the field sheets and the plans ask. A deviation of the farm valid on
// the day replaces the row of its rule; one that AbweichungPruefen refuses is passed over.
Rechtsstand RegelnAm(const QDate& tag, const Betriebslage& lage = {});

// The days around `tag` over which RegelnAm gives the farm the same rules: from the latest day up to `tag` on which a
// shipped row or one of the farm's deviations begins to hold or ends, to the day before the next such day (invalid:
// open), so that a reader asking for many days asks once per span.
struct Rechtsspanne {
    QDate von, bis;
};
Rechtsspanne RechtsspanneAm(const QDate& tag, const Betriebslage& lage = {});

// The same question over rows the caller reads (RechtstabellenLesen) and keeps while the answer is used.
Rechtsstand RegelnAus(const std::vector<Rechtszeile>& zeilen, const QDate& tag, const Betriebslage& lage);

// The nitrogen a fertiliser brings by the law: the share of its N ex store that reaches the field after the
// spreading losses, and the share of that which works in the year, both in per cent. The law gives them per kind
// of farm manure (the columns of the whole-farm record), and mineral fertiliser counts whole; the rules are
// "Wirkung.feldfallend.<Spalte>" and "Wirkung.jahreswirksam.<Spalte>"; a programme with its own annual effect
// reads "Wirkung.jahreswirksam.<Programm>.<Spalte>", and a law whose annual effect differs by land use (DüV
// Anlage 3: arable land and grassland) "Wirkung.jahreswirksam.Acker.<Spalte>" and "….Gruenland.<Spalte>".
enum class Wirkungsspalte { Rinderguelle, Schweineguelle, Gefluegelguelle, Jauche, Mist, Rottemist, Kompost, Mineral };
inline constexpr std::size_t Wirkungsspalten = 8;

struct Stickstoffwirkung {
    double feldfallend = 100;
    double jahreswirksam = 100;
};
// DüV Anlage 3 names more starting materials than the columns: a table read for a land use holds the annual share
// of each one the rules give ("Wirkung.jahreswirksam.<Nutzung>.<Ausgangsstoff>", the codes of Ausgangsstoffe()),
// by which a fertiliser that names its row of the annex (`Dünger.Anlage3`) counts.
struct Wirkungstabelle : std::array<Stickstoffwirkung, Wirkungsspalten> {
    std::map<QString, double> ausgangsstoffe;
};

// The rows of DüV Anlage 3 a fertiliser may name, as `Dünger.Anlage3` keeps them, in the order the fertilisers
// window offers them; each row's caption is the text table's entry frmdünger/cboDüngerAnlage3/<n>.
const QStringList& Ausgangsstoffe();

// Every column's factors on the rules' day; throws like Rechtsstand::zahl when a rule is missing.
// `teil` is the programme or the land use whose own annual effect is read, empty for none.
Wirkungstabelle StickstoffwirkungNach(const Rechtsstand& recht, const QString& teil = QString());

// The land use a law that tells the annual effect apart by it counts a dressing on (DüV Anlage 3): grassland, or
// arable land with its field forage.
enum class Bodennutzung { Acker, Gruenland };

// The law's factors for every fertiliser line on the rules' day, where `Kontrolle.Wirkung` says the law's count:
// "Recht" one table for every plot, "Nutzung" the table of the plot's land use (`nutzung`); none where each line
// counts with its own ("Duenger") and where the day has no such rule (a German day before the ordinance of 2017).
std::optional<Wirkungstabelle> GesetzlicheWirkung(const Rechtsstand& recht, Bodennutzung nutzung = Bodennutzung::Acker);

// The column of a fertiliser by its kind (`Dünger.Art`, 0 mineral) and its farm-manure kind (`wdart`): liquid
// manure 4, cattle 5 and pig slurry 6, poultry slurry 7 and 8, rotted manure 10 and compost 11 (where the record
// keeps them apart, else with the solid manure), every other kind and a missing one solid manure.
Wirkungsspalte WirkungsspalteDerArt(const Variant& art, const Variant& wdart, bool rotteUndKompost = true);

// The factors of a fertiliser in a law's table: those of its row of DüV Anlage 3 (`ausgangsstoff`, an empty or
// unknown one none) where the table holds the row, beside the spreading loss of its column; else its column's.
Stickstoffwirkung WirkungDesDuengers(const Wirkungstabelle& tabelle, Wirkungsspalte spalte, const Variant& ausgangsstoff);

// A crop's maximum of annual-effective N at a yield level (1 low, 2 medium, 3 to 5 high 1 to 3) where the rules
// of the day give them by the table of crop rows (`Kontrolle.Obergrenzen` "Tabelle", the rows `Obergrenze.<Zeile>`
// of NAPV Anlage 3 Tabelle 1, the farm's area's column where it has one): `Kultur` where the day's rules leave the
// maxima to the crop's own fields, `Tabelle` with the row's value, `OhneZeile` where the table holds but the crop has
// no row (`Kulturen.Obergrenzenzeile` empty or unknown) or its row no value at the level: its own maxima hold and
// the crop is named.
struct Kulturobergrenze {
    enum class Quelle { Kultur, Tabelle, OhneZeile };
    Quelle quelle = Quelle::Kultur;
    double wert = 0;   // Tabelle: kg jahreswirksamer N/ha
    bool ohneWert = false;   // OhneZeile: the crop has its row, but the row has no value at the level
};
Kulturobergrenze ObergrenzeNachRecht(const Rechtsstand& recht, const QString& zeile, int stufe);

// The crop rows of the table of maxima in any year (their `<Zeile>`), in the tables' order, for the crops window;
// each row's name for the user is the text table's element `<Zeile>` of the form "Obergrenzenzeilen".
QStringList Obergrenzenzeilen();

// The kinds of pre-crop effect the law tells apart where a row of maxima does not (catch crops by their legume
// share and use, green fallows, lucerne, forage legumes of one or more years): the `<Zeile>` of every rule
// `Vorfrucht.<Zeile>` that is no row of the table of maxima, in the tables' order, for the crops window
// (`Kulturen.Vorfruchtzeile`); each one's name for the user is the element `<Zeile>` of the form "Vorfruchtzeilen".
QStringList Vorfruchtzeilen();

// The day a crop year's rules are read on: its first day, so that the autumn before it, which belongs to it,
// is judged with the rest of the year.
QDate Erntejahrstichtag(int jahr);

} // namespace fq
