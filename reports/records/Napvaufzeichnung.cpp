#include "reports/records/Napvaufzeichnung.h"

#include "checks/Pruefwerte.h"
#include "checks/kontrollen.h"
#include "data/Beregnung.h"
#include "data/Betriebslage.h"
#include "data/Duengeklassen.h"
#include "data/Stickstoffgabe.h"
#include "data/Wirtschaftsduengeranfall.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "reports/Mengenberechnung.h"
#include "ui/Sprachformat.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace fq {

NaAufzeichnung NapvAufzeichnungRechnen(const NaBestand& bestand, int jahr, const QDate& heute)
{
    const NbBestand& g = bestand.grund;
    NaAufzeichnung a;
    a.jahr = jahr;
    a.wdAnfall = bestand.anfall;
    a.wdAbgegeben = bestand.abgegeben;
    a.wdUebernommen = bestand.uebernommen;
    a.jahrOffen = heute <= QDate(jahr, 12, 31);

    std::map<std::int32_t, const NbSchlag*> schlagDerZeile;
    for (const NbSchlag& s : g.schlaege)
        if (s.jahr == jahr)
            schlagDerZeile[s.anbau] = &s;
    const auto klasse = [&](std::int32_t kultur) {
        const auto k = bestand.kulturen.find(kultur);
        return k == bestand.kulturen.end() ? QString() : k->second.klasse;
    };
    const auto name = [&](std::int32_t kultur) {
        const auto k = g.kulturen.find(kultur);
        return k == g.kulturen.end() ? QString() : k->second.bezeichnung;
    };

    // The N of every line on the year's records, on its record's area; the parts it fertilised.
    std::set<std::pair<std::int32_t, std::int32_t>> geduengt;
    for (const NbDuengung& d : g.duengungen) {
        const auto s = schlagDerZeile.find(d.anbau);
        if (s == schlagDerZeile.end() || !s->second->flaeche)
            continue;
        const double ha = *s->second->flaeche;
        const std::optional<double> exLager = NbZahlAus(d.exLager);
        if (!exLager)
            continue;
        a.ausgebracht += *exLager * ha;
        if (d.wirtschaftsduenger)
            a.wdAusgebracht += *exLager * ha;
        if (const auto f = NbZahlAus(FeldfallenderStickstoff(d.exLager, d.faktorFeldfallend)))
            a.feldfallend += *f * ha;
        if (const auto j = NbZahlAus(JahreswirksamerStickstoff(d.exLager, d.faktorFeldfallend, d.faktorJahreswirksam)))
            a.jahreswirksam += *j * ha;
        if (*exLager > 0)
            geduengt.insert({s->second->feldstueck, s->second->teil});
    }

    // Water without a nitrate value counts as water that brought no N. Where the year's law deducts the water's N
    // from the need, each record's share is kept for its crop.
    const Rechtsstand recht = RegelnAm(Erntejahrstichtag(jahr), bestand.lage);
    const bool beregnungAbziehen = BeregnungAbgezogen(recht);
    std::map<std::int32_t, double> beregnungKg;
    for (const NaBeregnung& b : bestand.beregnungen) {
        if (!schlagDerZeile.count(b.anbau) || !b.wasser)
            continue;
        const double kubikmeter = *b.wasser * b.flaeche;
        const double kg = BeregnungsStickstoff(kubikmeter, b.nitrat.value_or(0));
        a.beregnungswasser += kubikmeter;
        a.beregnungsStickstoff += kg;
        if (beregnungAbziehen)
            beregnungKg[b.anbau] += kg;
    }

    std::map<std::int32_t, double> ernteKg;
    std::map<std::int32_t, std::int32_t> ohneBeleg;   // by cropping record: the first weighed line's measure row
    std::map<std::int32_t, std::int32_t> ohneMenge;   // by cropping record: the first unweighed line's measure row
    for (const NbErnte& e : g.ernten)
        if (e.kilogramm && *e.kilogramm > 0) {
            ernteKg[e.anbau] += *e.kilogramm;
            if (e.beleg.isEmpty())
                ohneBeleg.try_emplace(e.anbau, e.massnahme);
        } else {
            ohneMenge.try_emplace(e.anbau, e.massnahme);
        }

    std::map<std::pair<QString, int>, NaBedarf> bedarf;
    std::map<QString, NaErnte> ernten;
    std::vector<std::pair<std::tuple<std::int64_t, std::int32_t, std::int32_t>, NaLuecke>> luecken;
    for (const NbSchlag& s : g.schlaege) {
        if (s.jahr != jahr || !s.hauptfrucht)
            continue;
        const double ha = s.flaeche.value_or(0);
        const QString k = klasse(s.kultur);
        const bool gruenland = k == duengeklasse::Gruenland;
        const bool ackerfutter = k == duengeklasse::Ackerfutter;
        a.ln += ha;
        a.flaechen.nutzflaeche += ha;
        if (!gruenland)
            a.flaechen.acker += ha;
        if (k == duengeklasse::Gemuese)
            a.flaechen.gemuese += ha;
        if (gruenland || ackerfutter)
            a.flaechen.gruenlandUndAckerfutter += ha;
        if (geduengt.count({s.feldstueck, s.teil}))
            a.lnMitStickstoff += ha;

        const auto zusatz = bestand.schlaege.find(s.anbau);
        const NaSchlag z = zusatz == bestand.schlaege.end() ? NaSchlag{} : zusatz->second;
        const QString kultur = name(s.kultur);
        const int stufe = z.ertragsstufe >= 1 && z.ertragsstufe <= 5 ? z.ertragsstufe : 0;
        NaBedarf& b = bedarf[{kultur, stufe}];
        b.kultur = kultur;
        b.ertragsstufe = stufe;
        b.flaeche += ha;
        b.vorfruchtN += z.vorfruchtN * ha;
        // The law deducts a record's water N only from its least amount per hectare.
        if (const auto w = beregnungKg.find(s.anbau); w != beregnungKg.end() && ha > 0)
            b.beregnungN += AbzuziehenderBeregnungsStickstoff(recht, w->second / ha) * ha;
        const auto kk = bestand.kulturen.find(s.kultur);
        bool ohneTabellenzeile = false, ohneTabellenwert = false;
        if (stufe > 0 && kk != bestand.kulturen.end()) {
            const Kulturobergrenze tabelle = ObergrenzeNachRecht(recht, kk->second.obergrenzenzeile, stufe);
            ohneTabellenwert = tabelle.quelle == Kulturobergrenze::Quelle::OhneZeile && tabelle.ohneWert;
            ohneTabellenzeile = tabelle.quelle == Kulturobergrenze::Quelle::OhneZeile && !tabelle.ohneWert;
            b.hoechstN = tabelle.quelle == Kulturobergrenze::Quelle::Tabelle
                             ? std::optional<double>(tabelle.wert)
                             : kk->second.hoechstN[std::size_t(stufe - 1)];
        }

        const auto kg = ernteKg.find(s.anbau);
        if (!gruenland && kg != ernteKg.end()) {
            NaErnte& e = ernten[kultur];
            e.kultur = kultur;
            e.flaeche += ha;
            e.tonnen += kg->second / 1000.0;
        }
        unsigned fehlt = 0;
        if (!gruenland && stufe == 0)
            fehlt |= nafehlt::Ertragslage;
        if (ohneTabellenzeile)
            fehlt |= nafehlt::Obergrenzenzeile;
        if (ohneTabellenwert)
            fehlt |= nafehlt::ObergrenzeOhneWert;
        // Only a plot fertilised by a level above "mittel" needs its harvest weighed, arable forage not at all; each
        // weighed line then names its slip.
        const auto beleg = ohneBeleg.find(s.anbau);
        if (!gruenland && !ackerfutter && stufe > 2 && geduengt.count({s.feldstueck, s.teil})) {
            if (kg == ernteKg.end())
                fehlt |= nafehlt::Erntemenge;
            else if (beleg != ohneBeleg.end())
                fehlt |= nafehlt::Wiegeschein;
        }
        if (fehlt) {
            const auto f = g.feldstuecke.find(s.feldstueck);
            const std::int64_t nummer = f == g.feldstuecke.end() ? 0 : f->second.nummer;
            const auto ungewogen = ohneMenge.find(s.anbau);
            const std::int32_t massnahme = fehlt & nafehlt::Wiegeschein ? beleg->second
                                           : (fehlt & nafehlt::Erntemenge) && ungewogen != ohneMenge.end()
                                               ? ungewogen->second
                                               : 0;
            NaLuecke l{fehlt, s.anbau, f == g.feldstuecke.end() ? QString() : f->second.bezeichnung,
                       s.teilbezeichnung, kultur, massnahme, s.kultur};
            luecken.push_back({{nummer, s.teil, s.anbau}, l});
        }
    }
    for (auto& [schluessel, b] : bedarf) {
        if (b.hoechstN)
            b.bedarf = *b.hoechstN * b.flaeche - b.vorfruchtN - b.beregnungN;
        a.bedarf.push_back(b);
    }
    for (auto& [schluessel, e] : ernten)
        a.ernten.push_back(e);
    // The maps hold the names by their code points; the record lists them in the alphabet of its language, as every
    // list does ("Őszi árpa" before "Őszi búza" in Hungarian), a crop's levels staying in their order.
    const auto nachName = [](const auto& x, const auto& y) { return SprachlichVor(x.kultur, y.kultur); };
    std::stable_sort(a.bedarf.begin(), a.bedarf.end(), nachName);
    std::stable_sort(a.ernten.begin(), a.ernten.end(), nachName);
    std::stable_sort(luecken.begin(), luecken.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [schluessel, l] : luecken)
        a.luecken.push_back(l);
    return a;
}

NaBestand NapvBestandLesen(Application& app, Database& db, int jahr)
{
    NaBestand b;
    b.grund = StickstoffbilanzBestandLesen(db, jahr, jahr);
    b.lage = BetriebslageLesen();
    const QList<Variant> imJahr{Variant(jahr)};
    {
        auto rs = db.openRecordset(QStringLiteral("SELECT Lnummer, Ertragserwartung, frucht, vvw1fix, feldstück, kultur "
                                                  "FROM Anbau WHERE Variante = 0 AND Jahr = ?"),
                                   imJahr);
        // A record whose effect is not entered by hand takes it from its field piece's previous year and its own
        // crop alone, so the plots of one crop on one field piece share one reckoning: the farm's year costs one
        // per field piece and crop, however finely its field pieces are parted.
        std::map<std::pair<std::int32_t, std::int32_t>, double> wirkungJeFeldstueck;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const std::int32_t anbau = CLng(Nz(rs->Fields(QStringLiteral("Lnummer")).Value(), 0));
            // A main crop's need takes what its previous crop left, as the nitrogen check and the field sheets
            // take it.
            const bool hauptfrucht = CLng(Nz(rs->Fields(QStringLiteral("frucht")).Value(), 0)) == 1;
            double vorfruchtN = 0;
            if (hauptfrucht) {
                const Variant feldstueck = rs->Fields(QStringLiteral("feldstück")).Value();
                const Variant kultur = rs->Fields(QStringLiteral("kultur")).Value();
                const bool vonHand = pruefwerte::gleich(rs->Fields(QStringLiteral("vvw1fix")).Value(), 1);
                if (vonHand || pruefwerte::leer(feldstueck) || pruefwerte::leer(kultur)) {
                    vorfruchtN = VorfruchtwirkungBerechnen(app, b.lage, anbau).toDouble();
                } else {
                    const auto [w, neu] = wirkungJeFeldstueck.try_emplace({CLng(feldstueck), CLng(kultur)}, 0.0);
                    if (neu)
                        w->second = VorfruchtwirkungBerechnen(app, b.lage, anbau).toDouble();
                    vorfruchtN = w->second;
                }
            }
            b.schlaege[anbau] = {int(CLng(Nz(rs->Fields(QStringLiteral("Ertragserwartung")).Value(), 0))), vorfruchtN};
        }
    }
    {
        auto rs = db.openRecordset(QStringLiteral("SELECT * FROM Kulturen"));
        for (; !rs->IsEOF(); rs->MoveNext()) {
            NaKultur k;
            k.klasse = Textwert(rs->Fields(QStringLiteral("Duengeklasse")).Value()).trimmed();
            // A farm file made before the field has none: its crops keep their own maxima.
            if (rs->fieldIndex(QStringLiteral("Obergrenzenzeile")) >= 0)
                k.obergrenzenzeile = Textwert(rs->Fields(QStringLiteral("Obergrenzenzeile")).Value()).trimmed();
            const char* felder[] = {"NCC", "NCC2", "NCC3", "NCC4", "NCC5"};
            for (std::size_t i = 0; i < k.hoechstN.size(); ++i)
                k.hoechstN[i] = NbZahlAus(rs->Fields(QString::fromUtf8(felder[i])).Value());
            b.kulturen[CLng(Nz(rs->Fields(QStringLiteral("Lnummer")).Value(), 0))] = k;
        }
    }
    {
        // A transfer's amount is negative where the manure left the farm.
        auto rs = db.openRecordset(QStringLiteral("SELECT menge, Anfall1N FROM Dtrans WHERE Jahr = ? AND Art = 1"), imJahr);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const double n = NbZahlAus(rs->Fields(QStringLiteral("menge")).Value()).value_or(0)
                             * NbZahlAus(rs->Fields(QStringLiteral("Anfall1N")).Value()).value_or(0);
            (n < 0 ? b.abgegeben : b.uebernommen) += std::abs(n);
        }
    }
    {
        auto rs = db.openRecordset(QStringLiteral("SELECT m.anbau AS anbau, m.BFläche AS BFlaeche, m.Wassermenge AS Wassermenge, "
                                                  "m.Nitratgehalt AS Nitratgehalt FROM Maßnahmen m INNER JOIN Maßnahmenarten a "
                                                  "ON m.MaßnahmenArt = a.Lnummer WHERE m.Jahr = ? AND a.Balisnummer = ?"),
                                   {Variant(jahr), Variant(BalisBeregnung)});
        for (; !rs->IsEOF(); rs->MoveNext())
            b.beregnungen.push_back({CLng(Nz(rs->Fields(QStringLiteral("anbau")).Value(), 0)),
                                     NbZahlAus(rs->Fields(QStringLiteral("BFlaeche")).Value()).value_or(0),
                                     NbZahlAus(rs->Fields(QStringLiteral("Wassermenge")).Value()),
                                     NbZahlAus(rs->Fields(QStringLiteral("Nitratgehalt")).Value())});
    }
    for (const Duengeranfall& d : JahresanfallLesen(jahr, Naehrstoff::Stickstoff).rechnung.duenger)
        b.anfall += d.summe;
    return b;
}

} // namespace fq
