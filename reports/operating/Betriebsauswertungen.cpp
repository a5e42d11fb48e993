/*
 * Turns the choices made in a filter window into a Betriebsauswahl and starts the report that the
 * window owns. DatenAufbereiten of a window calls Auswahl first and leaves its report untouched
 * when that comes back empty; otherwise it sets the report's switches, if it has some, and runs
 * it. The last function ties window names to functions that fetch the form from the application
 * when they are called.
 */
#include "reports/operating/Betriebsauswertungen.h"

#include "platform/forms/Application.h"
#include "reports/AusBaum.h"
#include "reports/filtershell/Filterarten.h"

namespace fq {

std::optional<Betriebsauswahl> Betriebsauswertung::Auswahl()
{
    if (!Auswahlpruefen())
        return std::nullopt;
    Betriebsauswahl a;
    a.anbau = Anbauauswahl();
    // The function holds a pointer to the window, so a selection must not be used after its window
    // is gone.
    a.schlagGewaehlt = [this](std::int32_t feldstueck, std::int16_t teil) { return SchlagteilGewaehlt(feldstueck, teil); };
    a.datumVon = txtDatumVon.storedText();
    a.datumBis = txtDatumBis.storedText();
    a.gruppe = GewaehltePostengruppe();
    // Keys are collected in list order, and the reports keep that order for their lines.
    for (int i = 0; i < lstmodus.listCount(); ++i)
        if (lstmodus.selected(i))
            a.posten.push_back(lstmodus.itemData(i));
    return a;
}

AusBetriebsertraege::AusBetriebsertraege(Application& app)
    : Betriebsauswertung(app, filterarten::Betriebsertraege()), Bericht(*this, [this] { KeineDatenMelden(); })
{
}

void AusBetriebsertraege::DatenAufbereiten(const QString& modus)
{
    const std::optional<Betriebsauswahl> a = Auswahl();
    if (!a)
        return;
    // The groups in the order of the window's options.
    Bericht.art = Ertragsbericht::Art(Postengruppenindex());
    Bericht.DatenAufbereiten(modus, *a, KeineDaten);
}

AusBetriebsmittel::AusBetriebsmittel(Application& app)
    : Betriebsauswertung(app, filterarten::Betriebsmittel()), Bericht(*this, [this] { KeineDatenMelden(); })
{
}

void AusBetriebsmittel::DatenAufbereiten(const QString& modus)
{
    const std::optional<Betriebsauswahl> a = Auswahl();
    if (!a)
        return;
    // The option button may be missing, so its pointer is tested before its value is read. The
    // flag must be set before the run, since the report reads it for each row it sums.
    Bericht.duenger = optPostengruppe(1) && optPostengruppe(1)->value();
    Bericht.DatenAufbereiten(modus, *a, KeineDaten);
}

AusEinsatzstunden::AusEinsatzstunden(Application& app)
    : Betriebsauswertung(app, filterarten::Einsatzstunden()), Bericht(*this, [this] { KeineDatenMelden(); })
{
}

void AusEinsatzstunden::DatenAufbereiten(const QString& modus)
{
    if (const std::optional<Betriebsauswahl> a = Auswahl())
        Bericht.DatenAufbereiten(modus, *a, KeineDaten);
}

void BetriebsauswertungenEinrichten()
{
    BerichtsfensterAnmelden(QStringLiteral("AusBetriebsertraege"),
                            [](Application& app) -> Form& { return app.form<AusBetriebsertraege>(); });
    BerichtsfensterAnmelden(QStringLiteral("AusBetriebsmittel"),
                            [](Application& app) -> Form& { return app.form<AusBetriebsmittel>(); });
    BerichtsfensterAnmelden(QStringLiteral("AusEinsatzstunden"),
                            [](Application& app) -> Form& { return app.form<AusEinsatzstunden>(); });
}

} // namespace fq
