/*
 * Writes the rows a seed plan test needs and hands back what the row writer returns for each,
 * which the tests use as the row's key. A test adds grades and varieties first, then a plan, and
 * passes their keys to the plan rows that join them with a cropping record. The struct holds no
 * database of its own: each row goes through the one function the fixture supplies.
 */
#pragma once

// The rows of a seed plan test, on any test farm: seed grades, varieties, plans and plan rows, added through the
// fixture's own row writer.

#include "platform/runtime/Variant.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace fq::test {

struct Saatgutdaten {
    using Werte = std::vector<std::pair<QString, Variant>>;
    // Must be set before the first row is added, as the fixture's constructor does; calling an
    // empty std::function throws.
    std::function<Variant(const QString&, const Werte&)> anfuegen;

    Variant stufe(int nummer, const QString& kurz, int aktiv = 1) const
    {
        return anfuegen(QStringLiteral("Saatstufen"), {{QStringLiteral("nummer"), nummer},
                                                       {QStringLiteral("bezeichnung"), kurz + QStringLiteral("-Saatgut")},
                                                       {QStringLiteral("Kurzbezeichnung"), kurz},
                                                       {QStringLiteral("aktiv"), aktiv}});
    }
    // An active variety in `einheit`; `mehr` adds its crops (Kultur1..5), grades (saatstufe1..5) and prices.
    Variant sorte(int nummer, const QString& name, const Variant& einheit, const Werte& mehr = {}) const
    {
        Werte werte{{QStringLiteral("nummer"), nummer},
                    {QStringLiteral("bezeichnung"), name},
                    {QStringLiteral("aktiv"), 1},
                    {QStringLiteral("einheit"), einheit}};
        // Appended, not merged: with {aktiv, 0} in `mehr` the list holds aktiv twice, 1 and then
        // 0, and the variety is inactive only if the writer lets the later pair win.
        werte.insert(werte.end(), mehr.begin(), mehr.end());
        return anfuegen(QStringLiteral("Sorten"), werte);
    }
    Variant plan(int nummer, int jahr) const
    {
        // The date stays in 2015 whatever `jahr` says.
        return anfuegen(QStringLiteral("Saatplan"), {{QStringLiteral("Status"), 0},
                                                     {QStringLiteral("Nummer"), nummer},
                                                     {QStringLiteral("Bezeichnung"), QStringLiteral("Saat %1").arg(nummer)},
                                                     {QStringLiteral("Datum"), QStringLiteral("20150301")},
                                                     {QStringLiteral("Anmerkung"), QStringLiteral("Aussaat")},
                                                     {QStringLiteral("Jahr"), jahr}});
    }
    Variant zeile(const Variant& plan, const Variant& anbau, const Variant& sorte, const Variant& stufe, double menge,
                  double preis, int kz = 0, int nummer = 1, int jahr = 2015) const
    {
        // `kz` decides how `menge` counts: with 0, 100 on a plot of 2 ha make 200; with 1, 50 are
        // the plot's whole quantity. `jahr` is the row's own and may differ from its plan's, which
        // lets a test add a row that the plan's lists must leave out.
        return anfuegen(QStringLiteral("Saatplandetails"),
                        {{QStringLiteral("Status"), 0},       {QStringLiteral("Saatplan"), plan},
                         {QStringLiteral("Anbau"), anbau},    {QStringLiteral("Saatgut"), sorte},
                         {QStringLiteral("Saatstufe"), stufe}, {QStringLiteral("Jahr"), jahr},
                         {QStringLiteral("Datum"), QStringLiteral("20150410")},
                         {QStringLiteral("Menge"), menge},    {QStringLiteral("Preis"), preis},
                         {QStringLiteral("Nummer"), nummer},  {QStringLiteral("KZ"), kz}});
    }
};

} // namespace fq::test
