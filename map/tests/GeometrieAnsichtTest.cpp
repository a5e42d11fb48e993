// The geometry import and the check list in the real view on a 1366 × 768 screen, on the sample farm: each stands
// whole in the work area, the import with the preview of a small eAMA download (its field pieces and plots) and the
// check list with two plots drawn over each other and a third in an unknown coordinate system, whose line a double
// click of the mouse shows on the map (karte-befund.png). Their pictures go to build/screenshots/geometrieimport.png
// and build/screenshots/geometriepruefliste.png.

#include "map/Karte.h"
#include "map/GeometrieImportieren.h"
#include "map/Geometriepruefliste.h"
#include "map/tests/Kartenansicht.h"
#include "map/tests/Kartenbetrieb.h"
#include "platform/geo/GeoFile.h"
#include "ui/Texte.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFontMetrics>
#include <algorithm>
#include <numeric>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

using GeometrieAnsicht = Kartenansicht;

TEST_F(GeometrieAnsicht, TheImportStandsWholeWithItsPreview)
{
    if (!AufBildschirm(QSize(1366, 768)))
        return;
    hauptfensterZeigen();
    ASSERT_EQ(Antragsarchiv(folders.dataDir(), Antragsschlaege(db)).size(), 2u);

    GeometrieImportieren& f = static_cast<GeometrieImportieren&>(FensterLaden(view.app(), u"GeometrieImportieren"_s));
    view.run([&] {
        f.Show();
        f.vorbelegen(2026, false);
        f.dateiOeffnen(folders.dataDir() + u"/eama.zip"_s);
        f.cboEbene.setListIndex(1);
        f.cmdVorschau.press();
    });
    ASSERT_TRUE(f.vorschau().has_value());
    EXPECT_EQ(f.cboFeldstueckebene.text(), u"FELDSTUECKE_2026"_s);
    QWidget* tabelle = view.widget(f.grdVorschau);
    ASSERT_NE(tabelle, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tabelle->window()));
    EXPECT_TRUE(ganzImArbeitsbereich(f.grdVorschau));
    EXPECT_GT(tabelle->height(), 150) << "the preview takes the window's room";
    FensterZeichnen();
    BildschirmAufnehmen(u"geometrieimport"_s);
}

// A download of the sample farm's own polygons whose first two field pieces carry each other's number and whose
// third is numbered anew: the first two lines contradicted, the third matched by its location
// (build/screenshots/geometrieimport-widerspruch.png).
TEST_F(GeometrieAnsicht, ContradictedMatchesStandUntickedBesideTheLocationsOwn)
{
    if (!AufBildschirm(QSize(1366, 768)))
        return;
    hauptfensterZeigen();
    const std::vector<Antragsschlag> schlaege = Antragsschlaege(db);
    ASSERT_GE(schlaege.size(), 3u);
    QList<geo::Geometry> polygone;
    for (int i = 0; i < 3; ++i)
        polygone.append(GespeichertesPolygon(db, schlaege[size_t(i)].anbau));
    ASSERT_FALSE(polygone[2].isEmpty());
    const QString datei = folders.dataDir() + u"/vertauscht.gpkg"_s;
    geo::writeLayer(datei, u"GPKG"_s, u"feldstuecke"_s, polygone[0].system, {u"FS_NR"_s},
                    {{1, {QString::number(schlaege[0].mfa)}, polygone[1]}, {2, {QString::number(schlaege[1].mfa)}, polygone[0]},
                     {3, {u"903"_s}, polygone[2]}});
    GeometrieImportieren& f = static_cast<GeometrieImportieren&>(FensterLaden(view.app(), u"GeometrieImportieren"_s));
    view.run([&] {
        f.Show();
        f.vorbelegen(2026, true);
        f.dateiOeffnen(datei);
        f.cmdVorschau.press();
    });
    ASSERT_TRUE(f.vorschau().has_value());
    ASSERT_GE(f.vorschau()->zeilen.size(), 3);
    EXPECT_TRUE(f.vorschau()->zeilen[0].widerspruch.has_value());
    EXPECT_TRUE(f.vorschau()->zeilen[1].widerspruch.has_value());
    EXPECT_EQ(f.vorschau()->zeilen[2].weg, Zuordnungsweg::Lage);
    QWidget* tabelle = view.widget(f.grdVorschau);
    ASSERT_NE(tabelle, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tabelle->window()));
    EXPECT_TRUE(ganzImArbeitsbereich(f.grdVorschau));
    FensterZeichnen();
    BildschirmAufnehmen(u"geometrieimport-widerspruch"_s);
}

// Plots of a German download that their field pieces lack, ticked as new plots: the crop of the use code beside the
// one the user is to choose (build/screenshots/geometrieimport-neu.png).
TEST_F(GeometrieAnsicht, NewPlotsStandTickedWithTheirCrops)
{
    if (!AufBildschirm(QSize(1366, 768)))
        return;
    hauptfensterZeigen();
    const std::vector<Antragsschlag> schlaege = Antragsschlaege(db);
    ASSERT_GE(schlaege.size(), 2u);
    const QString pfad = folders.dataDir() + u"/kulturcodes.shp"_s;
    geo::writeLayer(pfad, u"ESRI Shapefile"_s, u"kulturcodes"_s, geo::CoordinateSystem::austriaLambert(), {u"FS_NR"_s, u"SL_NR"_s, u"KULTURCODE"_s, u"SL_FLAECHE"_s},
                    {{0, {QString::number(schlaege[0].mfa), u"41"_s, u"411"_s, u"1.25"_s}, Antragsquadrat(600000, 1.25)},
                     {1, {QString::number(schlaege[1].mfa), u"42"_s, u"999"_s, u"0.75"_s}, Antragsquadrat(601000, 0.75)}},
                    {});
    GeometrieImportieren& f = static_cast<GeometrieImportieren&>(FensterLaden(view.app(), u"GeometrieImportieren"_s));
    view.run([&] {
        f.Show();
        f.vorbelegen(2026, false);
        f.dateiOeffnen(pfad);
        f.cmdVorschau.press();
        for (int i : {1, 0}) {
            f.grdVorschau.setRow(i);
            f.chkNeu.setValue(1);
        }
    });
    ASSERT_TRUE(f.vorschau().has_value());
    const QString haken = TextHolen(f.name(), u"grdVorschau"_s, u"haken"_s, u"text"_s);
    EXPECT_EQ(f.grdVorschau.cellText(0, 12), haken);
    EXPECT_EQ(f.grdVorschau.cellText(1, 12), haken);
    EXPECT_TRUE(f.grdVorschau.cellText(0, 13).endsWith(u"Silomais"_s));
    EXPECT_TRUE(f.cboKultur.enabled());
    QWidget* tabelle = view.widget(f.grdVorschau);
    ASSERT_NE(tabelle, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tabelle->window()));
    EXPECT_TRUE(ganzImArbeitsbereich(f.cboKultur));
    FensterZeichnen();
    BildschirmAufnehmen(u"geometrieimport-neu"_s);
}

// A layer of some thousand features is read with its count shown under the preview (its picture, taken at the first
// count: build/screenshots/geometrieimport-lesen.png); closing the window stops the reading, and so does a change of
// the year, which leaves no preview and no count behind.
TEST_F(GeometrieAnsicht, AReadingShowsItsCountAndStopsWhenTheWindowIsClosedOrAChoiceChanges)
{
    if (!AufBildschirm(QSize(1366, 768)))
        return;
    hauptfensterZeigen();
    const QString datei = folders.dataDir() + u"/viele.gpkg"_s;
    QList<geo::Feature> viele;
    for (int i = 0; i < 3000; ++i)
        viele.append({i, {QString::number(i / 4 + 1), QString::number(i + 1)}, Antragsquadrat(600000 + 120 * (i % 50), 1.0)});
    geo::writeLayer(datei, u"GPKG"_s, u"schlaege"_s, geo::CoordinateSystem::austriaLambert(), {u"FS_NR"_s, u"SL_NR"_s}, viele);

    for (const bool schliessen : {true, false}) {
        SCOPED_TRACE(schliessen ? "closed" : "another year");
        GeometrieImportieren& f = static_cast<GeometrieImportieren&>(FensterLaden(view.app(), u"GeometrieImportieren"_s));
        QString gezeigt;
        view.run([&] {
            f.Show();
            f.vorbelegen(2026, false);
            f.dateiOeffnen(datei);
            // At the reading's first count the window is pictured, then closed as by Esc or given another year.
            QTimer::singleShot(0, [&] {
                gezeigt = f.lblVorschau.caption();
                FensterZeichnen();
                if (schliessen) {
                    BildschirmAufnehmen(u"geometrieimport-lesen"_s);
                    f.Unload();
                } else {
                    f.cboJahr.setListIndex(f.cboJahr.listIndex() == 0 ? 1 : 0);
                }
            });
            f.cmdVorschau.press();
        });
        EXPECT_EQ(gezeigt, TextHolen(u"GeometrieImportieren"_s, u"lblVorschau"_s, u"lesen"_s, u"text"_s).arg(0).arg(3000));
        // A window closed is gone with its controls: only the application is asked of it.
        if (schliessen) {
            EXPECT_EQ(view.app().loadedForm<GeometrieImportieren>(), nullptr);
            continue;
        }
        EXPECT_TRUE(f.loaded());
        EXPECT_FALSE(f.vorschau().has_value());
        EXPECT_EQ(f.lblVorschau.caption(), QString());
        view.run([&] { f.Unload(); });
    }
}

// A GeoPackage of many views is listed with its count of layers shown under the preview (its picture, taken at the
// first count: build/screenshots/geometrieimport-ebenen.png), and closing the window stops the listing.
TEST_F(GeometrieAnsicht, AListingOfManyLayersShowsItsCountAndStopsWhenTheWindowIsClosed)
{
    if (!AufBildschirm(QSize(1366, 768)))
        return;
    hauptfensterZeigen();
    const QString datei = folders.dataDir() + u"/sichten.gpkg"_s;
    geo::writeLayer(datei, u"GPKG"_s, u"schlaege"_s, geo::CoordinateSystem::austriaLambert(), {u"FS_NR"_s, u"SL_NR"_s},
                    {{1, {u"1"_s, u"1"_s}, Antragsquadrat(600000, 1.0)}});
    {
        sqlite3* gpkg = nullptr;
        ASSERT_EQ(sqlite3_open(datei.toUtf8().constData(), &gpkg), SQLITE_OK);
        QString sql = u"BEGIN;"_s;
        for (int i = 0; i < 60; ++i)
            sql += u"CREATE VIEW s%1 AS SELECT * FROM schlaege; INSERT INTO gpkg_contents (table_name, data_type, identifier, "
                   "srs_id) VALUES ('s%1', 'features', 's%1', 31287); INSERT INTO gpkg_geometry_columns VALUES ('s%1', 'geom', "
                   "'POLYGON', 31287, 0, 0);"_s.arg(i);
        EXPECT_EQ(sqlite3_exec(gpkg, (sql + u"COMMIT"_s).toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(gpkg);
        sqlite3_close(gpkg);
    }
    GeometrieImportieren& f = static_cast<GeometrieImportieren&>(FensterLaden(view.app(), u"GeometrieImportieren"_s));
    QString gezeigt;
    view.run([&] {
        f.Show();
        f.vorbelegen(2026, false);
        // At the listing's first count the window is pictured, then closed as by Esc.
        QTimer::singleShot(0, [&] {
            gezeigt = f.lblVorschau.caption();
            FensterZeichnen();
            BildschirmAufnehmen(u"geometrieimport-ebenen"_s);
            f.Unload();
        });
        f.dateiOeffnen(datei);
    });
    EXPECT_EQ(gezeigt, TextHolen(u"GeometrieImportieren"_s, u"lblVorschau"_s, u"ebenen"_s, u"text"_s).arg(0).arg(61));
    EXPECT_EQ(view.app().loadedForm<GeometrieImportieren>(), nullptr);
}

TEST_F(GeometrieAnsicht, TheCheckListStandsWholeAndADoubleClickOfTheMouseShowsThePlotOnTheMap)
{
    if (!AufBildschirm(QSize(1366, 768)))
        return;
    hauptfensterZeigen();
    KartengeometrieLeeren(db);
    const std::vector<Kartenschlag> s = Kartenschlaege(db);
    ASSERT_GE(s.size(), 2u);
    Kartengeometrie(db, s[0].anbau, s[0].feldstueck, 600000, 400000);
    Kartengeometrie(db, s[1].anbau, s[1].feldstueck, 600100, 400000);
    // A third plot in a coordinate system no one knows: named so, the others checked all the same.
    ASSERT_GE(s.size(), 3u);
    Kartengeometrie(db, s[2].anbau, s[2].feldstueck, 601000, 400000);
    {
        auto rs = db.openRecordset(u"Select * from Geometrien where Anbau = ?"_s, {Variant(s[2].anbau)});
        rs->Edit();
        rs->Fields(u"EPSG"_s).setValue(Variant(std::int32_t(987654)));
        rs->Update();
    }

    Geometriepruefliste& liste = static_cast<Geometriepruefliste&>(FensterLaden(view.app(), u"Geometriepruefliste"_s));
    view.run([&] {
        liste.Show();
        liste.jahrWaehlen(2026);
    });
    ASSERT_FALSE(liste.befunde().isEmpty());
    EXPECT_TRUE(std::any_of(liste.befunde().begin(), liste.befunde().end(),
                            [&](const Geometriemangel& m) { return m.art == Geometriebefund::SystemUnbekannt && m.anbau == s[2].anbau; }));
    EXPECT_TRUE(std::any_of(liste.befunde().begin(), liste.befunde().end(),
                            [](const Geometriemangel& m) { return m.art == Geometriebefund::Ueberlappung; }));
    QWidget* gitter = view.widget(liste.grdBefunde);
    ASSERT_NE(gitter, nullptr);
    // The rows stand in the table's scrolled viewport.
    QWidget* zeilen = nullptr;
    for (QWidget* w : gitter->findChildren<QWidget*>())
        if (w->objectName() == u"qt_scrollarea_viewport"_s && w->isVisible())
            zeilen = w;
    ASSERT_NE(zeilen, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(gitter->window()));
    EXPECT_TRUE(ganzImArbeitsbereich(liste.grdBefunde));
    // The findings' names stand whole in their column, in every language, and every column in the list.
    const std::vector<int> breiten = Spaltenbreiten(view, liste.grdBefunde);
    ASSERT_FALSE(breiten.empty());
    const QFontMetrics schrift(gitter->font());
    for (std::int16_t sprache = 1; sprache <= 5; ++sprache) {
        Sprache = sprache;
        for (const char* befund : {"ungueltig", "abweichung", "ueberlappung", "ausserhalb", "system"}) {
            const QString text = TextHolen(u"Geometriepruefliste"_s, u"grdBefunde"_s, QString::fromLatin1(befund), u"text"_s);
            EXPECT_LE(schrift.horizontalAdvance(text) + 8, breiten[0]) << text.toStdString();
        }
    }
    Sprache = 1;
    EXPECT_LE(std::accumulate(breiten.begin(), breiten.end(), 0), zeilen->width()) << "no column beyond the list's edge";
    FensterZeichnen();
    BildschirmAufnehmen(u"geometriepruefliste"_s);

    // A point in the first row's first cell.
    const QPoint zelle(30, 8);
    QTest::mouseClick(zeilen, Qt::LeftButton, {}, zelle);
    QTest::mouseDClick(zeilen, Qt::LeftButton, {}, zelle);
    QTRY_VERIFY_WITH_TIMEOUT(view.app().loadedForm<Karte>() != nullptr, 5000);
    EXPECT_EQ(view.app().loadedForm<Karte>()->modell().auswahl(), std::vector<int>{liste.befunde().front().anbau});
    FensterZeichnen();
    BildschirmAufnehmen(u"karte-befund"_s);
}

// The import window, normal and maximised, opens its check list: the list comes up in the import's state (in a
// maximised workspace maximised in its place), and the model holds the states the windows show.
class ImportMitPruefliste : public GeometrieAnsicht, public ::testing::WithParamInterface<WindowState> {};

TEST_P(ImportMitPruefliste, OpensItsCheckList)
{
    if (!AufBildschirm(QSize(1366, 768)))
        return;
    hauptfensterZeigen();
    GeometrieImportieren& f = static_cast<GeometrieImportieren&>(FensterLaden(view.app(), u"GeometrieImportieren"_s));
    view.run([&] {
        f.Show();
        f.setWindowState(GetParam());
    });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.widget(f.cmdPruefliste)->window()));
    view.run([&] { f.cmdPruefliste.press(); });
    Geometriepruefliste* liste = view.app().loadedForm<Geometriepruefliste>();
    ASSERT_NE(liste, nullptr);
    QWidget* gitter = view.widget(liste->grdBefunde);
    ASSERT_NE(gitter, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(gitter->isVisible(), 5000);
    FensterZeichnen();
    const auto gezeigt = [&](Control& c) {
        QWidget* w = view.widget(c);
        while (w && !w->inherits("QMdiSubWindow"))
            w = w->parentWidget();
        return w && w->isMaximized() ? WindowState::Maximized : WindowState::Normal;
    };
    EXPECT_EQ(liste->windowState(), GetParam());
    EXPECT_EQ(gezeigt(liste->grdBefunde), liste->windowState());
    EXPECT_EQ(gezeigt(f.cmdPruefliste), f.windowState());
    EXPECT_TRUE(view.widget(liste->grdBefunde)->window()->isVisible());
    BildschirmAufnehmen(GetParam() == WindowState::Maximized ? u"geometriepruefliste-maximiert"_s
                                                             : u"geometriepruefliste-aus-import"_s);
}

INSTANTIATE_TEST_SUITE_P(BeideGroessen, ImportMitPruefliste,
                         ::testing::Values(WindowState::Normal, WindowState::Maximized),
                         [](const auto& info) { return info.param == WindowState::Maximized ? "Maximiert" : "Normal"; });

} // namespace
} // namespace fq::test
