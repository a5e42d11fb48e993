/*
 * Decides whether a nitrogen record is due for a crop year by holding a fixed list of rules
 * against the law rows in force. `regelnDer` gives the rules of the record, `entscheiden` applies
 * them for one area, and `AufzeichnungspflichtPruefen` calls that once for a known area or once
 * per area and merges the answers. Rules that do not hold are kept among the reasons too.
 */
#include "data/Aufzeichnungspflicht.h"

#include "data/Betriebslage.h"

#include <algorithm>

namespace fq {

using namespace Qt::StringLiterals;

namespace {

// `Ab` includes the limit, `Ueber` and `Unter` exclude it; the last two look for a name in the
// row's list instead of comparing numbers.
enum class Vergleich { Ab, Ueber, Unter, Gebiet, Teilnahme };

// One condition that can make the record due. A rule without a row for the year and area is
// skipped, so a list may name rules that only some areas have.
struct Schwelle {
    QString regel;
    double Pflichtflaechen::*flaeche;   // none: the grassland share in per cent, or the farm's situation
    Vergleich vergleich;
};

// What decides one record: the rule whose rows give the years it is asked, the rules that make it due, the one
// that exempts from it, and the rules of its deadline and keeping (empty: the rows have none).
struct Pflichtregeln {
    QString jahresregel;
    std::vector<Schwelle> pflichten;
    QString befreiung, frist, aufbewahrung;
};

// The sets are built once and live until the program ends, so the returned reference stays valid.
// Anything but `Napv` gets the balance's set.
const Pflichtregeln& regelnDer(Pflichtaufzeichnung art)
{
    static const Pflichtregeln napv{
        u"Aufzeichnung.Frist"_s,
        {
            {u"Aufzeichnung.Gemuese.ab"_s, &Pflichtflaechen::gemuese, Vergleich::Ab},
            {u"Aufzeichnung.LN.ueber"_s, &Pflichtflaechen::nutzflaeche, Vergleich::Ueber},
            {u"Aufzeichnung.LN.ab"_s, &Pflichtflaechen::nutzflaeche, Vergleich::Ab},
            {u"Aufzeichnung.Acker.ueber"_s, &Pflichtflaechen::acker, Vergleich::Ueber},
            {u"Aufzeichnung.Gruenland.unter"_s, nullptr, Vergleich::Unter},
        },
        u"Aufzeichnung.Gruenland.befreit"_s,
        u"Aufzeichnung.Frist"_s,
        u"Aufzeichnung.Aufbewahrung"_s,
    };
    static const Pflichtregeln bilanz{
        u"Bilanz.Pflicht.Gebiet"_s,
        {
            {u"Bilanz.Pflicht.Gebiet"_s, nullptr, Vergleich::Gebiet},
            {u"Bilanz.Pflicht.Programm"_s, nullptr, Vergleich::Teilnahme},
        },
        {},
        {},
        {},
    };
    return art == Pflichtaufzeichnung::Napv ? napv : bilanz;
}

// With a limit of 20, a value of exactly 20 passes `Ab` but neither `Ueber` nor `Unter`.
bool trifft(double wert, double grenze, Vergleich v)
{
    switch (v) {
    case Vergleich::Ab: return wert >= grenze;
    case Vergleich::Ueber: return wert > grenze;
    case Vergleich::Unter: return wert < grenze;
    case Vergleich::Gebiet:
    case Vergleich::Teilnahme: break;
    }
    return false;
}

} // namespace

namespace {

// The decision for a farm whose area is `lage.gebiet`.
std::optional<Aufzeichnungspflicht> entscheiden(const Pflichtregeln& regeln, int jahr, const Betriebslage& lage,
                                                const Pflichtflaechen& flaechen)
{
    const Rechtsstand recht = RegelnAm(Erntejahrstichtag(jahr), lage);
    if (!recht.hat(regeln.jahresregel))
        return std::nullopt;
    // 40 ha of grassland and forage on 50 ha of farmland give 80 per cent; without farmland the
    // share is 0 instead of a division by zero.
    const double anteil =
        flaechen.nutzflaeche > 0 ? 100.0 * flaechen.gruenlandUndAckerfutter / flaechen.nutzflaeche : 0;
    const auto grund = [&](const QString& regel) {
        const Rechtszeile& z = recht.zeile(regel);
        Pflichtgrund g;
        g.regel = regel;
        g.quelle = z.quelle;
        g.ab = z.ab;
        g.bis = z.bis;
        // Only a row of one particular area carries its name; the merge over the areas relies on
        // this to recognise a row they share.
        if (z.gebiet != u"alle"_s)
            g.gebiet = z.gebiet;
        return g;
    };

    Aufzeichnungspflicht p;
    bool verpflichtet = false;
    for (const Schwelle& s : regeln.pflichten) {
        if (!recht.hat(s.regel))
            continue;
        Pflichtgrund g = grund(s.regel);
        if (s.vergleich == Vergleich::Gebiet || s.vergleich == Vergleich::Teilnahme) {
            g.namen = recht.liste(s.regel);
            // The single area is wrapped in a list so that one test serves both kinds: it holds as
            // soon as one name of the farm is in the row's list.
            const QStringList& lageNamen = s.vergleich == Vergleich::Gebiet ? QStringList{lage.gebiet} : lage.teilnahmen;
            g.trifft = std::any_of(lageNamen.begin(), lageNamen.end(), [&](const QString& n) { return g.namen.contains(n); });
        } else {
            g.grenze = recht.zahl(s.regel);
            g.wert = s.flaeche ? flaechen.*(s.flaeche) : anteil;
            g.trifft = trifft(g.wert, g.grenze, s.vergleich);
        }
        // No early exit on the first rule that holds, since each rule read has to end up among the
        // reasons.
        verpflichtet = verpflichtet || g.trifft;
        p.gruende.push_back(g);
    }
    bool befreit = false;
    if (!regeln.befreiung.isEmpty() && recht.hat(regeln.befreiung)) {
        Pflichtgrund g = grund(regeln.befreiung);
        g.grenze = recht.zahl(regeln.befreiung);
        g.wert = anteil;
        g.trifft = flaechen.nutzflaeche > 0 && trifft(g.wert, g.grenze, Vergleich::Ueber);
        befreit = g.trifft;
        p.gruende.push_back(g);
    }
    // The exemption outweighs every rule that makes the record due.
    p.faellig = verpflichtet && !befreit;

    if (!regeln.frist.isEmpty()) {
        const QString tag = recht.tag(regeln.frist);
        // The row gives day and month as four digits: "3103" for crop year 2024 becomes 31 March
        // 2025.
        p.frist = QDate(jahr + 1, tag.left(2).toInt(), tag.mid(2, 2).toInt());
        p.fristQuelle = recht.quelle(regeln.frist);
    }
    if (!regeln.aufbewahrung.isEmpty()) {
        p.aufbewahrungJahre = int(recht.zahl(regeln.aufbewahrung));
        p.aufbewahrungQuelle = recht.quelle(regeln.aufbewahrung);
    }
    return p;
}

} // namespace

std::optional<Aufzeichnungspflicht> AufzeichnungspflichtPruefen(Pflichtaufzeichnung art, int jahr,
                                                                 const Betriebslage& lage,
                                                                 const Pflichtflaechen& flaechen)
{
    const Pflichtregeln& regeln = regelnDer(art);
    if (lage.gebiet != u"alle"_s)
        return entscheiden(regeln, jahr, lage, flaechen);

    // The area not set: the record is decided in each area; each rule is named once for the rows of every area,
    // and once for each area with a row of its own. A rule on the farm's area holds in none.
    const auto nachGebiet = [&](const QString& regel) {
        return std::any_of(regeln.pflichten.begin(), regeln.pflichten.end(),
                           [&](const Schwelle& s) { return s.regel == regel && s.vergleich == Vergleich::Gebiet; });
    };
    std::optional<Aufzeichnungspflicht> p;
    QStringList faellig, frei;
    for (const QString& gebiet : NapvGebiete()) {
        Betriebslage imGebiet = lage;
        imGebiet.gebiet = gebiet;
        const std::optional<Aufzeichnungspflicht> dort = entscheiden(regeln, jahr, imGebiet, flaechen);
        // One area whose rules do not ask for the record is enough to return no decision at all.
        if (!dort)
            return std::nullopt;
        (dort->faellig ? faellig : frei) << gebiet;
        // Deadline and keeping period come from the first area. Its reasons are cleared because
        // the loop below adds them again, filtered.
        if (!p) {
            p = *dort;
            p->gruende.clear();
        }
        for (Pflichtgrund g : dort->gruende) {
            // Rule and area together identify a row: one valid everywhere turns up in each area's
            // decision but is listed once, with the result of the first area.
            const bool genannt = std::any_of(p->gruende.begin(), p->gruende.end(), [&](const Pflichtgrund& schon) {
                return schon.regel == g.regel && schon.gebiet == g.gebiet;
            });
            if (genannt)
                continue;
            // The rule held only because the farm was placed in that area for the trial; with the
            // area open it is no reason.
            if (nachGebiet(g.regel))
                g.trifft = false;
            p->gruende.push_back(g);
        }
    }
    p->gebietOffen = true;
    // Due in two areas and not in a third gives `faellig` false, `gebietEntscheidet` true and the
    // two names in `faelligIn`; due in none leaves both flags false.
    p->faellig = frei.isEmpty();
    p->gebietEntscheidet = !faellig.isEmpty() && !frei.isEmpty();
    if (p->gebietEntscheidet)
        p->faelligIn = faellig;
    return p;
}

} // namespace fq
