// The first start in a language: the sample farm it copies and the master-data set read that language's names;
// a sample farm already there is a farm and keeps its own.

#include "ShellTestSupport.h"

#include "data/Datenpfad.h"

#include <QFile>

namespace fq::test {
namespace {

QStringList werte(const QString& pfad, const QString& sql)
{
    const Database db = Database::open(pfad, {.readOnly = true});
    QStringList z;
    for (auto rs = db.openRecordset(sql); !rs->IsEOF(); rs->MoveNext())
        z << Trim(CStr(Nz(rs->Fields(0).Value(), QString())));
    return z;
}

const QString Zuckerruebe = QStringLiteral("Select bezeichnung From Kulturen Where nummer = 15");
const QString KeineKultur = QStringLiteral("Select bezeichnung From Kulturen Where nummer = 0");
const QString Feldstuecke = QStringLiteral("Select bezeichnung From Feldstücke Order By nummer");
const QString Betrieb = QStringLiteral("Select Betriebname From Allgemein");

class StammnamenStart : public ShellTest {
protected:
    QString geliefert(const QString& datei) const { return os::joinPath(resourceDir(), datei); }
};

TEST_F(StammnamenStart, TheSampleFarmOfAFirstStartInHungarianReadsHungarianWhereItTookFromTheMasterRows)
{
    driver.onModal(QStringLiteral("spracheneu"), [&](Form& f) {
        auto& sprachen = static_cast<spracheneu&>(f);
        driver.chooseListEntry(sprachen.lstsprachen, 4);
        driver.click(sprachen.cmdOK);
    });
    ASSERT_TRUE(start());
    ASSERT_EQ(Sprache, 5);
    const QString demo = programFile(QStringLiteral("Demobetrieb.0801"));
    EXPECT_EQ(werte(demo, Zuckerruebe), QStringList{QStringLiteral("Cukorrépa")});
    EXPECT_EQ(werte(demo, KeineKultur), QStringList{QStringLiteral("nincs kultúra")});
    EXPECT_EQ(werte(demo, QStringLiteral("Select Count(*) From Anbau Where kulturbezeichnung = 'Cukorrépa'")),
              werte(geliefert(QStringLiteral("Demobetrieb.0801")),
                    QStringLiteral("Select Count(*) From Anbau Where kulturbezeichnung = 'Zuckerrübe'")));
    // Its own rows stay: the field pieces (but the built-in first one) and the farm's name.
    QStringList felder = werte(geliefert(QStringLiteral("Demobetrieb.0801")), Feldstuecke);
    felder[0] = QStringLiteral("nincs blokk");
    EXPECT_EQ(werte(demo, Feldstuecke), felder);
    EXPECT_EQ(werte(demo, Betrieb), werte(geliefert(QStringLiteral("Demobetrieb.0801")), Betrieb));
    // The master-data set, which "Stammdaten/Beispiele anzeigen" opens, as well.
    EXPECT_EQ(werte(programFile(StammdatenBetrieb), KeineKultur), QStringList{QStringLiteral("nincs kultúra")});
    EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
}

TEST_F(StammnamenStart, ASampleFarmAlreadyThereKeepsItsNamesWhileTheSetFollowsTheLanguage)
{
    os::ensureProgramFolder();
    os::writeLineFile(programFile(QStringLiteral("SPRACHE.DAT")), QStringLiteral("2"));
    ASSERT_TRUE(start());
    EXPECT_EQ(werte(programFile(QStringLiteral("Demobetrieb.0801")), Zuckerruebe), QStringList{QStringLiteral("Zuckerrübe")});
    EXPECT_EQ(werte(programFile(StammdatenBetrieb), Zuckerruebe), QStringList{QStringLiteral("Sugar beet")});
    EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
}

} // namespace
} // namespace fq::test
