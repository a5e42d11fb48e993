#include "UiTestSupport.h"

#include "platform/os/Settings.h"
#include "ui/Einstellungen.h"

#include <QDir>

namespace fq::test {
namespace {

class UserSettings : public UiTest {};

TEST_F(UserSettings, RememberedChoicesReadFalseWhenNothingIsStored)
{
    EXPECT_EQ(EinstellungLesen("FQ", "EinstellungJahr", "2014"), "FALSE");
    EXPECT_EQ(EinstellungSpeichern("FQ", "EinstellungJahr", "2015"), -1);
    EXPECT_EQ(EinstellungLesen("fq", "einstellungjahr", "x"), "2015");
    EXPECT_EQ(EinstellungSpeichern("Anbauplan", "EinstellungVariante", "FALSE"), -1);
    EXPECT_EQ(EinstellungLesen("Anbauplan", "EinstellungVariante"), "FALSE");
}

TEST_F(UserSettings, SortOrderFallsBackToTheDefault)
{
    EXPECT_EQ(SortierungLaden("grdMaßnahmen", "Nummer,Datum"), "Nummer,Datum");
    SortierungSpeichern("grdMaßnahmen", "Menge,Nummer,Datum");
    EXPECT_EQ(SortierungLaden("GRDMASSNAHMEN", "x"), "x");           // "ss" is not "ß" for the store
    EXPECT_EQ(SortierungLaden("GRDMAßNAHMEN", "x"), "Menge,Nummer,Datum");
    EXPECT_EQ(GetSetting(EinstellungenTitel(), "Grd_Sortierung", "grdMaßnahmen"), "Menge,Nummer,Datum");
}

TEST_F(UserSettings, AnUnreadableStoreGivesTheFailureValues)
{
    // A folder in the store file's place can be neither read nor written.
    const QString file = os::settingsFile(EinstellungenTitel());
    QDir().mkpath(file);
    EXPECT_EQ(SortierungLaden("grdAnbauplan", "Feldstücknummer,Feldstückbezeichnung"), "");
    EXPECT_EQ(EinstellungLesen("FQ", "EinstellungKultur"), "FALSE");
    EXPECT_EQ(EinstellungSpeichern("FQ", "EinstellungKultur", "3"), 0);
    SortierungSpeichern("grdAnbauplan", "Nummer");                      // passed over in silence
    QDir().rmdir(file);
}

TEST_F(UserSettings, DeletingTheStoreBringsEveryDefaultBack)
{
    EinstellungSpeichern("FQ", "EinstellungLagerstelle", "4");
    SortierungSpeichern("grdLagerverwaltung", "Menge");
    ASSERT_TRUE(SaveSetting(EinstellungenTitel(), "Section", "Test", "Test"));
    ASSERT_TRUE(DeleteSetting(EinstellungenTitel()));
    EXPECT_EQ(EinstellungLesen("FQ", "EinstellungLagerstelle"), "FALSE");
    EXPECT_EQ(SortierungLaden("grdLagerverwaltung", "Nummer,Datum"), "Nummer,Datum");
}

} // namespace
} // namespace fq::test
