// New field pieces and plots from the aid application's file, on a small farm: a field piece Hausacker (aid number
// 11) and an inactive Altacker (13). The file's field pieces: Hausacker, a new Neuacker (21), one with Altacker's
// number and two sharing 22; its plots: three in Neuacker, found by its number, its identifier and its location;
// a file of plots alone, whose plots name the field pieces the farm lacks. The
// preview's lines say which can be made new and why not; the write makes the field piece as the field pieces' window
// starts one, with one parcel and its polygon, and the plots in it; a write that fails leaves the farm as it was.

#include "map/Neuanlage.h"

#include "data/Feldstueckvorgaben.h"
#include "data/Tabellenmeldung.h"
#include "platform/db/Recordset.h"
#include "platform/geo/Geometry.h"
#include "platform/runtime/RuntimeError.h"
#include "testsupport/Programmzustand.h"
#include "testsupport/Schreibfehler.h"
#include "testsupport/TempFolders.h"
#include "ui/Texte.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

// Plane coordinates in metres, so the tests can work out areas by hand: 10 000 square metres are
// one hectare.
constexpr geo::CoordinateSystem Austria = geo::CoordinateSystem::austriaLambert();

// A rectangle of `hektar` hectares, 100 m deep, its south-west corner at (x, y).
geo::Geometry Rechteck(double x, double hektar, double y = 480000)
{
    // With the depth fixed at 100 m, each hectare adds 100 m of width: 2 ha at x = 600000 runs to
    // x = 600200. Fixed notation with three decimals keeps large coordinates out of exponent form
    // and exact to the millimetre. The first corner is repeated at the end because a WKT ring has
    // to be closed.
    return geo::fromWkt(u"POLYGON ((%1 %2, %3 %2, %3 %4, %1 %4, %1 %2))"_s.arg(x, 0, 'f', 3).arg(y, 0, 'f', 3)
                            .arg(x + hektar * 100.0, 0, 'f', 3).arg(y + 100.0, 0, 'f', 3),
                        Austria);
}

// Builds a layer as an import file would deliver it. Each column is a string, so areas such as
// "1.5" arrive as text; the values of a feature have to stand in the order of `spalten`.
geo::LayerContents Ebene(const QStringList& spalten, const QList<geo::Feature>& objekte)
{
    geo::LayerContents inhalt;
    for (const QString& s : spalten)
        inhalt.layer.fields.append({s, u"String"_s});
    inhalt.features = objekte;
    return inhalt;
}

// Each test gets a farm and file layers of its own. The usual path is a preview from vorschau(), a
// Neuanlage that picks lines of that preview by index, then ImportSchreiben, with bestand() taken
// before and after to show what the write added.
class NeuanlageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The path is kept because the test of failing writes opens the same farm through further
        // connections.
        pfad = TestbetriebAnlegen(folders, u"Hof.0801"_s, Vorlage::Stammdaten);
        db = Database::open(pfad);
        auto fs = db.openRecordset(u"Select * from Feldstücke"_s);
        // The farm's own number is the aid number plus 10, so Hausacker has 21 and Altacker 23.
        // Hausacker's own 21 equals Neuacker's aid number on purpose of the setup: a match on the
        // wrong column would take Neuacker for Hausacker. The highest own number, 23, also fixes
        // the 24 expected for a new field piece.
        for (const auto& [name, mfa, aktiv] : {std::tuple{"Hausacker", 11, 1}, std::tuple{"Altacker", 13, 0}}) {
            fs->AddNew();
            fs->Fields(u"Aktiv"_s).setValue(Variant::integer(std::int16_t(aktiv)));
            fs->Fields(u"nummer"_s).setValue(Variant::integer(std::int16_t(10 + mfa)));
            fs->Fields(u"bezeichnung"_s).setValue(QString::fromUtf8(name));
            fs->Fields(u"MFANummer"_s).setValue(mfa);
            fs->Fields(u"fläche"_s).setValue(2.0);
            fs->Update();
        }
        // The tests need some crop that exists in the farm, whichever it is. A fatal failure in
        // SetUp keeps the test body from running, so no test goes on without a valid crop.
        kultur = db.openRecordset(u"Select min(Lnummer) from Kulturen where Nummer > 0"_s)->Fields(0).Value().toLong();
        ASSERT_GT(kultur, 0);
        // Neuacker states 1.5 ha but its polygon measures 1.6 ha, which lets a test tell which of
        // the two areas was written. The pieces start 1000 m apart and are at most 200 m wide, so
        // none overlap and a plot's location points to one piece only.
        feldstuecke = {Ebene({u"FS_NR"_s, u"FS_NAME"_s, u"FS_KENNUNG"_s, u"FS_FLAECHE"_s},
                             {{0, {u"11"_s, u"Hausacker"_s, u"AT-11"_s, u"2"_s}, Rechteck(600000, 2)},
                              {1, {u"21"_s, u"Neuacker"_s, u"AT-21"_s, u"1.5"_s}, Rechteck(601000, 1.6)},
                              {2, {u"13"_s, u"Altacker"_s, u"AT-13"_s, u"1"_s}, Rechteck(602000, 1)},
                              {3, {u"22"_s, u"Doppel"_s, u"AT-22"_s, u"1"_s}, Rechteck(603000, 1)},
                              {4, {u"22"_s, u"Doppel"_s, u"AT-22B"_s, u"1"_s}, Rechteck(604000, 1)}}),
                       {}};
        // The column assignment is derived from the layer's field names, so the layer has to be
        // filled first.
        feldstuecke.spalten = SpaltenVorschlagen(feldstuecke.inhalt.layer.fields);
        // The first three plots lie side by side from x = 601000 to 601150, within Neuacker's
        // 601000 to 601160. Plot 10 gives only the field piece's number, 11 only its identifier
        // and 12 neither, which leaves its location. Plot 13 belongs to Altacker, whose number is
        // refused.
        schlaege = Ebene({u"FS_NR"_s, u"SL_NR"_s, u"FS_KENNUNG"_s, u"SL_FLAECHE"_s},
                         {{10, {u"21"_s, u"1"_s, QString(), u"0.5"_s}, Rechteck(601000, 0.5)},
                          {11, {QString(), u"2"_s, u"AT-21"_s, u"0.5"_s}, Rechteck(601050, 0.5)},
                          {12, {QString(), u"3"_s, QString(), QString()}, Rechteck(601100, 0.5)},
                          {13, {u"13"_s, u"1"_s, u"AT-13"_s, u"1"_s}, Rechteck(602000, 1)}});
    }

    // Compares the file with the farm as it stands at the time of the call. Changes made to the
    // farm afterwards are not in the result, which two tests rely on.
    Importvorschau vorschau() const
    {
        return VorschauErstellen(db, schlaege, SpaltenVorschlagen(schlaege.layer.fields), 2026, u"eama.zip"_s, &feldstuecke);
    }

    // The line of a feature of the field-piece layer or of the plots.
    static int zeile(const Importvorschau& v, qint64 objekt, bool schlag)
    {
        // Feature ids are unique only within a layer, so the layer has to match too. The result is
        // an index into this preview's lines and is valid for that preview alone.
        for (int i = 0; i < v.zeilen.size(); ++i)
            if (v.zeilen[i].objekt == objekt && v.zeilen[i].schlag == schlag)
                return i;
        return -1;
    }

    int anzahl(const QString& sql) const { return db.openRecordset(sql)->Fields(0).Value().toLong(); }

    // Every row count of the tables the write touches.
    std::vector<int> bestand() const
    {
        std::vector<int> n;
        // Tests address the counts by position: 0 field pieces, 1 parcels, 2 plots, 3 polygons. A
        // change of order here has to be followed there.
        for (const char* tabelle : {"Feldstücke", "Grundstücke", "Anbau", "Geometrien"})
            n.push_back(anzahl(u"Select count(*) from [%1]"_s.arg(QString::fromUtf8(tabelle))));
        return n;
    }

    // Picks Neuacker's line as the field piece to make and its three plots, each paired with the
    // crop to be grown. The plots stand in the order 10, 11, 12, so `schlaege[1]` is plot 11.
    Neuanlage neuacker(const Importvorschau& v) const
    {
        return {{zeile(v, 1, false)}, {{zeile(v, 10, true), kultur}, {zeile(v, 11, true), kultur}, {zeile(v, 12, true), kultur}}};
    }

    // Members are destroyed in reverse order, so `db` goes before the folders its file lies in.
    TempFolders folders;
    QString pfad;
    Database db;
    int kultur = 0;
    Feldstueckebene feldstuecke;
    geo::LayerContents schlaege;
};

TEST_F(NeuanlageTest, TheLinesSayWhichFeatureCanBecomeANewFieldPieceOrPlotAndWhyNot)
{
    const Importvorschau v = vorschau();
    // `neuesFeldstueck` is the id of the feature in the field-piece layer, not a line index: the
    // plots in Neuacker expect 1. It is -1 where a line points to no new field piece.
    struct Fall {
        const char* was;
        qint64 objekt;
        bool schlag;
        Zuordnung art;
        Neuanlagehindernis hindernis;
        qint64 neuesFeldstueck;
        Zuordnungsweg weg;
        bool feldstueckAnlegbar;
        bool schlagAnlegbar;
    };
    // The obstacle belongs to the field piece's line. Plot 13 therefore shows none although
    // Altacker's number is taken; it is only left without a field piece to go into and so cannot
    // be made.
    const Fall faelle[] = {
        {"the farm's field piece", 0, false, Zuordnung::Zugeordnet, Neuanlagehindernis::Keines, -1, Zuordnungsweg::Nummer, false, false},
        {"a new field piece", 1, false, Zuordnung::OhneBetrieb, Neuanlagehindernis::Keines, -1, Zuordnungsweg::Keiner, true, false},
        {"the inactive field piece's number", 2, false, Zuordnung::OhneBetrieb, Neuanlagehindernis::NummerVergeben, -1,
         Zuordnungsweg::Keiner, false, false},
        {"a number twice in the file", 3, false, Zuordnung::OhneBetrieb, Neuanlagehindernis::NummerDoppelt, -1, Zuordnungsweg::Keiner,
         false, false},
        {"a plot in it by its number", 10, true, Zuordnung::OhneBetrieb, Neuanlagehindernis::Keines, 1, Zuordnungsweg::Nummer, false, true},
        {"a plot in it by its identifier", 11, true, Zuordnung::OhneBetrieb, Neuanlagehindernis::Keines, 1, Zuordnungsweg::Kennung,
         false, true},
        {"a plot in it by its location", 12, true, Zuordnung::OhneBetrieb, Neuanlagehindernis::Keines, 1, Zuordnungsweg::Lage, false,
         true},
        {"a plot in a refused field piece", 13, true, Zuordnung::OhneBetrieb, Neuanlagehindernis::Keines, -1, Zuordnungsweg::Keiner,
         false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const int i = zeile(v, f.objekt, f.schlag);
        // A missing line gives -1, which must not be used as an index below.
        ASSERT_GE(i, 0);
        const Vorschauzeile& z = v.zeilen[i];
        EXPECT_EQ(z.art, f.art);
        EXPECT_EQ(z.hindernis, f.hindernis);
        EXPECT_EQ(z.neuesFeldstueck, f.neuesFeldstueck);
        EXPECT_EQ(z.weg, f.weg);
        EXPECT_EQ(FeldstueckAnlegbar(z), f.feldstueckAnlegbar);
        EXPECT_EQ(SchlagAnlegbar(z), f.schlagAnlegbar);
    }
    const Vorschauzeile& alt = v.zeilen[zeile(v, 2, false)];
    EXPECT_EQ(alt.vergeben.bezeichnung, u"Altacker"_s) << "the reason names the field piece that has the number";
    // Both features of number 22 name both by their place in the file, the fourth and fifth.
    EXPECT_EQ(v.zeilen[zeile(v, 3, false)].gleicheNummer, (QList<int>{4, 5}));
    EXPECT_EQ(v.zeilen[zeile(v, 4, false)].gleicheNummer, (QList<int>{4, 5}));
    EXPECT_EQ(v.zeilen[zeile(v, 1, false)].bezeichnung, u"Neuacker"_s) << "the file's name";
}

TEST_F(NeuanlageTest, ANewFieldPieceStartsAsTheWindowStartsOneAndItsPlotsAreMadeInIt)
{
    const Importvorschau v = vorschau();
    const std::vector<int> vorher = bestand();
    int gemeldet = 0;
    // Five polygons must lead to one message, not five. Counting inside the callback checks the
    // moment of the message: sent before the rows are written, it would find fewer than five more.
    const Tabellenbeobachtung geometrien(u"Geometrien"_s, [&] {
        ++gemeldet;
        EXPECT_EQ(bestand()[3], vorher[3] + 5) << "told once the polygons are in the farm";
    });
    const Importergebnis e = ImportSchreiben(db, v, {}, neuacker(v), u"20270101"_s);
    EXPECT_EQ(gemeldet, 1) << "the windows showing geometry are told of the write";
    EXPECT_EQ(e.feldstuecke, 1);
    EXPECT_EQ(e.schlaege, 3);
    EXPECT_EQ(e.polygone, 5) << "Hausacker's, Neuacker's and its three plots'";

    // Looked up by the aid number, since the farm's own number 21 is Hausacker's.
    auto fs = db.openRecordset(u"Select * from Feldstücke where MFANummer = 21"_s);
    ASSERT_FALSE(fs->IsEOF());
    const int lnummer = fs->Fields(u"Lnummer"_s).Value().toLong();
    EXPECT_EQ(fs->Fields(u"bezeichnung"_s).Value().toString(), u"Neuacker"_s);
    // One more than Altacker's 23: an inactive field piece keeps its number, and the gap at 22 is
    // not filled.
    EXPECT_EQ(fs->Fields(u"nummer"_s).Value().toLong(), 24) << "the next free number";
    EXPECT_EQ(fs->Fields(u"Aktiv"_s).Value().toLong(), 1);
    EXPECT_DOUBLE_EQ(fs->Fields(u"fläche"_s).Value().toDouble(), 1.5) << "the file's area";
    // The new row is compared with the same defaults that a fresh field piece gets, as text
    // because the columns differ in type. The aid number is left out, as it comes from the file.
    const Feldstueckvorgaben vorgaben = FeldstueckVorgaben(db);
    for (const auto& [spalte, wert] : vorgaben.spalten) {
        if (spalte == u"MFANummer"_s)
            continue;
        SCOPED_TRACE(spalte.toStdString());
        EXPECT_EQ(fs->Fields(spalte).Value().toString(), wert.toString());
    }
    // Literal values besides the loop: a wrong default would agree with itself there, but not
    // here.
    EXPECT_EQ(fs->Fields(u"faktor"_s).Value().toLong(), 100);
    EXPECT_EQ(fs->Fields(u"Ertragserwartung"_s).Value().toLong(), 1);
    // The single parcel has to cover the whole field piece, so it carries the same 1.5 ha.
    auto parzelle = db.openRecordset(u"Select fläche, Eigentümer, Rechtsverhältnis, Aktiv from Grundstücke where Feldstück = ?"_s,
                                     {Variant(lnummer)});
    ASSERT_FALSE(parzelle->IsEOF());
    EXPECT_DOUBLE_EQ(parzelle->Fields(0).Value().toDouble(), 1.5);
    EXPECT_EQ(parzelle->Fields(1).Value().toLong(), vorgaben.eigentuemer);
    EXPECT_EQ(parzelle->Fields(2).Value().toLong(), 1) << "own property";
    parzelle->MoveNext();
    EXPECT_TRUE(parzelle->IsEOF()) << "one parcel";
    // `Anbau = 0` marks the polygon of the field piece itself; a plot's polygon carries the
    // Lnummer of its Anbau row.
    EXPECT_EQ(anzahl(u"Select count(*) from Geometrien where Jahr = 2026 and Anbau = 0 and Kennung = 'AT-21' and Feldstück = %1"_s
                         .arg(lnummer)),
              1);

    EXPECT_EQ(anzahl(u"Select count(*) from Anbau where Jahr = 2026 and Variante = 0 and frucht = 1 and Feldstück = %1 and kultur = %2"_s
                         .arg(lnummer)
                         .arg(kultur)),
              3);
    // Counting distinct parts catches two plots written to the same part, which the plain row
    // count above would miss.
    EXPECT_EQ(anzahl(u"Select count(distinct Teil) from Anbau where Jahr = 2026 and Feldstück = %1 and Teil > 0"_s.arg(lnummer)), 3)
        << "the field piece divided into three parts";
    EXPECT_EQ(anzahl(u"Select count(*) from Geometrien g inner join Anbau a on a.Lnummer = g.Anbau where a.Feldstück = %1"_s.arg(lnummer)),
              3);
    // The totals show that nothing was written beyond the rows checked above: one field piece, one
    // parcel, three plots and five polygons.
    EXPECT_EQ(bestand(), (std::vector<int>{vorher[0] + 1, vorher[1] + 1, vorher[2] + 3, vorher[3] + 5}));
}

// A plot whose field piece of the file is not made is not made either; a refused line is not made whatever its tick.
TEST_F(NeuanlageTest, APlotWithoutItsNewFieldPieceAndARefusedFieldPieceAreNotMade)
{
    const Importvorschau v = vorschau();
    const std::vector<int> vorher = bestand();
    // Ticks two refused field pieces, one for a taken number and one for a doubled number, and a
    // plot in Neuacker, which itself is not ticked.
    const Neuanlage neu{{zeile(v, 2, false), zeile(v, 3, false)}, {{zeile(v, 10, true), kultur}}};
    const Importergebnis e = ImportSchreiben(db, v, {}, neu, u"20270101"_s);
    EXPECT_EQ(e.feldstuecke, 0);
    EXPECT_EQ(e.schlaege, 0);
    // Only the plot is listed; the refused field pieces are merely absent from the count.
    EXPECT_EQ(e.nichtAngelegt, (QList<std::pair<int, Nichtangelegt>>{{zeile(v, 10, true), Nichtangelegt::FeldstueckNichtAngelegt}}))
        << "the plot is named, not left out unsaid";
    EXPECT_EQ(bestand(), (std::vector<int>{vorher[0], vorher[1], vorher[2], vorher[3] + 1})) << "Hausacker's polygon only";
}

// Plots without a field-piece layer: those naming a field piece the farm lacks share one, made new on the first one's
// line, as large as they are together; the inactive field piece's number refuses it.
TEST_F(NeuanlageTest, PlotsNamingAFieldPieceTheFarmLacksShareOneNewFieldPiece)
{
    // Field piece 31 is named by two adjoining plots of 0.4 and 0.6 ha, the first 40 m wide, so
    // the second starts at 610040. The last plot gives an identifier and no number.
    const geo::LayerContents nurSchlaege = Ebene({u"FS_NR"_s, u"SL_NR"_s, u"FS_KENNUNG"_s, u"SL_FLAECHE"_s},
                                                 {{20, {u"31"_s, u"1"_s, QString(), u"0.4"_s}, Rechteck(610000, 0.4)},
                                                  {21, {u"31"_s, u"2"_s, QString(), u"0.6"_s}, Rechteck(610040, 0.6)},
                                                  {22, {u"13"_s, u"1"_s, QString(), u"1"_s}, Rechteck(611000, 1)},
                                                  {23, {QString(), u"1"_s, u"AT-40"_s, u"0.5"_s}, Rechteck(612000, 0.5)}});
    const Importvorschau v = VorschauErstellen(db, nurSchlaege, SpaltenVorschlagen(nurSchlaege.layer.fields), 2026, u"schlaege.shp"_s);
    struct Fall {
        const char* was;
        qint64 objekt;
        qint64 feldstueckAusSchlag;
        Neuanlagehindernis hindernis;
        bool feldstueckAnlegbar;
        bool schlagAnlegbar;
    };
    // `feldstueckAusSchlag` is the id of the first plot that names the field piece, so plots 20
    // and 21 both show 20, and only plot 20's line can become the field piece. Plot 22 still
    // counts as a plot that can be made, although its field piece is refused; the write is what
    // turns it down.
    const Fall faelle[] = {
        {"the first plot of field piece 31", 20, 20, Neuanlagehindernis::Keines, true, true},
        {"its second plot", 21, 20, Neuanlagehindernis::Keines, false, true},
        {"a plot naming the inactive field piece's number", 22, 22, Neuanlagehindernis::NummerVergeben, false, true},
        {"a plot naming a field piece by its identifier", 23, 23, Neuanlagehindernis::Keines, true, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const int i = zeile(v, f.objekt, true);
        ASSERT_GE(i, 0);
        const Vorschauzeile& z = v.zeilen[i];
        EXPECT_EQ(z.feldstueckAusSchlag, f.feldstueckAusSchlag);
        EXPECT_EQ(z.hindernis, f.hindernis);
        EXPECT_EQ(FeldstueckAnlegbar(z), f.feldstueckAnlegbar);
        EXPECT_EQ(SchlagAnlegbar(z), f.schlagAnlegbar);
    }

    const std::vector<int> vorher = bestand();
    // Plot 23 is ticked neither as field piece nor as plot, so it appears in no count and is not
    // reported as left out either.
    const Neuanlage neu{{zeile(v, 20, true), zeile(v, 22, true)},
                        {{zeile(v, 20, true), kultur}, {zeile(v, 21, true), kultur}, {zeile(v, 22, true), kultur}}};
    const Importergebnis e = ImportSchreiben(db, v, {}, neu, u"20270101"_s);
    EXPECT_EQ(e.feldstuecke, 1);
    EXPECT_EQ(e.schlaege, 2) << "the plot of the refused field piece is not made";
    EXPECT_EQ(e.nichtAngelegt, (QList<std::pair<int, Nichtangelegt>>{{zeile(v, 22, true), Nichtangelegt::FeldstueckNichtAngelegt}}));
    auto fs = db.openRecordset(u"Select Lnummer, fläche, bezeichnung from Feldstücke where MFANummer = 31"_s);
    ASSERT_FALSE(fs->IsEOF());
    // 0.4 + 0.6 ha, as the file has no field-piece line to state an area.
    EXPECT_DOUBLE_EQ(fs->Fields(1).Value().toDouble(), 1.0) << "its plots' area together";
    EXPECT_EQ(fs->Fields(2).Value().toString(), u"31"_s) << "named by its number where the file gives no name";
    const int lnummer = fs->Fields(0).Value().toLong();
    EXPECT_EQ(anzahl(u"Select count(*) from Anbau where Jahr = 2026 and Feldstück = %1"_s.arg(lnummer)), 2);
    EXPECT_EQ(anzahl(u"Select count(*) from Geometrien where Feldstück = %1 and Anbau = 0"_s.arg(lnummer)), 0)
        << "no polygon of its own";
    // The two polygons are those of plots 20 and 21.
    EXPECT_EQ(bestand(), (std::vector<int>{vorher[0] + 1, vorher[1] + 1, vorher[2] + 2, vorher[3] + 2}));
}

// A crop deleted since the preview: its plot is named and the rest is written.
TEST_F(NeuanlageTest, APlotWhoseCropIsGoneIsNamedAndTheRestWritten)
{
    const Importvorschau v = vorschau();
    Neuanlage neu = neuacker(v);
    // Stands for a crop that no longer exists: entry 1 is plot 11, and 999999 is an Lnummer the
    // crops do not have.
    neu.schlaege[1].second = 999999;
    const Importergebnis e = ImportSchreiben(db, v, {}, neu, u"20270101"_s);
    EXPECT_EQ(e.feldstuecke, 1);
    EXPECT_EQ(e.schlaege, 2);
    EXPECT_EQ(e.nichtAngelegt, (QList<std::pair<int, Nichtangelegt>>{{zeile(v, 11, true), Nichtangelegt::KulturFehlt}}));
    // Five in the full write, less the one of plot 11.
    EXPECT_EQ(e.polygone, 4) << "the plot not made has no polygon";
}

TEST_F(NeuanlageTest, AWriteThatFailsLeavesTheFarmAsItWas)
{
    // Taken before the number 21 is given away below, so the preview still offers Neuacker as new
    // and the write has to check the number again.
    const Importvorschau v = vorschau();
    const std::vector<int> vorher = bestand();
    int gemeldet = 0;
    const Tabellenbeobachtung geometrien(u"Geometrien"_s, [&] { ++gemeldet; });
    {
        // A field piece that has got the new one's number since the preview: refused, naming it.
        Transaction t(db);
        // The recordset serves only to add a row, so the condition need not fetch any.
        auto fs = db.openRecordset(u"Select * from Feldstücke where Lnummer = 0"_s);
        fs->AddNew();
        fs->Fields(u"Aktiv"_s).setValue(Variant::integer(1));
        fs->Fields(u"nummer"_s).setValue(Variant::integer(std::int16_t(40)));
        fs->Fields(u"bezeichnung"_s).setValue(u"Inzwischen"_s);
        fs->Fields(u"MFANummer"_s).setValue(21);
        fs->Update();
        fs.reset();
        // Includes the row just added. The failed write has to undo its own work only and leave
        // this row of the surrounding transaction in place.
        const std::vector<int> mitIhm = bestand();
        // Caught by hand instead of with EXPECT_THROW, because the message is checked too: it has
        // to name the number and the field piece that holds it.
        try {
            ImportSchreiben(db, v, {}, neuacker(v), u"20270101"_s);
            ADD_FAILURE() << "the number is taken";
        } catch (const RuntimeError& fehler) {
            EXPECT_EQ(fehler.description(), TextHolen(u"GeometrieImportieren"_s, u"cmdImportieren"_s, u"vergeben"_s, u"text"_s)
                                                .arg(u"21"_s, u"Inzwischen"_s));
        }
        EXPECT_EQ(bestand(), mitIhm);
    }
    // The surrounding transaction ended without a commit, so the added field piece is gone as
    // well.
    EXPECT_EQ(bestand(), vorher);
    {
        // The last write of the transaction fails: the polygons' after the field piece and plots are written.
        const Database ausloeser = TriggerAusfuehren(pfad);
        // RAISE(ABORT) undoes only the failing statement and leaves SQLite's transaction open. The
        // field piece, parcel and plots written before it disappear only if the write rolls back
        // the whole transaction.
        ASSERT_EQ(sqlite3_exec(ausloeser.connection()->db(),
                               "CREATE TRIGGER scheitern BEFORE INSERT ON Geometrien BEGIN SELECT RAISE(ABORT, 'voll'); END", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        // A connection opened after the trigger was created; the counts below are read through the
        // fixture's own connection.
        Database schreiber = Database::open(pfad);
        EXPECT_THROW(ImportSchreiben(schreiber, v, {}, neuacker(v), u"20270101"_s), RuntimeError);
    }
    EXPECT_EQ(bestand(), vorher);
    // The observer was in place during both failed writes, so neither may have sent a message.
    EXPECT_EQ(gemeldet, 0) << "nothing was written";
}

} // namespace
} // namespace fq::test
