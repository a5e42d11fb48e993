/*
 * Builds the ranking rows in speicher from cropping records and then opens one cropping record per
 * row for printing. DatenAufbereiten resets the run, queries the records through anbauOeffnen and
 * passes each to datensatzAufnehmen, which opens a row when one is due and adds site values and
 * measures to the newest row. Summen runs once all rows are filled. HitlisteAnbauListe collects
 * one record key per row, and GlobalerFilter relies on it, so it has to run after the preparation.
 * Errors in single records are reported and the run goes on, while a refused cropping query ends
 * it.
 */
#include "reports/ranking/Hitlistenbericht.h"

#include "checks/kontrollen.h"
#include "data/Datenzugriff.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/frmAus9.h"

#include <algorithm>

namespace fq {

namespace {

const QString Fehlertext = QStringLiteral("Auswertung Hitliste");

// Empty fields become 0 and fractions are cut off, so callers can't tell a missing key from a zero
// one. Values that must stay empty are read with zahl instead.
std::int32_t ganz(Recordset& rs, const char* feld)
{
    const Zahl z = Zahlwert(Feldwert(rs, QString::fromUtf8(feld)));
    return z ? std::int32_t(*z) : 0;
}

QString text(Recordset& rs, const char* feld) { return Textwert(Feldwert(rs, QString::fromUtf8(feld))); }

Zahl zahl(Recordset& rs, const char* feld) { return Zahlwert(Feldwert(rs, QString::fromUtf8(feld))); }

// A missing factor gives an empty result rather than 0, which keeps a gap in the data from
// counting as a real zero.
Zahl mal(const Zahl& a, const Zahl& b) { return a && b ? Zahl(*a * *b) : std::nullopt; }

// A farm flag counts only when it is 1.
bool gesetzt(const QHash<QString, Variant>& allgemein, const char* flag)
{
    // The keys were stored in lower case by allgemeinLesen, so the name has to be lowered before
    // the lookup. A missing column counts as not set.
    const auto it = allgemein.find(QString::fromUtf8(flag).toLower());
    if (it == allgemein.end())
        return false;
    const Zahl z = Zahlwert(*it);
    return z && *z == 1;
}

} // namespace

// The error callback captures this, so the object has to stay at its address for as long as
// m_zeilen may report errors. The data controls belong to the window passed in.
Hitlistenbericht::Hitlistenbericht(Form& fenster, std::function<void()> keineDatenMelden)
    : m_app(fenster.app()),
      m_keineDatenMelden(std::move(keineDatenMelden)),
      m_anbau(&fenster, QStringLiteral("datHitlisteAnbau")),
      m_massnahmen(&fenster, QStringLiteral("datHitlisteMassnahmen")),
      m_eingabe(&fenster, QStringLiteral("datHitlisteEingabe")),
      m_stammquelle(&fenster, QStringLiteral("datHitlisteStamm")),
      m_zeilen(m_eingabe, m_stammquelle, speicher, [this](const RuntimeError& e) { melden(e); })
{
}

void Hitlistenbericht::melden(const RuntimeError& fehler)
{
    // Once FehlerMelden has returned false, further errors of the run stay silent, which spares
    // the user one message per record. DatenAufbereiten clears the flag for the next run.
    if (m_gemeldet)
        return;
    m_gemeldet = !FehlerMelden(m_app, Fehlertext, fehler, Fehlermodus::Teilung);
}

void Hitlistenbericht::allgemeinLesen()
{
    // Cleared before the query, so that a failed read can't leave farm values of an earlier run
    // behind. With an empty map the farm columns get no value and no reduction counts.
    m_allgemein.clear();
    if (!DatenOeffnen(QStringLiteral("Allgemein"), m_stammquelle, QStringLiteral("Select * from Allgemein"),
                      OeffnenOptionen{}))
        return;
    Recordset& rs = m_stammquelle.recordset();
    for (int i = 0; i < rs.FieldCount(); ++i)
        m_allgemein.insert(rs.Fields(i).Name().toLower(), rs.Fields(i).Value());
}

// Returns true when records were found, false when there are none and an empty optional when the
// query was refused; the callers treat the last two differently. The text in fruchtart follows
// "Variante = 0" directly, so it must be empty or bring its own " and". Each ? in bedingung needs
// its value in werte, in the same order.
std::optional<bool> Hitlistenbericht::anbauOeffnen(const QString& bedingung, const QList<Variant>& werte,
                                                   const QString& ordnung)
{
    // The keys are the lists' item data, whole numbers the lists were filled with.
    const QString auswahl = QStringLiteral("Variante = 0") + m_auswahl.fruchtart + QStringLiteral(" and Jahr in (")
                            + m_auswahl.jahre + QStringLiteral(") and Feldstück in (") + m_auswahl.schlaege
                            + QStringLiteral(")") + bedingung;
    bool gefunden = false;
    try {
        OeffnenOptionen o;
        o.werte = werte;
        gefunden = DatenOeffnen(QStringLiteral("Anbau"), m_anbau, QStringLiteral("SELECT * FROM Anbau where ") + auswahl + ordnung, o);
    } catch (const RuntimeError& e) {
        // A refused query ends the run: nothing of an earlier one may be printed.
        m_anbau.release();
        // Reported directly and not through melden, so a refused query is shown even when record
        // errors have already been silenced.
        FehlerMelden(m_app, Fehlertext, e, Fehlermodus::Teilung);
        return std::nullopt;
    }
    // The input lines of every measure of these records in the period, one query per table.
    if (gefunden)
        m_zeilen.anbauVorlesen(auswahl, werte, m_auswahl.datumVon, m_auswahl.datumBis);
    return gefunden;
}

// keineDaten is set to 1 when no row results and is otherwise left as the caller passed it.
// Everything a former run collected is emptied first, because rows and keys are only ever appended
// from here on.
void Hitlistenbericht::DatenAufbereiten(const Hitlistenauswahl& auswahl, std::int16_t& keineDaten)
{
    m_auswahl = auswahl;
    speicher.leeren();
    speicher.Gruppierung = auswahl.gruppierung;
    HitlisteAnbauListe.clear();
    m_gemeldet = false;
    m_zeilen.neuerLauf();
    const auto nichts = [&] {
        m_keineDatenMelden();
        keineDaten = 1;
    };
    try {
        // A failure here costs only the farm-wide columns, so it is reported and the ranking is
        // still built.
        allgemeinLesen();
    } catch (const RuntimeError& e) {
        melden(e);
    }
    const QString kulturen = QStringLiteral(" and Kultur in (") + auswahl.kulturen + QStringLiteral(")");
    const QString sorten = QStringLiteral(" and Sorte in (") + auswahl.sorten + QStringLiteral(")");
    if (auswahl.gruppierung == 1) {
        const std::optional<bool> gefunden =
            anbauOeffnen(kulturen + sorten, {}, QStringLiteral(" order by feldstücknummer,teil"));
        // There is just one query in this grouping, so a refused one and an empty one both end the
        // run.
        if (!gefunden || !*gefunden) {
            nichts();
            return;
        }
        for (Recordset& anbau = m_anbau.recordset(); !anbau.IsEOF(); anbau.MoveNext()) {
            m_app.DoEvents();
            datensatzAufnehmen(anbau, true);
        }
    } else if (auswahl.gruppierung == 2 || auswahl.gruppierung == 3) {
        const bool nachKultur = auswahl.gruppierung == 2;
        // The chosen group is bound as the parameter, while the other list stays a plain filter:
        // grouping by crop still respects the chosen varieties, and the reverse.
        const QString gruppe = nachKultur ? QStringLiteral(" and Kultur = ?") + sorten : kulturen + QStringLiteral(" and Sorte = ?");
        // The year chart of the grouping shows every cropping record as a row of its own.
        const bool jedeZeile = auswahl.projekt == (nachKultur ? QStringLiteral("Hitliste_Grafik_Kulturen_Jahr")
                                                              : QStringLiteral("Hitliste_Grafik_Sorten_Jahr"));
        // Walked from the last chosen entry to the first.
        for (auto g = auswahl.gruppen.rbegin(); g != auswahl.gruppen.rend(); ++g) {
            m_app.DoEvents();
            const std::optional<bool> gefunden =
                anbauOeffnen(gruppe, {Variant(*g)}, QStringLiteral(" order by Jahr,feldstücknummer,teil"));
            if (!gefunden) {
                nichts();
                return;
            }
            // A group without records gets no row and the walk goes on, whereas a refused query
            // above ends the whole run.
            if (!*gefunden)
                continue;
            // A row is due until this group has opened one. With 3 rows before the group, a first
            // record turned away by the plot list leaves the count at 3, the second opens row 4,
            // and the third finds 4 instead of 3 and adds to that row. Values therefore never
            // reach the row of the group before.
            const int vorher = speicher.HitlisteAnzahl();
            for (Recordset& anbau = m_anbau.recordset(); !anbau.IsEOF(); anbau.MoveNext())
                datensatzAufnehmen(anbau, jedeZeile || speicher.HitlisteAnzahl() == vorher);
        }
    } else {
        return;
    }
    // Runs after the last record, since the totals and the sorting need complete rows.
    try {
        speicher.Summen(auswahl.sortierung, auswahl.aufsteigend);
    } catch (const RuntimeError& e) {
        melden(e);
    }
    // Also covers the case where the queries found records but the plot list accepted none of
    // them.
    if (speicher.HitlisteAnzahl() == 0)
        nichts();
}

// A cropping record that passes the plot list: a new row when one is due, its values and its measures.
void Hitlistenbericht::datensatzAufnehmen(Recordset& anbau, bool zeileFaellig)
{
    try {
        if (!m_auswahl.schlagGewaehlt(ganz(anbau, "feldstück"), std::int16_t(ganz(anbau, "Teil"))))
            return;
        if (zeileFaellig) {
            // The key is read before the row is opened and appended after it, so a failure in
            // either step leaves the key list and the rows in step.
            const QString schluessel = CStr(Feldwert(anbau, QStringLiteral("lnummer")));
            Variablen(anbau);
            HitlisteAnbauListe += schluessel + QLatin1Char(',');
        }
    } catch (const RuntimeError& e) {
        // Stops here because without its own row the record's values would be added to the
        // previous one.
        melden(e);
        return;
    }
    // Site values and measures are caught separately: if the first fails, the measures still reach
    // the row, which stays in the ranking with what was added so far.
    try {
        AllgemeinWerte(anbau);
    } catch (const RuntimeError& e) {
        melden(e);
    }
    try {
        Massnahmen(anbau);
    } catch (const RuntimeError& e) {
        melden(e);
    }
}

// In a row that gathers several records, the year, plot and names are those of the first accepted
// record; later ones add only areas, values and measures.
void Hitlistenbericht::Variablen(Recordset& anbau)
{
    HitlisteKopfsatz k;
    k.Jahr = std::int16_t(ganz(anbau, "Jahr"));
    k.Feldstueck = ganz(anbau, "feldstück");
    k.FeldstueckNummer = std::int16_t(ganz(anbau, "feldstücknummer"));
    k.FeldstueckBezeichnung = text(anbau, "feldstückbezeichnung");
    k.Teil = std::int16_t(ganz(anbau, "Teil"));
    k.Frucht = std::int16_t(ganz(anbau, "frucht"));
    if (speicher.Gruppierung == 1) {
        // By plots the row is the record: its area is the record's; by crops or varieties the site values add
        // the area of every record of the row.
        Speichern(k.Flaeche, zahl(anbau, "teilfläche"));
        if (k.Frucht == 1)
            k.Hauptfruchtflaeche = k.Flaeche;
    }
    k.Kultur = ganz(anbau, "kultur");
    k.KulturNummer = std::int16_t(ganz(anbau, "kulturnummer"));
    k.KulturBezeichnung = text(anbau, "kulturbezeichnung");
    k.Sorte = ganz(anbau, "Sorte");
    k.SorteNummer = std::int16_t(ganz(anbau, "Sortenummer"));
    k.SorteBezeichnung = text(anbau, "SorteBezeichnung");
    // Nutzungsart keeps its initial value when the crop has no master record or the field is
    // empty.
    if (const Stammzeilen::Zeile* kultur =
            m_zeilen.stamm().zeile(QStringLiteral("Kulturen"), Feldwert(anbau, QStringLiteral("kultur")), m_stammquelle))
        if (const Zahl art = Zahlwert(Stammzeilen::wert(*kultur, QStringLiteral("Nutzungsart"))))
            k.Nutzungsart = std::int16_t(*art);
    // Appended last: a record that fails before opens no row.
    speicher.zeileAnfuegen(k);
}

// Every value is added as value times the record's area A, so that the division by the row's area gives the
// area-weighted mean; an empty value leaves out its own column only.
void Hitlistenbericht::AllgemeinWerte(Recordset& anbau)
{
    // Two records with areas 2 and 3 and distances 1 and 4 add 2 and 12; 14 divided by the area 5
    // gives 2.8. Without an area, none of the weighted values is added.
    const Zahl a = zahl(anbau, "teilfläche");
    // In grouping 1 Variablen has already stored the area, so adding it here would count it twice.
    // The sum is kept in scaled whole numbers, which avoids rounding drift over many records.
    if (speicher.Gruppierung != 1 && a) {
        HitlisteKopfsatz& k = speicher.kopf();
        const Currency flaeche = Currency::fromDouble(*a);
        k.Flaeche.scaled += flaeche.scaled;
        if (ganz(anbau, "frucht") == 1)
            k.Hauptfruchtflaeche.scaled += flaeche.scaled;
    }
    Stammzeilen& stamm = m_zeilen.stamm();
    if (const Stammzeilen::Zeile* feld =
            stamm.zeile(QStringLiteral("Feldstücke"), Feldwert(anbau, QStringLiteral("feldstück")), m_stammquelle)) {
        const auto f = [&](const char* name) { return Zahlwert(Stammzeilen::wert(*feld, QString::fromUtf8(name))); };
        speicher.addieren(hl::Entfernung, mal(a, f("Entfernung")));
        speicher.addieren(hl::Hoehe, mal(a, f("Höhe")));
        speicher.addieren(hl::Niederschlag, mal(a, f("Niederschlag")));
        const Zahl grund = f("grundstücksfläche");
        const Zahl ertragsmesszahl = f("Ertragsmeßzahl");
        // The zero check guards the division. With a yield figure of 40000 on a ground area of 8
        // the value is 40000 / 8 / 100 = 50, and a record area of 2 adds 100.
        if (grund && *grund != 0 && ertragsmesszahl)
            speicher.addieren(hl::BKZ, mal(a, *ertragsmesszahl / *grund / 100));
    }
    const auto farm = [&](const char* name) -> Zahl {
        const auto it = m_allgemein.find(QString::fromUtf8(name).toLower());
        return it == m_allgemein.end() ? std::nullopt : Zahlwert(*it);
    };
    speicher.addieren(hl::Oepul, mal(a, farm("ÖPULGrundförderung")));
    speicher.addieren(hl::Bio, mal(a, farm("ÖPULBio")));
    if (const Stammzeilen::Zeile* kultur =
            stamm.zeile(QStringLiteral("Kulturen"), Feldwert(anbau, QStringLiteral("kultur")), m_stammquelle)) {
        // The crop groups of each programme reduction; they do not overlap, so a record counts once at most.
        const Zahl gruppe = Zahlwert(Stammzeilen::wert(*kultur, QStringLiteral("Kulturgruppe")));
        const auto in = [&](std::initializer_list<int> gruppen) {
            return gruppe && std::find(gruppen.begin(), gruppen.end(), *gruppe) != gruppen.end();
        };
        // Adds the bare area, so the division yields the share of the row's area under a
        // reduction: 2 of 5 gives 0.4. Group 4, for example, counts only while the flag
        // ÖPULReduktionmais is 1.
        if ((gesetzt(m_allgemein, "ÖPULReduktionGetreide") && in({1, 2, 3, 5}))
            || (gesetzt(m_allgemein, "ÖPULReduktionmais") && in({4}))
            || (gesetzt(m_allgemein, "ÖPULReduktionölsaaten") && in({8}))
            || (gesetzt(m_allgemein, "ÖPULReduktionG") && in({20, 21, 22})))
            speicher.addieren(hl::Reduktion, a);
    }
    const std::pair<int, const char*> werte[] = {{hl::Arbeitszeitfaktor, "faktor"},
                                                 {hl::Ertragserwartung, "Ertragserwartung"},
                                                 {hl::Praemienstatus, "Prämienstatus"},
                                                 {hl::Stilllegung, "Stillegung"},
                                                 {hl::Zwischenfrucht1, "ZWKomponente1"},
                                                 {hl::Zwischenfrucht2, "ZWKomponente2"}};
    for (const auto& [spalte, feld] : werte)
        speicher.addieren(spalte, mal(a, zahl(anbau, feld)));
    // VorfruchtKultur is read right after this call, so nothing may come between the two. The
    // value is assigned and not added: in a row of several records the last one's stands.
    VorfruchtText(m_app, ganz(anbau, "lnummer"), 1, -1);
    speicher.zeile()[hl::Vorfrucht] = VorfruchtKultur;
}

// The record's measures of the period, each into the newest row.
void Hitlistenbericht::Massnahmen(Recordset& anbau)
{
    OeffnenOptionen o;
    // The order has to match the three question marks below; both ends of the period are included.
    o.werte = {Feldwert(anbau, QStringLiteral("lnummer")), Variant(m_auswahl.datumVon), Variant(m_auswahl.datumBis)};
    // In the order of their dates, so that the seeding and harvest data are the latest measure's.
    if (!DatenOeffnen(QStringLiteral("Maßnahmen"), m_massnahmen,
                      QStringLiteral("Select * from Maßnahmen where Anbau = ? and Datum >= ? and Datum <= ? "
                                     "order by Datum, lnummer"),
                      o))
        return;
    // Uses a data control of its own, because m_anbau is still being walked by the caller.
    for (Recordset& m = m_massnahmen.recordset(); !m.IsEOF(); m.MoveNext())
        m_zeilen.Zeile(m);
}

// Loads one cropping record per ranking row, so the print run makes as many steps as there are
// rows. The sort order here doesn't affect the ranking, whose values come from the rows by number.
// The query text is returned even when nothing was opened.
QString Hitlistenbericht::GlobalerFilter(std::int16_t& keineDaten)
{
    QString schluessel = HitlisteAnbauListe;
    // Drops the trailing comma, so "12,7," becomes "12,7"; an empty list stays empty.
    schluessel.chop(1);
    const QString sql = QStringLiteral("SELECT * FROM Anbau Where lnummer in ( ") + schluessel
                        + QStringLiteral(") ORDER BY Jahr,Feldstücknummer,Teil,Sortenummer");
    bool gefunden = false;
    try {
        // The empty check comes first, so no query with an empty "in" list is sent.
        gefunden = !schluessel.isEmpty()
                   && DatenOeffnen(QStringLiteral("Anbauplan"), Berichtshost(m_app).datLL1, sql, OeffnenOptionen{});
    } catch (const RuntimeError& e) {
        FehlerMelden(m_app, Fehlertext, e, Fehlermodus::Teilung);
    }
    // A refused query ends up here too, after its error message, and is then handled like an empty
    // result.
    if (!gefunden) {
        m_keineDatenMelden();
        keineDaten = 1;
    }
    return sql;
}

} // namespace fq
