/*
 * Computes what the livestock of a year put into each manure. The reading function loads the
 * livestock rows, picks the nitrogen or phosphorus columns, collects the manure keys that may be
 * referenced and hands both to the calculation, which touches no database. Row positions in the
 * result index the livestock list returned beside it, so the two must stay together and in the
 * same order.
 */
#include "data/Wirtschaftsduengeranfall.h"

#include "data/Datenzugriff.h"
#include "platform/db/DataSource.h"
#include "platform/runtime/Conversions.h"

#include <algorithm>

namespace fq {

double Anfallrechnung::summe(std::int32_t schluessel) const
{
    for (const Duengeranfall& d : duenger)
        if (d.duenger == schluessel)
            return d.summe;
    return 0;
}

Anfallrechnung AnfallRechnen(const std::vector<Tierbestand>& vieh, const std::unordered_set<std::int32_t>& vorhanden)
{
    Anfallrechnung r;
    const auto zufuehren = [&](std::size_t zeile, double stueck2, std::int32_t duenger,
                               double ausscheidung) -> std::optional<Anfallanteil> {
        // The lambda adds to the manure totals in r as a side effect, so it must run once per row
        // and manure. An unknown key or a non-positive excretion creates no entry.
        if (ausscheidung <= 0 || !vorhanden.contains(duenger))
            return std::nullopt;
        const Anfallanteil anteil{duenger, ausscheidung, stueck2 * ausscheidung};
        auto it = std::find_if(r.duenger.begin(), r.duenger.end(),
                               [&](const Duengeranfall& d) { return d.duenger == duenger; });
        if (it == r.duenger.end())
            it = r.duenger.insert(r.duenger.end(), Duengeranfall{duenger, 0, {}});
        it->summe += anteil.menge;
        // Rows arrive in ascending order, so comparing with the last entry is enough to list a row
        // once. With 10 animals giving 5 and 2 kg to the same manure, the total is 70 and the row
        // appears once.
        if (it->zeilen.empty() || it->zeilen.back() != zeile)
            it->zeilen.push_back(zeile);
        return anteil;
    };
    for (std::size_t i = 0; i < vieh.size(); ++i) {
        const Tierbestand& v = vieh[i];
        // The reference-day count decides whether the row takes part; the amounts go by the average count.
        if (!(v.stueck > 0))
            continue;
        Viehanfall a{i, {}, {}};
        a.erster = zufuehren(i, v.stueck2, v.duenger, v.anfall);
        a.zweiter = zufuehren(i, v.stueck2, v.duenger2, v.anfall2);
        // Kept even when both shares are empty.
        r.vieh.push_back(a);
    }
    return r;
}

namespace {

double zahl(Recordset& rs, const char* feld) { return CDbl(Nz(rs[feld].Value(), 0)); }
std::int32_t schluessel(Recordset& rs, const char* feld) { return CLng(Nz(rs[feld].Value(), 0)); }
QString text(Recordset& rs, const char* feld) { return Nz(rs[feld].Value(), QString()).toString(); }

} // namespace

Jahresanfall JahresanfallLesen(std::int32_t jahr, Naehrstoff naehrstoff, const QString& codierung)
{
    const bool stickstoff = naehrstoff == Naehrstoff::Stickstoff;
    Jahresanfall j;
    DataSource quelle;
    OeffnenOptionen o;
    o.werte = {Variant(jahr)};
    QString sql = QStringLiteral("Select * from Vieh where jahr = ?");
    if (!codierung.isEmpty()) {
        sql += QStringLiteral(" and Codierung = ?");
        // Values bind to the question marks by position: the year first, then the coding.
        o.werte << Variant(codierung);
    }
    if (DatenOeffnen(QStringLiteral("Vieh"), quelle, sql + QStringLiteral(" order by nummer"), o))
        for (Recordset& rs = quelle.recordset(); !rs.IsEOF(); rs.MoveNext())
            j.vieh.push_back({text(rs, "bezeichnung"), zahl(rs, "stück"), zahl(rs, "stück2"),
                              schluessel(rs, "dünger"), zahl(rs, stickstoff ? "AnfallN" : "AnfallP"),
                              schluessel(rs, "Dünger2"), zahl(rs, stickstoff ? "Anfall2N" : "Anfall2P")});
    // If the fertiliser rows do not open, this set stays empty and every total is 0.
    std::unordered_set<std::int32_t> vorhanden;
    if (DatenOeffnen(QStringLiteral("Dünger"), quelle, QStringLiteral("Select Lnummer from Dünger where nummer <> 0"),
                     OeffnenOptionen{}))
        for (Recordset& rs = quelle.recordset(); !rs.IsEOF(); rs.MoveNext())
            vorhanden.insert(schluessel(rs, "Lnummer"));
    j.rechnung = AnfallRechnen(j.vieh, vorhanden);
    return j;
}

} // namespace fq
