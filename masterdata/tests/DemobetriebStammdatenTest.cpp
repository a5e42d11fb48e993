// The sample farm's own master rows pass the windows they are kept in: land owners, field pieces with their
// parcels, workers, machines, stores and the varieties the measures sow, each listed row opened and saved
// unchanged, with no message.

#include "masterdata/tests/StammdatenTest.h"

namespace fq::test {
namespace {

class DemobetriebStammdaten : public StammdatenTest {
protected:
    DemobetriebStammdaten() : StammdatenTest(Vorlage::Demobetrieb) {}

    // The parcels of each field piece in the order the window keeps them, without their own key and Status:
    // the window writes a field piece's parcels anew on every save.
    std::string parzellen()
    {
        QStringList alle;
        auto rs = db.openRecordset(QStringLiteral("Select * from Grundstücke order by Feldstück, Lnummer"));
        for (; !rs->IsEOF(); rs->MoveNext()) {
            QStringList werte;
            for (int i = 0; i < rs->FieldCount(); ++i) {
                const QString name = rs->Fields(i).Name();
                if (name.compare(QStringLiteral("Status"), Qt::CaseInsensitive) != 0
                    && name.compare(QStringLiteral("Lnummer"), Qt::CaseInsensitive) != 0)
                    werte << name + QLatin1Char('=') + rs->Fields(i).Value().toString();
            }
            alle << werte.join(QLatin1Char(' '));
        }
        return alle.join(QLatin1Char('\n')).toStdString();
    }
};

TEST_F(DemobetriebStammdaten, EveryOwnRowPassesItsWindowAndIsSavedUnchanged)
{
    struct Fall {
        const char* knoten;
        const char* tabelle;
        int eigene;   // the farm's own rows the scenario gives the table; 0: not counted here
    };
    const Fall faelle[] = {
        {"Grundstückseigentümer", "Eigentümer", 4},   // and a former lessor, inactive
        {"Feldstücke", "Feldstücke", 25},
        {"Arbeitskräfte", "Arbeitskräfte", 0},
        {"Maschinen", "Maschinen", 0},
        {"Lagerstellen", "Lagerstellen", 0},
        {"Sorten/Saatgut", "Sorten", 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.tabelle);
        const QString tabelle = QString::fromUtf8(fall.tabelle);
        if (fall.eigene > 0)
            EXPECT_EQ(anzahl(QStringLiteral("Select * from [%1] where Aktiv = 1").arg(tabelle)), fall.eigene);
        statusSetzen(tabelle, 7);
        const auto vorher = zeilenNachSchluessel(tabelle);
        const auto parzellenVorher = parzellen();
        jedeZeileBetretenUndVerlassen(QString::fromUtf8(fall.knoten), tabelle);
        if (HasFatalFailure())
            return;
        // The former lessor, the field piece no longer farmed and the old tractor are listed as inactive.
        if (anzahl(QStringLiteral("Select * from [%1] where Aktiv = 0").arg(tabelle)) > 0) {
            jedeZeileBetretenUndVerlassen(QString::fromUtf8(fall.knoten), tabelle, true);
            if (HasFatalFailure())
                return;
        }
        const auto nachher = zeilenNachSchluessel(tabelle);
        EXPECT_EQ(unterschiede(vorher, nachher).join(QStringLiteral("; ")).toStdString(), "");
        EXPECT_EQ(nachher.size(), vorher.size());
        EXPECT_EQ(anzahl(QStringLiteral("Select * from [%1] where Status <> 0 and Aktiv in (0, 1)").arg(tabelle)), 0)
            << "every row went through the save";
        EXPECT_EQ(parzellen(), parzellenVorher);
    }
}

} // namespace
} // namespace fq::test
