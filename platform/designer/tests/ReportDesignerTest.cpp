/*
 * Drives the designer through its own window, with simulated clicks, keys, drags and grid edits,
 * then checks the project model, the grids and the files on disk. The fixture writes a small
 * project to a temporary report folder, opens it with six sample entries and shows the form, so a
 * fixture test starts from an unmodified project. Tests reach parts by keys such as
 * "body/0/lines/0/columns/1", which name the section and the positions inside it. Message boxes
 * are counted: a test clears the count, sets its answers in advance, acts, and then reads the last
 * box. The property, tree and message texts expected are German, except in the parameterised
 * language test.
 */
#include "platform/designer/ReportDesigner.h"

#include "platform/pages/PageRender.h"
#include "platform/report/ReportEngine.h"
#include "platform/runtime/tests/TableTextSource.h"

#include "testsupport/TempFolders.h"
#include "testsupport/TestDriver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace fq;
using namespace fq::designer;
using namespace fq::report;

namespace {

// A list project with a group, a sum, a free text, a chart and a named font.
const char* const FixtureJson = R"J({
  "format": "flurantis-report", "version": 1, "kind": "list", "title": "Testliste",
  "fonts": { "default": { "family": "DejaVu Sans", "size": 9 } },
  "pageHeader": [ { "text": "\"Betrieb \" & Allgemein.Betriebname" } ],
  "objects": [ { "x": 120, "y": 12, "width": 75, "height": 5, "text": "\"Stand \" & Today()" } ],
  "body": [
    { "type": "table", "name": "Massnahmen",
      "lines": [ { "name": "Massnahme", "columns": [
          { "caption": "Datum", "text": "Datenzeile.Datum", "width": 25, "format": "dd.mm.yyyy" },
          { "caption": "Menge", "text": "Datenzeile.Menge", "width": 30, "align": "right", "format": "#,##0.00" } ] } ],
      "groups": [ { "name": "Kultur", "by": "Datenzeile.Kultur",
                    "header": [ { "columns": [ { "text": "\"Kultur: \" & Datenzeile.Kultur", "width": 80 } ] } ] } ],
      "sums": [ { "name": "@Menge", "text": "Datenzeile.Menge", "reset": "Kultur" } ] },
    { "type": "chart", "name": "Mengen", "category": "Datenzeile.Kultur", "value": "Datenzeile.Menge", "height": 60 }
  ] })J";

// Holds the common start of the tests and the helpers that translate between captions or names and
// grid rows.
class Designer : public ::testing::Test {
protected:
    // The order matters: the folder must exist before the project is written, and the context must
    // be complete before openProject takes it. The assertion stops a test at once when the project
    // does not open, since its later steps would only fail for that reason.
    void SetUp() override
    {
        folder = temp.programFile(QStringLiteral("Reporte"));
        QDir().mkpath(folder);
        path = write(QStringLiteral("Testliste_Massnahmen.lst"), FixtureJson);
        // These entries give the sample record that expressions are checked against. Date 45292 is
        // a day serial and shows as 01.01.2024, and 12.5 shows as "12,5". The last entry has
        // blanks in its name so that the insertion into an expression has to bracket it.
        context.entries = {
            {QStringLiteral("Allgemein.Betriebname"), EntryType::Text, Variant(QStringLiteral("Musterhof")), true},
            {QStringLiteral("Datenzeile.Datum"), EntryType::Date, Variant::date(45292), false},
            {QStringLiteral("Datenzeile.Kultur"), EntryType::Text, Variant(QStringLiteral("Weizen")), false},
            {QStringLiteral("Datenzeile.Menge"), EntryType::Number, Variant(12.5), false},
            {QStringLiteral("Datenzeile.Bio"), EntryType::Boolean, Variant(false), false},
            {QStringLiteral("Feld mit Blank"), EntryType::Text, Variant(QStringLiteral("x")), false},
        };
        // Folder and prefix decide which files the report form would list. Saving under another
        // folder, or under a name that does not start with "Testliste", therefore brings up the
        // warning that the save-as tests count on.
        context.reportFolders = {folder};
        context.reportPrefix = QStringLiteral("Testliste");
        ASSERT_TRUE(d().openProject(path, context));
        d().Show();
    }

    // The file is closed when f goes out of scope, so its bytes are written out before the caller
    // opens the returned path. An existing file of the same name is replaced.
    QString write(const QString& name, const QByteArray& json)
    {
        const QString p = QDir(folder).filePath(name);
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(json);
        return p;
    }

    // The form is asked for at each use and no reference is kept in the fixture, because some
    // tests close or unload it and then go on with d().
    ReportDesigner& d() { return driver.form<ReportDesigner>(); }

    // Finds a row by the caption shown in column 0; column 1 holds the value and column 2 the
    // check. The failure recorded for an unknown caption does not stop the test, so the caller
    // goes on with row -1. Rows depend on the selected part: look them up again after each
    // select().
    int propertyRow(const QString& caption)
    {
        for (int r = 0; r < d().grdEigenschaften.rowCount(); ++r)
            if (d().grdEigenschaften.cellText(r, 0) == caption)
                return r;
        ADD_FAILURE() << "no property " << caption.toStdString();
        return -1;
    }
    QString property(const QString& caption) { return d().grdEigenschaften.cellText(propertyRow(caption), 1); }
    QString check(const QString& caption) { return d().grdEigenschaften.cellText(propertyRow(caption), 2); }
    // Types into the value cell as a user would, so the text passes through the same parsing,
    // refusal and undo step. Values are therefore written in the user's form, such as "42,5" or
    // "Ja".
    void setProperty(const QString& caption, const QString& value)
    {
        driver.editGridCell(d().grdEigenschaften, propertyRow(caption), 1, value);
    }
    // The position of the kind in allPartKinds() is used as the list index, so this works only
    // while cboTeil lists the kinds in that same order. What gets added, and where, depends on the
    // current selection.
    void addPart(PartKind kind)
    {
        const auto kinds = allPartKinds();
        driver.chooseListEntry(d().cboTeil, int(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin()));
        driver.click(d().cmdHinzufuegen);
    }
    // Returns -1 without recording a failure, unlike propertyRow, because tests also use it to
    // show that a name is not offered.
    int fieldRow(const QString& name)
    {
        for (int r = 0; r < d().grdFelder.rowCount(); ++r)
            if (d().grdFelder.cellText(r, 1) == name)
                return r;
        return -1;
    }
    // The first body part of the fixture project is the table; std::get throws if another kind
    // stands there. Tests call this anew after an edit or undo and do not hold the reference.
    const ReportTable& table() { return std::get<ReportTable>(d().project().body[0]); }

    // Members are destroyed in reverse order, so the driver goes before temp, and the folders
    // outlast it.
    fq::test::TempFolders temp;
    TestDriver driver;
    QString folder;
    QString path;
    DesignerContext context;
};

// Checks what is visible right after opening, then how the field list changes with the selection
// and the search text.
TEST_F(Designer, OpensWithTreeAndTypedFieldList)
{
    EXPECT_EQ(d().caption(), QStringLiteral("Berichtsdesigner - Testliste_Massnahmen.lst"));
    // Fonts are keyed by name and the other parts by position. The key "label" is expected
    // although the project file has no label section.
    for (const char* key : {"page", "fonts/default", "pageHeader/0", "objects/0", "body/0", "body/0/lines/0/columns/1",
                            "body/0/groups/0/header/0", "body/0/sums/0", "body/1", "label"})
        EXPECT_NE(d().tvwStruktur.find(QString::fromLatin1(key)), nullptr) << key;
    EXPECT_EQ(d().tvwStruktur.find(QStringLiteral("body/0/lines/0/columns/1"))->text, QStringLiteral("Spalte Menge"));

    struct Row { const char* name; const char* group; const char* type; const char* contents; };
    for (const Row r : {Row{"Datenzeile.Datum", "Datenzeile", "Datum", "01.01.2024"},
                        Row{"Datenzeile.Menge", "Datenzeile", "Zahl", "12,5"},
                        Row{"Datenzeile.Bio", "Datenzeile", "Ja/Nein", "Falsch"},
                        Row{"Allgemein.Betriebname", "Allgemein", "Text", "Musterhof"}}) {
        const int row = fieldRow(QString::fromLatin1(r.name));
        ASSERT_GE(row, 0) << r.name;
        EXPECT_EQ(d().grdFelder.cellText(row, 0), QString::fromLatin1(r.group));
        EXPECT_EQ(d().grdFelder.cellText(row, 2), QString::fromLatin1(r.type));
        EXPECT_EQ(d().grdFelder.cellText(row, 3), QString::fromLatin1(r.contents));
    }
    // the table's sums and the functions are offered where a table part is selected
    EXPECT_LT(fieldRow(QStringLiteral("@Menge")), 0);
    // Selecting a line puts the table in scope, so its sum "@Menge" and the functions join the
    // list. Before this the page is selected and the sum must be missing.
    d().select(QStringLiteral("body/0/lines/0"));
    EXPECT_GE(fieldRow(QStringLiteral("@Menge")), 0);
    EXPECT_GE(fieldRow(QStringLiteral("CDate(text)")), 0);
    driver.focus(d().txtSuche);
    driver.type(QStringLiteral("meng"));
    // The search ignores case and finds the text inside a name: "meng" leaves Datenzeile.Menge and
    // the sum @Menge.
    EXPECT_EQ(d().grdFelder.rowCount(), 2);
}

// Follows one width through typing, undo, redo and dragging, and checks that the star in the
// caption goes along with it.
TEST_F(Designer, WidthChangedUndoneAndRedone)
{
    d().select(QStringLiteral("body/0/lines/0/columns/1"));
    setProperty(QStringLiteral("Breite"), QStringLiteral("42,5"));
    EXPECT_DOUBLE_EQ(table().lines[0].columns[1].widthMm, 42.5);
    EXPECT_TRUE(d().caption().endsWith(QLatin1Char('*')));
    driver.pressKey('Z', shift::Ctrl);
    EXPECT_DOUBLE_EQ(table().lines[0].columns[1].widthMm, 30);
    // Undoing the only change brings the project back to its saved state, so the star goes
    // although a redo step is still waiting. The undo button is off because no step is left.
    EXPECT_FALSE(d().caption().endsWith(QLatin1Char('*')));
    EXPECT_FALSE(d().cmdRueckgaengig.enabled());
    driver.pressKey('Y', shift::Ctrl);
    EXPECT_DOUBLE_EQ(table().lines[0].columns[1].widthMm, 42.5);
    EXPECT_TRUE(d().caption().endsWith(QLatin1Char('*')));
    // the work area's column box follows, and an edge drag sets the width (whole millimetres)
    const DesignSurface::Box* box = d().dsgSeite.box(QStringLiteral("body/0/lines/0/columns/1"));
    ASSERT_NE(box, nullptr);
    EXPECT_DOUBLE_EQ(box->rect.width(), 42.5);
    // The drag adds 7.2 to 42.5, which gives 49.7, and the result is rounded to 50. It is the new
    // width that is rounded, not the distance dragged.
    driver.resizeBox(d().dsgSeite, QStringLiteral("body/0/lines/0/columns/1"), 7.2, 0);
    EXPECT_DOUBLE_EQ(table().lines[0].columns[1].widthMm, 50);
    // many steps are kept: each one is undone on its own
    for (int w = 1; w <= 120; ++w)
        driver.resizeBox(d().dsgSeite, QStringLiteral("body/0/lines/0/columns/1"), 1, 0);
    // 50 mm plus 120 drags of 1 mm. The count stays below MaxUndoSteps (200), so no step has been
    // dropped when the same number of undos leads back to 50. Were neighbouring drags merged into
    // one step, the undos would go back further than that.
    EXPECT_DOUBLE_EQ(table().lines[0].columns[1].widthMm, 170);
    for (int w = 1; w <= 120; ++w)
        driver.click(d().cmdRueckgaengig);
    EXPECT_DOUBLE_EQ(table().lines[0].columns[1].widthMm, 50);
}

// A refused value must leave no trace: one message, the same project, the old text back in the
// grid and no modified state.
TEST_F(Designer, ValuesOutOfRangeAreRefused)
{
    struct Case { const char* key; const char* property; const char* value; const char* message; };
    // The font size is tried on both sides of its range. "3,5" must be read as three and a half
    // and refused for its range, not as text that is no number. "mittig" is refused because it is
    // not one of the offered choices; the German choice is "zentriert".
    for (const Case c : {Case{"fonts/default", "Gr\u00f6\u00dfe", "100", "zwischen 4 und 72"},
                         Case{"fonts/default", "Gr\u00f6\u00dfe", "3,5", "zwischen 4 und 72"},
                         Case{"objects/0", "Breite", "-5", "nicht negativ"},
                         Case{"page", "Rand links", "-1", "nicht negativ"},
                         Case{"body/0/lines/0/columns/0", "Breite", "abc", "keine Zahl"},
                         Case{"body/0/lines/0/columns/0", "Ausrichtung", "mittig", "nicht m\u00f6glich"}}) {
        d().select(QString::fromUtf8(c.key));
        // The whole project is compared as JSON, so a side effect on a part other than the edited
        // one would show too.
        const QJsonObject before = d().project().toJson();
        const QString old = property(QString::fromUtf8(c.property));
        driver.clearBoxes();
        setProperty(QString::fromUtf8(c.property), QString::fromUtf8(c.value));
        // Stops here when there is no box, because the next line reads the last one.
        ASSERT_EQ(driver.boxCount(), 1) << c.key << " " << c.value;
        EXPECT_TRUE(driver.lastBox().prompt.contains(QString::fromUtf8(c.message))) << driver.lastBox().prompt.toStdString();
        EXPECT_EQ(d().project().toJson(), before);
        EXPECT_EQ(property(QString::fromUtf8(c.property)), old);
        EXPECT_FALSE(d().modified());
    }
}

// The designer in another language: its window, outline, properties, choices and messages speak it, while what
// the project keeps (names, captions, the alignment's stored word) stays as the user wrote it.
struct LanguageCase {
    // The number that picks the text table; it also makes the test name. The other members are the
    // texts expected on screen in that language, in UTF-8.
    int language;
    const char* title;
    const char* newButton;
    const char* columnNode;
    const char* numberType;
    const char* alignment;
    const char* centred;
    const char* width;
    const char* notANumber;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LanguageCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const LanguageCase& c, std::ostream* os)
{
    *os << "language " << c.language;
}

// Adds the language to the common fixture. As a member, the text source is built with the fixture
// object and so is in place before SetUp() opens the designer. Set inside the test body, it would
// come after the window had been made and filled.
class DesignerInLanguage : public Designer, public ::testing::WithParamInterface<LanguageCase> {
protected:
    fq::test::TableTextSource texts{GetParam().language};
};

TEST_P(DesignerInLanguage, SpeaksItAndKeepsTheProjectAsWritten)
{
    const LanguageCase& c = GetParam();
    // Checked first, so that a text table that did not load is reported as such and not as a row
    // of wrong captions.
    ASSERT_TRUE(texts.loaded());
    EXPECT_EQ(d().caption(), QString::fromUtf8(c.title) + QStringLiteral(" - Testliste_Massnahmen.lst"));
    EXPECT_EQ(d().cmdNeu.caption(), QString::fromUtf8(c.newButton));
    EXPECT_EQ(d().tvwStruktur.find(QStringLiteral("body/0/lines/0/columns/1"))->text, QString::fromUtf8(c.columnNode));
    EXPECT_EQ(d().grdFelder.cellText(fieldRow(QStringLiteral("Datenzeile.Menge")), 2), QString::fromUtf8(c.numberType));

    d().select(QStringLiteral("body/0/lines/0/columns/1"));
    // The choice is entered in the user's language but kept as TextAlign::Centre and written as
    // "centre". A project saved in one language therefore reads the same in another. The column's
    // own caption "Menge" is user text and is not translated.
    setProperty(QString::fromUtf8(c.alignment), QString::fromUtf8(c.centred));
    EXPECT_EQ(table().lines[0].columns[1].align, TextAlign::Centre);
    EXPECT_EQ(property(QString::fromUtf8(c.alignment)), QString::fromUtf8(c.centred));
    EXPECT_EQ(table().lines[0].columns[1].caption, QStringLiteral("Menge"));
    EXPECT_TRUE(QJsonDocument(d().project().toJson()).toJson().contains("\"centre\""));

    driver.clearBoxes();
    setProperty(QString::fromUtf8(c.width), QStringLiteral("abc"));
    ASSERT_EQ(driver.boxCount(), 1);
    // Compared in full, unlike the other refusals, because the quotation marks and the word order
    // differ between the languages too.
    EXPECT_EQ(driver.lastBox().prompt, QString::fromUtf8(c.notANumber));
}

// The last argument names each case by its language number, for example "Language5". GoogleTest
// needs these names to be unique, so a second case for the same language would need another
// naming.
INSTANTIATE_TEST_SUITE_P(
    Languages, DesignerInLanguage,
    ::testing::Values(LanguageCase{2, "Report designer", "New", "Column Menge", "Number", "Alignment", "centred", "Width",
                                   "\"abc\" is not a number."},
                      LanguageCase{5, "Jelentéstervező", "Új", "Menge oszlop", "Szám", "Igazítás", "középre",
                                   "Szélesség", "„abc” nem szám."},
                      LanguageCase{1, "Berichtsdesigner", "Neu", "Spalte Menge", "Zahl", "Ausrichtung", "zentriert",
                                   "Breite", "\u201eabc\u201c ist keine Zahl."}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return "Language" + std::to_string(info.param.language); });

// A double-click in the field list does one of two things: with a line selected it appends a
// column, and with an expression cell current it extends that expression.
TEST_F(Designer, ColumnFromTheFieldListAndNamesIntoExpressions)
{
    d().select(QStringLiteral("body/0/lines/0"));
    // The double-click acts on the current cell, so the row is chosen first. The new column takes
    // the full name as its expression and the part after the dot as its caption: Datenzeile.Bio
    // gives "Bio". It is then selected, and the next steps rely on that.
    driver.chooseGridCell(d().grdFelder, fieldRow(QStringLiteral("Datenzeile.Bio")), 1);
    driver.dblClick(d().grdFelder);
    ASSERT_EQ(table().lines[0].columns.size(), 3);
    EXPECT_EQ(table().lines[0].columns[2].expression, QStringLiteral("Datenzeile.Bio"));
    EXPECT_EQ(table().lines[0].columns[2].caption, QStringLiteral("Bio"));
    EXPECT_EQ(d().selectedKey(), QStringLiteral("body/0/lines/0/columns/2"));

    // into the edited expression, bracketed where the name needs it
    driver.chooseGridCell(d().grdEigenschaften, propertyRow(QStringLiteral("Inhalt")), 1);
    // The row is looked up again because the selection has changed since the first lookup, and the
    // field list depends on the selection.
    driver.chooseGridCell(d().grdFelder, fieldRow(QStringLiteral("Feld mit Blank")), 1);
    driver.dblClick(d().grdFelder);
    EXPECT_EQ(table().lines[0].columns[2].expression, QStringLiteral("Datenzeile.Bio & [Feld mit Blank]"));
    // The insertion joins with "&", which makes text of both sides: the sample's False shows as
    // "Falsch", and the field with the blanks adds "x".
    EXPECT_EQ(check(QStringLiteral("Inhalt")), QStringLiteral("= Falschx"));
}

// A faulty expression is reported beside the cell but is neither refused nor kept from being
// saved, so unfinished work can be stored.
TEST_F(Designer, ExpressionsAreCheckedAtOnceAndSavingStaysAllowed)
{
    d().select(QStringLiteral("body/0/lines/0/columns/1"));
    EXPECT_EQ(check(QStringLiteral("Inhalt")), QStringLiteral("= 12,5"));
    struct Case { const char* text; const char* check; };
    // Covers an undefined name, an incomplete expression, a function call, a sum and a call with
    // too few arguments. In the check the sum counts as zero, so "@Menge + 1" shows 1. Only the
    // start is compared, as the check may say more after it.
    for (const Case c : {Case{"Datenzeile.Fehlt * 2", "Nicht definiert: Datenzeile.Fehlt"},
                         Case{"1 +", "Syntaxfehler"},
                         Case{"Format(Datenzeile.Datum, \"yyyy\")", "= 2024"},
                         Case{"@Menge + 1", "= 1"},
                         Case{"Left(Datenzeile.Menge)", "Syntaxfehler"}}) {
        setProperty(QStringLiteral("Inhalt"), QString::fromUtf8(c.text));
        EXPECT_TRUE(check(QStringLiteral("Inhalt")).startsWith(QString::fromUtf8(c.check)))
            << c.text << ": " << check(QStringLiteral("Inhalt")).toStdString();
    }
    setProperty(QStringLiteral("Inhalt"), QStringLiteral("Datenzeile.Fehlt"));
    driver.clearBoxes();
    driver.pressKey('S', shift::Ctrl);
    // No question and no warning may appear on saving, although the expression names an undefined
    // field. The file is then read back to show that the text was kept unchanged.
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_FALSE(d().modified());
    ReportProject saved;
    ASSERT_TRUE(saved.load(path, nullptr));
    EXPECT_EQ(std::get<ReportTable>(saved.body[0]).lines[0].columns[1].expression, QStringLiteral("Datenzeile.Fehlt"));
}

// Goes through the kinds of part one after another in the same project, so the save at the end has
// to carry all these changes together.
TEST_F(Designer, EditsOfEveryKindOfPart)
{
    // landscape: the work area shows the page lying
    d().select(QStringLiteral("page"));
    setProperty(QStringLiteral("Ausrichtung"), QStringLiteral("quer"));
    // Width and height are swapped for the lying page. The change to A5 below keeps the
    // orientation, so 210 x 148 is expected and not 148 x 210.
    EXPECT_EQ(d().dsgSeite.paper(), QSizeF(297, 210));
    setProperty(QStringLiteral("Papier"), QStringLiteral("A5"));
    EXPECT_EQ(d().dsgSeite.paper(), QSizeF(210, 148));

    // a free text dragged 10 mm (whole millimetres), its edge dragged
    driver.dragBox(d().dsgSeite, QStringLiteral("objects/0"), 10.3, -2);
    // From x 120 the drag of 10.3 gives 130.3, rounded to 130; from y 12 the drag of -2 gives 10.
    // Dragging selects the box as well.
    EXPECT_DOUBLE_EQ(d().project().objects[0].xMm, 130);
    EXPECT_DOUBLE_EQ(d().project().objects[0].yMm, 10);
    EXPECT_EQ(d().selectedKey(), QStringLiteral("objects/0"));
    driver.resizeBox(d().dsgSeite, QStringLiteral("objects/0"), 0, 3);
    EXPECT_DOUBLE_EQ(d().project().objects[0].heightMm, 8);
    // bands do not move
    driver.dragBox(d().dsgSeite, QStringLiteral("body/0/lines/0"), 10, 10);
    // The selection stays on the free text, so the drag on the line's band was ignored altogether.
    EXPECT_EQ(d().selectedKey(), QStringLiteral("objects/0"));

    // a named font made and given to a column
    addPart(PartKind::Font);
    // The new font gets a free name and is selected at once, so the next two edits go to it
    // without a select().
    EXPECT_EQ(d().selectedKey(), QStringLiteral("fonts/Schrift1"));
    setProperty(QStringLiteral("Fett"), QStringLiteral("Ja"));
    setProperty(QStringLiteral("Gr\u00f6\u00dfe"), QStringLiteral("12"));
    d().select(QStringLiteral("body/0/lines/0/columns/0"));
    setProperty(QStringLiteral("Schrift"), QStringLiteral("Schrift1"));
    // The column refers to the font by name; bold and size are kept in the project's font table.
    EXPECT_EQ(table().lines[0].columns[0].font, QStringLiteral("Schrift1"));
    EXPECT_TRUE(d().project().font(QStringLiteral("Schrift1")).bold);
    EXPECT_DOUBLE_EQ(d().project().font(QStringLiteral("Schrift1")).sizePt, 12);

    // the group repeats its header; a chart and the label sheet changed
    d().select(QStringLiteral("body/0/groups/0"));
    setProperty(QStringLiteral("Kopf auf Folgeseiten"), QStringLiteral("Ja"));
    EXPECT_TRUE(table().groups[0].repeatHeader);
    d().select(QStringLiteral("body/1"));
    setProperty(QStringLiteral("H\u00f6he"), QStringLiteral("90"));
    setProperty(QStringLiteral("Titel"), QStringLiteral("\"Mengen je Kultur\""));
    // Fetched after the edits, so that the values come from the current project. The chart is the
    // second body part of the fixture project.
    const auto& chart = std::get<ReportChart>(d().project().body[1]);
    EXPECT_DOUBLE_EQ(chart.heightMm, 90);
    EXPECT_EQ(chart.title, QStringLiteral("\"Mengen je Kultur\""));
    d().select(QStringLiteral("label"));
    setProperty(QStringLiteral("Spalten"), QStringLiteral("2"));
    setProperty(QStringLiteral("Abstand waagerecht"), QStringLiteral("2,5"));
    EXPECT_EQ(d().project().label.columns, 2);
    EXPECT_DOUBLE_EQ(d().project().label.gapXMm, 2.5);

    // saved and read back: the same project
    ASSERT_TRUE(d().save());
    ReportProject reread;
    ASSERT_TRUE(reread.load(path, nullptr));
    // Comparing the JSON of both projects covers every field that toJson() writes, not just the
    // ones edited above.
    EXPECT_EQ(reread.toJson(), d().project().toJson());
}

// Checks position and selection after each structural command, since each command works on what
// the one before it selected.
TEST_F(Designer, StructureAddDeleteCopyPasteMove)
{
    d().select(QStringLiteral("body/0/lines/0/columns/0"));
    driver.click(d().cmdKopieren);
    driver.click(d().cmdEinfuegen);
    ASSERT_EQ(table().lines[0].columns.size(), 3);
    // A paste goes right behind the selected part and selects the copy: the order is now Datum,
    // Datum, Menge. Moving the copy down gives Datum, Menge, Datum, with the selection following
    // it to index 2.
    EXPECT_EQ(table().lines[0].columns[1].caption, QStringLiteral("Datum"));
    EXPECT_EQ(d().selectedKey(), QStringLiteral("body/0/lines/0/columns/1"));
    driver.click(d().cmdRunter);
    EXPECT_EQ(table().lines[0].columns[2].caption, QStringLiteral("Datum"));
    EXPECT_EQ(d().selectedKey(), QStringLiteral("body/0/lines/0/columns/2"));
    driver.clearBoxes();
    driver.click(d().cmdRunter);
    EXPECT_EQ(driver.boxCount(), 1);   // the last one goes no further
    driver.click(d().cmdLoeschen);
    EXPECT_EQ(table().lines[0].columns.size(), 2);
    // After the last column is deleted the selection falls back to the new last one, so the key
    // never points past the end.
    EXPECT_EQ(d().selectedKey(), QStringLiteral("body/0/lines/0/columns/1"));

    // parts land in the table of the selection; one that does not fit there is refused
    addPart(PartKind::Sum);
    // The selected column is enough to find its table, so the sum lands behind the existing one
    // there. A group footer needs a group: the next call, with the sum selected, only brings a
    // message.
    EXPECT_EQ(d().selectedKey(), QStringLiteral("body/0/sums/1"));
    addPart(PartKind::GroupFooterLine);
    EXPECT_EQ(driver.lastBox().buttons, MsgButtons::OK);
    d().select(QStringLiteral("body/0/groups/0"));
    addPart(PartKind::GroupFooterLine);
    EXPECT_EQ(d().selectedKey(), QStringLiteral("body/0/groups/0/footer/0"));
    addPart(PartKind::ChildTable);
    EXPECT_EQ(d().selectedKey(), QStringLiteral("body/0/children/0"));
    addPart(PartKind::Chart);
    // A chart goes to the end of the body, behind the table and the first chart, whatever was
    // selected inside the table.
    EXPECT_EQ(d().selectedKey(), QStringLiteral("body/2"));
    addPart(PartKind::PageFooterText);
    EXPECT_EQ(d().selectedKey(), QStringLiteral("pageFooter/0"));
    EXPECT_NE(d().dsgSeite.box(QStringLiteral("pageFooter/0")), nullptr);
    // all of it one step each
    for (int i = 0; i < 8; ++i)
        driver.click(d().cmdRueckgaengig);
    // Eight steps: paste, move, delete, sum, group footer, child table, chart and page footer.
    // Copying, the move past the end and the refused footer changed nothing and so must not have
    // added a step. One step too many would leave the project modified here.
    EXPECT_FALSE(d().modified());
}

// A failed save must keep everything as it was: the path, the star, the open form and the file on
// disk.
TEST_F(Designer, SaveFailsAndKeepsTheChanges)
{
    d().select(QStringLiteral("page"));
    setProperty(QStringLiteral("Titel"), QStringLiteral("Neu"));
    // A folder that cannot be made: the report file itself stands where the folder would be.
    const QString impossible = path + QStringLiteral("/Testliste_Neu.lst");
    driver.answerFile(impossible);
    driver.answer(msg::OK);   // saved although the report form will not list it there
    driver.click(d().cmdSpeichernUnter);
    // The first box warns that the report will not be listed in that place and is answered with
    // OK; the second reports the failed write. Without the prepared OK the save would not get as
    // far as writing.
    ASSERT_EQ(driver.boxCount(), 2);
    EXPECT_TRUE(driver.lastBox().prompt.contains(QStringLiteral("kann nicht gespeichert werden")));
    EXPECT_TRUE(d().modified());
    EXPECT_TRUE(d().loaded());
    EXPECT_EQ(d().filePath(), path);
    EXPECT_TRUE(d().caption().endsWith(QLatin1Char('*')));
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), QByteArray(FixtureJson));
}

// A report is listed only with the right folder, prefix and extension. The first case meets all
// three and saves silently; each of the others breaks just one of them.
TEST_F(Designer, SaveAsWarnsWhereTheReportWillNotBeListed)
{
    struct Case { QString file; bool warned; };
    const QString other = temp.programFile(QStringLiteral("Anderswo"));
    QDir().mkpath(other);
    for (const Case& c : {Case{QDir(folder).filePath(QStringLiteral("Testliste_Kopie.lst")), false},
                          Case{QDir(folder).filePath(QStringLiteral("Kopie.lst")), true},
                          Case{QDir(folder).filePath(QStringLiteral("Testliste_Kopie.lbl")), true},
                          Case{QDir(other).filePath(QStringLiteral("Testliste_Kopie2.lst")), true}}) {
        driver.clearBoxes();
        driver.answerFile(c.file);
        if (c.warned)
            driver.answer(msg::Cancel);
        driver.click(d().cmdSpeichernUnter);
        EXPECT_EQ(driver.boxCount(), c.warned ? 1 : 0) << c.file.toStdString();
        // Each case uses a new file name, so the file's existence tells whether this very save
        // wrote it. After Cancel nothing may have been written.
        EXPECT_EQ(QFile::exists(c.file), !c.warned) << c.file.toStdString();
        if (c.warned) {
            EXPECT_TRUE(driver.lastBox().prompt.contains(QStringLiteral("nicht anbieten")));
            driver.answerFile(c.file);
            driver.answer(msg::OK);
            driver.click(d().cmdSpeichernUnter);
            EXPECT_TRUE(QFile::exists(c.file));
        }
        // A successful save under a new name makes that file the open one, so the next case starts
        // from there.
        EXPECT_EQ(d().filePath(), c.file);
    }
}

// Runs the three answers to the question on closing. The project is opened anew for each, which
// also drops the change that Cancel left in the form.
TEST_F(Designer, ClosingWithChangesAsks)
{
    struct Case { int answer; bool closed; bool saved; };
    for (const Case c : {Case{msg::Cancel, false, false}, Case{msg::No, true, false}, Case{msg::Yes, true, true}}) {
        ASSERT_TRUE(d().openProject(path, context));
        d().Show();
        d().select(QStringLiteral("page"));
        // The answer's number goes into the title, so the title on disk can only match if this
        // very round saved it.
        setProperty(QStringLiteral("Titel"), QStringLiteral("Ge\u00e4ndert %1").arg(c.answer));
        driver.clearBoxes();
        driver.answer(c.answer);
        driver.closeWindow(d());
        ASSERT_EQ(driver.boxCount(), 1);
        EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("\u00c4nderungen an 'Testliste_Massnahmen' speichern?"));
        EXPECT_EQ(driver.lastBox().buttons, MsgButtons::YesNoCancel);
        // Asks the application for the form and does not use d(), which would load a new one after
        // a successful close.
        EXPECT_EQ(driver.app().loadedForm<ReportDesigner>() == nullptr, c.closed);
        ReportProject onDisk;
        ASSERT_TRUE(onDisk.load(path, nullptr));
        EXPECT_EQ(onDisk.title == QStringLiteral("Ge\u00e4ndert %1").arg(c.answer), c.saved);
    }
}

// A path that is no regular file, a file beyond the limit and a damaged file are each refused with their name
// and a German reason, before anything is read from a device or pipe; the open project stays.
TEST_F(Designer, ProjectFilesThatCannotBeOpenedAreNamedWithTheirReason)
{
    const QString fifo = QDir(folder).filePath(QStringLiteral("Testliste_Rohr.lst"));
    // Opening a pipe that has no writer would block, so the test could hang if the kind of file
    // were not checked before opening.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString riesig = write(QStringLiteral("Testliste_Riesig.lst"), "{");
    // One byte above the limit, and just one "{" of content: the refusal must come from the size,
    // not from the parser.
    ASSERT_TRUE(QFile(riesig).resize(report::MaxProjectFileBytes + 1));
    const QString liste = write(QStringLiteral("Testliste_Liste.lst"), "[ { \"format\": \"flurantis-report\" } ]");
    const QString kaputt = write(QStringLiteral("Testliste_Kaputt.lst"), "{\n  \"format\": \"flurantis-report\",\n  \"title\" \"x\"\n}");
    const struct {
        QString pfad;
        QString meldung;
    } faelle[] = {
        {QStringLiteral("/dev/zero"), QStringLiteral("Der Bericht \u201e/dev/zero\u201c kann nicht ge\u00f6ffnet werden:\n"
                                                     "Der Pfad nennt keine gew\u00f6hnliche Datei.")},
        {fifo, QStringLiteral("Der Bericht \u201e%1\u201c kann nicht ge\u00f6ffnet werden:\nDer Pfad nennt keine gew\u00f6hnliche Datei.").arg(fifo)},
        {folder, QStringLiteral("Der Bericht \u201e%1\u201c kann nicht ge\u00f6ffnet werden:\nDer Pfad nennt keine gew\u00f6hnliche Datei.").arg(folder)},
        {riesig, QStringLiteral("Der Bericht \u201e%1\u201c kann nicht ge\u00f6ffnet werden:\nDie Datei ist gr\u00f6\u00dfer als 64 MB.").arg(riesig)},
        {liste, QStringLiteral("Der Bericht \u201e%1\u201c ist besch\u00e4digt: die Datei enth\u00e4lt eine Liste oder einen "
                               "einzelnen Wert statt eines Berichtsobjekts.").arg(liste)},
        {kaputt, QStringLiteral("Der Bericht \u201e%1\u201c ist besch\u00e4digt: nach einem Namen fehlt der Doppelpunkt "
                                "(Zeile 3, Spalte 12).").arg(kaputt)},
    };
    for (const auto& f : faelle) {
        driver.clearBoxes();
        EXPECT_FALSE(d().openProject(f.pfad, context)) << f.pfad.toStdString();
        ASSERT_EQ(driver.boxCount(), 1) << f.pfad.toStdString();
        EXPECT_EQ(driver.lastBox().prompt.toStdString(), f.meldung.toStdString());
        // A refused project must not replace the open one, so the path is still that of the
        // fixture project.
        EXPECT_EQ(d().filePath(), path);
    }
    // The loader used on its own gives the same reason in a wording of its own and hands it back
    // through the pointer. Callers that do not need the reason pass nullptr.
    QString grund;
    EXPECT_FALSE(ReportProject().load(liste, &grund));
    EXPECT_EQ(grund, QStringLiteral("Das Berichtsprojekt \u201e%1\u201c ist besch\u00e4digt: die Datei enth\u00e4lt eine Liste "
                                    "oder einen einzelnen Wert statt eines Berichtsobjekts.").arg(liste));
}

// Two files are refused: one cut off in the middle and one with a foreign format name. A third has
// keys the model does not keep and opens with a notice.
TEST_F(Designer, UnreadableAndUnknownContents)
{
    driver.clearBoxes();
    const QString broken = write(QStringLiteral("Testliste_Kaputt.lst"), "{ \"format\": ");
    EXPECT_FALSE(d().openProject(broken, context));
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.contains(QStringLiteral("Testliste_Kaputt.lst")));
    const QString foreign = write(QStringLiteral("Testliste_Fremd.lst"), R"({ "format": "other" })");
    EXPECT_FALSE(d().openProject(foreign, context));
    EXPECT_EQ(d().filePath(), path);   // the open project stays

    // keys the model does not keep: said before a save drops them
    const QString extra = write(QStringLiteral("Testliste_Extra.lst"), R"({ "format": "flurantis-report", "version": 1,
        "colour": "blue", "body": [ { "type": "table", "name": "T", "shade": 3 } ] })");
    ASSERT_TRUE(d().openProject(extra, context));
    EXPECT_TRUE(d().lblStatus.caption().contains(QStringLiteral("colour")));
    driver.clearBoxes();
    driver.answer(msg::No);
    // Saving would lose the unknown keys, so it asks first. No makes save() return false; Yes
    // writes the file without them. The key is named with its full path, so a nested one such as
    // body/0/shade can be found.
    EXPECT_FALSE(d().save());
    EXPECT_TRUE(driver.lastBox().prompt.contains(QStringLiteral("body/0/shade")));
    driver.answer(msg::Yes);
    EXPECT_TRUE(d().save());
    QFile f(extra);
    f.open(QIODevice::ReadOnly);
    EXPECT_FALSE(f.readAll().contains("colour"));
}

TEST_F(Designer, RunsModallyAndRefusesABrokenProject)
{
    // The fixture's form is unloaded first so that runDesigner() starts without one, and the check
    // at the end can show that no form is left loaded.
    d().Unload();
    bool shown = false;
    // Takes the user's place while the form is modal. It has to close the form, or runDesigner()
    // would not return. The flag proves that the handler ran, as the checks inside it would
    // otherwise be skipped unnoticed.
    driver.onModal(QStringLiteral("ReportDesigner"), [&](Form& form) {
        shown = true;
        EXPECT_EQ(static_cast<ReportDesigner&>(form).filePath(), path);
        driver.click(static_cast<ReportDesigner&>(form).cmdSchliessen);
    });
    EXPECT_EQ(runDesigner(driver.app(), path, context), status::Ok);
    EXPECT_TRUE(shown);
    driver.clearBoxes();
    EXPECT_EQ(runDesigner(driver.app(), QDir(folder).filePath(QStringLiteral("fehlt.lst")), context),
              status::ProjectUnreadable);
    EXPECT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.app().loadedForm<ReportDesigner>(), nullptr);
}

// The report form's records through the preview callback: 200 records in groups of 50, on pages that break
// inside the groups.
TEST_F(Designer, PreviewOfTheUnsavedProjectWithTheFormsRecords)
{
    int runs = 0;
    d().Unload();
    // Stands in for the report form. It returns an empty string on success or the reason for a
    // failure, and fills in the document and the problems. It must be set before openProject(),
    // which takes over the context.
    context.preview = [&](const ReportProject& project, PageDocument& document, QStringList& problems) {
        ++runs;
        ReportEngine engine;
        engine.defineVariable(QStringLiteral("Allgemein.Betriebname"), QStringLiteral("Musterhof"), EntryType::Text);
        if (engine.printWithBoxStart(project, Destination::Preview, QString()) != status::Ok)
            return engine.lastError();
        // Integer division makes four groups: records 0 to 49 are "Kultur 0", and 150 to 199 are
        // "Kultur 3". Each record also gets its own date.
        for (int i = 0; i < 200; ++i) {
            engine.defineField(QStringLiteral("Datenzeile.Datum"), QString::number(45292 + i), EntryType::Date);
            engine.defineField(QStringLiteral("Datenzeile.Kultur"), QStringLiteral("Kultur %1").arg(i / 50), EntryType::Text);
            engine.defineField(QStringLiteral("Datenzeile.Menge"), QString::number(i), EntryType::Number);
            // RepeatOnNewPage means that the record still has to be printed: the page is changed
            // and the same record is sent again. Going on to the next record instead would lose
            // one at each page break and make the totals wrong.
            while (engine.printFields() == status::RepeatOnNewPage)
                engine.pageStep();
        }
        // The end of the table can need a new page as well, since the last group's footer is
        // printed there.
        while (engine.printFieldsEnd() == status::RepeatOnNewPage)
            engine.pageStep();
        engine.printEnd();
        // The document is copied out because the engine is local to this function and ends with
        // it.
        document = *engine.previewDocument();
        problems = engine.problems();
        return QString();
    };
    ASSERT_TRUE(d().openProject(path, context));
    d().Show();
    QStringList shownProblems;
    d().setPreviewDisplay([&](const PageDocument&, const QStringList& problems) { shownProblems = problems; });

    // edited, not saved: the group repeats its header (marked on continuation pages) and closes with its total
    d().select(QStringLiteral("body/0/groups/0"));
    setProperty(QStringLiteral("Kopf auf Folgeseiten"), QStringLiteral("Ja"));
    d().select(QStringLiteral("body/0/groups/0/header/0/columns/0"));
    // Continued() is true where the header is repeated on a following page, so only those repeats
    // carry the addition.
    setProperty(QStringLiteral("Inhalt"), QStringLiteral("\"Kultur: \" & Datenzeile.Kultur & If(Continued(), \" (Fortsetzung)\", \"\")"));
    d().select(QStringLiteral("body/0/groups/0"));
    addPart(PartKind::GroupFooterLine);
    // A new footer line already has one column, whose expression is set next. The sum @Menge is
    // reset by the group Kultur, so in the footer it holds the total of that group alone.
    d().select(QStringLiteral("body/0/groups/0/footer/0/columns/0"));
    setProperty(QStringLiteral("Inhalt"), QStringLiteral("\"Summe \" & Format(@Menge, \"0\")"));
    driver.click(d().cmdVorschau);
    ASSERT_EQ(runs, 1);
    EXPECT_TRUE(shownProblems.isEmpty()) << shownProblems.join(QLatin1Char('\n')).toStdString();
    const PageDocument& doc = d().lastPreview();
    ASSERT_GE(doc.pageCount(), 3);
    const QStringList page2 = pageTextLines(doc.pages[1]);
    ASSERT_GE(page2.size(), 3);
    // On page 2 the line at index 0 is the page header, followed by the column captions and then
    // the repeated group header. The culture's number is left open, as it depends on where the
    // page breaks.
    EXPECT_TRUE(page2[1].startsWith(QStringLiteral("Datum"))) << page2[1].toStdString();
    EXPECT_TRUE(page2[2].startsWith(QStringLiteral("Kultur: Kultur ")) && page2[2].endsWith(QStringLiteral(" (Fortsetzung)")))
        << page2[2].toStdString();
    QStringList all;
    for (const Page& p : doc.pages)
        all += pageTextLines(p);
    for (int g = 0; g < 4; ++g) {
        // For group 1 this is 2500 + 1225 = 3725. Each total must appear exactly once, which shows
        // that no record was lost or printed twice at a page break and that the sum was reset
        // between groups.
        const int total = 50 * 50 * g + 49 * 50 / 2;   // the sum of 50g .. 50g + 49
        EXPECT_EQ(all.count(QStringLiteral("Summe %1").arg(total)), 1) << g;
    }
    // The preview prints the edited project but does not save it: the star's state stays and the
    // file still has the group without the repeated header.
    EXPECT_TRUE(d().modified());
    ReportProject onDisk;
    ASSERT_TRUE(onDisk.load(path, nullptr));
    EXPECT_FALSE(std::get<ReportTable>(onDisk.body[0]).groups[0].repeatHeader);
}

// With no preview callback in the context, the entries' sample values are printed as a single
// record, so the date appears just once.
TEST_F(Designer, PreviewWithoutTheFormPrintsTheSampleRecord)
{
    driver.click(d().cmdVorschau);
    const QStringList lines = pageTextLines(d().lastPreview().pages.at(0));
    EXPECT_TRUE(lines.contains(QStringLiteral("Kultur: Weizen"))) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("Betrieb Musterhof")).size(), 1) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("01.01.2024")).size(), 1) << lines.join(QLatin1Char('|')).toStdString();
}

// Opening and saving a delivered project must not change its contents. It uses no fixture, as the
// project files come from the source folder.
TEST(ShippedProjects, OpenAndSaveBackEqual)
{
    fq::test::TempFolders temp;
    TestDriver driver;
    const QDir shipped(fq::test::sourceDir() + QStringLiteral("/resources/reports"));
    const QStringList files = shipped.entryList({QStringLiteral("*.lst"), QStringLiteral("*.lbl")}, QDir::Files);
    // With no files found the loop below would run zero times and the test would pass without
    // checking anything.
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        const QString copy = temp.programFile(name);
        QFile::copy(shipped.filePath(name), copy);
        // QFile::copy takes over the permissions of the source, which may be read-only, and then
        // save() could not write the copy.
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        auto& designer = driver.form<ReportDesigner>();
        ASSERT_TRUE(designer.openProject(copy, DesignerContext())) << name.toStdString();
        // The status line names keys the model does not keep. It must be empty here, because such
        // a key would be lost on saving and the comparison below, made through the model, could
        // not show it.
        EXPECT_TRUE(designer.lblStatus.caption().isEmpty()) << name.toStdString() << ": "
                                                            << designer.lblStatus.caption().toStdString();
        EXPECT_FALSE(designer.modified()) << name.toStdString();
        ASSERT_TRUE(designer.save()) << name.toStdString();
        ReportProject original, saved;
        ASSERT_TRUE(original.load(shipped.filePath(name), nullptr));
        ASSERT_TRUE(saved.load(copy, nullptr));
        // Both files are read through the model and compared as JSON, so differences in layout or
        // in the order of keys do not count.
        EXPECT_EQ(saved.toJson(), original.toJson()) << name.toStdString();
    }
}

} // namespace
