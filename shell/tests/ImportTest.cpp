/*
 * Checks two imports through the main window: BALIS code numbers, given to existing rows by
 * category and name, and the ÖKL catalogue, which replaces the stored groups and values. A case
 * writes a text file, queues its path as the answer to the file dialog, calls the import and reads
 * the tables back from the master-data set. The answer has to be queued before the import opens
 * the dialog. Counts of message boxes and rows tell a finished import from a refused one, which
 * must leave the stored data as they were.
 */
#include "ShellTestSupport.h"

#include "shell/Referenzimporte.h"

#include <QDir>

namespace fq::test {
namespace {

// A line of the BALIS code list: code in positions 2 to 8, text from position 11, category at the end.
QString balis(const QString& code, const QString& text, const char* kategorie)
{
    // For the code 77 and the text HAFER the line is a blank, five blanks and 77, two blanks, then
    // HAFER filled to 50 characters, so the category begins at position 61. A text longer than 50
    // characters is not cut and would move the category to the right.
    return QLatin1Char(' ') + code.rightJustified(7) + QStringLiteral("  ") + text.leftJustified(50)
           + QString::fromLatin1(kategorie);
}

// Writes the lines in Windows-1252, each with the given line end, the last one included.
// ASSERT_TRUE leaves only this helper when the file cannot be opened; the calling test goes on.
void schreiben(const QString& pfad, const QStringList& zeilen, const char* ende = "\r\n")
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (const QString& z : zeilen)
        f.write(os::encodeWindows1252(z) + ende);
}

class Importe : public ShellTest {
protected:
    MDI0& main()
    {
        // The first call in a test starts the program and clears the tables; later calls return
        // the window already loaded. Tests call it before they add rows, since the clearing would
        // otherwise meet those rows too.
        if (!app().loadedForm<MDI0>()) {
            started();
            // Boxes shown during the start are dropped, so the counts in the tests concern the
            // import alone.
            driver.clearBoxes();
            // The rows each case names stand alone: the set's reference rows of those names go.
            Database db = Database::open(farm());
            for (const char* tabelle : {"Sorten", "Fruchtfolgen", "Pflanzenschutzmittel", "Kulturen", "Dünger"}) {
                auto rs = db.openRecordset(QStringLiteral("Select * from [%1] where Aktiv <> -1").arg(QString::fromUtf8(tabelle)));
                // Delete leaves the recordset on the removed row; MoveNext steps to the next one.
                for (; !rs->IsEOF(); rs->MoveNext())
                    rs->Delete();
            }
        }
        return app().form<MDI0>();
    }
    QString farm() { return programFile(QStringLiteral("Stammdaten allgemein.0800")); }

    // Stores the name exactly as given, blanks included. The number is 0 unless stated, so a 0
    // read later means that the import gave the row none.
    void zeile(const QString& tabelle, const QString& name, double nummer = 0)
    {
        Database db = Database::open(farm());
        auto rs = db.openRecordset(QStringLiteral("Select * from ") + tabelle);
        rs->AddNew();
        rs->Fields(QStringLiteral("bezeichnung")).setValue(Variant(name));
        rs->Fields(QStringLiteral("Balisnummer")).setValue(Variant(nummer));
        rs->Update();
    }
    // Returns -1 when no row has the name, which keeps a missing row apart from one with the
    // number 0. The name must match as stored, outer blanks included.
    double nummer(const QString& tabelle, const QString& name)
    {
        Database db = Database::open(farm());
        auto rs = db.openRecordset(QStringLiteral("Select * from ") + tabelle + QStringLiteral(" where bezeichnung = ?"),
                                   {Variant(name)});
        return rs->IsEOF() ? -1 : CDbl(rs->Fields(QStringLiteral("Balisnummer")).Value());
    }
    // The path is queued first, because the import asks for the file as soon as it is called.
    void importieren(const QStringList& zeilen, const char* ende = "\r\n")
    {
        const QString datei = folders.dataFile(QStringLiteral("balis.txt"));
        schreiben(datei, zeilen, ende);
        driver.answerFile(datei);
        main().balisdateneinlesen();
    }
};

TEST_F(Importe, BalisNumbersGoToTheRowsOfTheirCategoryAndName)
{
    main();
    // The blanks around the name and its capital letter must not hinder the match with
    // "winterweizen". The 5 shows that a number already there is replaced.
    zeile(QStringLiteral("Kulturen"), QStringLiteral(" Winterweizen "), 5);
    zeile(QStringLiteral("Kulturen"), QStringLiteral("Hafer"), 5);
    zeile(QStringLiteral("Kulturen"), QStringLiteral("Körnermais"), 5);
    zeile(QStringLiteral("Dünger"), QStringLiteral("Kalkammonsalpeter"));
    zeile(QStringLiteral("Pflanzenschutzmittel"), QStringLiteral("Roundup"));
    zeile(QStringLiteral("Pflanzenschutzmittel"), QStringLiteral("Roundup Ultra Max"));
    zeile(QStringLiteral("Sorten"), QStringLiteral("Capo"));
    zeile(QStringLiteral("Sorten"), QStringLiteral("Arnold"));
    zeile(QStringLiteral("Sorten"), QStringLiteral("Bologna"));
    // The first fitting line wins: Winterweizen gets 1234 from "01234", and the later 9999 is
    // passed over. The empty line in the middle must not end the import. Capo and Arnold have two
    // lines each, where the first bears a category that does not count for varieties.
    importieren({
        balis(QStringLiteral("01234"), QStringLiteral("winterweizen"), "006"),
        balis(QStringLiteral("9999"), QStringLiteral("WINTERWEIZEN"), "006"),
        balis(QStringLiteral("77"), QStringLiteral("HAFER"), "005"),
        balis(QStringLiteral("310"), QStringLiteral("KÖRNERMAIS"), "006"),
        QString(),
        balis(QStringLiteral("551"), QStringLiteral("KALKAMMONSALPETER"), "551"),
        balis(QStringLiteral("830"), QStringLiteral("ROUNDUP ULTRA"), "083"),
        balis(QStringLiteral("831"), QStringLiteral("ROUNDUP"), "083"),
        balis(QStringLiteral("4401"), QStringLiteral("CAPO"), "551"),
        balis(QStringLiteral("4402"), QStringLiteral("CAPO"), "003"),
        balis(QStringLiteral("600"), QStringLiteral("ARNOLD"), "600"),
        balis(QStringLiteral("700"), QStringLiteral("ARNOLD"), "700"),
        balis(QStringLiteral("99"), QStringLiteral("BOLOGNA"), "099"),
    });
    EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
    EXPECT_EQ(nummer(QStringLiteral("Kulturen"), QStringLiteral(" Winterweizen ")), 1234);
    EXPECT_EQ(nummer(QStringLiteral("Kulturen"), QStringLiteral("Hafer")), 5) << "a 005 line is no crop";
    EXPECT_EQ(nummer(QStringLiteral("Kulturen"), QStringLiteral("Körnermais")), 310);
    EXPECT_EQ(nummer(QStringLiteral("Dünger"), QStringLiteral("Kalkammonsalpeter")), 551);
    EXPECT_EQ(nummer(QStringLiteral("Pflanzenschutzmittel"), QStringLiteral("Roundup")), 830)
        << "an earlier line that begins with the name wins over a later equal one";
    // The match runs one way: the text of a line may be longer than the name of the row, but not
    // shorter. Neither "ROUNDUP ULTRA" nor "ROUNDUP" begins with "Roundup Ultra Max", so this row
    // stays at 0.
    EXPECT_EQ(nummer(QStringLiteral("Pflanzenschutzmittel"), QStringLiteral("Roundup Ultra Max")), 0);
    // For varieties the categories 003 and 700 count here, while the lines with 551, 600 and 099
    // are passed over. Capo therefore gets 4402 and not 4401, and Bologna keeps 0.
    EXPECT_EQ(nummer(QStringLiteral("Sorten"), QStringLiteral("Capo")), 4402);
    EXPECT_EQ(nummer(QStringLiteral("Sorten"), QStringLiteral("Arnold")), 700);
    EXPECT_EQ(nummer(QStringLiteral("Sorten"), QStringLiteral("Bologna")), 0);
    const FileDialogRequest& anfrage = driver.fileRequests().back();
    EXPECT_EQ(anfrage.fileName, QStringLiteral("*.txt"));
    EXPECT_EQ(anfrage.initDir, ProgrammPfad);
}

TEST_F(Importe, OnlyTheFirstHundredThousandLinesCountAndCarriageReturnsEndLines)
{
    main();
    zeile(QStringLiteral("Kulturen"), QStringLiteral("Dinkel"));
    zeile(QStringLiteral("Kulturen"), QStringLiteral("Emmer"));
    QStringList zeilen;
    // One filler less than the limit puts Dinkel on the last line that counts and Emmer on the
    // first one beyond it, so an error of one in either direction shows.
    for (int i = 0; i < BalisHoechstzeilen - 1; ++i)
        zeilen << balis(QString::number(i), QStringLiteral("FUELLER"), "006");
    zeilen << balis(QStringLiteral("42"), QStringLiteral("DINKEL"), "006");
    zeilen << balis(QStringLiteral("43"), QStringLiteral("EMMER"), "006");
    // With a carriage return alone as the line end, a reader that waits for a line feed would see
    // the whole file as one line.
    importieren(zeilen, "\r");
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(nummer(QStringLiteral("Kulturen"), QStringLiteral("Dinkel")), 42);
    EXPECT_EQ(nummer(QStringLiteral("Kulturen"), QStringLiteral("Emmer")), 0);
}

// Lines that are no entries are passed over; only a file that cannot be read at all is refused.
TEST_F(Importe, LinesThatAreNoEntriesArePassedOverAndAnUnreadableFileChangesNothing)
{
    main();
    zeile(QStringLiteral("Kulturen"), QStringLiteral("Roggen"), 3);
    zeile(QStringLiteral("Kulturen"), QStringLiteral("Hafer"), 4);
    zeile(QStringLiteral("Kulturen"), QStringLiteral("Dinkel"), 5);
    // Of the five lines only the last is an entry. The heading has no code, the blank behind 006
    // spoils the category of Hafer, and the letter in 00A1234 spoils the number of Dinkel. Roggen
    // after them must still be read.
    importieren({QStringLiteral("BALIS-Codeliste Stand 2015"),
                 balis(QStringLiteral("12"), QStringLiteral("HAFER"), "006 "),
                 QStringLiteral(" 00A1234  DINKEL") + QString(45, QLatin1Char(' ')) + QStringLiteral("006"),
                 QString(),
                 balis(QStringLiteral("20"), QStringLiteral("ROGGEN"), "006")});
    EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
    EXPECT_EQ(nummer(QStringLiteral("Kulturen"), QStringLiteral("Roggen")), 20);
    EXPECT_EQ(nummer(QStringLiteral("Kulturen"), QStringLiteral("Hafer")), 4);
    EXPECT_EQ(nummer(QStringLiteral("Kulturen"), QStringLiteral("Dinkel")), 5);

    // Positions 2 to 8 read as a number with a decimal point, blanks skipped.
    const struct {
        const char* zeile;
        // False means that the line must give no entry; the number beside it is then not compared.
        // A code of blanks counts as no entry, not as the number 0.
        bool eintrag;
        double nummer;
    } faelle[] = {{"    12.5  A", true, 12.5}, {" 0001234  A", true, 1234}, {"  1 2 3   A", true, 123},
                  {" 12ab     A", false, 0},   {"          A", false, 0}};
    for (const auto& f : faelle) {
        // The category follows directly on a text of one letter, so it is taken from the end of
        // the line and not from a fixed position.
        const auto liste = BalisListeLesen({QString::fromLatin1(f.zeile) + QStringLiteral("006")});
        // The size must be asserted first, since front() on an empty list is undefined.
        ASSERT_EQ(liste.size(), f.eintrag ? 1u : 0u) << f.zeile;
        if (f.eintrag)
            EXPECT_EQ(liste.front().nummer, f.nummer) << f.zeile;
    }

    // A folder in place of the file cannot be read: one box, and nothing changes.
    const QString ordner = folders.dataFile(QStringLiteral("liste.txt"));
    // A folder with the name of the text file exists but cannot be opened for reading, which gives
    // a failure that does not depend on file rights.
    ASSERT_TRUE(QDir().mkpath(ordner));
    driver.clearBoxes();
    driver.answerFile(ordner);
    main().balisdateneinlesen();
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("Fehler beim Import!\n\n") + ordner
                                           + QStringLiteral(" ist ein Ordner, keine Datei."));
    EXPECT_EQ(driver.lastBox().title, FehlerTitel);
    EXPECT_EQ(nummer(QStringLiteral("Kulturen"), QStringLiteral("Roggen")), 20);

    // A cancelled dialog reads nothing and says nothing.
    driver.clearBoxes();
    // No path is queued this time, and the dialog then counts as cancelled.
    main().balisdateneinlesen();
    EXPECT_EQ(driver.boxCount(), 0);
}

// A group line of the ÖKL file: the group number in positions 8 and 9, its name, then the fields.
QString oekl(const char* nummer, const QString& name, const QString& felder)
{
    // "Gruppe " fills positions 1 to 7, so a number of two characters stands in 8 and 9 with the
    // colon behind it. The callers pass " 4" or "4 " to keep that width.
    return QStringLiteral("Gruppe ") + QString::fromLatin1(nummer) + QStringLiteral(": ") + name
           + QLatin1Char(';') + felder;
}

class Oekl : public Importe {
protected:
    void einlesen(const QStringList& zeilen)
    {
        const QString datei = folders.dataFile(QStringLiteral("oekl.csv"));
        schreiben(datei, zeilen);
        driver.answerFile(datei);
        main().oekldatenuebernahme();
    }
    // The member keeps the database open while the returned recordset is read. The next call
    // replaces it, so a test finishes with one table before it asks for the other. Sorting by
    // Lnummer fixes the order in which the tests step through the rows.
    std::shared_ptr<Recordset> tabelle(const char* name)
    {
        m_db = Database::open(farm());
        return m_db.openRecordset(QStringLiteral("Select * from ") + QString::fromLatin1(name)
                                  + QStringLiteral(" order by Lnummer"));
    }
    Database m_db;
};

const QStringList& oeklDatei()
{
    // Groups 4 and 5 and three value rows are expected from these ten lines. Group 4 is named
    // three times but stored once, with its first name; its third line has the value 0 and gives
    // no row. Group 5 has two names and eight numbers, one short of the nine needed, so it gives a
    // group without values. Group 16 gives a value row but no group. The small "gruppe", the
    // missing colon and the one-digit number without a blank make the remaining lines no group
    // lines.
    static const QStringList zeilen = {
        QStringLiteral("ÖKL-Richtwerte 2015;;;"),
        oekl("04", QStringLiteral("Traktoren "), QStringLiteral(" Allrad ; 60 kW ;1.234,567;12.5;12,5%;7;0;3,5t;1;2;3;Rest;")),
        oekl(" 4", QStringLiteral("Schlepper"), QStringLiteral("Allrad;80 kW;2;0;125;0;0;0;0;0;0;")),
        oekl("4 ", QStringLiteral("Traktoren"), QStringLiteral("ohne;Wert;0;1;1;1;1;1;1;1;1;")),
        oekl("05", QStringLiteral("Mähdrescher"), QStringLiteral("nur;zehn;1;1;1;1;1;1;1;1;")),
        oekl("16", QStringLiteral("Sonstige"), QStringLiteral("Anhänger;8 t;9;0;0;0;0;0;0;0;0;")),
        QStringLiteral("gruppe 06: klein;a;b;1;1;1;1;1;1;1;1;1;"),
        QStringLiteral("Gruppe 07 Ohne Doppelpunkt;a;b;1;1;1;1;1;1;1;1;1;"),
        QStringLiteral("Gruppe 8:"),
        QString(),
    };
    return zeilen;
}

TEST_F(Oekl, TheCatalogueIsReplacedByTheGroupLinesOfTheFile)
{
    einlesen(oeklDatei());
    EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
    auto gruppen = tabelle("OEKLGruppen");
    ASSERT_EQ(gruppen->RecordCount(), 2);
    EXPECT_EQ(gruppen->Fields(QStringLiteral("nummer")).Value().toInteger(), 4);
    // The blank behind the group name is kept, unlike the blanks around the two parts of a value
    // row's name.
    EXPECT_EQ(gruppen->Fields(QStringLiteral("bezeichnung")).Value().toString(), QStringLiteral("Traktoren "));
    EXPECT_EQ(gruppen->Fields(QStringLiteral("Untergruppe")).Value().toString(), QStringLiteral(" "));
    gruppen->MoveNext();
    EXPECT_EQ(gruppen->Fields(QStringLiteral("bezeichnung")).Value().toString(), QStringLiteral("Mähdrescher"));

    auto werte = tabelle("OEKLWerte");
    ASSERT_EQ(werte->RecordCount(), 3);
    // The lambda reads the current row, so after MoveNext the same call gives the values of the
    // next one.
    const auto spalte = [&](int s) { return werte->Fields(QStringLiteral("spalte") + QString::number(s)).Value().toCurrency(); };
    // The two name fields are trimmed, joined by one blank and filled to 100 characters.
    EXPECT_EQ(werte->Fields(QStringLiteral("bezeichnung")).Value().toString(),
              QStringLiteral("Allrad 60 kW").leftJustified(100));
    // In "1.234,567" the dot separates thousands and the comma is the decimal sign. The third
    // decimal is cut off: rounding would give 1234.57.
    EXPECT_EQ(spalte(2), CCur(Variant(1234.56)));
    // By the same reading the dot in "12.5" is dropped, which gives 125.
    EXPECT_EQ(spalte(3), CCur(Variant(125)));
    // The unit sign behind "12,5%" is removed before the number is read; the t of "3,5t" is
    // treated likewise for column 7.
    EXPECT_EQ(spalte(4), CCur(Variant(12.5)));
    EXPECT_EQ(spalte(5), CCur(Variant(7)));
    EXPECT_EQ(spalte(7), CCur(Variant(3.5)));
    EXPECT_EQ(spalte(10), CCur(Variant(3)));
    // The last field of the line, "Rest", is not stored; the column holds a blank.
    EXPECT_EQ(werte->Fields(QStringLiteral("Spalte11")).Value().toString(), QStringLiteral(" "));
    werte->MoveNext();
    EXPECT_EQ(werte->Fields(QStringLiteral("gruppe")).Value().toCurrency(), CCur(Variant(4)));
    EXPECT_EQ(spalte(4), CCur(Variant(125))) << "a value without unit sign keeps its last digit";
    werte->MoveNext();
    EXPECT_EQ(werte->Fields(QStringLiteral("gruppe")).Value().toCurrency(), CCur(Variant(16)));

    // A second import gives the same catalogue.
    einlesen(oeklDatei());
    // Adding to the old rows would give four groups and six value rows, so the unchanged counts
    // show that the import replaces them.
    EXPECT_EQ(tabelle("OEKLGruppen")->RecordCount(), 2);
    EXPECT_EQ(tabelle("OEKLWerte")->RecordCount(), 3);
}

// A file that gives no group of the catalogue never empties it; a UTF-8 byte-order mark is no part of the
// first line.
TEST_F(Oekl, AFileWithoutAReadableGroupLineChangesNothing)
{
    // The catalogue is filled first, so that two groups and three value rows stand for "unchanged"
    // in every case below.
    einlesen(oeklDatei());
    const QByteArray gruppenzeile = os::encodeWindows1252(oeklDatei()[1]);
    // The same readable group line as UTF-16, low byte first after its byte-order mark. A second
    // byte stands behind each character, so the word "Gruppe" is not found as in a Windows-1252
    // file.
    QByteArray utf16("\xFF\xFE");
    for (QChar c : oeklDatei()[1])
        utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    QByteArray binaer(4096, '\0');
    // As 37 is odd, 256 steps in a row run through all byte values, zero bytes and line ends among
    // them.
    for (int i = 0; i < binaer.size(); ++i)
        binaer[i] = char(i * 37);
    const struct {
        const char* name;
        QByteArray inhalt;
    } faelle[] = {{"empty", QByteArray()},
                  {"binary", binaer},
                  {"UTF-16", utf16},
                  {"no group line", QByteArray("keine Gruppen\r\n")},
                  {"only group 0", QByteArray("Gruppe 00: Leer;a;b;1;1;1;1;1;1;1;1;1;\r\n")}};
    const QString datei = folders.dataFile(QStringLiteral("oekl.csv"));
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        driver.clearBoxes();
        // The bytes are written as they are; schreiben would encode them as text and add line
        // ends.
        os::writeFileAtomically(datei, f.inhalt);
        driver.answerFile(datei);
        main().oekldatenuebernahme();
        ASSERT_EQ(driver.boxCount(), 1);
        EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("Fehler beim Import!\n\nDie Datei enthält keine lesbare "
                                                          "Gruppenzeile der ÖKL-Daten; der Maschinenkostenkatalog "
                                                          "bleibt, wie er ist."));
        EXPECT_EQ(tabelle("OEKLGruppen")->RecordCount(), 2);
        EXPECT_EQ(tabelle("OEKLWerte")->RecordCount(), 3);
    }

    driver.clearBoxes();
    // If the mark stayed in the line, it would not begin with "Gruppe" and the file would be
    // refused. The line holds no umlauts, so its bytes are the same in UTF-8 and Windows-1252.
    os::writeFileAtomically(datei, QByteArray("\xEF\xBB\xBF") + gruppenzeile + "\r\n");
    driver.answerFile(datei);
    main().oekldatenuebernahme();
    EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
    auto gruppen = tabelle("OEKLGruppen");
    // One group and one value row replace the two and three from before, which shows that this
    // file was taken.
    ASSERT_EQ(gruppen->RecordCount(), 1);
    EXPECT_EQ(gruppen->Fields(QStringLiteral("bezeichnung")).Value().toString(), QStringLiteral("Traktoren "));
    EXPECT_EQ(tabelle("OEKLWerte")->RecordCount(), 1);
}

// Groups alone never replace the catalogue: a file is taken only with at least one value row, and the lines that
// were meant as value lines and gave none are named.
TEST_F(Oekl, AFileWithoutAReadableValueRowChangesNothingAndNamesTheLines)
{
    einlesen(oeklDatei());
    // The semicolon in "Allrad; 4WD" makes twelve fields out of eleven, and "60 kW" slides to the
    // place of the first number. Read by position, the line would put the numbers into wrong
    // columns.
    const QString schiebt = oekl("04", QStringLiteral("Traktoren"), QStringLiteral("Allrad; 4WD;60 kW;2;0;125;0;0;0;0;0;0;"));
    const struct {
        const char* name;
        QStringList zeilen;
        // The part of the message that names the unreadable lines. They are counted from 1 over
        // the whole file, so behind a title the shifted line is number 2. A line with the value 0
        // is readable but gives no row; nothing is named for it.
        QString meldung;
    } faelle[] = {
        {"a group without values", {oekl("05", QStringLiteral("Mähdrescher"), QStringLiteral("nur;zehn;1;1;1;1;1;1;1;1;"))},
         QStringLiteral(" (nicht lesbar: Zeile 1)")},
        {"a semicolon in the name", {QStringLiteral("Titel"), schiebt}, QStringLiteral(" (nicht lesbar: Zeile 2)")},
        {"only lines of value 0", {oekl("04", QStringLiteral("Traktoren"), QStringLiteral("ohne;Wert;0;1;1;1;1;1;1;1;1;"))},
         QString()},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        driver.clearBoxes();
        einlesen(f.zeilen);
        ASSERT_EQ(driver.boxCount(), 1);
        EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("Fehler beim Import!\n\nDie Datei enthält keine lesbare "
                                                          "Wertezeile der ÖKL-Daten") + f.meldung
                                               + QStringLiteral("; der Maschinenkostenkatalog bleibt, wie er ist."));
        EXPECT_EQ(tabelle("OEKLGruppen")->RecordCount(), 2);
        EXPECT_EQ(tabelle("OEKLWerte")->RecordCount(), 3);
    }

    // Beside readable lines, a shifted line gives no row of wrong numbers.
    driver.clearBoxes();
    // Beside good lines the shifted one is passed over without a box, and the count stays at
    // three.
    einlesen(QStringList(oeklDatei()) << schiebt);
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(tabelle("OEKLWerte")->RecordCount(), 3);
}

TEST_F(Oekl, AMalformedFileLeavesTheCatalogueAsItWas)
{
    einlesen(oeklDatei());
    QStringList kaputt = oeklDatei();
    kaputt << QStringLiteral("Gruppe 09:;a;b;1;1;1;1;1;1;1;1;1;");
    einlesen(kaputt);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("Fehler beim Import!\n\nZeile 11: Der Gruppenname fehlt."));
    EXPECT_EQ(tabelle("OEKLGruppen")->RecordCount(), 2);
    EXPECT_EQ(tabelle("OEKLWerte")->RecordCount(), 3);
    EXPECT_EQ(driver.fileRequests().back().fileName, QStringLiteral("*.csv"));
}

} // namespace
} // namespace fq::test
