// The plant-protection record's window on the shipped sample farm, as a user runs it from the report tree: the
// missing list for each kind of missing item and its double click, the export and its question, a failed write,
// the texts in the chosen language and in all five.

#include "reports/records/AusCCNDuengung.h"
#include "reports/records/AusPflanzenschutz.h"
#include "reports/AusBaum.h"
#include "reports/Berichtslauf.h"
#include "reports/tests/support/BerichteTest.h"
#include "platform/db/Connection.h"
#include "platform/geo/Geometry.h"
#include "platform/os/FileSystem.h"
#include "platform/pages/PageRender.h"
#include "platform/runtime/Conversions.h"
#include "resources/texts/tests/TextKeys.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace fq::test {
namespace {

class Pflanzenschutzfenster : public BerichteTest {
protected:
    Pflanzenschutzfenster() : BerichteTest(Vorlage::Demobetrieb)
    {
        AufzeichnungenEinrichten();
        mitgeliefertesProjekt(QStringLiteral("Pflanzenschutz_Aufzeichnung.lst"));
        PflanzenschutzErgaenzen() = [this](Application&, unsigned fehlt, const PsmEintrag& e) {
            geoeffnet.push_back({fehlt, e});
        };
    }
    ~Pflanzenschutzfenster() override { PflanzenschutzErgaenzen() = nullptr; }

    AusPflanzenschutz& fenster()
    {
        AusPflanzenschutz* f = ausDemBaum<AusPflanzenschutz>(QStringLiteral("PSMAufzeichnung"));
        EXPECT_NE(f, nullptr);
        for (const auto& box : driver.boxes())
            ADD_FAILURE() << "load: " << box.prompt.toStdString();
        return *f;
    }

    // The range of the farm's latest harvest year's uses, as the window starts.
    std::pair<QString, QString> letztesJahr()
    {
        auto rs = db.openRecordset(QStringLiteral(
            "SELECT Min(datum), Max(datum) FROM Maßnahmen WHERE Lnummer IN (SELECT Maßnahme FROM Maßnahmenpflschm) "
            "AND Jahr = (SELECT Max(Jahr) FROM Maßnahmen WHERE Lnummer IN (SELECT Maßnahme FROM Maßnahmenpflschm))"));
        return {CStr(rs->Fields(0).Value()), CStr(rs->Fields(1).Value())};
    }
    // The number of uses of the range the condition on the joined rows (l line, m measure) chooses.
    int uses(const QString& bedingung, const QList<Variant>& werte = {})
    {
        const auto [von, bis] = letztesJahr();
        auto rs = db.openRecordset(QStringLiteral("SELECT Count(*) FROM Maßnahmenpflschm l INNER JOIN Maßnahmen m ON "
                                                  "l.Maßnahme = m.Lnummer WHERE m.datum >= ? AND m.datum <= ? AND ")
                                       + bedingung,
                                   QList<Variant>{von, bis} + werte);
        return CLng(rs->Fields(0).Value());
    }
    // The key of the product the most uses of the range name.
    Variant haeufigstesMittel()
    {
        const auto [von, bis] = letztesJahr();
        auto rs = db.openRecordset(QStringLiteral("SELECT l.pflschm, Count(*) AS n FROM Maßnahmenpflschm l INNER JOIN "
                                                  "Maßnahmen m ON l.Maßnahme = m.Lnummer WHERE m.datum >= ? AND m.datum "
                                                  "<= ? GROUP BY l.pflschm ORDER BY n DESC, l.pflschm"),
                                   {von, bis});
        return rs->Fields(0).Value();
    }

    // Sets `feld` to `wert` in every row of `tabelle` the condition chooses, as a window writes them.
    void setzen(const QString& tabelle, const QString& feld, const Variant& wert, const QString& bedingung = u"1 = 1"_s,
                const QList<Variant>& werte = {})
    {
        auto rs = db.openRecordset(u"SELECT * FROM "_s + tabelle + u" WHERE "_s + bedingung, werte);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            rs->Edit();
            rs->Fields(feld).setValue(wert);
            rs->Update();
        }
    }

    // The farm as one that imported no polygons, whose plots the aid application's numbers alone locate.
    void ohnePolygone()
    {
        auto rs = db.openRecordset(u"SELECT * FROM Geometrien"_s);
        for (; !rs->IsEOF(); rs->MoveNext())
            rs->Delete();
    }

    std::vector<std::pair<unsigned, PsmEintrag>> geoeffnet;
};

// The sample farm's latest year is complete: the window starts on its range with every plot chosen, lists nothing
// missing, and its export asks nothing.
TEST_F(Pflanzenschutzfenster, TheSampleFarmsLatestYearIsCompleteAndExportsWithoutAQuestion)
{
    AusPflanzenschutz& f = fenster();
    const auto [von, bis] = letztesJahr();
    EXPECT_EQ(f.txtDatum.storedText(), von);
    EXPECT_EQ(f.txtDatumBis.storedText(), bis);
    ASSERT_GT(f.lstSchlag.listCount(), 1);
    for (int i = 0; i < f.lstSchlag.listCount(); ++i)
        EXPECT_TRUE(f.lstSchlag.selected(i)) << i;
    EXPECT_EQ(f.lstFehlt.listCount(), 0) << (f.lstFehlt.listCount() ? f.lstFehlt.list(0).toStdString() : "");
    driver.click(f.cmdExport);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt.toStdString(),
              TextHolen(QStringLiteral("AusPflanzenschutz"), QStringLiteral("Export"), QString(), QStringLiteral("erfolg"))
                  .arg(uses(QStringLiteral("1 = 1")))
                  .arg(f.LetzteCsv, f.LetzteJson)
                  .toStdString());
    EXPECT_TRUE(QFile::exists(f.LetzteCsv));
    EXPECT_TRUE(QFile::exists(f.LetzteJson));
    EXPECT_TRUE(f.LetzteCsv.startsWith(Exportordner()));
    EXPECT_TRUE(QFileInfo(f.LetzteCsv).fileName().contains(u"Demobetrieb"_s)) << f.LetzteCsv.toStdString();
    EXPECT_TRUE(QFileInfo(f.LetzteJson).fileName().endsWith(
        QStringLiteral("_%1-%2-%3_%4-%5-%6.json").arg(von.left(4), von.mid(4, 2), von.right(2), bis.left(4), bis.mid(4, 2), bis.right(2))));
    const QJsonDocument json = QJsonDocument::fromJson(os::readWholeFile(f.LetzteJson));
    EXPECT_EQ(json.object().value(QStringLiteral("uses")).toArray().size(), uses(QStringLiteral("1 = 1")));
}

// A plot whose polygon lies in a system the geometry library does not know has no place: the window says so once,
// naming the plot and the system, and the record lists that plot's uses as lacking their numbers, as without a
// polygon; opening the range again tells nothing new.
TEST_F(Pflanzenschutzfenster, APlotWhosePolygonGivesNoPlaceIsNamedOnceAndLacksItsNumbers)
{
    auto rs = db.openRecordset(u"SELECT m.anbau, m.feldstück, f.nummer, f.bezeichnung, a.Teil, a.Teilbezeichnung FROM (Maßnahmen m "
                               "INNER JOIN Anbau a ON a.Lnummer = m.anbau) INNER JOIN Feldstücke f ON f.Lnummer = m.feldstück "
                               "WHERE m.Lnummer IN (SELECT Maßnahme FROM Maßnahmenpflschm) ORDER BY m.datum DESC"_s);
    const Variant anbau = rs->Fields(0).Value();
    const Variant feld = rs->Fields(1).Value();
    QString teil = CStr(rs->Fields(5).Value()).trimmed();
    if (teil.isEmpty() && CLng(rs->Fields(4).Value()) > 0)
        teil = CStr(rs->Fields(4).Value());
    const QString schlag = QStringList{CStr(rs->Fields(2).Value()), CStr(rs->Fields(3).Value()).trimmed(), teil}.join(u' ').simplified();
    rs.reset();
    // As the row is written of such a polygon: no centroid stored, since none could be computed.
    setzen(u"Geometrien"_s, u"EPSG"_s, Variant(std::int32_t(987654)), u"Anbau = ?"_s, {anbau});
    setzen(u"Geometrien"_s, u"Breite"_s, Variant(), u"Anbau = ?"_s, {anbau});
    setzen(u"Geometrien"_s, u"Laenge"_s, Variant(), u"Anbau = ?"_s, {anbau});
    setzen(u"Feldstücke"_s, u"MFANummer"_s, Variant(std::int32_t(0)), u"Lnummer = ?"_s, {feld});

    AusPflanzenschutz* f = ausDemBaum<AusPflanzenschutz>(QStringLiteral("PSMAufzeichnung"));
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt,
              TextHolen(u"AusPflanzenschutz"_s, u"lstSchlag"_s, QString(), u"ohneLage"_s).arg(schlag, u"EPSG:987654"_s));
    bool ohneNummer = false;
    for (const PsmEintrag& e : f->Eintraege())
        if (e.anbau == CLng(anbau)) {
            EXPECT_FALSE(e.lage.has_value());
            EXPECT_TRUE(e.fehlt & psmfehlt::Antragsnummer);
            ohneNummer = true;
        }
    EXPECT_TRUE(ohneNummer);
    driver.clearBoxes();
    f->txtDatum.onChange();   // the range read again, as after a change of its first day
    EXPECT_EQ(driver.boxCount(), 0);
}

// The sample farm's rows carry their plots' centroids: the window opens with every use's place and leaves the
// geometry module unloaded, seen in a process of its own that loaded nothing before. A farm whose rows an older
// import wrote has its places all the same, computed from the polygons.
TEST_F(Pflanzenschutzfenster, OpensWithItsPlacesFromTheStoredCentroidsWithoutTheGeometryModule)
{
    const auto ohneOrt = [this] {
        int ohne = 0;
        for (const PsmEintrag& e : fenster().Eintraege())
            ohne += !e.lage.has_value();
        return ohne;
    };
    ASSERT_GT(uses(u"1 = 1"_s), 0);
    const std::string stil = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool vorher = geo::moduleLoaded();
            const int ohne = ohneOrt();
            std::fprintf(stderr, "loaded before %d, after %d, uses without a place %d\n", int(vorher),
                         int(geo::moduleLoaded()), ohne);
            std::exit(!vorher && !geo::moduleLoaded() && ohne == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, stil);

    setzen(u"Geometrien"_s, u"Breite"_s, Variant());
    setzen(u"Geometrien"_s, u"Laenge"_s, Variant());
    EXPECT_EQ(ohneOrt(), 0);
    EXPECT_EQ(fenster().lstFehlt.listCount(), 0);
}

// The sample farm's plots of its latest year carry polygons: a use names its plot's geometry, the aid application's
// identifier with its plot and part and the centroid in WGS 84 to six decimals, in both files and on paper, and a
// plot with a geometry lacks no plot number of the aid application, though none is entered. The field piece's
// number of the application the geometry does not give: 0 there is missing, as the program's own number stands in.
TEST_F(Pflanzenschutzfenster, AUseOnAPlotWithAGeometryNamesItsIdentifierAndCentroidAndLacksNoPlotNumber)
{
    auto rs = db.openRecordset(u"SELECT anbau, feldstück FROM Maßnahmen WHERE Lnummer IN (SELECT Maßnahme FROM "
                               "Maßnahmenpflschm) ORDER BY datum DESC"_s);
    const Variant anbau = rs->Fields(0).Value();
    const Variant feld = rs->Fields(1).Value();
    rs.reset();
    setzen(u"Geometrien"_s, u"Kennung"_s, Variant(u"AT0123456789"_s), u"Anbau = ?"_s, {anbau});
    setzen(u"Geometrien"_s, u"Schlag"_s, Variant(u"3"_s), u"Anbau = ?"_s, {anbau});
    setzen(u"Geometrien"_s, u"Teilschlag"_s, Variant(u"1"_s), u"Anbau = ?"_s, {anbau});
    setzen(u"Feldstücke"_s, u"MFANummer"_s, Variant(std::int32_t(0)), u"Lnummer = ?"_s, {feld});
    setzen(u"Anbau"_s, u"MFASchlagnummer"_s, Variant(std::int32_t(0)), u"Lnummer = ?"_s, {anbau});
    // The plot's polygon is the rectangle from (656350, 468250) to (656554.939, 468352.4695) in EPSG:31287; its
    // centre (656452.4695, 468301.23475), by `gdaltransform -s_srs EPSG:31287 -t_srs EPSG:4326`, lies at
    // 16.7753970810495 east, 48.0629611058679 north.
    const double breite = 48.062961, laenge = 16.775397;

    {
        AusPflanzenschutz& ohneNummer = fenster();
        ASSERT_GT(ohneNummer.lstFehlt.listCount(), 0);
        for (int i = 0; i < ohneNummer.lstFehlt.listCount(); ++i)
            EXPECT_TRUE(ohneNummer.lstFehlt.list(i).endsWith(TextHolen(u"AusPflanzenschutz"_s, u"Fehlt"_s, u"Antragsnummer"_s)))
                << ohneNummer.lstFehlt.list(i).toStdString();
        ohneNummer.Unload();
    }
    setzen(u"Feldstücke"_s, u"MFANummer"_s, Variant(std::int32_t(4711)), u"Lnummer = ?"_s, {feld});
    AusPflanzenschutz& f = fenster();
    EXPECT_EQ(f.lstFehlt.listCount(), 0) << (f.lstFehlt.listCount() ? f.lstFehlt.list(0).toStdString() : "");
    const std::vector<PsmEintrag> eintraege = f.Eintraege();
    driver.click(f.cmdExport);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(QFile::exists(f.LetzteJson));
    const QJsonArray json = QJsonDocument::fromJson(os::readWholeFile(f.LetzteJson)).object().value(u"uses"_s).toArray();
    ASSERT_EQ(json.size(), qsizetype(eintraege.size()));
    const QString csv = QString::fromUtf8(os::readWholeFile(f.LetzteCsv));
    int aufDemSchlag = 0;
    for (size_t i = 0; i < eintraege.size(); ++i) {
        const QJsonObject use = json[qsizetype(i)].toObject();
        SCOPED_TRACE(QJsonDocument(use).toJson().toStdString());
        EXPECT_EQ(use.value(u"missing"_s).toArray(), QJsonArray{});
        // Every plot of the year has its polygon; the geometry's own identifier only where the import gave one.
        ASSERT_TRUE(use.value(u"centroid_latitude"_s).isDouble());
        ASSERT_TRUE(use.value(u"centroid_longitude"_s).isDouble());
        if (eintraege[i].anbau != CLng(anbau)) {
            EXPECT_TRUE(use.value(u"geometry_id"_s).isNull());
            continue;
        }
        ++aufDemSchlag;
        EXPECT_EQ(use.value(u"field_piece_number_source"_s).toString(), u"aid_application"_s);
        EXPECT_EQ(use.value(u"field_piece_number"_s).toInteger(), 4711);
        EXPECT_EQ(use.value(u"plot_number_source"_s).toString(), u"program"_s);
        EXPECT_EQ(use.value(u"geometry_id"_s).toString(), u"AT0123456789"_s);
        EXPECT_EQ(use.value(u"geometry_plot"_s).toString(), u"3"_s);
        EXPECT_EQ(use.value(u"geometry_subplot"_s).toString(), u"1"_s);
        EXPECT_NEAR(use.value(u"centroid_latitude"_s).toDouble(), breite, 1.5e-6);
        EXPECT_NEAR(use.value(u"centroid_longitude"_s).toDouble(), laenge, 1.5e-6);
        EXPECT_EQ(use.value(u"centroid_latitude"_s).toDouble(), std::round(use.value(u"centroid_latitude"_s).toDouble() * 1e6) / 1e6);
    }
    EXPECT_EQ(aufDemSchlag, uses(u"m.anbau = ?"_s, {anbau}));
    EXPECT_EQ(csv.count(u",AT0123456789,3,1,48.06296"_s), aufDemSchlag) << csv.toStdString();
    // On paper, in the plot's column after its number.
    aktionWaehlen(f, 0);
    EXPECT_EQ(abgeschnitteneTexte(ui.letzteVorschau).join(u" | "_s).toStdString(), "");
    const QString papier = ausgabetexte(0).join(u' ');
    EXPECT_TRUE(papier.contains(u"AT0123456789"_s)) << papier.toStdString();
    EXPECT_TRUE(papier.contains(u"48.06296"_s)) << papier.toStdString();
}

// The record of the sample farm's latest year against its rows worked by hand: each use's product, field piece,
// crop and its EPPO code, dose, quantity used (the dose times the worked area), waiting period, start time and
// user.
TEST_F(Pflanzenschutzfenster, TheSampleFarmsRecordHoldsItsUsesAsWorkedByHand)
{
    struct Einsatz {
        const char* datum;
        const char* mittel;
        const char* feldstueck;
        const char* kultur;
        const char* eppo;
        double aufwand;   // l/ha
        double flaeche;   // ha
        double menge;     // l, worked by hand
        int wartefrist;
        const char* uhrzeit;
    };
    const Einsatz erwartet[] = {
        {"2025-10-20", "BEISPIEL Herbizid Getreide", "Kreuzacker", "Wintergerste", "HORVW", 1.0, 3.65, 3.65, 0, "09:30"},
        {"2025-10-20", "BEISPIEL Herbizid Getreide", "Schafweide", "Wintergerste", "HORVW", 1.0, 2.30, 2.30, 0, "09:30"},
        {"2026-04-05", "BEISPIEL Herbizid Getreide", "Untere Point", "Winterweizen", "TRZAW", 1.0, 2.10, 2.10, 0, "07:30"},
        {"2026-04-15", "BEISPIEL Wachstumsregler", "Kreuzacker", "Wintergerste", "HORVW", 0.8, 3.65, 2.92, 0, "08:30"},
        {"2026-04-15", "BEISPIEL Wachstumsregler", "Schafweide", "Wintergerste", "HORVW", 0.8, 2.30, 1.84, 0, "08:30"},
        {"2026-04-20", "BEISPIEL Insektizid", "Bründlacker", "Winterraps", "BRSNW", 0.1, 2.85, 0.285, 28, "19:30"},
        {"2026-04-28", "BEISPIEL Herbizid Getreide", "Mühlacker", "Sommergerste", "HORVS", 0.8, 2.75, 2.20, 0, "07:30"},
        {"2026-04-28", "BEISPIEL Herbizid Getreide", "Lehmgrube", "Sommergerste", "HORVS", 0.8, 3.40, 2.72, 0, "07:30"},
        {"2026-05-10", "BEISPIEL Herbizid Mais", "Obere Leiten", "Silomais", "ZEAMX", 1.5, 3.75, 5.625, 0, "07:15"},
        {"2026-05-10", "BEISPIEL Herbizid Mais", "Feldkreuz", "Körnermais", "ZEAMX", 1.5, 2.15, 3.225, 0, "07:15"},
        {"2026-05-20", "BEISPIEL Fungizid", "Obere Point", "Winterweizen", "TRZAW", 1.2, 5.10, 6.12, 35, "08:00"},
        {"2026-06-05", "BEISPIEL Insektizid", "Heide", "Speisekartoffel", "SOLTU", 0.1, 2.55, 0.255, 28, "20:00"},
        {"2026-08-05", "BEISPIEL Fungizid", "Steinriegel", "Zuckerrübe", "BEAVA", 1.0, 2.10, 2.10, 35, "07:00"},
    };
    AusPflanzenschutz& f = fenster();
    const std::vector<PsmEintrag> eintraege = f.Eintraege();
    EXPECT_EQ(eintraege.size(), 29u);
    for (const Einsatz& soll : erwartet) {
        SCOPED_TRACE(std::string(soll.datum) + " " + soll.mittel + " " + soll.feldstueck);
        const auto ist = std::find_if(eintraege.begin(), eintraege.end(), [&](const PsmEintrag& e) {
            return e.datum == QString::fromUtf8(soll.datum) && e.mittel == QString::fromUtf8(soll.mittel)
                   && e.feldstueck == QString::fromUtf8(soll.feldstueck);
        });
        ASSERT_NE(ist, eintraege.end());
        EXPECT_EQ(ist->betrieb.toStdString(), "Demobetrieb");
        EXPECT_EQ(ist->kultur.toStdString(), soll.kultur);
        EXPECT_EQ(ist->eppo.toStdString(), soll.eppo);
        ASSERT_TRUE(ist->aufwandProHa && ist->menge && ist->flaeche);
        EXPECT_DOUBLE_EQ(*ist->aufwandProHa, soll.aufwand);
        EXPECT_NEAR(*ist->flaeche, soll.flaeche, 1e-9);
        EXPECT_NEAR(*ist->menge, soll.menge, 1e-9);
        EXPECT_EQ(ist->einheit.toStdString(), "l");
        EXPECT_EQ(ist->wartefrist, std::optional<int>(soll.wartefrist));
        EXPECT_EQ(ist->uhrzeit.toStdString(), soll.uhrzeit);
        // The farm's manager applied every product, with his certificate of competence.
        EXPECT_EQ(ist->anwender.toStdString(), "Betriebsleiter");
        EXPECT_EQ(ist->sachkundenummer.toStdString(), "NOE-PS-2021-04711");
        EXPECT_EQ(ist->zulassungsnummer.toStdString(), "BEISPIEL");
        // The stage printed is the measure's own, a stage number of its crop's group.
        const std::int32_t ec = CLng(Nz(db.openRecordset(u"SELECT EC FROM Maßnahmen WHERE Lnummer = ?"_s, {ist->massnahme})
                                            ->Fields(0)
                                            .Value(),
                                        0));
        EXPECT_EQ(ist->bbch, ec == 0 ? QString() : u"%1"_s.arg(ec, 2, 10, QLatin1Char('0')));
        if (ist->stadienauflage)
            EXPECT_EQ(ist->bbch.size(), 2);
        EXPECT_FALSE(ist->feldstuecknummerEigen);
        EXPECT_EQ(ist->fehlt, 0u);
    }
}

// Each kind of missing item lists every use it concerns, says what is missing, and a double click hands the use
// and the kind to the window where it is completed.
TEST_F(Pflanzenschutzfenster, EachKindOfMissingItemListsItsUsesAndOpensWhereItIsCompleted)
{
    ohnePolygone();
    const Variant mittel = haeufigstesMittel();
    auto kultur = db.openRecordset(QStringLiteral("SELECT kultur FROM Maßnahmen m WHERE Lnummer IN (SELECT Maßnahme FROM "
                                                  "Maßnahmenpflschm) ORDER BY datum DESC"));
    const Variant eineKultur = kultur->Fields(0).Value();
    auto feld = db.openRecordset(QStringLiteral("SELECT feldstück FROM Maßnahmen m WHERE Lnummer IN (SELECT Maßnahme "
                                                "FROM Maßnahmenpflschm) ORDER BY datum DESC"));
    const Variant einFeld = feld->Fields(0).Value();
    auto schlag = db.openRecordset(QStringLiteral("SELECT anbau FROM Maßnahmen m WHERE Lnummer IN (SELECT Maßnahme "
                                                  "FROM Maßnahmenpflschm) ORDER BY datum DESC"));
    const Variant einSchlag = schlag->Fields(0).Value();
    struct Fall {
        unsigned fehlt;
        const char* element;
        QString tabelle, feld;
        Variant wert;
        Variant schluessel;
        QString betroffen;   // the uses concerned, a condition on l and m
    };
    const Variant leer{QString()};
    const std::vector<Fall> faelle = {
        {psmfehlt::Zulassungsnummer, "Zulassungsnummer", u"Pflanzenschutzmittel"_s, u"Registernummer"_s, leer, mittel,
         u"l.pflschm = %1"_s.arg(CStr(mittel))},
        {psmfehlt::EppoCode, "EppoCode", u"Kulturen"_s, u"EPPOCode"_s, leer, eineKultur,
         u"m.kultur = %1"_s.arg(CStr(eineKultur))},
        {psmfehlt::Uhrzeit, "Uhrzeit", u"Pflanzenschutzmittel"_s, u"Zeitauflage"_s, Variant(std::int16_t(-1)), mittel,
         u"l.pflschm = %1"_s.arg(CStr(mittel))},
        {psmfehlt::Stadium, "Stadium", u"Pflanzenschutzmittel"_s, u"Stadienauflage"_s, Variant(std::int16_t(-1)), mittel,
         u"l.pflschm = %1"_s.arg(CStr(mittel))},
        {psmfehlt::Antragsnummer, "Antragsnummer", u"Feldstücke"_s, u"MFANummer"_s, Variant(std::int32_t(0)), einFeld,
         u"m.feldstück = %1"_s.arg(CStr(einFeld))},
        {psmfehlt::Schlagnummer, "Schlagnummer", u"Anbau"_s, u"MFASchlagnummer"_s, Variant(std::int32_t(0)), einSchlag,
         u"m.anbau = %1"_s.arg(CStr(einSchlag))},
    };
    // The product's uses have neither start time nor stage, so that a restriction finds them missing.
    setzen(u"Maßnahmen"_s, u"Uhrzeit"_s, leer, u"Lnummer IN (SELECT Maßnahme FROM Maßnahmenpflschm WHERE pflschm = ?)"_s,
           {mittel});
    setzen(u"Maßnahmen"_s, u"EC"_s, Variant(std::int32_t(0)),
           u"Lnummer IN (SELECT Maßnahme FROM Maßnahmenpflschm WHERE pflschm = ?)"_s, {mittel});
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.element);
        const Variant vorher = db.openRecordset(u"SELECT "_s + fall.feld + u" FROM "_s + fall.tabelle + u" WHERE Lnummer = ?"_s,
                                                {fall.schluessel})
                                   ->Fields(0)
                                   .Value();
        setzen(fall.tabelle, fall.feld, fall.wert, u"Lnummer = ?"_s, {fall.schluessel});
        AusPflanzenschutz& f = fenster();
        const int erwartet = uses(fall.betroffen);
        ASSERT_GT(erwartet, 0);
        const QString was =
            fall.fehlt == psmfehlt::EppoCode
                ? TextHolen(QStringLiteral("AusPflanzenschutz"), QStringLiteral("lstFehlt"), QString(), QStringLiteral("keinEppo"))
                      .arg(db.openRecordset(u"SELECT bezeichnung FROM Kulturen WHERE Lnummer = ?"_s, {eineKultur})
                               ->Fields(0)
                               .Value()
                               .toString()
                               .trimmed())
                : TextHolen(QStringLiteral("AusPflanzenschutz"), QStringLiteral("Fehlt"), QString::fromUtf8(fall.element));
        int gefunden = 0;
        int erste = -1;
        for (int i = 0; i < f.lstFehlt.listCount(); ++i)
            if (f.Luecken()[size_t(i)].fehlt == fall.fehlt) {
                ++gefunden;
                EXPECT_TRUE(f.lstFehlt.list(i).endsWith(u": "_s + was)) << f.lstFehlt.list(i).toStdString();
                if (erste < 0)
                    erste = i;
            }
        EXPECT_EQ(gefunden, erwartet);
        ASSERT_GE(erste, 0);
        driver.chooseListEntry(f.lstFehlt, erste);
        driver.dblClick(f.lstFehlt);
        ASSERT_EQ(geoeffnet.size(), 1u);
        EXPECT_EQ(geoeffnet[0].first, fall.fehlt);
        EXPECT_EQ(geoeffnet[0].second.massnahme, f.Luecken()[size_t(erste)].eintrag.massnahme);
        geoeffnet.clear();
        driver.click(f.cmdschliessen);
        setzen(fall.tabelle, fall.feld, vorher, u"Lnummer = ?"_s, {fall.schluessel});
    }
}

// A farm without a plant-protection user whose measures name none (an upgraded farm) lacks the user on every use:
// the list names each, its double click opens where the user is entered, and the export names it missing.
TEST_F(Pflanzenschutzfenster, AFarmWithoutItsUserListsEveryUseAsLackingIt)
{
    setzen(u"Allgemein"_s, u"Anwender"_s, Variant::null());
    setzen(u"Maßnahmen"_s, u"Anwender"_s, Variant(std::int32_t(0)));
    const int alle = uses(QStringLiteral("1 = 1"));
    AusPflanzenschutz& f = fenster();
    ASSERT_EQ(f.lstFehlt.listCount(), alle);
    const QString was = TextHolen(QStringLiteral("AusPflanzenschutz"), QStringLiteral("Fehlt"), u"Anwender"_s);
    for (int i = 0; i < f.lstFehlt.listCount(); ++i) {
        EXPECT_EQ(f.Luecken()[size_t(i)].fehlt, psmfehlt::Anwender);
        EXPECT_TRUE(f.lstFehlt.list(i).endsWith(u": "_s + was)) << f.lstFehlt.list(i).toStdString();
    }
    driver.chooseListEntry(f.lstFehlt, 0);
    driver.dblClick(f.lstFehlt);
    ASSERT_EQ(geoeffnet.size(), 1u);
    EXPECT_EQ(geoeffnet[0].first, psmfehlt::Anwender);

    driver.answer(msg::Yes);
    driver.click(f.cmdExport);
    ASSERT_TRUE(QFile::exists(f.LetzteJson));
    const QJsonArray json = QJsonDocument::fromJson(os::readWholeFile(f.LetzteJson)).object().value(u"uses"_s).toArray();
    ASSERT_EQ(json.size(), alle);
    for (const QJsonValue& u : json) {
        EXPECT_TRUE(u.toObject().value(u"user_name"_s).isNull());
        EXPECT_EQ(u.toObject().value(u"missing"_s).toArray(), QJsonArray{u"user_name"_s});
    }
}

// A number of the aid application another tool stored as no whole number of the windows' range (a fraction, a
// number past 32 bits, a negative one, text) stops nothing and is never rounded into another number: the window
// lists the use as lacking the number, naming the field piece or plot, its field and the value, on a plot with a
// geometry as on one without, and the export carries the program's own number in its place; a number in range is
// exported as stored.
TEST_F(Pflanzenschutzfenster, AStoredValueThatIsNoAidApplicationNumberIsNamedWhereItStands)
{
    auto rs = db.openRecordset(u"SELECT m.feldstück, m.anbau, f.bezeichnung, f.nummer FROM Maßnahmen m INNER JOIN "
                               "Feldstücke f ON f.Lnummer = m.feldstück WHERE m.Lnummer IN (SELECT Maßnahme FROM "
                               "Maßnahmenpflschm) ORDER BY m.datum DESC"_s);
    const std::int32_t feld = CLng(rs->Fields(0).Value());
    const std::int32_t anbau = CLng(rs->Fields(1).Value());
    const QString name = rs->Fields(2).Value().toString().trimmed();
    const std::int32_t nummer = CLng(rs->Fields(3).Value());
    rs.reset();
    // Written past the program's own typing, as another tool writes them.
    const auto roh = [&](const QString& sql) {
        sqlite3* verbindung = nullptr;
        ASSERT_EQ(sqlite3_open_v2(folders.dataFile(BetriebDatei).toUtf8().constData(), &verbindung, SQLITE_OPEN_READWRITE,
                                  nullptr),
                  SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(verbindung, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sql.toStdString();
        sqlite3_close_v2(verbindung);
    };
    struct Fall {
        const char* gespeichert;   // SQL literal
        const char* gezeigt;       // as the list names it; empty: a number exported as stored
    };
    const Fall faelle[] = {{"3.7", "3.7"},     {"2147483648", "2147483648"}, {"4294967301", "4294967301"},
                           {"'12a'", "12a"},   {"-7", "-7"},                 {"1000000001", "1000000001"},
                           {"999999", ""}};
    const QString text = TextHolen(u"AusPflanzenschutz"_s, u"lstFehlt"_s, QString(), u"ungueltigFeldstueck"_s);
    const QString schlag = TextHolen(u"AusPflanzenschutz"_s, u"lstFehlt"_s, QString(), u"ungueltigSchlag"_s);
    // The sample farm's plots of its latest year carry polygons; the second pass takes them away.
    for (const bool mitPolygonen : {true, false}) {
        SCOPED_TRACE(mitPolygonen ? "plots with a geometry" : "plots without one");
        if (!mitPolygonen)
            ohnePolygone();
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(fall.gespeichert);
            roh(u"UPDATE Feldstücke SET MFANummer = %1 WHERE Lnummer = %2"_s.arg(QString::fromUtf8(fall.gespeichert)).arg(feld));
            AusPflanzenschutz& f = fenster();
            EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
            const std::vector<PsmEintrag> eintraege = f.Eintraege();
            int genannt = 0;
            for (int i = 0; i < f.lstFehlt.listCount(); ++i)
                if (f.lstFehlt.list(i).endsWith(text.arg(name, QString::fromUtf8(fall.gezeigt))))
                    ++genannt;
            const int betroffen = uses(u"m.feldstück = ?"_s, {feld});
            EXPECT_EQ(genannt, *fall.gezeigt ? betroffen : 0);
            for (const PsmEintrag& e : eintraege)
                if (e.feldstueckschluessel == feld) {
                    EXPECT_EQ(e.feldstuecknummer, *fall.gezeigt ? nummer : 999999);
                    EXPECT_EQ(e.feldstuecknummerEigen, *fall.gezeigt != 0);
                    if (e.anbau == anbau)
                        EXPECT_EQ(e.lage.has_value(), mitPolygonen);
                }
            driver.click(f.cmdschliessen);
            driver.clearBoxes();
        }

        roh(u"UPDATE Anbau SET MFASchlagnummer = '7b' WHERE Lnummer = %1"_s.arg(anbau));
        AusPflanzenschutz& f = fenster();
        int genannt = 0;
        for (int i = 0; i < f.lstFehlt.listCount(); ++i)
            if (f.Luecken()[size_t(i)].fehlt == psmfehlt::Schlagnummer && f.lstFehlt.list(i).contains(u"„7b“"_s)
                && f.lstFehlt.list(i).endsWith(schlag.arg(f.Luecken()[size_t(i)].eintrag.schlag.isEmpty()
                                                              ? name
                                                              : f.Luecken()[size_t(i)].eintrag.schlag,
                                                          u"7b"_s)))
                ++genannt;
        EXPECT_EQ(genannt, uses(u"m.anbau = ?"_s, {anbau}));
        driver.click(f.cmdschliessen);
        driver.clearBoxes();
        roh(u"UPDATE Anbau SET MFASchlagnummer = 0 WHERE Lnummer = %1"_s.arg(anbau));
    }
}

// A completion through a double click leaves the list when its window comes to the front again, the range and the
// plots as they were; coming to the front without a double click reads nothing.
TEST_F(Pflanzenschutzfenster, ACompletedItemLeavesTheListWhenItsWindowComesToTheFront)
{
    const Variant mittel = haeufigstesMittel();
    setzen(u"Pflanzenschutzmittel"_s, u"Registernummer"_s, Variant::null(), u"Lnummer = ?"_s, {mittel});
    AusPflanzenschutz& f = fenster();
    const int fehlend = uses(QStringLiteral("l.pflschm = ?"), {mittel});
    ASSERT_EQ(f.lstFehlt.listCount(), fehlend);
    Form& baum = *app().loadedForm<AusBaum>();
    ASSERT_TRUE(baum.visible());

    // Elsewhere, without a double click: the list stays as it was read.
    setzen(u"Pflanzenschutzmittel"_s, u"Registernummer"_s, Variant(u"012345-67"_s), u"Lnummer = ?"_s, {mittel});
    driver.activate(baum);
    driver.activate(f);
    EXPECT_EQ(f.lstFehlt.listCount(), fehlend);

    setzen(u"Pflanzenschutzmittel"_s, u"Registernummer"_s, Variant::null(), u"Lnummer = ?"_s, {mittel});
    driver.chooseListEntry(f.lstFehlt, 0);
    driver.dblClick(f.lstFehlt);
    ASSERT_EQ(geoeffnet.size(), 1u);
    driver.activate(baum);
    setzen(u"Pflanzenschutzmittel"_s, u"Registernummer"_s, Variant(u"012345-67"_s), u"Lnummer = ?"_s, {mittel});
    driver.activate(f);
    EXPECT_EQ(f.lstFehlt.listCount(), 0) << (f.lstFehlt.listCount() ? f.lstFehlt.list(0).toStdString() : "");
    EXPECT_EQ(driver.boxCount(), 0);
}

// An export with uses that lack items asks first and says how many; No writes nothing, Yes writes both files with
// the items left empty.
TEST_F(Pflanzenschutzfenster, AnExportWithMissingItemsAsksFirstAndSaysHowMany)
{
    const Variant mittel = haeufigstesMittel();
    setzen(u"Pflanzenschutzmittel"_s, u"Registernummer"_s, Variant::null(), u"Lnummer = ?"_s, {mittel});
    const int fehlend = uses(QStringLiteral("l.pflschm = ?"), {mittel});
    const int alle = uses(QStringLiteral("1 = 1"));
    AusPflanzenschutz& f = fenster();
    const QString frage = TextHolen(QStringLiteral("AusPflanzenschutz"), QStringLiteral("Export"), QString(),
                                    QStringLiteral("fehlt"))
                              .arg(fehlend)
                              .arg(alle);
    driver.answer(msg::No);
    driver.click(f.cmdExport);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt.toStdString(), frage.toStdString());
    EXPECT_TRUE(f.LetzteCsv.isEmpty());
    EXPECT_TRUE(QDir(Exportordner()).entryList({QStringLiteral("Pflanzenschutz_*")}).isEmpty());
    driver.clearBoxes();

    driver.answer(msg::Yes);
    driver.click(f.cmdExport);
    ASSERT_EQ(driver.boxCount(), 2);
    EXPECT_EQ(driver.boxes()[0].prompt.toStdString(), frage.toStdString());
    ASSERT_TRUE(QFile::exists(f.LetzteJson));
    const QJsonArray uses = QJsonDocument::fromJson(os::readWholeFile(f.LetzteJson)).object().value(u"uses"_s).toArray();
    ASSERT_EQ(uses.size(), alle);
    int ohneNummer = 0;
    for (const QJsonValue& u : uses)
        if (u.toObject().value(u"authorisation_number"_s).isNull()) {
            ++ohneNummer;
            EXPECT_EQ(u.toObject().value(u"missing"_s).toArray(), QJsonArray{u"authorisation_number"_s});
        }
    EXPECT_EQ(ohneNummer, fehlend);
}

// A write that fails is told with the file and what is true of its place, never as a success: the export folder
// with a file in its place, and a sound folder whose file name a folder holds.
TEST_F(Pflanzenschutzfenster, AFailedWriteNamesTheFileAndItsPlace)
{
    AusPflanzenschutz& f = fenster();
    const QString ordner = os::joinPath(ProgrammPfad, QStringLiteral("Exporte"));
    QDir(ordner).removeRecursively();
    {
        QFile datei(ordner);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    }
    driver.click(f.cmdExport);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.contains(ordner + QStringLiteral(" ist ") + os::whatLiesAt(ordner)))
        << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(os::whatLiesAt(ordner), QStringLiteral("eine Datei"));
    EXPECT_EQ(driver.lastBox().prompt.toStdString(),
              TextHolen(u"AusPflanzenschutz"_s, u"Export"_s, QString(), u"keinOrdner"_s).arg(os::notAFolder(ordner)).toStdString())
        << "the folder that is a file, not a file that cannot be written";
    EXPECT_TRUE(f.LetzteCsv.isEmpty());
    driver.clearBoxes();

    QFile::remove(ordner);
    ASSERT_TRUE(QDir().mkpath(ordner));
    const QString csv = os::joinPath(ordner, PflanzenschutzDateiname(QStringLiteral("Demobetrieb"), BetriebDatei, f.Wahl()) + u".csv"_s);
    ASSERT_TRUE(QDir().mkpath(csv));
    driver.click(f.cmdExport);
    ASSERT_EQ(driver.boxCount(), 1);
    const QString meldung = driver.lastBox().prompt;
    EXPECT_TRUE(meldung.startsWith(TextHolen(QStringLiteral("AusPflanzenschutz"), QStringLiteral("Export"), QString(),
                                             QStringLiteral("fehler"))
                                       .arg(csv)))
        << meldung.toStdString();
    EXPECT_TRUE(meldung.endsWith(QStringLiteral("Exportordner: ") + ordner)) << meldung.toStdString();
    EXPECT_TRUE(f.LetzteCsv.isEmpty());
    EXPECT_TRUE(QDir(ordner).entryList({QStringLiteral("*.json")}, QDir::Files).isEmpty());
    driver.clearBoxes();

    // The JSON file's name taken after an export of the same range: the earlier CSV file stays as it was, and no
    // hidden copy of either file is left.
    ASSERT_TRUE(QDir(csv).removeRecursively());
    driver.click(f.cmdExport);
    ASSERT_EQ(driver.boxCount(), 1);
    ASSERT_TRUE(QFile::exists(csv));
    const QByteArray frueher = os::readWholeFile(csv);
    driver.clearBoxes();
    const QString json = QString(csv).replace(QStringLiteral(".csv"), QStringLiteral(".json"));
    ASSERT_TRUE(QFile::remove(json));
    ASSERT_TRUE(QDir().mkpath(json));
    setzen(u"Pflanzenschutzmittel"_s, u"bezeichnung"_s, Variant(u"Umbenannt"_s));
    driver.answer(msg::Yes);
    driver.click(f.cmdExport);
    ASSERT_EQ(driver.boxCount(), 2) << "asked first whether to replace the earlier record";
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(TextHolen(QStringLiteral("AusPflanzenschutz"), QStringLiteral("Export"),
                                                             QString(), QStringLiteral("fehler"))
                                                       .arg(json)))
        << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(os::readWholeFile(csv), frueher);
    EXPECT_TRUE(f.LetzteJson.isEmpty());
    EXPECT_TRUE(QDir(ordner).entryList({QStringLiteral(".fq-*")}, QDir::Files | QDir::Hidden).isEmpty());
}

// An earlier record of the same farm file and range is replaced only after a question: No leaves both files as they
// were, Yes writes the new pair. A second farm file of the same farm name writes a pair of its own.
TEST_F(Pflanzenschutzfenster, AnEarlierRecordIsReplacedOnlyAfterAQuestion)
{
    AusPflanzenschutz& f = fenster();
    driver.click(f.cmdExport);
    ASSERT_EQ(driver.boxCount(), 1);
    const QString csv = f.LetzteCsv, json = f.LetzteJson;
    ASSERT_TRUE(QFile::exists(csv) && QFile::exists(json));
    const QByteArray frueherCsv = os::readWholeFile(csv), frueherJson = os::readWholeFile(json);
    driver.clearBoxes();
    setzen(u"Pflanzenschutzmittel"_s, u"bezeichnung"_s, Variant(u"Umbenannt"_s));
    const QString frage =
        TextHolen(QStringLiteral("AusPflanzenschutz"), QStringLiteral("Export"), QString(), QStringLiteral("ersetzen"))
            .arg(csv, json);

    driver.answer(msg::No);
    driver.click(f.cmdExport);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt.toStdString(), frage.toStdString());
    EXPECT_EQ(os::readWholeFile(csv), frueherCsv);
    EXPECT_EQ(os::readWholeFile(json), frueherJson);
    EXPECT_TRUE(f.LetzteCsv.isEmpty());
    driver.clearBoxes();

    driver.answer(msg::Yes);
    driver.click(f.cmdExport);
    ASSERT_EQ(driver.boxCount(), 2);
    EXPECT_EQ(driver.boxes()[0].prompt.toStdString(), frage.toStdString());
    EXPECT_EQ(f.LetzteCsv, csv);
    EXPECT_TRUE(os::readWholeFile(csv).contains("Umbenannt"));
    EXPECT_TRUE(os::readWholeFile(json).contains("Umbenannt"));
    driver.clearBoxes();

    // The same farm under another file name: its record stands beside the first, nothing asked.
    const QString kopie = u"Kopie "_s + BetriebDatei;
    ASSERT_TRUE(QFile::copy(folders.dataFile(BetriebDatei), folders.dataFile(kopie)));
    BetriebDatei = kopie;
    driver.click(f.cmdExport);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_NE(f.LetzteCsv, csv);
    EXPECT_TRUE(QFileInfo(f.LetzteCsv).fileName().contains(u"_Kopie_"_s + QFileInfo(csv).fileName().section(u'_', 2, 2)))
        << f.LetzteCsv.toStdString();
    EXPECT_TRUE(QFile::exists(csv));
}

// In English the window, its missing list and the printed heads speak English.
TEST_F(Pflanzenschutzfenster, TheWindowAndThePrintedRecordSpeakTheChosenLanguage)
{
    Sprache = 2;
    setzen(u"Kulturen"_s, u"EPPOCode"_s, Variant(QString()));
    AusPflanzenschutz& f = fenster();
    // The translation puts its blank before a report window's title, as in every report window.
    EXPECT_EQ(f.caption().toStdString(), " Plant-protection record (EU 2023/564)");
    EXPECT_EQ(f.cmdExport.caption().toStdString(), "&Export (CSV, JSON)");
    ASSERT_GT(f.lstFehlt.listCount(), 0);
    EXPECT_TRUE(f.lstFehlt.list(0).contains(QStringLiteral(": no EPPO code for "))) << f.lstFehlt.list(0).toStdString();
    aktionWaehlen(f, 0);
    const QString alles = vorschautexte().join(u' ');
    for (const char* kopf : {"Plant-protection product", "Registration no.", "Field piece", "PHI days", "Farm number: 9999999"})
        EXPECT_TRUE(alles.contains(QString::fromUtf8(kopf))) << kopf;
    EXPECT_FALSE(alles.contains(QStringLiteral("Zulassungs-Nr.")));
    // French sets a blank before a colon.
    Sprache = 3;
    aktionWaehlen(fenster(), 0);
    EXPECT_TRUE(vorschautexte().join(u' ').contains(u"Numéro d'exploitation : 9999999"_s));
    Sprache = 1;
}

// The names of missing items and the printed heads, walked from the window's own tables: a key of either that
// has no row gives an empty text in some language.
TEST_F(Pflanzenschutzfenster, EveryMissingItemAndEveryPrintedHeadHasItsTextInEveryLanguage)
{
    AusPflanzenschutz& f = fenster();
    for (std::int16_t sprache = 1; sprache <= 5; ++sprache) {
        SCOPED_TRACE(sprache);
        Sprache = sprache;
        const QStringList fehlt = PflanzenschutzFehltTexte(~0u);
        EXPECT_EQ(fehlt.size(), 7);
        for (const QString& was : fehlt)
            EXPECT_FALSE(was.trimmed().isEmpty()) << fehlt.join(u'|').toStdString();
        ui.designer = {};
        aktionWaehlen(f, 2);
        int koepfe = 0;
        for (const report::DesignerEntry& e : ui.designer.entries)
            if (e.name.startsWith(u"Kopf."_s)) {
                ++koepfe;
                EXPECT_FALSE(CStr(e.value).trimmed().isEmpty()) << e.name.toStdString();
            }
        EXPECT_GT(koepfe, 0);
    }
    Sprache = 1;
}

// In every language the record's heads break only at their blanks: each column is as wide as its longest word.
TEST_F(Pflanzenschutzfenster, TheRecordsHeadsBreakOnlyBetweenWordsInEveryLanguage)
{
    for (std::int16_t sprache = 1; sprache <= 5; ++sprache) {
        SCOPED_TRACE(sprache);
        Sprache = sprache;
        aktionWaehlen(fenster(), 0);
        Sprache = 1;
        EXPECT_EQ(imWortGebrocheneTexte(ui.letzteVorschau).join(QLatin1String(" | ")).toStdString(), "");
    }
}

// The user's certificate number stands whole on one line of its column on paper in every language: a number of
// letters and digits joined by hyphens is no word to break at its first hyphen ("NOE-" / "PS-2021-04711").
TEST_F(Pflanzenschutzfenster, TheCertificateNumberStandsWholeOnPaperInEveryLanguage)
{
    const QString nummer = u"NOE-PS-2021-04711"_s;   // the sample farm's plant-protection user's
    for (std::int16_t sprache = 1; sprache <= 5; ++sprache) {
        SCOPED_TRACE(sprache);
        Sprache = sprache;
        aktionWaehlen(fenster(), 0);
        Sprache = 1;
        int gedruckt = 0;
        for (const Page& seite : ui.letzteVorschau.pages)
            for (const PageItem& item : seite.items)
                if (const auto* t = std::get_if<TextRun>(&item); t && t->text == nummer) {
                    ++gedruckt;
                    const std::vector<WrappedLine> zeilen = wrappedLines(t->font, t->text, t->box.width());
                    ASSERT_EQ(zeilen.size(), 1u) << t->box.width() << " mm";
                    EXPECT_EQ(t->text.mid(zeilen[0].start, zeilen[0].length), nummer);
                }
        EXPECT_EQ(gedruckt, uses(u"1 = 1"_s));
    }
}

// Every other text the window and its record fetch has its row in each of the five languages.
TEST(Pflanzenschutztexte, EveryFetchedKeyHasItsTextInEveryLanguage)
{
    TextKeys keys;
    ASSERT_TRUE(keys.error().isEmpty()) << keys.error().toStdString();
    const QString f = QStringLiteral("AusPflanzenschutz");
    std::vector<std::array<QString, 3>> schluessel = {
        {u"lstFehlt"_s, QString(), u"eintrag"_s}, {u"lstFehlt"_s, QString(), u"keinEppo"_s}, {u"Export"_s, QString(), u"keine"_s},
        {u"Export"_s, QString(), u"fehlt"_s},     {u"Export"_s, QString(), u"erfolg"_s},
        {u"Export"_s, QString(), u"fehler"_s},    {u"Export"_s, QString(), u"ordner"_s},
        {u"Export"_s, QString(), u"keinOrdner"_s}, {u"Export"_s, QString(), u"ersetzen"_s},
        {u"lstFehlt"_s, QString(), u"ungueltigFeldstueck"_s}, {u"lstFehlt"_s, QString(), u"ungueltigSchlag"_s},
    };
    for (const char* c : {"AusPflanzenschutz", "panDatum", "panbis", "fraSchlag", "cmdSchlag", "fraFehlt", "cmdExport",
                          "panLL", "cmdschliessen"})
        schluessel.push_back({QString::fromUtf8(c), QString(), u"caption"_s});
    for (const auto& [element, teil, eigenschaft] : schluessel)
        EXPECT_TRUE(keys.hasAllLanguages(f, element, teil, eigenschaft))
            << element.toStdString() << "/" << teil.toStdString() << "/" << eigenschaft.toStdString();
    EXPECT_TRUE(keys.hasAllLanguages(u"AusBaum"_s, u"PSMAufzeichnung"_s, QString(), QString()));
}

} // namespace
} // namespace fq::test
