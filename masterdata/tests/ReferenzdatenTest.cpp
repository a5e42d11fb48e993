// The reference rows of the master-data set pass the windows they are kept in: every listed row, opened and saved
// unchanged, passes the window's whole-record check and comes back as it was delivered.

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

} // namespace
} // namespace fq::test
