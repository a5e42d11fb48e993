// The need window records how a plot's Nmin was found (§ 4 Abs. 4 Satz 1 Nr. 1 DüV, § 10 Abs. 1 Satz 1 Nr. 3): a
// sample's analysis, the state's published value or a calculation, the latter two with their source; a published
// value without its source is refused and nothing stored changes.

#include "data/Datenpfad.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "reports/records/AusCCNDuengung.h"
#include "reports/records/AusDuengebedarf.h"
#include "reports/tests/support/BerichteTest.h"
#include "ui/Einstellungen.h"

using namespace Qt::StringLiterals;

namespace fq::test {
namespace {

class Nminmethode : public BerichteTest {
protected:
    Nminmethode() : BerichteTest(Vorlage::Demobetrieb)
    {
        AufzeichnungenEinrichten();
        mitgeliefertesProjekt(u"Duengebedarf_Ermittlung.lst"_s);
        mitgeliefertesProjekt(u"Duengebedarf_Anlage5.lst"_s);
        EinstellungSpeichern("FQ", "EinstellungJahr", "2026");
        auto rs = db.openRecordset(u"SELECT * FROM Allgemein"_s);
        rs->Edit();
        rs->Fields(u"Rechtsland"_s).setValue(u"DE-BY"_s);
        rs->Update();
    }
    // The rows of the field piece's Nmin, each as "from-to:kg:method:source".
    QStringList gespeichert(long feldstueck)
    {
        QStringList z;
        for (auto rs = db.openRecordset(u"Select Tiefevon, Tiefebis, Nmin, Methode, Anmerkung from Nminproben where "
                                        "feldstück = ? order by Datum, Tiefevon"_s,
                                        {Variant(qint32(feldstueck))});
             !rs->IsEOF(); rs->MoveNext()) {
            QStringList teile;
            for (int i = 0; i < 5; ++i)
                teile << (rs->Fields(i).Value().isNull() ? QString() : rs->Fields(i).Value().toString());
            z << teile[0] + u'-' + teile[1] + u':' + teile[2] + u':' + teile[3] + u':' + teile[4];
        }
        return z;
    }
};

TEST_F(Nminmethode, APublishedValueIsStoredWithItsSourceAndRefusedWithoutIt)
{
    AusDuengebedarf* f = ausDemBaum<AusDuengebedarf>(u"Duengebedarf"_s);
    ASSERT_NE(f, nullptr);
    ASSERT_GT(f->cboSchlag.listCount(), 0);
    driver.chooseListEntry(f->cboSchlag, 0);
    const long feldstueck = db.openRecordset(u"Select feldstück from Anbau where Lnummer = ?"_s, {Variant(qint32(f->Anbau()))})
                                ->Fields(0).Value().toLong();
    EXPECT_EQ(f->cboNminMethode.listCount(), 3);
    EXPECT_EQ(f->cboNminMethode.text(), u"Untersuchung einer Probe"_s);
    // A sample's three layers first.
    f->txtNminTag.setStoredText(u"20260220"_s);
    f->txtNmin1.setValue(20);
    f->txtNmin2.setValue(15);
    f->txtNmin3.setValue(5);
    driver.click(f->cmdNmin);
    ASSERT_EQ(driver.boxes().size(), 0u) << driver.lastBox().prompt.toStdString();
    const QStringList probe = gespeichert(feldstueck);
    EXPECT_EQ(probe, (QStringList{u"0-30:20:Probe:"_s, u"30-60:15:Probe:"_s, u"60-90:5:Probe:"_s}));

    // The state's published value of the same day without its source: refused, the sample's rows stay.
    driver.chooseListEntry(f->cboNminMethode, 1);
    f->txtNmin1.setValue(30);
    driver.click(f->cmdNmin);
    ASSERT_EQ(driver.boxes().size(), 1u);
    EXPECT_TRUE(driver.lastBox().prompt.contains(u"im Feld „Quelle“"_s)) << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(gespeichert(feldstueck), probe);

    // With its source it replaces the day's rows and shows again when the plot is chosen anew.
    f->txtNminQuelle.setText(u"LfL Nmin-Richtwerte 2026, Boden L"_s);
    driver.click(f->cmdNmin);
    EXPECT_EQ(driver.boxes().size(), 1u) << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(gespeichert(feldstueck),
              (QStringList{u"0-30:30:Richtwert:LfL Nmin-Richtwerte 2026, Boden L"_s,
                           u"30-60:15:Richtwert:LfL Nmin-Richtwerte 2026, Boden L"_s,
                           u"60-90:5:Richtwert:LfL Nmin-Richtwerte 2026, Boden L"_s}));
    if (f->cboSchlag.listCount() > 1)
        driver.chooseListEntry(f->cboSchlag, 1);
    driver.chooseListEntry(f->cboSchlag, 0);
    EXPECT_EQ(f->cboNminMethode.listIndex(), 1);
    EXPECT_EQ(f->txtNminQuelle.text(), u"LfL Nmin-Richtwerte 2026, Boden L"_s);
    f->Unload();
}

} // namespace
} // namespace fq::test
