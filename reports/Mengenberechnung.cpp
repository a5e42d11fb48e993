#include "reports/Mengenberechnung.h"

#include "data/Datenzugriff.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"

namespace fq {

Zahl Zahlwert(const Variant& v)
{
    if (v.isNull() || v.isEmpty())
        return std::nullopt;
    return CDbl(v);
}

QString Textwert(const Variant& v) { return v.isNull() || v.isEmpty() ? QString() : CStr(v); }

Variant Feldwert(Recordset& rs, const QString& name) { return rs.Fields(name).Value(); }

namespace {

// Only the value 1 says per hectare; an empty field says for the plot.
bool eins(const Variant& v)
{
    const Zahl z = Zahlwert(v);
    return z && *z == 1;
}

Zahl mal(const Zahl& a, const Zahl& b) { return a && b ? Zahl(*a * *b) : std::nullopt; }

} // namespace

Eingabewerte MengenLesen(Recordset& eingabe, Zahl flaeche, Zahl faktor)
{
    return Eingabewerte{Zahlwert(Feldwert(eingabe, QStringLiteral("menge"))),
                        Zahlwert(Feldwert(eingabe, QStringLiteral("preis"))),
                        eins(Feldwert(eingabe, QStringLiteral("Preiseingabe"))), flaeche, faktor};
}

Eingabewerte StundenLesen(Recordset& eingabe, Zahl flaeche)
{
    return Eingabewerte{Zahlwert(Feldwert(eingabe, QStringLiteral("Stunden"))),
                        Zahlwert(Feldwert(eingabe, QStringLiteral("Kosten"))),
                        eins(Feldwert(eingabe, QStringLiteral("Kosteneingabe"))), flaeche, std::nullopt};
}

Mengen MengenBerechnen(const Eingabewerte& e)
{
    Mengen m;
    const Zahl betrag = mal(e.menge, e.preis);
    if (e.proHa) {
        m.mengeProHa = e.menge;
        m.mengeProSchlag = mal(e.menge, e.flaeche);
        m.betragProHa = betrag;
        m.betragProSchlag = mal(betrag, e.flaeche);
    } else {
        m.mengeProSchlag = e.menge;
        m.betragProSchlag = betrag;
        if (e.flaeche && *e.flaeche == 0) {
            m.flaecheNull = e.menge.has_value();
        } else if (e.flaeche) {
            if (e.menge)
                m.mengeProHa = *e.menge / *e.flaeche;
            if (betrag)
                m.betragProHa = *betrag / *e.flaeche;
        }
    }
    m.kgProHa = mal(m.mengeProHa, e.faktor);
    m.kgProSchlag = mal(m.mengeProSchlag, e.faktor);
    return m;
}

bool Speichern(Currency& ziel, const Zahl& wert)
{
    if (!wert)
        return false;
    ziel = Currency::fromDouble(*wert);
    return true;
}

bool ZeilenOeffnen(DataSource& quelle, const QString& tabelle, const QString& feld, const Variant& wert)
{
    // An empty key finds no row: the same path as an item that was deleted.
    if (wert.isNull() || wert.isEmpty())
        return false;
    OeffnenOptionen o;
    o.werte = {wert};
    return DatenOeffnen(tabelle, quelle,
                        QStringLiteral("Select * from ") + tabelle + QStringLiteral(" where ") + feld
                            + QStringLiteral(" = ?"),
                        o);
}

void Massnahmenzeilen::vorlesen(const QString& bedingung, const QList<Variant>& werte)
{
    vergessen();
    DataSource schluessel;
    OeffnenOptionen o;
    o.werte = werte;
    if (!DatenOeffnen(QStringLiteral("Maßnahmen"), schluessel,
                      QStringLiteral("Select lnummer from Maßnahmen where ") + bedingung, o))
        return;
    Recordset& rs = schluessel.recordset();
    for (int r = 0; r < rs.rowCount(); ++r)
        m_massnahmen.insert(CLng(rs.valueAt(r, 0)));
    m_bedingung = bedingung;
    m_werte = werte;
}

void Massnahmenzeilen::anbauVorlesen(const QString& anbau, const QList<Variant>& werte, const QString& von,
                                     const QString& bis)
{
    try {
        vorlesen(QStringLiteral("Datum >= ? and Datum <= ? and Anbau in (Select lnummer from Anbau where ") + anbau
                     + QStringLiteral(")"),
                 QList<Variant>{Variant(von), Variant(bis)} + werte);
    } catch (const RuntimeError&) {
        vergessen();
    }
}

void Massnahmenzeilen::vergessen()
{
    m_massnahmen.clear();
    m_tabellen.clear();
}

Massnahmenzeilen::Tabelle& Massnahmenzeilen::tabelle(const QString& name)
{
    auto it = m_tabellen.find(name);
    if (it != m_tabellen.end())
        return it->second;
    Tabelle t;
    t.quelle = std::make_unique<DataSource>();
    OeffnenOptionen o;
    o.werte = m_werte;
    // By measure, and within a measure by key: the order of the index on Maßnahme, which the query of one
    // measure walks.
    if (DatenOeffnen(name, *t.quelle,
                     QStringLiteral("Select * from ") + name
                         + QStringLiteral(" where Maßnahme in (Select lnummer from Maßnahmen where ") + m_bedingung
                         + QStringLiteral(") order by Maßnahme, lnummer"),
                     o)) {
        Recordset& rs = t.quelle->recordset();
        const int spalte = rs.fieldIndex(QStringLiteral("Maßnahme"));
        for (int r = 0; r < rs.rowCount(); ++r)
            t.zeilen[CLng(rs.valueAt(r, spalte))].push_back(r);
    }
    // A query that fails keeps nothing: the next measure asks again.
    return m_tabellen.emplace(name, std::move(t)).first->second;
}

Recordset* Massnahmenzeilen::oeffnen(DataSource& einzeln, const QString& tabelle, const Variant& massnahme,
                                     std::vector<int>& zeilen)
{
    zeilen.clear();
    if (massnahme.isNull() || massnahme.isEmpty())
        return nullptr;
    const std::int32_t id = CLng(massnahme);
    if (!m_massnahmen.contains(id)) {
        if (!ZeilenOeffnen(einzeln, tabelle, QStringLiteral("Maßnahme"), massnahme))
            return nullptr;
        Recordset& rs = einzeln.recordset();
        for (int r = 0; r < rs.rowCount(); ++r)
            zeilen.push_back(r);
        return &rs;
    }
    Tabelle& t = this->tabelle(tabelle);
    const auto it = t.zeilen.constFind(id);
    if (it == t.zeilen.cend())
        return nullptr;
    zeilen = *it;
    return &t.quelle->recordset();
}

const Stammzeilen::Zeile* Stammzeilen::zeile(const QString& tabelle, const Variant& schluessel, DataSource& quelle)
{
    if (schluessel.isNull() || schluessel.isEmpty())
        return nullptr;
    const QString k = tabelle + QLatin1Char('\t') + CStr(schluessel);
    auto it = m_zeilen.find(k);
    if (it == m_zeilen.end()) {
        std::optional<Zeile> gelesen;
        if (ZeilenOeffnen(quelle, tabelle, QStringLiteral("lnummer"), schluessel)) {
            Recordset& rs = quelle.recordset();
            gelesen.emplace();
            for (int i = 0; i < rs.FieldCount(); ++i)
                gelesen->insert(rs.Fields(i).Name().toLower(), rs.Fields(i).Value());
        }
        it = m_zeilen.emplace(k, std::move(gelesen)).first;
    }
    return it->second.has_value() ? &*it->second : nullptr;
}

Variant Stammzeilen::wert(const Zeile& zeile, const QString& name)
{
    const auto it = zeile.find(name.toLower());
    if (it == zeile.end())
        raise(3265, name);
    return *it;
}

std::optional<Stammzeilen::Einheit> Stammzeilen::einheit(const Variant& schluessel, DataSource& quelle)
{
    const Zeile* e = zeile(QStringLiteral("Einheiten"), schluessel, quelle);
    if (!e)
        return std::nullopt;
    return EinheitLesen([&](const QString& name) { return wert(*e, name); });
}

} // namespace fq
