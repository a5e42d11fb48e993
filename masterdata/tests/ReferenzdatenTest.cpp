// The reference rows of the master-data set pass the windows they are kept in: every listed row, opened and saved
// unchanged, passes the window's whole-record check and comes back as it was delivered.

#include "masterdata/frmMassnahmenarten.h"
#include "masterdata/tests/StammdatenTest.h"

namespace fq::test {
namespace {

class Referenzdaten : public StammdatenTest {
protected:
    Referenzdaten() : StammdatenTest(Vorlage::Stammdaten) {}
};

struct Fall {
    const char* knoten;
    const char* tabelle;
    bool schreibtStatus;   // the animal-type window leaves Status as it finds it
};

TEST_F(Referenzdaten, EveryListedRowPassesItsWindowAndIsSavedUnchanged)
{
    const Fall faelle[] = {
        {"Einheiten", "Einheiten", true},
        {"Saatstufen", "Saatstufen", true},
        {"Qualitätskriterium", "Qualitätskriterien", true},
        {"Bonituren", "Bonituren", true},
        {"Lagerstellen", "Lagerstellen", true},
        {"Nebenleistungen", "Nebenleistungen", true},
        {"Ausgleichszahlungen", "Ausgleichszahlungen", true},
        {"Erntegüter", "Erntegüter", true},
        {"Ernterückstände", "Ernterückstände", true},
        {"Dünger", "Dünger", true},
        {"Tierarten", "Tierarten", false},
        {"Kulturen", "Kulturen", true},
        {"Sorten/Saatgut", "Sorten", true},
        {"Pflanzenschutzmittel", "Pflanzenschutzmittel", true},
        {"Artikel", "Artikel", true},
        {"Fruchtfolgen", "Fruchtfolgen", true},
        {"Maßnahmenarten", "Maßnahmenarten", true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.tabelle);
        const QString tabelle = QString::fromUtf8(fall.tabelle);
        // A status no save leaves behind shows that each row really went through the save.
        statusSetzen(tabelle, 7);
        const auto vorher = zeilenNachSchluessel(tabelle);
        jedeZeileBetretenUndVerlassen(QString::fromUtf8(fall.knoten), tabelle);
        if (HasFatalFailure())
            return;
        const auto nachher = zeilenNachSchluessel(tabelle);
        const QStringList anders = unterschiede(vorher, nachher);
        EXPECT_TRUE(anders.isEmpty()) << anders.join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(nachher.size(), vorher.size());
        if (fall.schreibtStatus)
            EXPECT_EQ(anzahl(QStringLiteral("Select * from [%1] where Status <> 0 and Aktiv = 1").arg(tabelle)), 0);
    }
}

// A new farm's measure type "Beregnung" is an irrigation from the start: the window shows it with BALIS category 10,
// by which its measures ask for the water and its nitrate.
TEST_F(Referenzdaten, TheShippedIrrigationTypeCarriesBalisCategory10)
{
    auto& f = oeffnen<frmMassnahmenarten>(QString::fromUtf8("Maßnahmenarten"));
    const std::vector<int> nummern = listenNummern(f.grdListe);
    const auto stelle = std::find(nummern.begin(), nummern.end(), 82);
    ASSERT_NE(stelle, nummern.end());
    ASSERT_TRUE(driver.chooseGridCell(f.grdListe, int(stelle - nummern.begin()), 1));
    EXPECT_EQ(f.txtBezeichnung.text().trimmed(), QStringLiteral("Beregnung"));
    EXPECT_EQ(f.balisHF.txtBalisCode.text(), QStringLiteral("0010"));
    EXPECT_EQ(f.balisHF.cboBalisZuordnung.text(), QStringLiteral("Beregnung"));
    EXPECT_EQ(anzahl(QString::fromUtf8("Select * from Maßnahmenarten where Balisnummer = 10")), 1);
}

} // namespace
} // namespace fq::test
