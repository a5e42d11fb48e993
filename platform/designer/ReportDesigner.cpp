/*
 * Shows one report project in a structure tree, a page drawing, a property list and a field list,
 * and keeps the four in step through one selected key, m_selected. Edits made with a button, in a
 * grid or with the mouse run inside change(), which puts the project back when the edit is
 * refused, records an undo step otherwise, and has refresh() rebuild the views from m_project.
 * Whether there is something to save is not tracked by a flag: modified() compares the project's
 * JSON with m_saved. A path that would replace or close the project asks settleChanges() first.
 * The context set by openProject supplies the sample values behind expression checks, the field
 * list and the built-in preview.
 */
#include "platform/designer/ReportDesigner.h"

#include "platform/forms/Application.h"
#include "platform/forms/Desktop.h"
#include "platform/pages/PageRender.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportExpression.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/PlatformText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace fq::designer {

using namespace fq::report;

namespace {

// A text of the designer's window in the language the program speaks.
QString windowText(const char* element, const char* german)
{
    return platformText("ReportDesigner", element, german);
}

QString designerTitle()
{
    return windowText("titel", "Berichtsdesigner");
}
// Index of the editable column in grdEigenschaften. The constructor adds the columns in the order
// name, value, check, hidden fault flag, and fillProperties fills the rows in that same order, so
// the four places have to change together.
constexpr int ValueColumn = 1;

// Every key the project format knows; a file with others loses them when it is written back.
const QSet<QString>& knownKeys()
{
    // A flat list of names, without regard to where a key stands: a known key in an unusual place
    // is not reported. A key newly added to the project format belongs here too, otherwise opening
    // a file that holds it warns that it will be lost.
    static const QSet<QString> keys{
        QStringLiteral("format"), QStringLiteral("version"), QStringLiteral("kind"), QStringLiteral("title"),
        QStringLiteral("page"), QStringLiteral("width"), QStringLiteral("height"), QStringLiteral("orientation"),
        QStringLiteral("margins"), QStringLiteral("left"), QStringLiteral("top"), QStringLiteral("right"),
        QStringLiteral("bottom"), QStringLiteral("fonts"), QStringLiteral("family"), QStringLiteral("size"),
        QStringLiteral("bold"), QStringLiteral("italic"), QStringLiteral("underline"), QStringLiteral("pageHeader"),
        QStringLiteral("pageFooter"), QStringLiteral("reportHeader"), QStringLiteral("objects"), QStringLiteral("x"),
        QStringLiteral("y"), QStringLiteral("pages"), QStringLiteral("label"), QStringLiteral("columns"),
        QStringLiteral("rows"), QStringLiteral("gapX"), QStringLiteral("gapY"), QStringLiteral("body"),
        QStringLiteral("type"), QStringLiteral("name"), QStringLiteral("source"), QStringLiteral("sort"),
        QStringLiteral("relation"), QStringLiteral("pass"), QStringLiteral("condition"), QStringLiteral("captions"),
        QStringLiteral("captionFont"), QStringLiteral("lines"), QStringLiteral("groups"), QStringLiteral("sums"),
        QStringLiteral("footer"), QStringLiteral("children"), QStringLiteral("text"), QStringLiteral("align"),
        QStringLiteral("font"), QStringLiteral("ruleAbove"), QStringLiteral("ruleBelow"), QStringLiteral("pageBreakAfter"),
        QStringLiteral("caption"),
        QStringLiteral("wrap"), QStringLiteral("by"), QStringLiteral("repeatHeader"), QStringLiteral("header"),
        QStringLiteral("reset"), QStringLiteral("category"), QStringLiteral("value"), QStringLiteral("export"),
        QStringLiteral("numbersInLanguage")};
    return keys;
}

// Walks the JSON and appends the path of each key that is not in knownKeys(). Array positions
// become part of the path: "colour" in the first body part gives "body/0/colour". An empty path
// stands for the root, and scalars end the walk.
void collectUnknown(const QJsonValue& v, const QString& path, QStringList& out)
{
    if (v.isArray()) {
        const QJsonArray a = v.toArray();
        for (int i = 0; i < a.size(); ++i)
            collectUnknown(a[i], path + QLatin1Char('/') + QString::number(i), out);
        return;
    }
    if (!v.isObject())
        return;
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString p = path.isEmpty() ? it.key() : path + QLatin1Char('/') + it.key();
        // Only the top-level "fonts" object is exempt, since its keys are chosen by the user. A
        // font called "default" is passed over, while an unknown "colour" inside it is still
        // reported as "fonts/default/colour".
        if (path == QLatin1String("fonts")) {
            collectUnknown(it.value(), p, out);   // the keys of "fonts" are the fonts' names
            continue;
        }
        // An unknown key is reported once and not descended into, so a large unknown object gives
        // a single entry in the warning.
        if (!knownKeys().contains(it.key()))
            out.append(p);
        else
            collectUnknown(it.value(), p, out);
    }
}

QString typeName(EntryType t)
{
    // Text leaves the switch and shares the return below it, which also serves a value outside the
    // listed ones.
    switch (t) {
    case EntryType::Number: return windowText("typzahl", "Zahl");
    case EntryType::Date: return windowText("typdatum", "Datum");
    case EntryType::Boolean: return windowText("typjanein", "Ja/Nein");
    case EntryType::Text: break;
    }
    return windowText("typtext", "Text");
}

// The functions of the expression language, as the field list offers them.
const QStringList& functionTexts()
{
    // These texts are both shown and inserted as they stand. Choosing "Round(x, n)" puts x and n
    // into the expression as names, and checkExpression reports them as undefined until they are
    // replaced, unless the sample or a sum happens to have such a name.
    static const QStringList f{
        QStringLiteral("If(cond, a, b)"), QStringLiteral("Format(v, mask)"), QStringLiteral("Str(v)"),
        QStringLiteral("Val(text)"), QStringLiteral("Round(x, n)"), QStringLiteral("Left(s, n)"),
        QStringLiteral("Right(s, n)"), QStringLiteral("Mid(s, start, len)"), QStringLiteral("Len(s)"),
        QStringLiteral("Trim(s)"), QStringLiteral("UCase(s)"), QStringLiteral("LCase(s)"),
        QStringLiteral("Replace(s, find, with)"), QStringLiteral("IsNull(v)"), QStringLiteral("Nz(v, other)"),
        QStringLiteral("Year(d)"), QStringLiteral("Month(d)"), QStringLiteral("Day(d)"), QStringLiteral("Today()"),
        QStringLiteral("Page()"), QStringLiteral("Pages()"), QStringLiteral("DateSerial(y, m, d)"),
        QStringLiteral("CDate(text)"), QStringLiteral("Continued()")};
    return f;
}

// Answers the names of an expression while checkExpression evaluates it. It keeps references to
// both value tables, so they have to outlive it; the one use is a temporary that ends with the
// evaluation.
class SampleScope : public ExpressionScope {
public:
    SampleScope(const Values& sample, const Values& sums) : m_sample(sample), m_sums(sums) {}
    const Variant* find(const QString& name) const override
    {
        // Sums are looked up first, so a sum hides a sample field of the same name. A null pointer
        // means that neither table has the name; a returned pointer leads into the table itself.
        auto it = m_sums.constFind(name);
        if (it != m_sums.constEnd())
            return &*it;
        it = m_sample.constFind(name);
        return it != m_sample.constEnd() ? &*it : nullptr;
    }
    // A check belongs to no printed page, so a fixed page number stands in for it.
    int pageNumber() const override { return 1; }

private:
    const Values& m_sample;
    const Values& m_sums;
};

// Gives the height of one text or line band on the design surface. The page footer's start is
// computed from the same function that later draws its bands, so the last footer band ends exactly
// at the bottom margin.
double lineHeightMm(const PageFont& f)
{
    return lineSpacingMm(f) + 0.8;
}

// Lengths land on whole millimetres, as the work area's grid.
double snap(double mm)
{
    // Halves go away from zero: 12.4 becomes 12 and 12.5 becomes 13.
    return std::round(mm);
}

} // namespace

// Sets up captions, grid columns and handlers first, then the layout, and loads an empty project
// last. That order matters because loading refreshes the views, which needs the grids to have
// their columns already.
ReportDesigner::ReportDesigner(Application& app) : Form(app, QStringLiteral("ReportDesigner"))
{
    // Lets onKeyDown see Ctrl+Z, Ctrl+Y and Ctrl+S while one of the controls has the focus.
    setKeyPreview(true);
    setWidth(15 * 1200);
    setHeight(15 * 760);
    // A working window: as large as the screen allows.
    setWindowState(WindowState::Maximized);
    cmdNeu.setCaption(windowText("cmdNeu", "Neu"));
    cmdOeffnen.setCaption(windowText("cmdOeffnen", "\u00d6ffnen\u2026"));
    cmdSpeichern.setCaption(windowText("cmdSpeichern", "Speichern"));
    cmdSpeichernUnter.setCaption(windowText("cmdSpeichernUnter", "Speichern unter\u2026"));
    cmdRueckgaengig.setCaption(windowText("cmdRueckgaengig", "R\u00fcckg\u00e4ngig"));
    cmdWiederholen.setCaption(windowText("cmdWiederholen", "Wiederholen"));
    lblTeil.setCaption(windowText("lblTeil", "Teil:"));
    cboTeil.setStyle(2);
    // The entries follow the order of allPartKinds(), because the add button turns the list index
    // back into a kind by position. Sorting or filtering this list would add the wrong part.
    for (PartKind k : allPartKinds())
        cboTeil.AddItem(partCaption(k));
    cboTeil.setListIndex(0);
    cmdHinzufuegen.setCaption(windowText("cmdHinzufuegen", "Hinzuf\u00fcgen"));
    cmdLoeschen.setCaption(windowText("cmdLoeschen", "L\u00f6schen"));
    cmdKopieren.setCaption(windowText("cmdKopieren", "Kopieren"));
    cmdEinfuegen.setCaption(windowText("cmdEinfuegen", "Einf\u00fcgen"));
    cmdHoch.setCaption(windowText("cmdHoch", "Hoch"));
    cmdRunter.setCaption(windowText("cmdRunter", "Runter"));
    cmdVorschau.setCaption(windowText("cmdVorschau", "Vorschau"));
    cmdSchliessen.setCaption(windowText("cmdSchliessen", "Schlie\u00dfen"));
    cmdSchliessen.setCancel(true);
    lblSuche.setCaption(windowText("lblSuche", "Suchen:"));

    grdEigenschaften.setCaption(windowText("grdEigenschaften", "Eigenschaften"));
    grdEigenschaften.addColumn(windowText("spalteeigenschaft", "Eigenschaft"), QString(), 1900).locked = true;
    grdEigenschaften.addColumn(windowText("spaltewert", "Wert"), QString(), 2200);
    grdEigenschaften.addColumn(windowText("spaltepruefung", "Pr\u00fcfung"), QString(), 2200).locked = true;
    // Whether the check is a fault: a column of its own that is not shown.
    grdEigenschaften.addColumn(QString(), QString(), 0).visible = false;
    grdEigenschaften.columnsChanged();
    grdEigenschaften.setAllowAddNew(false);
    grdEigenschaften.setAllowDelete(false);
    grdEigenschaften.onAfterColUpdate = [this](int col) {
        if (col == ValueColumn)
            propertyEdited(grdEigenschaften.row());
    };
    // Reads the flag from the hidden fourth column, values[3], and colours only the check in
    // column 2. The flag is set by fillProperties, so the style does not have to interpret the
    // message text.
    grdEigenschaften.onFetchCellStyle = [](int, int col, const std::vector<Variant>& values, CellStyle& style) {
        // A fault beside an expression stands out; the value of a sound one and the choices do not.
        if (col == 2 && values[3].toBool())
            style.foreColor = 0x000000C0u;
    };

    grdFelder.setCaption(windowText("grdFelder", "Felder und Variablen"));
    grdFelder.addColumn(windowText("spaltegruppe", "Gruppe"), QString(), 1200).locked = true;
    grdFelder.addColumn(windowText("spaltename", "Name"), QString(), 2400).locked = true;
    grdFelder.addColumn(windowText("spaltetyp", "Typ"), QString(), 800).locked = true;
    grdFelder.addColumn(windowText("spalteinhalt", "Inhalt"), QString(), 1800).locked = true;
    grdFelder.columnsChanged();
    grdFelder.setAllowUpdate(false);
    grdFelder.setAllowAddNew(false);
    grdFelder.setAllowDelete(false);
    grdFelder.onDblClick = [this] { fieldChosen(grdFelder.row()); };
    txtSuche.onChange = [this] { fillFields(); };

    tvwStruktur.onNodeClick = [this](const TreeView::Node& node) { select(node.key); };
    // The ids of the boxes are outline keys, as are the keys of the tree nodes, so both views can
    // hand them to the same select().
    dsgSeite.onBoxClick = [this](const QString& id) { select(id); };
    dsgSeite.onBoxDrag = [this](const QString& id, double dx, double dy) { boxDragged(id, dx, dy); };
    dsgSeite.onBoxResize = [this](const QString& id, double dw, double dh) { boxResized(id, dw, dh); };

    cmdNeu.onClick = [this] { newProject(); };
    cmdOeffnen.onClick = [this] { openFile(); };
    cmdSpeichern.onClick = [this] { save(); };
    cmdSpeichernUnter.onClick = [this] { saveAs(); };
    cmdRueckgaengig.onClick = [this] { undo(); };
    cmdWiederholen.onClick = [this] { redo(); };
    cmdHinzufuegen.onClick = [this] {
        // With nothing chosen the list index is -1, which max() turns into the first kind.
        const PartKind kind = allPartKinds().at(size_t(std::max(0, cboTeil.listIndex())));
        QString made;
        // The key of the new part is known only once the edit has run, so it comes out through the
        // captured variable. An empty key becomes the refusal text, which change() shows itself;
        // the handler then just returns.
        if (!change([&] {
                made = m_outline.add(m_selected, kind);
                return made.isEmpty() ? windowText("nichthinzugefuegt", "%1 kann hier nicht hinzugef\u00fcgt werden: bitte zuerst den "
                                                                       "Teil w\u00e4hlen, in den er geh\u00f6rt.")
                                            .arg(partCaption(kind))
                                      : QString();
            }))
            return;
        // Selecting comes after change(), whose refresh has put the new part into the tree and
        // onto the surface; before that there would be no node to select.
        select(made);
    };
    cmdLoeschen.onClick = [this] {
        QString next;
        if (change([&] {
                // remove() names the part to select next, since the selected key no longer means
                // the same part afterwards. An empty result counts as a refusal.
                next = m_outline.remove(m_selected);
                return next.isEmpty() ? windowText("nichtgeloescht", "Dieser Teil kann nicht gel\u00f6scht werden.") : QString();
            }))
            select(next);
    };
    cmdKopieren.onClick = [this] {
        // Copying leaves the project as it is, so it bypasses change() and makes no undo step.
        // Inside the constructor's lambdas the bare name app would mean the constructor's
        // parameter, hence this->app().
        if (!m_outline.copy(m_selected))
            this->app().MsgBox(windowText("nichtkopiert", "Dieser Teil kann nicht kopiert werden."), msg::Information, designerTitle());
    };
    cmdEinfuegen.onClick = [this] {
        QString made;
        if (change([&] {
                made = m_outline.paste(m_selected);
                return made.isEmpty() ? windowText("nichteingefuegt", "Der kopierte Teil kann hier nicht eingef\u00fcgt werden.")
                                      : QString();
            }))
            select(made);
    };
    // The two handlers below each hold their own copy of this lambda, because the local variable
    // is gone when the constructor returns.
    const auto mover = [this](int delta) {
        QString moved;
        if (change([&] {
                moved = m_outline.move(m_selected, delta);
                return moved.isEmpty() ? windowText("nichtverschoben", "Dieser Teil kann nicht weiter verschoben werden.") : QString();
            }))
            select(moved);
    };
    cmdHoch.onClick = [mover] { mover(-1); };
    cmdRunter.onClick = [mover] { mover(1); };
    cmdVorschau.onClick = [this] { preview(); };
    // Unload() leads to onQueryUnload, where the user can still cancel because of unsaved changes.
    cmdSchliessen.onClick = [this] { Unload(); };

    // Two bars, the project's and the parts', so that every button stays on a screen of 1366 pixels.
    setLayout(layout::column({
        layout::row({layout::item(cmdNeu), layout::item(cmdOeffnen), layout::item(cmdSpeichern),
                     layout::item(cmdSpeichernUnter), layout::item(cmdRueckgaengig), layout::item(cmdWiederholen),
                     layout::stretch(), layout::item(cmdVorschau), layout::item(cmdSchliessen)}),
        layout::row({layout::item(lblTeil), layout::item(cboTeil, 0, 30), layout::item(cmdHinzufuegen),
                     layout::item(cmdLoeschen), layout::item(cmdKopieren), layout::item(cmdEinfuegen),
                     layout::item(cmdHoch), layout::item(cmdRunter), layout::stretch()}),
        layout::beside(layout::item(tvwStruktur, 1),
                       layout::beside(layout::item(dsgSeite, 1),
                                      layout::column({layout::item(grdEigenschaften, 1),
                                                      layout::row({layout::item(lblSuche), layout::item(txtSuche, 1)}),
                                                      layout::item(grdFelder, 1)},
                                                     1),
                                      1, 1),
                       1, 4),
        layout::item(lblStatus),
    }));
    newProject();
}

// Reads the file into a local project and hands it to load() only when all went well. After a
// failure, which is reported here, the project edited so far is still in place and false is
// returned.
bool ReportDesigner::openProject(const QString& path, const DesignerContext& context)
{
    // openFile passes m_context itself, so this can be an assignment to itself. The outline gets
    // the address of the member, not of the parameter, so the pointer stays good after the
    // caller's context is gone.
    m_context = context;
    m_outline.setContext(&m_context);
    m_sample.clear();
    for (const DesignerEntry& e : m_context.entries)
        m_sample.insert(e.name, e.value);
    ReportProject project;
    ProjectFileFault fault;
    const std::optional<QJsonObject> json = readProjectObject(path, &fault);
    QString error;
    // A project that is refused without a reason still gets a text, because the tests below
    // recognise a refusal by error not being empty.
    if (json && !project.fromJson(*json, &error) && error.isEmpty())
        error = windowText("keinprojekt", "kein Berichtsprojekt");
    const QString name = QDir::toNativeSeparators(path);
    if (!json && fault.damaged) {
        // Both values go into one arg() call, which replaces the markers in a single pass. A file
        // name that itself contains "%2" is therefore shown unchanged.
        app().MsgBox(windowText("beschaedigt", "Der Bericht \u201e%1\u201c ist besch\u00e4digt: %2.").arg(name, fault.reason),
                     msg::Critical, designerTitle());
        return false;
    }
    if (!json || !error.isEmpty()) {
        app().MsgBox(windowText("nichtgeoeffnet", "Der Bericht \u201e%1\u201c kann nicht ge\u00f6ffnet werden:").arg(name)
                         + QLatin1Char('\n') + (json ? error : fault.reason + QLatin1Char('.')),
                     msg::Critical, designerTitle());
        return false;
    }
    load(project, path, *json);
    return true;
}

// Makes the given project the edited one and starts afresh: both undo stacks are emptied and the
// page is selected. The parameter saved is the JSON as read from the file and serves only to find
// unknown keys; a new project passes an empty object.
void ReportDesigner::load(const ReportProject& project, const QString& path, const QJsonObject& saved)
{
    m_project = project;
    m_path = path;
    m_unknownKeys.clear();
    collectUnknown(saved, QString(), m_unknownKeys);
    // Compared with what the model writes, so that a project read and not changed is not "changed".
    m_saved = m_project.toJson();
    m_undo.clear();
    m_redo.clear();
    m_selected = QStringLiteral("page");
    refresh();
    lblStatus.setCaption(m_unknownKeys.isEmpty()
                             ? QString()
                             : windowText("unbekannteangaben", "Der Bericht enth\u00e4lt Angaben, die der Designer nicht kennt (%1); "
                                                                  "beim Speichern entfallen sie.")
                                   .arg(m_unknownKeys.join(QStringLiteral(", "))));
}

bool ReportDesigner::modified() const
{
    // Comparing contents means that undoing back to the saved state, or typing the old value
    // again, makes the project unmodified once more.
    return m_project.toJson() != m_saved;
}

void ReportDesigner::newProject()
{
    // The constructor calls this before the window is visible, when there is nothing to ask about.
    // Once the window is shown, the user can keep the current project by cancelling.
    if (loaded() && visible() && !settleChanges())
        return;
    ReportProject p;
    p.title = QStringLiteral("Neuer Bericht");
    p.fonts.insert(QStringLiteral("default"), PageFont{QStringLiteral("DejaVu Sans"), 9});
    ReportTable t;
    t.name = QStringLiteral("Tabelle1");
    ReportLine line;
    ReportColumn column;
    column.caption = QStringLiteral("Spalte");
    line.columns.append(column);
    t.lines.append(line);
    p.body.emplace_back(t);
    // With an empty path save() turns to saveAs(), and the caption shows the title instead of a
    // file name. load() takes the fresh project as the saved state, so closing it untouched asks
    // nothing.
    load(p, QString(), QJsonObject());
}

void ReportDesigner::openFile()
{
    if (!settleChanges())
        return;
    FileDialogRequest request;
    request.title = windowText("oeffnentitel", "Bericht \u00f6ffnen");
    request.filter = windowText("filterberichte", "Berichte (*.lst;*.lbl)") + QStringLiteral("|*.lst;*.lbl|")
                     + windowText("filterlisten", "Listen (*.lst)") + QStringLiteral("|*.lst|")
                     + windowText("filteretiketten", "Etiketten (*.lbl)") + QStringLiteral("|*.lbl");
    // The dialog starts in the folder of the current file, or else in the first report folder.
    // value(0) gives an empty string when there is no report folder, where an index would be out
    // of range.
    request.initDir = !m_path.isEmpty() ? QFileInfo(m_path).path() : m_context.reportFolders.value(0);
    const auto path = app().desktop().chooseFile(request);
    if (path)
        openProject(*path, m_context);
}

// Does the writing for save() and saveAs(). It returns true only when the file has been written,
// and settleChanges relies on that before a project is given up.
bool ReportDesigner::writeTo(const QString& path)
{
    // The second button, No, is the default, so a hasty Enter does not drop the unknown keys. They
    // are forgotten after a successful save, so the question comes once per opened file.
    if (!m_unknownKeys.isEmpty()
        && app().MsgBox(windowText("unbekanntspeichern", "Der Bericht enth\u00e4lt Angaben, die der Designer nicht kennt:")
                            + QLatin1Char('\n') + m_unknownKeys.join(QStringLiteral(", ")) + QStringLiteral("\n\n")
                            + windowText("entfallen", "Beim Speichern entfallen sie. Trotzdem speichern?"),
                        msg::YesNo | msg::Exclamation | msg::DefaultButton2, designerTitle())
               != msg::Yes)
        return false;
    QString error;
    // On failure the path, m_saved and the unknown keys stay as they were, so the project still
    // counts as modified and can be saved elsewhere.
    if (!m_project.save(path, &error)) {
        app().MsgBox(windowText("nichtgespeichert", "Der Bericht \u201e%1\u201c kann nicht gespeichert werden:")
                             .arg(QDir::toNativeSeparators(path))
                         + QLatin1Char('\n') + error,
                     msg::Critical, designerTitle());
        return false;
    }
    m_path = path;
    m_saved = m_project.toJson();
    m_unknownKeys.clear();
    lblStatus.setCaption(windowText("gespeichert", "Gespeichert: %1").arg(QDir::toNativeSeparators(path)));
    updateCaption();
    return true;
}

bool ReportDesigner::save()
{
    return m_path.isEmpty() ? saveAs() : writeTo(m_path);
}

// Asks for a name and completes it, then warns when the report selection would not offer the file.
// The reasons are collected first, so the user answers one question and not up to three.
bool ReportDesigner::saveAs()
{
    const bool label = m_project.kind == ReportProject::Kind::Label;
    const QString extension = label ? QStringLiteral(".lbl") : QStringLiteral(".lst");
    FileDialogRequest request;
    request.title = windowText("speicherntitel", "Bericht speichern unter");
    request.filter = label ? windowText("filteretiketten", "Etiketten (*.lbl)") + QStringLiteral("|*.lbl")
                           : windowText("filterlisten", "Listen (*.lst)") + QStringLiteral("|*.lst");
    request.initDir = !m_path.isEmpty() ? QFileInfo(m_path).path() : m_context.reportFolders.value(0);
    request.fileName = QFileInfo(m_path).fileName();
    request.defaultExt = extension.mid(1);
    request.save = true;
    const auto chosen = app().desktop().chooseFile(request);
    if (!chosen)
        return false;
    QString path = *chosen;
    // Only a name without any suffix is completed: "Liste" becomes "Liste.lst", while "Liste.v2"
    // is kept and gives the first reason below.
    if (QFileInfo(path).suffix().isEmpty())
        path += extension;
    // The report form lists only its own projects: a name it will not show is saved only when the user wants it.
    const QFileInfo info(path);
    QStringList reasons;
    // The comparison heeds upper and lower case, so "Liste.LST" is reported as well.
    if (!info.fileName().endsWith(extension))
        reasons << windowText("endung", "die Endung ist nicht \u201e%1\u201c").arg(extension);
    if (!m_context.reportPrefix.isEmpty() && !info.fileName().startsWith(m_context.reportPrefix))
        reasons << windowText("anfang", "der Name beginnt nicht mit \u201e%1\u201c").arg(m_context.reportPrefix);
    if (!m_context.reportFolders.isEmpty()) {
        // The folders are compared as cleaned text: "C:/a/../b" and "C:/b" are the same. The
        // file's side is an absolute path, so the report folders have to be absolute to match.
        const QString folder = QDir::cleanPath(info.absolutePath());
        const bool inReportFolder = std::any_of(m_context.reportFolders.cbegin(), m_context.reportFolders.cend(),
                                                [&](const QString& f) { return QDir::cleanPath(f) == folder; });
        if (!inReportFolder)
            reasons << windowText("ordner", "der Ordner ist keiner der Berichtsordner");
    }
    if (!reasons.isEmpty()
        && app().MsgBox(windowText("auswahl", "Die Berichtsauswahl wird \u201e%1\u201c nicht anbieten: %2.")
                                .arg(info.fileName(), reasons.join(QStringLiteral(", ")))
                            + QStringLiteral("\n\n") + windowText("trotzdem", "Trotzdem speichern?"),
                        msg::OKCancel | msg::Exclamation, designerTitle())
               != msg::OK)
        return false;
    return writeTo(path);
}

// Returns true when the current project may be replaced or closed: nothing changed, the changes
// were saved, or the user gave them up. Yes followed by a cancelled file dialog or a failed write
// returns false, so the changes are not lost that way.
bool ReportDesigner::settleChanges()
{
    if (!modified())
        return true;
    const QString name = m_path.isEmpty() ? m_project.title : QFileInfo(m_path).completeBaseName();
    switch (app().MsgBox(windowText("aenderungen", "\u00c4nderungen an '%1' speichern?").arg(name),
                         msg::YesNoCancel | msg::Question, designerTitle())) {
    case msg::Yes: return save();
    case msg::No: return true;
    default: return false;
    }
}

void ReportDesigner::onQueryUnload(bool& cancel, UnloadMode mode)
{
    // In the AppWindows mode nothing is asked and the closing is not held up. In the other modes a
    // false answer from settleChanges keeps the window open.
    if (mode != UnloadMode::AppWindows && !settleChanges())
        cancel = true;
}

void ReportDesigner::onKeyDown(int& keyCode, int shift)
{
    // The modifiers have to be exactly Ctrl; with Shift or Alt added the key is left to the
    // focused control.
    if (shift != shift::Ctrl)
        return;
    if (keyCode == 'Z')
        undo();
    else if (keyCode == 'Y')
        redo();
    else if (keyCode == 'S')
        save();
    else
        return;
    // Reached only for a shortcut handled above; zero marks the key as used up, so the focused
    // control does not act on it as well.
    keyCode = 0;
}

// Runs one edit as a single step that either takes effect whole or not at all. The edit returns an
// empty string for success or the reason for refusal, and may have changed parts of the project
// before refusing. Returns false only for a refusal, after showing the reason; an edit that
// changed nothing returns true.
bool ReportDesigner::change(const std::function<QString()>& edit)
{
    // A copy of its own: the property list writes through references into the project's lists, which a plain
    // copy would share until one of them is written through its own accessors.
    const QJsonObject beforeJson = m_project.toJson();
    ReportProject before;
    before.fromJson(beforeJson, nullptr);
    const QString refused = edit();
    if (!refused.isEmpty()) {
        // Putting back the whole copy also undoes what the edit did before it was refused, such as
        // a new width when the height is turned down. The refresh must follow, because the entries
        // in m_properties were made for the project just replaced.
        m_project = std::move(before);
        refresh();
        app().MsgBox(refused, msg::Exclamation, designerTitle());
        return false;
    }
    // An edit without effect, such as entering the same value again, makes no undo step and keeps
    // the steps that can be redone. The refresh still puts the stored value back into the grid.
    if (m_project.toJson() == beforeJson) {
        refresh();
        return true;
    }
    m_undo.push_back(std::move(before));
    if (m_undo.size() > size_t(MaxUndoSteps))
        m_undo.pop_front();
    // The undone steps lead on from a state that this edit has left, so they can no longer be
    // repeated.
    m_redo.clear();
    refresh();
    return true;
}

// Moves one state from the undo stack into the project and the current one onto the redo stack;
// redo() is the mirror image. As change() empties the redo stack, both stacks together never
// exceed MaxUndoSteps.
void ReportDesigner::undo()
{
    if (m_undo.empty())
        return;
    m_redo.push_back(std::move(m_project));
    m_project = std::move(m_undo.back());
    m_undo.pop_back();
    // Besides the views this renews m_properties, whose accessors belong to the project that has
    // just been moved away.
    refresh();
}

void ReportDesigner::redo()
{
    if (m_redo.empty())
        return;
    m_undo.push_back(std::move(m_project));
    m_project = std::move(m_redo.back());
    m_redo.pop_back();
    refresh();
}

// Makes a key the current part in all views. A key that no longer names a part, for instance after
// an undo, falls back to the page. The field list is refilled too, because the sums it offers are
// those of the table around the selected part.
void ReportDesigner::select(const QString& key)
{
    m_selected = m_outline.exists(key) ? key : QStringLiteral("page");
    tvwStruktur.setSelectedKey(m_selected);
    dsgSeite.setSelectedId(m_selected);
    fillProperties();
    fillFields();
}

void ReportDesigner::refresh()
{
    // Has to come before fillTree, which opens the branches above m_selected.
    if (!m_outline.exists(m_selected))
        m_selected = QStringLiteral("page");
    fillTree();
    fillSurface();
    select(m_selected);
    cmdRueckgaengig.setEnabled(!m_undo.empty());
    cmdWiederholen.setEnabled(!m_redo.empty());
    updateCaption();
}

void ReportDesigner::updateCaption()
{
    const QString name = m_path.isEmpty() ? m_project.title : QFileInfo(m_path).fileName();
    setCaption(designerTitle() + QStringLiteral(" - ") + name + (modified() ? QStringLiteral("*") : QString()));
}

void ReportDesigner::fillTree()
{
    // The rebuild throws the nodes away, so the open branches are remembered by key. Keys are
    // positions: after a move the open state stays with the place, not with the part.
    QSet<QString> open;
    for (int i = 0; i < tvwStruktur.nodeCount(); ++i)
        if (tvwStruktur.node(i).expanded)
            open.insert(tvwStruktur.node(i).key);
    tvwStruktur.Clear();
    for (const OutlineNode& n : m_outline.nodes()) {
        TreeView::Node& node = tvwStruktur.addNode(n.parentKey, n.key, n.text);
        // With no open node remembered, as on the first filling, the top level is opened.
        node.expanded = open.isEmpty() ? n.parentKey.isEmpty() : open.contains(n.key);
    }
    // The selected part is always in view.
    for (QString k = m_selected.section(QLatin1Char('/'), 0, -2); !k.isEmpty(); k = k.section(QLatin1Char('/'), 0, -2))
        if (tvwStruktur.find(k))
            tvwStruktur.setExpanded(k, true);
}

// Returns an empty string for an empty expression, "= " and the value for a sound one, and
// otherwise a message. fillProperties tells fault from value by the leading "=", so no message may
// begin with that sign. With a sample Menge of 3, "Menge * 2" gives "= 6".
QString ReportDesigner::checkExpression(const QString& text) const
{
    if (text.trimmed().isEmpty())
        return QString();
    const Expression e = Expression::parse(text);
    if (!e.isValid())
        return windowText("syntaxfehler", "Syntaxfehler: %1").arg(e.error());
    // Sums have no value until a report is printed, so zero stands in for them. This lets an
    // expression with a sum be evaluated, though its shown result is only that of a zero sum.
    Values sums;
    if (const ReportTable* t = m_outline.tableOf(m_selected))
        for (const ReportSum& s : t->sums)
            sums.insert(s.name, Variant(0.0));
    QSet<QString> names;
    e.collectNames(names);
    QStringList unknown;
    for (const QString& n : names)
        if (!m_sample.contains(n) && !sums.contains(n))
            unknown << n;
    if (!unknown.isEmpty()) {
        // A QSet has no fixed order; sorting keeps the message the same from one check to the
        // next.
        unknown.sort();
        return windowText("nichtdefiniert", "Nicht definiert: %1").arg(unknown.join(QStringLiteral(", ")));
    }
    try {
        const Variant v = e.evaluate(SampleScope(m_sample, sums));
        return QStringLiteral("= ") + (v.isNull() ? designerWord("wahl_leer", "(leer)") : CStr(v));
    } catch (const ExpressionError& error) {
        return windowText("fehler", "Fehler: %1").arg(error.message());
    }
}

// Row i of the grid belongs to m_properties[i], which propertyEdited and fieldChosen rely on. For
// a choice or a flag the check column lists the values it takes, and the fault flag stays false.
void ReportDesigner::fillProperties()
{
    m_properties = m_outline.properties(m_selected);
    grdEigenschaften.clearRows();
    for (const PropertyDef& p : m_properties) {
        QString check;
        bool fault = false;
        if (p.type == PropertyType::Expression) {
            check = checkExpression(p.get());
            fault = !check.isEmpty() && !check.startsWith(QLatin1Char('='));
        } else if (p.type == PropertyType::Choice || p.type == PropertyType::Flag) {
            check = p.choices.join(QStringLiteral(" | "));
        }
        grdEigenschaften.addRow({Variant(p.caption), Variant(p.get()), Variant(check), Variant(fault)});
    }
}

void ReportDesigner::propertyEdited(int row)
{
    if (row < 0 || row >= int(m_properties.size()))
        return;
    const QString value = CStr(grdEigenschaften.cellValue(row, ValueColumn));
    // A copy, because change() refreshes and thereby refills m_properties; a reference into it
    // would not survive the call.
    const PropertyDef property = m_properties[size_t(row)];
    change([&] { return property.set(value); });
    // The refresh has filled the grid anew, so the edited row is chosen again. The list may have
    // become shorter through the edit, hence the test.
    if (row < grdEigenschaften.rowCount())
        grdEigenschaften.setRow(row);
}

// Puts brackets around a name that the expression language would not read as one name.
// "Kunde.Name" and "Kunden-Nr" stay bare; "Menge 2" becomes "[Menge 2]", "2024" becomes "[2024]"
// and "And" becomes "[And]", since these would read as two words, a number and an operator.
QString ReportDesigner::nameInExpression(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.@:\\x{00C0}-\\x{024F}]+(-[A-Za-z0-9_.@:\\x{00C0}-\\x{024F}]+)*$"));
    static const QStringList words{QStringLiteral("and"), QStringLiteral("or"), QStringLiteral("not"),
                                   QStringLiteral("true"), QStringLiteral("false")};
    static const QRegularExpression numeric(QStringLiteral("^[0-9.]+$"));
    if (plain.match(name).hasMatch() && !numeric.match(name).hasMatch() && !words.contains(name.toLower()))
        return name;
    return QLatin1Char('[') + name + QLatin1Char(']');
}

// Builds the list in m_fieldRows and copies it to the grid row by row, so that a grid row is also
// an index into m_fieldRows. The filter is therefore applied to m_fieldRows and not to the grid
// alone.
void ReportDesigner::fillFields()
{
    m_fieldRows.clear();
    for (const DesignerEntry& e : m_context.entries) {
        // The group is what stands before the first dot: "Kunde.Name" goes under "Kunde".
        const QString group = e.name.contains(QLatin1Char('.')) ? e.name.section(QLatin1Char('.'), 0, 0)
                                                                : windowText("ohnegruppe", "(ohne Gruppe)");
        m_fieldRows.push_back({group, e.name, typeName(e.type), e.value.isNull() ? QString() : CStr(e.value),
                               nameInExpression(e.name)});
    }
    // Stable, so that entries of one group keep the order of the context. Sums and functions are
    // appended after the sort and so stay at the end of the list.
    std::stable_sort(m_fieldRows.begin(), m_fieldRows.end(),
                     [](const FieldRow& a, const FieldRow& b) { return a.group < b.group; });
    if (const ReportTable* t = m_outline.tableOf(m_selected))
        for (const ReportSum& s : t->sums)
            m_fieldRows.push_back({windowText("summen", "Summen"), s.name, typeName(EntryType::Number), QString(),
                                   nameInExpression(s.name)});
    for (const QString& f : functionTexts())
        m_fieldRows.push_back({windowText("funktionen", "Funktionen"), f, QString(), QString(), f});
    const QString filter = txtSuche.text().trimmed();
    if (!filter.isEmpty())
        m_fieldRows.erase(std::remove_if(m_fieldRows.begin(), m_fieldRows.end(),
                                         [&](const FieldRow& r) { return !r.name.contains(filter, Qt::CaseInsensitive); }),
                          m_fieldRows.end());
    grdFelder.clearRows();
    for (const FieldRow& r : m_fieldRows)
        grdFelder.addRow({Variant(r.group), Variant(r.name), Variant(r.type), Variant(r.contents)});
}

// Puts a chosen field or function to use: into the expression whose row is current in the property
// list, otherwise as a new column at the selected part. Both ways go through change() and can be
// undone.
void ReportDesigner::fieldChosen(int row)
{
    if (row < 0 || row >= int(m_fieldRows.size()))
        return;
    const FieldRow field = m_fieldRows[size_t(row)];
    const int propertyRow = grdEigenschaften.row();
    if (propertyRow >= 0 && propertyRow < int(m_properties.size())
        && m_properties[size_t(propertyRow)].type == PropertyType::Expression) {
        // Into the edited expression: a text joined to what it holds, so that it stays an expression.
        const PropertyDef property = m_properties[size_t(propertyRow)];
        // With "Menge" in place, choosing Kunde.Name gives "Menge & Kunde.Name"; an empty
        // expression simply becomes the field.
        const QString old = property.get().trimmed();
        change([&] { return property.set(old.isEmpty() ? field.insert : old + QStringLiteral(" & ") + field.insert); });
        grdEigenschaften.setRow(propertyRow);
        return;
    }
    // On a line or a column: a new column showing the field.
    QString made;
    if (!change([&] {
            made = m_outline.add(m_selected, PartKind::Column);
            if (made.isEmpty())
                return windowText("feldeinfuegen", "Bitte eine Zeile oder ein Ausdrucksfeld w\u00e4hlen, in das "
                                                       "\u201e%1\u201c eingef\u00fcgt werden soll.")
                    .arg(field.name);
            auto props = m_outline.properties(made);
            // Relies on the order in which properties() lists those of a column: the first gets
            // the last part of the name, the second the expression. "Kunde.Name" gives the caption
            // "Name". Adding and filling happen in one edit, so one undo removes the column again.
            props[0].set(field.name.section(QLatin1Char('.'), -1));
            props[1].set(field.insert);
            return QString();
        }))
        return;
    select(made);
}

// Draws the project as bands running down the page, each box named by the key of its part. All the
// helpers below advance the same y, so the order in which they are called is the order on the
// page. Free objects and the page footer have places of their own.
void ReportDesigner::fillSurface()
{
    // This page is never printed; it only turns paper and orientation into a size.
    Page probe;
    probe.paper = m_project.page.paper;
    probe.orientation = m_project.page.orientation;
    const QSizeF paper = probe.size();
    const ReportPageSetup& pg = m_project.page;
    // The rectangle is just a carrier for the four margins: its corners hold left and top, right
    // and bottom as distances from the paper's edges, not as points on the page.
    dsgSeite.setPaper(paper, QRectF(QPointF(pg.marginLeft, pg.marginTop), QPointF(pg.marginRight, pg.marginBottom)));
    const double left = pg.marginLeft;
    const double width = paper.width() - pg.marginLeft - pg.marginRight;
    std::vector<DesignSurface::Box> boxes;
    double y = pg.marginTop;
    const auto textBands = [&](const QVector<ReportText>& texts, const QString& key) {
        for (int i = 0; i < texts.size(); ++i) {
            const double h = lineHeightMm(m_project.font(texts[i].font));
            boxes.push_back({key + QLatin1Char('/') + QString::number(i), QRectF(left, y, width, h),
                             texts[i].expression, true, false, false});
            y += h;
        }
    };
    // Gives each line a box across the whole width and then one box per column, placed side by
    // side from the left margin. Columns of 30 and 20 mm after a margin of 10 start at 10 and 40.
    const auto lineBands = [&](const QVector<ReportLine>& lines, const QString& key) {
        for (int i = 0; i < lines.size(); ++i) {
            const ReportLine& l = lines[i];
            const QString lk = key + QLatin1Char('/') + QString::number(i);
            const double h = lineHeightMm(m_project.font(l.font));
            boxes.push_back({lk, QRectF(left, y, width, h), QString(), true, false, false});
            double x = left;
            for (int c = 0; c < l.columns.size(); ++c) {
                const ReportColumn& col = l.columns[c];
                boxes.push_back({lk + QStringLiteral("/columns/") + QString::number(c), QRectF(x, y, col.widthMm, h),
                                 col.expression.isEmpty() ? col.caption : col.expression, false, false, true});
                x += col.widthMm;
            }
            y += h;
        }
    };
    // A std::function, because a table calls it again for its child tables.
    std::function<void(const ReportTable&, const QString&)> tableBands = [&](const ReportTable& t, const QString& key) {
        // The caption row takes texts and widths from the first line only, so a table without
        // lines has none even when captions are switched on.
        if (t.captions && !t.lines.isEmpty()) {
            const double h = lineHeightMm(m_project.font(t.captionFont));
            boxes.push_back({key, QRectF(left, y, width, h), QString(), true, false, false});
            double x = left;
            for (const ReportColumn& c : t.lines.first().columns) {
                boxes.push_back({key + QStringLiteral("/caption"), QRectF(x, y, c.widthMm, h), c.caption, true, false, false});
                x += c.widthMm;
            }
            y += h;
        }
        for (int g = 0; g < t.groups.size(); ++g)
            lineBands(t.groups[g].header, key + QStringLiteral("/groups/%1/header").arg(g));
        lineBands(t.lines, key + QStringLiteral("/lines"));
        // Footers run from the innermost group outwards, mirroring the headers: with two groups
        // the order is header 0, header 1, lines, footer 1, footer 0.
        for (int g = int(t.groups.size()) - 1; g >= 0; --g)
            lineBands(t.groups[g].footer, key + QStringLiteral("/groups/%1/footer").arg(g));
        for (int c = 0; c < t.children.size(); ++c)
            tableBands(t.children[c], key + QStringLiteral("/children/%1").arg(c));
        lineBands(t.footer, key + QStringLiteral("/footer"));
    };
    textBands(m_project.pageHeader, QStringLiteral("pageHeader"));
    textBands(m_project.reportHeader, QStringLiteral("reportHeader"));
    for (size_t i = 0; i < m_project.body.size(); ++i) {
        const QString key = QStringLiteral("body/") + QString::number(i);
        if (const auto* t = std::get_if<ReportTable>(&m_project.body[i])) {
            tableBands(*t, key);
        } else {
            // Whatever is not a table is taken for a chart here; std::get throws if the body ever
            // holds a third kind of part.
            const ReportChart& c = std::get<ReportChart>(m_project.body[i]);
            boxes.push_back({key, QRectF(left, y, width, c.heightMm), QStringLiteral("Diagramm ") + c.name, false,
                             false, true});
            y += c.heightMm;
        }
    }
    // The footer's bands are drawn downwards like the others, so their total height has to be
    // known first. On 297 mm paper with a bottom margin of 10 and two bands of 5, they start at
    // 277.
    double footer = 0;
    for (const ReportText& t : m_project.pageFooter)
        footer += lineHeightMm(m_project.font(t.font));
    y = paper.height() - pg.marginBottom - footer;
    textBands(m_project.pageFooter, QStringLiteral("pageFooter"));
    // Objects are placed by their own coordinates, measured from the paper's corner and not from
    // the margins, and do not move the bands.
    for (int i = 0; i < m_project.objects.size(); ++i) {
        const ReportObject& o = m_project.objects[i];
        boxes.push_back({QStringLiteral("objects/") + QString::number(i), QRectF(o.xMm, o.yMm, o.widthMm, o.heightMm),
                         o.text.expression, false, true, true});
    }
    dsgSeite.setBoxes(std::move(boxes));
}

// Only free objects have a position of their own; a drag of another box changes nothing.
void ReportDesigner::boxDragged(const QString& id, double dx, double dy)
{
    if (!id.startsWith(QLatin1String("objects/")))
        return;
    const int i = id.section(QLatin1Char('/'), 1).toInt();
    change([&] {
        ReportObject& o = m_project.objects[i];
        // The sum is rounded, not the movement: an object at 20 mm dragged by 0.3 stays at 20, and
        // change() then records no step. Zero as the lower bound keeps the object from leaving the
        // paper at the left or top.
        o.xMm = std::max(0.0, snap(o.xMm + dx));
        o.yMm = std::max(0.0, snap(o.yMm + dy));
        return QString();
    });
    select(id);
}

// Resizes through the same properties as the list, so their checks hold for the mouse too. Width
// and height are one edit: if the height is refused, change() takes the new width back as well.
void ReportDesigner::boxResized(const QString& id, double dw, double dh)
{
    auto props = m_outline.properties(id);
    // The properties are found by caption in the program's language, so these words have to be the
    // ones used by the property list.
    const auto find = [&](const QString& caption) -> PropertyDef* {
        for (PropertyDef& p : props)
            if (p.caption == caption)
                return &p;
        return nullptr;
    };
    const auto grow = [](PropertyDef* p, double d) {
        // A part without such a property, or a side that was not moved, counts as success and not
        // as a refusal.
        if (!p || d == 0)
            return QString();
        const double now = QString(p->get()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        return p->set(QString::number(std::max(1.0, snap(now + d))).replace(QLatin1Char('.'), QLatin1Char(',')));
    };
    change([&] {
        QString e = grow(find(designerWord("eig_breite", "Breite")), dw);
        if (e.isEmpty())
            e = grow(find(designerWord("eig_hoehe", "H\u00f6he")), dh);
        return e;
    });
    select(id);
}

// Prints the project as it stands, saved or not, and hands the result to m_show if one is set.
// Returns false after showing the error; m_lastPreview then still holds the previous document.
bool ReportDesigner::preview()
{
    PageDocument document;
    QStringList problems;
    QString error;
    if (m_context.preview) {
        error = m_context.preview(m_project, document, problems);
    } else {
        // The sample record the report form defined, printed once.
        ReportEngine engine;
        for (const DesignerEntry& e : m_context.entries) {
            // The engine takes contents as text. Null becomes "(NULL)", and a date is passed as
            // its number with a decimal comma, so that 45000.5 goes in as "45000,5" and does not
            // depend on a date format.
            const QString contents = e.value.isNull() ? QStringLiteral("(NULL)")
                                     : e.value.isDate()
                                         ? QString::number(e.value.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','))
                                         : CStr(e.value);
            if (e.variable)
                engine.defineVariable(e.name, contents, e.type);
            else
                engine.defineField(e.name, contents, e.type);
        }
        if (engine.printWithBoxStart(m_project, Destination::Preview, QString()) == status::Ok) {
            // RepeatOnNewPage means that the record did not fit; the page is advanced and the same
            // call repeated until it goes through. The end of the list follows the same pattern.
            while (engine.printFields() == status::RepeatOnNewPage)
                engine.pageStep();
            while (engine.printFieldsEnd() == status::RepeatOnNewPage)
                engine.pageStep();
        }
        // printEnd() is called even when the start failed, and the reason is then taken from
        // lastError().
        if (engine.printEnd() == status::Ok && engine.previewDocument()) {
            document = *engine.previewDocument();
            problems = engine.problems();
        } else {
            error = engine.lastError();
        }
    }
    if (!error.isEmpty()) {
        app().MsgBox(windowText("vorschaufehler", "Die Vorschau kann nicht gedruckt werden:") + QLatin1Char('\n') + error, msg::Exclamation,
                     designerTitle());
        return false;
    }
    m_lastPreview = document;
    if (m_show)
        m_show(m_lastPreview, problems);
    lblStatus.setCaption(problems.isEmpty() ? windowText("vorschauseiten", "Vorschau: %1 Seiten").arg(document.pageCount())
                                            : windowText("vorschauprobleme", "Vorschau: %1 Seiten; %2")
                                                  .arg(QString::number(document.pageCount()),
                                                       problems.join(QStringLiteral("; "))));
    return true;
}

// Opens the designer on one project and returns ProjectUnreadable when it cannot be read; the
// message has been shown by then. Ok says only that the designer was opened, not that anything was
// saved.
int runDesigner(Application& app, const QString& projectPath, const DesignerContext& context,
                std::function<void(const PageDocument&, const QStringList&)> showPreview)
{
    ReportDesigner& designer = app.form<ReportDesigner>();
    // Set before the window is shown, since the preview button can be used as soon as it is.
    designer.setPreviewDisplay(std::move(showPreview));
    if (!designer.openProject(projectPath, context)) {
        designer.Unload();
        return status::ProjectUnreadable;
    }
    designer.Show(ShowMode::Modal);
    return status::Ok;
}

} // namespace fq::designer
