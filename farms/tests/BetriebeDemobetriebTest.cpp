// The farm window on the shipped sample farm: its record, the farm's own land-owner row and the two sub-farms
// show as delivered and come back unchanged when the window saves them.

#include "BetriebeTestSupport.h"

namespace fq::test {
namespace {

class BetriebeDemobetrieb : public FarmsTest {
protected:
    BetriebeDemobetrieb()
    {
        QFile::copy(buildDir() + QStringLiteral("/resources/Demobetrieb.0801"), daten(QStringLiteral("Demobetrieb.0801")));
        BetriebDatei = QStringLiteral("Demobetrieb.0801");
        KennwortAbfragen(app(), BetriebDatei, KeinKennwort);
        BetriebsfensterDienste().einstellungenLaden = [](Application&) {};
    }

    // The rows the window writes, each field as "name=value".
    QStringList zeilen() const
    {
        Database db = Database::open(daten(BetriebDatei), OpenOptions{true, true});
        QStringList alle;
        for (const char* sql : {"Select * from Allgemein", "Select * from Einstellungenspeziell",
                                "Select * from Eigentümer where Aktiv = -1 and nummer = 0"}) {
            auto rs = db.openRecordset(QString::fromUtf8(sql));
            for (; !rs->IsEOF(); rs->MoveNext())
                for (int i = 0; i < rs->FieldCount(); ++i) {
                    const Variant v = rs->Fields(i).Value();
                    alle << rs->Fields(i).Name() + QLatin1Char('=') + (v.isNull() ? QStringLiteral("Null") : v.toString());
                }
        }
        return alle;
    }
};

TEST_F(BetriebeDemobetrieb, TheRecordAndTheSubFarmsAreSavedAsDelivered)
{
    const QStringList vorher = zeilen();
    auto& f = static_cast<Betriebe&>(BetriebeOeffnen(app()));
    f.Show();
    EXPECT_EQ(f.txtbetriebname.text(), QStringLiteral("Demobetrieb"));
    const QString teilbetriebe[][3] = {{"BB", "9999998", "Hof Beispielbach"}, {"OD", "9999997", "Hof Oberdorf"}, {"", "", ""}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.txtBetriebsCode[size_t(i)]->text(), teilbetriebe[i][0]);
        EXPECT_EQ(f.txtBetriebsNr[size_t(i)]->text(), teilbetriebe[i][1]);
        EXPECT_EQ(f.txtBetriebsName[size_t(i)]->text(), teilbetriebe[i][2]);
    }
    // A field entered marks the record, so that closing the window writes all three tables.
    driver.focus(*f.txtBetriebsName[1]);
    driver.click(f.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(app().loadedForm<Betriebe>(), nullptr);
    const QStringList nachher = zeilen();
    ASSERT_EQ(nachher.size(), vorher.size());
    QStringList anders;
    for (int i = 0; i < vorher.size(); ++i)
        if (nachher[i] != vorher[i])
            anders << vorher[i] + QStringLiteral(" -> ") + nachher[i];
    EXPECT_EQ(anders.join(QStringLiteral("; ")).toStdString(), "");
}

} // namespace
} // namespace fq::test
