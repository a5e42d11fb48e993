#pragma once

// The law by date. Every rule of the fertilisation law that changes over the years (a ban window and its
// exceptions, the autumn limit and what it counts, which check a crop year gets) is a row of a table the program
// ships (resources/law/<kind>.tsv, compiled in as ":/recht"), read like the EPPO list: a header line, then one
// row per rule and validity, its fields separated by tabs:
//
//   ab  bis  land  gebiet  regel  wert  quelle  hinweis
//
// `ab` and `bis` are the first and the last day the row holds ("yyyy-mm-dd", both included; an empty `ab` holds
// since always, an empty `bis` until further notice), `land` the country ("AT"), `gebiet` the area the row holds
// in ("alle", "Anlage5", "gruen", "weiss"), `regel` the rule's name, `wert` its value, `quelle` the official
// text it stands in (its BGBl number and paragraph, as the findings cite it) and `hinweis` how it was read (a
// summary instead of the wording, a day taken as the one it came into force). The rows of one rule in one country and area follow each other without overlap and
// without a gap; a table that breaks this is refused whole, and the program does not start with it.

#include "platform/runtime/Variant.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <memory>
#include <optional>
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

// Reads one table; `art` is the table's name in the faults' texts.
Rechtstabelle RechtstabelleLesen(const QString& art, QByteArrayView inhalt);

// A deviation the authority granted the farm by decision: inside its days (both included, invalid: open) its
// value replaces the shipped row of the rule, and the finding cites the decision's reference.
struct Rechtsabweichung {
    QString regel, wert;
    QDate ab, bis;
    QString bescheid;
};

// Where a farm lies, as the rows' `land` and `gebiet` name it, its district, which a rule limited to some
// districts names in its value, its own deviations, and the programme measures it takes part in, by the names of
// their flags (BetriebslageLesen reads them from the farm).
struct Betriebslage {
    QString land = QStringLiteral("AT");
    QString gebiet = QStringLiteral("alle");
    QString bezirk;
    std::vector<Rechtsabweichung> abweichungen;
    QStringList teilnahmen;
};

// Why a deviation cannot stand, empty when it can: a rule the tables do not have, a value of another form than
// the rule's rows hold (a day "MMDD", a number, a day "yyyyMMdd"), a missing value or decision, or days in the
// wrong order.
QString AbweichungPruefen(const Rechtsabweichung& abweichung);

// True when the list of districts names the farm's, compared without case and surrounding spaces.
bool BezirkGenannt(const QStringList& bezirke, const QString& bezirk);

// The rules valid on one day for one farm: of every rule the row of the farm's area, else that of all areas.
class Rechtsstand {
public:
    // The rule's value; throws a RuntimeError naming the rule and the day when no row holds.
    const QString& text(const QString& regel) const;
    // The value as an "MMDD" day of a window, a number, a list of names separated by commas.
    QString tag(const QString& regel) const;
    double zahl(const QString& regel) const;
    QStringList liste(const QString& regel) const;
    bool hat(const QString& regel) const { return m_regeln.count(regel) > 0; }
    // The source of the rule's row ("BGBl. II Nr. 495/2022, § 2 Abs. 1 Z 1"), for the findings.
    const QString& quelle(const QString& regel) const;
    // The rule's row, with its days; throws like text.
    const Rechtszeile& zeile(const QString& regel) const;
    const QDate& stichtag() const { return m_tag; }

private:
    friend Rechtsstand RegelnAm(const QDate&, const Betriebslage&);
    QDate m_tag;
    std::map<QString, const Rechtszeile*> m_regeln;
    // The rows the farm's deviations stand in, shared by the copies of this state.
    std::shared_ptr<std::vector<Rechtszeile>> m_eigene;
};

// The shipped tables, read and checked at their first use; a fault throws a RuntimeError that names every one.
const std::vector<Rechtszeile>& Rechtsregeln();

// The one question the check, the records, the field sheets and the plans ask. A deviation of the farm valid on
// the day replaces the row of its rule; one that AbweichungPruefen refuses is passed over.
Rechtsstand RegelnAm(const QDate& tag, const Betriebslage& lage = {});

// The nitrogen a fertiliser brings by the law: the share of its N ex store that reaches the field after the
// spreading losses, and the share of that which works in the year, both in per cent. The law gives them per kind
// of farm manure (the columns of the whole-farm record), and mineral fertiliser counts whole; the rules are
// "Wirkung.feldfallend.<Spalte>" and "Wirkung.jahreswirksam.<Spalte>", a programme with its own annual effect
// reads "Wirkung.jahreswirksam.<Programm>.<Spalte>".
enum class Wirkungsspalte { Rinderguelle, Schweineguelle, Gefluegelguelle, Jauche, Mist, Rottemist, Kompost, Mineral };
inline constexpr std::size_t Wirkungsspalten = 8;

struct Stickstoffwirkung {
    double feldfallend = 100;
    double jahreswirksam = 100;
};
using Wirkungstabelle = std::array<Stickstoffwirkung, Wirkungsspalten>;

// Every column's factors on the rules' day; throws like Rechtsstand::zahl when a rule is missing.
Wirkungstabelle StickstoffwirkungNach(const Rechtsstand& recht, const QString& programm = QString());

// The law's factors for every fertiliser line on the rules' day, where `Kontrolle.Wirkung` says the law's count
// ("Recht"); none where each line counts with its own.
std::optional<Wirkungstabelle> GesetzlicheWirkung(const Rechtsstand& recht);

// The column of a fertiliser by its kind (`Dünger.Art`, 0 mineral) and its farm-manure kind (`wdart`): liquid
// manure 4, cattle 5 and pig slurry 6, poultry slurry 7 and 8, rotted manure 10 and compost 11 (where the record
// keeps them apart, else with the solid manure), every other kind and a missing one solid manure.
Wirkungsspalte WirkungsspalteDerArt(const Variant& art, const Variant& wdart, bool rotteUndKompost = true);

// The day a crop year's rules are read on: its first day, so that the autumn before it, which belongs to it,
// is judged with the rest of the year.
QDate Erntejahrstichtag(int jahr);

} // namespace fq
