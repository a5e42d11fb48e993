#include "UiTestSupport.h"

#include "platform/forms/Bar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Grid.h"
#include "platform/forms/LookupCombo.h"
#include "ui/Uebersetzung.h"

namespace fq::test {
namespace {

const std::optional<QString> Null;

// A window laid out like the store master-data window, whose texts the program's text database holds.
class StoreWindow : public Form {
public:
    Grid grdLagerstellen{this, "grdLagerstellen"};
    TabControl tabLagerstellen{this, "tabLagerstellen"};
    Panel panNummer{this, "panNummer"};
    Panel panBezeichnung{this, "panBezeichnung"};
    CheckBox chkAktiv{this, "chkAktiv"};
    CommandButton cmdNeu{this, "cmdNeu"};
    CommandButton cmdLoeschen{this, "cmdLöschen"};
    CommandButton cmdschliessen{this, "cmdschliessen"};

    explicit StoreWindow(Application& app) : Form(app, "frmLagerstellen")
    {
        setCaption("Lagerstellen");
        grdLagerstellen.setCaption("Lagerstellen");
        grdLagerstellen.addColumn("Nr.", "Nummer");
        grdLagerstellen.addColumn("Bezeichnung", "Bezeichnung");
        tabLagerstellen.addTab("Allgemeine Daten");
        tabLagerstellen.addTab("Anmerkungen");
        panNummer.setCaption("Nummer:");
        panNummer.setAlignment(7);
        panBezeichnung.setCaption("Bezeichnung:");
        panBezeichnung.setAlignment(7);
        chkAktiv.setCaption("Aktiv");
        cmdNeu.setCaption("&Neu");
        cmdLoeschen.setCaption("&Löschen");
        cmdschliessen.setCaption("&Schließen");
    }
    void onLoad() override { FormularUebersetzen(*this); }
};

class Translation : public UiTest {};

TEST_F(Translation, StoreWindowShowsEnglishWithLanguageTwo)
{
    copyProgramTexts(folders.programDir());
    Sprache = 2;
    auto& w = driver.form<StoreWindow>();
    EXPECT_EQ(w.caption(), " Stores");
    EXPECT_EQ(w.grdLagerstellen.caption(), "Stores");
    EXPECT_EQ(w.grdLagerstellen.column(0).caption, "No.");
    EXPECT_EQ(w.grdLagerstellen.column(1).caption, "Name");
    EXPECT_EQ(w.tabLagerstellen.tabCaption(0), "General data");
    EXPECT_EQ(w.tabLagerstellen.tabCaption(1), "Notes");
    EXPECT_EQ(w.panNummer.caption(), "Number:");
    EXPECT_EQ(w.chkAktiv.caption(), "Active");
    EXPECT_EQ(w.cmdNeu.caption(), "&New");
    EXPECT_EQ(w.cmdLoeschen.caption(), "&Delete");
    EXPECT_EQ(w.cmdschliessen.caption(), "&Close");
}

// Controls of every prefix, for the rules of the translation.
class Sample : public Form {
public:
    CommandButton cmdOk{this, "cmdOk"};
    Label LBLname{this, "LBLname"};
    Label lblOhne{this, "lblOhne"};
    Panel panLinks{this, "panLinks"};
    Panel panRechts{this, "panRechts"};
    Panel panMitte{this, "panMitte"};
    Panel sspAnders{this, "sspAnders"};
    TextBox txtHinweis{this, "txtHinweis"};
    TextBox txtLeer{this, "txtLeer"};
    Label lblArray0{this, "lblArray", 0};
    Label lblArray1{this, "lblArray", 1};
    Grid grdListe{this, "grdListe"};
    Grid grdNurSpalten{this, "grdNurSpalten"};
    ComboBox cboPlain{this, "cboPlain"};
    LookupCombo cboKultur{this, "cboKultur"};
    TabControl tabSeiten{this, "tabSeiten"};
    Bar mnuLeiste{this, "mnuLeiste"};
    Label ab{this, "ab"};

    explicit Sample(Application& app) : Form(app, "frmProbe")
    {
        setCaption("Probe");
        cmdOk.setToolTipText("alter Tipp");
        lblOhne.setCaption("bleibt");
        panLinks.setAlignment(1);
        panRechts.setAlignment(4);
        panMitte.setAlignment(7);
        sspAnders.setCaption("bleibt");
        txtLeer.setText("Vorgabe");
        grdListe.addColumn("Nr", "Nummer");
        grdListe.addColumn("Name", "Name");
        grdListe.addColumn("Summe", "");
        grdNurSpalten.setCaption("bleibt");
        grdNurSpalten.addColumn("Nr", "Nummer");
        cboPlain.setTag("0");
        cboKultur.addColumn("Nr", "Nummer");
        cboKultur.addColumn("Extra", " ");
        tabSeiten.addTab("Eins");
        tabSeiten.addTab("Zwei");
        tabSeiten.addTab("");
        mnuLeiste.addBand("Datei", BandKind::PullDown, "Datei");
        Tool open;
        open.name = "Oeffnen";
        open.caption = "Öffnen";
        open.toolTipText = "Datei öffnen";
        mnuLeiste.addTool("Datei", open);
        ab.setCaption("kurz");
    }
};

class SampleTranslation : public UiTest {
protected:
    SampleTranslation()
    {
        const auto row = [](const char* element, const char* teil, const char* property, std::optional<QString> de,
                            std::optional<QString> en) {
            return TextRow{"frmProbe", element, teil, property, de, en, Null, Null, Null};
        };
        writeTextDatabase(folders.programDir(),
                          {
                              row("frmProbe", "", "caption", "Probe", "Sample"),
                              row("cmdOk", "", "caption", "&Ok", "&OK"),
                              row("lblname", "", "caption", "Name", "Name"),
                              row("lblname", "", "tooltiptext", "Tipp", "Tip"),
                              row("lblOhne", "", "caption", "Deutsch", Null),
                              row("panLinks", "", "caption", "Links", "Left"),
                              row("panRechts", "", "caption", "Rechts", "Right"),
                              row("panMitte", "", "caption", "Mitte", "Centre"),
                              row("sspAnders", "", "caption", "Anders", "Other"),
                              row("txtHinweis", "", "text", "Hinweis", "Note"),
                              row("txtLeer", "", "text", "Leer", ""),
                              row("lblArray", "", "caption", "Feld", "Field"),
                              row("grdListe", "Nummer", "caption", "Nr.", "No."),
                              row("grdListe", "", "caption", "Liste", "List"),
                              row("grdListe", "Name", "caption", "Name", "Label"),
                              row("grdNurSpalten", "Nummer", "caption", "Nr.", "No."),
                              row("cboPlain", "", "tooltiptext", "Auswahl", "Choice"),
                              row("cboKultur", "", "tooltiptext", "Kultur", "Crop"),
                              row("cboKultur", "Nummer", "caption", "Nr.", "No."),
                              row("tabSeiten", "Eins", "caption", "Eins", "One"),
                              row("Datei", "", "caption", "Datei", "File"),
                              row("Oeffnen", "", "caption", "Öffnen", "Open"),
                              row("Oeffnen", "", "tooltiptext", "Datei öffnen", "Open a file"),
                              row("ab", "", "caption", "Ab", "From"),
                          });
        Sprache = 2;
    }
};

TEST_F(SampleTranslation, EachPrefixGetsItsProperties)
{
    auto& w = driver.form<Sample>();
    FormularUebersetzen(w);
    EXPECT_EQ(w.caption(), " Sample");
    EXPECT_EQ(w.cmdOk.caption(), "&OK");
    EXPECT_EQ(w.cmdOk.toolTipText(), "alter Tipp");          // no tool-tip row: kept
    EXPECT_EQ(w.LBLname.caption(), "Name");                   // prefix in any case
    EXPECT_EQ(w.LBLname.toolTipText(), "Tip");
    EXPECT_EQ(w.lblOhne.caption(), "bleibt");                 // Null text: design-time text stays
    EXPECT_EQ(w.panLinks.caption(), " Left");
    EXPECT_EQ(w.panRechts.caption(), "Right ");
    EXPECT_EQ(w.panMitte.caption(), "Centre");
    EXPECT_EQ(w.sspAnders.caption(), "bleibt");               // another prefix
    EXPECT_EQ(w.txtHinweis.text(), "Note");
    EXPECT_EQ(w.txtLeer.text(), "");                          // empty text empties
    EXPECT_EQ(w.lblArray0.caption(), "Field");
    EXPECT_EQ(w.lblArray1.caption(), "Field");
    EXPECT_EQ(w.grdListe.caption(), "List");                  // the row without part, wherever it stands
    EXPECT_EQ(w.grdListe.column(0).caption, "No.");
    EXPECT_EQ(w.grdListe.column(1).caption, "Label");
    EXPECT_EQ(w.grdListe.column(2).caption, "Summe");          // no data field: no part to look up, kept
    EXPECT_EQ(w.grdNurSpalten.caption(), "bleibt");
    EXPECT_EQ(w.grdNurSpalten.column(0).caption, "No.");
    EXPECT_EQ(w.cboPlain.toolTipText(), "Choice");
    EXPECT_EQ(w.cboKultur.toolTipText(), "Crop");
    EXPECT_EQ(w.cboKultur.column(0).caption, "No.");
    EXPECT_EQ(w.cboKultur.column(1).caption, "Extra");
    EXPECT_EQ(w.tabSeiten.tabCaption(0), "One");
    EXPECT_EQ(w.tabSeiten.tabCaption(1), "Zwei");
    EXPECT_EQ(w.tabSeiten.tabCaption(2), "");                 // an empty caption has no row
    EXPECT_EQ(w.mnuLeiste.band(0).caption, "File");
    EXPECT_EQ(w.mnuLeiste.band(0).tools[0].caption, "Open");
    EXPECT_EQ(w.mnuLeiste.band(0).tools[0].toolTipText, "Open a file");
    EXPECT_EQ(w.ab.caption(), "kurz");                        // a name shorter than a prefix
}

TEST_F(SampleTranslation, TabsAreFoundByTheirCurrentCaption)
{
    auto& w = driver.form<Sample>();
    FormularUebersetzen(w);
    FormularUebersetzen(w);
    EXPECT_EQ(w.tabSeiten.tabCaption(0), "One");              // "One" is no key: kept
    EXPECT_EQ(w.caption(), " Sample");
}

// The bar is built again when the translation changed one of its texts, and only then: in the language its
// design speaks, and a second time in any language, nothing changes.
class Leistenbauten : public FormView {
public:
    int anzahl = 0;
    void controlChanged(Control&, Property property) override
    {
        if (property == Property::Tools)
            ++anzahl;
    }
};

TEST_F(SampleTranslation, TheBarIsBuiltAgainOnlyWhenATextChanged)
{
    struct Fall {
        std::int16_t sprache;
        int uebersetzungen;
        int bauten;
    };
    for (const Fall f : {Fall{1, 1, 0}, Fall{2, 1, 1}, Fall{2, 2, 1}}) {
        Sprache = f.sprache;
        auto& w = driver.form<Sample>();
        Leistenbauten bauten;
        driver.app().setView(&bauten);
        for (int i = 0; i < f.uebersetzungen; ++i)
            FormularUebersetzen(w);
        driver.app().setView(&driver);
        EXPECT_EQ(bauten.anzahl, f.bauten) << "language " << f.sprache << ", " << f.uebersetzungen << " translations";
        EXPECT_EQ(w.mnuLeiste.band(0).tools[0].caption, f.sprache == 1 ? "Öffnen" : "Open");
        w.Unload();
    }
}

// A combo whose tag marks a lookup combo but which has no columns cannot be translated: the error ends the
// translation, what was set before keeps its text.
class Broken : public Form {
public:
    CommandButton cmdOk{this, "cmdOk"};
    ComboBox cboPlain{this, "cboPlain"};
    Label lblname{this, "lblname"};
    explicit Broken(Application& app) : Form(app, "frmProbe") {}
};

TEST_F(SampleTranslation, AControlWithoutThePromisedPropertyEndsTheTranslation)
{
    auto& w = driver.form<Broken>();
    EXPECT_THROW(FormularUebersetzen(w), RuntimeError);
    EXPECT_EQ(w.cmdOk.caption(), "&OK");
    EXPECT_EQ(w.lblname.caption(), "");
}

} // namespace
} // namespace fq::test
