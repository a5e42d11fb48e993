#include "reports/records/Aufzeichnungsrechnung.h"

#include "data/Datenzugriff.h"
#include "data/Einheitgewicht.h"
#include "data/Rechenhilfen.h"
#include "platform/db/DataSource.h"
#include "platform/runtime/Conversions.h"

namespace fq::aufzeichnung {

Betrag betrag(double wert) { return Betrag::fromDouble(wert); }

Betrag ganz(double wert)
{
    Betrag b = betrag(wert);
    return RundenGanz(b);
}

std::optional<double> zahl(Recordset& zeile, const QString& feld)
{
    const Variant v = zeile[feld].Value();
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

Recordset* oeffnen(DataSource& quelle, const Aufzeichnungsauswahl& auswahl, const QString& tabelle, QString sql,
                   QList<Variant> werte, const QString& codierfeld, const QString& ordnung)
{
    if (!codierfeld.isEmpty() && !auswahl.codierung.isEmpty()) {
        sql += QStringLiteral(" and ") + codierfeld + QStringLiteral(" = ?");
        werte << Variant(auswahl.codierung);
    }
    if (!ordnung.isEmpty())
        sql += QStringLiteral(" order by ") + ordnung;
    OeffnenOptionen o;
    o.werte = werte;
    if (!DatenOeffnen(tabelle, quelle, sql, o))
        return nullptr;
    return &quelle.recordset();
}

Variant Ausbringung::prozent() const
{
    if (menge == Betrag{})
        return Variant::null();
    return Variant(naehrstoff.toDouble() / menge.toDouble() * 100.0);
}

Ausbringung AusgebrachteMenge(const Aufzeichnungsauswahl& auswahl, const Variant& duenger, const QString& bezeichnung,
                              const QString& naehrstofffeld, UngewogenePosten& ungewogen)
{
    Ausbringung summe;
    DataSource linien;
    for (Recordset* l = oeffnen(
             linien, auswahl, QStringLiteral("Maßnahmendünger"),
             QStringLiteral("Select Maßnahmendünger.menge, Maßnahmendünger.%1 as Naehrstoff, "
                            "Maßnahmendünger.Preiseingabe, Maßnahmen.BFläche, Einheiten.faktor, Einheiten.Kurzbezeichnung from "
                            "((Maßnahmendünger "
                            "inner join Maßnahmen on Maßnahmendünger.Maßnahme = Maßnahmen.Lnummer) inner join Anbau on "
                            "Maßnahmen.anbau = Anbau.Lnummer) inner join Einheiten on Maßnahmendünger.einheit = "
                            "Einheiten.Lnummer where Maßnahmendünger.Dünger = ? and Anbau.Jahr = ? and "
                            "Anbau.Variante = 0")
                 .arg(naehrstofffeld),
             {duenger, Variant(int(auswahl.jahr))}, QStringLiteral("Anbau.Codierung1"));
         l && !l->IsEOF(); l->MoveNext()) {
        const auto menge = zahl(*l, QStringLiteral("menge"));
        const auto anteil = zahl(*l, QStringLiteral("Naehrstoff"));
        // A unit without weight (a count unit) adds neither kilograms nor nutrients.
        const Einheitangabe einheit = EinheitLesen(*l);
        UngewogenMerken(einheit.faktor, {anteil}, bezeichnung, einheit.kurz, ungewogen);
        const auto faktor = einheit.faktor;
        const Variant eingabe = (*l)["Preiseingabe"].Value();
        const bool jeHektar = !eingabe.isNull() && eingabe.toLong() == 1;
        std::optional<double> flaeche = 1.0;
        if (jeHektar)
            flaeche = zahl(*l, QStringLiteral("BFläche"));
        if (!menge || !faktor || !flaeche)
            continue;
        if (anteil)
            summe.naehrstoff += betrag(*menge / 100.0 * *anteil * *faktor * *flaeche);
        summe.menge += betrag(*menge * *flaeche * *faktor);
    }
    return summe;
}

} // namespace fq::aufzeichnung
