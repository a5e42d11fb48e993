// The program's own words for what is wrong with a geometry: each kind of GEOS's reason in each language, with its
// place written as the language writes numbers, metres taken for degrees told as such, and the legend sorted in
// the language's alphabet.

#include "map/Geofehler.h"
#include "map/Geometriegrund.h"
#include "map/Kartendaten.h"
#include "map/Kartenmodell.h"
#include "map/tests/Kartenbetrieb.h"
#include "masterdata/tests/StammdatenTest.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <QSet>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

// Calls the functions that word geometry errors, the import question, the map legend and the map
// hover, and compares the strings they return across five languages. The language is the global
// Sprache, numbered 1 to 5, so a test assigns it before the call whose text it checks. Texts are
// gathered in sets where the languages or the kinds of reason must differ from one another. The
// legend and hover tests go through a Kartenmodell filled with plots, the hover one with a plot
// stored in the sample database.
class Geometriewoerter : public StammdatenTest {
protected:
    Geometriewoerter() : StammdatenTest(Vorlage::Demobetrieb) {}
    // Sprache outlives the fixture, so it is put back here, which also happens when an ASSERT
    // leaves a test in the middle of its loop.
    ~Geometriewoerter() override { Sprache = 1; }
};

TEST_F(Geometriewoerter, EveryKindOfReasonIsWordedInEachLanguageWithItsPlace)
{
    using geo::InvalidityKind;
    // Listed by hand: a new kind is covered only once it is added here. Other is left out because
    // its text carries GEOS's words, which the loop below forbids for these ten.
    const InvalidityKind arten[] = {
        InvalidityKind::SelfIntersection, InvalidityKind::RingSelfIntersection, InvalidityKind::TooFewPoints,
        InvalidityKind::HoleOutsideShell, InvalidityKind::NestedHoles,          InvalidityKind::DisconnectedInterior,
        InvalidityKind::NestedShells,     InvalidityKind::DuplicateRings,       InvalidityKind::InvalidCoordinate,
        InvalidityKind::RingNotClosed,
    };
    // Indexed by sprache - 1. The point used below, 600010.4 / 480020.25, loses its decimals and
    // gets no thousands separator in any of the languages.
    const char* const ort[] = {"600010 / 480020", "600010 / 480020", "600010 / 480020", "600010 / 480020", "600010 / 480020"};
    for (std::int16_t sprache = 1; sprache <= 5; ++sprache) {
        SCOPED_TRACE(sprache);
        Sprache = sprache;
        QSet<QString> texte;
        for (const InvalidityKind art : arten) {
            // GEOS's words go in with every kind, so a text that merely passes them on is caught
            // two lines further down.
            const QString text = GeometriegrundText({art, std::nullopt, false, u"Self-intersection"_s});
            EXPECT_FALSE(text.isEmpty());
            EXPECT_FALSE(text.contains(u"Self-intersection"_s)) << text.toStdString();
            texte.insert(text);
            if (sprache > 1) {
                // The comparison text needs language 1 for one call; without the switch back, the
                // remaining kinds would be worded in language 1 too.
                Sprache = 1;
                EXPECT_NE(text, GeometriegrundText({art, std::nullopt, false, QString()})) << "translated";
                Sprache = sprache;
            }
        }
        EXPECT_EQ(texte.size(), qsizetype(std::size(arten))) << "each kind its own words";
        // The place in the polygon's whole metres; degrees to six decimals, as the language writes numbers.
        const QString mitOrt = GeometriegrundText({InvalidityKind::SelfIntersection, QPointF(600010.4, 480020.25), false, {}});
        EXPECT_TRUE(mitOrt.contains(QString::fromUtf8(ort[sprache - 1]))) << mitOrt.toStdString();
        // The third value, true, marks the place as degrees: 16.3725 is padded to 16.372500, with
        // a decimal point in language 2 and a comma in the others.
        const QString inGrad = GeometriegrundText({InvalidityKind::SelfIntersection, QPointF(16.3725, 48.2085), true, {}});
        EXPECT_TRUE(inGrad.contains(sprache == 2 ? u"16.372500 / 48.208500"_s : u"16,372500 / 48,208500"_s)) << inGrad.toStdString();
        // A reason the program does not know keeps GEOS's words.
        EXPECT_TRUE(GeometriegrundText({InvalidityKind::Other, std::nullopt, false, u"Something new"_s}).contains(u"Something new"_s));
    }
}

TEST_F(Geometriewoerter, MetresGivenAsDegreesAreToldAsSuch)
{
    const geo::GeoError fehler(geo::GeoProblem::MetresAsDegrees, u"/daten/schlaege.shp"_s, QString(), 3);
    QSet<QString> texte;
    for (std::int16_t sprache = 1; sprache <= 5; ++sprache) {
        Sprache = sprache;
        const QString text = GeofehlerText(fehler);
        EXPECT_TRUE(text.contains(u"schlaege.shp"_s)) << text.toStdString();
        EXPECT_FALSE(text.contains(u"\n"_s)) << "no library's words beside";
        texte.insert(text);
    }
    Sprache = 1;
    // Five different texts mean that no language falls back on another's wording.
    EXPECT_EQ(texte.size(), 5);
    EXPECT_TRUE(GeofehlerText(fehler).contains(u"sind Meter, keine Grad"_s)) << GeofehlerText(fehler).toStdString();
    EXPECT_FALSE(GeofehlerText(fehler).contains(u"unendlich"_s));
}

// The question before a year's geometry is replaced begins as a sentence in every language, whichever kind it
// names (the Hungarian one once began with the kind's lower-case article).
TEST_F(Geometriewoerter, TheReplaceQuestionBeginsWithACapitalInEachLanguage)
{
    for (std::int16_t sprache = 1; sprache <= 5; ++sprache) {
        Sprache = sprache;
        for (const QString& art : {u"schlaege"_s, u"feldstuecke"_s, u"feldstueckeUndSchlaege"_s}) {
            const QString frage = TextHolen(u"GeometrieImportieren"_s, u"cmdImportieren"_s, u"ersetzen"_s, u"text"_s)
                                      .arg(TextHolen(u"GeometrieImportieren"_s, u"Art"_s, art, u"text"_s), u"2026"_s,
                                           u"2"_s, u"23"_s, u"0"_s);
            // Must stop the test here, since front() may not be called on an empty string.
            ASSERT_FALSE(frage.isEmpty());
            EXPECT_TRUE(frage.front().isUpper()) << sprache << " " << frage.toStdString();
            EXPECT_TRUE(frage.contains(u"2026"_s) && frage.contains(u"23"_s)) << sprache << " " << frage.toStdString();
        }
    }
}

TEST_F(Geometriewoerter, TheLegendFollowsTheAlphabetOfTheLanguage)
{
    const QStringList namen = {u"zab"_s, u"árpa"_s, u"csicseriborsó"_s, u"cukorrépa"_s, u"szója"_s, u"búza"_s};
    std::vector<Kartenflaeche> flaechen;
    for (int i = 0; i < namen.size(); ++i) {
        Kartenflaeche f;
        f.nummer = i + 1;
        // Squares of side 10 set 20 apart, so neighbours never touch.
        f.ringe = {{QPointF(i * 20, 0), QPointF(i * 20 + 10, 0), QPointF(i * 20 + 10, 10), QPointF(i * 20, 10)}};
        f.kultur = i + 1;
        f.kulturname = namen[i];
        flaechen.push_back(f);
    }
    Kartenmodell m;
    m.setzen(flaechen);
    // Reads the legend anew on each call. The plots are set only once, so the order has to follow
    // the Sprache in force when the legend is asked for.
    const auto folge = [&] {
        QStringList texte;
        for (const MapSurface::LegendEntry& e : m.legende())
            texte << e.text;
        return texte;
    };
    // Hungarian: "á" beside "a", never after "z"; "cs" a letter of its own after "c".
    Sprache = 5;
    EXPECT_EQ(folge(), (QStringList{u"árpa"_s, u"búza"_s, u"cukorrépa"_s, u"csicseriborsó"_s, u"szója"_s, u"zab"_s}));
    // Here "cs" is simply c and s, and s comes before u, so csicseriborsó and cukorrépa change
    // places while the other four stay.
    Sprache = 1;
    EXPECT_EQ(folge(), (QStringList{u"árpa"_s, u"búza"_s, u"csicseriborsó"_s, u"cukorrépa"_s, u"szója"_s, u"zab"_s}));
}

TEST_F(Geometriewoerter, TheHoverWritesTheAreaAsTheLanguageWritesNumbers)
{
    KartengeometrieLeeren(db);
    const std::vector<Kartenschlag> s = Kartenschlaege(db);
    ASSERT_FALSE(s.empty());
    // The only plot with geometry after the clearing above, so the hover can only be about this
    // one.
    Kartengeometrie(db, s[0].anbau, s[0].feldstueck, 600000, 400000);
    auto rs = db.openRecordset(u"Select teilfläche from Anbau where Lnummer = ?"_s, {Variant(s[0].anbau)});
    const double hektar = CDbl(rs->Fields(0).Value());
    rs.reset();
    ASSERT_NE(hektar, std::floor(hektar)) << "a number with decimals";
    struct Fall {
        std::int16_t sprache;
        QChar zeichen;
    };
    for (const Fall f : {Fall{1, u','}, Fall{2, u'.'}, Fall{3, u','}, Fall{4, u','}, Fall{5, u','}}) {
        Sprache = f.sprache;
        Kartenmodell m;
        m.ansichtsgroesse(QSizeF(600, 400));
        m.setzen(KartenflaechenLesen(app(), 2026, Kartenebene::Schlaege).flaechen);
        // The middle of the 600 by 400 view, which meets the plot because the model brings its
        // only plot there.
        const QString hover = m.hinweis(QPointF(300, 200));
        // QString::number writes a point in every locale, so an area of 2.5 gives 2.50 and, for a
        // language with a comma, 2,50.
        EXPECT_TRUE(hover.contains(QString::number(hektar, 'f', 2).replace(u'.', f.zeichen))) << f.sprache << " " << hover.toStdString();
    }
}

} // namespace
} // namespace fq::test
