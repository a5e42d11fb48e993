/*
 * Sends report lines to the running print job. ZeilenUebergeben chooses the lines and decides
 * which failure ends the run; it reaches the lines only through its callback, so it needs no
 * record type. Once a line is looked up, control comes back to ZeileSchreiben, which must send
 * progress, farm data and values before it prints. The user's stop arrives through the global
 * LLErgebnis, read after each line, even a skipped one.
 */
#include "reports/operating/Betriebszeilen.h"

#include "data/Rechenhilfen.h"
#include "platform/forms/Application.h"
#include "platform/report/ReportStatus.h"
#include "reports/Berichtslauf.h"
#include "reports/Berichtsuebergabe.h"

namespace fq {

void Zeilenschreiber::text(const char* name, const QString& wert)
{
    LLWertDefinieren(m_app, 4, true, QString::fromUtf8(name), 0, 0, wert);
}

void Zeilenschreiber::zahl(const char* name, double wert) { LLWertDefinieren(m_app, 1, true, QString::fromUtf8(name), wert); }

void Zeilenschreiber::wahr(const char* name, bool wert)
{
    LLWertDefinieren(m_app, 3, true, QString::fromUtf8(name), 0, wert ? -1 : 0);
}

void ZeilenUebergeben(Application& app, std::int16_t modus, std::int32_t anzahl,
                      const std::function<void(std::int16_t, std::int16_t, std::int32_t)>& schreiben,
                      bool ueberlaufMelden)
{
    const auto melden = [&](const RuntimeError& e) {
        app.MsgBox(QString::number(e.number()) + QLatin1Char(' ') + e.description(), msg::OKOnly);
    };
    if (modus == 1) {
        try {
            schreiben(100, 0, 0);
        } catch (const RuntimeError& e) {
            melden(e);
        }
        return;
    }
    for (std::int32_t i = 1; i <= anzahl; ++i) {
        try {
            schreiben(LLProzent(i, anzahl), 1, i);
        } catch (const RuntimeError& e) {
            // An overflow raised while values are written comes before LLDatensatzDrucken, so the
            // half-filled line is not printed and the loop goes on.
            if (e.number() != err::Overflow && e.number() != err::DivisionByZero) {
                melden(e);
                return;
            }
            if (ueberlaufMelden)
                melden(e);
        }
        // The user stopped the job in its progress box: no further line is handed over.
        if (LLErgebnis == report::status::UserAborted)
            return;
    }
}

void ZeileSchreiben(Application& app, std::int16_t prozent, const std::function<void(Zeilenschreiber&)>& werte)
{
    LLFortschritt(app, prozent);
    LLTabelleUebergeben(app, 0, QStringLiteral("Allgemein"));
    Zeilenschreiber s(app);
    werte(s);
    LLDatensatzDrucken(app);
}

double Mittelpreis(Currency betrag, Currency kg)
{
    if (kg.scaled == 0)
        return 0;
    // Rounds twice: 12.496 for 100 kg is 0.12496, becomes 0.1250 in the fixed-point type and then
    // 0.13, where rounding once would give 0.12.
    Currency preis = Currency::fromDouble(betrag.toDouble() / kg.toDouble());
    return Runden2(preis).toDouble();
}

} // namespace fq
