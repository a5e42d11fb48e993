/*
 * Builds a small database table and a form whose constructor sets up the controls, attaches their
 * handlers and then arranges them on three tabs. Events arrive through the overridden form methods
 * or through the controls' handler members, and both append text to the same vector in the order
 * they fire. Two data sources feed the bound controls, one for the lookup combo and one for the
 * grid. They have no path and no query until openData is called, so a test creates the database
 * first, then the form, then opens the data.
 */
#pragma once

// A demonstration form with one control of every kind, for the runtime's own
// tests and for the view's tests (which show it on screen). Header-only, so the
// view's test executable can include it as it is. Every handler writes a line
// into `log`, so tests can check the event order.

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/Bar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormDataSource.h"
#include "platform/forms/Grid.h"
#include "platform/forms/LookupCombo.h"

#include <QFileInfo>
#include <QStringList>

namespace fq::demo {

// A farm-like file with a table "Sorten" (Lnummer, Nummer, Bezeichnung, Aktiv)
// of `rows` rows numbered 1..rows, named "Sorte 1", "Sorte 2", ...; created when missing.
inline void createDemoDatabase(const QString& path, int rows = 12)
{
    // A file that is already there is left as it is, and `rows` is then ignored: a file made with
    // 12 rows keeps 12 even when 50 are asked for. A test that needs another count needs another
    // path.
    if (QFileInfo::exists(path))
        return;
    Database db = Database::create(path);
    TableDef t;
    t.name = QStringLiteral("Sorten");
    t.fields = {FieldDef::counter(QStringLiteral("Lnummer")), FieldDef::of(QStringLiteral("Nummer"), FieldType::Long),
                FieldDef::text(QStringLiteral("Bezeichnung"), 30), FieldDef::of(QStringLiteral("Aktiv"), FieldType::Integer)};
    t.indexes = {IndexDef{QStringLiteral("PrimaryKey"), {QStringLiteral("Lnummer")}, true, true}};
    db.createTable(t);
    // One transaction spans the whole loop, so the rows are committed together after the last
    // Update.
    db.beginTrans();
    auto rs = db.openRecordset(QStringLiteral("Select * from Sorten"));
    for (int i = 1; i <= rows; ++i) {
        rs->AddNew();
        // Lnummer is not set in the loop because it is the counter field; the other three fields
        // get their values here.
        rs->Fields(QStringLiteral("Nummer")).setValue(Variant(i));
        rs->Fields(QStringLiteral("Bezeichnung")).setValue(Variant(QStringLiteral("Sorte %1").arg(i)));
        // Every third row is inactive. With the default 12 rows, 3, 6, 9 and 12 get 0 and the
        // other eight get 1, so the active-only query of the form yields 8 rows and the full one
        // 12.
        rs->Fields(QStringLiteral("Aktiv")).setValue(Variant::integer(i % 3 == 0 ? 0 : 1));
        rs->Update();
    }
    db.commitTrans();
}

// The controls are members built with the form's `this`, which works because the Form base is
// constructed before them. The handlers capture `this` too, so they rely on the form staying at
// its address for as long as a control can raise an event.
class DemoForm : public Form {
public:
    // Grows for the whole life of the form; nothing in the class clears it. A test that checks one
    // action empties it first or looks at the end.
    std::vector<QString> log;
    bool nameRequired = true;       // Validate of txtName refuses an empty name
    int mengeLimit = 500;           // LostFocus of txtMenge refuses more, with a message

    // Data sources first: the controls bound to them let go of them before they go.
    FormDataSource datSorten{this, QStringLiteral("datSorten")};
    // The grid has a source of its own because its filter bar replaces the record source; with a
    // shared one, filtering the grid would also cut down the rows of cboSorte.
    FormDataSource datListe{this, QStringLiteral("datListe")};

    Bar mnuDemo{this, QStringLiteral("mnuDemo")};
    Label lblTitel{this, QStringLiteral("lblTitel")};
    Panel panName{this, QStringLiteral("panName")};
    TextBox txtName{this, QStringLiteral("txtName")};
    Panel panMenge{this, QStringLiteral("panMenge")};
    NumberBox txtMenge{this, QStringLiteral("txtMenge")};
    Panel panDatum{this, QStringLiteral("panDatum")};
    DateBox txtDatum{this, QStringLiteral("txtDatum")};
    CheckBox chkAktiv{this, QStringLiteral("chkAktiv")};
    Frame fraArt{this, QStringLiteral("fraArt")};
    // Both option buttons carry the same name and differ by index, so the index has to be part of
    // their log lines; see logFocus.
    OptionButton optArt0{this, QStringLiteral("optArt"), 0};
    OptionButton optArt1{this, QStringLiteral("optArt"), 1};
    Panel panAuswahl{this, QStringLiteral("panAuswahl")};
    ComboBox cboAuswahl{this, QStringLiteral("cboAuswahl")};
    ListBox lstEintraege{this, QStringLiteral("lstEintraege")};
    Panel panSorte{this, QStringLiteral("panSorte")};
    LookupCombo cboSorte{this, QStringLiteral("cboSorte")};
    TabControl tabSeiten{this, QStringLiteral("tabSeiten")};
    Grid grdSorten{this, QStringLiteral("grdSorten")};
    TreeView tvBaum{this, QStringLiteral("tvBaum")};
    Picture picLogo{this, QStringLiteral("picLogo")};
    Image imgSymbol{this, QStringLiteral("imgSymbol")};
    ScrollBar scrWert{this, QStringLiteral("scrWert"), -1, false};
    Timer Timer1{this, QStringLiteral("Timer1")};
    CommonDialog dlgDatei{this, QStringLiteral("dlgDatei")};
    CommandButton cmdOK{this, QStringLiteral("cmdOK")};
    CommandButton cmdAbbrechen{this, QStringLiteral("cmdAbbrechen")};

    explicit DemoForm(Application& app) : Form(app, QStringLiteral("frmDemo"))
    {
        setCaption(QStringLiteral("Demonstration"));
        Move(0, 0, 12000, 8000);
        // Runs before the handlers are attached, so an event raised by one of the setters finds no
        // handler and cannot put a control's line at the start of the log.
        defineControls();
        defineHandlers();
        // The three entries under tabs stand in the order of the addTab calls in defineControls:
        // the fields belong to "Allgemein", the grid to "Liste", the tree to "Baum". A further tab
        // needs an entry in both places.
        setLayout(layout::column({
            layout::item(mnuDemo),
            layout::item(lblTitel),
            layout::tabs(tabSeiten, {
                layout::column({
                    layout::field(panName, txtName, 20),
                    layout::field(panMenge, txtMenge, 8),
                    layout::field(panDatum, txtDatum, 10),
                    layout::field(panAuswahl, cboAuswahl, 20),
                    layout::field(panSorte, cboSorte, 24),
                    layout::row({layout::item(chkAktiv),
                                 layout::group(fraArt, {layout::item(optArt0), layout::item(optArt1)})}),
                    layout::row({layout::item(lstEintraege, 1, 0, 4), layout::item(picLogo), layout::item(imgSymbol)}),
                    layout::item(scrWert),
                }),
                layout::column({layout::item(grdSorten, 1)}, 1),
                layout::beside(layout::item(tvBaum), layout::column({layout::stretch()})),
            }),
            layout::buttons({&cmdOK, &cmdAbbrechen}),
        }));
    }

    // Binds the lookup combo and the grid to the demo file (see createDemoDatabase).
    void openData(const QString& path)
    {
        // Path and query are set before Refresh, which loads the rows with both. From a 12-row
        // file the combo gets numbers 1, 2, 4, 5, 7, 8, 10 and 11, while the grid gets all 12.
        datSorten.setDatabaseName(path);
        datSorten.setRecordSource(QStringLiteral("Select * from Sorten where Aktiv <> 0 order by Nummer"));
        datSorten.Refresh();
        datListe.setDatabaseName(path);
        datListe.setRecordSource(QStringLiteral("Select * from Sorten order by Nummer"));
        datListe.Refresh();
    }

    void onLoad() override { log.push_back(QStringLiteral("Form.Load")); }
    void onActivate() override { log.push_back(QStringLiteral("Form.Activate")); }
    void onDeactivate() override { log.push_back(QStringLiteral("Form.Deactivate")); }
    void onQueryUnload(bool& cancel, UnloadMode mode) override
    {
        // Written before the box comes up, so this line stands ahead of whatever is logged while
        // the question is open. `cancel` is then set for either answer: No keeps the form, Yes
        // lets it go.
        log.push_back(QStringLiteral("Form.QueryUnload %1").arg(int(mode)));
        cancel = app().MsgBox(QStringLiteral("Fenster schließen?"), msg::YesNo + msg::Question) == msg::No;
    }
    void onUnload(bool&) override { log.push_back(QStringLiteral("Form.Unload")); }
    void onKeyDown(int& keyCode, int) override
    {
        // Logged before the code is cleared, so F1 appears with its real key code although the
        // focused control does not get to handle it.
        log.push_back(QStringLiteral("Form.KeyDown %1").arg(keyCode));
        if (keyCode == key::F1)
            keyCode = 0;              // the form keeps F1 for itself
    }
    void onKeyPress(int& keyAscii) override { log.push_back(QStringLiteral("Form.KeyPress %1").arg(keyAscii)); }

private:
    void defineControls()
    {
        // Lets the form see keys while a control has the focus. Without it, typing into txtName
        // would leave no Form.KeyDown or Form.KeyPress lines, and the F1 rule would not apply
        // there.
        setKeyPreview(true);
        auto& menu = mnuDemo.addBand(QStringLiteral("mnu"), BandKind::MenuBar);
        (void)menu;
        // The last argument ties this entry to its pull-down band by name. The band is added on
        // the next line, so the two spellings have to stay equal.
        mnuDemo.addTool(QStringLiteral("mnu"), Tool{QStringLiteral("mnuDatei"), QStringLiteral("&Datei"), QString(), QString(), ToolKind::SubMenu, QStringLiteral("popDatei")});
        mnuDemo.addBand(QStringLiteral("popDatei"), BandKind::PullDown);
        mnuDemo.addTool(QStringLiteral("popDatei"), Tool{QStringLiteral("mnuOeffnen"), QStringLiteral("Ö&ffnen..."), QStringLiteral("Eine Datei öffnen")});
        mnuDemo.addTool(QStringLiteral("popDatei"), Tool{QStringLiteral("mnuBeenden"), QStringLiteral("&Beenden")});
        mnuDemo.addBand(QStringLiteral("Symbolleiste_System"), BandKind::Toolbar, QStringLiteral("System"));
        // Has the same name as the entry in the pull-down on purpose of the click handler, which
        // compares names: both lead to the file dialog.
        mnuDemo.addTool(QStringLiteral("Symbolleiste_System"), Tool{QStringLiteral("mnuOeffnen"), QStringLiteral("Öffnen")});
        mnuDemo.addBand(QStringLiteral("Aufgabenleiste"), BandKind::TaskPane, QStringLiteral("Aufgaben"));
        mnuDemo.addTool(QStringLiteral("Aufgabenleiste"), Tool{QStringLiteral("grpStamm"), QStringLiteral("Stammdaten"), QString(), QString(), ToolKind::TaskGroup});
        mnuDemo.addTool(QStringLiteral("Aufgabenleiste"), Tool{QStringLiteral("mnuSorten"), QStringLiteral("Sorten")});

        lblTitel.setCaption(QStringLiteral("Alle Steuerelemente"));
        panName.setCaption(QStringLiteral(" Bezeichnung:"));
        txtName.setMaxLength(20);
        panMenge.setCaption(QStringLiteral(" Menge:"));
        // The range is wider than mengeLimit. With the default limit, 700 is within the range and
        // is turned down when the focus leaves, whereas 1200 lies outside it and is a matter for
        // onRangeError.
        txtMenge.setMinValue(0);
        txtMenge.setMaxValue(999);
        txtMenge.setDisplayFormat(QStringLiteral("##0"));
        txtMenge.setEditFormat(QStringLiteral("##0"));
        panDatum.setCaption(QStringLiteral(" Datum:"));
        chkAktiv.setCaption(QStringLiteral("Aktiv"));
        fraArt.setCaption(QStringLiteral("Art"));
        optArt0.setCaption(QStringLiteral("Hauptfrucht"));
        optArt1.setCaption(QStringLiteral("Zwischenfrucht"));
        panAuswahl.setCaption(QStringLiteral(" Filter:"));
        cboAuswahl.setStyle(2);
        for (const char* entry : {"aktive Sorten", "inaktive Sorten", "alle Sorten"})
            cboAuswahl.AddItem(QString::fromUtf8(entry));
        lstEintraege.setMultiSelect(2);
        for (const char* entry : {"Weizen", "Gerste", "Roggen", "Hafer"})
            lstEintraege.AddItem(QString::fromUtf8(entry));
        panSorte.setCaption(QStringLiteral(" Sorte:"));
        cboSorte.addColumn(QStringLiteral("Nr."), QStringLiteral("Nummer"), 600);
        cboSorte.addColumn(QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"), 2400);
        // The text shown comes from Bezeichnung, but the value handed out is Lnummer, which is not
        // among the displayed columns. Choosing "Sorte 2" therefore yields the key of that row,
        // not its name.
        cboSorte.setListField(QStringLiteral("Bezeichnung"));
        cboSorte.setBoundColumn(QStringLiteral("Lnummer"));
        // Binding comes before any path is known; the combo has no rows until openData refreshes
        // the source. The pointer is to a member of this form, hence the declaration order above.
        cboSorte.setDataSource(&datSorten);
        tabSeiten.addTab(QStringLiteral("Allgemein"));
        tabSeiten.addTab(QStringLiteral("Liste"));
        tabSeiten.addTab(QStringLiteral("Baum"));
        grdSorten.setCaption(QStringLiteral("Sorten"));
        auto& aktiv = grdSorten.addColumn(QStringLiteral("Aktiv"), QStringLiteral("Aktiv"), 700);
        // Shows the stored 1 and 0 as "ja" and "nein". The reference is used up before the next
        // addColumn, so it does not matter whether adding a column moves the earlier ones.
        aktiv.valueItems = {ValueItem{Variant(1), QStringLiteral("ja")}, ValueItem{Variant(0), QStringLiteral("nein")}};
        // Pads with zeros to four digits: number 12 is shown as 0012, while the stored value stays
        // 12.
        grdSorten.addColumn(QStringLiteral("Nr."), QStringLiteral("Nummer"), 700).numberFormat = QStringLiteral("0000");
        grdSorten.addColumn(QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"), 2400);
        grdSorten.setFilterBar(true);
        grdSorten.setAlternatingRowStyle(true);
        grdSorten.setAllowDelete(true);
        grdSorten.setDataSource(&datListe);
        // The two nodes below name "root" as their parent key, so it has to be added before them.
        tvBaum.addNode(QString(), QStringLiteral("root"), QStringLiteral("Stammdaten"));
        tvBaum.addNode(QStringLiteral("root"), QStringLiteral("sorten"), QStringLiteral("Sorten"));
        tvBaum.addNode(QStringLiteral("root"), QStringLiteral("kulturen"), QStringLiteral("Kulturen"));
        tvBaum.setExpanded(QStringLiteral("root"), true);
        picLogo.setPicture(QStringLiteral(":/demo/logo.png"));
        imgSymbol.setPicture(QStringLiteral(":/demo/symbol.png"));
        scrWert.setRange(0, 100);
        Timer1.setInterval(100);
        // The interval is set but the timer stays off, so no Timer1.Timer lines mix with the other
        // events until a test switches it on.
        Timer1.setEnabled(false);
        // Description and pattern alternate, separated by bars; this makes two choices, and a
        // further one needs both parts.
        dlgDatei.filter = QStringLiteral("Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*");
        cmdOK.setCaption(QStringLiteral("&Ok"));
        cmdOK.setDefault(true);
        cmdAbbrechen.setCaption(QStringLiteral("&Abbrechen"));
        cmdAbbrechen.setCancel(true);
        // A click on this button leaves the focus where it is. The current control gets no
        // LostFocus, and an empty txtName cannot hold the user back through its Validate.
        cmdAbbrechen.setTakesFocusOnClick(false);
    }

    // Every control writes its events into the log; a few carry the rules the tests check.
    void logFocus(Control& c)
    {
        // Gives "optArt(1)" for the second option button and plain "lblTitel" for a control
        // without an index. The lambdas copy this text, since the local is gone by the time they
        // run.
        const QString n = c.index() >= 0 ? QStringLiteral("%1(%2)").arg(c.name()).arg(c.index()) : c.name();
        c.onGotFocus = [this, n] { log.push_back(n + QStringLiteral(".GotFocus")); };
        c.onLostFocus = [this, n] { log.push_back(n + QStringLiteral(".LostFocus")); };
        c.onClick = [this, n] { log.push_back(n + QStringLiteral(".Click")); };
        c.onChange = [this, n] { log.push_back(n + QStringLiteral(".Change")); };
        // The position is left out of the line, so the expected log does not depend on where the
        // layout puts the control.
        c.onMouseDown = [this, n](int button, int shiftState, int, int) {
            log.push_back(n + QStringLiteral(".MouseDown %1 %2").arg(button).arg(shiftState));
        };
    }

    void defineHandlers()
    {
        // Has to come first: the assignments further down replace some of these general handlers,
        // such as txtMenge.onLostFocus and cmdOK.onClick. Run last, the loop would wipe out the
        // limit check and the Hide. A replaced handler writes its own log line for the same
        // reason.
        for (Control* c : controls())
            logFocus(*c);
        txtName.onValidate = [this](bool& cancel) {
            // Blanks count as empty, so "   " is refused like "". With nameRequired off, cancel
            // becomes false for any text, and the log shows 0.
            cancel = nameRequired && txtName.text().trimmed().isEmpty();
            log.push_back(QStringLiteral("txtName.Validate %1").arg(cancel ? 1 : 0));
        };
        txtName.onKeyDown = [this](int& keyCode, int shiftState) {
            log.push_back(QStringLiteral("txtName.KeyDown %1 %2").arg(keyCode).arg(shiftState));
        };
        txtName.onKeyPress = [this](int& keyAscii) {
            log.push_back(QStringLiteral("txtName.KeyPress %1").arg(keyAscii));
            // Changes the code in place, and the control goes on with the new one: "a" typed into
            // an empty field is logged as 97 and arrives as 65, "A". Letters outside a to z, such
            // as "ü", are left alone.
            if (keyAscii >= 'a' && keyAscii <= 'z' && txtName.text().isEmpty())
                keyAscii -= 'a' - 'A';    // a name starts with a capital
        };
        txtName.onKeyUp = [this](int& keyCode, int) { log.push_back(QStringLiteral("txtName.KeyUp %1").arg(keyCode)); };
        txtMenge.onLostFocus = [this] {
            log.push_back(QStringLiteral("txtMenge.LostFocus"));
            const Variant v = txtMenge.value();
            // An empty field has a null value and passes. The comparison is strict: with the
            // default limit 500 is accepted and 501 refused.
            if (!v.isNull() && v.toDouble() > mengeLimit) {
                app().MsgBox(QStringLiteral("Die Menge ist zu groß."), msg::Critical, QStringLiteral("Hinweis"));
                log.push_back(QStringLiteral("MsgBox zu groß"));
                // Comes after the box has been answered, so the events of the returning focus are
                // logged behind the "MsgBox zu groß" line.
                txtMenge.SetFocus();
            }
        };
        txtMenge.onRangeError = [this] {
            log.push_back(QStringLiteral("txtMenge.RangeError"));
            app().MsgBox(QStringLiteral("Die Menge liegt außerhalb des Bereichs."), msg::Critical, QStringLiteral("Hinweis"));
            txtMenge.SetFocus();
        };
        txtDatum.onInvalidDate = [this] { log.push_back(QStringLiteral("txtDatum.InvalidDate")); };
        cboSorte.onRowChosen = [this] {
            log.push_back(QStringLiteral("cboSorte.RowChosen"));
            // Keeps the chosen row's Lnummer in the tag, where a test can read what the handler
            // saw at that moment.
            cboSorte.setTag(cboSorte.boundText());
        };
        grdSorten.onHeadClick = [this](int col) { log.push_back(QStringLiteral("grdSorten.HeadClick %1").arg(col)); };
        grdSorten.onRowColChange = [this](int lastRow, int lastCol) {
            log.push_back(QStringLiteral("grdSorten.RowColChange %1 %2").arg(lastRow).arg(lastCol));
        };
        grdSorten.onAfterColUpdate = [this](int col) { log.push_back(QStringLiteral("grdSorten.AfterColUpdate %1").arg(col)); };
        grdSorten.onFilterChange = [this](int col) {
            // Logged before the query runs, so this line precedes any datListe.Reposition that the
            // Refresh below causes.
            log.push_back(QStringLiteral("grdSorten.FilterChange %1 %2").arg(col).arg(grdSorten.filterText(col)));
            // The list is queried again with the typed text as a value; editing goes on.
            datListe.setRecordSource(QStringLiteral("Select * from Sorten where Bezeichnung like ? order by Nummer"),
                                     {Variant(grdSorten.filterText(col) + QStringLiteral("*"))});
            datListe.Refresh();
            // Follows the Refresh, so that reloading the rows cannot take the filter cell out of
            // editing again.
            grdSorten.setFilterEditing(col);
        };
        // A data source offers a signal to connect to, not a handler member to assign. Moves in
        // datSorten are not logged, so choosing in the combo adds no Reposition line.
        datListe.Reposition.connect([this] { log.push_back(QStringLiteral("datListe.Reposition")); });
        tvBaum.onNodeClick = [this](const TreeView::Node& node) { log.push_back(QStringLiteral("tvBaum.NodeClick ") + node.key); };
        Timer1.onTimer = [this] { log.push_back(QStringLiteral("Timer1.Timer")); };
        mnuDemo.onToolClick = [this](const Tool& tool) {
            log.push_back(QStringLiteral("mnuDemo.ToolClick ") + tool.name);
            // Covers the menu entry and the toolbar button alike; other tools are logged and do
            // nothing more. The file name is read after ShowOpen has returned.
            if (tool.name == QLatin1String("mnuOeffnen")) {
                dlgDatei.ShowOpen();
                log.push_back(QStringLiteral("chosen ") + dlgDatei.fileName);
            }
        };
        cmdOK.onClick = [this] { log.push_back(QStringLiteral("cmdOK.Click")); };
        cmdAbbrechen.onClick = [this] {
            log.push_back(QStringLiteral("cmdAbbrechen.Click"));
            // Hides the form without unloading it, so the closing question is not asked and a test
            // can still read the controls and the log.
            Hide();
        };
    }
};

} // namespace fq::demo
