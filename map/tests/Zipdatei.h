#pragma once

// A ZIP archive written for the tests, its entries stored uncompressed as the format's plainest method allows
// (local headers, the central directory, its end record), so that a test hands the import an agency's download as
// it comes.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <cstdint>
#include <utility>

namespace fq::test {

inline std::uint32_t ZipPruefsumme(const QByteArray& daten)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : daten) {
        crc ^= std::uint8_t(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Writes `eintraege` (name and bytes) to `pfad`; false when the file cannot be written.
inline bool ZipSchreiben(const QString& pfad, const QList<std::pair<QByteArray, QByteArray>>& eintraege)
{
    const auto zahl = [](QByteArray& ziel, std::uint32_t wert, int bytes) {
        for (int i = 0; i < bytes; ++i)
            ziel.append(char((wert >> (8 * i)) & 0xFF));
    };
    QByteArray archiv, verzeichnis;
    for (const auto& [name, daten] : eintraege) {
        const std::uint32_t crc = ZipPruefsumme(daten), lage = std::uint32_t(archiv.size());
        const auto kopf = [&](QByteArray& ziel, bool zentral) {
            zahl(ziel, zentral ? 0x02014b50u : 0x04034b50u, 4);
            if (zentral)
                zahl(ziel, 20, 2);                  // made by
            zahl(ziel, 20, 2);                      // version needed
            zahl(ziel, 0, 2);                       // flags
            zahl(ziel, 0, 2);                       // stored
            zahl(ziel, 0, 4);                       // time and date
            zahl(ziel, crc, 4);
            zahl(ziel, std::uint32_t(daten.size()), 4);
            zahl(ziel, std::uint32_t(daten.size()), 4);
            zahl(ziel, std::uint32_t(name.size()), 2);
            zahl(ziel, 0, 2);                       // extra field
            if (zentral) {
                zahl(ziel, 0, 2);                   // comment
                zahl(ziel, 0, 2);                   // disk
                zahl(ziel, 0, 2);                   // internal attributes
                zahl(ziel, 0, 4);                   // external attributes
                zahl(ziel, lage, 4);
            }
            ziel.append(name);
        };
        kopf(archiv, false);
        archiv.append(daten);
        kopf(verzeichnis, true);
    }
    const std::uint32_t beginn = std::uint32_t(archiv.size());
    archiv.append(verzeichnis);
    zahl(archiv, 0x06054b50u, 4);
    zahl(archiv, 0, 4);                             // disks
    zahl(archiv, std::uint32_t(eintraege.size()), 2);
    zahl(archiv, std::uint32_t(eintraege.size()), 2);
    zahl(archiv, std::uint32_t(verzeichnis.size()), 4);
    zahl(archiv, beginn, 4);
    zahl(archiv, 0, 2);                             // comment
    QFile datei(pfad);
    return datei.open(QIODevice::WriteOnly) && datei.write(archiv) == archiv.size();
}

} // namespace fq::test
