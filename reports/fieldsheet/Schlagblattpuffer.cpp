#include "reports/fieldsheet/Schlagblattpuffer.h"

#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"

namespace fq {

namespace {

// The values the report designer shows for a line.
SchlagblattZeile musterzeile()
{
    SchlagblattZeile z;
    z.Datum = CStr(Variant(Today()));
    z.Bezeichnung = QStringLiteral("Maresi");
    z.Saatstufe = QStringLiteral("Originalsaatgut");
    z.Saatform = QStringLiteral("Normalsaat");
    z.Saatart = QStringLiteral("Drillsaat");
    z.AufwandmengeInProzent = 40;
    z.AufwandmengeProHa = z.AufwandmengeProSchlag = z.KostenProEinheit = z.KostenProHa = z.KostenProSchlag = 10;
    z.TKG = z.TGKProM2 = 10;
    z.NOepul = z.N = z.P = z.K = 100;
    z.Flaeche = z.bFlaeche = 10;
    z.Einheit = QStringLiteral("dt");
    z.RechnungsNummer = QStringLiteral("ReNummer");
    z.LieferscheinNummer = QStringLiteral("LfsNummer");
    z.Art = QStringLiteral("Ha.Dü.");
    z.DuengerNPK = QStringLiteral("12/10/15");
    z.Zusatztext = QStringLiteral("zu Strohrotte");
    z.Zusatztext2 = QStringLiteral("akt. EC: 00");
    z.MaschinenHProHa = z.MaschinenHProSchlag = z.MaschinenEuroProHa = z.MaschinenEuroProSchlag = 10;
    z.ArbeitskraftHProHa = z.ArbeitskraftHProSchlag = z.ArbeitskraftEuroProHa = z.ArbeitskraftEuroProSchlag = 10;
    z.Maschinen = QStringLiteral("Steyr");
    return z;
}

} // namespace

Schlagblattpuffer::Schlagblattpuffer() : Zeilenbloecke(musterzeile) {}

void Schlagblattpuffer::NullDatensatz(int auswahl, int block)
{
    blockPruefen(block);
    SchlagblattSumme& s = Summen[size_t(block)];
    if (auswahl == 1)
        s = SchlagblattSumme{};
    else if (auswahl == 2)
        s.Laufend = {};
}

} // namespace fq
