/*
 * Reads a crop year's fertiliser rows from the database and reckons the yearly record from them.
 * DuevBestandLesen gathers everything into one DaBestand; DuevAufzeichnungRechnen takes that, the
 * year and today's date, and gets no database handle. Its pass over the fertiliser lines adds up
 * the totals and fills maps keyed by cropping record, measure and plot. The checks for missing
 * determinations, the red areas' sum and late entries read those maps, so they have to run after
 * that pass. Amounts arrive per hectare and become kilograms only when multiplied by a record's
 * area.
 */
#include "reports/records/Duevaufzeichnung.h"

#include "data/Betriebslage.h"
#include "data/Duengeklassen.h"
#include "data/Erfassungszeit.h"
#include "data/Stickstoffgabe.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "reports/Mengenberechnung.h"

#include <algorithm>
#include <tuple>

namespace fq {

namespace {

// The red plots' available N, each plot's (its main crop's field piece and part, the year's catch crops on it
// counting with it) per hectare times its main crop's area, against the sum of their needs cut by 20 %.
void rotSumme(const DaBestand& bestand, const Rechtsstand& recht,
              const std::map<std::pair<std::int32_t, std::int32_t>, double>& verfuegbarJeHektar, DaAufzeichnung& a)
{
    // Both results stay unset unless the whole sum can be formed, so a caller has to read an empty
    // value as "not known or no cut", not as zero.
    std::vector<Flaechenbedarf> flaechen;
    double verfuegbar = 0;
    for (const NbSchlag& s : bestand.grund.schlaege) {
        if (s.jahr != a.jahr || !s.hauptfrucht || !bestand.rot.count(s.anbau))
            continue;
        // The lookup goes by field piece and part, not by cropping record, so N given to a catch
        // crop on the same plot is found here too. A plot without an entry got no available N and
        // counts as 0, yet its need still joins the sum.
        const auto n = verfuegbarJeHektar.find({s.feldstueck, s.teil});
        const double jeHektar = n == verfuegbarJeHektar.end() ? 0 : n->second;
        const auto bedarf = bestand.bedarf.find(s.anbau);
        // A red plot given N without a determination leaves the sum of the needs unknown.
        if (jeHektar > 0 && bedarf == bestand.bedarf.end())
            return;
        // 100 kg/ha on a red plot of 2 ha adds 200 kg. A plot without an area adds nothing to
        // either side.
        verfuegbar += jeHektar * s.flaeche.value_or(0);
        flaechen.push_back({s.flaeche.value_or(0), bedarf == bestand.bedarf.end() ? 0 : bedarf->second, true});
    }
    // The last argument is true only once the year is over; until then the year's own dressings
    // cannot establish the exemption.
    const Betriebsbedarf summe = BetriebsbedarfSummieren(recht, flaechen, bestand.gaben, !a.jahrOffen);
    if (flaechen.empty() || !summe.rotVerringert)
        return;
    a.rotVerfuegbarN = verfuegbar;
    a.rotVerringert = summe.rotVerringert;
}

// The plots of the year in the red and in the yellow areas, each set in the order of the field pieces and parts.
void gebietsschlaege(const DaBestand& bestand, DaAufzeichnung& a)
{
    const NbBestand& g = bestand.grund;
    // The sort key is the field piece's number and the part; a plot whose field piece is not found
    // gets number 0 and sorts to the front. The pointers refer into the caller's DaBestand, which
    // outlives this list.
    std::vector<std::pair<std::pair<std::int64_t, std::int32_t>, const NbSchlag*>> schlaege;
    for (const NbSchlag& s : g.schlaege)
        if (s.jahr == a.jahr && s.hauptfrucht) {
            const auto f = g.feldstuecke.find(s.feldstueck);
            schlaege.push_back({{f == g.feldstuecke.end() ? 0 : f->second.nummer, s.teil}, &s});
        }
    std::stable_sort(schlaege.begin(), schlaege.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    // The outer loop over the areas puts all red plots before the yellow ones. A record in both
    // sets is listed twice, once for each area.
    for (const auto& [gebiet, anbau] : {std::pair{QStringLiteral("rot"), &bestand.rot}, {QStringLiteral("gelb"), &bestand.gelb}})
        for (const auto& [schluessel, s] : schlaege) {
            if (!anbau->count(s->anbau))
                continue;
            const auto f = g.feldstuecke.find(s->feldstueck);
            const auto k = g.kulturen.find(s->kultur);
            a.gebietsschlaege.push_back({f == g.feldstuecke.end() ? QString() : f->second.bezeichnung, s->teilbezeichnung,
                                         k == g.kulturen.end() ? QString() : k->second.bezeichnung, gebiet,
                                         s->flaeche.value_or(0)});
        }
}

} // namespace

DaArt DaArtDerZeile(const NbDuengung& d)
{
    // A fertiliser without a kind has to be caught before the conversion to a number.
    if (d.art.isNull())
        return DaArt::Sonstige;
    switch (CLng(d.art)) {
    case 0:
        return DaArt::Mineral;
    case 1:
        return DaArt::Wirtschaftsduenger;
    case 2:
        return DaArt::Organisch;
    case 3:
        // Kind 3 counts as organic only if it names its source material; a blank or space-only
        // text falls back to Sonstige, which later marks the dressing with dafehlt::Duengerart.
        return Textwert(d.ausgangsstoff).trimmed().isEmpty() ? DaArt::Sonstige : DaArt::Organisch;
    default:
        return DaArt::Sonstige;
    }
}

DaAufzeichnung DuevAufzeichnungRechnen(const DaBestand& bestand, int jahr, const QDate& heute)
{
    const NbBestand& g = bestand.grund;
    DaAufzeichnung a;
    a.jahr = jahr;
    // The last day still counts as open: for 2024, a run on 31 December 2024 gives true and one on
    // 1 January 2025 gives false.
    a.jahrOffen = heute <= QDate(jahr, 12, 31);
    const Rechtsstand recht = RegelnAm(Erntejahrstichtag(jahr), bestand.lage);
    const QString fristregel = QStringLiteral("Aufzeichnung.Summen.Frist");
    const QString aufbewahrung = QStringLiteral("Aufzeichnung.Summen.Aufbewahrung");
    if (recht.hat(fristregel)) {
        const QString tag = recht.tag(fristregel);
        // The rule's day is text with the month first: "0331" for the year 2024 gives 31 March
        // 2025. Without the rule the date stays invalid.
        a.frist = QDate(jahr + 1, tag.left(2).toInt(), tag.mid(2, 2).toInt());
        a.fristQuelle = recht.quelle(fristregel);
    }
    if (recht.hat(aufbewahrung)) {
        a.aufbewahrungJahre = int(recht.zahl(aufbewahrung));
        a.aufbewahrungQuelle = recht.quelle(aufbewahrung);
    }

    a.betrieb = g.betrieb;
    a.betriebsnummer = g.betriebsnummer;
    std::map<std::int32_t, const NbSchlag*> schlagDerZeile;
    // The area § 6 Abs. 4 averages the organic N over: set-aside areas out where the year's rules say so.
    double organischeFlaeche = 0;
    // The set-aside deduction follows the rules in force at the year's end, while the deadline,
    // retention and thresholds follow those of the crop year's reference day. The two can differ
    // when a rule changes within the year.
    const Rechtsstand jahresende = RegelnAm(QDate(jahr, 12, 31), bestand.lage);
    const QString abzug = QStringLiteral("Duev.Organisch.Abzug");
    const bool ohneStillegung = jahresende.hat(abzug) && jahresende.text(abzug) == QLatin1String("Stillegung");
    for (const NbSchlag& s : g.schlaege)
        if (s.jahr == jahr) {
            schlagDerZeile[s.anbau] = &s;
            // Only main crops that are not catch crops add area, otherwise a plot carrying both
            // would count twice towards the farm's area.
            if (s.hauptfrucht && !s.zwischenfrucht) {
                a.betriebsflaeche += s.flaeche.value_or(0);
                if (!ohneStillegung || !bestand.stillegung.count(s.anbau))
                    organischeFlaeche += s.flaeche.value_or(0);
            }
        }
    double organischN = 0;

    std::map<std::int32_t, unsigned> fehltDerMassnahme;
    std::map<std::int32_t, std::int32_t> anbauDerMassnahme;
    std::map<std::int32_t, bool> geduengt;
    std::map<std::int32_t, std::pair<double, double>> jeHektar;   // by cropping record: kg N and kg P2O5 per ha
    std::map<std::pair<std::int32_t, std::int32_t>, double> verfuegbarJeHektar;   // by field piece and part: kg N per ha
    // The factors of Anlage 3 on a day for a land use (WirkungDerGabe); none where the day has not the ordinance's
    // rules.
    std::map<std::pair<QDate, bool>, std::optional<Wirkungstabelle>> wirkungAm;
    // Each pair of day and land use is worked out once and kept, even when the answer is "no
    // rules". The returned reference stays valid while more entries are added, because a std::map
    // does not move its elements; the pointer taken in the loop below relies on this.
    const auto wirkung = [&](const QDate& tag, bool gruenland) -> const std::optional<Wirkungstabelle>& {
        auto it = wirkungAm.find({tag, gruenland});
        if (it == wirkungAm.end())
            it = wirkungAm
                     .emplace(std::pair{tag, gruenland},
                              WirkungDerGabe(bestand.lage, jahr, tag,
                                             gruenland ? Bodennutzung::Gruenland : Bodennutzung::Acker))
                     .first;
        return it->second;
    };
    for (const NbDuengung& d : g.duengungen) {
        // Lines whose cropping record is not of this year are dropped here, so every measure noted
        // below has a record in schlagDerZeile.
        const auto s = schlagDerZeile.find(d.anbau);
        if (s == schlagDerZeile.end())
            continue;
        anbauDerMassnahme[d.massnahme] = d.anbau;
        const double ha = s->second->flaeche.value_or(0);
        const std::optional<double> n = NbZahlAus(d.exLager);
        const auto m = bestand.massnahmen.find(d.massnahme);
        // There are two ways to have no statutory factors: the measure's row is not found (null
        // pointer), or its day has no rules (empty optional). Both lead to the line's own factors.
        const std::optional<Wirkungstabelle>* w =
            m == bestand.massnahmen.end() ? nullptr : &wirkung(m->second.tag, bestand.gruenland.count(d.anbau) > 0);
        const std::optional<Stickstoffwirkung> gesetzlich =
            w && *w ? std::optional(WirkungDesDuengers(**w, d.spalte, d.ausgangsstoff)) : std::nullopt;
        const Variant feldfallend = gesetzlich ? Variant(gesetzlich->feldfallend) : d.faktorFeldfallend;
        const Variant jahreswirksam = gesetzlich ? Variant(gesetzlich->jahreswirksam) : d.faktorJahreswirksam;
        // Nitrogen of a line that is not organic counts as available in full.
        const std::optional<double> verfuegbar =
            d.organisch ? NbZahlAus(JahreswirksamerStickstoff(d.exLager, feldfallend, jahreswirksam)) : n;
        const DaArt art = DaArtDerZeile(d);
        // The enum value is the array index, so DaArten has to match the number of values in
        // DaArt.
        DaNaehrstoffe& zeile = a.arten[std::size_t(art)];
        // 60 kg/ha on 5 ha adds 300 kg to the totals but 60 to the per-hectare sum, which the
        // threshold check needs. A line without a known N content adds nothing rather than a zero.
        if (n) {
            a.gesamtN += *n * ha;
            zeile.gesamtN += *n * ha;
            jeHektar[d.anbau].first += *n;
            if (d.organisch)
                organischN += *n * ha;
        }
        if (verfuegbar) {
            a.verfuegbarN += *verfuegbar * ha;
            zeile.verfuegbarN += *verfuegbar * ha;
            verfuegbarJeHektar[{s->second->feldstueck, s->second->teil}] += *verfuegbar;
        }
        if (const auto p = NbZahlAus(d.phosphat)) {
            a.phosphat += *p * ha;
            zeile.phosphat += *p * ha;
            jeHektar[d.anbau].second += *p;
        }
        // Taking the reference creates an entry even when nothing is lacking. The later loop over
        // this map depends on that, since it is how a complete dressing still gets its entry date
        // checked. Several lines of one measure add their bits to the same entry.
        unsigned& fehlt = fehltDerMassnahme[d.massnahme];
        if (d.organisch && !verfuegbar)
            fehlt |= dafehlt::VerfuegbarerN;
        if (art == DaArt::Sonstige)
            fehlt |= dafehlt::Duengerart;
        // A record's area counts once, however many dressings it got: three dressings on 4 ha add
        // 4, not 12.
        if (!geduengt[d.anbau]) {
            geduengt[d.anbau] = true;
            a.flaeche += ha;
        }
    }

    if (organischeFlaeche > 0)
        a.organischJeHektar = organischN / organischeFlaeche;
    for (const NbErnte& e : g.ernten) {
        // Only goods with a positive fixation are in the map, so finding one marks the harvest as
        // counting. 4000 kg at 3 kg per 100 kg gives 120 kg N.
        const auto fixiert = bestand.fixierung.find(e.gut);
        if (schlagDerZeile.count(e.anbau) && e.kilogramm && fixiert != bestand.fixierung.end())
            a.leguminosen += *e.kilogramm / 100 * fixiert->second;
    }
    gebietsschlaege(bestand, a);

    // The key orders the gaps by field piece number, part, day and measure. A plot's missing
    // determination has no day, and an invalid QDate sorts before valid ones, so it precedes that
    // plot's late or incomplete dressings.
    std::vector<std::pair<std::tuple<std::int64_t, std::int32_t, QDate, std::int32_t>, DaLuecke>> luecken;
    const auto luecke = [&](const NbSchlag& s, DaLuecke l) {
        const auto f = g.feldstuecke.find(s.feldstueck);
        const auto k = g.kulturen.find(s.kultur);
        l.anbau = s.anbau;
        l.feldstueck = f == g.feldstuecke.end() ? QString() : f->second.bezeichnung;
        l.schlag = s.teilbezeichnung;
        l.kultur = k == g.kulturen.end() ? QString() : k->second.bezeichnung;
        luecken.push_back({{f == g.feldstuecke.end() ? 0 : f->second.nummer, s.teil, l.tag, l.massnahme}, l});
    };

    // A significant amount per hectare and year is more than the threshold of N or of P2O5.
    const QString schwelleN = QStringLiteral("Bedarf.Schwelle.N");
    const QString schwelleP = QStringLiteral("Bedarf.Schwelle.P2O5");
    for (const auto& [anbau, s] : schlagDerZeile) {
        const auto b = bestand.bedarf.find(anbau);
        // A stored determination adds to the farm's need and ends the check for this record, even
        // if its need is 0. The phosphate total stays empty until a first determination supplies a
        // value.
        if (b != bestand.bedarf.end()) {
            a.bedarf += b->second * s->flaeche.value_or(0);
            if (const auto p = bestand.phosphatbedarf.find(anbau); p != bestand.phosphatbedarf.end())
                a.phosphatbedarf = a.phosphatbedarf.value_or(0) + p->second * s->flaeche.value_or(0);
            continue;
        }
        const auto menge = jeHektar.find(anbau);
        if (menge == jeHektar.end() || !recht.hat(schwelleN) || !recht.hat(schwelleP))
            continue;
        // Strictly more than either threshold is needed: with a threshold of 50 kg N, exactly 50
        // is no gap and 51 is. The amounts are total N and P2O5 per cropping record, not available
        // N per plot.
        if (menge->second.first > recht.zahl(schwelleN) || menge->second.second > recht.zahl(schwelleP))
            luecke(*s, {dafehlt::Bedarfsermittlung});
    }
    rotSumme(bestand, recht, verfuegbarJeHektar, a);
    for (const auto& [massnahme, fehltSchon] : fehltDerMassnahme) {
        unsigned fehlt = fehltSchon;
        const auto m = bestand.massnahmen.find(massnahme);
        const DaMassnahme zeile = m == bestand.massnahmen.end() ? DaMassnahme{} : m->second;
        const Erfassungsfrist frist = ErfassungsfristPruefen(zeile.tag, zeile.erfasst, bestand.lage);
        if (frist.verspaetet)
            fehlt |= dafehlt::Verspaetet;
        if (!fehlt)
            continue;
        DaLuecke l{fehlt, massnahme};
        // The entry day, allowed days and source are filled in even when only another bit is set,
        // so a reader should test Verspaetet before using them.
        l.tag = zeile.tag;
        l.erfasst = zeile.erfasst.date();
        l.tage = frist.tage.value_or(0);
        l.quelle = frist.quelle;
        // Neither lookup can fail, because the pass over the fertiliser lines noted the record of
        // every measure it put into fehltDerMassnahme.
        luecke(*schlagDerZeile.at(anbauDerMassnahme.at(massnahme)), l);
    }
    std::stable_sort(luecken.begin(), luecken.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [schluessel, l] : luecken)
        a.luecken.push_back(l);
    return a;
}

DaBestand DuevBestandLesen(Database& db, int jahr)
{
    DaBestand b;
    b.grund = StickstoffbilanzBestandLesen(db, jahr, jahr);
    // Only measures of the actual plan (Variante 0) that carry at least one fertiliser line are
    // read; other field work does not belong in this record.
    auto rs = db.openRecordset(QStringLiteral("SELECT Lnummer, datum, Erfasst FROM Maßnahmen WHERE anbau IN (SELECT "
                                              "Lnummer FROM Anbau WHERE Variante = 0 AND Jahr = ?) AND Lnummer IN "
                                              "(SELECT Maßnahme FROM Maßnahmendünger)"),
                               {Variant(jahr)});
    for (; !rs->IsEOF(); rs->MoveNext()) {
        // The day is stored as text such as "20240315"; text that does not fit the pattern gives
        // an invalid date, not an error.
        const QString datum = Textwert(rs->Fields(QStringLiteral("datum")).Value()).trimmed();
        b.massnahmen[CLng(rs->Fields(QStringLiteral("Lnummer")).Value())] = {
            QDate::fromString(datum, QStringLiteral("yyyyMMdd")),
            ErfassungszeitLesen(Textwert(rs->Fields(QStringLiteral("Erfasst")).Value()))};
    }
    auto gruenland = db.openRecordset(QStringLiteral("SELECT a.Lnummer FROM Anbau a INNER JOIN Kulturen k ON a.kultur "
                                                     "= k.Lnummer WHERE a.Jahr = ? AND a.Variante = 0 AND "
                                                     "k.Duengeklasse = ?"),
                                      {Variant(jahr), Variant(duengeklasse::Gruenland)});
    for (; !gruenland->IsEOF(); gruenland->MoveNext())
        b.gruenland.insert(CLng(gruenland->Fields(0).Value()));
    auto bedarf = db.openRecordset(QStringLiteral("SELECT Anbau, Bedarf, Nachtrag, Phosphat FROM Duengebedarf WHERE Jahr = ?"),
                                   {Variant(jahr)});
    for (; !bedarf->IsEOF(); bedarf->MoveNext()) {
        const std::int32_t anbau = CLng(bedarf->Fields(QStringLiteral("Anbau")).Value());
        // The need is the determination plus its later supplement: 150 and 20 give 170 kg N/ha.
        // Empty values count as 0, so the row still proves that a determination exists. Phosphate
        // is stored only if present, which keeps "not determined" apart from 0.
        b.bedarf[anbau] = NbZahlAus(bedarf->Fields(QStringLiteral("Bedarf")).Value()).value_or(0)
                          + NbZahlAus(bedarf->Fields(QStringLiteral("Nachtrag")).Value()).value_or(0);
        if (const auto p = NbZahlAus(bedarf->Fields(QStringLiteral("Phosphat")).Value()))
            b.phosphatbedarf[anbau] = *p;
    }
    b.lage = BetriebslageLesen();
    const Gebietsschlaege rot = SchlaegeImGebiet(jahr);
    b.rot.insert(rot.anbau.begin(), rot.anbau.end());
    const Gebietsschlaege gelb = SchlaegeImGebiet(jahr, QStringLiteral("gelb"));
    b.gelb.insert(gelb.anbau.begin(), gelb.anbau.end());
    auto stillegung = db.openRecordset(QStringLiteral("SELECT Lnummer FROM Anbau WHERE Jahr = ? AND Variante = 0 AND "
                                                      "Stillegung <> 0"),
                                       {Variant(jahr)});
    for (; !stillegung->IsEOF(); stillegung->MoveNext())
        b.stillegung.insert(CLng(stillegung->Fields(0).Value()));
    // The filter also leaves out empty values, so the conversion below gets a number for each row.
    auto fixierung = db.openRecordset(QStringLiteral("SELECT Lnummer, FixierungN FROM Erntegüter WHERE FixierungN > 0"));
    for (; !fixierung->IsEOF(); fixierung->MoveNext())
        b.fixierung[CLng(fixierung->Fields(0).Value())] = CDbl(fixierung->Fields(1).Value());
    b.gaben = AufgebrachterStickstoff(jahr);
    return b;
}

} // namespace fq
