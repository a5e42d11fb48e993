// The fertiliser plans' window, its pages and the plan editor in the language chosen at the start: captions,
// list entries, the window titles the code sets and a question, each from the text table; German as before.

#include "planning/Duengerplanung.h"
#include "planning/Planeditor.h"
#include "planning/Planstatus.h"
#include "planning/tests/PlanlistenBerichteTest.h"
#include "platform/forms/Application.h"
#include "ui/Globals.h"

namespace fq::test {
namespace {

struct Sprachfall {
    std::int16_t sprache;
    const char* tierart;
    const char* alleViehbestaende;
    const char* gueltigerMist;
    const char* planTitel;
    const char* schliessen;
    const char* editorTitel;
    const char* einheitskopf;
    const char* kulturspalte;
    const char* loeschfrage;
    const char* neuerPlan;
};
void PrintTo(const Sprachfall& f, std::ostream* out) { *out << "Sprache " << f.sprache; }

const Sprachfall Faelle[] = {
    {1, "Tierart:", "alle Viehbestände", "Gülle:", "Dünger-Detailplanung", "&Schließen", "Düngerplanung bearbeiten",
     "Eh.", "Kultur", "Wollen Sie diese Düngerplanung wirklich löschen?", "Düngerplanung 2"},
    {2, "Animal type:", "all livestock records", "Slurry:", "Detailed fertiliser planning", "&Close",
     "Edit fertiliser plan", "Unit", "Crop", "Do you really want to delete this fertiliser plan?", "Fertiliser plan 2"},
    {5, "Állatfaj:", "minden állatállomány", "Hígtrágya:", "Részletes trágyázástervezés", "&Bezárás",
     "Trágyázási terv szerkesztése", "me.", "Kultúra", "Valóban törölni szeretné ezt a trágyázási tervet?", "Trágyázási terv 2"},
};

class DuengerplanungSprachen : public PlanlistenBerichteTest, public ::testing::WithParamInterface<Sprachfall> {
protected:
    DuengerplanungSprachen() : PlanlistenBerichteTest(Vorlage::Demobetrieb, {}) { DuengerplanAufruf = DuengerplanModus = 0; }
    ~DuengerplanungSprachen() override { Sprache = 1; }
};

TEST_P(DuengerplanungSprachen, PagesEditorAndQuestionSpeakTheChosenLanguage)
{
    const Sprachfall& f = GetParam();
    Sprache = f.sprache;
    auto& l = static_cast<Duengerplanung&>(FensterLaden(app(), QStringLiteral("Duengerplanung")));
    l.Show();
    l.cbojahr.setText(QStringLiteral("2026"));

    // The livestock page: a panel caption, the filter's fixed entry and the caption the manure system sets.
    auto* tierart = dynamic_cast<Panel*>(l.control(QStringLiteral("pantierart")));
    ASSERT_NE(tierart, nullptr);
    EXPECT_EQ(tierart->caption().trimmed(), QString::fromUtf8(f.tierart));
    auto* filter = dynamic_cast<ComboBox*>(l.control(QStringLiteral("cboVieh")));
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->list(0), QString::fromUtf8(f.alleViehbestaende));
    auto* guelle = dynamic_cast<OptionButton*>(l.control(QString::fromUtf8("optgülle")));
    ASSERT_NE(guelle, nullptr);
    auto* mist = dynamic_cast<Panel*>(l.control(QStringLiteral("panmist")));
    ASSERT_NE(mist, nullptr);
    driver.click(l.cmdNeu);
    driver.click(*guelle);
    EXPECT_EQ(mist->caption().trimmed(), QString::fromUtf8(f.gueltigerMist));
    driver.click(l.cmdschliessen);

    // The plans' page: the window title and the button the code sets.
    driver.chooseTab(l.tab0, Duengerplanung::SeitePlaene);
    EXPECT_EQ(l.caption().trimmed(), QString::fromUtf8(f.planTitel));
    EXPECT_EQ(l.cmdschliessen.caption(), QString::fromUtf8(f.schliessen));

    // The editor of the sample farm's plan: its title from the list, a line head and a column of the plots.
    ASSERT_EQ(l.grddpl.rowCount(), 1);
    driver.click(l.cmdEditieren);
    auto* e = app().loadedForm<DuengerplanungDetails>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->caption().trimmed(), QString::fromUtf8(f.editorTitel));
    EXPECT_EQ(e->panKopf[2]->caption(), QString::fromUtf8(f.einheitskopf));
    EXPECT_EQ(e->grdschlaege.column(6).caption, QString::fromUtf8(f.kulturspalte));
    driver.click(e->cmdAbbrechen);

    // The delete question of the plan, answered no: the plan stays.
    driver.clearBoxes();
    driver.answer(msg::No);
    driver.click(l.cmdLoeschen);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, QString::fromUtf8(f.loeschfrage));
    EXPECT_EQ(l.grddpl.rowCount(), 1);

    // The name the editor proposes for a new plan.
    EXPECT_EQ(Planvorschlag(Duengerplanart(), QStringLiteral("2")), QString::fromUtf8(f.neuerPlan));
}

INSTANTIATE_TEST_SUITE_P(Sprachen, DuengerplanungSprachen, ::testing::ValuesIn(Faelle));

} // namespace
} // namespace fq::test
