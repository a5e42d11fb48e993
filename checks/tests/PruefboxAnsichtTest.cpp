// The mode-1 box of the nitrogen check in the real Qt view, over the main window, as the measure save shows it.
// The test keeps pictures of the box and of the whole screen in build/screenshots.

#include "KontrolleTest.h"

#include "platform/qt/QtView.h"
#include "testsupport/Modalansicht.h"

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

class Pruefbox : public KontrolleTest {
protected:
    Application& app() override { return view.app(); }
    QtView view{u"Velmo Flurantis"_s};
};

TEST_F(Pruefbox, ARecordWithFindingsShowsOneInformationBox)
{
    ASSERT_TRUE(HauptfensterZeigen(view, 1100, 700));

    schalten({"Kontrolle1", "Kontrolle3"});
    const Variant mais = kultur(u"Körnermais"_s);
    anbau(2014, mais, {{u"VorfruchtwirkungN"_s, 20}});
    const Variant weizen = kultur(u"Winterweizen"_s, {{u"NCC3"_s, 170}});
    const Variant satz = anbau(2015, weizen, {{u"Stickstoffmenge3"_s, 150}});
    const Variant m = massnahme(satz, u"20141210"_s);
    zeile(m, anfuegen(u"Dünger"_s, {{u"bezeichnung"_s, u"Rindergülle"_s}, {u"Art"_s, 1}, {u"wdart"_s, 5},
                                     {u"einheit"_s, kg}}),
          812.5, 20);

    // The user reads the box, then presses Enter.
    Stickstoffbefund befund;
    const QString titel = ModalesFensterAufnehmen(
        view, u"stickstoff-pruefbox"_s, Qt::Key_Return,
        [&] { befund = StickstoffKontrolle(view.app(), CLng(satz), 2015, 1, 0, 1); }, true);
    EXPECT_EQ(titel, InfoTitel) << "the box was shown and answered";
    EXPECT_TRUE(befund.befund.contains(u"Unerlaubtes Ausbringungsdatum 10.12.2014 für Rindergülle"_s));

    // Mode 2 shows nothing.
    EXPECT_EQ(ModalesFensterAufnehmen(view, u"stickstoff-pruefbox-modus2"_s, Qt::Key_Return,
                                      [&] { StickstoffKontrolle(view.app(), CLng(satz), 2015, 1, 0, 2); }),
              QString());
}

} // namespace
} // namespace fq::test
