#pragma once

// The line store of the revenue, input and working-hour reports, one pattern for the three with a line record of
// their own each: block 0 holds the sample line of the sample pass, block 1 the report lines 1 to ZeilenAnzahl
// (line 0 unused). A line record Z names its values (Z::werte) and knows its sample (Z::Muster).
//
// The hand-over gives every line, in order, its progress percentage (LLProzent), the farm data "Allgemein" as
// variables, the report's own variables and the line's values, and prints it. An overflow or a division by zero
// leaves that one line out; any other failure ends the hand-over with its number and description; the user's stop
// in the progress box ends it too.

#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Variant.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace fq {

class Application;

// Hands one named value of a line to the running print job.
class Zeilenschreiber {
public:
    explicit Zeilenschreiber(Application& app) : m_app(app) {}
    void text(const char* name, const QString& wert);
    void zahl(const char* name, double wert);
    void wahr(const char* name, bool wert);

private:
    Application& m_app;
};

// Runs the hand-over of lines 1 to `anzahl` (modus 2) or of the sample line (modus 1) through `schreiben`
// (percentage, block, line), with the failure rules above. `ueberlaufMelden`: an overflow or a division by zero
// is shown before the next line runs.
void ZeilenUebergeben(Application& app, std::int16_t modus, std::int32_t anzahl,
                      const std::function<void(std::int16_t prozent, std::int16_t block, std::int32_t zeile)>& schreiben,
                      bool ueberlaufMelden);
// Progress, the farm data and the report's values of one line, then the print.
void ZeileSchreiben(Application& app, std::int16_t prozent, const std::function<void(Zeilenschreiber&)>& werte);
// The mean price of a line: amount per kilogram through the fixed-point type, then to two decimals half away from
// zero; 0 without kilograms.
double Mittelpreis(Currency betrag, Currency kg);

template <class Z>
class Betriebszeilen {
public:
    explicit Betriebszeilen(Application& app) : m_app(app) {}

    // The report's variables that every line carries besides its own values ("SummeZeilen", ...).
    std::function<void(Zeilenschreiber&)> variablen;
    // The working-hour report shows an overflow of a line before it goes on.
    bool ueberlaufMelden = false;

    // A run for `anzahl` lines: block 1, lines 0 to `anzahl`, emptied.
    void anlegen(std::int32_t anzahl) { m_zeilen.assign(size_t(std::max<std::int32_t>(anzahl, 0)) + 1, Z{}); }
    // One more line at the end of block 1, emptied; its number.
    std::int32_t anfuegen()
    {
        m_zeilen.emplace_back();
        return ZeilenAnzahl();
    }
    std::int32_t ZeilenAnzahl() const { return std::int32_t(m_zeilen.size()) - 1; }

    // The line (block, zeile); outside the store raises 9.
    Z& operator()(std::int16_t block, std::int32_t zeile)
    {
        if (block == 0 && zeile == 0)
            return m_muster;
        if (block != 1 || zeile < 0 || zeile > ZeilenAnzahl())
            raise(err::SubscriptOutOfRange);
        return m_zeilen[size_t(zeile)];
    }
    // Empties the line; (0, 0) gets the sample.
    void NeuesObject(std::int16_t block, std::int32_t zeile)
    {
        (*this)(block, zeile) = block == 0 && zeile == 0 ? Z::Muster() : Z{};
    }
    // 1: the sample line; otherwise lines 1 to ZeilenAnzahl.
    void DatenUebergabe(std::int16_t modus)
    {
        if (modus == 1)
            NeuesObject(0, 0);
        ZeilenUebergeben(
            m_app, modus, ZeilenAnzahl(),
            [this](std::int16_t prozent, std::int16_t block, std::int32_t zeile) { DatenSchreiben(prozent, block, zeile); },
            ueberlaufMelden);
    }
    void DatenSchreiben(std::int16_t prozent, std::int16_t block, std::int32_t zeile)
    {
        const Z& z = (*this)(block, zeile);
        ZeileSchreiben(m_app, prozent, [&](Zeilenschreiber& s) {
            if (variablen)
                variablen(s);
            z.werte(s);
        });
    }

private:
    Application& m_app;
    Z m_muster = Z::Muster();
    std::vector<Z> m_zeilen{Z{}};
};

} // namespace fq
