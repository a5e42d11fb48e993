/*
 * Turns a map view into the tiles that cover it and puts the ones the loader has at hand onto the
 * map surface. `zeigen` runs the whole path: view rectangle, tile ids, loader, pictures. Tiles
 * that come later reach the window through `geaendert`, on which it calls `zeigen` again.
 * `hinweis` reads the loader's cache problem and last failure and words them for the user.
 */
#include "map/Grundkarte.h"

#include "platform/os/FileSystem.h"
#include "platform/os/ProgramFolder.h"
#include "platform/runtime/Conversions.h"
#include "ui/Texte.h"

#include <QCryptographicHash>

#include <chrono>

namespace fq {

using namespace Qt::StringLiterals;

QString KachelspeicherDatei(const QString& vorlage)
{
    // The first 12 hex digits of the hash make a name free of the address's own characters. Blanks
    // around the template do not count, so the same source finds its file again.
    const QByteArray hash = QCryptographicHash::hash(vorlage.trimmed().toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return os::joinPath(os::programFolder(), u"Grundkarte-%1.mbtiles"_s.arg(QString::fromLatin1(hash)));
}

// The age is widened to 64 bits before it becomes seconds: 7 days are 7 * 24 * 3600 = 604800.
Grundkarte::Grundkarte(const Kachelquelle& quelle, std::chrono::milliseconds zeitgrenze, std::chrono::milliseconds gesamtzeit)
    : m_quelle(quelle)
    , m_zeitgrenze(zeitgrenze)
    , m_gesamtzeit(gesamtzeit)
    , m_lader(quelle.vorlage, KachelspeicherDatei(quelle.vorlage),
              {.defaultAgeSeconds = qint64(quelle.kachelalter) * 24 * 3600, .timeout = zeitgrenze, .wholeTime = gesamtzeit})
{
    // Captures `this`, so the object must stay where it was built. `geaendert` is looked up when a
    // tile arrives, so the owner may set it after construction.
    m_lader.arrived = [this] {
        if (geaendert)
            geaendert();
    };
}

std::vector<tiles::TileId> KachelnDerAnsicht(const MapTransform& ansicht, QSizeF groesse)
{
    const QRectF sichtbar =
        QRectF(ansicht.toDrawing(QPointF(0, 0)), ansicht.toDrawing(QPointF(groesse.width(), groesse.height()))).normalized();
    return tiles::tilesCovering(sichtbar, tiles::zoomFor(ansicht.scale));
}

std::vector<MapSurface::Tile> Kachelbilder(std::vector<tiles::Tile> kacheln)
{
    std::vector<MapSurface::Tile> bilder;
    bilder.reserve(kacheln.size());
    for (tiles::Tile& t : kacheln) {
        // Zoom from bit 48, column from bit 24, row below: zoom 1, column 1, row 0 gives 2^48 +
        // 2^24. Keys stay distinct while column and row are below 2^24.
        const quint64 schluessel = (quint64(t.id.zoom) << 48) | (quint64(t.id.column) << 24) | quint64(t.id.row);
        bilder.push_back({schluessel, tiles::tileArea(t.id), std::move(t.image)});
    }
    return bilder;
}

void Grundkarte::zeigen(MapSurface& karte, const MapTransform& ansicht, QSizeF groesse)
{
    karte.setTiles(Kachelbilder(m_lader.take(KachelnDerAnsicht(ansicht, groesse))));
}

namespace {

// Why a tile did not come, in the words that stand in brackets after its address.
QString Fehlergrund(const tiles::TileFailure& f, std::chrono::milliseconds zeitgrenze, std::chrono::milliseconds gesamtzeit)
{
    const auto sekunden = [](std::chrono::milliseconds t) { return FormatNumber(double(t.count()) / 1000); };
    using Kind = tiles::TileFailure::Kind;
    const auto text = [](const QString& schluessel) { return TextHolen(u"Karte"_s, u"mapKarte"_s, schluessel, u"text"_s); };
    switch (f.kind) {
    case Kind::Network:
        return f.detail;
    case Kind::Status:
        return text(u"status"_s).arg(f.status);
    case Kind::NotAnImage:
        return text(u"keinBild"_s);
    case Kind::TooLarge:
        return text(u"zuGross"_s).arg(tiles::TileLoader::MaxTileBytes / (1024 * 1024));
    case Kind::NoAnswer:
        return text(u"keineAntwort"_s).arg(sekunden(zeitgrenze));
    case Kind::TooSlow:
        return text(u"zuLangsam"_s).arg(sekunden(gesamtzeit));
    case Kind::OtherHost:
        return text(u"umgeleitet"_s).arg(f.detail);
    case Kind::NotAFile:
        return text(u"keineDatei"_s);
    }
    return f.detail;
}

} // namespace

QString Grundkarte::hinweis() const
{
    QStringList saetze;
    // text keys: Karte/mapKarte/speicher/text
    if (const QString problem = m_lader.cacheProblem(); !problem.isEmpty())
        saetze << TextHolen(u"Karte"_s, u"mapKarte"_s, u"speicher"_s, u"text"_s).arg(KachelspeicherDatei(m_quelle.vorlage), problem);
    // Names the last failure for the whole count. Address and reason go in through one arg() call,
    // so a "%20" in the address is not taken for a placeholder.
    if (const int n = m_lader.failureCount(); n > 0) {
        const tiles::TileFailure& f = m_lader.lastFailure();
        // text keys: Karte/mapKarte/fehlt/text#one, Karte/mapKarte/fehlt/text#other
        saetze << TextZaehlen(u"Karte"_s, u"mapKarte"_s, u"fehlt"_s, u"text"_s, n).arg(f.url, Fehlergrund(f, m_zeitgrenze, m_gesamtzeit));
    }
    return saetze.join(u' ');
}

} // namespace fq
