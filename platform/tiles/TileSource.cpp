#include "platform/tiles/TileSource.h"

#include <QRegularExpression>

#include <array>

namespace fq::tiles {

namespace {

using namespace Qt::StringLiterals;

// The placeholders of zoom, column and row, per kind of template.
struct Placeholders {
    QString zoom, column, row;
};
const std::array<Placeholders, 2> Kinds = {{
    {u"{z}"_s, u"{x}"_s, u"{y}"_s},
    {u"{TileMatrix}"_s, u"{TileCol}"_s, u"{TileRow}"_s},
}};

const Placeholders* kindOf(const QString& t)
{
    for (const Placeholders& k : Kinds)
        if (t.count(k.zoom) == 1 && t.count(k.column) == 1 && t.count(k.row) == 1)
            return &k;
    return nullptr;
}

QString filled(const QString& t, const Placeholders& k, const TileId& tile)
{
    QString s = t;
    s.replace(k.zoom, QString::number(tile.zoom));
    s.replace(k.column, QString::number(tile.column));
    s.replace(k.row, QString::number(tile.row));
    return s;
}

} // namespace

TemplateProblem checkTemplate(const QString& urlTemplate)
{
    const QString t = urlTemplate.trimmed();
    if (t.isEmpty())
        return TemplateProblem::None;
    const Placeholders* kind = kindOf(t);
    // The scheme is judged on the addresses the template gives, so that no placeholder can hide it: of the first
    // tile and of one with the longest numbers, so that a number where the address takes none (a port) is refused
    // whatever the tile. A template of no kind has its braces filled for it.
    const auto bad = [](const QUrl& url) {
        const QString scheme = url.scheme().toLower();
        const bool network = scheme == u"http"_s || scheme == u"https"_s;
        return !url.isValid() || !(network ? !url.host().isEmpty() : scheme == u"file"_s && !url.path().isEmpty());
    };
    // A per cent sign that begins no escape of two hex digits would take a tile's number for one, and a number in
    // the host or the port would make another server of each tile (134471 is the address 0.2.13.71): the numbers
    // go into the path or the query.
    const qsizetype authority = t.indexOf(u"://"_s);
    const qsizetype pfad = authority < 0 ? -1 : t.indexOf(u'/', authority + 3);
    if (t.contains(QRegularExpression(u"%(?![0-9A-Fa-f]{2})"_s))
        || (authority >= 0 && t.mid(authority + 3, pfad < 0 ? -1 : pfad - authority - 3).contains(u'{')))
        return TemplateProblem::Scheme;
    if (!kind)
        return bad(QUrl(QString(t).replace(QRegularExpression(u"\\{[^}]*\\}"_s), u"0"_s), QUrl::StrictMode))
                   ? TemplateProblem::Scheme
                   : TemplateProblem::Placeholders;
    for (const TileId& tile : {TileId{0, 0, 0}, TileId{MaxZoom, (1 << MaxZoom) - 1, (1 << MaxZoom) - 1}})
        if (bad(QUrl(filled(t, *kind, tile))))
            return TemplateProblem::Scheme;
    return TemplateProblem::None;
}

QUrl tileUrl(const QString& urlTemplate, const TileId& tile)
{
    const QString t = urlTemplate.trimmed();
    const Placeholders* kind = kindOf(t);
    return kind ? QUrl(filled(t, *kind, tile)) : QUrl();
}

} // namespace fq::tiles
