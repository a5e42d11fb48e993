/*
 * Produces the plant protection record in three stages: PflanzenschutzBestandLesen loads the rows
 * of a period into a PsmBestand, PflanzenschutzEintraege turns them into sorted entries, one per
 * product line, and PflanzenschutzCsv and PflanzenschutzJson write those entries out. Only the
 * first stage touches the database; the others work on what they are handed. The stock must
 * therefore be read for a period that covers the one chosen in PsmWahl, since rows outside it are
 * never loaded. PflanzenschutzSchlaege derives from the same stock the plots to choose from, and
 * its keys are the ones the entry filter compares. Both exports take their fields from the one
 * table FELDER.
 */
#include "reports/records/Pflanzenschutzaufzeichnung.h"

#include "reports/records/Aufzeichnungsexport.h"

#include "data/Einheitgewicht.h"
#include "data/Stadiengruppe.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"

#include <QDate>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <tuple>

namespace fq {

namespace {

// Returns a pointer into the map itself, or null where the key has no row, so it is valid only
// while the map lives and keeps that element. Callers treat null as a dangling or absent reference
// and leave the fields concerned unfilled.
template <class T>
const T* finden(const std::map<std::int32_t, T>& tabelle, std::int32_t schluessel)
{
    const auto it = tabelle.find(schluessel);
    return it == tabelle.end() ? nullptr : &it->second;
}

QString isoDatum(const QString& gespeichert) { return ExportIsoDatum(gespeichert); }
QString zahlText(double z) { return ExportZahlText(z); }

// Pads to two digits, so stage 5 reads "05" and stage 32 reads "32".
QString stadiumText(std::int32_t code) { return QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0')); }

} // namespace

// A measure with two product lines gives two entries that share date, plot and crop and differ in
// product and quantity. Missing data never drops an entry: it is kept and the gap is set as a bit
// in `fehlt`.
std::vector<PsmEintrag> PflanzenschutzEintraege(const PsmBestand& b, const PsmWahl& wahl)
{
    // The index holds pointers into b.massnahmen, which stays unchanged during the call. Should a
    // key occur twice, emplace keeps the first measure.
    std::map<std::int32_t, const PsmMassnahme*> massnahmen;
    for (const PsmMassnahme& m : b.massnahmen)
        massnahmen.emplace(m.lnummer, &m);

    // Carries two sort values the entry itself lacks: the plot part, which can differ from the
    // printed plot number, and the key of the product line.
    struct Sortiert {
        PsmEintrag e;
        std::int32_t teil;
        std::int32_t linie;
    };
    std::vector<Sortiert> liste;
    for (const PsmLinie& l : b.linien) {
        const auto mit = massnahmen.find(l.massnahme);
        // A line without its measure has no date and no plot, so it cannot form an entry.
        if (mit == massnahmen.end())
            continue;
        const PsmMassnahme& m = *mit->second;
        // Both bounds are inclusive and compare as text in the stored form, so the choice must
        // give its dates in the form the database holds them.
        if (m.datum < wahl.von || m.datum > wahl.bis)
            continue;
        // An empty choice of plots means all of them. The pair uses the part stored in the
        // measure, not the one of the cropping record, because PflanzenschutzSchlaege builds its
        // keys the same way.
        if (!wahl.schlaege.empty() && !wahl.schlaege.count({m.feldstueck, m.teil}))
            continue;

        PsmEintrag e;
        e.betrieb = b.betrieb;
        e.betriebsnummer = b.betriebsnummer;
        // Key 0 stands for the farm's default user. A key other than 0 without a row does not fall
        // back to that user: the name stays empty and the entry is flagged for it below.
        const PsmPerson* person = m.anwender == 0 ? &b.standardanwender : finden(b.anwender, m.anwender);
        if (person) {
            e.anwender = person->name.trimmed();
            e.sachkundenummer = person->sachkundenummer.trimmed();
        }
        // Without a product row the authorisation number stays empty, which the check below
        // reports.
        if (const PsmMittel* p = finden(b.mittel, l.mittel)) {
            e.mittel = p->bezeichnung.trimmed();
            e.zulassungsnummer = p->registernummer.trimmed();
            e.wartefrist = p->wartefrist;
            e.zeitauflage = p->zeitauflage;
            e.stadienauflage = p->stadienauflage;
        }
        e.datum = isoDatum(m.datum);
        e.uhrzeit = m.uhrzeit.trimmed();
        // The amount was entered either per hectare or for the whole plot, as l.proHa tells; with
        // the treated area both figures are taken from the one result, so the record shows rate
        // and quantity side by side.
        const Mengen mengen = MengenBerechnen(Eingabewerte{l.menge, std::nullopt, l.proHa, m.flaeche, std::nullopt});
        e.aufwandProHa = mengen.mengeProHa;
        e.menge = mengen.mengeProSchlag;
        if (const QString* einheit = finden(b.einheiten, l.einheit))
            e.einheit = einheit->trimmed();
        e.flaeche = m.flaeche;

        const PsmFeldstueck* f = finden(b.feldstuecke, m.feldstueck);
        if (f) {
            e.feldstueck = f->bezeichnung.trimmed();
            // Number 0 means the aid application gives no usable number, and the program's own is
            // printed instead. A stored value that was rejected, such as 12.5, arrives here as
            // number 0 with its text, so the own number is printed and the text travels along for
            // the missing list.
            e.feldstuecknummerEigen = f->antragsnummer.nummer == 0;
            e.feldstuecknummer = e.feldstuecknummerEigen ? f->nummer : f->antragsnummer.nummer;
            e.feldstuecknummerGespeichert = f->antragsnummer.gespeichert;
        } else {
            // With no field piece row there is no number from the application either, so the entry
            // is flagged as lacking it.
            e.feldstuecknummerEigen = true;
        }
        const PsmSchlag* s = finden(b.schlaege, m.anbau);
        // The cropping record's part takes precedence over the measure's; it serves both the
        // printed number and the sort order.
        const std::int32_t teil = s ? s->teil : m.teil;
        e.schlag = s ? s->teilbezeichnung.trimmed() : QString();
        e.schlagnummerEigen = !s || s->antragsnummer.nummer == 0;
        // Part 0, an undivided field piece, is printed as plot 1; part 3 stays 3. The maximum
        // applies only to the program's own number, as a usable number of the application is at
        // least 1.
        e.schlagnummer = e.schlagnummerEigen ? std::max<std::int32_t>(teil, 1) : s->antragsnummer.nummer;
        if (s)
            e.schlagnummerGespeichert = s->antragsnummer.gespeichert;
        // Not every cropping record has a geometry; without one `lage` stays empty and the export
        // writes null for its fields.
        if (const auto lage = b.lagen.find(m.anbau); lage != b.lagen.end())
            e.lage = lage->second;

        if (const PsmKultur* k = finden(b.kulturen, m.kultur)) {
            e.kultur = k->bezeichnung.trimmed();
            e.eppo = k->eppo.trimmed();
            // The stage is a number of the stages the crop offers; one that group lacks names no stage.
            if (m.stadium != 0 && b.stadien.count({k->stadiengruppe, m.stadium}) > 0)
                e.bbch = stadiumText(m.stadium);
        }

        // The checks run on trimmed values, so a field holding only blanks counts as missing. The
        // bits are independent and several may be set on one entry.
        if (e.anwender.isEmpty())
            e.fehlt |= psmfehlt::Anwender;
        if (e.zulassungsnummer.isEmpty())
            e.fehlt |= psmfehlt::Zulassungsnummer;
        if (e.eppo.isEmpty())
            e.fehlt |= psmfehlt::EppoCode;
        // The start time is demanded only where the product carries a time restriction; otherwise
        // an empty time is no gap.
        if (e.zeitauflage && e.uhrzeit.isEmpty())
            e.fehlt |= psmfehlt::Uhrzeit;
        // A stored stage that the crop's group does not offer has left `bbch` empty above, so it
        // is reported here just like one never entered.
        if (e.stadienauflage && e.bbch.isEmpty())
            e.fehlt |= psmfehlt::Stadium;
        // The field piece and its plot name the aid application's spatial unit; where either number stands in for
        // the application's, the record prints it and names it missing, each completed in its own window. The
        // plot's geometry, with the application's identifier and its centroid, locates the plot as well; but not
        // the field piece's number of the application, which the record and the export would otherwise give as the
        // program's own unnamed. A stored value that is no number of the application is named all the same, for the
        // record prints the program's number in its place.
        if (e.feldstuecknummerEigen || !e.feldstuecknummerGespeichert.isEmpty())
            e.fehlt |= psmfehlt::Antragsnummer;
        if ((e.schlagnummerEigen && !e.lage) || !e.schlagnummerGespeichert.isEmpty())
            e.fehlt |= psmfehlt::Schlagnummer;

        // Keys of the rows behind the entry. Of these the export writes only the measure number;
        // the others identify the rows where a gap can be filled in.
        e.massnahme = m.lnummer;
        e.massnahmennummer = m.nummer;
        e.mittelschluessel = l.mittel;
        e.kulturschluessel = m.kultur;
        e.feldstueckschluessel = m.feldstueck;
        e.anbau = m.anbau;
        liste.push_back({std::move(e), teil, l.lnummer});
    }
    // The queries give no order, so this key alone fixes it. Time compares as text, which puts an
    // entry without a start time first on its day. Field pieces go by the printed number, the
    // application's or the program's own. The measure's key and the line's key come last and part
    // the products of one measure.
    const auto schluessel = [](const Sortiert& s) {
        return std::make_tuple(s.e.datum, s.e.uhrzeit, s.e.feldstuecknummer, s.teil,
                               s.e.massnahmennummer, s.e.massnahme, s.linie);
    };
    std::stable_sort(liste.begin(), liste.end(),
                     [&](const Sortiert& a, const Sortiert& c) { return schluessel(a) < schluessel(c); });
    std::vector<PsmEintrag> ergebnis;
    ergebnis.reserve(liste.size());
    for (Sortiert& s : liste)
        ergebnis.push_back(std::move(s.e));
    return ergebnis;
}

// Gives each pair of field piece and part once, provided a measure in the period has a product
// line. The first such measure in the stock decides the cropping record from which the part's name
// is taken.
std::vector<PsmSchlageintrag> PflanzenschutzSchlaege(const PsmBestand& b, const QString& von, const QString& bis)
{
    // The measures that have at least one product line; a plot without such a measure would yield
    // an empty record.
    std::set<std::int32_t> mitLinien;
    for (const PsmLinie& l : b.linien)
        mitLinien.insert(l.massnahme);
    struct Schlag {
        std::int64_t nummer;
        std::int32_t teil;
        PsmSchlagwahl schluessel;
        QString text;
    };
    std::vector<Schlag> schlaege;
    std::set<PsmSchlagwahl> gesehen;
    for (const PsmMassnahme& m : b.massnahmen) {
        // The insert must stay the last condition. It marks the plot as seen, and short-circuit
        // evaluation runs it only for a measure that passed the other tests; placed earlier, a
        // measure outside the period would block a later one inside it.
        if (m.datum < von || m.datum > bis || !mitLinien.count(m.lnummer) || !gesehen.insert({m.feldstueck, m.teil}).second)
            continue;
        const PsmFeldstueck* f = finden(b.feldstuecke, m.feldstueck);
        const PsmSchlag* s = finden(b.schlaege, m.anbau);
        // The text shows the program's own number even where the application has one. For example,
        // field piece 12 "Hausfeld" with part 2 "Nord" reads "12 Hausfeld Nord". Without a field
        // piece row its key stands in, and the plot sorts under number 0.
        QString text = f ? QString::number(f->nummer) + u' ' + f->bezeichnung.trimmed() : QString::number(m.feldstueck);
        if (s && m.teil != 0 && !s->teilbezeichnung.trimmed().isEmpty())
            text += u' ' + s->teilbezeichnung.trimmed();
        schlaege.push_back({f ? f->nummer : 0, m.teil, {m.feldstueck, m.teil}, text});
    }
    // Each key pair occurs once, so the comparison never finds two plots equal and the sort needs
    // no stability.
    std::sort(schlaege.begin(), schlaege.end(), [](const Schlag& a, const Schlag& c) {
        return std::tie(a.nummer, a.teil, a.schluessel) < std::tie(c.nummer, c.teil, c.schluessel);
    });
    std::vector<PsmSchlageintrag> ergebnis;
    for (const Schlag& s : schlaege)
        ergebnis.push_back({s.schluessel, s.text});
    return ergebnis;
}

namespace {

// Column names hold umlauts, as in "feldstück", hence the conversion from UTF-8 in these readers.
QString text(Recordset& rs, const char* feld) { return Textwert(rs.Fields(QString::fromUtf8(feld)).Value()); }
// Null becomes 0, the value that the entry code reads as "none entered" for a user, a stage or a
// part.
std::int32_t lang(Recordset& rs, const char* feld) { return CLng(Nz(rs.Fields(QString::fromUtf8(feld)).Value(), 0)); }
// Any value other than 0 counts as set, so a yes stored as 1 or as -1 gives the same result.
bool gesetzt(Recordset& rs, const char* feld) { return lang(rs, feld) != 0; }

// A number of the aid application as stored: 0 where none is entered. A value that is no whole number of the
// windows' range, as another tool may store it (a fraction, text, a number too large), is no number of the
// application: it is kept as it stands, for the missing list to name.
PsmAntragsnummer antragsnummer(Recordset& rs, const char* feld)
{
    const Variant v = rs.Fields(QString::fromUtf8(feld)).Value();
    if (v.isNull() || v.isEmpty())
        return {};
    double zahl = 0;
    QString gespeichert;
    // A numeric value keeps its fraction here so that the range test below can reject it; its text
    // is made beforehand for that case.
    if (v.isNumeric()) {
        zahl = CDbl(v);
        gespeichert = zahlText(zahl);
    } else {
        gespeichert = v.toString().trimmed();
        bool ganz = false;
        // Text counts only if all of it is a whole number: "12a" fails and is kept as it stands,
        // while blank text is the same as no entry.
        zahl = double(gespeichert.toLongLong(&ganz));
        if (!ganz)
            return gespeichert.isEmpty() ? PsmAntragsnummer{} : PsmAntragsnummer{0, gespeichert};
    }
    // A stored 0 means no number was entered, not a faulty one, so no text is kept and nothing is
    // reported as stored.
    if (zahl == 0)
        return {};
    // The range is tested before the cast, since casting a double beyond the 32-bit range is
    // undefined. So 12 gives number 12 with empty text, while 12.5 and -3 give number 0 with their
    // text. Accepted numbers must leave the text empty, because any text there makes the entry
    // count as lacking the number.
    if (zahl >= 1 && zahl <= PsmAntragsnummer::Hoechste && zahl == std::floor(zahl))
        return {std::int32_t(zahl), {}};
    return {0, gespeichert};
}

// The program's own number of a field piece, a whole number as stored; 0 where it is none.
std::int64_t eigeneNummer(Recordset& rs, const char* feld)
{
    const Variant v = rs.Fields(QString::fromUtf8(feld)).Value();
    bool ganz = false;
    // Text that is no whole number makes toLongLong return 0, which is the wanted result, so
    // `ganz` needs no test.
    const double zahl = v.isNumeric() ? CDbl(v) : double(v.toString().trimmed().toLongLong(&ganz));
    // Below 9e15 a double holds every whole number exactly and the cast to 64 bits cannot
    // overflow. A fraction, a larger value or a NaN fails the test and gives 0.
    return std::abs(zahl) < 9e15 && zahl == std::floor(zahl) ? std::int64_t(zahl) : 0;
}

// Runs the query with its bound values and calls `je` once per row, with the recordset standing on
// that row. The callback must only read: the loop does the moving, and the recordset is not kept
// beyond this call.
template <class F>
void zeilen(Database& db, const char* sql, const QList<Variant>& werte, F&& je)
{
    auto rs = db.openRecordset(QString::fromUtf8(sql), werte);
    for (; !rs->IsEOF(); rs->MoveNext())
        je(*rs);
}

} // namespace

// Measures, product lines and cropping records are limited to the period, both bounds included;
// products, crops, field pieces, workers, units and stages are read whole. Two steps depend on
// order: the geometries need the cropping records, and the crops need the stage groups.
PsmBestand PflanzenschutzBestandLesen(Database& db, const QString& von, const QString& bis)
{
    PsmBestand b;
    const QList<Variant> zeitraum{von, bis};
    // If the table has no row, the farm's data and the default user stay empty, and measures with
    // user 0 are then flagged as lacking the user.
    zeilen(db, "SELECT Betriebname, Betriebsnummer, Anwender, Sachkundenummer FROM Allgemein", {}, [&](Recordset& rs) {
        b.betrieb = text(rs, "Betriebname").trimmed();
        b.betriebsnummer = text(rs, "Betriebsnummer").trimmed();
        b.standardanwender = {text(rs, "Anwender"), text(rs, "Sachkundenummer")};
    });
    zeilen(db,
           "SELECT Lnummer, Nummer, datum, Uhrzeit, Anwender, anbau, feldstück, Teil, kultur, EC, BFläche FROM "
           "Maßnahmen WHERE datum >= ? AND datum <= ? AND Lnummer IN (SELECT Maßnahme FROM Maßnahmenpflschm)",
           zeitraum, [&](Recordset& rs) {
               // The values are matched to the struct by position. Many neighbours are integers of
               // the same type, so a swapped pair would compile and silently mix up keys.
               b.massnahmen.push_back({lang(rs, "Lnummer"), lang(rs, "Nummer"), text(rs, "datum"), text(rs, "Uhrzeit"),
                                       lang(rs, "Anwender"), lang(rs, "anbau"), lang(rs, "feldstück"), lang(rs, "Teil"),
                                       lang(rs, "kultur"), lang(rs, "EC"),
                                       Zahlwert(rs.Fields(QStringLiteral("BFläche")).Value())});
           });
    zeilen(db,
           "SELECT l.Lnummer AS Linie, l.Maßnahme AS Massnahme, l.pflschm AS Mittel, l.einheit AS Einheit, l.menge AS "
           "Menge, l.Preiseingabe AS Eingabe FROM Maßnahmenpflschm l INNER JOIN Maßnahmen m ON l.Maßnahme = m.Lnummer "
           "WHERE m.datum >= ? AND m.datum <= ?",
           zeitraum, [&](Recordset& rs) {
               // Only the value 1 marks an amount entered per hectare; null and everything else
               // mean the amount is for the plot.
               const Zahl eingabe = Zahlwert(rs.Fields(QStringLiteral("Eingabe")).Value());
               b.linien.push_back({lang(rs, "Linie"), lang(rs, "Massnahme"), lang(rs, "Mittel"), lang(rs, "Einheit"),
                                   Zahlwert(rs.Fields(QStringLiteral("Menge")).Value()), eingabe && *eingabe == 1});
           });
    zeilen(db,
           "SELECT Lnummer, Teil, Teilbezeichnung, MFASchlagnummer FROM Anbau WHERE Lnummer IN (SELECT anbau FROM "
           "Maßnahmen WHERE datum >= ? AND datum <= ?)",
           zeitraum, [&](Recordset& rs) {
               b.schlaege[lang(rs, "Lnummer")] = {lang(rs, "Teil"), text(rs, "Teilbezeichnung"),
                                                  antragsnummer(rs, "MFASchlagnummer")};
           });
    // The geometries are fetched for just these cropping records, so this must follow the query
    // that fills b.schlaege.
    std::set<int> anbau;
    for (const auto& [schluessel, schlag] : b.schlaege)
        anbau.insert(schluessel);
    Schlaglagen lagen = SchlaglagenLesen(db, anbau);
    b.lagen = std::move(lagen.lagen);
    // The errors of that read are passed on with the stock beside the positions that were found.
    b.lagefehler = std::move(lagen.fehler);
    zeilen(db, "SELECT Lnummer, bezeichnung, Registernummer, Wartefrist, Zeitauflage, Stadienauflage FROM "
               "Pflanzenschutzmittel", {}, [&](Recordset& rs) {
        // A null waiting period stays empty and is exported as null, which keeps it distinct from
        // a period of 0 days.
        const Zahl frist = Zahlwert(rs.Fields(QStringLiteral("Wartefrist")).Value());
        b.mittel[lang(rs, "Lnummer")] = {text(rs, "bezeichnung"), text(rs, "Registernummer"),
                                         frist ? std::optional<int>(int(*frist)) : std::nullopt,
                                         gesetzt(rs, "Zeitauflage"), gesetzt(rs, "Stadienauflage")};
    });
    const Stadiengruppen gruppen = StadiengruppenLesen(db);
    zeilen(db, "SELECT Lnummer, bezeichnung, EPPOCode, ECGruppe FROM Kulturen", {}, [&](Recordset& rs) {
        // Stores the group whose stages the crop offers, as StadiengruppenLesen resolves it,
        // rather than the raw ECGruppe. The entry looks up its stage in b.stadien under this
        // group.
        b.kulturen[lang(rs, "Lnummer")] = {text(rs, "bezeichnung"), text(rs, "EPPOCode"),
                                           gruppen.angeboten(lang(rs, "ECGruppe"))};
    });
    zeilen(db, "SELECT Lnummer, nummer, bezeichnung, MFANummer FROM Feldstücke", {}, [&](Recordset& rs) {
        b.feldstuecke[lang(rs, "Lnummer")] = {eigeneNummer(rs, "nummer"), text(rs, "bezeichnung"),
                                              antragsnummer(rs, "MFANummer")};
    });
    zeilen(db, "SELECT Lnummer, Name, Sachkundenummer FROM Arbeitskräfte", {}, [&](Recordset& rs) {
        b.anwender[lang(rs, "Lnummer")] = {text(rs, "Name"), text(rs, "Sachkundenummer")};
    });
    // All columns are selected because EinheitLesen picks from the row what it needs; only the
    // short form is kept.
    zeilen(db, "SELECT * FROM Einheiten", {}, [&](Recordset& rs) {
        b.einheiten[lang(rs, "Lnummer")] = EinheitLesen(rs).kurz;
    });
    // Number 0 is left out because a measure's stage 0 means that none was entered.
    zeilen(db, "SELECT Gruppe, Nummer FROM Entwicklungsstadien WHERE Nummer <> 0", {}, [&](Recordset& rs) {
        b.stadien.insert({lang(rs, "Gruppe"), lang(rs, "Nummer")});
    });
    return b;
}

// --- the export -----------------------------------------------------------------------------------------------

namespace {

using Feld = Exportfeld<PsmEintrag>;

QJsonValue zahlJson(const Zahl& z) { return ExportZahl(z); }
QJsonValue textJson(const QString& t) { return ExportText(t); }
// Degrees to six decimals (about 0.1 m), the precision both files carry; the CSV shows all six.
constexpr int GradStellen = 6;
// For example, 47.12345678 becomes 47.123457. Rounding the JSON value itself keeps both files on
// the same figure.
double grad(double wert) { return std::round(wert * 1e6) / 1e6; }
// Tells for a printed number whether it is the program's own or the aid application's, as the two
// can look alike.
QString quelle(bool eigen) { return eigen ? QStringLiteral("program") : QStringLiteral("aid_application"); }

// The fields in their order; each field's JSON value, from which the CSV cell follows.
const Feld FELDER[] = {
    {"farm_name", [](const PsmEintrag& e) { return textJson(e.betrieb); }},
    {"farm_number", [](const PsmEintrag& e) { return textJson(e.betriebsnummer); }},
    {"user_name", [](const PsmEintrag& e) { return textJson(e.anwender); }},
    {"user_certificate_number", [](const PsmEintrag& e) { return textJson(e.sachkundenummer); }},
    {"product_name", [](const PsmEintrag& e) { return textJson(e.mittel); }},
    {"authorisation_number", [](const PsmEintrag& e) { return textJson(e.zulassungsnummer); }},
    {"date", [](const PsmEintrag& e) { return textJson(e.datum); }},
    {"start_time", [](const PsmEintrag& e) { return textJson(e.uhrzeit); }},
    {"dose_per_ha", [](const PsmEintrag& e) { return zahlJson(e.aufwandProHa); }},
    {"dose_unit", [](const PsmEintrag& e) { return textJson(e.einheit.isEmpty() ? QString() : e.einheit + QStringLiteral("/ha")); }},
    {"quantity_used", [](const PsmEintrag& e) { return zahlJson(e.menge); }},
    {"quantity_unit", [](const PsmEintrag& e) { return textJson(e.einheit); }},
    {"area_treated_ha", [](const PsmEintrag& e) { return zahlJson(e.flaeche); }},
    {"field_piece_number", [](const PsmEintrag& e) { return QJsonValue(qint64(e.feldstuecknummer)); }},
    {"field_piece_number_source", [](const PsmEintrag& e) { return QJsonValue(quelle(e.feldstuecknummerEigen)); }},
    {"field_piece_name", [](const PsmEintrag& e) { return textJson(e.feldstueck); }},
    {"plot_number", [](const PsmEintrag& e) { return QJsonValue(e.schlagnummer); }},
    {"plot_number_source", [](const PsmEintrag& e) { return QJsonValue(quelle(e.schlagnummerEigen)); }},
    {"plot_name", [](const PsmEintrag& e) { return textJson(e.schlag); }},
    {"geometry_id", [](const PsmEintrag& e) { return e.lage ? textJson(e.lage->kennung) : QJsonValue(QJsonValue::Null); }},
    {"geometry_plot", [](const PsmEintrag& e) { return e.lage ? textJson(e.lage->schlag) : QJsonValue(QJsonValue::Null); }},
    {"geometry_subplot", [](const PsmEintrag& e) { return e.lage ? textJson(e.lage->teilschlag) : QJsonValue(QJsonValue::Null); }},
    {"centroid_latitude", [](const PsmEintrag& e) { return e.lage ? QJsonValue(grad(e.lage->breite)) : QJsonValue(QJsonValue::Null); },
     GradStellen},
    {"centroid_longitude", [](const PsmEintrag& e) { return e.lage ? QJsonValue(grad(e.lage->laenge)) : QJsonValue(QJsonValue::Null); },
     GradStellen},
    {"crop_name", [](const PsmEintrag& e) { return textJson(e.kultur); }},
    {"crop_eppo_code", [](const PsmEintrag& e) { return textJson(e.eppo); }},
    {"bbch_stage", [](const PsmEintrag& e) { return textJson(e.bbch); }},
    {"waiting_period_days", [](const PsmEintrag& e) { return e.wartefrist ? QJsonValue(*e.wartefrist) : QJsonValue(QJsonValue::Null); }},
    {"time_restricted", [](const PsmEintrag& e) { return QJsonValue(e.zeitauflage); }},
    {"stage_restricted", [](const PsmEintrag& e) { return QJsonValue(e.stadienauflage); }},
    {"measure_number", [](const PsmEintrag& e) { return QJsonValue(e.massnahmennummer); }},
    {"missing", [](const PsmEintrag& e) { return QJsonValue(PflanzenschutzFehltNamen(e.fehlt)); }},
};

// Names of the `fehlt` bits in the export. Most equal the column that is empty; the two aid
// application names match no column, since there the number's column is filled with the program's
// own. A new bit in psmfehlt needs a row here to have a name.
constexpr Bitname FEHLTNAMEN[] = {
    {psmfehlt::Zulassungsnummer, "authorisation_number"},
    {psmfehlt::EppoCode, "crop_eppo_code"},
    {psmfehlt::Uhrzeit, "start_time"},
    {psmfehlt::Stadium, "bbch_stage"},
    {psmfehlt::Antragsnummer, "aid_application_number"},
    {psmfehlt::Schlagnummer, "plot_aid_application_number"},
    {psmfehlt::Anwender, "user_name"},
};

// The bits go in along with their names, beside the field list, whose own value for "missing" is
// one joined text.
QJsonObject objekt(const PsmEintrag& e) { return ExportObjekt(FELDER, e, "missing", FEHLTNAMEN, e.fehlt); }

} // namespace

// Built once, on the first call, and kept until the program ends, so callers may hold the
// reference. The order is that of FELDER.
const QStringList& PflanzenschutzFeldnamen()
{
    static const QStringList namen = ExportFeldnamen(FELDER);
    return namen;
}

// The semicolon lets several names share the single field "missing".
QString PflanzenschutzFehltNamen(unsigned fehlt)
{
    return ExportBitnamen(FEHLTNAMEN, fehlt).join(u';');
}

QByteArray PflanzenschutzCsv(const std::vector<PsmEintrag>& eintraege) { return ExportCsv(FELDER, eintraege); }

// Farm and period come from the parameters and the choice, not from the entries, so a record
// without any use still says whose it is and which days it covers. The uses keep the order they
// are given in.
QByteArray PflanzenschutzJson(const std::vector<PsmEintrag>& eintraege, const PsmWahl& wahl, const QString& betrieb,
                              const QString& betriebsnummer)
{
    QJsonArray uses;
    for (const PsmEintrag& e : eintraege)
        uses.append(objekt(e));
    // QJsonObject keeps its keys sorted, so the order of these inserts has no effect on the file.
    QJsonObject o;
    o.insert(QStringLiteral("$schema"), QStringLiteral("ppp-record.schema.json"));
    o.insert(QStringLiteral("record"), QStringLiteral("plant-protection-product-uses"));
    o.insert(QStringLiteral("version"), 1);
    o.insert(QStringLiteral("farm_name"), betrieb);
    o.insert(QStringLiteral("farm_number"), betriebsnummer);
    o.insert(QStringLiteral("from"), isoDatum(wahl.von));
    o.insert(QStringLiteral("to"), isoDatum(wahl.bis));
    o.insert(QStringLiteral("uses"), uses);
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

// The name has no extension. Only the last suffix of the database file is cut off: "hof.2023.db"
// contributes "hof.2023". Passing all four parts in one arg call matters, because chained calls
// would also replace a "%2" that happens to stand in the farm's name.
QString PflanzenschutzDateiname(const QString& betrieb, const QString& betriebsdatei, const PsmWahl& wahl)
{
    return QStringLiteral("Pflanzenschutz_%1_%2_%3_%4")
        .arg(ExportNamensteil(betrieb, QStringLiteral("Betrieb")),
             ExportNamensteil(QFileInfo(betriebsdatei).completeBaseName(), QStringLiteral("Datei")), isoDatum(wahl.von),
             isoDatum(wahl.bis));
}

} // namespace fq
