#include "data/Aufzeichnungspflicht.h"

#include <algorithm>

namespace fq {

using namespace Qt::StringLiterals;

namespace {

enum class Vergleich { Ab, Ueber, Unter, Gebiet, Teilnahme };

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

std::optional<Aufzeichnungspflicht> AufzeichnungspflichtPruefen(Pflichtaufzeichnung art, int jahr,
                                                                 const Betriebslage& lage,
                                                                 const Pflichtflaechen& flaechen)
{
    const Pflichtregeln& regeln = regelnDer(art);
    const Rechtsstand recht = RegelnAm(Erntejahrstichtag(jahr), lage);
    if (!recht.hat(regeln.jahresregel))
        return std::nullopt;
    const double anteil =
        flaechen.nutzflaeche > 0 ? 100.0 * flaechen.gruenlandUndAckerfutter / flaechen.nutzflaeche : 0;
    const auto grund = [&](const QString& regel) {
        const Rechtszeile& z = recht.zeile(regel);
        Pflichtgrund g;
        g.regel = regel;
        g.quelle = z.quelle;
        g.ab = z.ab;
        g.bis = z.bis;
        return g;
    };

    Aufzeichnungspflicht p;
    p.gebietOffen = lage.gebiet == u"alle"_s;
    bool verpflichtet = false;
    for (const Schwelle& s : regeln.pflichten) {
        if (!recht.hat(s.regel))
            continue;
        Pflichtgrund g = grund(s.regel);
        if (s.vergleich == Vergleich::Gebiet || s.vergleich == Vergleich::Teilnahme) {
            g.namen = recht.liste(s.regel);
            const QStringList& lageNamen = s.vergleich == Vergleich::Gebiet ? QStringList{lage.gebiet} : lage.teilnahmen;
            g.trifft = std::any_of(lageNamen.begin(), lageNamen.end(), [&](const QString& n) { return g.namen.contains(n); });
        } else {
            g.grenze = recht.zahl(s.regel);
            g.wert = s.flaeche ? flaechen.*(s.flaeche) : anteil;
            g.trifft = trifft(g.wert, g.grenze, s.vergleich);
        }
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
    p.faellig = verpflichtet && !befreit;

    if (!regeln.frist.isEmpty()) {
        const QString tag = recht.tag(regeln.frist);
        p.frist = QDate(jahr + 1, tag.left(2).toInt(), tag.mid(2, 2).toInt());
        p.fristQuelle = recht.quelle(regeln.frist);
    }
    if (!regeln.aufbewahrung.isEmpty()) {
        p.aufbewahrungJahre = int(recht.zahl(regeln.aufbewahrung));
        p.aufbewahrungQuelle = recht.quelle(regeln.aufbewahrung);
    }
    return p;
}

} // namespace fq
