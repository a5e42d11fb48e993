#include "reports/records/Duevaufzeichnung.h"

#include "data/Betriebslage.h"
#include "data/Erfassungszeit.h"
#include "data/Stickstoffgabe.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "reports/Mengenberechnung.h"

#include <algorithm>
#include <tuple>

namespace fq {

DaAufzeichnung DuevAufzeichnungRechnen(const DaBestand& bestand, int jahr, const QDate& heute)
{
    const NbBestand& g = bestand.grund;
    DaAufzeichnung a;
    a.jahr = jahr;
    a.jahrOffen = heute <= QDate(jahr, 12, 31);
    const Rechtsstand recht = RegelnAm(Erntejahrstichtag(jahr), bestand.lage);
    const QString fristregel = QStringLiteral("Aufzeichnung.Summen.Frist");
    const QString aufbewahrung = QStringLiteral("Aufzeichnung.Summen.Aufbewahrung");
    if (recht.hat(fristregel)) {
        const QString tag = recht.tag(fristregel);
        a.frist = QDate(jahr + 1, tag.left(2).toInt(), tag.mid(2, 2).toInt());
        a.fristQuelle = recht.quelle(fristregel);
    }
    if (recht.hat(aufbewahrung)) {
        a.aufbewahrungJahre = int(recht.zahl(aufbewahrung));
        a.aufbewahrungQuelle = recht.quelle(aufbewahrung);
    }

    std::map<std::int32_t, const NbSchlag*> schlagDerZeile;
    for (const NbSchlag& s : g.schlaege)
        if (s.jahr == jahr)
            schlagDerZeile[s.anbau] = &s;

    std::map<std::int32_t, unsigned> fehltDerMassnahme;
    std::map<std::int32_t, std::int32_t> anbauDerMassnahme;
    std::map<std::int32_t, bool> geduengt;
    for (const NbDuengung& d : g.duengungen) {
        const auto s = schlagDerZeile.find(d.anbau);
        if (s == schlagDerZeile.end())
            continue;
        anbauDerMassnahme[d.massnahme] = d.anbau;
        const double ha = s->second->flaeche.value_or(0);
        const std::optional<double> n = NbZahlAus(d.exLager);
        const std::optional<double> verfuegbar =
            d.organisch ? NbZahlAus(JahreswirksamerStickstoff(d.exLager, d.faktorFeldfallend, d.faktorJahreswirksam)) : n;
        if (n)
            a.gesamtN += *n * ha;
        if (verfuegbar)
            a.verfuegbarN += *verfuegbar * ha;
        if (const auto p = NbZahlAus(d.phosphat))
            a.phosphat += *p * ha;
        if (d.organisch && !verfuegbar)
            fehltDerMassnahme[d.massnahme] |= dafehlt::VerfuegbarerN;
        else
            fehltDerMassnahme.try_emplace(d.massnahme, 0);
        if (!geduengt[d.anbau]) {
            geduengt[d.anbau] = true;
            a.flaeche += ha;
        }
    }

    std::vector<std::pair<std::tuple<std::int64_t, std::int32_t, QDate, std::int32_t>, DaLuecke>> luecken;
    for (const auto& [massnahme, fehltSchon] : fehltDerMassnahme) {
        unsigned fehlt = fehltSchon;
        const auto m = bestand.massnahmen.find(massnahme);
        const DaMassnahme zeile = m == bestand.massnahmen.end() ? DaMassnahme{} : m->second;
        const Erfassungsfrist frist = ErfassungsfristPruefen(zeile.tag, zeile.erfasst, bestand.lage);
        if (frist.verspaetet)
            fehlt |= dafehlt::Verspaetet;
        if (!fehlt)
            continue;
        const NbSchlag& s = *schlagDerZeile.at(anbauDerMassnahme.at(massnahme));
        const auto f = g.feldstuecke.find(s.feldstueck);
        const auto k = g.kulturen.find(s.kultur);
        DaLuecke l{fehlt,
                   massnahme,
                   s.anbau,
                   f == g.feldstuecke.end() ? QString() : f->second.bezeichnung,
                   s.teilbezeichnung,
                   k == g.kulturen.end() ? QString() : k->second.bezeichnung,
                   zeile.tag,
                   zeile.erfasst.date(),
                   frist.tage.value_or(0),
                   frist.quelle};
        luecken.push_back({{f == g.feldstuecke.end() ? 0 : f->second.nummer, s.teil, zeile.tag, massnahme}, l});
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
    auto rs = db.openRecordset(QStringLiteral("SELECT Lnummer, datum, Erfasst FROM Maßnahmen WHERE anbau IN (SELECT "
                                              "Lnummer FROM Anbau WHERE Variante = 0 AND Jahr = ?) AND Lnummer IN "
                                              "(SELECT Maßnahme FROM Maßnahmendünger)"),
                               {Variant(jahr)});
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString datum = Textwert(rs->Fields(QStringLiteral("datum")).Value()).trimmed();
        b.massnahmen[CLng(rs->Fields(QStringLiteral("Lnummer")).Value())] = {
            QDate::fromString(datum, QStringLiteral("yyyyMMdd")),
            ErfassungszeitLesen(Textwert(rs->Fields(QStringLiteral("Erfasst")).Value()))};
    }
    b.lage = BetriebslageLesen();
    return b;
}

} // namespace fq
