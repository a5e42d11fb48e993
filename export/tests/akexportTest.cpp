// The window "Export Arbeitskreis" as a user drives it: the year list, the checks, the figures of the year, the run
// with its messages and buttons, Esc, and the farm record afterwards.

#include "export/Exportdatei.h"
#include "export/akexport.h"
#include "export/tests/ExportTest.h"

#include "platform/forms/Application.h"
#include "ui/Einstellungen.h"
#include "ui/Globals.h"
#include "testsupport/Schreibfehler.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace fq::test {
namespace {

class akexportTest : public ExportTest {
protected:
    // Fetches the window from the application and shows it. Tests that change stored data between
    // two openings close the window first, so that the next call loads it anew instead of
    // returning the one already filled.
    akexport& oeffnen()
    {
        akexport& f = driver.app().form<akexport>();
        f.Show();
        return f;
    }
    QStringList jahre(akexport& f)
    {
        QStringList j;
        for (int i = 0; i < f.cbojahr.listCount(); ++i)
            j << f.cbojahr.list(i);
        return j;
    }
    // 1.000.000,00 typed into the farm's area and the field left: the message it gives (the field keeps its value).
    QString zuGrosseFlaeche(akexport& f)
    {
        // The field is entered first and the boxes cleared after that, so only a message caused by
        // the typing or by moving on to the next field is counted. An empty result means that no
        // message came.
        driver.focus(f.txtnutzflaeche);
        driver.clearBoxes();
        driver.editText(f.txtnutzflaeche, QStringLiteral("1.000.000,00"));
        driver.focus(f.txtackerflaeche);
        return driver.boxCount() >= 1 ? driver.lastBox().prompt : QString();
    }
    // The numbers 12 and 345 are fixed in the name, so a test using it has to enter or store
    // exactly these. On 5 March 2012 it gives export_12_345_20120305.txt.
    QString heutigeDatei() const
    {
        return QStringLiteral("export_12_345_") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
               + QStringLiteral(".txt");
    }
};

TEST_F(akexportTest, AFarmWithoutCroppingRowsOffersThisYearAlone)
{
    akexport& f = oeffnen();
    EXPECT_EQ(jahre(f), QStringList{QString::number(QDate::currentDate().year())});
    EXPECT_EQ(f.cbojahr.listIndex(), 0);
    EXPECT_EQ(f.cbosteuerstatus.text(), QStringLiteral("brutto"));
    EXPECT_EQ(f.cbooepul.text(), QStringLiteral("keine"));
    EXPECT_EQ(f.cboumstellung.text(), QStringLiteral("keine"));
    EXPECT_EQ(f.cboumstellung.listCount(), 122);
}

TEST_F(akexportTest, TheYearListSpansThePlanWidenedByOneYearAndTakesTheRememberedYear)
{
    const Variant k = kultur(10, QStringLiteral("Weizen"), 311, 2);
    // The rows lie in 2010 and 2012 only: the list runs from 2010 - 1 to 2012 + 1 and includes
    // 2011, which has no row of its own.
    anbau(2010, 1, 1, QStringLiteral("Feld"), 0, k, 1);
    anbau(2012, 1, 1, QStringLiteral("Feld"), 0, k, 1);
    EinstellungSpeichern(QStringLiteral("FQ"), QStringLiteral("EinstellungJahr"), QStringLiteral("2011"));
    {
        akexport& f = oeffnen();
        EXPECT_EQ(jahre(f), (QStringList{"2009", "2010", "2011", "2012", "2013"}));
        EXPECT_EQ(f.cbojahr.text(), QStringLiteral("2011"));
        // The window must go before the setting changes, since the remembered year is looked up
        // when it loads.
        f.Unload();
    }
    // 2020 lies outside 2009 to 2013, so the selection falls back to the first entry.
    EinstellungSpeichern(QStringLiteral("FQ"), QStringLiteral("EinstellungJahr"), QStringLiteral("2020"));
    EXPECT_EQ(oeffnen().cbojahr.text(), QStringLiteral("2009"));
}

TEST_F(akexportTest, TheProgrammeIsPreselectedFromAnyMeasureFlagOfTheFarm)
{
    // A set flag may be stored as 1, as the farm window writes it, or as -1; both have to count as
    // set.
    for (const int flagge : {1, -1}) {
        aendern(QStringLiteral("Select * from Allgemein"), {{QStringLiteral("ÖPUL2007M3"), flagge}});
        akexport& f = oeffnen();
        EXPECT_EQ(f.cbooepul.text(), QStringLiteral("2007")) << flagge;
        f.Unload();
    }
}

TEST_F(akexportTest, LeavingTheYearProposesItsAreasAndLivestockUnitsRoundedPerRow)
{
    // The last argument sorts the crop: 0 counts as arable land and 1 as grassland, while 2 enters
    // the total alone. Hence 2.5 + 1.25 + 0.5 = 4.25 in total, with 2.50 and 1.25 in the two
    // fields below it.
    const Variant acker = kultur(10, QStringLiteral("Weizen"), 311, 2, 0);
    const Variant gruen = kultur(11, QStringLiteral("Wiese"), 400, 20, 1);
    const Variant alm = kultur(12, QStringLiteral("Alm"), 401, 20, 2);
    anbau(2012, 1, 1, QStringLiteral("Feld"), 0, acker, 2.5);
    anbau(2012, 1, 1, QStringLiteral("Feld"), 1, gruen, 1.25);
    anbau(2012, 1, 1, QStringLiteral("Feld"), 2, alm, 0.5);
    // Neither this row, with its closing 3, nor the next, with Variante 1, may be counted. Adding
    // their 9 each would raise the total from 4.25 to 22.25.
    anbau(2012, 1, 1, QStringLiteral("Feld"), 0, gruen, 9, 3);
    anbau(2012, 1, 1, QStringLiteral("Feld"), 0, acker, 9, 1, {{QStringLiteral("Variante"), 1}});
    // Two equal rows tell the two ways of rounding apart: 1.0 * 0.125 = 0.125 becomes 0.13 per row
    // and 0.26 in sum, whereas rounding the sum once would give 0.25.
    for (int i = 0; i < 2; ++i)
        anfuegen(QStringLiteral("Vieh"), {{QStringLiteral("Jahr"), 2012}, {QStringLiteral("stück2"), 1.0},
                                          {QStringLiteral("GVE1"), 0.125}});
    // Belongs to the year before, so it must not show in the figures of 2012; it supplies the
    // 100,00 after the change of year.
    anfuegen(QStringLiteral("Vieh"), {{QStringLiteral("Jahr"), 2011}, {QStringLiteral("stück2"), 100.0},
                                      {QStringLiteral("GVE1"), 1.0}});
    EinstellungSpeichern(QStringLiteral("FQ"), QStringLiteral("EinstellungJahr"), QStringLiteral("2012"));
    akexport& f = oeffnen();
    // The figures are computed when the year field loses the focus, so it has to be entered and
    // left.
    driver.focus(f.cbojahr);
    driver.focus(f.txtemail);
    EXPECT_EQ(f.txtnutzflaeche.text(), QStringLiteral("4,25"));
    EXPECT_EQ(f.txtackerflaeche.text(), QStringLiteral("2,50"));
    EXPECT_EQ(f.txtgruenlandflaeche.text(), QStringLiteral("1,25"));
    EXPECT_EQ(f.txtviehbestand.text(), QStringLiteral("0,26"));
    // Another year replaces all four.
    driver.chooseListEntry(f.cbojahr, f.cbojahr.listIndex() - 1);
    // The year is now 2011, which has a livestock row but no cropping row: the area must fall to
    // 0,00 and not keep the 4,25 of 2012.
    driver.focus(f.cbojahr);
    driver.focus(f.txtemail);
    EXPECT_EQ(f.txtnutzflaeche.text(), QStringLiteral("0,00"));
    EXPECT_EQ(f.txtviehbestand.text(), QStringLiteral("100,00"));
}

TEST_F(akexportTest, AnErrorInTheFiguresEmptiesTheFieldsAndIsShown)
{
    const Variant acker = kultur(10, QStringLiteral("Weizen"), 311, 2, 0);
    anbau(2012, 1, 1, QStringLiteral("Feld"), 0, acker, 2.5);
    // No crop with the number 999999 was created. The row above is sound, yet one row without its
    // crop has to spoil the whole calculation, as a partial sum would look like a valid figure.
    anbau(2012, 1, 1, QStringLiteral("Feld"), 1, 999999, 1);
    EinstellungSpeichern(QStringLiteral("FQ"), QStringLiteral("EinstellungJahr"), QStringLiteral("2012"));
    // The reason the error carries speaks the message's language.
    const struct {
        std::int16_t sprache;
        const char* meldung;
    } faelle[] = {
        {1, "Die Flächen und der Viehbestand des Jahres 2012 können nicht berechnet werden.\n\nZu einem Anbau des "
            "Jahres 2012 fehlt die Kultur."},
        {2, "The areas and the livestock of the year 2012 cannot be calculated.\n\nA cropping record of the year "
            "2012 lacks its crop."},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.sprache);
        // Set before the window is opened, as its texts are translated on loading.
        Sprache = fall.sprache;
        akexport& f = oeffnen();
        // A value is put in first, so that the empty field afterwards proves it was cleared and
        // not merely never filled.
        f.txtnutzflaeche.setValue(Variant(7.0));
        driver.focus(f.cbojahr);
        driver.focus(f.txtarbeitskreisnummer);
        EXPECT_EQ(f.txtnutzflaeche.text(), QString());
        EXPECT_EQ(f.txtviehbestand.text(), QString());
        EXPECT_EQ(driver.lastBox().prompt, QString::fromUtf8(fall.meldung));
        f.Unload();
    }
    // The language is program-wide state that outlives the window, so it goes back to German here.
    Sprache = 1;
}

TEST_F(akexportTest, ANumberMustBeDigitsAndAnAreaWithinRangeOrNothingIsStoredOrExported)
{
    akexport& f = oeffnen();
    // The first two cases fail on the first number, once for blanks alone and once for a letter.
    // The third has a valid first number, so that the check gets as far as the second.
    const struct {
        const char* ak;
        const char* tn;
        const char* meldung;
    } faelle[] = {
        {"   ", "345", "Sie haben eine ungültige Arbeitskreisnummer eingegeben.\n\nDie Nummer muss mindestens aus einer Ziffer bestehen."},
        {"12a", "345", "Sie haben eine ungültige Arbeitskreisnummer eingegeben.\n\nDie Nummer muss mindestens aus einer Ziffer bestehen."},
        {"12", "3/5", "Sie haben eine ungültige Teilnehmernummer eingegeben.\n\nDie Nummer muss mindestens aus einer Ziffer bestehen."},
    };
    for (const auto& fall : faelle) {
        driver.editText(f.txtarbeitskreisnummer, QString::fromUtf8(fall.ak));
        driver.editText(f.txtteilnehmernummer, QString::fromUtf8(fall.tn));
        driver.clearBoxes();
        driver.click(f.cmdOK);
        ASSERT_GE(driver.boxCount(), 1) << fall.ak;
        EXPECT_EQ(driver.lastBox().prompt, QString::fromUtf8(fall.meldung));
        EXPECT_EQ(driver.lastBox().title, HinweisTitel);
        EXPECT_TRUE(f.cmdOK.enabled());
        // The second character tells the cases apart: "3/5" has '/' there and "345" has '4'. The
        // focus must land on the field the message is about.
        EXPECT_EQ(f.activeControl(), fall.tn[1] == '/' ? static_cast<Control*>(&f.txtteilnehmernummer)
                                                                   : static_cast<Control*>(&f.txtarbeitskreisnummer));
    }
    // In the third case the first number was valid and still must not have been stored: both
    // numbers are checked before either is written.
    EXPECT_TRUE(wert(QStringLiteral("Select AKNummer from Allgemein")).toString().trimmed().isEmpty());
    EXPECT_FALSE(QDir(folders.programDir()).entryList({QStringLiteral("export_*")}).size() > 0);

    // 1.000.000,00 is refused by the field; the value before stays.
    driver.editText(f.txtteilnehmernummer, QStringLiteral("345"));
    EXPECT_EQ(zuGrosseFlaeche(f), QStringLiteral("Sie haben eine ungültige Fläche eingegeben.\n\n"
                                                 "Geben Sie eine Fläche zwischen 0 und 999.999,99 ein."));
    EXPECT_NE(f.txtnutzflaeche.value().toDouble(), 1000000.0);
}

TEST_F(akexportTest, OkStoresTheNumbersRunsTheExportOnceAndOffersToClose)
{
    testbetriebFuellen();
    EinstellungSpeichern(QStringLiteral("FQ"), QStringLiteral("EinstellungJahr"), QStringLiteral("2012"));
    aendern(QStringLiteral("Select * from Allgemein"), {{QStringLiteral("Email"), QStringLiteral("hof@beispiel.example")}});
    akexport& f = oeffnen();
    // Entering and leaving the year fills in its figures, which the export then takes from the
    // window.
    driver.focus(f.cbojahr);
    driver.focus(f.txtarbeitskreisnummer);
    // The blanks separate three uses of the number: the file name and the farm record take "12",
    // while the line inside the file keeps " 12 " as typed.
    driver.editText(f.txtarbeitskreisnummer, QStringLiteral(" 12 "));
    driver.editText(f.txtteilnehmernummer, QStringLiteral("345"));
    driver.editText(f.txtemail, QStringLiteral("anders@beispiel.example"));
    driver.chooseListEntry(f.cbosteuerstatus, 0);
    driver.clearBoxes();
    driver.click(f.cmdOK);

    const QString pfad = QDir(folders.programDir()).filePath(heutigeDatei());
    ASSERT_TRUE(QFileInfo::exists(pfad));
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("Die Datei: ") + pfad
                                           + QStringLiteral(" wird im Ordner der Flurantis erstellt."));
    EXPECT_EQ(driver.lastBox().title, InfoTitel);
    // The closing line is the last entry and also the selected one.
    EXPECT_EQ(f.lstprotokoll.list(f.lstprotokoll.listCount() - 1), QStringLiteral("Datei: ") + pfad + QStringLiteral(" erstellt"));
    EXPECT_EQ(f.lstprotokoll.listIndex(), f.lstprotokoll.listCount() - 1);
    // After a finished run OK stays disabled, so the same window cannot export a second time.
    EXPECT_FALSE(f.cmdOK.enabled());
    EXPECT_TRUE(f.cmddrucken.enabled());
    EXPECT_TRUE(f.cmdschliessen.enabled());
    EXPECT_EQ(f.cmdschliessen.caption(), QStringLiteral("&Schließen"));
    EXPECT_EQ(wert(QStringLiteral("Select AKNummer from Allgemein")).toString(), QStringLiteral("12"));
    EXPECT_EQ(wert(QStringLiteral("Select TNNummer from Allgemein")).toString(), QStringLiteral("345"));
    EXPECT_EQ(wert(QStringLiteral("Select Email from Allgemein")).toString(), QStringLiteral("hof@beispiel.example"));

    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    // The file is Windows-1252 with CR LF line ends; decoded as UTF-8, its umlauts would come out
    // wrong.
    const QStringList zeilen = os::decodeWindows1252(datei.readAll()).split(QStringLiteral("\r\n"));
    // A value stands on its own line between a tab and a semicolon, the address in single quotes
    // as well. Areas are written with a decimal point, 4.80, unlike the comma shown in the window.
    EXPECT_EQ(zeilen.mid(2, 4), (QStringList{"\t2012;", "\t345;", "\t 12 ;", "\t'anders@beispiel.example';"}));
    EXPECT_EQ(zeilen.value(7), QStringLiteral("\t0;"));
    EXPECT_EQ(zeilen.value(8), QStringLiteral("\t4.80;"));

    // Esc closes the window; the next opening shows the stored numbers and starts afresh.
    driver.pressKey(27);
    // loadedForm only looks for an open window; form, as used in oeffnen, would create one and
    // hide that Esc had closed it.
    EXPECT_EQ(driver.app().loadedForm<akexport>(), nullptr);
    akexport& neu = oeffnen();
    EXPECT_EQ(neu.txtarbeitskreisnummer.text(), QStringLiteral("12"));
    EXPECT_EQ(neu.txtemail.text(), QStringLiteral("hof@beispiel.example"));
    EXPECT_EQ(neu.lstprotokoll.listCount(), 0);
    EXPECT_TRUE(neu.cmdOK.enabled());
}

TEST_F(akexportTest, AFileThatCannotBeWrittenGivesOneMessageAndNoFile)
{
    // With valid numbers in the record the window opens ready for OK, so the run gets past the
    // number checks and reaches the writing of the file.
    aendern(QStringLiteral("Select * from Allgemein"), {{QStringLiteral("AKNummer"), QStringLiteral("12")},
                                                        {QStringLiteral("TNNummer"), QStringLiteral("345")}});
    akexport& f = oeffnen();
    // A folder that is not empty stands under the export's file name: the file cannot take its place, while the
    // program folder and its texts stay in reach.
    const QDate heute = QDate::currentDate();
    const QString name = Exportdateiname(QStringLiteral("12"), QStringLiteral("345"), heute.year(), heute.month(), heute.day());
    ASSERT_TRUE(QDir(folders.programDir()).mkpath(name + QStringLiteral("/belegt")));
    driver.clearBoxes();
    driver.click(f.cmdOK);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(QStringLiteral("Die Exportdatei '")));
    EXPECT_TRUE(driver.lastBox().prompt.contains(QStringLiteral("' kann nicht angelegt werden.\n\n")));
    EXPECT_EQ(driver.lastBox().title, FehlerTitel);
    // The protocol must not end with the success line when the file could not be put in place.
    EXPECT_FALSE(f.lstprotokoll.list(f.lstprotokoll.listCount() - 1).startsWith(QStringLiteral("Datei: ")));
    // The leading star and the hidden files also catch a leftover whose name has something before
    // "export_"; asking for files alone leaves out the folder that blocks the name.
    EXPECT_TRUE(QDir(folders.programDir()).entryList({QStringLiteral("*export_*")}, QDir::Files | QDir::Hidden).isEmpty());
}

// In English the window's fixed entries, a field message and the success speak English, while the export writes
// the values it stores: no conversion is "keine", the year 1900 in the file.
TEST_F(akexportTest, InEnglishTheEntriesAndMessagesAreTranslatedAndTheFileKeepsItsValues)
{
    testbetriebFuellen();
    EinstellungSpeichern(QStringLiteral("FQ"), QStringLiteral("EinstellungJahr"), QStringLiteral("2012"));
    Sprache = 2;
    akexport& f = oeffnen();
    // The translated entries keep their positions: 0 is still the net entry, and the default is
    // still its counterpart.
    EXPECT_EQ(f.cbosteuerstatus.list(0), QStringLiteral("net"));
    EXPECT_EQ(f.cbosteuerstatus.text(), QStringLiteral("gross"));
    EXPECT_EQ(f.cbooepul.list(3), QStringLiteral("none"));
    EXPECT_EQ(f.cboumstellung.text(), QStringLiteral("none"));
    driver.focus(f.cbojahr);
    driver.focus(f.txtarbeitskreisnummer);
    driver.editText(f.txtarbeitskreisnummer, QStringLiteral("12"));
    driver.editText(f.txtteilnehmernummer, QStringLiteral("345"));
    // The limit keeps its German number format in the English message as well.
    EXPECT_EQ(zuGrosseFlaeche(f), QStringLiteral("You have entered an invalid area.\n\nEnter an area between 0 and 999.999,99."));
    // The refused area has left its message in the driver; without clearing, the count of one
    // after the export would not hold. The refusal does not block the export, as the field kept
    // its earlier value.
    driver.clearBoxes();
    driver.click(f.cmdOK);

    const QString pfad = QDir(folders.programDir()).filePath(heutigeDatei());
    ASSERT_TRUE(QFileInfo::exists(pfad));
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("The file ") + pfad + QStringLiteral(" is created in the Flurantis folder."));
    EXPECT_EQ(f.lstprotokoll.list(f.lstprotokoll.listCount() - 1), QStringLiteral("File: ") + pfad + QStringLiteral(" created"));
    EXPECT_EQ(f.cmdschliessen.caption(), QStringLiteral("&Close"));
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QStringList zeilen = os::decodeWindows1252(datei.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("\t1900;")));
    Sprache = 1;
}

// A farm with a table the writer cannot read: the writer's one error, and then neither a file nor the message that
// it was made; the protocol says that it was not, and the window offers to close. A livestock table renamed by
// another program is one: the window warned that the year's figures cannot be computed, and the export fails
// although the livestock units are not its own rows.
struct Unlesbar {
    // The statement that damages the farm file before the window opens.
    const char* sql;
    // True where the damage also hits the figures of the year, so that a warning appears on
    // leaving the year, before OK is clicked.
    bool figurenGewarnt;
};
// GoogleTest finds this function through the namespace of Unlesbar and names a failing case by its
// SQL; without it the raw bytes of the struct would be printed.
void PrintTo(const Unlesbar& u, std::ostream* out) { *out << u.sql; }

class akexportUnlesbar : public akexportTest, public ::testing::WithParamInterface<Unlesbar> {};

TEST_P(akexportUnlesbar, AnExportThatFailsLeavesNoFileAndNoSuccessMessage)
{
    testbetriebFuellen();
    anfuegen(QStringLiteral("Vieh"), {{QStringLiteral("Jahr"), 2012}, {QStringLiteral("stück2"), 10.0},
                                      {QStringLiteral("GVE1"), 1.0}});
    EinstellungSpeichern(QStringLiteral("FQ"), QStringLiteral("EinstellungJahr"), QStringLiteral("2012"));
    aendern(QStringLiteral("Select * from Allgemein"), {{QStringLiteral("AKNummer"), QStringLiteral("12")},
                                                        {QStringLiteral("TNNummer"), QStringLiteral("345")}});
    // The damage comes after the rows are written, because the insert above still needs the table
    // Vieh under its own name.
    roh(GetParam().sql);
    akexport& f = oeffnen();
    driver.clearBoxes();
    driver.focus(f.cbojahr);
    driver.focus(f.txtemail);
    // The figures do not read the table of the first case, so it gives no box; the renamed
    // livestock table gives exactly one.
    ASSERT_EQ(driver.boxCount(), GetParam().figurenGewarnt ? 1 : 0);
    if (GetParam().figurenGewarnt)
        EXPECT_TRUE(driver.lastBox().prompt.startsWith(
            QStringLiteral("Die Flächen und der Viehbestand des Jahres 2012 können nicht berechnet werden.")));
    // Removes the warning of the second case, so that the next count covers the export alone.
    driver.clearBoxes();
    driver.click(f.cmdOK);
    // Exactly one box: the error must not be followed by a success message or by a second report
    // of the same failure.
    ASSERT_EQ(driver.boxCount(), 1) << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("Fehler 3078 beim Export."));
    EXPECT_EQ(driver.lastBox().title, FehlerTitel);
    EXPECT_TRUE(QDir(folders.programDir()).entryList({QStringLiteral("export_*")}).isEmpty());
    const QString pfad = QDir(folders.programDir()).filePath(heutigeDatei());
    ASSERT_GT(f.lstprotokoll.listCount(), 0);
    EXPECT_EQ(f.lstprotokoll.list(f.lstprotokoll.listCount() - 1),
              QStringLiteral("Die Datei ") + pfad + QStringLiteral(" wurde nicht erstellt."));
    // Looks through the whole list, since a success line followed by the failure line would pass a
    // check of the last entry.
    for (int i = 0; i < f.lstprotokoll.listCount(); ++i)
        EXPECT_FALSE(f.lstprotokoll.list(i).startsWith(QStringLiteral("Datei: ")));
    // The run has started and failed, so the window ends as after a success: OK disabled, the
    // other button offering to close, and the protocol ready to print.
    EXPECT_FALSE(f.cmdOK.enabled());
    EXPECT_EQ(f.cmdschliessen.caption(), QStringLiteral("&Schließen"));
    EXPECT_TRUE(f.cmddrucken.enabled());
}

INSTANTIATE_TEST_SUITE_P(Farm, akexportUnlesbar,
                         ::testing::Values(Unlesbar{"DROP TABLE [Maßnahmendünger]", false},
                                           Unlesbar{"ALTER TABLE Vieh RENAME TO Viehbestand", true}));

// Numbers that cannot be stored (a farm file that refuses the write, a farm without its record) stop OK before the
// export: the store's message, no file, and the window as it was, with OK for another try.
TEST_F(akexportTest, NumbersThatCannotBeStoredExportNothing)
{
    // The trigger aborts an update of the record; the DELETE leaves no record to update. Both must
    // lead to the same message and the same untouched window.
    const char* schaeden[] = {
        "CREATE TRIGGER sperre BEFORE UPDATE ON Allgemein BEGIN SELECT RAISE(ABORT, 'gesperrt'); END",
        "DELETE FROM Allgemein",
    };
    // The returned handle lives until the end of the test and so spans both cases.
    const Database triggerfaehig = TriggerAusfuehren(betriebsdatei);
    // The cases build on each other: the trigger is still there when the second statement runs,
    // but it fires only before an UPDATE and does not hinder the DELETE.
    for (const char* schaden : schaeden) {
        roh(schaden);
        akexport& f = oeffnen();
        // Valid numbers, so that OK passes its checks and the failure comes from storing them.
        driver.editText(f.txtarbeitskreisnummer, QStringLiteral("12"));
        driver.editText(f.txtteilnehmernummer, QStringLiteral("345"));
        driver.clearBoxes();
        driver.click(f.cmdOK);
        ASSERT_EQ(driver.boxCount(), 1) << schaden;
        EXPECT_TRUE(driver.lastBox().prompt.startsWith(QStringLiteral("Beim Speichern in die Tabelle 'Allgemein'")))
            << driver.lastBox().prompt.toStdString();
        EXPECT_EQ(driver.lastBox().title, FehlerTitel);
        EXPECT_TRUE(QDir(folders.programDir()).entryList({QStringLiteral("export_*")}).isEmpty()) << schaden;
        // An empty protocol shows that the export never began; a run that fails later leaves
        // entries in it.
        EXPECT_EQ(f.lstprotokoll.listCount(), 0) << schaden;
        EXPECT_TRUE(f.cmdOK.enabled());
        // The caption turns to "&Schließen" only after a run, so "&Abbrechen" shows that the
        // window still counts as unused.
        EXPECT_EQ(f.cmdschliessen.caption(), QStringLiteral("&Abbrechen"));
        f.Unload();
    }
}

TEST_F(akexportTest, EnterWalksTheInputsToOkWhenItMovesOn)
{
    EnterAlsTab = 1;
    akexport& f = oeffnen();
    // The expected order of the focus, from the year to OK; a new input field in the window needs
    // its place in this list.
    Control* kette[] = {&f.cbojahr, &f.txtarbeitskreisnummer, &f.txtteilnehmernummer, &f.txtemail,
                        &f.cbosteuerstatus, &f.txtnutzflaeche, &f.txtackerflaeche, &f.txtgruenlandflaeche,
                        &f.txtviehbestand, &f.cbooepul, &f.txterzeugergemeinschaft, &f.cboumstellung, &f.cmdOK};
    driver.editText(f.txtarbeitskreisnummer, QStringLiteral("1"));
    driver.editText(f.txtteilnehmernummer, QStringLiteral("2"));
    driver.focus(f.cbojahr);
    // Twelve presses for thirteen controls: the last one moves the focus onto OK, and none is sent
    // to OK itself. The assertion stops at the first wrong step and prints its index.
    for (size_t i = 0; i + 1 < std::size(kette); ++i) {
        ASSERT_EQ(f.activeControl(), kette[i]) << i;
        driver.pressKey(13);
    }
    EXPECT_EQ(f.activeControl(), &f.cmdOK);
}

} // namespace
} // namespace fq::test
