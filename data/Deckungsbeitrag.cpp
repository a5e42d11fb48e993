#include "data/Deckungsbeitrag.h"

#include <cmath>

namespace fq {

namespace {
// Half away from zero, as the display mask rounds; the window shows the rounded value, so what it shows is what
// the second margins use.
double zweiStellen(double v) { return std::round(v * 100.0) / 100.0; }
} // namespace

Deckungsbeitrag DeckungsbeitragRechnen(const DeckungsbeitragEingaben& e, bool variableKostenRunden)
{
    Deckungsbeitrag d;
    d.erntegutWert = e.erntegutMenge * e.erntegutPreis;
    d.rueckstandWert = e.rueckstandMenge * e.rueckstandPreis;
    for (double betrag : e.ausgleichszahlungen)
        d.ausgleichszahlungen += betrag;
    d.rohertrag = ((d.rueckstandWert + d.erntegutWert) + d.ausgleichszahlungen) + e.sonstigeErloese;
    d.betriebsmittel = (e.saatgut + e.duenger) + e.pflanzenschutz;
    d.db1 = d.rohertrag - d.betriebsmittel;
    d.produktionsDb1 = d.db1 - d.ausgleichszahlungen;
    d.variableKosten = ((d.betriebsmittel + e.maschinen) + e.arbeitskraefte) + e.sonstigeKosten;
    if (variableKostenRunden)
        d.variableKosten = zweiStellen(d.variableKosten);
    d.db2 = d.rohertrag - d.variableKosten;
    d.produktionsDb2 = d.db2 - d.ausgleichszahlungen;
    return d;
}

} // namespace fq
