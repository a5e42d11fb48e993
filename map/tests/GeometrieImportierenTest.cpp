// The import of the aid application's polygons in its window, on the sample farm, from small shapefiles written with
// GDAL: the layer's particulars and the proposed columns, the preview's lines, the question before a year's geometry
// is replaced, a file without a coordinate system, a bad file's message with nothing written; the check list of the
// polygons and its double click; the entries of the field pieces and the cropping plan.

#include "cropplan/Anbauplan.h"
#include "cropplan/AnbauplanDetails.h"
#include "cropplan/Anbauplanung.h"
#include "map/Geofehler.h"
#include "map/GeometrieImportieren.h"
#include "map/Geometriepruefliste.h"
#include "map/Karte.h"
#include "map/Kartenverwaltung.h"
#include "map/tests/Kartenbetrieb.h"
#include "data/Datenpfad.h"
#include "data/Kartenaufrufe.h"
#include "masterdata/frmFeldstuecke.h"
#include "masterdata/tests/StammdatenTest.h"
#include "platform/geo/GeoFile.h"
#include "settings/tests/Hauptfenster.h"
#include "shell/Fensterverzeichnis.h"

#include <QDir>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

// Each test gets a fixture of its own, so the constructor sets up the farm anew and the tests
// don't see each other's imports. They all work the same way: write a small file, open it through
// the window with `oeffnen`, click the preview, then compare grid, messages and database rows with
// values derived from `schlaege`.
class GeometrieImportierenTest : public StammdatenTest {
protected:
    // The planning and map parts are set up and the main form is shown before a test opens a
    // window. The plots are read last, from the database the base class has prepared.
    GeometrieImportierenTest() : StammdatenTest(Vorlage::Demobetrieb)
    {
        AnbauplanungEinrichten();
        KarteEinrichten();
        Hauptfenster& haupt = app().form<Hauptfenster>();
        app().setMainForm(haupt);
        haupt.Show();
        schlaege = Antragsschlaege(db);
    }
    // The registered windows and the map calls are reached through functions outside the fixture,
    // so they would outlive it. They are emptied here so that the next test in the process doesn't
    // start with this one's entries.
    ~GeometrieImportierenTest() override
    {
        AngemeldeteFenster().clear();
        KartenAufrufe() = {};
    }

    // The eAMA plots' shapefile of the first two plots and one the farm does not know.
    QString eamaDatei(bool mitSystem = true)
    {
        // Every call writes to the same path, so a second call replaces the first file. The name
        // matters to the tests, which look for 'schlaege.shp' in `Quelldatei` and in the messages.
        // Without `mitSystem` the file comes without its coordinate system, and the window has to
        // ask for one.
        const QString pfad = folders.dataDir() + u"/schlaege.shp"_s;
        Antragsdatei(pfad, schlaege, mitSystem);
        return pfad;
    }

    // Opens the import window preset to 2026, the year `geometrien` counts, and chooses `datei` in
    // it. The name hides the base class's template of the same name, which is why the last test
    // calls that one with its class in front.
    GeometrieImportieren& oeffnen(const QString& datei)
    {
        GeometrieImportieren& f = app().form<GeometrieImportieren>();
        f.Show();
        f.vorbelegen(2026, false);
        // The answer to the file dialog must be queued before the click, because the click asks
        // for the file at once.
        driver.answerFile(datei);
        driver.click(f.cmdDatei);
        return f;
    }

    // Counts the polygons of 2026 that meet a condition, which is put into the SQL as it stands.
    // The default counts those of plots; "Anbau = 0" counts those of field pieces, whose rows
    // carry no plot, and "1 = 1" counts both.
    int geometrien(const QString& bedingung = u"Anbau <> 0"_s)
    {
        return CLng(db.openRecordset(u"Select count(*) from Geometrien where Jahr = 2026 and "_s + bedingung)->Fields(0).Value());
    }

    // Gives an empty text when no message has been shown, so it can also stand in the failure
    // output of checks that expect no box at all.
    QString letzteMeldung() { return driver.boxCount() ? driver.lastBox().prompt : QString(); }

    // "Importieren" clicked: the one message it shows.
    QString importieren(GeometrieImportieren& f)
    {
        // The boxes are counted before the click, so earlier messages of the test don't disturb
        // the check. It fits only an import that shows a single box: where a year is replaced, the
        // question and the result make two, and the tests click the button themselves.
        const int boxen = driver.boxCount();
        driver.click(f.cmdImportieren);
        EXPECT_EQ(driver.boxCount(), boxen + 1);
        return letzteMeldung();
    }

    // The message of an import of polygons of 2026 from `datei` that made new field pieces and plots.
    static QString Importmeldung(const GeometrieImportieren& f, const QString& datei, int polygone, int feldstuecke, int neu)
    {
        // The expected message is three sentences joined by blanks, each taken from the program's
        // texts for its own count. Year and file name go into the first only. For two plots in one
        // new field piece, `polygone` is 2, `feldstuecke` 1 and `neu` 2.
        return TextZaehlen(f.name(), u"cmdImportieren"_s, u"fertig"_s, u"text"_s, polygone).arg(u"2026"_s, datei) + u' '
               + TextZaehlen(f.name(), u"cmdImportieren"_s, u"feldstuecke"_s, u"text"_s, feldstuecke) + u' '
               + TextZaehlen(f.name(), u"cmdImportieren"_s, u"neu"_s, u"text"_s, neu);
    }

    // The sample farm's plots, from which both the files and the expected values are built, so no
    // plot number or area of the farm is written into the tests. In `eamaDatei` the entries 0 and
    // 1 get a polygon, and entry 2 is the first plot left without one.
    std::vector<Antragsschlag> schlaege;
};

TEST_F(GeometrieImportierenTest, ThePreviewListsWhatMatchedWhatHasNoPlotAndThePlotsWithoutAPolygon)
{
    // The third plot is needed as the first line without a polygon.
    ASSERT_GE(schlaege.size(), 3u);
    GeometrieImportieren& f = oeffnen(eamaDatei());
    ASSERT_EQ(f.cboEbene.listCount(), 1);
    // Three features: the farm's first two plots and the unknown one.
    EXPECT_TRUE(f.lblEbene.caption().contains(u"3"_s)) << f.lblEbene.caption().toStdString();
    EXPECT_FALSE(f.cboSystem.enabled()) << "the file names its system";
    EXPECT_EQ(f.cboSchlag.text(), u"SL_NR"_s);
    EXPECT_EQ(f.cboFeldstueck.text(), u"FS_NR"_s);
    EXPECT_EQ(f.cboKennung.text(), u"FS_KENNUNG"_s);
    EXPECT_EQ(f.cboFlaeche.text(), u"SL_FLAECHE"_s);
    EXPECT_TRUE(f.optSchlaege.value());
    // Columns may be proposed and a kind chosen, yet the import stays locked until a preview
    // exists.
    EXPECT_FALSE(f.cmdImportieren.enabled()) << "nothing to write before the preview";

    driver.click(f.cmdVorschau);
    ASSERT_EQ(driver.boxCount(), 0) << letzteMeldung().toStdString();
    ASSERT_TRUE(f.vorschau().has_value());
    // Texts are fetched by their key, so the checks hold whatever the wording of the program's
    // texts is.
    const auto text = [&](const char* teil) { return TextHolen(f.name(), u"grdVorschau"_s, QString::fromUtf8(teil), u"text"_s); };
    const Grid& g = f.grdVorschau;
    // With n plots there are two matched lines, one feature without a plot and n - 2 plots without
    // a polygon, which makes n + 1 rows.
    ASSERT_EQ(g.rowCount(), int(schlaege.size()) + 1);
    // `polygon` stays empty for a plot the file lacks; its cell must then be empty too, not zero.
    struct Zeile {
        const char* art;
        int schlag;
        std::optional<double> polygon;
    };
    // The file's features come first in the order of the file, then the plots without a polygon.
    // The unknown feature has plot number 77 and an area of 1 ha; the areas of the matched ones
    // are those `Antragsflaeche` gave the file.
    const std::vector<Zeile> erwartet{{"zugeordnet", schlaege[0].schlag, Antragsflaeche(schlaege[0].flaeche)},
                                      {"zugeordnet", schlaege[1].schlag, Antragsflaeche(schlaege[1].flaeche)},
                                      {"ohneFeldstueckUndSchlag", 77, 1.0}, {"ohneGeometrie", schlaege[2].schlag, std::nullopt}};
    for (int i = 0; i < int(erwartet.size()); ++i) {
        SCOPED_TRACE(i);
        // The columns read here are 0 for the kind of line, 2 for the plot's number and 7 for the
        // polygon's area. Further down, 6 is the recorded area, 8 the findings and 9 the area's
        // tick.
        EXPECT_EQ(g.cellText(i, 0), text(erwartet[size_t(i)].art));
        EXPECT_EQ(CLng(g.cellValue(i, 2)), erwartet[size_t(i)].schlag);
        if (erwartet[size_t(i)].polygon)
            EXPECT_NEAR(CDbl(g.cellValue(i, 7)), *erwartet[size_t(i)].polygon, 1e-4);
        else
            EXPECT_TRUE(g.cellText(i, 7).isEmpty());
    }
    // The tolerance of 0.0001 ha is one square metre.
    EXPECT_NEAR(CDbl(g.cellValue(0, 6)), schlaege[0].flaeche, 1e-4) << "the recorded area beside the polygon's";
    // Found before the write: 2 % above the recorded area, and far from the field piece's shipped polygon.
    ASSERT_FALSE(text("ausserhalb").isEmpty());
    // Both findings share one cell, joined by a comma, with the area first. The texts are checked
    // for content beforehand, since an empty one would turn this into a weaker comparison.
    EXPECT_EQ(g.cellText(0, 8), text("flaecheWeichtAb") + u", "_s + text("ausserhalb"));
    EXPECT_TRUE(g.cellText(2, 8).isEmpty()) << "a line without a plot has none";
    // Row 3 was checked above; from row 4 on every line must be a plot the file lacks.
    for (int i = int(erwartet.size()); i < g.rowCount(); ++i)
        EXPECT_EQ(g.cellText(i, 0), text("ohneGeometrie"));

    // The area's tick stands only on a matched line.
    driver.chooseGridCell(f.grdVorschau, 2, 0);
    EXPECT_FALSE(f.chkFlaeche.enabled());
    // The ticks belong to the selected line, so row 0 is chosen again before the tick is set, and
    // the result is read in that same row.
    driver.chooseGridCell(f.grdVorschau, 0, 0);
    EXPECT_TRUE(f.chkFlaeche.enabled());
    EXPECT_FALSE(f.chkReparieren.enabled()) << "the polygon is valid";
    driver.click(f.chkFlaeche);
    EXPECT_EQ(g.cellText(0, 9), text("haken"));
}

// The window's close lets go of what its preview held, before the window itself goes: the lines with their polygons,
// the map's shapes, the grid's rows.
TEST_F(GeometrieImportierenTest, TheWindowsCloseLetsGoOfItsPreview)
{
    GeometrieImportieren& f = oeffnen(eamaDatei());
    driver.click(f.cmdVorschau);
    ASSERT_TRUE(f.vorschau().has_value());
    ASSERT_FALSE(f.mapVorschau.shapes().empty());
    // The copy shares its buffer with the preview's polygon, because `QByteArray` copies
    // implicitly. That makes it a probe: as long as another holder exists, the buffer counts as
    // shared. It must not be changed on the way, or it would detach and the check would no longer
    // tell anything.
    QByteArray polygon = f.vorschau()->zeilen[0].geometrie.wkb;
    // An empty array need not own a buffer whose holders could be counted.
    ASSERT_FALSE(polygon.isEmpty());
    EXPECT_TRUE(polygon.data_ptr()->isShared()) << "the preview holds the polygon";
    // The window is still read after its unload, which is the point of the test: the contents have
    // to be gone while the object remains.
    ASSERT_TRUE(f.Unload());
    EXPECT_FALSE(polygon.data_ptr()->isShared()) << "nothing of the closed window holds it";
    EXPECT_FALSE(f.vorschau().has_value());
    EXPECT_TRUE(f.mapVorschau.shapes().empty());
    EXPECT_TRUE(f.mapVorschau.outlines().empty());
    EXPECT_EQ(f.grdVorschau.rowCount(), 0);
}

// An invalid polygon's line tells in its repair tick's tip the area the repair gives, in the number format of the
// program's language.
TEST_F(GeometrieImportierenTest, ARepairsAreaIsWrittenInTheLanguagesNumberFormat)
{
    // One plot is enough, since its numbers only serve to get the bow tie matched to a line.
    ASSERT_GE(schlaege.size(), 1u);
    const Antragsschlag& s = schlaege[0];
    const QString pfad = folders.dataDir() + u"/schleife.shp"_s;
    // Two triangles meeting in a point: an invalid bow tie whose repair keeps both, 0.5 ha.
    const QList<geo::Feature> objekte{{0, {QString::number(s.mfa), QString::number(s.schlag)},
                                       geo::fromWkt(u"POLYGON ((600000 400000, 600100 400100, 600100 400000, 600000 400100, 600000 400000))"_s,
                                                    geo::CoordinateSystem::austriaLambert())}};
    // The two triangles measure 100 m by 50 m halved, so 2500 m² each, and together 5000 m² or 0.5
    // ha. They turn in opposite directions, so their signed areas cancel out; 0.5 appears only
    // when the repair keeps both parts.
    geo::writeLayer(pfad, u"ESRI Shapefile"_s, u"schleife"_s, geo::CoordinateSystem::austriaLambert(), {u"FS_NR"_s, u"SL_NR"_s}, objekte, {});
    // The same area is expected with a decimal comma for language 1 and a decimal point for
    // language 2, both with four places.
    for (const auto& [sprache, flaeche] : std::vector<std::pair<std::int16_t, QString>>{{1, u"0,5000"_s}, {2, u"0.5000"_s}}) {
        SCOPED_TRACE(sprache);
        // The language is set before the window opens, so that everything the window writes is
        // already in it.
        Sprache = sprache;
        GeometrieImportieren& f = oeffnen(pfad);
        driver.click(f.cmdVorschau);
        driver.chooseGridCell(f.grdVorschau, 0, 0);
        EXPECT_TRUE(f.chkReparieren.enabled());
        EXPECT_TRUE(f.chkReparieren.toolTipText().contains(flaeche)) << f.chkReparieren.toolTipText().toStdString();
        // Each round unloads its window, so the second language doesn't find a preview made in the
        // first.
        f.Unload();
    }
    // The language goes back to 1, so that nothing after the loop is formatted in the second one.
    Sprache = 1;
}

TEST_F(GeometrieImportierenTest, TheSameYearImportedAgainIsReplacedOnlyAfterAYes)
{
    ASSERT_GE(schlaege.size(), 2u);
    // Counts the plots' polygons only; the expected numbers below are all derived from it, with 2
    // for the plots the file matches.
    const int vorher = geometrien();
    ASSERT_GT(vorher, 0) << "the sample farm ships the plots' polygons of 2026";
    GeometrieImportieren& f = oeffnen(eamaDatei());
    driver.click(f.cmdVorschau);
    // Only plot 1 gets the area's tick. Plot 0 stays as the counterpart that shows an area isn't
    // taken over unasked.
    driver.chooseGridCell(f.grdVorschau, 1, 0);
    driver.click(f.chkFlaeche);

    // As with the file dialog, the answer is queued before the click that raises the question.
    driver.answer(msg::No);
    driver.click(f.cmdImportieren);
    ASSERT_EQ(driver.boxCount(), 1);
    // Builds the expected question from the counts of replaced, kept and removed polygons. The
    // five texts are filled in together in one call, so a per cent sign inside one of them isn't
    // taken for a placeholder; the last placeholder gets 0 in both questions of this test.
    const auto frage = [&](int ersetzt, int behalten, int entfernt) {
        return TextHolen(f.name(), u"cmdImportieren"_s, u"ersetzen"_s, u"text"_s)
            .arg(TextHolen(f.name(), u"Art"_s, u"schlaege"_s, u"text"_s), u"2026"_s, QString::number(ersetzt),
                 QString::number(behalten), QString::number(entfernt))
            .arg(0);
    };
    // The question names the plots it keeps after the counts: the sample farm's first plots the file lacks.
    const QString behalten = TextHolen(f.name(), u"cmdImportieren"_s, u"behaltene"_s, u"text"_s);
    // Only the start is compared, because the names of the kept plots follow. The text that
    // introduces them is therefore cut off at its placeholder. With two plots in the file, 2 are
    // replaced, `vorher` - 2 kept and none removed.
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(frage(2, vorher - 2, 0) + u"\n\n"_s + behalten.left(behalten.indexOf(u"%1"_s))))
        << driver.lastBox().prompt.toStdString();
    // Plots are named as field piece number, stroke, plot number.
    EXPECT_TRUE(driver.lastBox().prompt.contains(u"%1/%2"_s.arg(schlaege[2].mfa).arg(schlaege[2].schlag)))
        << "the first plot the file lacks is named";
    // After a No neither the polygons nor the ticked area may have changed; the recorded area is
    // read back from the plot's own record below.
    EXPECT_EQ(geometrien(), vorher) << "No keeps the year's geometry";
    EXPECT_NEAR(CDbl(db.openRecordset(u"Select teilfläche from Anbau where Lnummer = ?"_s, {schlaege[1].anbau})->Fields(0).Value()),
                schlaege[1].flaeche, 1e-4);

    driver.answer(msg::Yes);
    driver.click(f.cmdImportieren);
    // The three boxes are the question answered with No, the question answered with Yes, and the
    // result. The preview survives the No, so the second click needs no new one.
    ASSERT_EQ(driver.boxCount(), 3) << letzteMeldung().toStdString();
    // The result adds a sentence on the areas taken over, here one, to the one on the two polygons
    // written.
    EXPECT_EQ(letzteMeldung(), TextZaehlen(f.name(), u"cmdImportieren"_s, u"fertig"_s, u"text"_s, 2).arg(u"2026"_s, u"schlaege.shp"_s)
                                   + u' ' + TextZaehlen(f.name(), u"cmdImportieren"_s, u"flaechen"_s, u"text"_s, 1));
    EXPECT_EQ(geometrien(), vorher) << "two polygons replaced, the plots the file does not match keep theirs";
    // The source file's name tells the imported polygons from those the farm came with, which a
    // count alone can't do when two are replaced by two.
    EXPECT_EQ(geometrien(u"Quelldatei = 'schlaege.shp'"_s), 2);
    // Exactly one row must carry the plot with the file's identifier: none would mean the
    // identifier was lost, two that the old polygon was left beside the new.
    EXPECT_EQ(CLng(db.openRecordset(u"Select count(*) from Geometrien where Jahr = 2026 and Anbau = ? and Kennung = ?"_s,
                                    {schlaege[0].anbau, u"AT-%1"_s.arg(schlaege[0].mfa)})
                       ->Fields(0)
                       .Value()),
              1);
    EXPECT_NEAR(CDbl(db.openRecordset(u"Select teilfläche from Anbau where Lnummer = ?"_s, {schlaege[1].anbau})->Fields(0).Value()),
                Antragsflaeche(schlaege[1].flaeche), 1e-4)
        << "the ticked area taken from the polygon";
    EXPECT_NEAR(CDbl(db.openRecordset(u"Select teilfläche from Anbau where Lnummer = ?"_s, {schlaege[0].anbau})->Fields(0).Value()),
                schlaege[0].flaeche, 1e-4)
        << "an area not ticked stays";
    EXPECT_FALSE(f.cmdImportieren.enabled()) << "the preview is spent";

    // The user's choice removes the others, and the question says so.
    driver.click(f.cmdVorschau);
    driver.click(f.chkEntfernen);
    driver.answer(msg::Yes);
    driver.click(f.cmdImportieren);
    // Two more boxes, the question at index 3 and the result after it. As nothing is kept this
    // time, no names follow, and the question can be compared as a whole.
    ASSERT_EQ(driver.boxCount(), 5) << letzteMeldung().toStdString();
    EXPECT_EQ(driver.boxes()[3].prompt, frage(2, 0, vorher - 2));
    // Of all the plots' polygons of the year only the file's two remain.
    EXPECT_EQ(geometrien(), 2);
}

// The eAMA download as it comes: one ZIP of the field pieces' and the plots' shapefile sets, whose plots name their
// field piece only by its identifier; both are listed, and taken in one go.
TEST_F(GeometrieImportierenTest, AZipOfFieldPiecesAndPlotsIsTakenInOneGoThePlotsFoundByTheirFieldPiecesIdentifier)
{
    const int vorher = geometrien();
    // The helper writes the archive into the data folder and returns the plots it put there, which
    // the checks below go through.
    const std::vector<Antragsschlag> zwei = Antragsarchiv(folders.dataDir(), schlaege);
    ASSERT_EQ(zwei.size(), 2u);
    const QString zip = folders.dataDir() + u"/eama.zip"_s;

    GeometrieImportieren& f = oeffnen(zip);
    ASSERT_EQ(driver.boxCount(), 0) << letzteMeldung().toStdString();
    ASSERT_EQ(f.cboEbene.listCount(), 2);
    EXPECT_EQ(f.cboEbene.list(0), u"FELDSTUECKE_2026"_s);
    // The field pieces' layer stands first in the list, so the plots' layer is picked by hand.
    // Doing so sets the kind to plots and brings the other layer along as the one for field
    // pieces.
    driver.chooseListEntry(f.cboEbene, 1);
    EXPECT_TRUE(f.optSchlaege.value());
    EXPECT_EQ(f.cboFeldstueckebene.text(), u"FELDSTUECKE_2026"_s) << "the field-piece layer of the same file is proposed";
    driver.click(f.cmdVorschau);
    ASSERT_EQ(driver.boxCount(), 0) << letzteMeldung().toStdString();
    const auto text = [&](const char* teil) { return TextHolen(f.name(), u"grdVorschau"_s, QString::fromUtf8(teil), u"text"_s); };
    // Rows 0 and 1 are the field pieces, matched by number; rows 2 and 3 are the plots, matched by
    // way of their field piece's identifier. The field pieces have to come first, as the plots are
    // found through them.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.grdVorschau.cellText(i, 0), text(i < 2 ? "zugeordnet" : "zugeordnetKennung"));
        EXPECT_EQ(f.vorschau()->zeilen[i].schlag, i >= 2);
    }

    // The sample farm already has polygons for 2026, so the import asks before replacing them.
    driver.answer(msg::Yes);
    driver.click(f.cmdImportieren);
    // Four polygons, two of field pieces and two of plots, are reported as one import.
    EXPECT_EQ(letzteMeldung(), TextZaehlen(f.name(), u"cmdImportieren"_s, u"fertig"_s, u"text"_s, 4).arg(u"2026"_s, u"eama.zip"_s));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QString kennung = u"AT-%1"_s.arg(zwei[size_t(i)].mfa);
        // A field piece's polygon is the row with `Anbau` 0; the plot's polygon, checked next,
        // carries the plot's key there instead.
        EXPECT_EQ(CLng(db.openRecordset(u"Select count(*) from Geometrien where Jahr = 2026 and Anbau = 0 and Feldstück = ? and Kennung = ?"_s,
                                        {zwei[size_t(i)].feldstueck, kennung})->Fields(0).Value()),
                  1);
        EXPECT_EQ(CLng(db.openRecordset(u"Select count(*) from Geometrien where Jahr = 2026 and Anbau = ? and Quelldatei = 'eama.zip'"_s,
                                        {zwei[size_t(i)].anbau})->Fields(0).Value()),
                  1);
    }
    // The default condition leaves the field pieces' polygons out, so this compares plots with
    // plots.
    EXPECT_EQ(geometrien(), vorher) << "the plots the file does not match keep theirs";
}

// Plots of the file that their field pieces do not have yet, made new plots of the year on their ticks: the crop from
// the use code's row (Silomais, of the farm's two maize crops the one the row names), a code without a row asking
// for the crop before anything is written; then the plots with the file's number and area as further parts of
// their field pieces, and their polygons, in one go.
TEST_F(GeometrieImportierenTest, NewPlotsTakeTheirCropFromTheUseCodeAndACodeWithoutARowAsksForIt)
{
    ASSERT_GE(schlaege.size(), 2u);
    const QString pfad = folders.dataDir() + u"/kulturcodes.shp"_s;
    const QStringList felder{u"FS_NR"_s, u"SL_NR"_s, u"KULTURCODE"_s, u"SL_FLAECHE"_s};
    // The plot numbers 41 and 42 go with field pieces the farm knows, which makes both lines ones
    // without a plot. Code 411 leads to a crop, code 999 has no row. Each record's values stand in
    // the order of `felder`.
    geo::writeLayer(pfad, u"ESRI Shapefile"_s, u"kulturcodes"_s, geo::CoordinateSystem::austriaLambert(), felder,
                    {{0, {QString::number(schlaege[0].mfa), u"41"_s, u"411"_s, u"1.25"_s}, Antragsquadrat(600000, 1.25)},
                     {1, {QString::number(schlaege[1].mfa), u"42"_s, u"999"_s, u"0.75"_s}, Antragsquadrat(601000, 0.75)}},
                    {});
    // These counts run over all years and variants, so a row written in the wrong year would be
    // noticed too.
    const auto anzahl = [&](const QString& sql) { return CLng(db.openRecordset(sql)->Fields(0).Value()); };
    const int plaene = anzahl(u"Select count(*) from Anbau"_s);
    const int polygone = anzahl(u"Select count(*) from Geometrien"_s);
    // Crops are looked up by name, since the test shouldn't depend on the keys they have in the
    // sample farm.
    const auto kultur = [&](const QString& name) {
        return CLng(db.openRecordset(u"Select Lnummer from Kulturen where Bezeichnung = ?"_s, {Variant(name)})->Fields(0).Value());
    };

    GeometrieImportieren& f = oeffnen(pfad);
    EXPECT_EQ(f.cboNutzung.text(), u"KULTURCODE"_s);
    driver.click(f.cmdVorschau);
    ASSERT_EQ(driver.boxCount(), 0) << letzteMeldung().toStdString();
    const auto text = [&](const char* teil) { return TextHolen(f.name(), u"grdVorschau"_s, QString::fromUtf8(teil), u"text"_s); };
    const Grid& g = f.grdVorschau;
    ASSERT_GE(g.rowCount(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(g.cellText(i, 0), text("ohneSchlag"));
    EXPECT_TRUE(g.cellText(0, 13).endsWith(u"Silomais"_s)) << g.cellText(0, 13).toStdString();
    EXPECT_TRUE(g.cellText(1, 13).isEmpty()) << "999 has no row";
    // Row 2 is the first line after the file's two features, a plot of the farm that the file
    // lacks.
    driver.chooseGridCell(f.grdVorschau, 2, 0);
    EXPECT_FALSE(f.chkNeu.enabled()) << "a plot without a feature is no new plot";
    // The tick has to come before the crop: the crop list opens only for a line that is ticked.
    // Column 12 shows the tick for a new record and column 13 the crop.
    for (int i = 0; i < 2; ++i) {
        driver.chooseGridCell(f.grdVorschau, i, 0);
        ASSERT_TRUE(f.chkNeu.enabled());
        EXPECT_FALSE(f.cboKultur.enabled()) << "the crop is chosen for a ticked line";
        driver.click(f.chkNeu);
        EXPECT_EQ(g.cellText(i, 12), text("haken"));
        EXPECT_TRUE(f.cboKultur.enabled());
    }

    driver.click(f.cmdImportieren);
    EXPECT_EQ(letzteMeldung(), TextHolen(f.name(), u"cboKultur"_s, u"fehlt"_s, u"text"_s)
                                   .arg(u"%1/42"_s.arg(schlaege[1].mfa), u"999"_s));
    // The line without a crop is the selected one, so the crop chosen next goes to it.
    EXPECT_EQ(g.row(), 1);
    // Plot 41 was complete, yet it isn't written either: the import takes all the new plots or
    // none.
    EXPECT_EQ(anzahl(u"Select count(*) from Anbau"_s), plaene) << "nothing written before every new plot has its crop";
    EXPECT_EQ(anzahl(u"Select count(*) from Geometrien"_s), polygone);

    const int weizen = kultur(u"Winterweizen"_s);
    // The entry is searched by the crop's key, not its position; -1 stands for not found and stops
    // the test before anything is chosen.
    int eintrag = -1;
    for (int i = 0; i < f.cboKultur.listCount(); ++i)
        if (f.cboKultur.itemData(i) == weizen)
            eintrag = i;
    ASSERT_GE(eintrag, 0);
    driver.chooseListEntry(f.cboKultur, eintrag);
    EXPECT_TRUE(g.cellText(1, 13).endsWith(u"Winterweizen"_s));
    const int boxen = driver.boxCount();
    driver.click(f.cmdImportieren);
    // A single box, the result itself: no question about replacing comes before it.
    ASSERT_EQ(driver.boxCount(), boxen + 1);
    EXPECT_EQ(letzteMeldung(), TextZaehlen(f.name(), u"cmdImportieren"_s, u"fertig"_s, u"text"_s, 2).arg(u"2026"_s, u"kulturcodes.shp"_s)
                                   + u' ' + TextZaehlen(f.name(), u"cmdImportieren"_s, u"neu"_s, u"text"_s, 2));
    EXPECT_EQ(anzahl(u"Select count(*) from Anbau"_s), plaene + 2);
    // What each new plot's record must hold, in the order in which the two entries below are
    // filled.
    struct Neu {
        int schlag;
        int feldstueck;
        int kultur;
        double flaeche;
    };
    for (const Neu& n : {Neu{41, schlaege[0].feldstueck, kultur(u"Silomais"_s), 1.25}, Neu{42, schlaege[1].feldstueck, weizen, 0.75}}) {
        SCOPED_TRACE(n.schlag);
        // The fields are read by position: 0 the key, 1 the crop, 2 the area, 3 the part and 4 the
        // kind of crop. Only variant 0 of the year is searched.
        auto rs = db.openRecordset(u"Select Lnummer, kultur, teilfläche, Teil, frucht from Anbau where Jahr = 2026 and Variante = 0 and "
                                   "Feldstück = ? and MFASchlagnummer = ?"_s,
                                   {Variant(n.feldstueck), Variant(n.schlag)});
        ASSERT_FALSE(rs->IsEOF());
        EXPECT_EQ(CLng(rs->Fields(1).Value()), n.kultur);
        EXPECT_NEAR(CDbl(rs->Fields(2).Value()), n.flaeche, 1e-4) << "the file's area";
        EXPECT_EQ(CLng(rs->Fields(4).Value()), 1) << "a main crop";
        // The new plot has to be the last part of its field piece, so its number is compared with
        // the highest one there.
        const int teil = CLng(rs->Fields(3).Value());
        EXPECT_EQ(teil, CLng(db.openRecordset(u"Select max(Teil) from Anbau where Jahr = 2026 and Variante = 0 and Feldstück = ?"_s,
                                              {Variant(n.feldstueck)})->Fields(0).Value()));
        // A field piece that was a single undivided plot before has part 0 or none. Once a second
        // plot is added that record needs a part number as well, so no such row may be left.
        EXPECT_EQ(anzahl(u"Select count(*) from Anbau where Jahr = 2026 and Variante = 0 and Feldstück = %1 and (Teil = 0 or Teil is null)"_s
                             .arg(n.feldstueck)),
                  0)
            << "the field piece is divided into parts";
        // The polygon is searched by the key of the plot just created, which shows that the two
        // were linked.
        EXPECT_EQ(CLng(db.openRecordset(u"Select count(*) from Geometrien where Jahr = 2026 and Anbau = ? and Quelldatei = 'kulturcodes.shp'"_s,
                                        {rs->Fields(0).Value()})->Fields(0).Value()),
                  1);
    }
}

// A field piece of the download that the farm lacks, ticked new in the preview, and a plot inside it, which can be
// ticked once its field piece is: both made, with the field piece's polygon, in one go.
TEST_F(GeometrieImportierenTest, AFieldPieceTheFarmLacksBecomesANewFieldPieceWithThePlotInsideIt)
{
    // The two sets get a folder of their own, because the window offers every set lying beside the
    // chosen one.
    const QString ordner = folders.dataDir() + u"/neu"_s;
    ASSERT_TRUE(QDir().mkpath(ordner));
    geo::writeLayer(ordner + u"/FELDSTUECKE.shp"_s, u"ESRI Shapefile"_s, u"FELDSTUECKE"_s, geo::CoordinateSystem::austriaLambert(),
                    {u"FS_NR"_s, u"FS_NAME"_s, u"FS_KENNUNG"_s, u"FS_FLAECHE"_s},
                    {{0, {u"901"_s, u"Neuacker"_s, u"AT-901"_s, u"1.5"_s}, Antragsquadrat(700000, 1.5)}}, {});
    // The plot's square has the same position and area as the field piece's, so it lies inside it.
    geo::writeLayer(ordner + u"/SCHLAEGE.shp"_s, u"ESRI Shapefile"_s, u"SCHLAEGE"_s, geo::CoordinateSystem::austriaLambert(),
                    {u"FS_NR"_s, u"SL_NR"_s, u"KULTURCODE"_s, u"SL_FLAECHE"_s},
                    {{0, {u"901"_s, u"1"_s, u"411"_s, u"1.5"_s}, Antragsquadrat(700000, 1.5)}}, {});
    const int felder = CLng(db.openRecordset(u"Select count(*) from Feldstücke"_s)->Fields(0).Value());

    GeometrieImportieren& f = oeffnen(ordner + u"/SCHLAEGE.shp"_s);
    ASSERT_EQ(driver.boxCount(), 0) << letzteMeldung().toStdString();
    EXPECT_EQ(f.cboFeldstueckebene.text(), u"FELDSTUECKE"_s);
    driver.click(f.cmdVorschau);
    ASSERT_EQ(driver.boxCount(), 0) << letzteMeldung().toStdString();
    const auto text = [&](const char* teil) { return TextHolen(f.name(), u"grdVorschau"_s, QString::fromUtf8(teil), u"text"_s); };
    int stueck = -1, schlag = -1;
    // Both layers number their features from 0, so feature 0 turns up twice and only the flag for
    // a plot tells the two lines apart. The conditional picks the variable that gets the row.
    for (int i = 0; i < f.vorschau()->zeilen.size(); ++i)
        if (f.vorschau()->zeilen[i].objekt == 0)
            (f.vorschau()->zeilen[i].schlag ? schlag : stueck) = i;
    ASSERT_GE(stueck, 0);
    ASSERT_GE(schlag, 0);
    const Grid& g = f.grdVorschau;
    EXPECT_EQ(g.cellText(stueck, 0), text("ohneFeldstueck"));
    EXPECT_EQ(g.cellText(stueck, 3), u"Neuacker"_s) << "the file's name";
    // The new field piece has no record yet, so the plot's line refers to it by its place in the
    // layer and its number, "1 (901)".
    EXPECT_EQ(g.cellText(schlag, 0), text("imNeuenFeldstueck").arg(u"1 (901)"_s)) << "the field-piece layer's first feature, with its number";
    // The two ticks depend on each other in one direction: the plot's stays locked until the field
    // piece it lies in is to be created, as otherwise it would have nothing to belong to.
    driver.chooseGridCell(f.grdVorschau, schlag, 0);
    EXPECT_FALSE(f.chkNeu.enabled()) << "its field piece is not ticked yet";
    EXPECT_FALSE(f.chkNeuFeldstueck.enabled()) << "a plot is no field piece";
    driver.chooseGridCell(f.grdVorschau, stueck, 0);
    ASSERT_TRUE(f.chkNeuFeldstueck.enabled());
    driver.click(f.chkNeuFeldstueck);
    EXPECT_EQ(g.cellText(stueck, 12), text("haken"));
    driver.chooseGridCell(f.grdVorschau, schlag, 0);
    ASSERT_TRUE(f.chkNeu.enabled());
    driver.click(f.chkNeu);
    EXPECT_TRUE(g.cellText(schlag, 13).endsWith(u"Silomais"_s)) << g.cellText(schlag, 13).toStdString();
    // The field piece's tick taken back takes the plot's with it.
    driver.chooseGridCell(f.grdVorschau, stueck, 0);
    // The row of the field piece stays selected for both clicks: the first takes its tick and the
    // plot's away, the second brings back only its own. The plot therefore has to be chosen and
    // ticked once more.
    driver.click(f.chkNeuFeldstueck);
    EXPECT_TRUE(g.cellText(schlag, 12).isEmpty());
    driver.click(f.chkNeuFeldstueck);
    driver.chooseGridCell(f.grdVorschau, schlag, 0);
    driver.click(f.chkNeu);

    // Two polygons, one field piece and one plot. Nothing existing is replaced, so the result is
    // the only box.
    EXPECT_EQ(importieren(f), Importmeldung(f, u"SCHLAEGE.shp"_s, 2, 1, 1));
    EXPECT_EQ(CLng(db.openRecordset(u"Select count(*) from Feldstücke"_s)->Fields(0).Value()), felder + 1);
    auto neu = db.openRecordset(u"Select Lnummer, bezeichnung, fläche from Feldstücke where MFANummer = 901"_s);
    ASSERT_FALSE(neu->IsEOF());
    EXPECT_EQ(Trim(CStr(neu->Fields(1).Value())), u"Neuacker"_s);
    EXPECT_NEAR(CDbl(neu->Fields(2).Value()), 1.5, 1e-9);
    // The key given to the new field piece ties the plot and the polygon to it in the two checks
    // that follow.
    const Variant lnummer = neu->Fields(0).Value();
    EXPECT_EQ(CLng(db.openRecordset(u"Select count(*) from Anbau where Jahr = 2026 and Feldstück = ? and MFASchlagnummer = 1"_s,
                                    {lnummer})->Fields(0).Value()),
              1);
    EXPECT_EQ(CLng(db.openRecordset(u"Select count(*) from Geometrien where Jahr = 2026 and Feldstück = ? and Anbau = 0 and Kennung = 'AT-901'"_s,
                                    {lnummer})->Fields(0).Value()),
              1);
}

// Plots alone that name a field piece the farm lacks: its tick stands on the first plot's line, and the other plot
// can be ticked once it is set.
TEST_F(GeometrieImportierenTest, PlotsAloneNamingAFieldPieceTheFarmLacksMakeItOnTheFirstPlotsTick)
{
    // This file has no layer of field pieces beside it, so 905 is known only from the plots' own
    // column.
    const QString pfad = folders.dataDir() + u"/nurschlaege.shp"_s;
    geo::writeLayer(pfad, u"ESRI Shapefile"_s, u"nurschlaege"_s, geo::CoordinateSystem::austriaLambert(),
                    {u"FS_NR"_s, u"SL_NR"_s, u"KULTURCODE"_s, u"SL_FLAECHE"_s},
                    {{0, {u"905"_s, u"1"_s, u"411"_s, u"0.5"_s}, Antragsquadrat(710000, 0.5)},
                     {1, {u"905"_s, u"2"_s, u"411"_s, u"0.7"_s}, Antragsquadrat(711000, 0.7)}},
                    {});
    GeometrieImportieren& f = oeffnen(pfad);
    driver.click(f.cmdVorschau);
    ASSERT_EQ(driver.boxCount(), 0) << letzteMeldung().toStdString();
    const auto text = [&](const char* teil) { return TextHolen(f.name(), u"grdVorschau"_s, QString::fromUtf8(teil), u"text"_s); };
    const Grid& g = f.grdVorschau;
    ASSERT_GE(g.rowCount(), 2);
    EXPECT_EQ(g.cellText(0, 0), text("ohneFeldstueckUndSchlag"));
    // The second line refers to the first as "1 (905/1)", so the field piece is offered once and
    // not once for each plot.
    EXPECT_EQ(g.cellText(1, 0), text("imFeldstueckVon").arg(u"1 (905/1)"_s)) << "the file's first plot, with its numbers";
    driver.chooseGridCell(f.grdVorschau, 1, 0);
    EXPECT_FALSE(f.chkNeuFeldstueck.enabled()) << "the field piece stands on the first plot's line";
    EXPECT_FALSE(f.chkNeu.enabled());
    // The field piece's tick comes first, then the plot's on the same line; only then does the
    // second plot's line open.
    driver.chooseGridCell(f.grdVorschau, 0, 0);
    driver.click(f.chkNeuFeldstueck);
    driver.click(f.chkNeu);
    driver.chooseGridCell(f.grdVorschau, 1, 0);
    ASSERT_TRUE(f.chkNeu.enabled());
    driver.click(f.chkNeu);

    // Two polygons, one field piece and two plots: the new field piece gets no polygon of its own
    // here.
    EXPECT_EQ(importieren(f), Importmeldung(f, u"nurschlaege.shp"_s, 2, 1, 2));
    auto neu = db.openRecordset(u"Select Lnummer, fläche from Feldstücke where MFANummer = 905"_s);
    ASSERT_FALSE(neu->IsEOF());
    // The file gives no area for the field piece, so it has that of its plots, 0.5 + 0.7 = 1.2 ha.
    // The narrow tolerance only allows for the rounding of the sum.
    EXPECT_NEAR(CDbl(neu->Fields(1).Value()), 1.2, 1e-9);
    EXPECT_EQ(CLng(db.openRecordset(u"Select count(*) from Anbau where Jahr = 2026 and Feldstück = ?"_s, {neu->Fields(0).Value()})
                       ->Fields(0).Value()),
              2);
}

// The download unpacked by hand: a shapefile chosen in its folder offers the other set beside it, and the rows keep
// the set's file name.
TEST_F(GeometrieImportierenTest, AShapefileChosenInItsFolderBringsTheOtherSetsOfTheFolder)
{
    // Besides the archive, the helper leaves the two sets unpacked in the folder "satz", which is
    // what this test opens.
    ASSERT_EQ(Antragsarchiv(folders.dataDir(), schlaege).size(), 2u);
    GeometrieImportieren& f = oeffnen(folders.dataDir() + u"/satz/SCHLAEGE_2026.shp"_s);
    ASSERT_EQ(driver.boxCount(), 0) << letzteMeldung().toStdString();
    ASSERT_EQ(f.cboEbene.listCount(), 2);
    EXPECT_EQ(f.cboEbene.text(), u"SCHLAEGE_2026"_s) << "the set chosen is the layer chosen";
    EXPECT_EQ(f.cboFeldstueckebene.text(), u"FELDSTUECKE_2026"_s);
    driver.click(f.cmdVorschau);
    ASSERT_TRUE(f.vorschau().has_value());
    // The name kept is that of the file chosen, although the preview also reads the field pieces
    // from the set beside it.
    EXPECT_EQ(f.vorschau()->quelldatei, u"SCHLAEGE_2026.shp"_s);

    // Field pieces alone leave no layer to come with them.
    driver.click(f.optFeldstuecke);
    EXPECT_EQ(f.cboFeldstueckebene.listCount(), 1);
    EXPECT_FALSE(f.cboFeldstueckebene.enabled());
}

// A download whose field piece of two plots comes with one of them: the other keeps its polygon of the sample farm,
// far from the field piece's new one, and the import asks before whether to remove it; "Abbrechen" writes nothing,
// "Ja" removes it with the import.
TEST_F(GeometrieImportierenTest, AKeptPlotOutsideItsFieldPiecesNewPolygonIsOfferedForRemoval)
{
    // Finds the first field piece number that occurs exactly twice and takes both its plots. With
    // the numbers 3, 5, 5 the loop passes over 3, takes the first 5 because it counts two, and
    // then the second because it equals the first. Entry 0 goes into the file, entry 1 is the plot
    // left out.
    std::vector<Antragsschlag> zwei;
    for (const Antragsschlag& s : schlaege)
        if (zwei.empty() ? std::count_if(schlaege.cbegin(), schlaege.cend(), [&](const Antragsschlag& t) { return t.mfa == s.mfa; }) == 2
                         : s.mfa == zwei[0].mfa)
            zwei.push_back(s);
    ASSERT_EQ(zwei.size(), 2u) << "the sample farm has a field piece of two plots";
    // Without a stored polygon the second plot would have nothing that could be kept or removed.
    ASSERT_FALSE(GespeichertesPolygon(db, zwei[1].anbau).isEmpty());
    const QString ordner = folders.dataDir() + u"/satz"_s;
    QDir().mkpath(ordner);
    geo::writeLayer(ordner + u"/FELDSTUECKE.shp"_s, u"ESRI Shapefile"_s, u"FELDSTUECKE"_s, geo::CoordinateSystem::austriaLambert(), {u"FS_NR"_s},
                    {{0, {QString::number(zwei[0].mfa)}, Antragsquadrat(600000, Antragsflaeche(zwei[0].feldstueckflaeche))}});
    // The plot's square is put at the same position as its field piece's, so the plot in the file
    // is inside and only the one left out can be outside.
    geo::writeLayer(ordner + u"/SCHLAEGE.shp"_s, u"ESRI Shapefile"_s, u"SCHLAEGE"_s, geo::CoordinateSystem::austriaLambert(),
                    {u"FS_NR"_s, u"SL_NR"_s},
                    {{0, {QString::number(zwei[0].mfa), QString::number(zwei[0].schlag)}, Antragsquadrat(600000, Antragsflaeche(zwei[0].flaeche))}});
    GeometrieImportieren& f = oeffnen(ordner + u"/SCHLAEGE.shp"_s);
    ASSERT_EQ(f.cboFeldstueckebene.text(), u"FELDSTUECKE"_s);
    driver.click(f.cmdVorschau);
    ASSERT_TRUE(f.vorschau().has_value());
    const QString name = Trim(CStr(db.openRecordset(u"Select bezeichnung from Feldstücke where Lnummer = ?"_s, {zwei[1].feldstueck})->Fields(0).Value()));
    // The question names the plot by both numbers and the name of its field piece.
    const QString frage = TextHolen(f.name(), u"cmdImportieren"_s, u"ausserhalb"_s, u"text"_s).arg(u"%1/%2 %3"_s.arg(zwei[1].mfa).arg(zwei[1].schlag).arg(name));
    // A function rather than a number, as the count has to be taken after the import.
    const auto polygonDesZweiten = [&] { return geometrien(u"Anbau = %1"_s.arg(zwei[1].anbau)); };

    // Cancelling at the first question ends the import, so a single box appears, as `importieren`
    // expects. This also shows that the removal is asked about before anything else.
    driver.answer(msg::Cancel);
    importieren(f);
    EXPECT_EQ(letzteMeldung(), frage);
    EXPECT_EQ(geometrien(u"Quelldatei = 'SCHLAEGE.shp'"_s), 0) << "Abbrechen writes nothing";

    // One Yes is for removing the plot outside, the other for replacing the polygons of the year.
    driver.answer(msg::Yes);
    driver.answer(msg::Yes);
    driver.click(f.cmdImportieren);
    EXPECT_EQ(polygonDesZweiten(), 0) << "the kept plot outside its field piece removed";
    EXPECT_EQ(geometrien(u"Quelldatei = 'SCHLAEGE.shp'"_s), 2) << "the field piece and its plot written";
}

TEST_F(GeometrieImportierenTest, AFileWithoutACoordinateSystemAsksForOne)
{
    GeometrieImportieren& f = oeffnen(eamaDatei(false));
    ASSERT_TRUE(f.cboSystem.enabled());
    ASSERT_EQ(f.cboSystem.listCount(), 4);
    // No system is preselected, so the user has to make a choice rather than accept a guess.
    EXPECT_EQ(f.cboSystem.listIndex(), -1);
    driver.click(f.cmdVorschau);
    // The preview refuses to run and names the file, and no half-made preview is left behind.
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(letzteMeldung(), TextHolen(f.name(), u"cboSystem"_s, u"fehlt"_s, u"text"_s).arg(u"schlaege.shp"_s));
    EXPECT_FALSE(f.vorschau().has_value());

    // Entry 0 is the system the squares were drawn in, so the area measured afterwards must come
    // out as it was written.
    driver.chooseListEntry(f.cboSystem, 0);
    EXPECT_EQ(f.cboSystem.itemData(0), geo::CoordinateSystem::austriaLambert().epsg());
    driver.click(f.cmdVorschau);
    // Still the one box from before: the second preview raised no message.
    EXPECT_EQ(driver.boxCount(), 1) << letzteMeldung().toStdString();
    ASSERT_TRUE(f.vorschau().has_value());
    EXPECT_NEAR(*f.vorschau()->zeilen[1].polygonflaeche, Antragsflaeche(schlaege[1].flaeche), 1e-4) << "measured in the system chosen";
}

// Another file chosen shows its own layers and columns and throws the preview of the first away.
TEST_F(GeometrieImportierenTest, AnotherFileShowsItsOwnLayerAndDropsThePreview)
{
    GeometrieImportieren& f = oeffnen(eamaDatei());
    driver.click(f.cmdVorschau);
    ASSERT_TRUE(f.vorschau().has_value());
    // The tick is set on purpose, so that it can be seen to go when the next file is chosen.
    driver.click(f.chkEntfernen);
    ASSERT_EQ(f.chkEntfernen.value(), 1);
    const QString andere = folders.dataDir() + u"/feldstuecke.gpkg"_s;
    // The feature has the number 1, because a GeoPackage counts its features from 1 where a
    // shapefile starts with 0.
    geo::writeLayer(andere, u"GPKG"_s, u"feldstuecke"_s, geo::CoordinateSystem::austriaLambert(), {u"FLIK"_s, u"FS_NR"_s},
                    {{1, {u"DEBYLI0000000001"_s, QString::number(schlaege[0].mfa)}, Antragsquadrat(600000, 1.0)}});
    // The file is chosen in the window already open, not through `oeffnen`, since what has to be
    // seen is how the old contents are dropped.
    driver.answerFile(andere);
    driver.click(f.cmdDatei);
    EXPECT_EQ(f.chkEntfernen.value(), 0) << "each file starts without removing what it does not match";
    EXPECT_EQ(driver.boxCount(), 0) << letzteMeldung().toStdString();
    ASSERT_EQ(f.cboEbene.listCount(), 1);
    EXPECT_EQ(f.cboEbene.list(0), u"feldstuecke"_s);
    EXPECT_EQ(f.cboKennung.text(), u"FLIK"_s);
    EXPECT_TRUE(f.optFeldstuecke.value()) << "a layer without a plot column is one of field pieces";
    EXPECT_FALSE(f.vorschau().has_value());
    EXPECT_FALSE(f.cmdImportieren.enabled());
}

// Two field pieces carrying each other's number in the file, each lying on the other's plot of the sample farm:
// both lines say so, stand unticked, and only the one ticked is written.
TEST_F(GeometrieImportierenTest, SwappedNumbersAreToldAsAContradictionAndWrittenOnlyWhereTicked)
{
    ASSERT_GE(schlaege.size(), 2u);
    // Two plots of one field piece would share their number, and nothing could be swapped.
    ASSERT_NE(schlaege[0].feldstueck, schlaege[1].feldstueck);
    // The stored polygons are used because the contradiction rests on where a feature lies;
    // squares placed elsewhere would lie on neither field piece.
    const geo::Geometry erstes = GespeichertesPolygon(db, schlaege[0].anbau), zweites = GespeichertesPolygon(db, schlaege[1].anbau);
    ASSERT_FALSE(erstes.isEmpty());
    ASSERT_FALSE(zweites.isEmpty());
    const QString datei = folders.dataDir() + u"/vertauscht.gpkg"_s;
    // The first feature has the first field piece's number with the second's polygon, and the
    // second feature the reverse.
    geo::writeLayer(datei, u"GPKG"_s, u"feldstuecke"_s, erstes.system, {u"FS_NR"_s},
                    {{1, {QString::number(schlaege[0].mfa)}, zweites}, {2, {QString::number(schlaege[1].mfa)}, erstes}});
    GeometrieImportieren& f = oeffnen(datei);
    ASSERT_TRUE(f.optFeldstuecke.value());
    driver.click(f.cmdVorschau);
    ASSERT_EQ(driver.boxCount(), 0) << letzteMeldung().toStdString();
    const auto text = [&](const char* teil) { return TextHolen(f.name(), u"grdVorschau"_s, QString::fromUtf8(teil), u"text"_s); };
    const QString name = Trim(CStr(db.openRecordset(u"Select bezeichnung from Feldstücke where Lnummer = ?"_s, {schlaege[1].feldstueck})
                                        ->Fields(0).Value()));
    // Three reasons are joined into one text: the number in the file, the field piece the polygon
    // really lies on, and the two areas, the polygon's before the recorded one, with two places.
    EXPECT_EQ(f.grdVorschau.cellText(0, 0),
              text("widerspruechlich").arg(text("widerspruchNummer").arg(schlaege[0].mfa) + u", "_s
                                           + text("widerspruchLage").arg(u"%1 %2"_s.arg(schlaege[1].mfa).arg(name)) + u", "_s
                                           + text("widerspruchFlaeche").arg(FormatNumber(schlaege[1].flaeche, 2), FormatNumber(schlaege[0].flaeche, 2))))
        << "the number, the field piece it lies on, and its area so unlike";
    // The caption ends with the number of contradicted lines, here both.
    EXPECT_TRUE(f.lblVorschau.caption().endsWith(TextHolen(f.name(), u"lblVorschau"_s, u"widerspruechlich"_s, u"text"_s).arg(2)))
        << f.lblVorschau.caption().toStdString();
    // The map beside the list: the two features filled as contradicted over the farm's field pieces in outline, and a
    // click on the second's shape selects its line.
    ASSERT_EQ(f.mapVorschau.shapes().size(), 2u);
    // Both shapes share one colour, so the legend needs a single entry.
    EXPECT_EQ(f.mapVorschau.shapes()[0].fill, f.mapVorschau.shapes()[1].fill);
    EXPECT_EQ(f.mapVorschau.legend().size(), 1u);
    EXPECT_EQ(f.mapVorschau.outlines().size(), size_t(geometrien(u"Anbau = 0"_s)));
    const MapSurface::Shape& zweite = f.mapVorschau.shapes()[1];
    ASSERT_EQ(zweite.id, 2);
    // The click takes the way a user's would: a point of the second shape is turned from map
    // coordinates into pixels by the surface's own transform. The shape's number is 2 while its
    // row is 1, so the check below also covers the step from one to the other.
    app().input().mapAction(f.mapVorschau, MapSurface::Action::Click, f.mapVorschau.transform().toPixels(Beschriftungspunkt(zweite.rings)));
    EXPECT_EQ(f.grdVorschau.row(), 1) << "the click selects the shape's line";
    EXPECT_EQ(f.mapVorschau.selectedIds(), std::vector<int>{2});
    driver.chooseGridCell(f.grdVorschau, 0, 0);
    EXPECT_TRUE(f.chkWiderspruch.enabled());
    EXPECT_EQ(f.chkWiderspruch.value(), 0) << "a contradicted line stands unticked";

    const int vorher = geometrien(u"Anbau = 0"_s);
    // With no line ticked the import ends in one message and asks nothing.
    importieren(f);
    EXPECT_EQ(geometrien(u"Anbau = 0 and Quelldatei = 'vertauscht.gpkg'"_s), 0) << "nothing written without a tick";
    // The preview is made afresh and only the second line ticked, so exactly one polygon may come
    // from the file.
    driver.click(f.cmdVorschau);
    driver.chooseGridCell(f.grdVorschau, 1, 0);
    driver.click(f.chkWiderspruch);
    // Only the first five characters are compared, so the check doesn't depend on what the rest of
    // the cell says once the line is ticked.
    EXPECT_TRUE(f.grdVorschau.cellText(1, 0).startsWith(text("widerspruechlich").left(5)));
    driver.answer(msg::Yes);
    driver.click(f.cmdImportieren);
    // One polygon replaces another, so the count stays the same, and the source file's name has to
    // show that something was written.
    EXPECT_EQ(geometrien(u"Anbau = 0"_s), vorher) << "the field piece's polygon replaced";
    EXPECT_EQ(geometrien(u"Anbau = 0 and Quelldatei = 'vertauscht.gpkg'"_s), 1) << "the ticked line alone";
}

// A file the import cannot take is told with its name and what is wrong, and the farm keeps what it had.
TEST_F(GeometrieImportierenTest, ABadFileIsToldByItsNameAndNothingIsWritten)
{
    // Plots and field pieces are counted together, so nothing written of either kind can escape.
    const int vorher = geometrien(u"1 = 1"_s);
    const QString kaputt = folders.dataDir() + u"/kaputt.geojson"_s;
    {
        // The block ends the file's life, which closes it and writes it out before the import
        // opens it.
        QFile datei(kaputt);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        // The text breaks off inside the list of features and so is no complete JSON.
        datei.write("{\"type\": \"FeatureCollection\", \"features\": [");
    }
    const QString punkte = folders.dataDir() + u"/punkte.geojson"_s;
    // This file can be read and has the expected columns, but its only geometry is a point, which
    // has no area. Its fault shows only in the preview.
    geo::writeLayer(punkte, u"GeoJSON"_s, u"punkte"_s, geo::CoordinateSystem::wgs84(), {u"FS_NR"_s, u"SL_NR"_s},
                    {{0, {u"1"_s, u"1"_s}, geo::fromWkt(u"POINT (15.5 48.2)"_s, geo::CoordinateSystem::wgs84())}});
    struct Fall {
        QString datei;
        geo::GeoProblem problem;
        bool vorschau;   // whether the file opens and only its preview fails
    };
    for (const Fall& fall : {Fall{kaputt, geo::GeoProblem::FileUnreadable, false}, Fall{punkte, geo::GeoProblem::NoAreas, true}}) {
        SCOPED_TRACE(fall.datei.toStdString());
        // Each case starts without boxes, so that one message can be demanded for each.
        driver.clearBoxes();
        GeometrieImportieren& f = oeffnen(fall.datei);
        if (fall.vorschau) {
            ASSERT_EQ(driver.boxCount(), 0) << letzteMeldung().toStdString();
            driver.chooseListEntry(f.cboFeldstueck, 1);
            driver.click(f.optFeldstuecke);
            driver.click(f.cmdVorschau);
        }
        ASSERT_EQ(driver.boxCount(), 1);
        const QString name = QFileInfo(fall.datei).fileName();
        // Only the start is compared, since the error built here has no detail of its own while
        // the real one may add some.
        EXPECT_TRUE(letzteMeldung().startsWith(GeofehlerText(geo::GeoError(fall.problem, fall.datei, QString())).trimmed()))
            << letzteMeldung().toStdString();
        EXPECT_TRUE(letzteMeldung().contains(name));
        EXPECT_FALSE(f.vorschau().has_value());
        EXPECT_FALSE(f.cmdImportieren.enabled());
        EXPECT_EQ(geometrien(u"1 = 1"_s), vorher);
        // The window is unloaded so that the next case doesn't go on with this one's state.
        f.Unload();
    }
}

// A shapefile set whose parts do not fit is refused as it is opened, naming its fault, and the farm stays byte for
// byte: a .dbf of another set's two records beside three shapes, and a .dbf that is no table.
TEST_F(GeometrieImportierenTest, AShapefileSetWhosePartsDoNotFitIsRefusedNamingThemAndNothingIsWritten)
{
    // Reads a whole file, used both to borrow a foreign .dbf and to compare the farm's database
    // before and after.
    const auto bytes = [](const QString& pfad) {
        QFile f(pfad);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    const QString dreiSchlaege = eamaDatei();
    // The second set has the same base name but its own folder, so it doesn't overwrite the first.
    const QString zweiSchlaege = folders.dataDir() + u"/zwei/schlaege.shp"_s;
    QDir().mkpath(QFileInfo(zweiSchlaege).path());
    geo::writeLayer(zweiSchlaege, u"ESRI Shapefile"_s, u"schlaege"_s, geo::CoordinateSystem::austriaLambert(), {u"SL_NR"_s}, {{0, {u"1"_s}, Antragsquadrat(600000, 1.0)},
                                                                                     {1, {u"2"_s}, Antragsquadrat(600500, 1.0)}});
    // `replace` changes the string it is called on, so it works on a copy and the path of the
    // shapefile stays as it is.
    const QString dbf = QString(dreiSchlaege).replace(u".shp"_s, u".dbf"_s);
    // Comparing the bytes is stricter than counting rows: any write to the farm's file would show,
    // in whichever table.
    const QByteArray betriebVorher = bytes(Betriebspfad());
    // Each case gives the contents put into the .dbf and the error expected for it, including the
    // values its message names.
    struct Fall {
        const char* name;
        QByteArray dbf;
        geo::GeoError fehler;
    };
    // In the first case the set has three shapes and two records, which the message names as 3 and
    // 2. In the second the .dbf is present but isn't a table, and the set is treated as if that
    // part were missing.
    const Fall faelle[] = {
        {"two records", bytes(QString(zweiSchlaege).replace(u".shp"_s, u".dbf"_s)),
         geo::GeoError(geo::GeoProblem::RecordCountsDiffer, dreiSchlaege, QString(), -1, {u"3"_s, u"2"_s})},
        {"no table", "kaputt", geo::GeoError(geo::GeoProblem::MissingPart, dreiSchlaege, QString(), -1, {u".dbf"_s})},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        {
            // The file is emptied before writing, so nothing of the previous case's table is left
            // behind the new contents, and it is closed at the end of the block before the import
            // reads it.
            QFile f(dbf);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(fall.dbf);
        }
        driver.clearBoxes();
        GeometrieImportieren& f = oeffnen(dreiSchlaege);
        ASSERT_EQ(driver.boxCount(), 1);
        EXPECT_TRUE(letzteMeldung().startsWith(GeofehlerText(fall.fehler).trimmed())) << letzteMeldung().toStdString();
        // The refusal comes when the file is opened, so no layer is offered and the test never
        // gets to a preview.
        EXPECT_EQ(f.cboEbene.listCount(), 0);
        EXPECT_FALSE(f.cmdImportieren.enabled());
        EXPECT_EQ(bytes(Betriebspfad()), betriebVorher);
        f.Unload();
    }
}

// Two plots drawn over each other show in the check list; a double click there shows the plot on the map, both
// plots marked, and "Öffnen" opens its cropping record.
TEST_F(GeometrieImportierenTest, TheCheckListNamesAnOverlapWhichADoubleClickShowsOnTheMapAndOpenOpens)
{
    // The sample farm's own polygons are cleared first, so that the two drawn here are the ones
    // that overlap.
    KartengeometrieLeeren(db);
    const std::vector<Kartenschlag> s = Kartenschlaege(db);
    ASSERT_GE(s.size(), 2u);
    Kartengeometrie(db, s[0].anbau, s[0].feldstueck, 600000, 400000);
    // The second polygon starts 100 m further east. Both are 200 m square, so a strip of 100 m by
    // 200 m is shared, 20000 m² or 2 ha.
    Kartengeometrie(db, s[1].anbau, s[1].feldstueck, 600100, 400000);

    // The map's button opens the list on the map's year.
    Karte& karte = app().form<Karte>();
    karte.Show();
    karte.jahrWaehlen(2026);
    driver.click(karte.cmdPruefliste);
    Geometriepruefliste* liste = app().loadedForm<Geometriepruefliste>();
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->cboJahr.text(), u"2026"_s);
    int zeile = -1;
    // The list may hold other findings too, so the overlap is searched by its kind and not
    // expected in a certain row.
    for (int i = 0; i < liste->befunde().size(); ++i)
        if (liste->befunde()[i].art == Geometriebefund::Ueberlappung)
            zeile = i;
    ASSERT_GE(zeile, 0) << liste->befunde().size() << " findings";
    const Geometriemangel& m = liste->befunde()[zeile];
    EXPECT_NEAR(m.flaeche, 2.0, 1e-6) << "100 m by 200 m shared";
    EXPECT_EQ(liste->grdBefunde.cellText(zeile, 0), TextHolen(liste->name(), u"grdBefunde"_s, u"ueberlappung"_s, u"text"_s));

    // A double click shows the faulty plot on the map, in the middle of its view and marked.
    driver.chooseGridCell(liste->grdBefunde, zeile, 0);
    // The double click acts on the selected row, which therefore has to be chosen first.
    driver.dblClick(liste->grdBefunde);
    ASSERT_EQ(app().activeForm(), &karte);
    // Only the plot the finding belongs to is selected, whereas the marks must include the other
    // plot of the overlap as well.
    EXPECT_EQ(karte.modell().auswahl(), std::vector<int>{m.anbau});
    const std::vector<int>& markiert = karte.mapKarte.markedIds();
    EXPECT_NE(std::find(markiert.begin(), markiert.end(), m.anbau), markiert.end());
    EXPECT_NE(std::find(markiert.begin(), markiert.end(), m.anderer), markiert.end());
    // The middle of the view in pixels is turned back into map coordinates, to be compared with
    // the middle of the plot.
    const QPointF mitte = karte.modell().ansicht().toDrawing(QPointF(karte.modell().groesse().width() / 2,
                                                                     karte.modell().groesse().height() / 2));
    // Which of the two plots the finding names first isn't laid down here, so the expected middle
    // follows from it: 600100 for the plot starting at 600000, and 600200 for the one 100 m
    // further east.
    const QPointF erwartet = m.anbau == s[0].anbau ? QPointF(600100, 400100) : QPointF(600200, 400100);
    EXPECT_NEAR(mitte.x(), erwartet.x(), 1e-6);
    EXPECT_NEAR(mitte.y(), erwartet.y(), 1e-6);

    // "Öffnen" opens its cropping record.
    driver.click(liste->cmdOeffnen);
    AnbauplanDetails* editor = app().loadedForm<AnbauplanDetails>();
    ASSERT_NE(editor, nullptr) << letzteMeldung().toStdString();
    ASSERT_NE(app().loadedForm<Anbauplan>(), nullptr);
    EXPECT_EQ(app().loadedForm<Anbauplan>()->aktuellerSchluessel(), m.anbau);
    EXPECT_EQ(driver.boxCount(), 0) << letzteMeldung().toStdString();
}

// The field pieces and the cropping plan open the map, the import and the check list on their kind and year.
TEST_F(GeometrieImportierenTest, TheFieldPiecesAndTheCroppingPlanOpenTheMapWindows)
{
    // The class in front is needed, because the fixture's own `oeffnen` takes a file and hides the
    // base class's template.
    frmFeldstuecke& feldstuecke = StammdatenTest::oeffnen<frmFeldstuecke>(u"Feldstücke"_s);
    ASSERT_TRUE(feldstuecke.cmdKarte.enabled());
    driver.click(feldstuecke.cmdKarte);
    ASSERT_NE(app().loadedForm<Karte>(), nullptr);
    EXPECT_TRUE(app().loadedForm<Karte>()->feldstueckeGezeigt());
    driver.click(feldstuecke.cmdGeometrieImportieren);
    ASSERT_NE(app().loadedForm<GeometrieImportieren>(), nullptr);
    EXPECT_TRUE(app().loadedForm<GeometrieImportieren>()->optFeldstuecke.value());
    driver.click(feldstuecke.cmdGeometriePruefen);
    EXPECT_NE(app().loadedForm<Geometriepruefliste>(), nullptr);
    // The map and the import window are closed before the second half. Otherwise the checks there
    // would find the windows the field pieces opened and would say nothing about the cropping
    // plan's buttons.
    app().loadedForm<Karte>()->Unload();
    app().loadedForm<GeometrieImportieren>()->Unload();

    Anbauplan& plan = app().form<Anbauplan>();
    plan.Show();
    // A year other than the 2026 used elsewhere, so that a map opening on a fixed year would be
    // noticed.
    int jahr2025 = -1;
    for (int i = 0; i < plan.cbojahr.listCount(); ++i)
        if (plan.cbojahr.itemData(i) == 2025)
            jahr2025 = i;
    ASSERT_GE(jahr2025, 0);
    driver.chooseListEntry(plan.cbojahr, jahr2025);
    ASSERT_TRUE(plan.cmdKarte.enabled());
    driver.click(plan.cmdKarte);
    ASSERT_NE(app().loadedForm<Karte>(), nullptr);
    // The same map window now has to show plots instead of field pieces, as it was opened from the
    // cropping plan; the import window follows suit below.
    EXPECT_FALSE(app().loadedForm<Karte>()->feldstueckeGezeigt());
    EXPECT_EQ(app().loadedForm<Karte>()->gewaehltesJahr(), 2025) << "the plan's year";
    driver.click(plan.cmdGeometrieImportieren);
    ASSERT_NE(app().loadedForm<GeometrieImportieren>(), nullptr);
    EXPECT_TRUE(app().loadedForm<GeometrieImportieren>()->optSchlaege.value());
    EXPECT_EQ(driver.boxCount(), 0) << letzteMeldung().toStdString();
}

} // namespace
} // namespace fq::test
