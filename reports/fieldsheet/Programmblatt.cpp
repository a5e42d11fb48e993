#include "reports/fieldsheet/Programmblatt.h"

#include "data/Rechenhilfen.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"

namespace fq {

namespace {

Variant feld(Recordset& rs, const QString& name) { return Feldwert(rs, name); }

void text(QString& ziel, const Variant& v)
{
    if (!v.isNull() && !v.isEmpty())
        ziel = CStr(v);
}

void flaeche(double& ziel, const Variant& v)
{
    if (!v.isNull() && !v.isEmpty())
        ziel = CCur(v).toDouble();
}

} // namespace

Zahl Produkt(std::initializer_list<Zahl> faktoren, double teiler)
{
    double w = 1;
    for (const Zahl& f : faktoren) {
        if (!f)
            return std::nullopt;
        w *= *f;
    }
    return w / teiler;
}

Programmzeile Programmmuster()
{
    Programmzeile z;
    z.Datum = CStr(Variant(Today()));
    z.Bezeichnung = QStringLiteral("Maresi");
    z.Saatstufe = QStringLiteral("Originalsaatgut");
    z.Saatform = QStringLiteral("Normalsaat");
    z.AufwandmengeInProzent = 40;
    z.AufwandmengeProHa = z.AufwandmengeProSchlag = 10;
    z.Wartefrist = 10;
    z.N1 = z.P = z.K = 100;
    z.N2 = QStringLiteral("90 / 80");
    z.Flaeche = z.bFlaeche = 10;
    z.Einheit = QStringLiteral("dt");
    z.Art = QStringLiteral("Ha.Dü.");
    z.Saldo1 = z.Saldo2 = z.Saldo3 = 10;
    z.NJahreswKgProHa = z.P2O5KgProHa = z.K2OKgProHa = 10;
    z.Text1 = QStringLiteral("Ertragserwartung");
    z.Text2 = QStringLiteral("dt Braugerste / ha");
    return z;
}

double Cent(double wert)
{
    Currency c = Currency::fromDouble(wert);
    return Runden2(c).toDouble();
}

Programmpuffer::Programmpuffer() : Zeilenbloecke(Programmmuster) {}

void Programmpuffer::NeuesObject(int block, int zeile)
{
    Zeilenbloecke::NeuesObject(block, zeile);
    if (block == 0 && zeile == 0)
        Blockwerte[0].NGrenzeErreicht = true;
}

void Programmpuffer::NullDatensatz(int auswahl, int block)
{
    blockPruefen(block);
    Programmblockwert& w = Blockwerte[size_t(block)];
    if (auswahl == 1) {
        w = Programmblockwert{};
    } else if (auswahl == 2) {
        w.AufwandmengeProSchlag = w.AufwandmengeProHa = 0;
        w.NJahreswKgProHa = w.P2O5KgProHa = w.K2OKgProHa = 0;
    } else if (auswahl == 3) {
        w.Saldo1 = w.Saldo2 = w.Saldo3 = 0;
    }
}

Programmschreiber::Programmschreiber(Form& fenster, Programmpuffer& puffer, std::vector<Abschnitt> abschnitte,
                                     QString jahresfaktor, bool gesetzlicheWirkung)
    : m_app(fenster.app()),
      m_puffer(puffer),
      m_abschnitte(std::move(abschnitte)),
      m_jahresfaktor(std::move(jahresfaktor)),
      m_gesetzlicheWirkung(gesetzlicheWirkung),
      m_eingabe(&fenster, QStringLiteral("datProgrammblattEingabe")),
      m_hilfe(&fenster, QStringLiteral("datProgrammblattHilfe"))
{
}

void Programmschreiber::Abschnitte(Recordset& massnahme, const std::function<void(const Abschnitt&)>& nachAbschnitt)
{
    for (const Abschnitt& a : m_abschnitte) {
        if (a.box >= 0 && !Gruppen[size_t(a.box)])
            continue;
        abschnitt(massnahme, a);
        if (nachAbschnitt)
            nachAbschnitt(a);
    }
}

namespace {

// Per hectare of the measure's plot area: a plot area of 0 gives no per-hectare figure.
Zahl jeHektar(const Zahl& proSchlag, const Zahl& plotflaeche)
{
    return proSchlag && plotflaeche && *plotflaeche != 0 ? Zahl(*proSchlag / *plotflaeche) : std::nullopt;
}

// The quantity of a line without weight in its own unit, per hectare and for the plot, as it follows the item's
// name: " (1,00 EH/ha, 3,20 EH)".
QString Zaehlmenge(const Mengen& m, const Zahl& plotflaeche, const QString& einheit)
{
    const auto menge = [](const Zahl& z) { return Format(Variant(z.value_or(0)), QStringLiteral("#,##0.00")); };
    const QString kurz = Trim(einheit);
    return QStringLiteral(" (") + menge(jeHektar(m.mengeProSchlag, plotflaeche)) + QLatin1Char(' ') + kurz
           + QStringLiteral("/ha, ") + menge(m.mengeProSchlag) + QLatin1Char(' ') + kurz + QLatin1Char(')');
}

} // namespace

void Programmschreiber::erntejahr(int jahr)
{
    if (!m_gesetzlicheWirkung || jahr == m_erntejahr)
        return;
    m_erntejahr = jahr;
    m_wirkung = WirkungImErntejahr(jahr);
}

Mengen Programmschreiber::mengen(Recordset& massnahme, const Abschnitt& a, Zahl faktor, const Zeilenwirkung& faktoren)
{
    Recordset& e = m_eingabe.recordset();
    Programmblockwert& w = m_puffer.Blockwerte[size_t(a.block)];
    m_puffer.NullDatensatz(2, a.block);
    const Zahl plotflaeche = Zahlwert(feld(massnahme, QStringLiteral("fläche")));
    const Mengen m = MengenBerechnen(MengenLesen(e, Zahlwert(feld(massnahme, QStringLiteral("BFläche"))), faktor));
    const Zahl q = jeHektar(m.kgProSchlag, plotflaeche);
    if (faktor) {
        w.AufwandmengeProSchlag = m.kgProSchlag.value_or(0);
        w.AufwandmengeProHa = q.value_or(0);
    } else {
        w.AufwandmengeProSchlag = w.AufwandmengeProHa = std::nullopt;
    }
    if (a.naehrstoffe == Naehrstoffe::Duenger) {
        const auto je = [&](const char* name) { return Zahlwert(feld(e, QString::fromUtf8(name))); };
        w.NJahreswKgProHa =
            Produkt({q, je("N"), Zahlwert(faktoren.feldfallend), Zahlwert(faktoren.jahreswirksam)}, 100.0 * 100 * 100)
                .value_or(0);
        w.P2O5KgProHa = Produkt({q, je("p")}, 100).value_or(0);
        w.K2OKgProHa = Produkt({q, je("k")}, 100).value_or(0);
    } else if (a.naehrstoffe == Naehrstoffe::Entzug) {
        w.NJahreswKgProHa = Produkt({q, Zahlwert(feld(e, QStringLiteral("GesamtentzugN")))}, 100).value_or(0);
    }
    w.Saldo1 += Cent(w.NJahreswKgProHa);
    w.Saldo2 += Cent(w.P2O5KgProHa);
    w.Saldo3 += Cent(w.K2OKgProHa);
    return m;
}

void Programmschreiber::abschnitt(Recordset& massnahme, const Abschnitt& a)
{
    if (!ZeilenOeffnen(m_eingabe, a.eingabe, QStringLiteral("Maßnahme"), feld(massnahme, QStringLiteral("lnummer"))))
        return;
    Recordset& e = m_eingabe.recordset();
    const Programmblockwert& w = m_puffer.Blockwerte[size_t(a.block)];
    for (; !e.IsEOF(); e.MoveNext()) {
        // Every row takes its line before anything is looked up: a row whose item or unit is gone stays empty.
        Programmzeile& z = m_puffer.zeileAnfuegen(a.block);
        const Stammzeilen::Zeile* posten = m_stammzeilen.zeile(a.posten, feld(e, a.verweis), m_hilfe);
        if (!posten)
            continue;
        const auto grundfelder = [&] {
            text(z.Datum, feld(massnahme, QStringLiteral("datum")));
            text(z.Bezeichnung, Stammzeilen::wert(*posten, QStringLiteral("bezeichnung")));
            flaeche(z.Flaeche, feld(massnahme, QStringLiteral("fläche")));
            flaeche(z.bFlaeche, feld(massnahme, QStringLiteral("BFläche")));
        };
        // A seed line shows its date, variety and areas also when its unit is gone.
        if (a.saat)
            grundfelder();
        const std::optional<Stammzeilen::Einheit> einheit = m_stammzeilen.einheit(feld(e, QStringLiteral("einheit")), m_hilfe);
        if (!einheit)
            continue;
        // A fertiliser line's two nitrogen factors: the law's of its kind where the sheet counts by them.
        const Zeilenwirkung faktoren = a.naehrstoffe == Naehrstoffe::Duenger ? DuengerzeilenWirkung(m_wirkung, *posten, e, m_jahresfaktor)
                                                                           : Zeilenwirkung{};
        const Mengen m = mengen(massnahme, a, einheit->faktor, faktoren);
        if (!a.saat)
            grundfelder();
        // The fertiliser's contents and the harvest good's nitrogen withdrawal per 100 kg count only by weight.
        const auto gehalt = [&](const char* name) { return Zahlwert(feld(e, QString::fromUtf8(name))); };
        const QString bezeichnung = Textwert(Stammzeilen::wert(*posten, QStringLiteral("bezeichnung")));
        UngewogenePosten& ungewogen = m_puffer.Blockwerte[size_t(a.block)].ungewogen;
        if (a.naehrstoffe == Naehrstoffe::Duenger)
            UngewogenMerken(einheit->faktor, {gehalt("N"), gehalt("p"), gehalt("k")}, bezeichnung, einheit->kurz,
                            ungewogen);
        else if (a.naehrstoffe == Naehrstoffe::Entzug)
            UngewogenMerken(einheit->faktor, {gehalt("GesamtentzugN")}, bezeichnung, einheit->kurz, ungewogen);
        if (!einheit->faktor)
            z.Bezeichnung += Zaehlmenge(m, Zahlwert(feld(massnahme, QStringLiteral("fläche"))), einheit->kurz);
        z.AufwandmengeProHa = w.AufwandmengeProHa;
        z.AufwandmengeProSchlag = w.AufwandmengeProSchlag;
        if (!a.ohneEinheit)
            z.Einheit = einheit->kurz;
        if (a.zulassung) {
            z.Registernummer = Trim(Textwert(Stammzeilen::wert(*posten, QStringLiteral("Registernummer"))));
            z.Wartefrist = Zahlwert(Stammzeilen::wert(*posten, QStringLiteral("Wartefrist"))).value_or(0);
        }
        if (a.naehrstoffe == Naehrstoffe::Entzug) {
            // The line's own withdrawal as the regional number text, the running total as figure.
            z.N1 = Zahlwert(feld(e, QStringLiteral("GesamtentzugN"))).value_or(0);
            z.N2 = CStr(Variant(w.NJahreswKgProHa));
            z.Saldo1 = w.Saldo1;
            continue;
        }
        if (a.naehrstoffe != Naehrstoffe::Duenger)
            continue;
        z.NJahreswKgProHa = w.NJahreswKgProHa;
        z.P2O5KgProHa = w.P2O5KgProHa;
        z.K2OKgProHa = w.K2OKgProHa;
        z.Saldo1 = w.Saldo1;
        z.Saldo2 = w.Saldo2;
        z.Saldo3 = w.Saldo3;
        // The factors show when either differs from 100; the nitrogen is reduced by both in any case.
        const Zahl fa = Zahlwert(faktoren.feldfallend);
        const Zahl fj = Zahlwert(faktoren.jahreswirksam);
        if (fa && fj && (*fa != 100 || *fj != 100))
            z.N2 = Format(Variant(*fa), QStringLiteral("##0")) + QStringLiteral(" / ")
                   + Format(Variant(*fj), QStringLiteral("##0"));
        z.N1 = Zahlwert(feld(e, QStringLiteral("N"))).value_or(0);
        z.P = Zahlwert(feld(e, QStringLiteral("p"))).value_or(0);
        z.K = Zahlwert(feld(e, QStringLiteral("k"))).value_or(0);
    }
}

void Programmschreiber::Bonituren(Recordset& massnahme, int block, const QString& merkmal)
{
    QStringList paare;
    for (int slot = 1; slot <= 5; ++slot) {
        const QString n = QString::number(slot);
        // An empty pair is empty: its value and kind are read afresh, never taken from the pair before.
        const QString wert = Trim(Textwert(feld(massnahme, QStringLiteral("Boniturwert") + n)));
        if (wert.isEmpty())
            continue;
        const Stammzeilen::Zeile* art = m_stammzeilen.zeile(QStringLiteral("Bonituren"), feld(massnahme, QStringLiteral("Bonitur") + n), m_hilfe);
        if (!art)
            continue;
        const Zahl markiert = Zahlwert(Stammzeilen::wert(*art, merkmal));
        if (!markiert || *markiert != 1)
            continue;
        paare << BoniturPaar(*art, wert);
    }
    if (paare.isEmpty())
        return;
    Programmzeile& z = m_puffer.zeileAnfuegen(block);
    text(z.Datum, feld(massnahme, QStringLiteral("datum")));
    z.Bezeichnung = paare.join(QStringLiteral(", "));
}

} // namespace fq
