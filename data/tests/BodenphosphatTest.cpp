#include "data/Bodenphosphat.h"
#include "data/Duengebedarf.h"

#include "data/Datenpfad.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include "testsupport/Programmzustand.h"
#include "testsupport/TempFolders.h"
#include "ui/Globals.h"

#include <gtest/gtest.h>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

// The newest analysis of the field piece in the actual plan within the years asked: a planning variant's and a page
// never filled (its day "________", its figures 0) are none; of one year the latest day counts.
TEST(Bodenphosphat, TheNewestAnalysisOfTheFieldPieceWithinTheYears)
{
    const TempFolders farm;
    TestbetriebAnlegen(farm, u"Test.0801"_s);
    const Database db = Database::open(Betriebspfad());
    const struct {
        int jahr, variante, feldstueck;
        const char* datum;
        int p;
        const char* methode;
    } saetze[] = {
        {2019, 0, 1, "20190301", 30, "CAL"}, {2024, 0, 1, "20240301", 18, "DL"}, {2024, 0, 1, "20240901", 22, "CAL"},
        {2025, 1, 1, "20250301", 40, "CAL"}, {2025, 0, 1, "________", 0, ""},     {2025, 0, 2, "20250301", 50, "CAL"},
    };
    for (const auto& s : saetze) {
        auto rs = db.openRecordset(u"Select * from Anbau"_s);
        rs->AddNew();
        for (const auto& [feld, wert] : std::vector<std::pair<QString, Variant>>{
                 {u"Jahr"_s, s.jahr}, {u"Variante"_s, s.variante}, {u"feldstück"_s, s.feldstueck}, {u"frucht"_s, 1},
                 {u"Datum1"_s, QString::fromUtf8(s.datum)}, {u"P1"_s, s.p},
                 {u"Phosphatmethode"_s, *s.methode ? Variant(QString::fromUtf8(s.methode)) : Variant()}})
            rs->Fields(feld).setValue(wert);
        rs->Update();
    }
    const struct {
        int jahr, jahre;
        std::optional<int> p;
        const char* methode;
    } faelle[] = {{2025, 6, 22, "CAL"}, {2024, 6, 22, "CAL"}, {2023, 6, 30, "CAL"}, {2030, 6, {}, ""}, {2029, 6, 22, "CAL"},
                  {2018, 6, {}, ""}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.jahr));
        const std::optional<Bodenphosphat> b = BodenphosphatSuchen(db, 1, f.jahr, f.jahre);
        ASSERT_EQ(b.has_value(), f.p.has_value());
        if (!b)
            continue;
        EXPECT_DOUBLE_EQ(b->p2o5, *f.p);
        EXPECT_EQ(b->methode, QString::fromUtf8(f.methode));
    }
}

// The phosphate need's line names the soil's available phosphate (§ 4 Abs. 3 Satz 1 Nr. 2) and, above the limit of
// its method (20 mg by CAL, 25 mg by DL; at the limit itself not above it), that § 3 Abs. 6 allows phosphate up to
// the removal only; the need itself stays the removal.
TEST(Bodenphosphat, ThePhosphateNeedNamesTheSoilAndItsLimit)
{
    TempFolders ordner;
    GlobaleZuruecksetzen();
    ProgrammPfad = ordner.programDir();
    Sprache = 1;
    ASSERT_TRUE(QFile::copy(test::buildDir() + u"/resources/texte.mdb"_s, ordner.programFile(u"texte.mdb"_s)));
    const QString v20 = u"DüV idF BGBl. I 2020 S. 846, "_s;
    const struct {
        const char* was;
        std::optional<int> p;
        const char* methode;
        QString teil;           // what the note says of the soil
        bool grenze;            // it says the limit
    } faelle[] = {
        {"no analysis", {}, "", u"keine Bodenuntersuchung auf Phosphat der letzten 6 Jahre erfasst ("_s + v20 + u"§ 4 Abs. 4 Satz 1 Nr. 2)"_s, false},
        {"CAL below", 18, "CAL", u"Boden 18 mg P2O5/100 g (CAL, Untersuchung vom 01.03.2020)"_s, false},
        {"CAL at the limit", 20, "CAL", u"Boden 20 mg P2O5/100 g (CAL"_s, false},
        {"CAL above", 21, "CAL", u"über 20 mg: Phosphat höchstens bis zur Abfuhr ("_s + v20 + u"§ 3 Abs. 6 Satz 1)"_s, true},
        {"DL within", 25, "DL", u"Boden 25 mg P2O5/100 g (DL"_s, false},
        {"DL above", 26, "DL", u"über 25 mg"_s, true},
        {"no method", 40, "", u"Boden 40 mg P2O5/100 g (Verfahren nicht gewählt"_s, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        Bedarfsangaben a;
        a.zeile = u"Acker.winterweizen_ab"_s;
        a.abfuhrzeile = u"Acker.weizen_rp12"_s;
        a.erntejahr = 2021;
        a.nmin = 40;
        if (f.p)
            a.bodenphosphat = Bodenphosphat{1, QDate(2020, 3, 1), double(*f.p), QString::fromUtf8(f.methode)};
        Betriebslage lage;
        lage.land = u"DE"_s;
        const Bedarfsermittlung e = DuengebedarfErmitteln(RegelnAm(QDate(2021, 3, 1), lage), a);
        ASSERT_TRUE(e.phosphat && e.phosphat->wert);
        EXPECT_NEAR(*e.phosphat->wert, 80 * 0.80, 1e-9);
        EXPECT_TRUE(e.phosphat->hinweis.startsWith(u"80,0 dt/ha × 0,80 kg P2O5/dt"_s)) << e.phosphat->hinweis.toStdString();
        EXPECT_TRUE(e.phosphat->hinweis.contains(f.teil)) << e.phosphat->hinweis.toStdString();
        EXPECT_EQ(e.phosphat->hinweis.contains(u"höchstens bis zur Abfuhr"_s), f.grenze);
    }
}

} // namespace
} // namespace fq::test
