// The planning wizard in the real Qt view over a main window: it comes up modal with its lists filled and closes
// with Esc without writing a plan; the test keeps its picture in build/screenshots.

#include "planning/tests/PlanungTest.h"

#include "planning/Planassistent.h"
#include "platform/qt/QtView.h"
#include "testsupport/Modalansicht.h"

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

class PlanassistentAnsicht : public PlanungTest {
protected:
    PlanassistentAnsicht() { EXPECT_TRUE(HauptfensterZeigen(view, 1300, 740)); }
    ~PlanassistentAnsicht() override
    {
        for (Form* f : view.app().forms())
            f->Unload();
        TextquelleFreigeben();
    }
    Application& app() override { return view.app(); }

    QtView view{u"Velmo Flurantis"_s};
};

TEST_F(PlanassistentAnsicht, DerAssistentMitGefuelltenListen)
{
    const Variant weizen = kultur(u"Winterweizen"_s, {{u"nummer"_s, 11}});
    for (int feld = 1; feld <= 6; ++feld)
        anbau(2015, weizen,
              {{u"feldstück"_s, 100 + feld}, {u"feldstücknummer"_s, feld}, {u"feldstückbezeichnung"_s, u"Feld %1"_s.arg(feld)},
               {u"Teil"_s, feld == 2 ? 1 : 0}, {u"kulturnummer"_s, 11}, {u"kulturbezeichnung"_s, u"Winterweizen"_s},
               {u"Sorte"_s, StandardSorte}, {u"Sortenummer"_s, 3}, {u"SorteBezeichnung"_s, u"Capo"_s},
               {u"Codierung1"_s, feld % 2 ? u"A"_s : u" "_s}});
    Planauftrag auftrag;
    auftrag.nummer = 1;
    auftrag.bezeichnung = u"PSM-Planung 1"_s;
    auftrag.datum = u"20150301"_s;
    auftrag.planjahr = auftrag.editorjahr = 2015;
    std::int32_t plan = -1;
    EXPECT_EQ(ModalesFensterAufnehmen(view, u"planungs-assistent"_s, Qt::Key_Escape,
                                      [&] { plan = Planassistent::Oeffnen(view.app(), Pflanzenschutzplanart(), auftrag); }),
              u"Pflanzenschutzmittelplanungs-Assistent"_s);
    EXPECT_EQ(plan, 0);
    EXPECT_EQ(anzahl(u"from PSMplan"_s), 0);
}

} // namespace
} // namespace fq::test
