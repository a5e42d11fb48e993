// The open farm's situation: its country from the farm record, and a German plot's area under § 13a DüV per field
// piece and crop year, stored, read with the plot and summed over the red plots.

#include "data/Betriebslage.h"

#include "data/Datenpfad.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/RuntimeError.h"
#include "testsupport/Programmzustand.h"
#include "testsupport/TempFolders.h"
#include "ui/Globals.h"

#include <gtest/gtest.h>

#include <QFile>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

class BetriebslageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobaleZuruecksetzen();
        DatenPfad = folders.dataDir();
        BetriebDatei = u"Hof.0801"_s;
        ASSERT_TRUE(QFile::copy(EingebauteVorlage(), Betriebspfad()));
        QFile(Betriebspfad()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        db = Database::open(Betriebspfad());
        // Field pieces 1 "Hausacker" and 2 "Ried"; the plots of 2026: Hausacker split into 1.2 and 0.8 ha, Ried
        // whole (1.5 ha) with a catch crop, and a plan variant of Ried that is no plot of the year.
        auto fs = db.openRecordset(u"Select * from Feldstücke"_s);
        for (const auto& [nummer, name] : {std::pair{1, "Hausacker"}, std::pair{2, "Ried"}}) {
            fs->AddNew();
            fs->Fields(u"Aktiv"_s).setValue(Variant::integer(1));
            fs->Fields(u"nummer"_s).setValue(Variant::integer(std::int16_t(nummer)));
            fs->Fields(u"bezeichnung"_s).setValue(QString::fromUtf8(name));
            fs->Update();
            fs->MoveLast();
            feldstueck.push_back(fs->Fields(u"Lnummer"_s).Value().toLong());
        }
        auto an = db.openRecordset(u"Select * from Anbau"_s);
        for (const auto& [fs, teil, frucht, variante, flaeche] :
             {std::tuple{0, 1, 1, 0, 1.2}, std::tuple{0, 2, 1, 0, 0.8}, std::tuple{1, 0, 1, 0, 1.5},
              std::tuple{1, 0, 2, 0, 1.5}, std::tuple{1, 0, 1, 1, 1.5}}) {
            an->AddNew();
            an->Fields(u"Jahr"_s).setValue(Variant::integer(2026));
            an->Fields(u"Variante"_s).setValue(Variant::integer(std::int16_t(variante)));
            an->Fields(u"feldstück"_s).setValue(feldstueck[size_t(fs)]);
            an->Fields(u"feldstücknummer"_s).setValue(Variant::integer(std::int16_t(fs + 1)));
            an->Fields(u"Teil"_s).setValue(Variant::integer(std::int16_t(teil)));
            an->Fields(u"frucht"_s).setValue(Variant::integer(std::int16_t(frucht)));
            an->Fields(u"teilfläche"_s).setValue(Currency::fromDouble(flaeche));
            an->Update();
            an->MoveLast();
            anbau.push_back(an->Fields(u"Lnummer"_s).Value().toLong());
        }
    }

    void betriebSetzen(const char* bundesland, const char* nummer, const char* rechtsland = "")
    {
        auto rs = db.openRecordset(u"Select * from Allgemein"_s);
        if (rs->IsEOF())
            rs->AddNew();
        else
            rs->Edit();
        rs->Fields(u"Bundesland"_s).setValue(QString::fromUtf8(bundesland));
        rs->Fields(u"Betriebsnummer"_s).setValue(QString::fromUtf8(nummer));
        rs->Fields(u"NAPVGebiet"_s).setValue(u"Anlage5"_s);
        rs->Fields(u"Rechtsland"_s).setValue(QString::fromUtf8(rechtsland));
        rs->Update();
    }

    TempFolders folders;
    Database db;
    std::vector<long> feldstueck, anbau;
};

} // namespace

// The farm's choice gives the country the law is read in; a farm not yet asked reads its Bundesland and Betriebsnummer
// and, where they name no country, is read as Austria, and asked at its opening where it bears the mark. An Austrian farm keeps its area under
// the Austrian regulation, a German one has none of it.
TEST_F(BetriebslageTest, TheFarmsChoiceGivesTheCountry)
{
    EXPECT_EQ(BetriebslageLesen().land, u"AT"_s);
    const struct {
        const char* bundesland;
        const char* nummer;
        const char* rechtsland;   // the choice stored
        const char* land;
        const char* gebiet;
        const char* offen;        // the text the opening asks about; nullptr: it asks nothing
    } faelle[] = {
        {"Niederösterreich", "1234567", "", "AT-3", "Anlage5", nullptr},
        {"Bayern", "", "", "DE-BY", "alle", nullptr},
        {"", "276031234567890", "", "DE-NI", "alle", nullptr},
        {"Bavaria", "", "?", "AT", "Anlage5", "Bavaria"},
        {"", "", "?", "AT", "Anlage5", ""},
        {"Bavaria", "", "", "AT", "Anlage5", nullptr},   // a farm made from the set outside the dialog
        {"Bavaria", "", "DE-BY", "DE-BY", "alle", nullptr},
        {"Bayern", "", "AT-7", "AT-7", "Anlage5", nullptr},
        {"Bayern", "", "XX", "DE-BY", "alle", nullptr},   // a stored code of no country is no choice
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.bundesland) + " " + f.rechtsland);
        betriebSetzen(f.bundesland, f.nummer, f.rechtsland);
        EXPECT_EQ(BetriebslageLesen().land, QString::fromUtf8(f.land));
        EXPECT_EQ(BetriebslageLesen().gebiet, QString::fromUtf8(f.gebiet));
        EXPECT_EQ(BetriebslandLesen().land, QString::fromUtf8(f.land));
        EXPECT_EQ(BetriebslandLesen().gebiet, u"alle"_s);
        EXPECT_EQ(BetriebslandDerDatei(db), QString::fromUtf8(f.land));
        EXPECT_EQ(RechtslandOffen(), f.offen ? std::optional(QString::fromUtf8(f.offen)) : std::nullopt);
    }
}

// A field piece's area is kept per crop year: set, changed, removed, and read with the plot by the rules; an
// Austrian farm's plot keeps the farm's area.
TEST_F(BetriebslageTest, AFieldPiecesAreaIsStoredAndReadPerCropYear)
{
    const long hausacker = feldstueck[0];
    {
        Transaction t(db);
        FeldstueckgebietSchreiben(db, hausacker, 2025, u"gelb"_s);
        FeldstueckgebietSchreiben(db, hausacker, 2026, u"gelb"_s);
        FeldstueckgebietSchreiben(db, hausacker, 2026, u"rot"_s);
        FeldstueckgebietSchreiben(db, hausacker, 2027, u"rot"_s);
        FeldstueckgebietSchreiben(db, hausacker, 2027, QString());
        t.commit();
    }
    EXPECT_THROW(FeldstueckgebietSchreiben(db, hausacker, 2026, u"Anlage5"_s), RuntimeError);
    EXPECT_EQ(FeldstueckgebieteLesen(db, hausacker),
              (std::vector<std::pair<int, QString>>{{2025, u"gelb"_s}, {2026, u"rot"_s}}));
    EXPECT_TRUE(FeldstueckgebieteLesen(db, feldstueck[1]).empty());

    Betriebslage deutsch;
    deutsch.land = u"DE-BY"_s;
    Betriebslage oesterreich;
    oesterreich.gebiet = u"gruen"_s;
    const struct {
        const Betriebslage* betrieb;
        long feldstueck;
        int jahr;
        const char* gebiet;
    } faelle[] = {
        {&deutsch, hausacker, 2024, "alle"}, {&deutsch, hausacker, 2025, "gelb"},
        {&deutsch, hausacker, 2026, "rot"},  {&deutsch, hausacker, 2027, "alle"},
        {&deutsch, feldstueck[1], 2026, "alle"}, {&oesterreich, hausacker, 2026, "gruen"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.jahr) + " " + f.betrieb->land.toStdString());
        const Betriebslage lage = LageDesFeldstuecks(*f.betrieb, f.feldstueck, f.jahr);
        EXPECT_EQ(lage.gebiet, QString::fromUtf8(f.gebiet));
        EXPECT_EQ(lage.land, f.betrieb->land);
    }
    EXPECT_EQ(FeldstueckgebietLesen(hausacker, 2026), u"rot"_s);
}

// The red plots of a crop year: the main crops of the plan on field pieces red in that year, with their hectares;
// the catch crop, another plan variant and another year's area count nothing.
TEST_F(BetriebslageTest, TheFarmSumsOfTheRedAreaCountItsPlotsOfTheYearOnly)
{
    {
        Transaction t(db);
        FeldstueckgebietSchreiben(db, feldstueck[0], 2025, u"rot"_s);
        FeldstueckgebietSchreiben(db, feldstueck[1], 2026, u"rot"_s);
        t.commit();
    }
    Gebietsschlaege rot = SchlaegeImGebiet(2026);
    EXPECT_EQ(rot.anbau, std::vector<long>{anbau[2]});
    EXPECT_EQ(rot.feldstuecke, std::vector<long>{feldstueck[1]});
    EXPECT_DOUBLE_EQ(rot.hektar, 1.5);
    {
        Transaction t(db);
        FeldstueckgebietSchreiben(db, feldstueck[0], 2026, u"rot"_s);
        t.commit();
    }
    rot = SchlaegeImGebiet(2026);
    EXPECT_EQ(rot.anbau, (std::vector<long>{anbau[0], anbau[1], anbau[2]}));
    EXPECT_EQ(rot.feldstuecke, (std::vector<long>{feldstueck[0], feldstueck[1]}));
    EXPECT_DOUBLE_EQ(rot.hektar, 3.5);
    EXPECT_TRUE(SchlaegeImGebiet(2026, u"gelb"_s).anbau.empty());
    EXPECT_EQ(SchlaegeImGebiet(2025).hektar, 0);
}

} // namespace fq::test
