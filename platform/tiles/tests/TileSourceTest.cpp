// The URL templates a tile source may be: XYZ and the WMTS REST form, over http, https or file only.

#include "platform/tiles/TileSource.h"

#include <gtest/gtest.h>

namespace fq::tiles {
namespace {

using namespace Qt::StringLiterals;

// Pins checkTemplate and tileUrl to literal inputs and results, without network or fixture. The
// first test runs a table of templates and compares the reported problem. The second fills one
// tile into three templates and compares the whole address as text.
TEST(TileSource, OnlyTemplatesOfThreePlaceholdersOverHttpHttpsOrFileAreTaken)
{
    struct Fall {
        QString vorlage;
        TemplateProblem problem;
    };
    // An empty template counts as no problem, and blanks around an address are accepted. A
    // placeholder standing as host or port gives Scheme. The rows that mix {y} or {z}{x} with
    // {TileMatrix} under file: also expect Scheme, so that problem wins where the placeholders are
    // wrong too.
    const Fall faelle[] = {
        {u""_s, TemplateProblem::None},
        {u"https://tiles.example.org/{z}/{x}/{y}.png"_s, TemplateProblem::None},
        {u"http://localhost:8080/{z}/{x}/{y}"_s, TemplateProblem::None},
        {u"  https://mapsneu.wien.gv.at/basemap/geolandbasemap/normal/google3857/{TileMatrix}/{TileRow}/{TileCol}.png "_s,
         TemplateProblem::None},
        {u"file:///srv/kacheln/{z}/{x}/{y}.png"_s, TemplateProblem::None},
        {u"ftp://tiles.example.org/{z}/{x}/{y}.png"_s, TemplateProblem::Scheme},
        {u"javascript:alert(1)//{z}/{x}/{y}"_s, TemplateProblem::Scheme},
        {u"tiles.example.org/{z}/{x}/{y}.png"_s, TemplateProblem::Scheme},
        {u"https:///{z}/{x}/{y}.png"_s, TemplateProblem::Scheme},
        {u"https://tiles.example.org:{z}{x}/{y}.png"_s, TemplateProblem::Scheme},
        {u"file://{y}p{TileMatrix}{TileRow}/{TileCol}"_s, TemplateProblem::Scheme},
        {u"file:={z}{x}p{TileMatrix}/{TileRow}/%{TileCol}n"_s, TemplateProblem::Scheme},
        {u"https://tiles.example.org/%20{z}/{x}/{y}.png"_s, TemplateProblem::None},
        {u"https://{z}{x}/{y}ao"_s, TemplateProblem::Scheme},
        {u"https://tiles.example.org/{z}/{x}.png"_s, TemplateProblem::Placeholders},
        {u"https://tiles.example.org/{z}/{x}/{y}/{y}.png"_s, TemplateProblem::Placeholders},
        {u"https://tiles.example.org/{TileMatrix}/{x}/{y}.png"_s, TemplateProblem::Placeholders},
        {u"https://tiles.example.org/tile.png"_s, TemplateProblem::Placeholders},
    };
    // Streaming the template into the message names the row that failed, as the loop shares one
    // EXPECT_EQ.
    for (const Fall& f : faelle)
        EXPECT_EQ(checkTemplate(f.vorlage), f.problem) << f.vorlage.toStdString();
}

TEST(TileSource, ATilesAddressPutsZoomColumnAndRowInTheirPlaces)
{
    // Zoom, column and row all differ, so a swapped pair would show.
    const TileId tile{16, 35748, 22724};
    EXPECT_EQ(tileUrl(u"https://t.example.org/{z}/{x}/{y}.png"_s, tile).toString(),
              u"https://t.example.org/16/35748/22724.png"_s);
    // The REST form puts the row before the column: 22724 comes ahead of 35748.
    EXPECT_EQ(tileUrl(u"https://w.example.at/google3857/{TileMatrix}/{TileRow}/{TileCol}.jpeg"_s, tile).toString(),
              u"https://w.example.at/google3857/16/22724/35748.jpeg"_s);
    EXPECT_EQ(tileUrl(u"file:///srv/k/{z}_{y}_{x}"_s, tile).toString(), u"file:///srv/k/16_22724_35748"_s);
}

} // namespace
} // namespace fq::tiles
