#pragma once

// The base map under the farm's map: the tiles of the source the user set in the settings ("Karte"), in Web
// Mercator, which the map then draws in (geo::CoordinateSystem::webMercator()). None is set by default, and then nothing is fetched. The
// tiles of the view come from the MBTiles cache of the source in the program folder first, else from the server;
// a stale one (past its server's word, else older than the settings' days) is shown and fetched again. What
// failed leaves the ground plain and is said in `hinweis`, with its reason: a status, no image, an answer too
// large, a source that does not answer or drips its answer too slowly, a redirect to another host, a file address of no plain file.

#include "platform/forms/MapSurface.h"
#include "platform/tiles/TileLoader.h"
#include "ui/Einstellungen.h"

#include <chrono>
#include <functional>
#include <memory>

namespace fq {

// The cache file of a source: one per URL template, so that tiles of two servers never mix.
QString KachelspeicherDatei(const QString& vorlage);

// The tiles that cover a view (its transform over `groesse` pixels, in EPSG:3857) at the zoom nearest its scale.
std::vector<tiles::TileId> KachelnDerAnsicht(const MapTransform& ansicht, QSizeF groesse);
// The loader's tiles as the surface's pictures, each in its square.
std::vector<MapSurface::Tile> Kachelbilder(std::vector<tiles::Tile> kacheln);

class Grundkarte {
public:
    // `zeitgrenze`: how long a tile's request may hear nothing from the server, `gesamtzeit` how long it may take in
    // all (the tests give short ones).
    explicit Grundkarte(const Kachelquelle& quelle, std::chrono::milliseconds zeitgrenze = tiles::TileLoader::RequestTimeout,
                        std::chrono::milliseconds gesamtzeit = tiles::TileLoader::RequestTimeLimit);

    const Kachelquelle& quelle() const { return m_quelle; }
    // The tiles of the view (its transform over a view of `groesse` pixels, in EPSG:3857) that are at hand go onto
    // the surface; the others are asked for, and `geaendert` tells when they came or failed.
    void zeigen(MapSurface& karte, const MapTransform& ansicht, QSizeF groesse);
    std::function<void()> geaendert;
    // What the line under the map says of the base map: empty while every tile came.
    QString hinweis() const;

private:
    Kachelquelle m_quelle;
    std::chrono::milliseconds m_zeitgrenze;
    std::chrono::milliseconds m_gesamtzeit;
    tiles::TileLoader m_lader;
};

} // namespace fq
