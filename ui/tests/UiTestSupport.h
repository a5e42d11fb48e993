#pragma once

// The ground every test of the form helpers stands on: a fresh program folder, a test driver in place of the
// desktop, and the program-wide variables as at program start.

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Bar.h"
#include "platform/os/FileSystem.h"
#include "platform/runtime/RuntimeError.h"
#include "testsupport/Programmzustand.h"
#include "testsupport/TempFolders.h"
#include "testsupport/TestDriver.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <gtest/gtest.h>

#include <QFile>
#include <array>
#include <optional>
#include <vector>

namespace fq::test {

// One row of `Texte`: formular, element, teil, eigenschaft, then German to Hungarian; nullopt is Null.
using TextRow = std::array<std::optional<QString>, 9>;

// A text database of exactly these rows, in this order, in the program folder.
inline void writeTextDatabase(const QString& folder, const std::vector<TextRow>& rows)
{
    QFile::remove(os::joinPath(folder, QStringLiteral("texte.mdb")));
    Database db = Database::create(os::joinPath(folder, QStringLiteral("texte.mdb")));
    TableDef table;
    table.name = QStringLiteral("Texte");
    for (const char* column : {"formular", "element", "teil", "eigenschaft", "deutsch", "englisch", "franzoesisch",
                               "italienisch", "ungarisch"})
        table.fields << FieldDef::text(QString::fromLatin1(column), 255, true);
    db.createTable(table);
    auto rs = db.openRecordset(QStringLiteral("Select * from Texte"));
    for (const TextRow& row : rows) {
        rs->AddNew();
        for (int i = 0; i < 9; ++i)
            rs->Fields(i).setValue(row[size_t(i)] ? Variant(*row[size_t(i)]) : Variant::null());
        rs->Update();
    }
}

// The program's own text database, as the build generates it.
inline void copyProgramTexts(const QString& folder)
{
    QFile::remove(os::joinPath(folder, QStringLiteral("texte.mdb")));
    ASSERT_TRUE(QFile::copy(buildDir() + QStringLiteral("/resources/texte.mdb"),
                            os::joinPath(folder, QStringLiteral("texte.mdb"))));
}

class UiTest : public ::testing::Test {
protected:
    UiTest()
    {
        GlobaleZuruecksetzen();
        ProgrammPfad = folders.programDir();
        DatenPfad = folders.dataDir();
        Sprache = 1;
        // The messages come from the text database, which every program folder holds.
        copyProgramTexts(folders.programDir());
    }
    ~UiTest() override
    {
        TextquelleFreigeben();
        GlobaleZuruecksetzen();
    }

    Application& app() { return driver.app(); }

    TempFolders folders;
    TestDriver driver;
};

// A main window with the bands the cascade of child windows measures; they take nothing unless a test docks
// them.
class CascadeMainWindow : public Form {
public:
    Bar mnu{this, "mnu"};
    explicit CascadeMainWindow(Application& app) : Form(app, "MDI0")
    {
        setMdiForm(true);
        app.setMainForm(*this);
        setWidth(28800);
        setHeight(16000);
        for (const char* band : {"Aufgabenleiste", "mnu", "Symbolleiste_Eingabe_Allgemein",
                                 "Symbolleiste_Auswertung_Allgemein", "Symbolleiste_System", "Symbolleiste_Fenster",
                                 "Symbolleiste_Hilfe"})
            mnu.addBand(band, BandKind::Toolbar);
        // Bands that take nothing unless a test docks them.
        for (int i = 0; i < mnu.bandCount(); ++i) {
            mnu.band(i).dockingArea = DockArea::Floating;
            mnu.band(i).dockLine = 20;
        }
    }
    Band& band(const char* name) { return *mnu.findBand(name); }
};

} // namespace fq::test
