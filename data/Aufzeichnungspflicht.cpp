#include "data/Aufzeichnungspflicht.h"

namespace fq {

using namespace Qt::StringLiterals;

namespace {

enum class Vergleich { Ab, Ueber, Unter };

struct Schwelle {
    QString regel;
    double Pflichtflaechen::*flaeche;   // none: the grassland share in per cent
    Vergleich vergleich;
};

bool trifft(double wert, double grenze, Vergleich v)
{
    switch (v) {
    case Vergleich::Ab: return wert >= grenze;
    case Vergleich::Ueber: return wert > grenze;
    case Vergleich::Unter: return wert < grenze;
    }
    return false;
}

} // namespace

std::optional<Aufzeichnungspflicht> AufzeichnungspflichtPruefen(int jahr, const Betriebslage& lage,
                                                                 const Pflichtflaechen& flaechen)
{
    const Rechtsstand recht = RegelnAm(Erntejahrstichtag(jahr), lage);
    if (!recht.hat(u"Aufzeichnung.Frist"_s))
        return std::nullopt;
    const double anteil =
        flaechen.nutzflaeche > 0 ? 100.0 * flaechen.gruenlandUndAckerfutter / flaechen.nutzflaeche : 0;
    const auto wert = [&](const Schwelle& s) { return s.flaeche ? flaechen.*(s.flaeche) : anteil; };

    Aufzeichnungspflicht p;
    p.gebietOffen = lage.gebiet == u"alle"_s;
    static const Schwelle pflichten[] = {
        {u"Aufzeichnung.Gemuese.ab"_s, &Pflichtflaechen::gemuese, Vergleich::Ab},
        {u"Aufzeichnung.LN.ueber"_s, &Pflichtflaechen::nutzflaeche, Vergleich::Ueber},
        {u"Aufzeichnung.LN.ab"_s, &Pflichtflaechen::nutzflaeche, Vergleich::Ab},
        {u"Aufzeichnung.Acker.ueber"_s, &Pflichtflaechen::acker, Vergleich::Ueber},
        {u"Aufzeichnung.Gruenland.unter"_s, nullptr, Vergleich::Unter},
    };
    bool verpflichtet = false;
    for (const Schwelle& s : pflichten) {
        if (!recht.hat(s.regel))
            continue;
        Pflichtgrund g{s.regel, recht.zahl(s.regel), wert(s), false, recht.quelle(s.regel)};
        g.trifft = trifft(g.wert, g.grenze, s.vergleich);
        verpflichtet = verpflichtet || g.trifft;
        p.gruende.push_back(g);
    }
    bool befreit = false;
    const QString befreiung = u"Aufzeichnung.Gruenland.befreit"_s;
    if (recht.hat(befreiung)) {
        Pflichtgrund g{befreiung, recht.zahl(befreiung), anteil, false, recht.quelle(befreiung)};
        g.trifft = flaechen.nutzflaeche > 0 && trifft(g.wert, g.grenze, Vergleich::Ueber);
        befreit = g.trifft;
        p.gruende.push_back(g);
    }
    p.faellig = verpflichtet && !befreit;

    const QString tag = recht.tag(u"Aufzeichnung.Frist"_s);
    p.frist = QDate(jahr + 1, tag.left(2).toInt(), tag.mid(2, 2).toInt());
    p.fristQuelle = recht.quelle(u"Aufzeichnung.Frist"_s);
    p.aufbewahrungJahre = int(recht.zahl(u"Aufzeichnung.Aufbewahrung"_s));
    p.aufbewahrungQuelle = recht.quelle(u"Aufzeichnung.Aufbewahrung"_s);
    return p;
}

} // namespace fq
