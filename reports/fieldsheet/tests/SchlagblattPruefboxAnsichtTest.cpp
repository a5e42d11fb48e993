// The nitrogen check's box of the sample farm's "Sandgrube" 2026 in the real Qt view, as the live run of the GW
// 2010 and CC sheets shows it before the plot's lines: its mineral nitrogen of 180,90 kg against the 140 kg the
// check allows. The test keeps pictures of the box and of the whole screen in build/screenshots.

#include "checks/StickstoffKontrolle.h"
#include "data/Datenzugriff.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/qt/QtView.h"
#include "platform/runtime/Conversions.h"
#include "testsupport/Modalansicht.h"
#include "testsupport/Programmzustand.h"
#include "testsupport/TempFolders.h"
#include "ui/Globals.h"

#include <gtest/gtest.h>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

class SchlagblattPruefbox : public ::testing::Test {
protected:
    SchlagblattPruefbox()
    {
        GlobaleZuruecksetzen();
        InfoTitel = u"Flurantis - Information"_s;
        db = Database::open(TestbetriebAnlegen(folders, u"Demobetrieb.0801"_s, Vorlage::Demobetrieb));
    }
    ~SchlagblattPruefbox() override
    {
        DatenbankFreigeben(view.app());
        db.close();
        GlobaleZuruecksetzen();
    }
    TempFolders folders;
    Database db;
    QtView view{u"Velmo Flurantis"_s};
};

TEST_F(SchlagblattPruefbox, TheSandgrubesCheckShowsItsMineralNitrogenAboveTheLimit)
{
    ASSERT_TRUE(HauptfensterZeigen(view, 1366, 768));
    auto rs = db.openRecordset(u"Select Lnummer, feldstück, Teil from Anbau where Jahr = 2026 and Variante = 0 and "
                               u"frucht = 1 and feldstückbezeichnung = 'Sandgrube'"_s);
    ASSERT_FALSE(rs->IsEOF());
    const std::int32_t satz = CLng(rs->Fields(0).Value());
    const std::int32_t feldstueck = CLng(rs->Fields(1).Value());
    const std::int16_t teil = CInt(rs->Fields(2).Value());
    rs.reset();
    Stickstoffbefund befund;
    const QString titel = ModalesFensterAufnehmen(
        view, u"schlagblatt-sandgrube-pruefbox"_s, Qt::Key_Return,
        [&] { befund = StickstoffKontrolle(view.app(), satz, 2026, feldstueck, teil, 1); }, true);
    EXPECT_EQ(titel, InfoTitel) << "the box was shown and answered";
    EXPECT_TRUE(befund.befund.contains(u"im Erntejahr 2026: 140 kg, ausgebracht: 180,90 kg."_s))
        << befund.befund.toStdString();
}

} // namespace
} // namespace fq::test
