#include "cropplan/AnbauplanTeilen.h"

#include "cropplan/Anbauplan.h"
#include "cropplan/Zeilenkopie.h"
#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Feldpruefung.h"
#include "ui/Fensterwaechter.h"

namespace fq {

namespace {

// The input tables of a measure row: the flag that says whether the line was entered per hectare and the value
// that, entered for the whole plot, is shared between the two parts.
struct Detailtabelle {
    const char* tabelle;
    const char* flagge;
    const char* anteil;
};
constexpr Detailtabelle Detailtabellen[] = {
    {"Maßnahmenarbeitskräfte", "Kosteneingabe", "Stunden"},
    {"Maßnahmenmaschinen", "Kosteneingabe", "Stunden"},
    {"Maßnahmensaatgut", "Preiseingabe", "menge"},
    {"Maßnahmendünger", "Preiseingabe", "menge"},
    {"Maßnahmenpflschm", "Preiseingabe", "menge"},
    {"Maßnahmenartikel", "Preiseingabe", "menge"},
    {"Maßnahmenerntegüter", "Preiseingabe", "menge"},
    {"Maßnahmenernterückstände", "Preiseingabe", "menge"},
    {"Maßnahmennebenleistungen", "Preiseingabe", "menge"},
    {"Maßnahmenausgleichszahlungen", "Preiseingabe", "menge"},
};

QString s(const char* t) { return QString::fromUtf8(t); }

// A stored share: Null stays Null on both parts.
Variant anteil(const Variant& wert, double teil, double ganz)
{
    if (wert.isNull() || wert.isEmpty())
        return Variant::null();
    return Variant(wert.toDouble() / ganz * teil);
}

} // namespace


AnbauplanTeilen::AnbauplanTeilen(Application& app)
    : Schlagfenster(app, QStringLiteral("AnbauplanTeilen"), QStringLiteral("Anbauplanung-Schlagteilung"),
                    {QStringLiteral(" Ursprünglicher Schlag:"), QStringLiteral(" Neuer Schlag:"),
                     QStringLiteral(" Verbleibender Restschlag:")})
    , datTemp1(this, QStringLiteral("datTemp1"))
    , datTemp2(this, QStringLiteral("datTemp2"))
    , txtFeldstueck2(this, QStringLiteral("txtFeldstueck2"))
{
    txtFeldstueck2.setLocked(true);
    txtFeldstueck2.setTabStop(false);
    txtFeldstueck2.setBackColor(color::ButtonFace);
    // The new part's area is the one input.
    txtSchlag2.setLocked(false);
    txtSchlag2.setTabStop(true);
    txtSchlag2.setBackColor(color::White);
    txtSchlag2.setTabIndex(0);
    cmdOK.setTabIndex(1);
    cmdAbbrechen.setTabIndex(2);

    txtSchlag2.onChange = [this] { restAnzeigen(); };
    // A text the field cannot take (no number, below 0 or beyond its range) gets the area's message, as OK gives
    // it for an area outside the plot; the field would otherwise only show its old value again.
    txtSchlag2.onRangeError = [this] { flaecheAblehnen(); };
    txtSchlag2.onKeyPress = [this](int& k) { EnterNaechstesFeld(cmdOK, std::int16_t(k)); };
    cmdOK.onClick = [this] { OKKlick(); };
    rahmenLayout(txtFeldstueck2);
}

void AnbauplanTeilen::onActivate()
{
    DialogAktivieren(*this, cmdOK);
    TeilungAnzeigen();
    if (txtSchlag2.focusable())
        txtSchlag2.SetFocus();
}

// The plot is the list's current row whenever the window comes to the front; the typed area stays.
void AnbauplanTeilen::TeilungAnzeigen()
{
    m_schluessel = planZeileLesen();
    if (m_schluessel == 0)
        return;
    Recordset& rs = datTemp.recordset();
    const Variant jahr = rs.Fields(QStringLiteral("Jahr")).Value();
    const Variant variante = rs.Fields(QStringLiteral("Variante")).Value();
    const Variant teil = rs.Fields(QStringLiteral("Teil")).Value();
    const Variant nummer = rs.Fields(QStringLiteral("feldstücknummer")).Value();
    const Variant name = rs.Fields(QStringLiteral("feldstückbezeichnung")).Value();
    const Variant feldstueck = rs.Fields(QStringLiteral("feldstück")).Value();
    TeilAlt = teil.isNull() ? 0 : teil.toLong();
    txtFeldstueck1.setText(Schlagtext(nummer, name, TeilAlt, TeilAlt != 0));
    txtSchlag1.setValue(rs.Fields(QStringLiteral("teilfläche")).Value());
    if (TeilAlt != 0) {
        // The highest part of the field piece in the year and variant, over all crop kinds.
        TeilNeu = TeilAlt + 1;
        if (DatenOeffnen(QStringLiteral("Anbau"), datTemp,
                         QStringLiteral("select Max(Teil) AS Hoechster from Anbau where feldstück = ? and Jahr = ? "
                                        "and Variante = ?"),
                         QStringLiteral("load"), -1, 0, QString(), QString(), {feldstueck, jahr, variante})) {
            const Variant hoechster = datTemp.recordset().Fields(QStringLiteral("Hoechster")).Value();
            if (!hoechster.isNull())
                TeilNeu = hoechster.toLong() + 1;
        }
    } else {
        TeilAlt = 1;
        TeilNeu = 2;
    }
    txtFeldstueck2.setText(Schlagtext(nummer, name, TeilNeu, true));
    txtFeldstueck3.setText(Schlagtext(nummer, name, TeilAlt, true));
    restAnzeigen();
}

// The remainder follows the typed area at once, before the entry is taken over when the field is left.
void AnbauplanTeilen::restAnzeigen()
{
    const Variant ganz = txtSchlag1.value();
    double neu = 0;
    if (ganz.isNull() || ganz.isEmpty() || !readTypedNumber(Trim(txtSchlag2.text()), neu))
        return;
    // Only an area the plot can give up is taken to money precision: a typed 1e308 overflowed it.
    if (neu >= 0 && neu < ganz.toDouble())
        txtSchlag3.setValue(Variant(Currency::fromScaled(ganz.toCurrency().scaled - CCur(Variant(neu)).scaled)));
}

void AnbauplanTeilen::flaecheAblehnen()
{
    EingabeFehlerMelden(*this, txtSchlag2, QString(), QString());
    if (txtSchlag2.focusable())
        txtSchlag2.SetFocus();
}

void AnbauplanTeilen::OKKlick()
{
    WaitCursor warten(app());
    // The plot may have changed in the list since the window came up: the remainder follows the plot split now.
    TeilungAnzeigen();
    const Variant neu = txtSchlag2.value();
    const Variant ganz = txtSchlag1.value();
    if (m_schluessel == 0 || neu.isNull() || neu.isEmpty() || ganz.isNull() || ganz.isEmpty()
        || neu.toCurrency() < Currency::fromScaled(100) || !(neu.toCurrency() < ganz.toCurrency())) {
        flaecheAblehnen();
        return;
    }
    SchlagTeilen();
}

void AnbauplanTeilen::SchlagTeilen()
{
    Anbauplan* plan = liste();
    const Currency neu = txtSchlag2.value().toCurrency();
    const Currency rest = txtSchlag3.value().toCurrency();
    const double n = neu.toDouble();
    const double r = rest.toDouble();
    try {
        Database db = Database::open(Betriebspfad());
        Transaction ganzOderGarNicht(db);
        if (!DatenOeffnen(QStringLiteral("Anbau"), datTemp, QStringLiteral("select * from Anbau where lnummer = ?"),
                          QStringLiteral("load"), -1, 0, QString(), QString(), {Variant(m_schluessel)}))
            return;
        Recordset& alt = datTemp.recordset();
        const Variant qm = alt.Fields(QStringLiteral("Teilflächeqm")).Value();
        // The two exact areas add up to the former one.
        const Currency qmAlt = qm.isNull() || qm.isEmpty() ? rest : Currency::fromScaled(qm.toCurrency().scaled - neu.scaled);

        ZeileKopieren(alt, alt);
        alt.Fields(QStringLiteral("Teil")).setValue(Variant(TeilNeu));
        alt.Fields(QStringLiteral("teilfläche")).setValue(Variant(neu));
        alt.Fields(QStringLiteral("Teilflächeqm")).setValue(Variant(neu));
        alt.Fields(QStringLiteral("Teilbezeichnung")).setValue(Variant(QStringLiteral(" ")));
        alt.Update();
        const std::int32_t neuerSchlag = ZuletztGeschrieben(alt);
        alt.FindFirst(QStringLiteral("lnummer = ?"), {Variant(m_schluessel)});
        alt.Edit();
        alt.Fields(QStringLiteral("Teil")).setValue(Variant(TeilAlt));
        alt.Fields(QStringLiteral("teilfläche")).setValue(Variant(rest));
        alt.Fields(QStringLiteral("Teilflächeqm")).setValue(Variant(qmAlt));
        alt.Update();

        if (DatenOeffnen(QStringLiteral("Maßnahmen"), datTemp1, QStringLiteral("select * from Maßnahmen where Anbau = ?"),
                         QStringLiteral("load"), -1, 0, QString(), QString(), {Variant(m_schluessel)})) {
            Recordset& m = datTemp1.recordset();
            const int alteZeilen = m.RecordCount();
            for (int i = 0; i < alteZeilen; ++i) {
                m.setAbsolutePosition(i);
                const std::int32_t alteMassnahme = m.Fields(QStringLiteral("Lnummer")).Value().toLong();
                const Variant bearbeitet = m.Fields(QStringLiteral("BFläche")).Value();
                ZeileKopieren(m, m);
                m.Fields(QStringLiteral("anbau")).setValue(Variant(neuerSchlag));
                m.Fields(QStringLiteral("Teil")).setValue(Variant(TeilNeu));
                m.Fields(QStringLiteral("fläche")).setValue(Variant(neu));
                m.Fields(QStringLiteral("BFläche")).setValue(anteil(bearbeitet, n, n + r));
                m.Update();
                const std::int32_t neueMassnahme = ZuletztGeschrieben(m);
                m.setAbsolutePosition(i);
                m.Edit();
                m.Fields(QStringLiteral("Teil")).setValue(Variant(TeilAlt));
                m.Fields(QStringLiteral("fläche")).setValue(Variant(rest));
                m.Fields(QStringLiteral("BFläche")).setValue(anteil(bearbeitet, r, n + r));
                m.Update();
                detailsKopieren(alteMassnahme, neueMassnahme, n, r);
            }
        }
        ganzOderGarNicht.commit();
    } catch (const RuntimeError& fehler) {
        // Nothing of the split stays: the transaction is rolled back as the scope ends.
        FehlerMelden(app(), QStringLiteral("Schlagteilung"), fehler, Fehlermodus::Teilung);
        return;
    }
    if (plan)
        plan->ExterneKorrektur();
    Unload();
}

void AnbauplanTeilen::detailsKopieren(std::int32_t alteMassnahme, std::int32_t neueMassnahme, double neu, double rest)
{
    for (const Detailtabelle& t : Detailtabellen) {
        if (!DatenOeffnen(s(t.tabelle), datTemp2, QStringLiteral("Select * from [%1] where Maßnahme = ?").arg(s(t.tabelle)),
                          QStringLiteral("load"), -1, 0, QString(), QString(), {Variant(alteMassnahme)}))
            continue;
        Recordset& d = datTemp2.recordset();
        const int alteZeilen = d.RecordCount();
        for (int i = 0; i < alteZeilen; ++i) {
            d.setAbsolutePosition(i);
            const Variant flagge = d.Fields(s(t.flagge)).Value();
            const Variant wert = d.Fields(s(t.anteil)).Value();
            const bool geteilt = !flagge.isNull() && !flagge.isEmpty() && flagge.toLong() == 0;
            ZeileKopieren(d, d);
            d.Fields(QStringLiteral("Maßnahme")).setValue(Variant(neueMassnahme));
            if (geteilt)
                d.Fields(s(t.anteil)).setValue(anteil(wert, neu, neu + rest));
            d.Update();
            if (geteilt) {
                d.setAbsolutePosition(i);
                d.Edit();
                d.Fields(s(t.anteil)).setValue(anteil(wert, rest, neu + rest));
                d.Update();
            }
        }
    }
}

} // namespace fq
