// The one writer of new field pieces, parcels and plots, on a small farm: Hausacker (active, 2.5 ha, one undivided
// main crop of 2026) and Altacker (inactive). Each call's field pieces, parcels and plots counted, what it did not
// make named with its reason, and a write that fails or a number taken leaving the farm as it was.

#include "data/Neuanlagen.h"

#include "platform/db/Recordset.h"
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

class NeuanlagenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pfad = TestbetriebAnlegen(folders, u"Hof.0801"_s, Vorlage::Stammdaten);
        db = Database::open(pfad);
        auto fs = db.openRecordset(u"Select * from Feldstücke where Lnummer = 0"_s);
        for (const auto& [name, nummer, aktiv] : {std::tuple{"Hausacker", 11, 1}, std::tuple{"Altacker", 13, 0}}) {
            fs->AddNew();
            fs->Fields(u"Aktiv"_s).setValue(Variant::integer(std::int16_t(aktiv)));
            fs->Fields(u"nummer"_s).setValue(Variant::integer(std::int16_t(nummer)));
            fs->Fields(u"bezeichnung"_s).setValue(QString::fromUtf8(name));
            fs->Fields(u"MFANummer"_s).setValue(nummer);
            fs->Fields(u"fläche"_s).setValue(2.5);
            fs->Fields(u"Stickstoffmenge"_s).setValue(120);
            fs->Update();
            fs->setBookmark(fs->LastModified());
            (aktiv ? hausacker : altacker) = fs->Fields(u"Lnummer"_s).Value().toLong();
        }
        kultur = anzahl(u"Select min(Lnummer) from Kulturen where Nummer > 0"_s);
        ASSERT_GT(kultur, 0);
        NeuanlagenSchreiben(db, {2026, 0, {}, {{.feldstueck = hausacker}}});
    }

    int anzahl(const QString& sql) const { return db.openRecordset(sql)->Fields(0).Value().toLong(); }

    std::vector<int> bestand() const
    {
        std::vector<int> n;
        for (const char* tabelle : {"Feldstücke", "Grundstücke", "Anbau"})
            n.push_back(anzahl(u"Select count(*) from [%1]"_s.arg(QString::fromUtf8(tabelle))));
        return n;
    }

    TempFolders folders;
    QString pfad;
    Database db;
    int hausacker = 0, altacker = 0, kultur = 0;
};

TEST_F(NeuanlagenTest, EachCallMakesWhatItCanAndNamesEveryPlotItDoesNotMake)
{
    struct Fall {
        const char* was;
        std::function<Neuanlagen()> auftrag;
        std::vector<int> dazu;   // field pieces, parcels, plots
        QList<std::pair<int, Nichtangelegt>> nicht;
    };
    const Fall faelle[] = {
        {"a new field piece with a plot on it and one on a field piece of the farm",
         [&] {
             return Neuanlagen{2026, 0, {{21, u"Neuacker"_s, 1.5}}, {{0, 0, Currency::fromDouble(0.7), kultur, 5}, {.feldstueck = hausacker}}};
         },
         {1, 1, 2},
         {}},
        {"plots whose field piece or crop is gone, or whose new field piece is not made, beside one that is made",
         [&] {
             return Neuanlagen{2026,
                               0,
                               {},
                               {{.feldstueck = altacker},
                                {.feldstueck = 999999},
                                {.feldstueck = hausacker, .kultur = 999999},
                                {.feldstueck = 0},
                                {.neuesFeldstueck = 3},
                                {.feldstueck = hausacker, .kultur = kultur}}};
         },
         {0, 0, 1},
         {{0, Nichtangelegt::FeldstueckFehlt},
          {1, Nichtangelegt::FeldstueckFehlt},
          {2, Nichtangelegt::KulturFehlt},
          {3, Nichtangelegt::FeldstueckNichtAngelegt},
          {4, Nichtangelegt::FeldstueckNichtAngelegt}}},
        {"two field pieces without plots", [&] { return Neuanlagen{2026, 0, {{22, QString(), 1}, {0, QString(), 2}}, {}}; }, {2, 2, 0}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const std::vector<int> vorher = bestand();
        const Neuanlagen auftrag = f.auftrag();
        const Angelegt e = NeuanlagenSchreiben(db, auftrag);
        EXPECT_EQ(bestand(), (std::vector<int>{vorher[0] + f.dazu[0], vorher[1] + f.dazu[1], vorher[2] + f.dazu[2]}));
        EXPECT_EQ(e.nicht, f.nicht);
        EXPECT_EQ(e.feldstuecke.size(), auftrag.feldstuecke.size());
        ASSERT_EQ(e.schlaege.size(), auftrag.schlaege.size());
        for (int i = 0; i < e.schlaege.size(); ++i)
            EXPECT_EQ(e.schlaege[i] == 0, std::any_of(f.nicht.cbegin(), f.nicht.cend(), [i](const auto& n) { return n.first == i; })) << i;
    }
    // The names and numbers the field pieces were given: the file's name, else the aid-application number, else the
    // number of the farm; each the next free number.
    EXPECT_EQ(anzahl(u"Select count(*) from Feldstücke where bezeichnung = 'Neuacker' and nummer = 14"_s), 1);
    EXPECT_EQ(anzahl(u"Select count(*) from Feldstücke where bezeichnung = '22' and MFANummer = 22 and nummer = 15"_s), 1);
    EXPECT_EQ(anzahl(u"Select count(*) from Feldstücke where bezeichnung = '16' and MFANummer = 0 and nummer = 16"_s), 1);
}

TEST_F(NeuanlagenTest, ANewPlotStartsFromItsFieldPieceAndPlanAndIsTheNextPartOfIt)
{
    const Angelegt e = NeuanlagenSchreiben(db, {2026, 0, {{21, u"Neuacker"_s, 1.5}},
                                                {{.neuesFeldstueck = 0, .flaeche = Currency::fromDouble(1.5), .kultur = kultur,
                                                  .mfaSchlagnummer = 7},
                                                 {.feldstueck = hausacker, .kultur = kultur}}});
    ASSERT_EQ(e.feldstuecke.size(), 1);
    auto parzelle = db.openRecordset(u"Select fläche, Eigentümer, Rechtsverhältnis, Aktiv, Nummer from Grundstücke where Feldstück = ?"_s,
                                     {Variant(e.feldstuecke[0])});
    ASSERT_EQ(parzelle->RecordCount(), 1) << "one parcel of the field piece's area, owned by the farm";
    const Grundstueckszeile erste = ErsteParzelle(FeldstueckVorgaben(db), 1.5);
    EXPECT_DOUBLE_EQ(parzelle->Fields(0).Value().toDouble(), erste.flaeche);
    EXPECT_EQ(parzelle->Fields(1).Value().toLong(), erste.eigentuemer);
    EXPECT_EQ(parzelle->Fields(2).Value().toLong(), 1);
    EXPECT_EQ(parzelle->Fields(3).Value().toLong(), 1);
    EXPECT_EQ(parzelle->Fields(4).Value().toString(), QString(10, u' '));

    struct Fall {
        const char* was;
        int lnummer;
        int teil;
        double teilflaeche;
        int mfa;
    };
    const int erster = anzahl(u"Select min(Lnummer) from Anbau where Feldstück = %1"_s.arg(hausacker));
    const Fall faelle[] = {
        {"the only plot of the new field piece stays undivided", e.schlaege[0], 0, 1.5, 7},
        {"the farm's undivided plot becomes part 1", erster, 1, 2.5, 0},
        {"the new plot on it part 2, of the field piece's area", e.schlaege[1], 2, 2.5, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        auto rs = db.openRecordset(u"Select * from Anbau where Lnummer = ?"_s, {Variant(f.lnummer)});
        ASSERT_FALSE(rs->IsEOF());
        const auto w = [&](const char* feld) { return rs->Fields(QString::fromUtf8(feld)).Value(); };
        EXPECT_EQ(w("Teil").toLong(), f.teil);
        EXPECT_EQ(w("teilfläche").toCurrency(), Currency::fromDouble(f.teilflaeche));
        EXPECT_EQ(w("MFASchlagnummer").isNull() ? 0 : w("MFASchlagnummer").toLong(), f.mfa);
        EXPECT_EQ(w("frucht").toLong(), 1);
        EXPECT_EQ(w("Jahr").toLong(), 2026);
    }
    auto neu = db.openRecordset(u"Select kultur, Stickstoffmenge, feldstücknummer from Anbau where Lnummer = ?"_s, {Variant(e.schlaege[1])});
    EXPECT_EQ(neu->Fields(0).Value().toLong(), kultur) << "the crop taken";
    EXPECT_EQ(neu->Fields(2).Value().toLong(), 11) << "its field piece's number";
}

TEST_F(NeuanlagenTest, AFailureMidwayAndANumberTakenLeaveTheFarmAsItWas)
{
    const std::vector<int> vorher = bestand();
    const Neuanlagen auftrag{2026, 0, {{21, u"Neuacker"_s, 1.5}}, {{.neuesFeldstueck = 0, .kultur = kultur}}};
    {
        // The plot after the field piece and its parcel cannot be written.
        const Database ausloeser = TriggerAusfuehren(pfad);
        ASSERT_EQ(sqlite3_exec(ausloeser.connection()->db(),
                               "CREATE TRIGGER scheitern BEFORE INSERT ON Anbau BEGIN SELECT RAISE(ABORT, 'voll'); END", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        Database schreiber = Database::open(pfad);
        EXPECT_THROW(NeuanlagenSchreiben(schreiber, auftrag), RuntimeError);
        ASSERT_EQ(sqlite3_exec(ausloeser.connection()->db(), "DROP TRIGGER scheitern", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    EXPECT_EQ(bestand(), vorher);
    // The second field piece has the aid-application number of the farm's Altacker.
    try {
        NeuanlagenSchreiben(db, {2026, 0, {{21, u"Neuacker"_s, 1.5}, {13, u"Wieder"_s, 1}}, {}});
        ADD_FAILURE() << "the number is taken";
    } catch (const RuntimeError& fehler) {
        EXPECT_EQ(fehler.description(),
                  TextHolen(u"GeometrieImportieren"_s, u"cmdImportieren"_s, u"vergeben"_s, u"text"_s).arg(u"13"_s, u"Altacker"_s));
    }
    EXPECT_EQ(bestand(), vorher);
}

TEST_F(NeuanlagenTest, TheMessageNamesEachPlotNotMadeWithItsReason)
{
    EXPECT_EQ(NichtAngelegtText({}), QString());
    EXPECT_EQ(NichtAngelegtText({{u"3 (12/1)"_s, Nichtangelegt::FeldstueckFehlt},
                                 {u"4 (12/2)"_s, Nichtangelegt::KulturFehlt},
                                 {u"5 (31/1)"_s, Nichtangelegt::FeldstueckNichtAngelegt}}),
              u"Nicht angelegt wurden:\n"
              u"3 (12/1): das Feldstück ist gelöscht oder nicht mehr aktiv\n"
              u"4 (12/2): die Kultur ist gelöscht\n"
              u"5 (31/1): sein neues Feldstück wurde nicht angelegt"_s);
}

} // namespace
} // namespace fq::test
