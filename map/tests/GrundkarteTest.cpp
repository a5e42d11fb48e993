// The line under the map names why the base map's tiles did not come, for each way a source can fail the map: it
// does not answer, it drips its answer too slowly, its answer is larger than a tile, it sends the map to another
// host, its file address is a pipe.
// The sources are the test's own server on this machine and a folder of its own.

#include "map/Grundkarte.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Conversions.h"
#include "platform/tiles/tests/TileTestSupport.h"
#include "testsupport/TempFolders.h"
#include "testsupport/TestDriver.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fq {
namespace {

using namespace Qt::StringLiterals;

struct Kartenform : Form {
    explicit Kartenform(Application& app) : Form(app, u"Kartenform"_s) {}
    MapSurface karte{this, u"mapKarte"_s};
};

QString grund(const QString& schluessel) { return TextHolen(u"Karte"_s, u"mapKarte"_s, schluessel, u"text"_s); }

TEST(Grundkarte, TheLineUnderTheMapSaysWhyTheTilesDidNotCome)
{
    // The cache files go into a program folder of the test's own, which holds the program's texts.
    test::TempFolders ordner;
    ASSERT_TRUE(QFile::copy(test::buildDir() + u"/resources/texte.mdb"_s, ordner.programFile(u"texte.mdb"_s)));
    ProgrammPfad = ordner.programDir();
    Sprache = 1;
    TestDriver fahrer;
    MapSurface& karte = fahrer.form<Kartenform>().karte;
    // A view of a few tiles over Lower Austria.
    const MapTransform ansicht{0.02, QPointF(1.78e6, 6.15e6)};
    const QSizeF groesse(300, 200);
    const std::vector<tiles::TileId> kacheln = KachelnDerAnsicht(ansicht, groesse);
    ASSERT_FALSE(kacheln.empty());

    QByteArray zuGross = tiles::test::pngTile(Qt::red);
    zuGross.append(QByteArray(tiles::TileLoader::MaxTileBytes, '\0'));
    tiles::test::TileServer stumm([](const QByteArray&) { return tiles::test::TileServer::Answer{}; });
    stumm.hold(true);
    tiles::test::TileServer gross([&](const QByteArray&) { return tiles::test::TileServer::Answer{200, zuGross}; });
    const QString fremd = u"http://localhost:1/kachel.png"_s;
    tiles::test::TileServer umleitend([&](const QByteArray&) {
        return tiles::test::TileServer::Answer{302, {}, "Location: " + fremd.toUtf8() + "\r\n"};
    });
    tiles::test::TileServer tropfend([](const QByteArray&) {
        tiles::test::TileServer::Answer a{200, tiles::test::pngTile(Qt::red)};
        a.dripMs = 20;
        return a;
    });
    ASSERT_TRUE(stumm.listening() && gross.listening() && umleitend.listening() && tropfend.listening());
    QTemporaryDir pipes;
    for (const tiles::TileId& t : kacheln) {
        const QString pfad = pipes.filePath(u"%1/%2/%3.png"_s.arg(t.zoom).arg(t.column).arg(t.row));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(pfad).path()));
        ASSERT_EQ(::mkfifo(QFile::encodeName(pfad).constData(), 0600), 0);
    }

    struct Fall {
        const char* name;
        QString vorlage;
        QString grund;
    };
    const Fall faelle[] = {
        {"no answer", stumm.url(u"/{z}/{x}/{y}.png"_s), grund(u"keineAntwort"_s).arg(FormatNumber(0.3))},
        {"drips", tropfend.url(u"/{z}/{x}/{y}.png"_s), grund(u"zuLangsam"_s).arg(FormatNumber(0.6))},
        {"too large", gross.url(u"/{z}/{x}/{y}.png"_s), grund(u"zuGross"_s).arg(tiles::TileLoader::MaxTileBytes / (1024 * 1024))},
        {"other host", umleitend.url(u"/{z}/{x}/{y}.png"_s), grund(u"umgeleitet"_s).arg(fremd)},
        {"pipe", QUrl::fromLocalFile(pipes.path()).toString() + u"/{z}/{x}/{y}.png"_s, grund(u"keineDatei"_s)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Grundkarte grundkarte({f.vorlage, {}}, std::chrono::milliseconds(300), std::chrono::milliseconds(600));
        grundkarte.geaendert = [&] { grundkarte.zeigen(karte, ansicht, groesse); };
        grundkarte.zeigen(karte, ansicht, groesse);
        const QString gezaehlt =
            TextZaehlen(u"Karte"_s, u"mapKarte"_s, u"fehlt"_s, u"text"_s, qsizetype(kacheln.size())).section(u'%', 0, 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return grundkarte.hinweis().startsWith(gezaehlt); }, 20000))
            << grundkarte.hinweis().toStdString();
        EXPECT_TRUE(grundkarte.hinweis().endsWith(u"(%1)."_s.arg(f.grund)))
            << grundkarte.hinweis().toStdString();
        EXPECT_TRUE(karte.tiles().empty());
    }
}

} // namespace
} // namespace fq
