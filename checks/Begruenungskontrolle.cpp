/*
 * Checks one cropping record against the green-cover variant chosen on it and returns the findings
 * as display text. BegruenungsKontrolle looks up the variant by year and number, has
 * massnahmenLesen load the record's dated measures in date order, and derives from them the sowing
 * day and the first harvest or breaking day. Those two days are weighed against the variant's
 * limits, and then each measure inside the period against its bans. The helpers only read through
 * DatenOeffnen; no state outlives a call.
 */
#include "checks/Begruenungskontrolle.h"

#include "data/Begruenungsvarianten.h"
#include "data/Datenzugriff.h"
#include "data/Duengeklassen.h"
#include "platform/db/DataSource.h"
#include "ui/Texte.h"

#include <algorithm>
#include <vector>

namespace fq {

using namespace Qt::StringLiterals;

namespace {

const QString LF = u"\n"_s;

// A text of the findings in the chosen language; its values go in as %1, %2, ...
QString meldung(const char* element)
{
    return TextHolen(u"Begruenungskontrolle"_s, QString::fromUtf8(element));
}

QString datumText(const QDate& d) { return d.toString(u"dd.MM.yyyy"_s); }

QDate datumLesen(const Variant& v)
{
    // Accepts compact dates only: "20230915 " is trimmed to 15 September 2023, while null or
    // "2023-09-15" gives an invalid date, which callers test with isValid().
    return v.isNull() ? QDate() : QDate::fromString(v.toString().trimmed(), u"yyyyMMdd"_s);
}

// One measure reduced to its day, its type's group and two flags, so that the check needs no
// further queries.
struct Massnahme {
    QDate datum;
    int gruppe = 0;
    bool mineralstickstoff = false;
    bool pflanzenschutz = false;
};

bool hatZeilen(const QString& tabelle, const QString& sql, const QList<Variant>& werte)
{
    DataSource quelle;
    OeffnenOptionen o;
    o.werte = werte;
    return DatenOeffnen(tabelle, quelle, sql, o);
}

// The dated measures of the record with what the check asks of them; a measure without date says nothing, one
// without type counts by its lines only.
std::vector<Massnahme> massnahmenLesen(std::int32_t anbau)
{
    std::vector<Massnahme> alle;
    DataSource quelle;
    OeffnenOptionen o;
    o.werte = {Variant(anbau)};
    // When this query does not open, the empty list makes the caller report a missing sowing.
    if (!DatenOeffnen(u"Maßnahmen"_s, quelle,
                      u"Select m.Lnummer, m.datum, t.gruppe from Maßnahmen m left join Maßnahmenarten t "
                      u"on t.Lnummer = m.MaßnahmenArt where m.anbau = ?"_s,
                      o))
        return alle;
    for (Recordset& m = quelle.recordset(); !m.IsEOF(); m.MoveNext()) {
        Massnahme a;
        a.datum = datumLesen(m[u"datum"_s].Value());
        // An invalid date would sort before every real one and distort the comparisons below.
        if (!a.datum.isValid())
            continue;
        const Variant gruppe = m[u"gruppe"_s].Value();
        // The left join leaves the group null for a measure without a known type; 0 matches none
        // of the groups tested later, yet its fertiliser and plant protection lines still count.
        a.gruppe = gruppe.isNull() ? 0 : gruppe.toInteger();
        const Variant schluessel = m[u"Lnummer"_s].Value();
        DataSource duenger;
        OeffnenOptionen d;
        d.werte = {schluessel};
        if (DatenOeffnen(u"Maßnahmendünger"_s, duenger,
                         u"Select l.N as zeilenN, g.N, g.Duengeklasse, g.Art, g.wdart from Maßnahmendünger l "
                         u"inner join Dünger g on g.Lnummer = l.dünger where l.Maßnahme = ?"_s,
                         d))
            for (Recordset& z = duenger.recordset(); !z.IsEOF(); z.MoveNext()) {
                const QString klasse = duengeklasse::Duengerklasse(z[u"Duengeklasse"_s].Value(), z[u"Art"_s].Value(),
                                                                   z[u"wdart"_s].Value());
                const auto positiv = [&z](const QString& feld) {
                    const Variant v = z[feld].Value();
                    return !v.isNull() && v.toDouble() > 0;
                };
                // Either the line's own N or the fertiliser's N is enough: a null zeilenN with N =
                // 27 sets the flag, null or 0 in both does not.
                if (klasse == duengeklasse::Mineralisch && (positiv(u"zeilenN"_s) || positiv(u"N"_s)))
                    a.mineralstickstoff = true;
            }
        a.pflanzenschutz = hatZeilen(u"Maßnahmenpflschm"_s,
                                     u"Select Lnummer from Maßnahmenpflschm where Maßnahme = ?"_s, {schluessel});
        alle.push_back(a);
    }
    // The caller relies on this order to take the first harvest or breaking up it meets as the
    // earliest.
    std::sort(alle.begin(), alle.end(), [](const Massnahme& a, const Massnahme& b) { return a.datum < b.datum; });
    return alle;
}

} // namespace

QString BegruenungsKontrolle(std::int32_t anbauLnummer, const Variant& jahrWert, const Variant& nummerWert)
{
    if (jahrWert.isNull() || nummerWert.isNull() || nummerWert.toInteger() <= 0)
        return {};
    const int jahr = jahrWert.toInteger();
    const int nummer = nummerWert.toInteger();
    const QString kopf = meldung("Titel").arg(QString::number(nummer)) + LF;
    const std::optional<Begruenungsvariante> v = BegruenungsvarianteIm(jahr, nummer);
    if (!v)
        return kopf + meldung("unbekannt").arg(QString::number(nummer), QString::number(jahr)) + LF + LF;

    const std::vector<Massnahme> massnahmen = massnahmenLesen(anbauLnummer);
    // The latest sowing starts the green cover, the earliest harvest or breaking up ends it.
    QDate anlage, umbruch;
    for (const Massnahme& m : massnahmen) {
        // Takes the maximum: sowings on 20 August and 5 September give 5 September.
        if (m.gruppe == 1 && (!anlage.isValid() || m.datum > anlage))
            anlage = m.datum;
        if ((m.gruppe == 5 || m.gruppe == 6) && !umbruch.isValid())
            umbruch = m.datum;
    }
    QStringList befunde;
    if (!anlage.isValid())
        befunde << meldung("ohneAnlage").arg(datumText(v->anlageSpaetestens), v->quelle);
    else if (anlage > v->anlageSpaetestens)
        befunde << meldung("spaetAngelegt").arg(datumText(anlage), datumText(v->anlageSpaetestens), v->quelle);
    const QDate ende = v->umbruchAb(anlage);
    if (umbruch.isValid() && umbruch < ende) {
        // If the fixed first breaking day decides, the text names that day alone; otherwise it
        // also gives the minimum days and the sowing they run from.
        if (ende == v->umbruchFruehestens)
            befunde << meldung("fruehUmgebrochen").arg(datumText(umbruch), datumText(ende), v->quelle);
        else
            befunde << meldung("vorMindestdauer")
                           .arg(datumText(umbruch), QString::number(v->mindesttage), datumText(anlage),
                                datumText(ende), v->quelle);
    }
    // What is banned in the green-cover period: from the sowing to the day before the first breaking day.
    if (anlage.isValid())
        for (const Massnahme& m : massnahmen) {
            // The sowing day is inside the period, `ende` is outside: with `ende` on 16 February a
            // measure that day passes, and the text shows 15 February as the last banned day.
            if (m.datum < anlage || m.datum >= ende)
                continue;
            const QString von = datumText(anlage);
            const QString bis = datumText(ende.addDays(-1));
            if (v->mineralstickstoffVerboten && m.mineralstickstoff)
                befunde << meldung("Mineralstickstoff").arg(datumText(m.datum), von, bis, v->quelle);
            if (v->pflanzenschutzVerboten && m.pflanzenschutz)
                befunde << meldung("Pflanzenschutz").arg(datumText(m.datum), von, bis, v->quelle);
        }
    // The heading is dropped too, so an empty string tells the caller that no rule was broken.
    if (befunde.isEmpty())
        return {};
    return kopf + befunde.join(LF) + LF + LF;
}

} // namespace fq
