#include "taskdata/Auftragsexport.h"

#include "data/Einheitgewicht.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"

#include <QDate>

#include <cmath>
#include <map>
#include <tuple>

namespace fq::taskdata {

using namespace Qt::StringLiterals;

namespace {

QString text(Recordset& rs, const QString& name) { return Trim(CStr(Nz(rs.Fields(name).Value(), QString()))); }
int zahl(Recordset& rs, const QString& name) { return CLng(Nz(rs.Fields(name).Value(), 0)); }
double wert(Recordset& rs, const QString& name) { return CDbl(Nz(rs.Fields(name).Value(), 0.0)); }

// The DDIs of ISO 11783-11 the tasks use (the dictionary as isoxml-py ships it, isoxml/data/ddi_entities.json).
constexpr int DdiVolumenJeFlaeche = 1;    // Setpoint Volume Per Area Application Rate, mm³/m², resolution 0.01
constexpr int DdiMasseJeFlaeche = 6;      // Setpoint Mass Per Area Application Rate, mg/m², resolution 1
constexpr int DdiAnzahlJeFlaeche = 11;    // Setpoint Count Per Area Application Rate, 1/m², resolution 0.001
constexpr int DdiVolumenInhalt = 71;      // Setpoint Volume Content, ml
constexpr int DdiMasseInhalt = 74;        // Setpoint Mass Content, g
constexpr int DdiAnzahlInhalt = 77;       // Setpoint Count Content

// The product tables, by their names in the farm database, and what a plan kind reads.
struct Art {
    const char* kopf;        // the plans' header table
    const char* zeilen;      // their rows
    const char* planfeld;    // the row's field naming the header
    const char* posten;      // the row's field naming the product
    const char* produkte;    // the product table
};
const Art& artVon(Planart art)
{
    static const Art arten[] = {
        {"PSMplan", "PSMplandetails", "PSMplan", "Pflanzenschutzmittel", "Pflanzenschutzmittel"},
        {"Düngerplan", "Düngerplandetails", "Düngerplan", "dünger", "Dünger"},
        {"Saatplan", "Saatplandetails", "Saatplan", "Saatgut", "Sorten"},
    };
    return arten[int(art)];
}

// One line of a job: a product at a rate per hectare, in the product's unit.
struct Zeile {
    int schluessel = 0;      // the plan's or the measure's row
    int posten = 0;
    int einheit = 0;
    double mengeHa = 0;
    bool ohneFlaeche = false;   // a quantity for the plot on a plot without area: no rate

    // The rate from a quantity per hectare, or from one for the whole `flaeche` (hectares).
    void mengeSetzen(double menge, bool jeHektar, double flaeche)
    {
        if (jeHektar)
            mengeHa = menge;
        else if (flaeche > 0)
            mengeHa = menge / flaeche;
        else
            ohneFlaeche = true;
    }
};
struct Job {
    int anbau = 0;
    QString datum;           // yyyymmdd
    QString name;            // the task's designator before its date and place: the plan's or the measure kind's name
    int arbeitskraft = -1;   // the worker's key, 0 the farm's own user; -1: none
    std::vector<Zeile> zeilen;
    QStringList verknuepfteSchluessel;    // the keys of the rows the task's links name
    QString verknuepfungsart;            // "Plan/Pflanzenschutz" or "Massnahme"
};

class Aufbau {
public:
    Aufbau(const Database& db, Feldexport& aus) : m_db(db), m_aus(aus), m_d(aus.daten)
    {
        for (qsizetype i = 0; i < m_d.teilfelder.size(); ++i)
            m_teilfeld[m_d.teilfelder[i].id] = i;
        auto rs = m_db.openRecordset(u"Select Lnummer, Kurzbezeichnung, faktor from Einheiten"_s);
        for (; !rs->IsEOF(); rs->MoveNext())
            m_einheiten[zahl(*rs, u"Lnummer"_s)] = {text(*rs, u"Kurzbezeichnung"_s), rs->Fields(u"faktor"_s).Value()};
        auto flaechen = m_db.openRecordset(u"Select Lnummer, teilfläche, feldstückbezeichnung, Teilbezeichnung from Anbau"_s);
        for (; !flaechen->IsEOF(); flaechen->MoveNext()) {
            const int anbau = zahl(*flaechen, u"Lnummer"_s);
            if (!m_aus.geschrieben.contains(anbau))
                continue;
            m_flaeche[anbau] = wert(*flaechen, u"teilfläche"_s);
            m_schlagname[anbau] = QStringList{text(*flaechen, u"feldstückbezeichnung"_s), text(*flaechen, u"Teilbezeichnung"_s)}
                                      .join(u' ').simplified();
        }
    }

    double flaeche(int anbau) const { return m_flaeche.contains(anbau) ? m_flaeche.at(anbau) : 0.0; }

    // The set-points of a job's lines, or the line that cannot be written, named.
    std::optional<QList<Sollwert>> sollwerte(const Job& job, const Art& art, bool saatgut, Auftragsexport& ergebnis)
    {
        QList<Sollwert> werte;
        bool ganz = true;
        for (const Zeile& z : job.zeilen) {
            const auto [kurz, faktor] = einheit(z.einheit);
            const std::optional<Sollwertart> s = SollwertartVon(kurz, faktor, saatgut);
            const std::optional<QString> pdt = s ? produkt(art, z.posten) : std::nullopt;
            if (!s || !pdt || z.ohneFlaeche) {
                ergebnis.ausgelassen.push_back({m_schlagname[job.anbau], produktname(art, z.posten), kurz});
                ganz = false;
                continue;
            }
            werte.append({s->ddi, qint64(std::llround(z.mengeHa * s->jeEinheitJeHektar)), *pdt});
        }
        if (!ganz)
            return std::nullopt;
        return werte;
    }

    QString arbeitskraft(int schluessel)
    {
        if (schluessel < 0)
            return {};
        if (const auto it = m_arbeitskraefte.find(schluessel); it != m_arbeitskraefte.end())
            return it->second;
        QString name, lizenz;
        if (schluessel == 0) {
            auto rs = m_db.openRecordset(u"Select Anwender, Sachkundenummer from Allgemein"_s);
            if (!rs->IsEOF()) {
                name = text(*rs, u"Anwender"_s);
                lizenz = text(*rs, u"Sachkundenummer"_s);
            }
        } else {
            auto rs = m_db.openRecordset(u"Select Name, Sachkundenummer from Arbeitskräfte where Lnummer = ?"_s, {Variant(schluessel)});
            if (!rs->IsEOF()) {
                name = text(*rs, u"Name"_s);
                lizenz = text(*rs, u"Sachkundenummer"_s);
            }
        }
        QString id;
        if (!name.isEmpty()) {
            id = m_aus.ids.naechste(u"WKR"_s);
            m_d.arbeitskraefte.append({id, Bezeichnung(name), Bezeichnung(lizenz)});
        }
        m_arbeitskraefte[schluessel] = id;
        return id;
    }

    Auftrag auftrag(const Job& job, const QString& teilfeld, const QString& ort)
    {
        Auftrag a;
        a.id = m_aus.ids.naechste(u"TSK"_s);
        const QDate tag = QDate::fromString(job.datum, u"yyyyMMdd"_s);
        a.name = Bezeichnung(QStringList{job.name, tag.isValid() ? tag.toString(u"dd.MM.yyyy"_s) : QString(), ort}.join(u' ').simplified());
        a.kunde = m_d.kunde.id;
        a.hof = m_d.hof.id;
        a.teilfeld = teilfeld;
        a.arbeitskraft = arbeitskraft(job.arbeitskraft);
        return a;
    }

    void verknuepfen(const Auftrag& a, const Job& job)
    {
        if (m_d.version != Version::V4)
            return;
        for (const QString& schluessel : job.verknuepfteSchluessel)
            m_d.verknuepfungen.append({a.id, Verknuepfungswert(job.verknuepfungsart, schluessel)});
    }

    static void produkteZuteilen(Auftrag& a)
    {
        for (const Behandlungszone& z : a.zonen)
            for (const Sollwert& w : z.sollwerte)
                if (!a.produkte.contains(w.produkt))
                    a.produkte << w.produkt;
    }

    // One task per partfield of the plot, its one zone over the whole partfield.
    void jeSchlag(const Job& job, const QList<Sollwert>& werte, Auftragsexport& ergebnis)
    {
        for (const QString& pfd : m_aus.geschrieben.at(job.anbau).teilfelder) {
            Auftrag a = auftrag(job, pfd, m_schlagname[job.anbau]);
            if (!werte.isEmpty()) {
                a.zonen.append({1, Bezeichnung(m_schlagname[job.anbau]), {}, werte});
                a.standardzone = 1;
            }
            produkteZuteilen(a);
            verknuepfen(a, job);
            m_d.auftraege.append(std::move(a));
            ++ergebnis.auftraege;
        }
    }

    // One task on the field piece, a zone per plot with the plot's polygon and its own set-points. The field piece
    // is a partfield of its own whose boundaries are its plots'.
    void jeFeldstueck(const std::vector<std::pair<Job, QList<Sollwert>>>& jobs, Auftragsexport& ergebnis)
    {
        const Exportteilfeld& stueck = m_aus.geschrieben.at(jobs.front().first.anbau);
        Teilfeld feld;
        feld.id = m_aus.ids.naechste(u"PFD"_s);
        feld.name = Bezeichnung(stueck.feldstueckname);
        feld.code = Bezeichnung(stueck.feldstueckcode);
        feld.kunde = m_d.kunde.id;
        feld.hof = m_d.hof.id;
        Job gesamt = jobs.front().first;
        gesamt.verknuepfteSchluessel.clear();
        Auftrag a = auftrag(gesamt, feld.id, stueck.feldstueckname);
        int code = 0;
        for (const auto& [job, werte] : jobs) {
            Behandlungszone zone{++code, Bezeichnung(m_schlagname[job.anbau]), {}, werte};
            for (const QString& pfd : m_aus.geschrieben.at(job.anbau).teilfelder) {
                const Teilfeld& t = m_d.teilfelder[m_teilfeld.at(pfd)];
                feld.flaeche += t.flaeche;
                for (Polygon p : t.polygone) {
                    feld.polygone.append(p);
                    p.art = Polygon::Behandlungszone;
                    zone.polygone.append(std::move(p));
                }
            }
            a.zonen.append(std::move(zone));
            gesamt.verknuepfteSchluessel.append(job.verknuepfteSchluessel);
        }
        m_d.teilfelder.append(std::move(feld));
        produkteZuteilen(a);
        verknuepfen(a, gesamt);
        m_d.auftraege.append(std::move(a));
        ++ergebnis.auftraege;
    }

private:
    std::pair<QString, Variant> einheit(int schluessel) const
    {
        const auto it = m_einheiten.find(schluessel);
        return it == m_einheiten.end() ? std::pair<QString, Variant>{} : it->second;
    }

    QString produktname(const Art& art, int posten)
    {
        auto rs = m_db.openRecordset(u"Select bezeichnung from [%1] where Lnummer = ?"_s.arg(QString::fromUtf8(art.produkte)), {Variant(posten)});
        return rs->IsEOF() ? QString::number(posten) : text(*rs, u"bezeichnung"_s);
    }

    // The product's PDT, written once per file; a mixture with its parts (version 4). None where a part's unit
    // cannot be related to a volume, mass or count.
    std::optional<QString> produkt(const Art& art, int posten)
    {
        const QString tabelle = QString::fromUtf8(art.produkte);
        const auto schluessel = std::pair{tabelle, posten};
        if (const auto it = m_produkte.find(schluessel); it != m_produkte.end())
            return it->second;
        // A mixture that names itself through its parts has no end: it is left out.
        m_produkte[schluessel] = std::nullopt;
        auto rs = m_db.openRecordset(u"Select * from [%1] where Lnummer = ?"_s.arg(tabelle), {Variant(posten)});
        if (rs->IsEOF())
            return m_produkte[schluessel] = std::nullopt;
        Produkt p;
        p.name = Bezeichnung(text(*rs, u"bezeichnung"_s));
        QString zulassung;
        const bool pflanzenschutz = tabelle == u"Pflanzenschutzmittel"_s;
        if (pflanzenschutz) {
            zulassung = text(*rs, u"Registernummer"_s);
            if (zahl(*rs, u"Mischung"_s) != 0 && m_d.version == Version::V4) {
                p.art = Produkt::Mischung;
                for (int i = 1; i <= 10; ++i) {
                    const int teil = zahl(*rs, u"Mittel%1"_s.arg(i));
                    const double menge = wert(*rs, u"Menge%1"_s.arg(i));
                    if (teil == 0 || menge <= 0)
                        continue;
                    auto t = m_db.openRecordset(u"Select einheit from Pflanzenschutzmittel where Lnummer = ? and nummer <> 0"_s, {Variant(teil)});
                    if (t->IsEOF())
                        continue;
                    const auto [kurz, faktor] = einheit(zahl(*t, u"einheit"_s));
                    const std::optional<Sollwertart> s = SollwertartVon(kurz, faktor, false);
                    const std::optional<QString> teilId = s ? produkt(art, teil) : std::nullopt;
                    if (!teilId)
                        return m_produkte[schluessel] = std::nullopt;
                    for (Produkt& q : m_d.produkte)
                        if (q.id == *teilId)
                            q.mengenDdi = s->inhaltDdi;
                    p.bestandteile.append({*teilId, qint64(std::llround(menge * s->inhaltJeEinheit))});
                }
            }
        }
        p.id = m_aus.ids.naechste(u"PDT"_s);
        m_d.produkte.append(p);
        if (m_d.version == Version::V4) {
            m_d.verknuepfungen.append({p.id, Verknuepfungswert(QString::fromLatin1(verknuepfung::Produkt), tabelle, posten)});
            if (!zulassung.isEmpty())
                m_d.verknuepfungen.append({p.id, Verknuepfungswert(QString::fromLatin1(verknuepfung::Zulassung), zulassung)});
        }
        return m_produkte[schluessel] = p.id;
    }

    const Database& m_db;
    Feldexport& m_aus;
    Taskdaten& m_d;
    std::map<QString, qsizetype> m_teilfeld;   // the plots' partfields by ID
    std::map<int, std::pair<QString, Variant>> m_einheiten;
    std::map<int, double> m_flaeche;
    std::map<int, QString> m_schlagname;
    std::map<int, QString> m_arbeitskraefte;
    std::map<std::pair<QString, int>, std::optional<QString>> m_produkte;
};

// The set-points of two jobs are the same: the same products at the same rates.
bool gleich(const QList<Sollwert>& a, const QList<Sollwert>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].ddi != b[i].ddi || a[i].wert != b[i].wert || a[i].produkt != b[i].produkt)
            return false;
    return true;
}

} // namespace

std::optional<Sollwertart> SollwertartVon(const QString& kurzbezeichnung, const Variant& faktor, bool saatgut)
{
    const QString kurz = kurzbezeichnung.trimmed().toLower();
    // Litres: 1 l/ha = 100 mm³/m², the DDI's integer 10,000; the volume units by their litres, not by the factor,
    // which weighs a litre at 1 kg.
    static const std::map<QString, double> liter{{u"l"_s, 1.0}, {u"hl"_s, 100.0}, {u"m³"_s, 1000.0}};
    if (const auto it = liter.find(kurz); it != liter.end())
        return Sollwertart{DdiVolumenJeFlaeche, 10000.0 * it->second, DdiVolumenInhalt, 1000.0 * it->second};
    // Seeds: 1 per hectare = 0.0001 per m², the DDI's integer 0.1.
    if (kurz == u"st"_s)
        return saatgut ? std::optional(Sollwertart{DdiAnzahlJeFlaeche, 0.1, DdiAnzahlInhalt, 1.0}) : std::nullopt;
    // An area or a time is no quantity of a product, whatever its factor says.
    if (kurz == u"ha"_s || kurz == u"h"_s)
        return std::nullopt;
    // Kilograms: 1 kg/ha = 100 mg/m².
    if (const std::optional<double> kg = KilogrammJeEinheit(faktor, kurzbezeichnung); kg && *kg > 0)
        return Sollwertart{DdiMasseJeFlaeche, 100.0 * *kg, DdiMasseInhalt, 1000.0 * *kg};
    return std::nullopt;
}

std::vector<Exportplan> ExportplaeneLesen(const Database& db, int jahr)
{
    std::vector<Exportplan> plaene;
    for (const Planart art : {Planart::Pflanzenschutz, Planart::Duenger, Planart::Saatgut}) {
        auto rs = db.openRecordset(u"Select Lnummer, Nummer, Bezeichnung from [%1] where Jahr = ? order by Nummer"_s
                                       .arg(QString::fromUtf8(artVon(art).kopf)),
                                   {Variant(std::int16_t(jahr))});
        for (; !rs->IsEOF(); rs->MoveNext())
            plaene.push_back({art, zahl(*rs, u"Lnummer"_s), zahl(*rs, u"Nummer"_s), text(*rs, u"Bezeichnung"_s)});
    }
    return plaene;
}

Auftragsexport PlanAufbereiten(const Database& db, Feldexport& aus, Planart planart, int plan)
{
    const Art& art = artVon(planart);
    const bool saatgut = planart == Planart::Saatgut;
    Auftragsexport ergebnis;
    Aufbau aufbau(db, aus);

    QString planname, plandatum;
    {
        auto kopf = db.openRecordset(u"Select Bezeichnung, Datum from [%1] where Lnummer = ?"_s.arg(QString::fromUtf8(art.kopf)), {Variant(plan)});
        if (!kopf->IsEOF()) {
            planname = text(*kopf, u"Bezeichnung"_s);
            plandatum = text(*kopf, u"Datum"_s);
        }
    }
    // A plot's lines of one day are one job: what the sprayer or spreader does in one pass.
    std::map<std::pair<int, QString>, Job> jobs;
    auto rs = db.openRecordset(u"Select r.Lnummer, r.Anbau, r.[%1], r.Datum, r.Menge, r.KZ, p.einheit from [%2] r inner join [%3] p on "
                               "p.Lnummer = r.[%1] where r.[%4] = ? and p.nummer <> 0 and r.Menge > 0 order by r.Anbau, r.Lnummer"_s
                                   .arg(QString::fromUtf8(art.posten), QString::fromUtf8(art.zeilen), QString::fromUtf8(art.produkte),
                                        QString::fromUtf8(art.planfeld)),
                               {Variant(plan)});
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const int anbau = zahl(*rs, u"Anbau"_s);
        if (!aus.geschrieben.contains(anbau))
            continue;
        QString datum = text(*rs, u"Datum"_s);
        if (datum.isEmpty())
            datum = plandatum;
        Job& job = jobs[{anbau, datum}];
        job.anbau = anbau;
        job.datum = datum;
        job.name = planname;
        job.arbeitskraft = 0;
        job.verknuepfungsart = QString::fromLatin1(verknuepfung::Plan) + u'/' + PlanartName(planart);
        Zeile z;
        z.schluessel = zahl(*rs, u"Lnummer"_s);
        z.posten = zahl(*rs, art.posten);
        z.einheit = zahl(*rs, u"einheit"_s);
        z.mengeSetzen(wert(*rs, u"Menge"_s), zahl(*rs, u"KZ"_s) == 0, aufbau.flaeche(anbau));
        job.zeilen.push_back(z);
        job.verknuepfteSchluessel.append(QString::number(z.schluessel));
    }

    // The jobs of one day on one field piece, with their set-points.
    std::map<std::pair<int, QString>, std::vector<std::pair<Job, QList<Sollwert>>>> stuecke;
    for (const auto& [schluessel, job] : jobs) {
        const std::optional<QList<Sollwert>> werte = aufbau.sollwerte(job, art, saatgut, ergebnis);
        if (werte)
            stuecke[{aus.geschrieben.at(job.anbau).feldstueck, job.datum}].push_back({job, *werte});
    }
    for (const auto& [schluessel, jobsDesStuecks] : stuecke) {
        bool verschieden = false;
        for (const auto& [job, werte] : jobsDesStuecks)
            verschieden |= !gleich(werte, jobsDesStuecks.front().second);
        // A zone's code is a byte (0 to 254): a field piece of more plots than that keeps a task per plot.
        if (verschieden && aus.daten.version == Version::V4 && jobsDesStuecks.size() <= 254)
            aufbau.jeFeldstueck(jobsDesStuecks, ergebnis);
        else
            for (const auto& [job, werte] : jobsDesStuecks)
                aufbau.jeSchlag(job, werte, ergebnis);
    }
    return ergebnis;
}

Auftragsexport MassnahmenAufbereiten(const Database& db, Feldexport& aus, int jahr, const QString& abDatum)
{
    Auftragsexport ergebnis;
    Aufbau aufbau(db, aus);
    // A line for the whole treated area holds the measure's quantity over all its plots.
    std::map<int, double> gesamtflaeche;
    {
        auto rs = db.openRecordset(u"Select Nummer, Sum(BFläche) as Summe from Maßnahmen where Jahr = ? group by Nummer"_s, {Variant(jahr)});
        for (; !rs->IsEOF(); rs->MoveNext())
            gesamtflaeche[zahl(*rs, u"Nummer"_s)] = wert(*rs, u"Summe"_s);
    }
    struct Linien {
        const char* tabelle;
        const char* posten;
        Planart art;
    };
    static const Linien linien[] = {{"Maßnahmenpflschm", "pflschm", Planart::Pflanzenschutz},
                                    {"Maßnahmendünger", "dünger", Planart::Duenger},
                                    {"Maßnahmensaatgut", "Saatgut", Planart::Saatgut}};
    auto rs = db.openRecordset(u"Select Lnummer, Nummer, anbau, datum, Maßnahmenartbezeichnung, Anwender from Maßnahmen "
                               "where Jahr = ? and datum >= ? order by datum, Nummer, Lnummer"_s,
                               {Variant(jahr), Variant(abDatum)});
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const int anbau = zahl(*rs, u"anbau"_s);
        if (!aus.geschrieben.contains(anbau))
            continue;
        const int zeile = zahl(*rs, u"Lnummer"_s);
        const double gesamt = gesamtflaeche[zahl(*rs, u"Nummer"_s)];
        // The lines of each kind as a job of their own kind, their set-points together in the measure's one task.
        QList<Sollwert> werte;
        bool ganz = true;
        Job job;
        job.anbau = anbau;
        job.datum = text(*rs, u"datum"_s);
        job.name = text(*rs, u"Maßnahmenartbezeichnung"_s);
        job.arbeitskraft = zahl(*rs, u"Anwender"_s);
        job.verknuepfungsart = QString::fromLatin1(verknuepfung::Massnahme);
        // Saving a measure writes its rows anew under new keys; its number and the plot stay.
        job.verknuepfteSchluessel = {QString::number(zahl(*rs, u"Nummer"_s)) + u'/' + QString::number(anbau)};
        for (const Linien& l : linien) {
            Job teil = job;
            auto z = db.openRecordset(u"Select m.[%1], m.menge, m.einheit, m.Preiseingabe from [%2] m inner join [%3] p on p.Lnummer = m.[%1] "
                                      "where m.Maßnahme = ? and p.nummer <> 0 and m.menge > 0 order by m.Lnummer"_s
                                          .arg(QString::fromUtf8(l.posten), QString::fromUtf8(l.tabelle), QString::fromUtf8(artVon(l.art).produkte)),
                                      {Variant(zeile)});
            for (; !z->IsEOF(); z->MoveNext()) {
                Zeile linie;
                linie.posten = zahl(*z, QString::fromUtf8(l.posten));
                linie.einheit = zahl(*z, u"einheit"_s);
                linie.mengeSetzen(wert(*z, u"menge"_s), zahl(*z, u"Preiseingabe"_s) == 1, gesamt);
                teil.zeilen.push_back(linie);
            }
            const std::optional<QList<Sollwert>> w = aufbau.sollwerte(teil, artVon(l.art), l.art == Planart::Saatgut, ergebnis);
            if (w)
                werte += *w;
            else
                ganz = false;
        }
        if (ganz)
            aufbau.jeSchlag(job, werte, ergebnis);
    }
    return ergebnis;
}

} // namespace fq::taskdata
