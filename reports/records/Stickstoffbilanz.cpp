/*
 * Works out a nitrogen balance per hectare for the crop records of one year and exports it as CSV
 * or JSON. StickstoffbilanzErmitteln leads: it finds the first year with a carry rule, reads the
 * farm's records from that year on, collects the rules year by year and hands both to
 * StickstoffbilanzRechnen. The calculation runs through the earlier years too, because part of a
 * surplus passes to the plot's next crop, and returns the entries of the requested year alone.
 * Reading needs the database; the calculation works on the structures in memory. The export
 * functions take finished entries and share one field table.
 */
#include "reports/records/Stickstoffbilanz.h"

#include "data/Betriebslage.h"
#include "data/Duengeklassen.h"
#include "data/Einheitgewicht.h"
#include "data/Rechtsstand.h"
#include "data/Stickstoffgabe.h"
#include "data/Zwischenfrucht.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "reports/Mengenberechnung.h"
#include "reports/records/Aufzeichnungsexport.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <set>
#include <tuple>

namespace fq {

namespace {

// The key of a crop's removal factor in the rules. StickstoffbilanzRegeln tests and reads under
// the same key, so a factor is found only if the crop's EPPO code is spelled as in the rule.
QString entzugsregel(const QString& eppo) { return QStringLiteral("Entzug.") + eppo; }

// Both limits of the carry are optional in the law: a year without them keeps the defaults of
// NbRegeln.
const QString UebertragUeber = QStringLiteral("Bilanz.Uebertrag.ueber");
const QString UebertragHoechstens = QStringLiteral("Bilanz.Uebertrag.hoechstens");

// A record is a catch crop by its kind of crop in the plan or by its crop's fertilisation class.
bool istZwischenfrucht(std::int32_t frucht, const QString& duengeklasse)
{
    return frucht == 3 || duengeklasse == duengeklasse::Zwischenfrucht;
}

} // namespace

// Keeps "no value" apart from zero: Null, empty and non-numeric fields become nullopt, while 0
// stays a number. Callers that want zero for a missing value add value_or(0) themselves.
NbZahl NbZahlAus(const Variant& v)
{
    if (v.isNull() || v.isEmpty() || !IsNumeric(v))
        return std::nullopt;
    return CDbl(v);
}

// Collects what the law of one crop year says about the balance. Without the yearly carry rule the
// result stays at its defaults with gilt unset, and StickstoffbilanzRechnen then leaves out that
// year's records.
NbRegeln StickstoffbilanzRegeln(int jahr, const std::map<std::int32_t, NbKultur>& kulturen)
{
    NbRegeln r;
    const Rechtsstand recht = RegelnAm(Erntejahrstichtag(jahr), BetriebslageLesen());
    if (!recht.hat(StickstoffbilanzJahresregel))
        return r;
    r.gilt = true;
    r.uebertragProzent = recht.zahl(StickstoffbilanzJahresregel);
    r.uebertragQuelle = recht.quelle(StickstoffbilanzJahresregel);
    if (recht.hat(UebertragUeber))
        r.uebertragUeber = recht.zahl(UebertragUeber);
    if (recht.hat(UebertragHoechstens))
        r.uebertragHoechstens = recht.zahl(UebertragHoechstens);
    // Only crops the farm keeps are looked up. Two crops with the same EPPO code share one entry;
    // a crop without a code gets none and is later marked KeinEntzugsfaktor.
    for (const auto& [schluessel, k] : kulturen)
        if (!k.eppo.isEmpty() && recht.hat(entzugsregel(k.eppo))) {
            r.entzug[k.eppo] = recht.zahl(entzugsregel(k.eppo));
            r.entzugQuelle[k.eppo] = recht.quelle(entzugsregel(k.eppo));
        }
    return r;
}

// The part of a balance that passes to the next crop. The threshold decides whether anything
// passes but is not deducted, and the cap cuts the balance before the percentage is taken. With
// threshold 20, cap 40 and 50 percent, a balance of 20 gives 0, one of 30 gives 15 and one of 50
// gives 20.
double Uebertrag(const NbRegeln& regeln, double saldo)
{
    if (saldo <= regeln.uebertragUeber || saldo <= 0)
        return 0;
    // Without a cap the balance stands in for it, so min changes nothing.
    return std::min(saldo, regeln.uebertragHoechstens.value_or(saldo)) * regeln.uebertragProzent / 100.0;
}

// Returns 0 if no carry rule exists at all. A rule without a start date counts as year 1, which no
// dated rule can undercut, so the records are then read from year 1 on.
int StickstoffbilanzErstesJahr()
{
    int erstes = 0;
    for (const Rechtszeile& z : Rechtsregeln())
        if (z.regel == StickstoffbilanzJahresregel && (erstes == 0 || !z.ab.isValid() || z.ab.year() < erstes))
            erstes = z.ab.isValid() ? z.ab.year() : 1;
    return erstes;
}

// Sums fertiliser and harvest per crop record first, then walks each plot's records in time order,
// carrying the surplus along. `regeln` must hold the earlier years as well, or their surplus is
// missing from the result.
std::vector<NbEintrag> StickstoffbilanzRechnen(const NbBestand& b, int jahr, const std::map<int, NbRegeln>& regeln)
{
    std::map<std::int32_t, Variant> ausgebracht;   // Null when a line's term is empty, as the check passes it
    std::set<std::int32_t> beduengt;
    for (const NbDuengung& d : b.duengungen) {
        const Variant jw = JahreswirksamerStickstoff(d.exLager, d.faktorFeldfallend, d.faktorJahreswirksam);
        // The sum starts at 0 with the first line, and a term that is Null or empty adds nothing:
        // 30, Null and 12 make 42.
        Variant& summe = ausgebracht[d.anbau];
        if (summe.isNull() || summe.isEmpty())
            summe = Variant(0.0);
        if (!jw.isNull() && !jw.isEmpty())
            summe = Variant(CDbl(summe) + CDbl(jw));
        // Judged by the amount ex store and not by the effective share, so a line whose effective
        // amount is Null still makes the record a fertilised one.
        if (NbZahlAus(d.exLager).value_or(0) > 0)
            beduengt.insert(d.anbau);
    }
    std::map<std::int32_t, double> kilogramm;
    // Lines without a positive weight are passed over. A record that has no others gets no entry
    // here, and so the note KeineErntemenge instead of a harvest of 0.
    for (const NbErnte& e : b.ernten)
        if (e.kilogramm && *e.kilogramm > 0)
            kilogramm[e.anbau] += *e.kilogramm;

    // Each plot's records in the order of the carry: by year (a catch crop's the autumn it is sown in), main crops
    // first, then as entered.
    std::vector<const NbSchlag*> reihe;
    // The later regeln.at(s->jahr) relies on this filter. The pointers refer into b.schlaege,
    // which stays unchanged during the calculation.
    for (const NbSchlag& s : b.schlaege)
        if (s.jahr <= jahr && regeln.count(s.jahr) && regeln.at(s.jahr).gilt)
            reihe.push_back(&s);
    // A reihenjahr of 0 means that no sowing year is known; the crop year then decides the place.
    const auto reihenjahr = [](const NbSchlag* s) { return s->reihenjahr ? s->reihenjahr : s->jahr; };
    // false sorts before true, hence the negated hauptfrucht. A catch crop of crop year 2024 with
    // reihenjahr 2023 comes after the main crop of 2023 and before that of 2024, so it stands
    // between the crop that leaves the surplus and the one that takes it.
    std::sort(reihe.begin(), reihe.end(), [&](const NbSchlag* a, const NbSchlag* c) {
        return std::make_tuple(a->feldstueck, a->teil, reihenjahr(a), !a->hauptfrucht, a->anbau)
               < std::make_tuple(c->feldstueck, c->teil, reihenjahr(c), !c->hauptfrucht, c->anbau);
    });

    std::vector<NbEintrag> eintraege;
    std::map<std::pair<std::int32_t, std::int32_t>, double> offen;   // the surplus waiting for a plot's next crop
    for (const NbSchlag* s : reihe) {
        // The rules follow the crop year, even where reihenjahr places the record a year earlier.
        const NbRegeln& r = regeln.at(s->jahr);
        NbEintrag e;
        e.jahr = s->jahr;
        e.anbau = s->anbau;
        if (const auto f = b.feldstuecke.find(s->feldstueck); f != b.feldstuecke.end()) {
            e.feldstuecknummer = f->second.nummer;
            e.feldstueck = f->second.bezeichnung;
        }
        e.teil = s->teil;
        e.schlag = s->teilbezeichnung;
        e.flaeche = s->flaeche;
        const auto k = b.kulturen.find(s->kultur);
        if (k != b.kulturen.end()) {
            e.kultur = k->second.bezeichnung;
            e.eppo = k->second.eppo;
            if (k->second.leguminose)
                e.hinweise |= nbhinweis::Leguminose;
        }
        const auto a = ausgebracht.find(s->anbau);
        // A record without fertiliser lines has 0 applied, not an empty value; the balance below
        // dereferences this field without a test.
        e.ausgebracht = a == ausgebracht.end() ? 0.0 : NbZahlAus(a->second).value_or(0);
        if (b.bio && !beduengt.count(s->anbau))
            e.hinweise |= nbhinweis::UnbeduengtBio;
        const auto schluessel = std::make_pair(s->feldstueck, s->teil);
        // A catch crop takes nothing and leaves the waiting surplus in place: 15 kg left by the
        // main crop before it reach the main crop after it.
        if (s->zwischenfrucht)
            e.uebertragVorkultur = 0.0;
        else {
            // Any other crop takes the whole surplus and clears it. This happens before its own
            // balance is known, so a crop without harvest or removal factor still ends the carry
            // and passes nothing on.
            const auto vorher = offen.find(schluessel);
            e.uebertragVorkultur = vorher == offen.end() ? 0.0 : vorher->second;
            offen.erase(schluessel);
        }

        const auto kg = kilogramm.find(s->anbau);
        const auto faktor = r.entzug.find(e.eppo);
        // A missing or zero area counts like a missing harvest, which also keeps the division
        // below from running on zero.
        if (kg == kilogramm.end() || !s->flaeche || *s->flaeche <= 0)
            e.hinweise |= nbhinweis::KeineErntemenge;
        else
            e.ernte = kg->second / 100.0 / *s->flaeche;
        if (faktor == r.entzug.end())
            e.hinweise |= nbhinweis::KeinEntzugsfaktor;
        else {
            e.entzugsfaktor = faktor->second;
            e.quelle = r.entzugQuelle.at(e.eppo);
        }
        // Needs both harvest and factor; otherwise removal, balance and carry stay empty. At 60
        // dt/ha and 2 kg N/dt the removal is 120; with 130 applied and 15 carried in, the balance
        // is 25.
        if (e.ernte && e.entzugsfaktor) {
            e.entzug = *e.ernte * *e.entzugsfaktor;
            e.saldo = *e.ausgebracht + *e.uebertragVorkultur - *e.entzug;
            e.uebertragFolgekultur = Uebertrag(r, *e.saldo);
            if (*e.uebertragFolgekultur > 0)
                offen[schluessel] += *e.uebertragFolgekultur;
        }
        // Earlier years are calculated only for what they carry over.
        if (s->jahr == jahr)
            eintraege.push_back(e);
    }
    // The display order goes by the field's number, not by its key as in the calculation. The sort
    // must be stable so that records of one plot keep their order in time.
    std::stable_sort(eintraege.begin(), eintraege.end(), [](const NbEintrag& x, const NbEintrag& y) {
        return std::make_tuple(x.feldstuecknummer, x.teil) < std::make_tuple(y.feldstuecknummer, y.teil);
    });
    return eintraege;
}

// --- reading the farm ------------------------------------------------------------------------------------------

namespace {

QString text(Recordset& rs, const char* feld) { return Textwert(rs.Fields(QString::fromUtf8(feld)).Value()).trimmed(); }
// Null reads as 0, so keys and flags cannot tell "missing" from 0; where that matters, `wert`
// passes the field on unchanged.
std::int32_t lang(Recordset& rs, const char* feld) { return CLng(Nz(rs.Fields(QString::fromUtf8(feld)).Value(), 0)); }
Variant wert(Recordset& rs, const char* feld) { return rs.Fields(QString::fromUtf8(feld)).Value(); }

// Calls `je` once per row. The loop moves the recordset itself, so the callback should only read
// the current row and keep copies of what it needs.
template <class F>
void zeilen(Database& db, const QString& sql, const QList<Variant>& werte, F&& je)
{
    auto rs = db.openRecordset(sql, werte);
    for (; !rs->IsEOF(); rs->MoveNext())
        je(*rs);
}

} // namespace

// Reads the farm's data for the crop years von to bis, both included. The order of the steps
// matters: the nitrogen-fixing harvest goods come before the crops, the sowing dates before the
// plots, and the plots, units and fertilisers before the fertiliser lines that look them up.
NbBestand StickstoffbilanzBestandLesen(Database& db, int von, int bis)
{
    NbBestand b;
    const QList<Variant> jahre{Variant(von), Variant(bis)};
    zeilen(db, QStringLiteral("SELECT Betriebname, Betriebsnummer, ÖPULBio FROM Allgemein"), {}, [&](Recordset& rs) {
        b.betrieb = text(rs, "Betriebname");
        b.betriebsnummer = text(rs, "Betriebsnummer");
        b.bio = lang(rs, "ÖPULBio") != 0;
    });
    std::set<std::int32_t> fixierend;
    zeilen(db, QStringLiteral("SELECT Lnummer FROM Erntegüter WHERE FixierungN > 0"), {},
           [&](Recordset& rs) { fixierend.insert(lang(rs, "Lnummer")); });
    zeilen(db, QStringLiteral("SELECT Lnummer, bezeichnung, EPPOCode, Erntegut FROM Kulturen"), {}, [&](Recordset& rs) {
        b.kulturen[lang(rs, "Lnummer")] = {text(rs, "bezeichnung"), text(rs, "EPPOCode"),
                                           fixierend.count(lang(rs, "Erntegut")) > 0};
    });
    zeilen(db, QStringLiteral("SELECT Lnummer, nummer, bezeichnung FROM Feldstücke"), {}, [&](Recordset& rs) {
        b.feldstuecke[lang(rs, "Lnummer")] = {lang(rs, "nummer"), text(rs, "bezeichnung")};
    });
    // Used as a subselect below. It brings two placeholders of its own, so each statement that
    // embeds it is given `jahre`.
    const QString anbau = QStringLiteral("SELECT Lnummer FROM Anbau WHERE Variante = 0 AND Jahr >= ? AND Jahr <= ?");
    // A catch crop's first sowing (a measure of group 1) tells the autumn it belongs to.
    std::map<std::int32_t, QString> zwischenfruchtsaat;
    // Only records with frucht 3 are asked for. A crop that counts as a catch crop by its
    // fertilisation class alone finds no date here, gets reihenjahr 0 and is placed by its crop
    // year.
    zeilen(db,
           QStringLiteral("SELECT anbau AS Anbau, MIN(datum) AS Saat FROM Maßnahmen WHERE anbau IN (")
               + anbau
               + QStringLiteral(" AND frucht = 3) AND datum <> '' AND MaßnahmenArt IN (SELECT Lnummer FROM "
                                "Maßnahmenarten WHERE Gruppe = 1) GROUP BY anbau"),
           jahre, [&](Recordset& rs) { zwischenfruchtsaat[lang(rs, "Anbau")] = text(rs, "Saat"); });
    // The LEFT JOIN keeps plots whose crop is missing from Kulturen; they appear with an empty
    // class and without a crop name.
    zeilen(db,
           QStringLiteral("SELECT a.Lnummer AS Lnummer, a.Jahr AS Jahr, a.feldstück AS Feldstueck, a.Teil AS Teil, "
                          "a.Teilbezeichnung AS Teilbezeichnung, a.kultur AS Kultur, a.frucht AS Frucht, a.teilfläche AS "
                          "Flaeche, k.Duengeklasse AS Duengeklasse FROM Anbau a LEFT JOIN Kulturen k ON a.kultur = "
                          "k.Lnummer WHERE a.Variante = 0 AND a.Jahr >= ? AND a.Jahr <= ?"),
           jahre, [&](Recordset& rs) {
               const std::int32_t lnummer = lang(rs, "Lnummer");
               const int erntejahr = int(lang(rs, "Jahr"));
               const auto saat = zwischenfruchtsaat.find(lnummer);
               b.schlaege.push_back({lnummer, erntejahr, lang(rs, "Feldstueck"), lang(rs, "Teil"),
                                     text(rs, "Teilbezeichnung"), lang(rs, "Kultur"), lang(rs, "Frucht") == 1,
                                     NbZahlAus(wert(rs, "Flaeche")), istZwischenfrucht(lang(rs, "Frucht"), text(rs, "Duengeklasse")),
                                     saat == zwischenfruchtsaat.end() ? 0 : Zwischenfruchtjahr(erntejahr, saat->second)});
           });
    struct Einheit {
        std::optional<double> kg;
    };
    std::map<std::int32_t, Einheit> einheiten;
    zeilen(db, QStringLiteral("SELECT Lnummer, faktor, Kurzbezeichnung FROM Einheiten"), {}, [&](Recordset& rs) {
        einheiten[lang(rs, "Lnummer")] = {KilogrammJeEinheit(wert(rs, "faktor"), text(rs, "Kurzbezeichnung"))};
    });
    // The type fields stay Variants because Null and 0 must remain distinguishable when the line
    // is read.
    struct Duenger {
        std::int32_t einheit = 0;
        Variant art, wdart, ausgangsstoff;
    };
    std::map<std::int32_t, Duenger> duengerstamm;
    zeilen(db, QStringLiteral("SELECT Lnummer, einheit, Art, wdart, Anlage3 FROM Dünger"), {}, [&](Recordset& rs) {
        duengerstamm[lang(rs, "Lnummer")] = {lang(rs, "einheit"), wert(rs, "Art"), wert(rs, "wdart"), wert(rs, "Anlage3")};
    });
    // A line counts with the factors the check gives it in its crop year.
    std::map<std::int32_t, int> jahrDesSchlags;
    for (const NbSchlag& s : b.schlaege)
        jahrDesSchlags[s.anbau] = s.jahr;
    // Each year's table is fetched once and kept, including the answer that there is none.
    // References into a std::map stay valid when further years are added, so the lambda can return
    // one.
    std::map<int, std::optional<Wirkungstabelle>> wirkungImJahr;
    const auto wirkung = [&](int jahr) -> const std::optional<Wirkungstabelle>& {
        auto w = wirkungImJahr.find(jahr);
        if (w == wirkungImJahr.end())
            w = wirkungImJahr.emplace(jahr, WirkungImErntejahr(jahr)).first;
        return w->second;
    };
    // The kilograms of a line's unit, or of the unit `ersatz` where the line names none.
    const auto kilogrammJeEinheit = [&](std::int32_t eigene, std::int32_t ersatz) -> std::optional<std::optional<double>> {
        auto e = einheiten.find(eigene);
        if (e == einheiten.end())
            e = einheiten.find(ersatz);
        // Two kinds of "nothing" leave here: the outer nullopt means that neither unit is known,
        // the inner one that the unit is known but has no weight. The fertiliser lines drop the
        // first case and keep the second with a Null factor.
        if (e == einheiten.end())
            return std::nullopt;
        return e->second.kg;
    };
    zeilen(db,
           QStringLiteral("SELECT m.anbau AS Anbau, m.fläche AS Flaeche, m.BFläche AS Bearbeitet, d.dünger AS Duenger, "
                          "d.menge AS Menge, d.einheit AS Einheit, d.N AS N, d.P AS P, d.Preiseingabe AS Eingabe, "
                          "d.FaktorAÖPUL2007 AS FaktorA, d.FaktorCC AS FaktorCC, m.Lnummer AS Massnahme FROM "
                          "Maßnahmendünger d INNER JOIN "
                          "Maßnahmen m ON d.Maßnahme = m.Lnummer WHERE m.anbau IN (")
               + anbau + QStringLiteral(") ORDER BY m.Lnummer, d.Lnummer"),
           jahre, [&](Recordset& rs) {
               // A line whose fertiliser is not in the master table is left out entirely; its type
               // and substitute unit would be unknown.
               const auto duenger = duengerstamm.find(lang(rs, "Duenger"));
               if (duenger == duengerstamm.end())
                   return;
               const auto kg = kilogrammJeEinheit(lang(rs, "Einheit"), duenger->second.einheit);
               if (!kg)
                   return;
               // A unit without weight brings no nitrogen, as in the check.
               const Variant faktor = *kg ? Variant(**kg) : Variant::null();
               const std::int32_t anbau = lang(rs, "Anbau");
               // The line's record is found in jahrDesSchlags because the subselect and the plot
               // query use the same conditions on Variante and Jahr.
               const Zeilenwirkung w = WirkungDerZeile(wirkung(jahrDesSchlags[anbau]), duenger->second.art,
                                                       duenger->second.wdart, duenger->second.ausgangsstoff,
                                                       wert(rs, "FaktorA"), wert(rs, "FaktorCC"));
               // Nitrogen and phosphorus go through the same conversion; only the content column
               // differs.
               const auto jeHektar = [&](const char* gehalt) {
                   return StickstoffJeHektar(wert(rs, "Menge"), wert(rs, gehalt), faktor, wert(rs, "Flaeche"),
                                             wert(rs, "Bearbeitet"), lang(rs, "Eingabe") == 1);
               };
               // The two flags derived from the type differ: type 1 sets both, another non-zero
               // type only the second, and 0 or Null neither. The Null test must come first, since
               // CLng would otherwise be given the Null.
               const Variant& art = duenger->second.art;
               b.duengungen.push_back({anbau, jeHektar("N"), w.feldfallend, w.jahreswirksam,
                                       !art.isNull() && CLng(art) == 1, lang(rs, "Massnahme"), jeHektar("P"),
                                       !art.isNull() && CLng(art) != 0,
                                       WirkungsspalteDerArt(art, duenger->second.wdart), duenger->second.ausgangsstoff,
                                       art});
           });
    // A harvest or a by-product line's kilograms for the plot.
    const auto ernte = [&](Recordset& rs, const char* gut) {
        // Harvest lines have no master unit to fall back on, hence the 0. An unknown unit and a
        // unit without weight both end as a missing weight here, and the line is kept.
        const auto kg = kilogrammJeEinheit(lang(rs, "Einheit"), 0);
        const NbZahl kilo = ErntezeileKilogramm(NbZahlAus(wert(rs, "Menge")), kg ? *kg : std::nullopt,
                                                lang(rs, "Eingabe") == 1, NbZahlAus(wert(rs, "Bearbeitet")).value_or(0));
        return NbErnte{lang(rs, "Anbau"), kilo, lang(rs, "Massnahme"), text(rs, "Beleg"), lang(rs, gut)};
    };
    zeilen(db,
           QStringLiteral("SELECT m.anbau AS Anbau, m.BFläche AS Bearbeitet, e.menge AS Menge, e.einheit AS Einheit, "
                          "e.Preiseingabe AS Eingabe, e.Lfsnummer AS Beleg, m.Lnummer AS Massnahme, e.Erntegut AS Gut "
                          "FROM Maßnahmenerntegüter e INNER JOIN Maßnahmen m ON e.Maßnahme = m.Lnummer WHERE m.anbau IN (")
               + anbau + QStringLiteral(")"),
           jahre, [&](Recordset& rs) { b.ernten.push_back(ernte(rs, "Gut")); });
    // The columns carry the same aliases as in the harvest query, with an empty Beleg, so that the
    // same lambda can read both. Only residues taken off the field are selected; they are kept in
    // a list of their own, which StickstoffbilanzRechnen does not add to the harvest.
    zeilen(db,
           QStringLiteral("SELECT m.anbau AS Anbau, m.BFläche AS Bearbeitet, r.menge AS Menge, r.einheit AS Einheit, "
                          "r.Preiseingabe AS Eingabe, '' AS Beleg, m.Lnummer AS Massnahme, r.Ernterückstand AS Gut "
                          "FROM Maßnahmenernterückstände r INNER JOIN Maßnahmen m ON r.Maßnahme = m.Lnummer WHERE "
                          "r.Abtransportiert <> 0 AND m.anbau IN (")
               + anbau + QStringLiteral(")"),
           jahre, [&](Recordset& rs) { b.abgefahren.push_back(ernte(rs, "Gut")); });
    return b;
}

// Returns the records together with the entries. Before the first year with a rule, or with no
// rule at all, the records of the requested year are still read but there are no entries.
NbJahresbilanz StickstoffbilanzErmitteln(Database& db, int jahr)
{
    NbJahresbilanz j;
    const int erstes = StickstoffbilanzErstesJahr();
    if (erstes == 0 || jahr < erstes) {
        j.bestand = StickstoffbilanzBestandLesen(db, jahr, jahr);
        return j;
    }
    j.bestand = StickstoffbilanzBestandLesen(db, erstes, jahr);
    std::map<int, NbRegeln> regeln;
    // Years in between without a valid rule get an entry too; their records are skipped in the
    // calculation, and a surplus keeps waiting across them.
    for (int y = erstes; y <= jahr; ++y)
        regeln[y] = StickstoffbilanzRegeln(y, j.bestand.kulturen);
    j.eintraege = StickstoffbilanzRechnen(j.bestand, jahr, regeln);
    return j;
}

// --- the export -----------------------------------------------------------------------------------------------

namespace {

using Feld = Exportfeld<NbEintrag>;

// The order here is the order of the field names and of the CSV columns. CSV, JSON and the name
// list all draw on this table, so a new field is added once; the keys are what readers of the
// export rely on.
const Feld FELDER[] = {
    {"crop_year", [](const NbEintrag& e) { return QJsonValue(e.jahr); }},
    {"field_piece_number", [](const NbEintrag& e) { return QJsonValue(qint64(e.feldstuecknummer)); }},
    {"field_piece_name", [](const NbEintrag& e) { return ExportText(e.feldstueck); }},
    {"plot_part", [](const NbEintrag& e) { return QJsonValue(e.teil); }},
    {"plot_name", [](const NbEintrag& e) { return ExportText(e.schlag); }},
    {"crop_name", [](const NbEintrag& e) { return ExportText(e.kultur); }},
    {"crop_eppo_code", [](const NbEintrag& e) { return ExportText(e.eppo); }},
    {"area_ha", [](const NbEintrag& e) { return ExportZahl(e.flaeche); }},
    {"n_applied_annual_effective_kg_ha", [](const NbEintrag& e) { return ExportZahl(e.ausgebracht); }},
    {"harvest_dt_ha", [](const NbEintrag& e) { return ExportZahl(e.ernte); }},
    {"removal_factor_kg_n_dt", [](const NbEintrag& e) { return ExportZahl(e.entzugsfaktor); }},
    {"n_removed_kg_ha", [](const NbEintrag& e) { return ExportZahl(e.entzug); }},
    {"n_carried_in_kg_ha", [](const NbEintrag& e) { return ExportZahl(e.uebertragVorkultur); }},
    {"n_balance_kg_ha", [](const NbEintrag& e) { return ExportZahl(e.saldo); }},
    {"n_carried_out_kg_ha", [](const NbEintrag& e) { return ExportZahl(e.uebertragFolgekultur); }},
    {"removal_factor_source", [](const NbEintrag& e) { return ExportText(e.quelle); }},
    {"notes", [](const NbEintrag& e) { return QJsonValue(StickstoffbilanzHinweisNamen(e.hinweise)); }},
};

constexpr Bitname HINWEISNAMEN[] = {
    {nbhinweis::KeineErntemenge, "no_harvest_quantity"},
    {nbhinweis::KeinEntzugsfaktor, "no_removal_factor"},
    {nbhinweis::UnbeduengtBio, "organic_unfertilised"},
    {nbhinweis::Leguminose, "legume"},
};

// The notes field is singled out by its key, which must match the one in FELDER; the bits and
// their names are handed over separately for it.
QJsonObject objekt(const NbEintrag& e) { return ExportObjekt(FELDER, e, "notes", HINWEISNAMEN, e.hinweise); }

} // namespace

const QStringList& StickstoffbilanzFeldnamen()
{
    static const QStringList namen = ExportFeldnamen(FELDER);
    return namen;
}

// The one-field form of the notes: two bits set give two names with a semicolon between them.
QString StickstoffbilanzHinweisNamen(unsigned hinweise)
{
    return ExportBitnamen(HINWEISNAMEN, hinweise).join(u';');
}

QByteArray StickstoffbilanzCsv(const std::vector<NbEintrag>& eintraege) { return ExportCsv(FELDER, eintraege); }

// The plots keep the order of `eintraege`, while QJsonObject sorts its keys by itself, so the
// order of the inserts below has no effect on the output.
QByteArray StickstoffbilanzJson(const std::vector<NbEintrag>& eintraege, int jahr, const QString& betrieb,
                                const QString& betriebsnummer)
{
    QJsonArray plots;
    for (const NbEintrag& e : eintraege)
        plots.append(objekt(e));
    QJsonObject o;
    o.insert(QStringLiteral("$schema"), QStringLiteral("n-balance.schema.json"));
    o.insert(QStringLiteral("record"), QStringLiteral("field-nitrogen-balance"));
    o.insert(QStringLiteral("version"), 1);
    o.insert(QStringLiteral("farm_name"), betrieb);
    o.insert(QStringLiteral("farm_number"), betriebsnummer);
    o.insert(QStringLiteral("crop_year"), jahr);
    o.insert(QStringLiteral("plots"), plots);
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

// Name and data file both go into the file name, with a fixed word passed along as the substitute
// for each. completeBaseName drops only the last suffix: "Hof.alt.db" gives "Hof.alt".
QString StickstoffbilanzDateiname(const QString& betrieb, const QString& betriebsdatei, int jahr)
{
    return QStringLiteral("Stickstoffbilanz_%1_%2_%3")
        .arg(ExportNamensteil(betrieb, QStringLiteral("Betrieb")),
             ExportNamensteil(QFileInfo(betriebsdatei).completeBaseName(), QStringLiteral("Datei")))
        .arg(jahr);
}

} // namespace fq
