#include "map/Grundkarte.h"

#include "platform/os/FileSystem.h"
#include "platform/os/ProgramFolder.h"
#include "ui/Texte.h"

#include <QCryptographicHash>

namespace fq {

using namespace Qt::StringLiterals;

QString KachelspeicherDatei(const QString& vorlage)
{
    const QByteArray hash = QCryptographicHash::hash(vorlage.trimmed().toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return os::joinPath(os::programFolder(), u"Grundkarte-%1.mbtiles"_s.arg(QString::fromLatin1(hash)));
}

Grundkarte::Grundkarte(const Kachelquelle& quelle)
    : m_quelle(quelle), m_lader(quelle.vorlage, KachelspeicherDatei(quelle.vorlage), qint64(quelle.kachelalter) * 24 * 3600)
{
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
        const quint64 schluessel = (quint64(t.id.zoom) << 48) | (quint64(t.id.column) << 24) | quint64(t.id.row);
        bilder.push_back({schluessel, tiles::tileArea(t.id), std::move(t.image)});
    }
    return bilder;
}

void Grundkarte::zeigen(MapSurface& karte, const MapTransform& ansicht, QSizeF groesse)
{
    karte.setTiles(Kachelbilder(m_lader.take(KachelnDerAnsicht(ansicht, groesse))));
}

QString Grundkarte::hinweis() const
{
    QStringList saetze;
    // text keys: Karte/mapKarte/speicher/text
    if (const QString problem = m_lader.cacheProblem(); !problem.isEmpty())
        saetze << TextHolen(u"Karte"_s, u"mapKarte"_s, u"speicher"_s, u"text"_s).arg(KachelspeicherDatei(m_quelle.vorlage), problem);
    if (const int n = m_lader.failureCount(); n > 0) {
        const tiles::TileFailure& f = m_lader.lastFailure();
        // text keys: Karte/mapKarte/status/text, Karte/mapKarte/keinBild/text
        const QString grund = f.kind == tiles::TileFailure::Kind::Status
                                  ? TextHolen(u"Karte"_s, u"mapKarte"_s, u"status"_s, u"text"_s).arg(f.status)
                              : f.kind == tiles::TileFailure::Kind::NotAnImage
                                  ? TextHolen(u"Karte"_s, u"mapKarte"_s, u"keinBild"_s, u"text"_s)
                                  : f.detail;
        // text keys: Karte/mapKarte/fehlt/text#one, Karte/mapKarte/fehlt/text#other
        saetze << TextZaehlen(u"Karte"_s, u"mapKarte"_s, u"fehlt"_s, u"text"_s, n).arg(f.url, grund);
    }
    return saetze.join(u' ');
}

} // namespace fq
