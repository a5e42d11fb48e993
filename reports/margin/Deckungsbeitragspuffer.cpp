/*
 * Keeps the figures and printed lines of the current group, in blocks that grow line by line.
 * Variablen empties the buffer for a new group, Variablen2 adds further areas, and zeileAnfuegen
 * appends lines that DBZeilen later gives back by number. Appended lines count from 1, so a
 * block's line count is also the number of its last line.
 */
#include "reports/margin/Deckungsbeitragspuffer.h"

#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"

namespace fq {

namespace {

// The designer's sample: every field filled, so that the project shows what each column holds.
DBZeile musterzeile()
{
    DBZeile z;
    z.Bezeichnung1 = QStringLiteral("Produktions-Rohertrag");
    z.Bezeichnung2 = QStringLiteral("Erntegut");
    z.Bezeichnung3 = QStringLiteral("Mahlweizen");
    z.Bezeichnung4 = QStringLiteral("leer");
    z.Bezeichnung5 = QStringLiteral("leer");
    for (QString* s : {&z.StatusAusgabeDatenblock1, &z.StatusAusgabeDatenblock2, &z.StatusAusgabeDatenblock3,
                       &z.StatusAusgabeDatenblock4, &z.StatusAusgabeDatenblock5})
        *s = QStringLiteral("Anfang");
    z.AnzahlBelege = 1;
    z.Einheit = QStringLiteral("ha");
    const Currency zehn = Currency::fromDouble(10);
    for (Currency* c : {&z.PreisProEinheit, &z.MengeEinheitProHa, &z.MengeEinheitProSchlag, &z.BetragProHa,
                        &z.BetragProSchlag, &z.Flaeche, &z.TM, &z.BetragProAKH, &z.BetragProKgErntegut,
                        &z.KostenProHaInKgErntegut, &z.KostenProKgTM, &z.KostenProMjMe, &z.KostenProMjNel})
        *c = zehn;
    return z;
}

// An empty area counts 0: the group's figures per hectare then stay 0, and its lines are reset all the same.
double teilflaeche(Recordset& anbau)
{
    const Variant v = anbau.Fields(QStringLiteral("teilfläche")).Value();
    return v.isNull() || v.isEmpty() ? 0 : CDbl(v);
}

} // namespace

Deckungsbeitragspuffer::Deckungsbeitragspuffer()
{
    NeuesObject(dbblock::Ueberblick, 0);
    NeuesObject(dbblock::Ueberblick, 1);
}

void Deckungsbeitragspuffer::NeuesObject(int block, int zeile)
{
    if (block < 0 || block >= dbblock::Anzahl || zeile < 0)
        raise(err::SubscriptOutOfRange);
    std::vector<DBZeile>& b = m_zeilen[size_t(block)];
    if (b.size() <= size_t(zeile))
        b.resize(size_t(zeile) + 1);
    b[size_t(zeile)] = block == 0 && zeile == 0 ? musterzeile() : DBZeile{};
}

void Deckungsbeitragspuffer::Variablen(Recordset& anbau)
{
    DBGruppenwerte1.fill(0);
    DBGruppenwerte2.fill(0);
    Flaeche = teilflaeche(anbau);
    for (int b = 1; b < dbblock::Anzahl; ++b) {
        DBZeilenAnzahl[size_t(b)] = 0;
        m_zeilen[size_t(b)].resize(1);
    }
}

void Deckungsbeitragspuffer::Variablen2(Recordset& anbau) { Flaeche += teilflaeche(anbau); }

DBZeile& Deckungsbeitragspuffer::DBZeilen(int block, int zeile)
{
    if (block < 0 || block >= dbblock::Anzahl || zeile < 0 || size_t(zeile) >= m_zeilen[size_t(block)].size())
        raise(err::SubscriptOutOfRange);
    return m_zeilen[size_t(block)][size_t(zeile)];
}

const DBZeile& Deckungsbeitragspuffer::DBZeilen(int block, int zeile) const
{
    // Shares the range check; the cast does no harm because the other overload changes nothing
    // itself.
    return const_cast<Deckungsbeitragspuffer*>(this)->DBZeilen(block, zeile);
}

// The returned reference holds only until the block grows again, since resizing may move its
// lines. Block 0 is refused because its lines are not counted or cleared per group.
DBZeile& Deckungsbeitragspuffer::zeileAnfuegen(int block)
{
    if (block < 1 || block >= dbblock::Anzahl)
        raise(err::SubscriptOutOfRange);
    // The first line after Variablen gets number 1, and the block grows from one entry to two.
    const int nr = ++DBZeilenAnzahl[size_t(block)];
    NeuesObject(block, nr);
    return DBZeilen(block, nr);
}

} // namespace fq
