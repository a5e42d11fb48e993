/*
 * Tests the user's remembered choices and list sort orders by writing them to the settings store
 * and reading them back. Reading has two distinct fallbacks: nothing stored gives the default or
 * \"FALSE\", an unreadable store gives the failure values. Saving a choice answers -1 on success
 * and 0 on failure.
 */
#include "UiTestSupport.h"

#include "platform/os/Settings.h"
#include "ui/Einstellungen.h"
#include "ui/Listenspalten.h"

#include <QDir>

namespace fq::test {
namespace {

class UserSettings : public UiTest {};

TEST_F(UserSettings, RememberedChoicesReadFalseWhenNothingIsStored)
{
    // The third argument is not handed back as a default: \"FALSE\" comes instead of \"2014\".
    EXPECT_EQ(EinstellungLesen("FQ", "EinstellungJahr", "2014"), "FALSE");
    EXPECT_EQ(EinstellungSpeichern("FQ", "EinstellungJahr", "2015"), -1);
    // Section and key are found regardless of case.
    EXPECT_EQ(EinstellungLesen("fq", "einstellungjahr", "x"), "2015");
    EXPECT_EQ(EinstellungSpeichern("Anbauplan", "EinstellungVariante", "FALSE"), -1);
    // A stored \"FALSE\" cannot be told from a missing entry.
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

// The stored order of a list goes into its query text: only an order one of its column heads sets comes back.
TEST_F(UserSettings, AListTakesOnlyAStoredOrderThatItsColumnHeadsSet)
{
    constexpr Listenspalte spalten[] = {{"Nr", "Nummer", 450, "Nummer,Datum"},
                                        {"Datum", "Datum", 1300, "Datum,Nummer"}};
    const struct {
        const char* gespeichert;
        const char* erwartet;
    } faelle[] = {
        {nullptr, "Nummer,Datum"},
        {"Datum,Nummer", "Datum,Nummer"},
        {"DATUM,nummer", "Datum,Nummer"},
        {"Datum; delete from Maßnahmen", "Nummer,Datum"},
        {"Text", "Nummer,Datum"},
    };
    // The cases share one store that is not emptied in between, so the case with nothing stored
    // has to come first. \"DATUM,nummer\" is accepted regardless of case, but the column's own
    // spelling comes back.
    for (const auto& f : faelle) {
        if (f.gespeichert)
            SortierungSpeichern("grdListe", QString::fromUtf8(f.gespeichert));
        EXPECT_EQ(GespeicherteSortierung(spalten, "grdListe", "Nummer,Datum"), QString::fromUtf8(f.erwartet))
            << (f.gespeichert ? f.gespeichert : "nothing stored");
    }
    EXPECT_EQ(KopfSortierung(spalten, 1), QString("Datum,Nummer"));
    // With two columns the valid indexes are 0 and 1; others give no order.
    EXPECT_FALSE(KopfSortierung(spalten, 2));
    EXPECT_FALSE(KopfSortierung(spalten, -1));
}

TEST_F(UserSettings, AnUnreadableStoreGivesTheFailureValues)
{
    // A folder in the store file's place can be neither read nor written.
    const QString file = os::settingsFile(EinstellungenTitel());
    QDir().mkpath(file);
    // Empty, not the default passed in: that one is for a readable store without the entry.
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
    // Naming no section removes the choices and the sort orders together.
    ASSERT_TRUE(DeleteSetting(EinstellungenTitel()));
    EXPECT_EQ(EinstellungLesen("FQ", "EinstellungLagerstelle"), "FALSE");
    EXPECT_EQ(SortierungLaden("grdLagerverwaltung", "Nummer,Datum"), "Nummer,Datum");
}

} // namespace
} // namespace fq::test
