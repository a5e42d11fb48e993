#include "taskdata/Rueckmeldung.h"

#include "data/Datenpfad.h"
#include "data/Einheitgewicht.h"
#include "measures/Massnahme.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "taskdata/Feldexport.h"
#include "ui/Globals.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace fq::taskdata {

using namespace Qt::StringLiterals;

namespace {

// A log whose extent lies further than this from the plot's polygon lies elsewhere: about 100 m in Central Europe,
// more than a terminal's position drifts at a field's edge.
constexpr double Rand = 0.001;

QString text(const Variant& v) { return Trim(CStr(Nz(v, QString()))); }

// The farm's link of an object ("Massnahme/5/34" → {"5", "34"}), of the link group the export writes.
QStringList verknuepfung(const Rueckgabe& r, const QString& id, const QString& art)
{
    const auto it = r.verknuepfungen.find(id);
    if (it == r.verknuepfungen.end())
        return {};
    for (const QString& wert : it->second) {
        const QStringList teile = wert.split(u'/');
        if (teile.size() >= 2 && teile[0] == art)
            return teile.mid(1);
    }
    return {};
}

int schluessel(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n > 0 ? n : 0;
}

// The input block of a product's table as the export names it.
int blockVon(const QString& tabelle)
{
    static const std::map<QString, int> bloecke{{u"Sorten"_s, 1},          {u"Saatgut"_s, 1},
                                                {u"Dünger"_s, 2},          {u"Duenger"_s, 2},
                                                {u"Pflanzenschutzmittel"_s, 3}};
    const auto it = bloecke.find(tabelle);
    return it == bloecke.end() ? 0 : it->second;
}

// The plan row's table of a plan's kind as the export names it.
QString planTabelle(const QString& art)
{
    if (art == u"Pflanzenschutz")
        return u"PSMplandetails"_s;
    if (art == u"Duenger")
        return u"Düngerplandetails"_s;
    if (art == u"Saatgut")
        return u"Saatplandetails"_s;
    return {};
}

std::shared_ptr<Recordset> abfrage(const QString& sql, const QList<Variant>& werte)
{
    return Database::open(Betriebspfad()).openRecordset(sql, werte);
}

int ganzzahl(const QString& sql, const QList<Variant>& werte)
{
    auto rs = abfrage(sql, werte);
    return rs->IsEOF() ? 0 : CLng(Nz(rs->Fields(0).Value(), 0));
}

QString arbeitskraftName(int schluessel)
{
    if (schluessel == 0) {
        auto rs = abfrage(u"Select Anwender from Allgemein"_s, {});
        return rs->IsEOF() ? QString() : text(rs->Fields(0).Value());
    }
    auto rs = abfrage(u"Select Name from Arbeitskräfte where Lnummer = ?"_s, {schluessel});
    return rs->IsEOF() ? QString() : text(rs->Fields(0).Value());
}

// The worker the farm knows by the name the terminal shows: his last name, or last and first name either way round.
std::optional<int> arbeitskraft(const Rueckarbeiter& w)
{
    const QStringList teile = w.name.split(u' ', Qt::SkipEmptyParts);
    QStringList formen{w.name};
    if (teile.size() == 2)
        formen << teile[1] + u' ' + teile[0] << teile[0];
    for (const QString& form : formen) {
        auto rs = abfrage(u"Select Lnummer from Arbeitskräfte where Trim(Name) = ?"_s, {form});
        if (rs->RecordCount() == 1)
            return CLng(rs->Fields(0).Value());
    }
    return std::nullopt;
}

// The plot of a partfield without the farm's link: the year's plot whose aid application numbers are its code.
int schlagNachCode(const QString& code, int jahr)
{
    if (code.isEmpty())
        return 0;
    const QStringList teile = code.split(u'/');
    const int mfa = schluessel(teile[0]);
    const int schlag = teile.size() > 1 ? schluessel(teile[1]) : 0;
    if (mfa == 0 || teile.size() > 2)
        return 0;
    auto rs = abfrage(u"Select a.Lnummer from Anbau a inner join Feldstücke f on f.Lnummer = a.feldstück where "
                      "a.Jahr = ? and a.Variante = 0 and a.frucht = 1 and f.MFANummer = ? and "
                      "(a.MFASchlagnummer = ? or (? = 0 and (a.MFASchlagnummer is null or a.MFASchlagnummer = 0)))"_s,
                      {Variant(std::int16_t(jahr)), mfa, schlag, schlag});
    return rs->RecordCount() == 1 ? CLng(rs->Fields(0).Value()) : 0;
}

QString schlagName(int anbau)
{
    auto rs = abfrage(u"Select feldstückbezeichnung, Teilbezeichnung from Anbau where Lnummer = ?"_s, {anbau});
    if (rs->IsEOF())
        return {};
    return QStringList{text(rs->Fields(0).Value()), text(rs->Fields(1).Value())}.join(u' ').simplified();
}

// Whether every time log of the task lies away from the plot's polygon (its extent apart from the polygon's by
// more than the margin); false where either is unknown.
bool ausserhalb(const Rueckaufgabe& t, int anbau)
{
    std::optional<Ausdehnung> log;
    for (const Zeitlogbefund& z : t.zeitlogs) {
        if (!z.log.ausdehnung)
            continue;
        const Ausdehnung& a = *z.log.ausdehnung;
        if (!log)
            log = a;
        log->nordMin = std::min(log->nordMin, a.nordMin);
        log->nordMax = std::max(log->nordMax, a.nordMax);
        log->ostMin = std::min(log->ostMin, a.ostMin);
        log->ostMax = std::max(log->ostMax, a.ostMax);
    }
    if (!log)
        return false;
    auto rs = abfrage(u"Select Jahr from Anbau where Lnummer = ?"_s, {anbau});
    if (rs->IsEOF())
        return false;
    const int jahr = CLng(Nz(rs->Fields(0).Value(), 0));
    Feldexport feld;
    try {
        feld = FelderAufbereiten(Database::open(Betriebspfad()), jahr, {anbau}, Version::V4, QString());
    } catch (const geo::GeoError&) {
        return false;
    }
    std::optional<Ausdehnung> schlag;
    for (const Teilfeld& f : feld.daten.teilfelder)
        for (const Polygon& p : f.polygone)
            for (const Linienzug& ring : p.ringe)
                for (const Punkt& punkt : ring.punkte) {
                    if (!schlag)
                        schlag = Ausdehnung{punkt.nord, punkt.nord, punkt.ost, punkt.ost};
                    schlag->nordMin = std::min(schlag->nordMin, punkt.nord);
                    schlag->nordMax = std::max(schlag->nordMax, punkt.nord);
                    schlag->ostMin = std::min(schlag->ostMin, punkt.ost);
                    schlag->ostMax = std::max(schlag->ostMax, punkt.ost);
                }
    if (!schlag)
        return false;
    return log->nordMin > schlag->nordMax + Rand || log->nordMax < schlag->nordMin - Rand ||
           log->ostMin > schlag->ostMax + Rand || log->ostMax < schlag->ostMin - Rand;
}

double vierStellen(double ha)
{
    return std::round(ha * 10000.0) / 10000.0;
}

// The quantity of a product's total in the unit `einheit` of a line: litres only into a unit named "l", kilograms
// into any unit that weighs; none otherwise.
std::optional<double> inEinheit(const Rueckaufgabe& t, int einheit)
{
    auto rs = abfrage(u"Select Kurzbezeichnung, faktor from Einheiten where Lnummer = ?"_s, {einheit});
    if (rs->IsEOF())
        return std::nullopt;
    const QString kurz = text(rs->Fields(0).Value());
    if (const auto v = t.summen.find(DdiGesamtvolumen); v != t.summen.end())
        return kurz.compare(u"l"_s, Qt::CaseInsensitive) == 0 ? std::optional<double>(double(v->second)) : std::nullopt;
    if (const auto m = t.summen.find(DdiGesamtmasse); m != t.summen.end())
        if (const std::optional<double> kg = KilogrammJeEinheit(rs->Fields(1).Value(), kurz); kg && *kg > 0)
            return double(m->second) / *kg;
    return std::nullopt;
}

// The row of a task of a measure the program wrote, from the measure as the farm holds it.
void ausMassnahme(Application& app, Rueckzeile& z, const Rueckgabe& r, const Rueckaufgabe& t)
{
    Massnahme m;
    m.Laden(app, z.massnahme);
    z.altDatum = m.Datum;
    z.altUhrzeit = m.Uhrzeit;
    z.altAnwender = m.Anwender;
    z.altAnwenderName = arbeitskraftName(m.Anwender);
    z.schlaegeDerMassnahme = m.SchlagAnzahl;
    const Schlagzeile* schlag = nullptr;
    for (std::int16_t i = 1; i <= m.SchlagAnzahl; ++i)
        if (m.Schlagzeilen[size_t(i)].Anbau == z.anbau)
            schlag = &m.Schlagzeilen[size_t(i)];
    if (schlag)
        z.altFlaeche = schlag->BFlaeche.toDouble();
    const double flaeche = z.flaeche.value_or(z.altFlaeche);

    // A total is the product's only where the task applied one product: the totals of several are the device's.
    for (const QString& id : t.produkte) {
        const QString name = r.produkte.count(id) ? r.produkte.at(id).name : id;
        const QStringList link = verknuepfung(r, id, u"Produkt"_s);
        const int block = link.size() == 2 ? blockVon(link[0]) : 0;
        const int artikel = link.size() == 2 ? schluessel(link[1]) : 0;
        int zeile = 0;
        for (std::int16_t j = 1; j <= m.KostenzeilenAnzahl[0]; ++j)
            if (m.Kostenzeilen[size_t(j)].Block == block && m.Kostenzeilen[size_t(j)].Artikel == artikel)
                zeile = j;
        std::optional<double> menge;
        if (zeile > 0 && t.produkte.size() == 1)
            menge = inEinheit(t, m.Kostenzeilen[size_t(zeile)].Einheit);
        const Kostenzeile* k = zeile > 0 ? &m.Kostenzeilen[size_t(zeile)] : nullptr;
        // A quantity for the whole area is the task's only on a measure of one plot.
        if (!menge || (k->Preiseingabe == 0 && m.SchlagAnzahl != 1) || (k->Preiseingabe != 0 && flaeche <= 0)) {
            if (t.summen.count(DdiGesamtvolumen) || t.summen.count(DdiGesamtmasse))
                z.ohneMenge << name;
            continue;
        }
        Mengenaenderung a;
        a.zeile = zeile;
        a.artikel = Trim(k->ArtikelBezeichnung);
        a.einheit = Trim(k->EinheitKurz);
        a.jeHektar = k->Preiseingabe != 0;
        a.alt = k->Menge;
        a.neu = a.jeHektar ? *menge / flaeche : *menge;
        z.mengen.push_back(a);
    }
}

// Gives the loaded measure the row's values.
void anwenden(Massnahme& m, const Rueckzeile& z)
{
    m.Datum = z.datum;
    m.Uhrzeit = z.uhrzeit;
    if (z.anwender)
        m.Anwender = *z.anwender;
    for (std::int16_t i = 1; i <= m.SchlagAnzahl; ++i) {
        Schlagzeile& s = m.Schlagzeilen[size_t(i)];
        if (s.Anbau == z.anbau && z.flaeche)
            s.BFlaeche = Currency::fromDouble(*z.flaeche);
    }
    for (const Mengenaenderung& a : z.mengen)
        m.Kostenzeilen[size_t(a.zeile)].Menge = a.neu;
    m.Geaendert = 1;
}

} // namespace

bool Rueckzeile::ueberschreibt() const
{
    const bool mengeAnders =
        std::any_of(mengen.begin(), mengen.end(), [](const Mengenaenderung& a) { return a.alt != 0 && a.alt != a.neu; });
    return (!altDatum.isEmpty() && altDatum != datum) || (!altUhrzeit.isEmpty() && altUhrzeit != uhrzeit) ||
           (flaeche && altFlaeche != 0 && altFlaeche != *flaeche) || (anwender && altAnwender != *anwender) ||
           mengeAnders;
}

std::vector<Rueckzeile> RueckzeilenBilden(Application& app, const Rueckgabe& r)
{
    std::vector<Rueckzeile> zeilen;
    for (qsizetype i = 0; i < r.aufgaben.size(); ++i) {
        const Rueckaufgabe& t = r.aufgaben[i];
        Rueckzeile z;
        z.aufgabe = int(i);
        z.name = t.name;
        z.datum = t.beginn.isValid() ? t.beginn.date().toString(u"yyyyMMdd"_s) : QString();
        z.uhrzeit = t.beginn.isValid() ? t.beginn.time().toString(u"hh:mm"_s) : QString();
        if (const auto f = t.summen.find(DdiGesamtflaeche); f != t.summen.end())
            z.flaeche = vierStellen(double(f->second) / 10000.0);
        if (const auto w = r.arbeiter.find(t.arbeiter); w != r.arbeiter.end()) {
            z.anwenderName = w->second.name;
            z.anwender = arbeitskraft(w->second);
        }
        for (const Zeitlogbefund& l : t.zeitlogs)
            z.punkte += l.log.records;

        const QStringList massnahme = verknuepfung(r, t.id, u"Massnahme"_s);
        const QStringList plan = verknuepfung(r, t.id, u"Plan"_s);
        if (massnahme.size() == 2) {
            // The measure by its number and plot: saving it gives its rows new keys, these two stay.
            z.herkunft = Herkunft::Massnahme;
            z.massnahme = ganzzahl(u"Select Lnummer from Maßnahmen where Nummer = ? and anbau = ?"_s,
                                   {schluessel(massnahme[0]), schluessel(massnahme[1])});
            z.anbau = z.massnahme != 0 ? schluessel(massnahme[1]) : 0;
            if (z.massnahme == 0)
                z.hindernis = Hindernis::MassnahmeFehlt;
        } else if (plan.size() == 2 && !planTabelle(plan[0]).isEmpty()) {
            z.herkunft = Herkunft::Plan;
            z.hindernis = Hindernis::NeueMassnahme;
            z.anbau = ganzzahl(u"Select Anbau from [%1] where Lnummer = ?"_s.arg(planTabelle(plan[0])),
                               {schluessel(plan[1])});
        } else {
            z.herkunft = Herkunft::Terminal;
            z.hindernis = Hindernis::NeueMassnahme;
            const QStringList schlag = verknuepfung(r, t.teilfeld, u"Schlag"_s);
            if (schlag.size() == 1)
                z.anbau = ganzzahl(u"Select Lnummer from Anbau where Lnummer = ?"_s, {schluessel(schlag[0])});
            else if (const auto f = r.teilfelder.find(t.teilfeld); f != r.teilfelder.end() && t.beginn.isValid())
                z.anbau = schlagNachCode(f->second.code, t.beginn.date().year());
        }
        if (z.hindernis == Hindernis::Keins && !t.beginn.isValid())
            z.hindernis = Hindernis::NichtBeendet;
        if (z.anbau != 0) {
            z.schlag = schlagName(z.anbau);
            z.ausserhalb = ausserhalb(t, z.anbau);
        }
        if (z.hindernis == Hindernis::Keins)
            ausMassnahme(app, z, r, t);
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

bool RueckzeilenSchreiben(Application& app, const std::vector<Rueckzeile>& zeilen, const std::vector<int>& gewaehlt)
{
    Transaction ganz(Database::open(Betriebspfad()));
    // Each measure once, with the values of all its plots' rows: its save replaces all its rows.
    std::map<int, std::vector<const Rueckzeile*>> jeMassnahme;
    for (int i : gewaehlt) {
        const Rueckzeile& z = zeilen.at(size_t(i));
        if (!z.schreibbar())
            continue;
        const int nummer = ganzzahl(u"Select Nummer from Maßnahmen where Lnummer = ?"_s, {z.massnahme});
        jeMassnahme[nummer].push_back(&z);
    }
    for (auto& [nummer, teile] : jeMassnahme) {
        // The earliest start last, so that it is the measure's.
        std::sort(teile.begin(), teile.end(), [](const Rueckzeile* a, const Rueckzeile* b) {
            return a->datum + a->uhrzeit > b->datum + b->uhrzeit;
        });
        Massnahme m;
        m.Laden(app, teile.front()->massnahme);
        for (const Rueckzeile* z : teile)
            anwenden(m, *z);
        if (!m.speichern(app))
            return false;
    }
    ganz.commit();
    return true;
}

} // namespace fq::taskdata
