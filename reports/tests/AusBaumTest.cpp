// The report tree: its nodes, opening one report window at a time beside it, the action list and docking.

#include "data/Rechtsstand.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/AusAnbauplan.h"
#include "reports/AusBaum.h"
#include "reports/Berichte.h"
#include "reports/tests/support/BerichteTest.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <vector>

namespace fq::test {
namespace {

// A report window docked as all of them are, for a node whose real window does not exist yet.
class AusStammLagerstellen : public Berichtsfenster {
public:
    explicit AusStammLagerstellen(Application& app)
        : Berichtsfenster(app, QStringLiteral("AusStammLagerstellen"), Berichtsart{})
    {
        setLayout(Druckbereich());
    }
};

class AusBaumTest : public BerichteTest {
protected:
    AusBaumTest()
    {
        BerichteEinrichten();
        mitgeliefertesProjekt(QStringLiteral("Anbauplan_Kulturen.lst"));
    }
    ~AusBaumTest() override
    {
        BerichtsfensterAnmelden(QStringLiteral("AusStammLagerstellen"), {});
    }

    AusBaum& baum(const QString& ziel = QStringLiteral("Anbauplan"))
    {
        BetriebsEinstellungen.Berichtsziel = ziel;
        AusBaum& b = app().form<AusBaum>();
        b.Show();
        return b;
    }
    QStringList kinder(const AusBaum& b, const QString& eltern)
    {
        QStringList l;
        for (const auto* n : b.tvStammdaten.children(eltern))
            l << n->key;
        return l;
    }
};

TEST_F(AusBaumTest, TheTreeHoldsEveryReportAndDisablesThoseNotThereYet)
{
    AusBaum& b = baum(QString());
    const TreeView& tree = b.tvStammdaten;
    ASSERT_EQ(tree.nodeCount(), 50);
    EXPECT_EQ(kinder(b, QString()),
              (QStringList{"Anbauplan", "Schlagblaetter", "Deckungsbeitrag", "Hitliste", "Einsatzstunden",
                           "Betriebsmittel1", "Betriebserträge1", "Lager", "CC", "OEPUL2015", "OEPUL", "PSMAufzeichnung", "Stickstoffbilanz", "NAPVAufzeichnung", "Betriebskarte",
                           "Betriebsdaten",
                           "Betriebsmittel", "Betriebserträge", "Basisdaten"}));
    EXPECT_EQ(kinder(b, "CC"), (QStringList{"Düngung", "Schlagblatt"}));
    EXPECT_EQ(kinder(b, "OEPUL").size(), 5);
    EXPECT_EQ(kinder(b, "Basisdaten").size(), 7);
    EXPECT_EQ(tree.find("Sorten")->text, TextHolen("AusBaum", "Sorten/Saatgut"));
    EXPECT_EQ(tree.find("Anbauplan")->text, TextHolen("AusBaum", "Anbauplan"));
    // The programme group is named by today's programme, whose sheets it opens.
    EXPECT_EQ(tree.find("OEPUL2015")->text, RegelnAm(QDate::currentDate()).text("Programm.Name"));
    EXPECT_EQ(RegelnAm(QDate(2022, 12, 31)).text("Programm.Name"), "ÖPUL 2015");
    EXPECT_EQ(RegelnAm(QDate(2023, 1, 1)).text("Programm.Name"), "ÖPUL 2023");
    EXPECT_EQ(tree.find("Immergrün")->text, "Immergrün");
    EXPECT_EQ(b.caption(), " " + TextHolen("AusBaum", "AusBaum", "", "caption"));
    // Every node the tree has text rows for has a German caption.
    for (int i = 0; i < tree.nodeCount(); ++i)
        EXPECT_FALSE(tree.node(i).text.isEmpty()) << tree.node(i).key.toStdString();

    // A group that opens nothing is offered only while one of its reports is; "Lager" and "CC" open a report of
    // their own.
    EXPECT_TRUE(tree.find("Anbauplan")->enabled);
    for (const char* k : {"Schlagblaetter", "Hitliste", "Lager", "Bestand", "CC", "Düngung", "Immergrün", "Einheiten",
                          "OEPUL2015", "OEPUL", "Basisdaten", "Betriebsdaten"})
        EXPECT_EQ(tree.find(QString::fromUtf8(k))->enabled, false) << k;
    b.Unload();
    BerichtsfensterAnmelden("AusStammLagerstellen", [](Application& a) -> Form& { return a.form<AusStammLagerstellen>(); });
    AusBaum& wieder = baum(QString());
    EXPECT_TRUE(wieder.tvStammdaten.find("Betriebsdaten")->enabled) << "its stores list is there";
    EXPECT_FALSE(wieder.tvStammdaten.find("Basisdaten")->enabled);
    // No target: nothing is opened.
    EXPECT_EQ(app().loadedForm<AusAnbauplan>(), nullptr);

    EXPECT_EQ(AusBaum::Berichtsformular("Lager"), "AusLagerBestand");
    EXPECT_EQ(AusBaum::Berichtsformular("CC"), "AusCCNDüngung");
    EXPECT_EQ(AusBaum::Berichtsformular("Betriebsdaten"), "");
    EXPECT_EQ(AusBaum::Projektpraefix("AusUBAG"), "UBAG");
    EXPECT_EQ(AusBaum::Projektpraefix("AusStammVieh"), "Stamm_Betriebsdaten_Viehbestände");
    EXPECT_EQ(AusBaum::Projektpraefix("AusHitliste"), "");
    // Not "Pflanzenschutz", which the plant-protection plans' lists begin with too.
    EXPECT_EQ(AusBaum::Projektpraefix("AusPflanzenschutz"), "Pflanzenschutz_Aufzeichnung");
    EXPECT_EQ(AusBaum::Berichtsformular("PSMAufzeichnung"), "AusPflanzenschutz");
    EXPECT_EQ(AusBaum::Projektpraefix("AusStickstoffbilanz"), "Stickstoffbilanz_Aufzeichnung");
    EXPECT_EQ(AusBaum::Berichtsformular("Stickstoffbilanz"), "AusStickstoffbilanz");
    EXPECT_EQ(AusBaum::Projektpraefix("AusNapvAufzeichnung"), "NAPV_Aufzeichnung");
    EXPECT_EQ(AusBaum::Berichtsformular("NAPVAufzeichnung"), "AusNapvAufzeichnung");
}

// Every opening builds the tree afresh: only the group of the target node is open, whatever the user opened or
// closed before the tree was closed; the target is marked and its report is the one open beside the tree.
TEST_F(AusBaumTest, EveryOpeningShowsOnlyTheTargetsGroupOpen)
{
    struct Klappen {
        const char* knoten;
        bool auf;
    };
    struct Fall {
        const char* name;
        const char* erstesZiel;
        std::vector<Klappen> nutzer;   // what the user opens and closes in the first opening
        QStringList danachOffen;       // the groups open when the user has done so
        bool perEsc;                   // closed by Esc, else by its close box
        const char* zweitesZiel;       // nullptr: only the first opening is looked at
        QStringList offen;             // the groups open at the opening looked at
        const char* bericht;           // the report window open beside it
    };
    const std::vector<Fall> faelle = {
        {"first opening on a top-level report", "Anbauplan", {}, {}, false, nullptr, {}, "AusAnbauplan"},
        {"first opening on a report in a group", "Lagerstellen", {}, {"Betriebsdaten"}, false, nullptr,
         {"Betriebsdaten"}, "AusStammLagerstellen"},
        {"reopening after opening groups", "Anbauplan", {{"Lager", true}, {"CC", true}}, {"Lager", "CC"}, false,
         "Anbauplan", {}, "AusAnbauplan"},
        {"reopening by Esc after opening groups", "Bestand", {{"CC", true}, {"Betriebsdaten", true}},
         {"Lager", "CC", "Betriebsdaten"}, true, "Anbauplan", {}, "AusAnbauplan"},
        {"reopening in a group after opening others", "Anbauplan",
         {{"Lager", true}, {"CC", true}, {"Betriebsdaten", true}}, {"Lager", "CC", "Betriebsdaten"}, false,
         "Lagerstellen", {"Betriebsdaten"}, "AusStammLagerstellen"},
        {"reopening after closing the target's group", "Lagerstellen", {{"Betriebsdaten", false}}, {}, false,
         "Lagerstellen", {"Betriebsdaten"}, "AusStammLagerstellen"},
        {"reopening after closing every group", "Düngung", {{"Lager", true}, {"Lager", false}, {"CC", false}}, {},
         true, "Anbauplan", {}, "AusAnbauplan"},
    };
    BerichtsfensterAnmelden("AusStammLagerstellen", [](Application& a) -> Form& { return a.form<AusStammLagerstellen>(); });
    auto offeneGruppen = [](const AusBaum& b) {
        QStringList l;
        for (int i = 0; i < b.tvStammdaten.nodeCount(); ++i)
            if (b.tvStammdaten.node(i).expanded)
                l << b.tvStammdaten.node(i).key;
        return l;
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        AusBaum* b = &baum(QString::fromUtf8(f.erstesZiel));
        for (const Klappen& k : f.nutzer)
            driver.expandNode(b->tvStammdaten, QString::fromUtf8(k.knoten), k.auf);
        EXPECT_EQ(offeneGruppen(*b), f.danachOffen);
        QString ziel = QString::fromUtf8(f.erstesZiel);
        if (f.zweitesZiel) {
            if (f.perEsc) {
                driver.focus(b->tvStammdaten);
                driver.pressKey(key::Escape);
            } else {
                EXPECT_TRUE(driver.closeWindow(*b));
            }
            ASSERT_EQ(app().loadedForm<AusBaum>(), nullptr);
            ziel = QString::fromUtf8(f.zweitesZiel);
            b = &baum(ziel);
        }
        EXPECT_EQ(offeneGruppen(*b), f.offen);
        EXPECT_EQ(b->tvStammdaten.selectedKey(), ziel);
        EXPECT_NE(app().findForm(QString::fromUtf8(f.bericht)), nullptr);
        b->Unload();
    }
}

TEST_F(AusBaumTest, TheTargetOpensDockedBesideTheTree)
{
    app().form<AusBaum>();   // load at a known place
    app().loadedForm<AusBaum>()->Unload();
    AusBaum& b = baum();
    b.Move(0, 0, 3000, 7875);
    auto* plan = app().loadedForm<AusAnbauplan>();
    ASSERT_NE(plan, nullptr);
    AusBaum::Positionieren(*plan);
    EXPECT_EQ(plan->left(), 3010);
    EXPECT_EQ(plan->top(), 0);
    EXPECT_EQ(b.tvStammdaten.selectedKey(), "Anbauplan");

    // A window taller than the main window less 1500 twips stays where it is, also one exactly that tall.
    for (int hoehe : {app().mainForm()->height() - 1500, app().mainForm()->height()}) {
        plan->Move(500, 700, plan->width(), hoehe);
        AusBaum::Positionieren(*plan);
        EXPECT_EQ(plan->left(), 500) << hoehe;
        EXPECT_EQ(plan->top(), 700) << hoehe;
    }
    // The timer docks the window while another one is active.
    plan->Move(500, 700, plan->width(), 5000);
    driver.activate(b);
    EXPECT_TRUE(plan->Timer1.running());
    driver.advance(100);
    EXPECT_EQ(plan->left(), 3010);
    driver.activate(*plan);
    EXPECT_FALSE(plan->Timer1.running());
}

TEST_F(AusBaumTest, ANodeClosesTheOpenReportAndOpensItsOwnAfresh)
{
    BerichtsfensterAnmelden("AusStammLagerstellen", [](Application& a) -> Form& { return a.form<AusStammLagerstellen>(); });
    AusBaum& b = baum();
    AusAnbauplan* plan = app().loadedForm<AusAnbauplan>();
    ASSERT_NE(plan, nullptr);
    plan->chkZwischenfrucht.setValue(1);
    driver.chooseNode(b.tvStammdaten, "Anbauplan");
    plan = app().loadedForm<AusAnbauplan>();
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->chkZwischenfrucht.value(), 0);

    // A group node closes it and opens nothing; the group stays chosen.
    driver.chooseNode(b.tvStammdaten, "Betriebsdaten");
    EXPECT_EQ(app().loadedForm<AusAnbauplan>(), nullptr);
    EXPECT_EQ(b.tvStammdaten.selectedKey(), "Betriebsdaten");
    EXPECT_EQ(app().screen().mousePointer(), pointer::Default);
}

TEST_F(AusBaumTest, AReportThatFailsToOpenIsShownAndTheTreeStaysUsable)
{
    BerichtsfensterAnmelden("AusStammLagerstellen", [](Application&) -> Form& { raise(5, "kaputt"); });
    AusBaum& b = baum();
    ASSERT_TRUE(b.tvStammdaten.find("Lagerstellen")->enabled);
    driver.chooseNode(b.tvStammdaten, "Lagerstellen");
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(TextHolen("AusBaum", "Allgemein", "", "Ladefehler")));
    EXPECT_TRUE(driver.lastBox().prompt.contains("5: kaputt"));
    EXPECT_EQ(app().screen().mousePointer(), pointer::Default);
    driver.chooseNode(b.tvStammdaten, "Anbauplan");
    EXPECT_NE(app().loadedForm<AusAnbauplan>(), nullptr);
}

TEST_F(AusBaumTest, EscClosesEveryReportWithTheTreeWhichKeepsItsPlace)
{
    AusBaum& b = baum();
    b.Move(120, 240, 3000, 8500);
    driver.focus(b.tvStammdaten);
    driver.pressKey(key::Escape);
    EXPECT_EQ(app().loadedForm<AusBaum>(), nullptr);
    EXPECT_EQ(app().loadedForm<AusAnbauplan>(), nullptr);
    AusBaum& wieder = baum();
    EXPECT_EQ(wieder.left(), 120);
    EXPECT_EQ(wieder.top(), 240);
    EXPECT_EQ(wieder.width(), 3000);
    EXPECT_EQ(wieder.height(), 8500);
    // Stored smaller than the tree needs (an arrangement of the windows shrank it), it reopens at its own size.
    wieder.Move(360, 360, 1500, 3500);
    wieder.Unload();
    AusBaum& klein = baum();
    EXPECT_EQ(klein.left(), 360);
    EXPECT_EQ(klein.width(), 2760);
    EXPECT_EQ(klein.height(), 7875);

    // Esc in the report window closes the tree too.
    AusAnbauplan* plan = app().loadedForm<AusAnbauplan>();
    ASSERT_NE(plan, nullptr);
    driver.focus(plan->cboVariante);
    driver.pressKey(key::Escape);
    EXPECT_EQ(app().loadedForm<AusBaum>(), nullptr);
    EXPECT_EQ(app().loadedForm<AusAnbauplan>(), nullptr);
}

TEST_F(AusBaumTest, TheActionListRelabelsThePrintButton)
{
    baum();
    AusAnbauplan& plan = *app().loadedForm<AusAnbauplan>();
    // At first the list shows the action the button runs, the preview, without having run it.
    EXPECT_EQ(plan.cboLL.listIndex(), 0);
    EXPECT_EQ(plan.cboLL.text(), TextHolen("LLButton", "cmdll0"));
    EXPECT_EQ(plan.cmdLL.tag(), "0");
    EXPECT_EQ(ui.letzteVorschau.pages.size(), 0u);
    EXPECT_EQ(driver.boxCount(), 0);
    plan.cboLL.setVisible(false);
    plan.cboLL.setListIndex(2);
    EXPECT_EQ(plan.cmdLL.tag(), "0");
    plan.cboLL.setVisible(true);
    plan.cboLL.setListIndex(-1);
    AusBaum::ClickLL(plan);
    EXPECT_EQ(plan.cmdLL.tag(), "-1");
    EXPECT_EQ(plan.cmdLL.caption(), "&Vorschau");

    // Choosing the designer relabels the button and runs it at once: on a farm without a plan that says so.
    driver.clearBoxes();
    driver.chooseListEntry(plan.cboLL, 2);
    EXPECT_EQ(plan.cmdLL.tag(), "2");
    EXPECT_EQ(plan.cmdLL.caption(), TextHolen("LLButton", "cmdll", "", "Caption2"));
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(TextHolen("AusBaum", "Allgemein", "", "Datensatz")));
    EXPECT_TRUE(ui.designerProjekt.isEmpty());
}

// The tree's programme groups, the plan's variants and its print button speak the chosen language; German keeps
// today's texts.
struct Sprachfall {
    std::int16_t sprache;
    const char* duengung;
    const char* immergruen;
    const char* istVariante;
    const char* planungsvariante2;
    const char* vorschau;
};

void PrintTo(const Sprachfall& fall, std::ostream* os) { *os << "Sprache " << fall.sprache; }

class AusBaumSprache : public AusBaumTest, public testing::WithParamInterface<Sprachfall> {};

TEST_P(AusBaumSprache, TheTreeAndThePlanWindowSpeakTheChosenLanguage)
{
    const Sprachfall& fall = GetParam();
    Sprache = fall.sprache;
    AusBaum& b = baum();
    EXPECT_EQ(b.tvStammdaten.find("Düngung")->text, QString::fromUtf8(fall.duengung));
    EXPECT_EQ(b.tvStammdaten.find("Immergrün")->text, QString::fromUtf8(fall.immergruen));
    AusAnbauplan& plan = *app().loadedForm<AusAnbauplan>();
    ASSERT_EQ(plan.cboVariante.listCount(), 10);
    EXPECT_EQ(plan.cboVariante.list(0), QString::fromUtf8(fall.istVariante));
    EXPECT_EQ(plan.cboVariante.list(2), QString::fromUtf8(fall.planungsvariante2));
    EXPECT_EQ(plan.cmdLL.caption(), QString::fromUtf8(fall.vorschau));
    Sprache = 1;
}

INSTANTIATE_TEST_SUITE_P(
    Sprachen, AusBaumSprache,
    testing::Values(Sprachfall{1, "Düngung", "Immergrün", "IST-Variante", "Planungsvariante 2", "&Vorschau"},
                    Sprachfall{2, "Fertilisation", "Green cover", "Actual variant", "Planning variant 2", "&Preview"},
                    Sprachfall{5, "Trágyázás", "Folyamatos talajtakarás", "Tényleges változat", "2. tervváltozat",
                               "&Előnézet"}));

} // namespace
} // namespace fq::test
