// The printed farm map on the sample farm with square polygons of its own, as a user runs it from the report tree:
// what its page holds (legend, scale bar, labels, farm, year, source, the plot table), the paper of each project, a
// year without geometry, the PDF and the spreadsheet of the table.

#include "map/tests/Kartenbetrieb.h"
#include "platform/report/tests/support/ExportReaders.h"
#include "reports/AusBaum.h"
#include "reports/karte/AusBetriebskarte.h"
#include "reports/tests/support/BerichteTest.h"
#include "platform/os/FileSystem.h"
#include "platform/pages/PageRender.h"
#include "platform/runtime/Conversions.h"
#include "ui/Texte.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

using namespace Qt::StringLiterals;

namespace fq::test {
namespace {

TEST(Kartenblatt, TheScaleBarTakesTheLongestRoundLengthThatFits)
{
    struct Fall {
        double hoechstens;
        double laenge;
        const char* text;
    };
    for (const Fall& f : {Fall{1234, 1000, "1 km"}, Fall{999, 500, "500 m"}, Fall{7.5, 5, "5 m"}, Fall{2, 2, "2 m"},
                          Fall{0.3, 0.2, "0.2 m"}, Fall{4999, 2000, "2 km"}, Fall{0, 0, ""}, Fall{-5, 0, ""}}) {
        SCOPED_TRACE(f.hoechstens);
        EXPECT_DOUBLE_EQ(RundeLaenge(f.hoechstens), f.laenge);
        if (f.laenge > 0)
            EXPECT_EQ(Laengentext(f.laenge), QString::fromUtf8(f.text));
    }
}

// Whether the point lies inside the ring (even-odd).
bool imRing(const std::vector<QPointF>& ring, QPointF p)
{
    bool innen = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        if ((ring[i].y() > p.y()) != (ring[j].y() > p.y())
            && p.x() < (ring[j].x() - ring[i].x()) * (p.y() - ring[i].y()) / (ring[j].y() - ring[i].y()) + ring[i].x())
            innen = !innen;
    return innen;
}

// On paper every plot's number stands inside its polygon, the whole of its text's box as it is turned: squares with
// their numbers level, and strips 40 m wide slanting at 35 degrees whose numbers stand along them; the field
// pieces' outlines are drawn around them, unfilled (its picture build/screenshots/kartenblatt-streifen.png).
TEST(Kartenblatt, EachPlotsNumberStandsInsideItsPolygon)
{
    std::vector<Kartenflaeche> flaechen;
    const double b = 35 * std::numbers::pi / 180;
    const QPointF u(std::cos(b), std::sin(b));
    const QPointF v(-u.y(), u.x());
    for (int i = 0; i < 12; ++i) {
        Kartenflaeche f;
        f.nummer = 100 + i;
        if (i < 6) {
            const double x = 300.0 * i;
            f.ringe = {{QPointF(x, 0), QPointF(x + 250, 0), QPointF(x + 250, 250), QPointF(x, 250)}};
        } else {
            const QPointF a = QPointF(200.0 * (i - 6), 500);
            f.ringe = {{a, a + 500 * u, a + 500 * u + 40 * v, a + 40 * v}};
        }
        f.kultur = 1 + i % 3;
        f.kulturname = u"Kultur %1"_s.arg(f.kultur);
        f.beschriftung = {QString::number(i + 1), u"%1 Langer Schlagname"_s.arg(i + 1), f.kulturname, u"1,00 ha"_s};
        flaechen.push_back(std::move(f));
    }
    const std::vector<std::vector<MapRing>> umrisse = {{{QPointF(-10, -10), QPointF(1810, -10), QPointF(1810, 260), QPointF(-10, 260)}}};
    const Kartenblatt blatt = KartenblattZeichnen(flaechen, umrisse, QSizeF(186, 273), {u"Legende"_s, u"N"_s, {}});

    std::vector<const ShapeItem*> formen;
    for (const PageItem& item : blatt.zeichnung.items)
        if (const auto* form = std::get_if<ShapeItem>(&item))
            formen.push_back(form);
    ASSERT_GE(formen.size(), flaechen.size() + 1);
    EXPECT_EQ(formen[flaechen.size()]->brushColor.alpha(), 0) << "the outline unfilled";
    int gedreht = 0;
    for (std::size_t i = 0; i < flaechen.size(); ++i) {
        const QString nummer = flaechen[i].beschriftung.front();
        SCOPED_TRACE(nummer.toStdString());
        const TextRun* text = nullptr;
        for (const PageItem& item : blatt.zeichnung.items)
            if (const auto* t = std::get_if<TextRun>(&item); t && t->text == nummer)
                text = t;
        ASSERT_NE(text, nullptr) << "the number printed";
        gedreht += text->angleDeg != 0 ? 1 : 0;
        // The text's own width, not its box's margin, turned about the box's centre as the page draws it.
        const double w = textWidthMm(text->font, text->text) / 2;
        const double h = lineSpacingMm(text->font) / 2;
        const double a = -text->angleDeg * std::numbers::pi / 180;
        const QPointF c = text->box.center();
        for (const QPointF ecke : {QPointF(-w, -h), QPointF(w, -h), QPointF(w, h), QPointF(-w, h)})
            EXPECT_TRUE(imRing(formen[i]->rings.front(), c + QPointF(ecke.x() * std::cos(a) - ecke.y() * std::sin(a),
                                                                     ecke.x() * std::sin(a) + ecke.y() * std::cos(a))));
    }
    EXPECT_EQ(gedreht, 6) << "the strips' numbers along them";

    // The drawing as the page draws it, to build/screenshots/kartenblatt-streifen.png.
    Page seite;
    seite.paper = QSizeF(186, blatt.zeichnung.heightMm);
    seite.items = blatt.zeichnung.items;
    QImage bild(1400, int(1400 * blatt.zeichnung.heightMm / 186), QImage::Format_RGB32);
    {
        QPainter maler(&bild);
        renderPage(seite, maler, QRectF(QPointF(0, 0), QSizeF(bild.size())));
    }
    QDir().mkpath(test::buildDir() + u"/screenshots"_s);
    EXPECT_TRUE(bild.save(test::buildDir() + u"/screenshots/kartenblatt-streifen.png"_s));
}

// A legend too wide beside the map goes under it, in columns across the body: 150 crops on the body of A4
// portrait, each entry within the body and the drawing, under every plot, none cut by its column.
TEST(Kartenblatt, ALegendTooWideBesideTheMapGoesUnderIt)
{
    std::vector<Kartenflaeche> flaechen;
    for (int i = 0; i < 150; ++i) {
        Kartenflaeche f;
        f.nummer = i + 1;
        const double x = 250.0 * (i % 15);
        const double y = 250.0 * (i / 15);
        f.ringe = {{QPointF(x, y), QPointF(x + 200, y), QPointF(x + 200, y + 200), QPointF(x, y + 200)}};
        f.kultur = 9000 + i;
        f.kulturname = u"Winterweichweizen %1"_s.arg(i + 1, 3, 10, QChar(u'0'));
        f.beschriftung = {QString::number(i + 1)};
        flaechen.push_back(std::move(f));
    }
    const QSizeF raum(186, 273);
    const Kartenblatt blatt = KartenblattZeichnen(flaechen, {}, raum, {u"Legende"_s, u"N"_s, {u"Geometrie aus a.shp"_s}});
    double untersterPunkt = 0;
    for (const PageItem& item : blatt.zeichnung.items)
        if (const auto* form = std::get_if<ShapeItem>(&item); form && form->rings.size() == 1 && form->rings[0].size() == 4
                                                              && form->brushColor != QColor(Qt::black))
            for (const QPointF& p : form->rings[0])
                untersterPunkt = std::max(untersterPunkt, p.y());
    EXPECT_GT(untersterPunkt, 20) << "the plots drawn";
    int eintraege = 0;
    for (const PageItem& item : blatt.zeichnung.items) {
        const auto* t = std::get_if<TextRun>(&item);
        if (!t || !t->clip)
            continue;
        ++eintraege;
        EXPECT_GE(t->box.top(), untersterPunkt) << t->text.toStdString();
        EXPECT_GE(t->box.left(), 0);
        EXPECT_LE(t->box.right(), raum.width() + 1e-6) << t->text.toStdString();
        EXPECT_LE(t->box.bottom(), blatt.zeichnung.heightMm + 1e-6) << t->text.toStdString();
        EXPECT_LE(textWidthMm(t->font, t->text), t->box.width()) << t->text.toStdString();
    }
    EXPECT_EQ(eintraege, 150);
    EXPECT_LE(blatt.zeichnung.heightMm, raum.height());
}

class Betriebskarte : public BerichteTest {
protected:
    Betriebskarte() : BerichteTest(Vorlage::Demobetrieb)
    {
        BetriebskarteEinrichten();
        for (const char* papier : {"A4", "A3"})
            for (const char* lage : {"Hochformat", "Querformat"})
                mitgeliefertesProjekt(u"Betriebskarte_%1_%2.lst"_s.arg(QString::fromUtf8(papier), QString::fromUtf8(lage)));
        KartengeometrieLeeren(db);
        schlaege = Kartenschlaege(db);
        // Squares of 200 m side by side in rows of four; the last plot keeps none.
        for (size_t i = 0; i + 1 < schlaege.size(); ++i)
            Kartengeometrie(db, schlaege[i].anbau, schlaege[i].feldstueck, 600000 + double(i % 4) * 250,
                            400000 + double(i / 4) * 250);
        // The file and day of the import, as the import stores them.
        Transaction schreiben(db);
        {
            auto rs = db.openRecordset(u"Select * from Geometrien"_s);
            for (; !rs->IsEOF(); rs->MoveNext()) {
                rs->Edit();
                rs->Fields(u"Quelldatei"_s).setValue(Variant(u"Schlaege_2026.shp"_s));
                rs->Fields(u"Importdatum"_s).setValue(Variant(u"20260412"_s));
                rs->Update();
            }
        }
        schreiben.commit();
    }

    AusBetriebskarte& fenster(const QString& projekt)
    {
        AusBetriebskarte* f = ausDemBaum<AusBetriebskarte>(u"Betriebskarte"_s);
        EXPECT_NE(f, nullptr);
        driver.chooseListEntry(f->cboLLFilter, eintragIndex(f->cboLLFilter, projekt));
        EXPECT_EQ(f->gewaehltesProjekt(), projekt);
        f->jahrWaehlen(2026);
        EXPECT_EQ(f->gewaehltesJahr(), 2026);
        return *f;
    }

    // The A4 portrait map of 2026 into the preview, asking nothing.
    AusBetriebskarte& hochformatDrucken()
    {
        AusBetriebskarte& f = fenster(u"Betriebskarte_A4_Hochformat"_s);
        aktionWaehlen(f, 0);
        for (const auto& box : driver.boxes())
            ADD_FAILURE() << box.prompt.toStdString();
        return f;
    }

    std::vector<Kartenschlag> schlaege;
};

TEST_F(Betriebskarte, ThePageShowsTheMapWithLegendScaleNorthSourceAndThePlotTable)
{
    AusBetriebskarte& f = hochformatDrucken();
    ASSERT_GE(ui.letzteVorschau.pageCount(), 1);
    const Page& seite = ui.letzteVorschau.pages.front();
    EXPECT_EQ(seite.size(), QSizeF(210, 297));
    const QStringList texte = ausgabetexte(0);
    EXPECT_TRUE(ausgabefehler(texte).isEmpty()) << ausgabefehler(texte).join(u"\n"_s).toStdString();
    EXPECT_TRUE(abgeschnitteneTexte(ui.letzteVorschau).isEmpty()) << abgeschnitteneTexte(ui.letzteVorschau).join(u"\n"_s).toStdString();

    // One filled shape per plot with a geometry, and the arrow.
    const size_t mitGeometrie = schlaege.size() - 1;
    EXPECT_EQ(seite.shapes().size(), mitGeometrie + 1);

    const std::vector<const TextRun*> laeufe = seite.texts();
    const QString alles = pageTextLines(seite).join(u"\n"_s);
    EXPECT_TRUE(alles.contains(u"Betriebskarte 2026"_s)) << alles.toStdString();
    auto name = db.openRecordset(u"Select Betriebname from Allgemein"_s);
    EXPECT_TRUE(alles.contains(Trim(CStr(name->Fields(0).Value()))));
    EXPECT_TRUE(alles.contains(u"Geometrie aus Schlaege_2026.shp, eingelesen am 12.04.2026"_s));
    EXPECT_TRUE(alles.contains(u"1 Schlag ohne Geometrie fehlt auf der Karte."_s));
    EXPECT_TRUE(alles.contains(u"Legende"_s));

    // A legend entry per crop shown, each swatch in the colour the map window gives the crop.
    std::set<QString> kulturen;
    auto rs = db.openRecordset(u"Select kulturbezeichnung, Lnummer from Anbau where Jahr = 2026 and Variante = 0 and frucht = 1"_s);
    std::set<int> mitFlaeche;
    for (size_t i = 0; i < mitGeometrie; ++i)
        mitFlaeche.insert(schlaege[i].anbau);
    for (; !rs->IsEOF(); rs->MoveNext())
        if (mitFlaeche.count(CLng(rs->Fields(1).Value())))
            kulturen.insert(Trim(CStr(rs->Fields(0).Value())));
    for (const QString& k : kulturen)
        EXPECT_TRUE(std::any_of(laeufe.begin(), laeufe.end(), [&](const TextRun* t) { return t->text == k; }))
            << k.toStdString();

    // The scale bar: a round length, its text on the page, a quarter of the map's width at most.
    const double meter = f.letztesBlatt().massstabMeter;
    EXPECT_EQ(RundeLaenge(meter), meter);
    EXPECT_GE(meter, 100);
    EXPECT_TRUE(std::any_of(laeufe.begin(), laeufe.end(),
                            [&](const TextRun* t) { return t->text == Laengentext(meter); }));
    EXPECT_TRUE(std::any_of(laeufe.begin(), laeufe.end(), [](const TextRun* t) { return t->text == u"N"_s; }));

    // The table: one row per plot on the map, the one without a geometry left out.
    const QString ohne = schlaege.back().name;
    int zeilen = 0;
    for (const Page& p : ui.letzteVorschau.pages)
        for (const QString& z : pageTextLines(p))
            if (z.contains(u" ha"_s) == false && z.count(u',') >= 1 && z.front().isDigit())
                ++zeilen;
    EXPECT_EQ(zeilen, int(mitGeometrie)) << ausgabetexte(0).join(u"\n"_s).toStdString();
}

// A polygon kept from an old import 85 km off the others: the A4 map frames the plots that lie together, at the
// scale they ask, leaves it out and names it under the map; the table still lists it.
TEST_F(Betriebskarte, APlotFarOffTheOthersIsLeftOutOfTheFrameAndNamed)
{
    const Kartenschlag& fern = schlaege[schlaege.size() - 2];
    {
        Transaction t(db);
        auto rs = db.openRecordset(u"Select * from Geometrien where Anbau = ?"_s, {Variant(fern.anbau)});
        for (; !rs->IsEOF(); rs->MoveNext())
            rs->Delete();
        rs.reset();
        t.commit();
    }
    Kartengeometrie(db, fern.anbau, fern.feldstueck, 685000, 400000);
    auto rs = db.openRecordset(u"Select feldstücknummer, feldstückbezeichnung, Teilbezeichnung from Anbau where Lnummer = ?"_s,
                               {Variant(fern.anbau)});
    QString name = Trim(CStr(rs->Fields(0).Value())) + u' ' + Trim(CStr(rs->Fields(1).Value()));
    if (const QString teil = Trim(CStr(Nz(rs->Fields(2).Value(), QString()))); !teil.isEmpty())
        name += u' ' + teil;
    rs.reset();

    AusBetriebskarte& f = hochformatDrucken();
    ASSERT_GE(ui.letzteVorschau.pageCount(), 1);
    const Page& seite = ui.letzteVorschau.pages.front();
    const size_t mitGeometrie = schlaege.size() - 1;
    EXPECT_EQ(seite.shapes().size(), mitGeometrie - 1 + 1) << "the plots together and the arrow";
    EXPECT_LE(f.letztesBlatt().massstabMeter, 500) << "the 1 km of the plots together, not the 86 km";
    const QString alles = pageTextLines(seite).join(u"\n"_s);
    EXPECT_TRUE(alles.contains(TextZaehlen(u"AusBetriebskarte"_s, u"abseits"_s, QString(), u"text"_s, 1).arg(name)))
        << alles.toStdString();
    EXPECT_TRUE(alles.contains(u"1 Schlag weit abseits der übrigen fehlt auf der Karte: "_s + name + u'.'));
    EXPECT_TRUE(abgeschnitteneTexte(ui.letzteVorschau).isEmpty()) << abgeschnitteneTexte(ui.letzteVorschau).join(u"\n"_s).toStdString();
}

TEST_F(Betriebskarte, EachProjectPrintsOnItsPaper)
{
    struct Fall {
        const char* projekt;
        QSizeF seite;
    };
    for (const Fall& fall : {Fall{"Betriebskarte_A4_Hochformat", {210, 297}}, Fall{"Betriebskarte_A4_Querformat", {297, 210}},
                             Fall{"Betriebskarte_A3_Hochformat", {297, 420}}, Fall{"Betriebskarte_A3_Querformat", {420, 297}}}) {
        SCOPED_TRACE(fall.projekt);
        AusBetriebskarte& f = fenster(QString::fromUtf8(fall.projekt));
        aktionWaehlen(f, 0);
        ASSERT_GE(ui.letzteVorschau.pageCount(), 1);
        const Page& seite = ui.letzteVorschau.pages.front();
        EXPECT_EQ(seite.size(), fall.seite);
        // The map stands within the page's margins.
        for (const ShapeItem* s : seite.shapes())
            for (const auto& ring : s->rings)
                for (const QPointF& p : ring) {
                    EXPECT_GE(p.x(), 12 - 1e-6);
                    EXPECT_LE(p.x(), fall.seite.width() - 12 + 1e-6);
                    EXPECT_GE(p.y(), 12 - 1e-6);
                    EXPECT_LE(p.y(), fall.seite.height() - 12 + 1e-6);
                }
    }
}

TEST_F(Betriebskarte, AYearWithoutGeometrySaysSoAndPrintsNothing)
{
    KartengeometrieLeeren(db);
    AusBetriebskarte& f = fenster(u"Betriebskarte_A4_Hochformat"_s);
    const int vorher = ui.vorschauen;
    aktionWaehlen(f, 0);
    EXPECT_EQ(ui.vorschauen, vorher);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt,
              u"Im Erntejahr 2026 hat kein Schlag eine Geometrie, die Betriebskarte bleibt leer. Importieren Sie zuerst "
              "die Geometrie aus dem Mehrfachantrag."_s);
}

TEST_F(Betriebskarte, ThePdfIsWrittenAndTheSpreadsheetHoldsThePlotTable)
{
    AusBetriebskarte& f = fenster(u"Betriebskarte_A3_Querformat"_s);
    aktionWaehlen(f, 5);
    const QString pdf = engine().exportedFile();
    ASSERT_TRUE(pdf.endsWith(u".PDF"_s)) << pdf.toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    const QString pdftext = ausgabetexte(5).join(u"\n"_s);
    EXPECT_TRUE(pdftext.contains(u"Legende"_s)) << pdftext.toStdString();

    aktionWaehlen(f, 4);
    const QString xlsx = engine().exportedFile();
    ASSERT_TRUE(xlsx.endsWith(u".xlsx"_s)) << xlsx.toStdString();
    const QVector<QVector<QVariant>> tabelle = report::test::readXlsx(xlsx);
    ASSERT_EQ(tabelle.size(), qsizetype(schlaege.size()));   // the captions and a row per plot on the map
    EXPECT_EQ(tabelle[0].value(0).toString(), u"Nr."_s);
    EXPECT_EQ(tabelle[0].value(3).toString(), u"Fläche (ha)"_s);
    auto rs = db.openRecordset(u"Select feldstücknummer, teilfläche from Anbau where Lnummer = ?"_s, {Variant(schlaege[0].anbau)});
    EXPECT_EQ(tabelle[1].value(0).toString(), CStr(rs->Fields(0).Value()));
    EXPECT_EQ(tabelle[1].value(2).isValid(), true);
    EXPECT_NEAR(tabelle[1].value(3).toDouble(), CDbl(rs->Fields(1).Value()), 0.005);
}


// The sample farm with the four shipped projects of the printed map, and each of them run in turn from the
// report tree.
class BetriebskarteProjekte : public BerichteTest {
protected:
    BetriebskarteProjekte() : BerichteTest(Vorlage::Demobetrieb)
    {
        BetriebskarteEinrichten();
        for (const char* projekt : {"Betriebskarte_A4_Hochformat", "Betriebskarte_A4_Querformat", "Betriebskarte_A3_Hochformat",
                                    "Betriebskarte_A3_Querformat"})
            mitgeliefertesProjekt(QString::fromUtf8(projekt) + u".lst"_s);
    }
    template <class Pruefung> void jedesProjekt(Pruefung pruefen)
    {
        AusBetriebskarte* f = ausDemBaum<AusBetriebskarte>(u"Betriebskarte"_s);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->cboLLFilter.listCount(), 4);
        for (int projekt = 0; projekt < f->cboLLFilter.listCount(); ++projekt) {
            driver.chooseListEntry(f->cboLLFilter, projekt);
            SCOPED_TRACE(f->gewaehltesProjekt().toStdString());
            pruefen(*f);
        }
    }
};

// A farm of 60 crops: the plots of 2026 and copies of the first until there are 60, each of a crop of its own, a
// square each. In every project the legend names every crop, none cut, and stands within the page's body.
class BetriebskarteSechzigKulturen : public BetriebskarteProjekte {
protected:
    static constexpr int Kulturen = 60;
    BetriebskarteSechzigKulturen()
    {
        KartengeometrieLeeren(db);
        std::vector<Kartenschlag> schlaege = Kartenschlaege(db);
        {
            Transaction schreiben(db);
            auto vorlage = db.openRecordset(u"Select * from Anbau where Lnummer = ?"_s, {Variant(schlaege.front().anbau)});
            auto neu = db.openRecordset(u"Select * from Anbau where Lnummer = 0"_s);
            for (int i = int(schlaege.size()); i < Kulturen; ++i) {
                neu->AddNew();
                for (int f = 0; f < vorlage->FieldCount(); ++f)
                    if (vorlage->Fields(f).Name() != u"Lnummer"_s)
                        neu->Fields(vorlage->Fields(f).Name()).setValue(vorlage->Fields(f).Value());
                neu->Fields(u"Teil"_s).setValue(Variant(std::int16_t(i)));
                neu->Update();
            }
            schreiben.commit();
        }
        schlaege = Kartenschlaege(db);
        EXPECT_EQ(int(schlaege.size()), Kulturen);
        Transaction schreiben(db);
        for (int i = 0; i < int(schlaege.size()); ++i) {
            const QString kultur = u"Sommerbraugerste %1"_s.arg(i + 1, 2, 10, QChar(u'0'));
            auto rs = db.openRecordset(u"Select * from Anbau where Lnummer = ?"_s, {Variant(schlaege[i].anbau)});
            rs->Edit();
            rs->Fields(u"kultur"_s).setValue(Variant(9000 + i));
            rs->Fields(u"kulturbezeichnung"_s).setValue(Variant(kultur));
            rs->Update();
            kulturen.insert(kultur);
        }
        schreiben.commit();
        for (int i = 0; i < int(schlaege.size()); ++i)
            Kartengeometrie(db, schlaege[i].anbau, schlaege[i].feldstueck, 600000 + double(i % 8) * 250,
                            400000 + double(i / 8) * 250);
    }
    std::set<QString> kulturen;
};

TEST_F(BetriebskarteSechzigKulturen, TheLegendNamesEveryCropInEachProject)
{
    jedesProjekt([&](AusBetriebskarte& f) {
        f.jahrWaehlen(2026);
        aktionWaehlen(f, 0);
        EXPECT_EQ(driver.boxCount(), 0);
        ASSERT_GE(ui.letzteVorschau.pageCount(), 1);
        const Page& seite = ui.letzteVorschau.pages.front();
        EXPECT_TRUE(abgeschnitteneTexte(ui.letzteVorschau).isEmpty())
            << abgeschnitteneTexte(ui.letzteVorschau).join(u"\n"_s).toStdString();
        // Each crop in the legend (its entries are the clipped texts) on the first page, within the body's margins.
        std::set<QString> gefunden;
        for (const TextRun* t : seite.texts())
            if (t->clip && kulturen.count(t->text) && t->box.left() >= 12 - 1e-6 && t->box.right() <= seite.size().width() - 12 + 1e-6
                && t->box.top() >= 12 - 1e-6 && t->box.bottom() <= seite.size().height() - 12 + 1e-6)
                gefunden.insert(t->text);
        EXPECT_EQ(gefunden, kulturen);
        EXPECT_EQ(seite.shapes().size(), std::size_t(Kulturen) + 1) << "every plot and the arrow";
    });
}

// The sample farm as shipped, with its own polygons: every project in every output holds no fault and cuts no text.
using BetriebskarteDemobetrieb = BetriebskarteProjekte;

TEST_F(BetriebskarteDemobetrieb, EveryProjectPrintsTheShippedPolygonsWhole)
{
    jedesProjekt([&](AusBetriebskarte& f) {
        for (const int aktion : {0, 4, 5}) {
            SCOPED_TRACE(aktion);
            aktionWaehlen(f, aktion);
            const QStringList texte = ausgabetexte(aktion);
            EXPECT_TRUE(ausgabefehler(texte).isEmpty()) << ausgabefehler(texte).join(u"\n"_s).toStdString();
        }
        EXPECT_EQ(driver.boxCount(), 0);
        EXPECT_FALSE(ui.letzteVorschau.pages.front().shapes().empty());
        EXPECT_TRUE(abgeschnitteneTexte(ui.letzteVorschau).isEmpty())
            << abgeschnitteneTexte(ui.letzteVorschau).join(u"\n"_s).toStdString();
        EXPECT_TRUE(umbrocheneTexte(ui.letzteVorschau).isEmpty()) << umbrocheneTexte(ui.letzteVorschau).join(u"\n"_s).toStdString();
    });
}

// The printed map of the sample farm names every plot by its number inside its polygon, and the table under it
// lists each by the same number; the page goes to build/screenshots/betriebskarte.pdf.
TEST_F(BetriebskarteDemobetrieb, TheTableListsThePlotsByTheirNumbersOnTheMap)
{
    AusBetriebskarte* f = ausDemBaum<AusBetriebskarte>(u"Betriebskarte"_s);
    ASSERT_NE(f, nullptr);
    driver.chooseListEntry(f->cboLLFilter, 0);
    f->jahrWaehlen(2026);
    aktionWaehlen(*f, 0);
    ASSERT_GE(ui.letzteVorschau.pageCount(), 1);
    QStringList zeilen;
    for (const Page& p : ui.letzteVorschau.pages)
        zeilen << pageTextLines(p);
    const std::vector<const TextRun*> laeufe = ui.letzteVorschau.pages.front().texts();
    // Each by its field piece's number and part as the cropping plan lists them.
    QStringList nummern;
    for (auto rs = db.openRecordset(u"Select feldstücknummer, Teil from Anbau where Jahr = 2026 and Variante = 0 and frucht = 1"_s);
         !rs->IsEOF(); rs->MoveNext()) {
        const int teil = CLng(Nz(rs->Fields(1).Value(), 0));
        nummern << CStr(rs->Fields(0).Value()) + (teil > 0 ? u"/"_s + QString::number(teil) : QString());
    }
    ASSERT_FALSE(nummern.isEmpty());
    for (const QString& nummer : nummern) {
        EXPECT_TRUE(std::any_of(laeufe.begin(), laeufe.end(), [&](const TextRun* t) { return t->text == nummer; }))
            << "the map names plot " << nummer.toStdString();
        EXPECT_TRUE(std::any_of(zeilen.begin(), zeilen.end(), [&](const QString& z) {
            return z.startsWith(nummer + u' ') && z.contains(u',');
        })) << "the table lists plot " << nummer.toStdString();
    }
    QDir().mkpath(test::buildDir() + u"/screenshots"_s);
    EXPECT_TRUE(writePdf(ui.letzteVorschau, test::buildDir() + u"/screenshots/betriebskarte.pdf"_s));
}

} // namespace
} // namespace fq::test
