// The planning wizard in the real Qt view over a main window, for the plant-protection and the seed plans: it comes
// up modal with its lists filled and closes with Esc without writing a plan; the test keeps its pictures in
// build/screenshots.

#include "planning/tests/PlanungTest.h"

#include "planning/Planassistent.h"
#include "planning/Planeditor.h"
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
        AlleFormenEntladen(view);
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
    // The plant-protection and the seed plan's wizard, each pictured.
    struct Fall {
        const Planart& art;
        const char* bild;
        const char* titel;
        const char* kopf;
    };
    for (const Fall& f : {Fall{Pflanzenschutzplanart(), "planungs-assistent", "Pflanzenschutzmittelplanungs-Assistent", "PSMplan"},
                          Fall{Saatgutplanart(), "saatgutplanungs-assistent", "Saatgutplanungs-Assistent", "Saatplan"}}) {
        SCOPED_TRACE(f.titel);
        Planauftrag auftrag;
        auftrag.nummer = 1;
        auftrag.bezeichnung = Planvorschlag(f.art, u"1"_s);
        auftrag.datum = u"20150301"_s;
        auftrag.planjahr = auftrag.editorjahr = 2015;
        PlanAssistentArt = f.art.art;
        std::int32_t plan = -1;
        EXPECT_EQ(ModalesFensterAufnehmen(view, QString::fromUtf8(f.bild), Qt::Key_Escape,
                                          [&] { plan = Planassistent::Oeffnen(view.app(), f.art, auftrag); }),
                  QString::fromUtf8(f.titel));
        EXPECT_EQ(plan, 0);
        EXPECT_EQ(anzahl(u"from "_s + QString::fromUtf8(f.kopf)), 0);
    }
}

} // namespace
} // namespace fq::test
