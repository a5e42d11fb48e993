#include "reports/fieldsheet/Schlagblattpuffer.h"

#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"

namespace fq {

namespace {

constexpr int Bereichsfehler = 9;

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

SchlagblattZeile leerzeile()
{
    SchlagblattZeile z;
    // The empty line's date is "0", not empty: the projects print it through CDate only on real lines.
    z.Datum = QStringLiteral("0");
    return z;
}

void blockPruefen(int block)
{
    if (block < 0 || block >= block::Anzahl)
        raise(Bereichsfehler);
}

} // namespace

Schlagblattpuffer::Schlagblattpuffer()
{
    for (auto& zeilen : m_zeilen)
        zeilen.push_back(leerzeile());
}

void Schlagblattpuffer::NeuesObject(int block, int zeile)
{
    blockPruefen(block);
    if (zeile < 0)
        raise(Bereichsfehler);
    auto& zeilen = m_zeilen[size_t(block)];
    if (size_t(zeile) >= zeilen.size())
        zeilen.resize(size_t(zeile) + 1, leerzeile());
    zeilen[size_t(zeile)] = block == 0 && zeile == 0 ? musterzeile() : leerzeile();
}

void Schlagblattpuffer::NullDatensatz(int auswahl, int block)
{
    blockPruefen(block);
    SchlagblattSumme& s = Summen[size_t(block)];
    if (auswahl == 1)
        s = SchlagblattSumme{};
    else if (auswahl == 2)
        s.Laufend = {};
}

void Schlagblattpuffer::Variablen()
{
    for (int b = 1; b < block::Anzahl; ++b) {
        ZeilenAnzahl[size_t(b)] = 0;
        m_zeilen[size_t(b)].resize(1);
        m_zeilen[size_t(b)][0] = leerzeile();
    }
}

SchlagblattZeile& Schlagblattpuffer::zeileAnfuegen(int block)
{
    blockPruefen(block);
    const std::int32_t neu = ++ZeilenAnzahl[size_t(block)];
    NeuesObject(block, neu);
    return m_zeilen[size_t(block)][size_t(neu)];
}

SchlagblattZeile& Schlagblattpuffer::letzteZeile(int block)
{
    blockPruefen(block);
    return m_zeilen[size_t(block)].at(size_t(ZeilenAnzahl[size_t(block)]));
}

const SchlagblattZeile& Schlagblattpuffer::zeile(int block, int zeile) const
{
    blockPruefen(block);
    const auto& zeilen = m_zeilen[size_t(block)];
    if (zeile < 0 || size_t(zeile) >= zeilen.size())
        raise(Bereichsfehler);
    return zeilen[size_t(zeile)];
}

} // namespace fq
