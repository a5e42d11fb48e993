#pragma once

// The lines of a field sheet in blocks 0 to 10, as every sheet keeps them for the cropping record being printed.
// Lines of a block count from 1; line 0 of a block is the record the hand-over writes first, with the sample
// values in block 0 and empty otherwise. A block holds as many lines as its record needs; an empty line's date
// (where its lines have one) is "0", not empty (the projects print the date only of real lines).

#include "platform/runtime/RuntimeError.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace fq {

namespace block {
constexpr int Anzahl = 11;
} // namespace block

template <typename Zeile>
class Zeilenbloecke {
public:
    using Musterzeile = Zeile (*)();
    explicit Zeilenbloecke(Musterzeile muster) : m_muster(muster)
    {
        for (auto& zeilen : m_zeilen)
            zeilen.push_back(leerzeile());
    }

    std::array<std::int32_t, block::Anzahl> ZeilenAnzahl{};

    // Line (block, zeile): both 0 the sample line, otherwise the empty line. The block grows to hold the line.
    // A block outside 0 to 10 or a negative line raises 9.
    void NeuesObject(int block, int zeile)
    {
        blockPruefen(block);
        if (zeile < 0)
            raise(Bereichsfehler);
        auto& zeilen = m_zeilen[size_t(block)];
        if (size_t(zeile) >= zeilen.size())
            zeilen.resize(size_t(zeile) + 1, leerzeile());
        zeilen[size_t(zeile)] = block == 0 && zeile == 0 ? m_muster() : leerzeile();
    }
    // Blocks 1 to 10: no lines. Block 0 stays.
    void Variablen()
    {
        for (int b = 1; b < block::Anzahl; ++b) {
            ZeilenAnzahl[size_t(b)] = 0;
            m_zeilen[size_t(b)].resize(1);
            m_zeilen[size_t(b)][0] = leerzeile();
        }
    }
    // Takes the block's next line, initialised empty, and returns it.
    Zeile& zeileAnfuegen(int block)
    {
        blockPruefen(block);
        const std::int32_t neu = ++ZeilenAnzahl[size_t(block)];
        NeuesObject(block, neu);
        return m_zeilen[size_t(block)][size_t(neu)];
    }
    // The block's last line taken.
    Zeile& letzteZeile(int block)
    {
        blockPruefen(block);
        return m_zeilen[size_t(block)].at(size_t(ZeilenAnzahl[size_t(block)]));
    }
    // Line (block, zeile); 9 outside what the block holds.
    const Zeile& zeile(int block, int zeile) const
    {
        blockPruefen(block);
        const auto& zeilen = m_zeilen[size_t(block)];
        if (zeile < 0 || size_t(zeile) >= zeilen.size())
            raise(Bereichsfehler);
        return zeilen[size_t(zeile)];
    }

protected:
    static constexpr int Bereichsfehler = 9;
    static void blockPruefen(int block)
    {
        if (block < 0 || block >= block::Anzahl)
            raise(Bereichsfehler);
    }

private:
    static Zeile leerzeile()
    {
        Zeile z;
        if constexpr (requires { z.Datum; })
            z.Datum = QStringLiteral("0");
        return z;
    }
    Musterzeile m_muster;
    std::array<std::vector<Zeile>, block::Anzahl> m_zeilen;
};

} // namespace fq
