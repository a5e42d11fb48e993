// The number field of the master-data windows on the frame: an emptied number may be left, the save refuses it.

#include "masterdata/frmFeldstuecke.h"
#include "masterdata/frmKulturen.h"
#include "masterdata/frmLagerstellen.h"
#include "masterdata/tests/StammdatenTest.h"

namespace fq::test {
namespace {

// A window of the frame by its hub node and table.
struct Fenster {
    const char* knoten;
    const char* tabelle;
};

void PrintTo(const Fenster& f, std::ostream* os) { *os << f.knoten; }

class NummernfeldTest : public StammdatenTest, public ::testing::WithParamInterface<Fenster> {
protected:
    Stammdatenfenster& fenster()
    {
        const QString knoten = QString::fromUtf8(GetParam().knoten);
        if (knoten == QStringLiteral("Kulturen"))
            return oeffnen<frmKulturen>(knoten);
        if (knoten == QStringLiteral("Feldstücke"))
            return oeffnen<frmFeldstuecke>(knoten);
        return oeffnen<frmLagerstellen>(knoten);
    }
    long zeilen()
    {
        return wert(QStringLiteral("Select count(*) as n from [%1]").arg(QString::fromUtf8(GetParam().tabelle)),
                    QStringLiteral("n"))
            .toLong();
    }
};

TEST_P(NummernfeldTest, AnEmptiedNumberPassesTheLeaveCheckAndIsRefusedAtTheSave)
{
    Stammdatenfenster& f = fenster();
    const QString meldung = feldmeldung(f.name(), f.txtNummer.name());
    const long vorher = zeilen();
    driver.click(f.cmdNeu);
    driver.clearBoxes();
    eingeben(f.txtNummer, QString());
    driver.focus(f.txtBezeichnung);
    EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
    EXPECT_EQ(driver.focused(), &f.txtBezeichnung);
    eingeben(f.txtBezeichnung, QStringLiteral("Ohne Nummer"));
    driver.click(f.cmdOK);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, meldung);
    EXPECT_EQ(driver.focused(), &f.txtNummer);
    EXPECT_EQ(zeilen(), vorher);
    // 0 is the built-in row's number: refused on leave, as a number above the highest is.
    for (const char* abgelehnt : {"0", "100000"}) {
        driver.clearBoxes();
        driver.editText(f.txtNummer, QString::fromLatin1(abgelehnt));
        driver.focus(f.txtBezeichnung);
        EXPECT_EQ(driver.boxCount(), 1) << abgelehnt;
        EXPECT_EQ(driver.focused(), &f.txtNummer) << abgelehnt;
    }
}

INSTANTIATE_TEST_SUITE_P(Rahmen, NummernfeldTest,
                         ::testing::Values(Fenster{"Lagerstellen", "Lagerstellen"}, Fenster{"Kulturen", "Kulturen"},
                                           Fenster{"Feldstücke", "Feldstücke"}));

} // namespace
} // namespace fq::test
