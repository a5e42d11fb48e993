// The map window on the sample farm: the plots of a year that have a geometry, coloured by crop (the crop's own
// colour, else the palette's), labelled and counted, the others named under the map; a double click on a plot opens
// its cropping record, on a field piece its master data.

#include "cropplan/Anbauplan.h"
#include "cropplan/AnbauplanDetails.h"
#include "cropplan/Anbauplanung.h"
#include "data/Tabellenmeldung.h"
#include "map/Geofehler.h"
#include "map/Geometriepruefliste.h"
#include "map/Grundkarte.h"
#include "map/Karte.h"
#include "map/Kartenverwaltung.h"
#include "map/tests/Kartenbetrieb.h"
#include "masterdata/frmFeldstuecke.h"
#include "masterdata/tests/StammdatenTest.h"
#include "settings/tests/Hauptfenster.h"
#include "platform/os/FileSystem.h"
#include "platform/tiles/TileCache.h"
#include "platform/tiles/tests/TileTestSupport.h"
#include "shell/Fensterverzeichnis.h"
#include "ui/Einstellungen.h"

#include <QDir>
#include <QSet>
#include <QTest>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

class KarteTest : public StammdatenTest {
protected:
    explicit KarteTest(bool mitGeliefertenFlaechen = false) : StammdatenTest(Vorlage::Demobetrieb)
    {
        AnbauplanungEinrichten();
        KarteEinrichten();
        if (!mitGeliefertenFlaechen)
            KartengeometrieLeeren(db);
        // The main window whose menu bands the placement of the map window measures.
        Hauptfenster& haupt = app().form<Hauptfenster>();
        app().setMainForm(haupt);
        haupt.Show();
    }
    ~KarteTest() override { AngemeldeteFenster().clear(); }

    std::vector<Kartenschlag> schlaege() { return Kartenschlaege(db); }
    void geometrie(int anbau, int feldstueck, double x, double y) { Kartengeometrie(db, anbau, feldstueck, x, y); }

    Karte& oeffnen()
    {
        Karte& karte = app().form<Karte>();
        karte.Show();
        karte.jahrWaehlen(2026);
        return karte;
    }

    // The pixel of the map where the drawing point lies.
    static QPointF pixel(Karte& karte, QPointF zeichnung) { return karte.modell().ansicht().toPixels(zeichnung); }
};

TEST_F(KarteTest, PlotsWithAGeometryShowColouredByCropAndTheOthersAreCounted)
{
    const std::vector<Kartenschlag> s = schlaege();
    ASSERT_GE(s.size(), 3u);
    geometrie(s[0].anbau, s[0].feldstueck, 600000, 400000);
    geometrie(s[1].anbau, s[1].feldstueck, 600300, 400000);
    geometrie(0, s[2].feldstueck, 600600, 400000);   // a field piece's: not on the plot layer
    {
        auto k = db.openRecordset(u"Select * from Kulturen where Lnummer = ?"_s, {Variant(s[0].kultur)});
        k->Edit();
        k->Fields(u"Kartenfarbe"_s).setValue(Variant(0x3366cc));
        k->Update();
    }

    Karte& karte = oeffnen();
    const auto& formen = karte.mapKarte.shapes();
    ASSERT_EQ(formen.size(), 2u);
    EXPECT_EQ(formen[0].id, s[0].anbau);
    EXPECT_EQ(formen[0].fill, 0x3366ccu) << "the crop's own colour";
    const MapColour palette = s[1].kultur == s[0].kultur ? 0x3366ccu : Kulturfarbe(s[1].kultur, std::nullopt);
    EXPECT_EQ(formen[1].fill, palette);
    EXPECT_FALSE(karte.mapKarte.legend().empty());
    EXPECT_EQ(karte.lblHinweis.caption(),
              TextZaehlen(u"Karte"_s, u"lblHinweis"_s, u"ohne"_s, u"text"_s, qsizetype(s.size()) - 2));

    // The pointer resting on the first plot names it.
    app().input().mapAction(karte.mapKarte, MapSurface::Action::Hover, pixel(karte, QPointF(600100, 400100)));
    EXPECT_TRUE(karte.mapKarte.hoverText().contains(s[0].name)) << karte.mapKarte.hoverText().toStdString();
    EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
}

TEST_F(KarteTest, ADoubleClickOpensThePlotsCroppingRecordOrTheFieldPiece)
{
    const std::vector<Kartenschlag> s = schlaege();
    ASSERT_GE(s.size(), 2u);
    geometrie(s[1].anbau, s[1].feldstueck, 600000, 400000);
    geometrie(0, s[1].feldstueck, 600000, 400000);

    Karte& karte = oeffnen();
    app().input().mapAction(karte.mapKarte, MapSurface::Action::DoubleClick, pixel(karte, QPointF(600100, 400100)));
    EXPECT_EQ(karte.mapKarte.selectedIds(), std::vector<int>{s[1].anbau});
    AnbauplanDetails* editor = app().loadedForm<AnbauplanDetails>();
    ASSERT_NE(editor, nullptr) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
    EXPECT_TRUE(editor->visible());
    ASSERT_NE(app().loadedForm<Anbauplan>(), nullptr);
    EXPECT_EQ(app().loadedForm<Anbauplan>()->aktuellerSchluessel(), s[1].anbau);
    editor->Unload();

    driver.click(karte.optFeldstuecke);
    ASSERT_EQ(karte.mapKarte.shapes().size(), 1u);
    EXPECT_EQ(karte.mapKarte.shapes()[0].id, s[1].feldstueck);
    app().input().mapAction(karte.mapKarte, MapSurface::Action::DoubleClick, pixel(karte, QPointF(600100, 400100)));
    frmFeldstuecke* feldstuecke = app().loadedForm<frmFeldstuecke>();
    ASSERT_NE(feldstuecke, nullptr);
    ASSERT_TRUE(feldstuecke->datListe.hasRecordset());
    EXPECT_EQ(CLng(feldstuecke->datListe.recordset().Fields(u"Lnummer"_s).Value()), s[1].feldstueck);

    // Beside every plot a double click opens nothing.
    feldstuecke->Unload();
    app().input().mapAction(karte.mapKarte, MapSurface::Action::DoubleClick, QPointF(2, 2));
    EXPECT_EQ(app().loadedForm<frmFeldstuecke>(), nullptr);
}

// A write of the farm's geometry (its table's notice) shows on the open map at once, in the view the user had, and
// "Ganzer Betrieb" then fits the farm as it now is; the check list open beside it checks the year again.
TEST_F(KarteTest, AWriteOfGeometryShowsOnTheOpenMapAndTheCheckList)
{
    const std::vector<Kartenschlag> s = schlaege();
    ASSERT_GE(s.size(), 2u);
    geometrie(s[0].anbau, s[0].feldstueck, 600000, 400000);
    Karte& karte = oeffnen();
    ASSERT_EQ(karte.mapKarte.shapes().size(), 1u);
    Geometriepruefliste& liste = app().form<Geometriepruefliste>();
    liste.Show();
    liste.jahrWaehlen(2026);
    const qsizetype befundeVorher = liste.befunde().size();
    app().input().mapAction(karte.mapKarte, MapSurface::Action::Wheel, pixel(karte, QPointF(600100, 400100)), QPointF(2, 0));
    const MapTransform gezoomt = karte.modell().ansicht();

    // A second plot 5 km away, overlapping nothing, and a third over the first: one finding more.
    geometrie(s[1].anbau, s[1].feldstueck, 605000, 400000);
    if (s.size() > 2)
        geometrie(s[2].anbau, s[2].feldstueck, 600100, 400000);
    TabelleGeaendert(u"Geometrien"_s);
    EXPECT_EQ(karte.mapKarte.shapes().size(), std::min<std::size_t>(s.size(), 3));
    EXPECT_EQ(karte.modell().ansicht().scale, gezoomt.scale) << "the view the user had";
    EXPECT_EQ(karte.modell().ansicht().origin, gezoomt.origin);
    if (s.size() > 2)
        EXPECT_GT(liste.befunde().size(), befundeVorher) << "the overlap found";

    karte.cmdEinpassen.press();
    EXPECT_GE(karte.modell().umfang().right(), 605200);
    EXPECT_LT(karte.modell().ansicht().scale, gezoomt.scale);
    EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
}

// A polygon kept 85 km off the others: "Ganzer Betrieb" frames the plots that lie together and the line under the
// map names the one it leaves out.
TEST_F(KarteTest, TheWholeFarmLeavesOutAPlotFarOffAndNamesIt)
{
    const std::vector<Kartenschlag> s = schlaege();
    ASSERT_GE(s.size(), 5u);
    for (std::size_t i = 0; i < 4; ++i)
        geometrie(s[i].anbau, s[i].feldstueck, 600000 + 250 * double(i), 400000);
    geometrie(s[4].anbau, s[4].feldstueck, 685000, 400000);
    Karte& karte = oeffnen();
    ASSERT_EQ(karte.mapKarte.shapes().size(), 5u);
    EXPECT_EQ(karte.modell().abseits(), std::vector<int>{s[4].anbau});
    const Kartenflaeche& fern = karte.modell().flaechen().at(4);
    EXPECT_TRUE(fern.name.startsWith(QString::number(CLng(
        db.openRecordset(u"Select feldstücknummer from Anbau where Lnummer = ?"_s, {Variant(s[4].anbau)})->Fields(0).Value()))))
        << fern.name.toStdString();
    EXPECT_TRUE(karte.lblHinweis.caption().contains(
        TextZaehlen(u"Karte"_s, u"lblHinweis"_s, u"abseits"_s, u"text"_s, 1).arg(fern.name)))
        << karte.lblHinweis.caption().toStdString();
    karte.cmdEinpassen.press();
    const QSizeF g = karte.modell().groesse();
    const QRectF sichtbar = QRectF(karte.modell().ansicht().toDrawing({0, 0}), karte.modell().ansicht().toDrawing({g.width(), g.height()}))
                                .normalized();
    EXPECT_TRUE(sichtbar.contains(QRectF(600000, 400000, 950, 200)));
    EXPECT_LT(sichtbar.width(), 5000) << "the plots together, not the 86 km";
}

// A plot's label begins with its field piece's number and part as the cropping plan lists them; the choice
// "Beschriftung" begins it with the agency's plot number, the name, the crop or the area instead, in the view shown.
TEST_F(KarteTest, ThePlotsAreLabelledAsTheCroppingPlanNumbersThemOrAsChosen)
{
    const std::vector<Kartenschlag> s = schlaege();
    for (std::size_t i = 0; i < s.size(); ++i)
        geometrie(s[i].anbau, s[i].feldstueck, 600000 + 250 * double(i % 5), 400000 + 250 * double(i / 5));
    Karte& karte = oeffnen();
    ASSERT_EQ(karte.modell().flaechen().size(), s.size());
    bool geteilt = false;
    for (const Kartenflaeche& f : karte.modell().flaechen()) {
        auto rs = db.openRecordset(u"Select feldstücknummer, Teil, MFASchlagnummer, kulturbezeichnung from Anbau where Lnummer = ?"_s,
                                   {Variant(f.nummer)});
        const int teil = CLng(Nz(rs->Fields(1).Value(), 0));
        geteilt = geteilt || teil > 0;
        const QString nummer = CStr(rs->Fields(0).Value()) + (teil > 0 ? u"/"_s + QString::number(teil) : QString());
        EXPECT_EQ(f.beschriftung.value(0), nummer);
        EXPECT_EQ(f.beschriftung.value(0).section(u'/', 0, 0) + u' ' + f.beschriftung.value(1), f.name)
            << "the name under the number, without the number again";
    }
    EXPECT_TRUE(geteilt) << "the sample farm has divided field pieces";

    const MapTransform ansicht = karte.modell().ansicht();
    struct Wahl {
        const char* was;
        int eintrag;
        std::function<QString(const Kartenflaeche&, int mfa)> erste;
    };
    const Wahl wahlen[] = {
        {"the agency's plot number", 1, [](const Kartenflaeche& f, int mfa) { return mfa > 0 ? QString::number(mfa) : f.beschriftung.value(0); }},
        {"the name", 2, [](const Kartenflaeche& f, int) { return f.name; }},
        {"the crop", 3, [](const Kartenflaeche& f, int) { return f.kulturname; }},
    };
    for (const Wahl& w : wahlen) {
        SCOPED_TRACE(w.was);
        driver.chooseListEntry(karte.cboBeschriftung, w.eintrag);
        EXPECT_EQ(karte.modell().ansicht().origin, ansicht.origin) << "the view kept";
        for (const Kartenflaeche& f : karte.modell().flaechen()) {
            auto rs = db.openRecordset(u"Select MFASchlagnummer from Anbau where Lnummer = ?"_s, {Variant(f.nummer)});
            EXPECT_EQ(f.beschriftung.value(0), w.erste(f, CLng(Nz(rs->Fields(0).Value(), 0))));
        }
    }
    driver.chooseListEntry(karte.cboBeschriftung, 4);
    EXPECT_TRUE(karte.modell().flaechen().front().beschriftung.value(0).endsWith(u" ha"_s));
    EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
}

class KarteDemobetrieb : public KarteTest {
protected:
    KarteDemobetrieb() : KarteTest(true) {}
};

// Run by its own test entry with FQ_GEO_MODULE naming a module that is not there (map/CMakeLists.txt): the map of
// the sample farm, whose plots have their polygons, says in a box in the user's language what is missing, and
// shows no plot, in each language.
TEST_F(KarteDemobetrieb, WithoutTheGeometryModuleTheMapSaysWhatIsMissing)
{
    const QString modul = qEnvironmentVariable("FQ_GEO_MODULE");
    if (!modul.endsWith(u"/fehlt/flurantis-geo.so"_s))
        GTEST_SKIP() << "the geometry module is there; the test entry KarteOhneGeometriemodul runs this without it";
    for (std::int16_t sprache = 1; sprache <= 5; ++sprache) {
        SCOPED_TRACE(sprache);
        Sprache = sprache;
        driver.clearBoxes();
        Karte& karte = oeffnen();
        ASSERT_GE(driver.boxCount(), 1);
        EXPECT_TRUE(driver.lastBox().prompt.startsWith(
            TextHolen(u"Geometrie"_s, u"fehler"_s, u"modul"_s, u"text"_s).arg(modul, u"flurantis"_s)))
            << driver.lastBox().prompt.toStdString();
        EXPECT_TRUE(karte.mapKarte.shapes().empty());
        karte.Unload();
    }
    Sprache = 1;
}

// The sample farm ships a polygon for every plot of 2026: each shows, none is counted as missing, and each lies
// within the farm's extent.
TEST_F(KarteDemobetrieb, EveryPlotOfTheSampleFarmShowsItsShippedPolygon)
{
    Karte& karte = oeffnen();
    EXPECT_EQ(karte.mapKarte.shapes().size(), schlaege().size());
    EXPECT_TRUE(karte.lblHinweis.caption().isEmpty()) << karte.lblHinweis.caption().toStdString();
    const QRectF umfang = karte.modell().umfang();
    EXPECT_GT(umfang.width(), 100) << "metres of a projected system, not degrees";
    EXPECT_LT(umfang.width(), 50000);
    EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
}

// The sample farm ships the field pieces' polygons too: on the field-piece layer each active field piece shows but
// the placeholder of number 0 that stands for none, which is not counted as missing; the legend names the layer;
// on the plot layer the field pieces' outlines stand around the plots, and the search box zooms to a plot.
TEST_F(KarteDemobetrieb, TheFieldPiecesShowWithoutThePlaceholderAndTheSearchZoomsToAPlot)
{
    Karte& karte = oeffnen();
    EXPECT_FALSE(karte.mapKarte.outlines().empty()) << "the field pieces around the plots";
    const auto feldstueckZahl = [&](const QString& bedingung) {
        auto rs = db.openRecordset(u"Select count(*) from Feldstücke where Aktiv <> 0 and "_s + bedingung);
        return CLng(rs->Fields(0).Value());
    };
    auto mitGeometrie = db.openRecordset(u"Select count(*) from Geometrien where Jahr = 2026 and Anbau = 0"_s);
    const int gezeichnet = CLng(mitGeometrie->Fields(0).Value());
    mitGeometrie.reset();
    EXPECT_EQ(karte.mapKarte.outlines().size(), std::size_t(gezeichnet));
    ASSERT_EQ(feldstueckZahl(u"nummer = 0"_s), 1) << "the sample farm's placeholder";

    driver.click(karte.optFeldstuecke);
    EXPECT_EQ(karte.mapKarte.shapes().size(), std::size_t(gezeichnet));
    const int fehlend = feldstueckZahl(u"nummer > 0"_s) - gezeichnet;
    EXPECT_EQ(karte.lblHinweis.caption(), fehlend == 0 ? QString()
                                                       : TextZaehlen(u"Karte"_s, u"lblHinweis"_s, u"ohne"_s, u"text"_s, fehlend));
    ASSERT_EQ(karte.mapKarte.legend().size(), 1u);
    EXPECT_EQ(karte.mapKarte.legend()[0].text, TextHolen(u"Karte"_s, u"mapKarte"_s, u"feldstuecke"_s, u"text"_s));
    EXPECT_TRUE(karte.mapKarte.outlines().empty());

    // The search: a plot's number on the map, then a part of its name; the view goes to it and selects it.
    driver.click(karte.optSchlaege);
    const Kartenflaeche& dritte = karte.modell().flaechen().at(2);
    const QPointF mitte(karte.modell().groesse().width() / 2, karte.modell().groesse().height() / 2);
    for (const QString& gesucht : {dritte.beschriftung.value(0), dritte.beschriftung.value(1).toUpper()}) {
        SCOPED_TRACE(gesucht.toStdString());
        karte.cmdEinpassen.press();
        driver.editText(karte.txtSuche, gesucht);
        driver.click(karte.cmdSuchen);
        EXPECT_EQ(karte.mapKarte.selectedIds(), std::vector<int>{dritte.nummer});
        const Kartenflaeche* getroffen = karte.modell().treffer(mitte);
        ASSERT_NE(getroffen, nullptr);
        EXPECT_EQ(getroffen->nummer, dritte.nummer);
    }
    EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
    driver.editText(karte.txtSuche, u"Zzzz"_s);
    driver.click(karte.cmdSuchen);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, TextHolen(u"Karte"_s, u"cmdSuchen"_s, u"nicht"_s, u"text"_s).arg(u"Zzzz"_s));
}

// A geometry module that is not there is told in the user's language, naming the path it was looked for under, the
// package that installs it and the loader's own words; the five languages each have their own text.
TEST_F(KarteTest, AMissingGeometryModuleIsToldInTheUsersLanguage)
{
    const QString pfad = u"/usr/lib/x86_64-linux-gnu/flurantis/flurantis-geo.so"_s;
    const geo::GeoError fehler(geo::GeoProblem::ModuleMissing, pfad, u"libgdal.so.32: cannot open shared object file"_s);
    QSet<QString> texte;
    for (std::int16_t sprache = 1; sprache <= 5; ++sprache) {
        SCOPED_TRACE(sprache);
        Sprache = sprache;
        const QString text = GeofehlerText(fehler);
        EXPECT_TRUE(text.startsWith(TextHolen(u"Geometrie"_s, u"fehler"_s, u"modul"_s, u"text"_s).arg(pfad, u"flurantis"_s)))
            << text.toStdString();
        EXPECT_TRUE(text.contains(pfad));
        EXPECT_TRUE(text.contains(u"flurantis"_s + (sprache == 2 ? u"”"_s : u""_s)));
        EXPECT_TRUE(text.endsWith(u"libgdal.so.32: cannot open shared object file"_s));
        texte.insert(text);
    }
    Sprache = 1;
    EXPECT_EQ(texte.size(), 5);
    EXPECT_TRUE(GeofehlerText(fehler).startsWith(u"Die Geometriefunktionen fehlen: das Modul "_s + pfad));
}

TEST_F(KarteTest, AYearWithoutGeometrySaysSoOnAPlainMap)
{
    Karte& karte = oeffnen();
    EXPECT_TRUE(karte.mapKarte.shapes().empty());
    EXPECT_EQ(karte.lblHinweis.caption(), TextHolen(u"Karte"_s, u"lblHinweis"_s, u"keine"_s, u"text"_s));
    EXPECT_TRUE(karte.mapKarte.attribution().isEmpty()) << "no base map unless the user set one";
    EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
}

// The base map: a tile source set in the settings, served by a server of the test's own on this machine.
class KarteGrundkarte : public KarteTest {
protected:
    KarteGrundkarte()
    {
        const std::vector<Kartenschlag> s = schlaege();
        geometrie(s[0].anbau, s[0].feldstueck, 600000, 400000);
        geometrie(s[1].anbau, s[1].feldstueck, 600300, 400000);
    }
    static QString vorlage(const tiles::test::TileServer& server) { return server.url(u"/{z}/{x}/{y}.png"_s); }
    static void quelleSetzen(const QString& vorlage)
    {
        ASSERT_TRUE(KachelquelleSpeichern({vorlage, u"Grundkarte: basemap.at"_s}));
    }
    // The tiles of the map's view, as the base map asks for them.
    static std::vector<tiles::TileId> kachelnDerAnsicht(Karte& karte)
    {
        return KachelnDerAnsicht(karte.modell().ansicht(), karte.modell().groesse());
    }
    QStringList kachelspeicher() const
    {
        return QDir(folders.programDir()).entryList({u"Grundkarte-*.mbtiles"_s}, QDir::Files);
    }
};

TEST_F(KarteGrundkarte, WithoutATileSourceNothingIsFetchedAndTheMapKeepsTheFarmsSystem)
{
    Karte& karte = oeffnen();
    ASSERT_EQ(karte.mapKarte.shapes().size(), 2u);
    EXPECT_TRUE(karte.mapKarte.tiles().empty());
    EXPECT_TRUE(karte.mapKarte.attribution().isEmpty());
    app().input().mapAction(karte.mapKarte, MapSurface::Action::Drag, {}, QPointF(40, 10));
    EXPECT_TRUE(karte.mapKarte.tiles().empty());
    EXPECT_TRUE(kachelspeicher().isEmpty()) << "no cache without a source";
    EXPECT_NEAR(karte.modell().umfang().left(), 600000, 1) << "drawn in Austria's Lambert projection as stored";
}

TEST_F(KarteGrundkarte, TheTilesOfTheViewComeFromTheServerThenFromTheCacheUnderTheAttribution)
{
    const QByteArray gruen = tiles::test::pngTile(Qt::green);
    tiles::test::TileServer server([&](const QByteArray&) { return tiles::test::TileServer::Answer{200, gruen}; });
    ASSERT_TRUE(server.listening());
    quelleSetzen(vorlage(server));

    Karte& karte = oeffnen();
    ASSERT_EQ(karte.mapKarte.shapes().size(), 2u);
    EXPECT_EQ(karte.mapKarte.attribution(), u"Grundkarte: basemap.at"_s);
    // Web Mercator: Austria lies between 9.5° and 17.2° east, 1.06 to 1.92 million metres.
    const QRectF umfang = karte.modell().umfang();
    EXPECT_GT(umfang.left(), 1.06e6);
    EXPECT_LT(umfang.right(), 1.92e6);
    // The plot keeps its recorded area in the label, whatever the drawing system stretches.
    const Kartenflaeche& erste = karte.modell().flaechen().front();
    auto rs = db.openRecordset(u"Select teilfläche from Anbau where Lnummer = ?"_s, {Variant(erste.nummer)});
    EXPECT_EQ(erste.beschriftung.value(3),
              TextHolen(u"Karte"_s, u"mapKarte"_s, u"flaeche"_s, u"text"_s).arg(FormatNumber(CDbl(rs->Fields(0).Value()), 2)));
    rs.reset();

    const std::vector<tiles::TileId> ansicht = kachelnDerAnsicht(karte);
    ASSERT_FALSE(ansicht.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return karte.mapKarte.tiles().size() == ansicht.size(); }, 10000))
        << karte.mapKarte.tiles().size() << " of " << ansicht.size();
    const QRectF sichtbar(karte.modell().ansicht().toDrawing({0, 0}),
                          karte.modell().ansicht().toDrawing({karte.modell().groesse().width(),
                                                              karte.modell().groesse().height()}));
    for (const MapSurface::Tile& t : karte.mapKarte.tiles()) {
        EXPECT_TRUE(t.area.intersects(sichtbar.normalized()));
        EXPECT_EQ(t.image, gruen);
    }
    EXPECT_EQ(karte.lblHinweis.caption(),
              TextZaehlen(u"Karte"_s, u"lblHinweis"_s, u"ohne"_s, u"text"_s, qsizetype(schlaege().size()) - 2))
        << "the line under the map names the plots without a geometry and nothing of the base map";
    EXPECT_EQ(server.requests(), int(ansicht.size()));
    ASSERT_EQ(kachelspeicher().size(), 1);
    {
        tiles::TileCache cache(KachelspeicherDatei(vorlage(server)), {}, {});
        EXPECT_EQ(cache.tile(ansicht.front())->image, gruen);
    }

    // Opened again, the map has them from the cache at once and asks the server nothing.
    karte.Unload();
    Karte& wieder = oeffnen();
    EXPECT_EQ(wieder.mapKarte.tiles().size(), ansicht.size());
    EXPECT_EQ(server.requests(), int(ansicht.size()));
    EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
}

TEST_F(KarteGrundkarte, AFailedFetchLeavesThePlotsDrawnOnAPlainGroundAndSaysSo)
{
    tiles::test::TileServer server([](const QByteArray&) { return tiles::test::TileServer::Answer{500, "kaputt"}; });
    ASSERT_TRUE(server.listening());
    quelleSetzen(vorlage(server));
    Karte& karte = oeffnen();
    const std::size_t anzahl = kachelnDerAnsicht(karte).size();
    // Every tile of the view failed: the line under the map counts them.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return karte.lblHinweis.caption().contains(
            TextZaehlen(u"Karte"_s, u"mapKarte"_s, u"fehlt"_s, u"text"_s, qsizetype(anzahl)).section(u'%', 0, 0));
    }, 10000)) << karte.lblHinweis.caption().toStdString();
    EXPECT_TRUE(karte.lblHinweis.caption().contains(TextHolen(u"Karte"_s, u"mapKarte"_s, u"status"_s, u"text"_s).arg(500)))
        << karte.lblHinweis.caption().toStdString();
    EXPECT_EQ(karte.mapKarte.shapes().size(), 2u);
    EXPECT_TRUE(karte.mapKarte.tiles().empty());
    EXPECT_EQ(driver.boxCount(), 0) << "a failed tile asks nothing of the user";
}

} // namespace
} // namespace fq::test
