// The print button of a record report and the runs behind it, with a fixture report window.

#include "reports/Berichtsfenster.h"
#include "reports/Berichtskatalog.h"
#include "reports/Berichtsuebergabe.h"
#include "reports/tests/support/BerichteTest.h"
#include "data/Datenquellen.h"
#include "data/Datenzugriff.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <QDate>
#include <QJsonDocument>
#include "platform/pages/PageRender.h"
#include <QDir>
#include <QFile>

namespace fq::test {
namespace {

// Clicks the print button of two fixture report windows and checks what each run left behind: the
// passes asked for, the counters in ui, the message boxes, the engine's state and the exported
// files. A record report is driven through DatenAufbereiten with the mode of the pass, a query
// report through ZeilenOeffnen and then Zeilenwerte for its rows. The fixture writes this project
// before a window is shown, and the tests set their knobs before they click. The window, ui and
// the engine live on between clicks of one test, so a test that clicks again clears what it wants
// to count afresh.
const char* const Testprojekt = R"({
  "format": "flurantis-report", "version": 1, "kind": "list", "title": "Testliste",
  "pageHeader": [ { "text": "\"Betrieb \" & Allgemein.Betriebname" } ],
  "body": [ { "type": "table", "name": "Liste", "lines": [ { "columns": [
      { "caption": "Name", "text": "Datenzeile.Name", "width": 60 },
      { "caption": "Wert", "text": "Datenzeile.Wert", "width": 30, "align": "right", "format": "0.0" } ] } ] } ]
})";

// A record report as every list report is one: a sample record, then its records with their percentages.
class AusTestliste : public Berichtsfenster {
public:
    explicit AusTestliste(Application& app) : Berichtsfenster(app, QStringLiteral("AusTestliste"), Berichtsart{})
    {
        setLayout(Druckbereich());
    }

    // Knobs a test sets before it clicks: how many live records there are, and in which pass the
    // window finds nothing or fails. The sample pass writes one record whatever datensaetze holds.
    int datensaetze = 3;
    bool leerImTest = false;
    bool leerImLive = false;
    bool fehlerImLive = false;
    // The modes in the order the run asked for them. The list grows from click to click until a
    // test clears it.
    QStringList paesse;

    // Every mode but "TestUebergabe" counts as live. The mode is noted before anything can go
    // wrong, so a pass that fails or finds nothing still shows in paesse.
    void DatenAufbereiten(const QString& modus) override
    {
        paesse << modus;
        const bool test = modus == QLatin1String("TestUebergabe");
        if (!test && fehlerImLive)
            raise(94);
        if ((test && leerImTest) || (!test && leerImLive)) {
            app().MsgBox(TextHolen(QStringLiteral("AusBaum"), QStringLiteral("Allgemein"), QString(),
                                   QStringLiteral("Datensatz")),
                         msg::Critical, FehlerTitel);
            // This flag is how a pass reports that it wrote nothing. The message has been shown by
            // then, which is why the tests expect exactly one box for such a run.
            KeineDaten = 1;
            return;
        }
        // With datensaetze = 3 the live pass writes "Zeile 1" to "Zeile 3" with 1.5, 3.0 and 4.5
        // and reports 33, 67 and 100 percent; the sample pass writes "Zeile 1" alone.
        for (int i = 1; i <= (test ? 1 : datensaetze); ++i) {
            LLFortschritt(app(), test ? 100 : LLProzent(i, datensaetze));
            LLWertDefinieren(app(), 4, true, QStringLiteral("Datenzeile.Name"), 0, 0, QStringLiteral("Zeile %1").arg(i));
            LLWertDefinieren(app(), 1, true, QStringLiteral("Datenzeile.Wert"), i * 1.5);
            // Prints the values defined just above, so both definitions have to come first.
            LLDatensatzDrucken(app());
        }
    }
};

// A query report as the ranking list is one: rows of datLL1, its own columns per row, several passes.
class AusTestzeilen : public Berichtsfenster {
public:
    // Goes under the same report name as AusTestliste and so prints with the same project;
    // Berichtslauf::Zeilen makes the run walk rows instead of calling for record passes.
    explicit AusTestzeilen(Application& app)
        : Berichtsfenster(app, QStringLiteral("AusTestliste"), Berichtsart{false, Berichtslauf::Zeilen})
    {
        setLayout(Druckbereich());
    }
    std::int16_t passes = 0;
    // Handed out by Zeilenspalten(): whether the window defines the columns of each row itself.
    bool eigeneSpalten = true;
    std::vector<int> zeilen;

    // Binds the host's datLL1, whose rows the run then walks. The order by nummer keeps the
    // sequence of the rows fixed.
    void ZeilenOeffnen() override
    {
        DatenOeffnen("Lagerstellen", Berichtshost(app()).datLL1,
                     "Select nummer, bezeichnung from Lagerstellen order by nummer", "load", -1, 0);
    }
    // Builds its values from the row number alone, so row 3 prints "Rang 3" and 3. Every call is
    // noted, the one for the sample definitions too.
    void Zeilenwerte(int zeile) override
    {
        zeilen.push_back(zeile);
        LLWertDefinieren(app(), 4, true, "Datenzeile.Name", 0, 0, QStringLiteral("Rang %1").arg(zeile));
        LLWertDefinieren(app(), 1, true, "Datenzeile.Wert", zeile);
    }
    bool Zeilenspalten() const override { return eigeneSpalten; }
    std::int16_t Durchlaeufe() const override { return passes; }
};

class Berichtslauf : public BerichteTest {
protected:
    // The project has to lie in the folder before the first window is shown, because the window's
    // list is filled by the time formular() returns.
    Berichtslauf() { projektAnlegen(QStringLiteral("Testliste_Einfach.lst"), QString::fromUtf8(Testprojekt)); }

    // Shows the window on first use and hands back the same one afterwards, so knobs and paesse
    // set through one call are seen by the next.
    AusTestliste& formular()
    {
        AusTestliste& f = app().form<AusTestliste>();
        if (!f.visible())
            f.Show();
        return f;
    }

    // The tag selects the action and must be set before the click: 0 previews, 1 prints, 2 opens
    // the designer, 3 asks for options and then previews, 4 writes a spreadsheet, 5 a PDF, and 7
    // ends after the check pass.
    void drucken(const QString& tag)
    {
        formular().cmdLL.setTag(tag);
        driver.click(formular().cmdLL);
    }

    QString heute() const { return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")); }
    // Only names the folder. Exportordner() of the program makes it as well, so the tests can use
    // this path to see whether it exists yet.
    QString exportordner() const { return folders.programFile(QStringLiteral("Exporte")); }
};

TEST_F(Berichtslauf, EachActionReachesItsOutput)
{
    struct Fall {
        const char* tag;
        QStringList paesse;
        int vorschauen, gedruckt, optionen;
        bool designer;
        const char* datei;   // the export written, "" for none
    };
    // The first pass checks for data before the engine is started, the second defines the sample
    // values inside the job, and the third writes the records.
    const QStringList drei{"TestUebergabe", "TestUebergabe", "Live"};
    // The designer needs the sample's names only; live records are asked for when its own preview
    // is called.
    const QStringList zwei{"TestUebergabe", "TestUebergabe"};
    const Fall faelle[] = {
        {"0", drei, 1, 0, 0, false, ""},
        {"1", drei, 0, 1, 0, false, ""},
        {"2", zwei, 0, 0, 0, true, ""},
        {"3", drei, 1, 0, 1, false, ""},
        {"4", drei, 0, 0, 0, false, "xlsx"},
        {"5", drei, 0, 0, 0, false, "PDF"},
        {"7", {"TestUebergabe"}, 0, 0, 0, false, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.tag);
        // One window serves all rounds, so the counters and the passes of the previous action must
        // go before the next click.
        ui = Aufzeichnung();
        formular().paesse.clear();
        drucken(QString::fromLatin1(f.tag));
        // The last box is read only if there is one; the text makes an unexpected message visible
        // in the failure.
        EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt : QString()).toStdString();
        EXPECT_EQ(formular().paesse, f.paesse);
        EXPECT_EQ(ui.vorschauen, f.vorschauen);
        EXPECT_EQ(ui.gedruckt, f.gedruckt);
        EXPECT_EQ(ui.optionen, f.optionen);
        EXPECT_EQ(!ui.designerProjekt.isEmpty(), f.designer);
        // Whatever the run opened it must have closed again, for each action alike.
        EXPECT_EQ(ui.geoeffnet, ui.geschlossen);
        EXPECT_FALSE(engine().isJobRunning());
        // An empty string starts with the terminating zero and so stands for "no file". For "xlsx"
        // on 8 May 2015 the name would be Testliste_Einfach_08.05.2015.xlsx; the case of the
        // ending, as in "PDF", is part of the expectation.
        if (*f.datei) {
            const QString datei = QDir(exportordner()).filePath(QStringLiteral("Testliste_Einfach_") + heute()
                                                                + QLatin1Char('.') + QString::fromLatin1(f.datei));
            EXPECT_TRUE(QFile::exists(datei));
            EXPECT_EQ(ui.dateien, QStringList{datei});
        } else {
            EXPECT_TRUE(ui.dateien.isEmpty());
        }
        EXPECT_EQ(app().screen().mousePointer(), pointer::Default);
    }
    // The preview showed the live records under the farm's name, the designer got the sample's names.
    EXPECT_EQ(LLProjektPfad, QDir(folders.programFile("Reporte")).filePath("Testliste_Einfach.lst"));
}

TEST_F(Berichtslauf, ThePreviewShowsTheLiveRecordsWithTheirPercentages)
{
    formular().datensaetze = 8;
    drucken(QStringLiteral("0"));
    ASSERT_EQ(ui.vorschauen, 1);
    const QStringList texte = vorschautexte();
    EXPECT_TRUE(texte.contains(QStringLiteral("Zeile 8")));
    // Record 8 holds 8 * 1.5 = 12, printed with the one decimal of the column's format and a
    // decimal comma.
    EXPECT_TRUE(texte.contains(QStringLiteral("12,0")));
    // The sample pass runs before the job: only the live records reach the progress box.
    EXPECT_EQ(ui.prozente, (std::vector<int>{12, 25, 38, 50, 62, 75, 88, 100}));

    struct Fall {
        int i, n, prozent;
    };
    // Halves round to the even neighbour: 1 of 8 is 12.5 and gives 12, while 3 of 8 is 37.5 and
    // gives 38. Rounding halves up would turn the first into 13.
    for (const Fall& f : {Fall{1, 3, 33}, Fall{2, 3, 67}, Fall{3, 3, 100}, Fall{1, 8, 12}, Fall{4, 8, 50},
                          Fall{3, 8, 38}, Fall{1, 1, 100}})
        EXPECT_EQ(LLProzent(f.i, f.n), f.prozent) << f.i << "/" << f.n;
}

TEST_F(Berichtslauf, NothingToPrintInTheCheckRunStopsBeforeTheEngine)
{
    formular().leerImTest = true;
    // Preview, designer and export share the check pass, so each must stop after it with its own
    // single message.
    for (const char* tag : {"0", "2", "4"}) {
        SCOPED_TRACE(tag);
        driver.clearBoxes();
        formular().paesse.clear();
        drucken(QString::fromLatin1(tag));
        EXPECT_EQ(driver.boxCount(), 1);
        EXPECT_EQ(formular().paesse, QStringList{"TestUebergabe"});
        EXPECT_EQ(formular().KeineDaten, 1);
    }
    EXPECT_EQ(ui.geoeffnet, 0);
    EXPECT_TRUE(ui.designerProjekt.isEmpty());
    // Not even the folder is made when there is nothing to export.
    EXPECT_FALSE(QDir(exportordner()).exists());
}

TEST_F(Berichtslauf, CancelledOptionsEndTheJobWithoutTheLivePass)
{
    ui.optionenAbbrechen = true;
    drucken(QStringLiteral("3"));
    // The options dialog comes after the sample definitions and before the live pass, so
    // cancelling leaves exactly two passes.
    EXPECT_EQ(formular().paesse, (QStringList{"TestUebergabe", "TestUebergabe"}));
    EXPECT_EQ(ui.optionen, 1);
    EXPECT_EQ(ui.vorschauen, 0);
    EXPECT_EQ(ui.geoeffnet, 1);
    EXPECT_EQ(ui.geschlossen, 1);
    EXPECT_FALSE(engine().isJobRunning());
    // Cancelling is no error: the result stays 0 and no box appears, though the job had been
    // opened and had to be closed.
    EXPECT_EQ(LLErgebnis, 0);
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(Berichtslauf, NothingFoundInTheLivePassEndsTheJobWithoutPreview)
{
    // The check pass still finds its sample record, so the run gets as far as the live pass and
    // has a started job to end.
    formular().leerImLive = true;
    drucken(QStringLiteral("0"));
    EXPECT_EQ(formular().paesse.size(), 3);
    EXPECT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(ui.vorschauen, 0);
    EXPECT_EQ(ui.geoeffnet, ui.geschlossen);
    EXPECT_FALSE(engine().isJobRunning());
}

// A page preview's "Als PDF speichern" starts in the exports' folder: on a fresh program folder, before the first
// export, it is there when asked for.
TEST_F(Berichtslauf, TheExportFolderIsMadeWhenAskedForBeforeTheFirstExport)
{
    ASSERT_FALSE(QDir(exportordner()).exists());
    EXPECT_EQ(QDir::cleanPath(Exportordner()), QDir::cleanPath(exportordner()));
    EXPECT_TRUE(QDir(exportordner()).exists());
}

TEST_F(Berichtslauf, ExportsNameTheEntryAndMakeTheirFolder)
{
    ASSERT_FALSE(QDir(exportordner()).exists());
    drucken(QStringLiteral("5"));
    EXPECT_TRUE(QFile::exists(QDir(exportordner()).filePath("Testliste_Einfach_" + heute() + ".PDF")));

    const QString datum = QLatin1Char('_') + heute();
    // The leading "*** " is dropped, and the slash and the tab each become an underscore. Four
    // asterisks are not that prefix, so "**** x" further down keeps them.
    EXPECT_EQ(LLExportname(QStringLiteral("*** Liste/Jahr\tA")), QStringLiteral("Liste_Jahr_A") + datum);
    EXPECT_EQ(LLExportname(QStringLiteral("Lagerbestand_Gesamt")), QStringLiteral("Lagerbestand_Gesamt") + datum);
    EXPECT_EQ(LLExportname(QStringLiteral("**** x")), QStringLiteral("**** x") + datum);
}

TEST_F(Berichtslauf, AFaultOfTheEngineIsShownAndEndsTheStartedJob)
{
    // Called for its effect: the window must be shown while the project file still exists.
    formular();
    // The project went away after the list was filled.
    QFile::remove(QDir(folders.programFile("Reporte")).filePath("Testliste_Einfach.lst"));
    drucken(QStringLiteral("0"));
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(TextHolen("LL", "Fehler")));
    EXPECT_TRUE(driver.lastBox().prompt.contains(QStringLiteral("-10: ")));
    EXPECT_EQ(driver.lastBox().icon, MsgIcon::Critical);
    // The engine's status is kept as the result of the run and also stands in the message, as
    // "-10: ".
    EXPECT_EQ(LLErgebnis, -10);
    EXPECT_FALSE(engine().isJobRunning());
    EXPECT_EQ(app().screen().mousePointer(), pointer::Default);

    // A record writer that fails inside a started job: the job is dropped, its progress box closed.
    projektAnlegen(QStringLiteral("Testliste_Einfach.lst"), QString::fromUtf8(Testprojekt));
    driver.clearBoxes();
    ui = Aufzeichnung();
    formular().fehlerImLive = true;
    drucken(QStringLiteral("0"));
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.contains(QStringLiteral("94: ")));
    EXPECT_EQ(ui.geoeffnet, 1);
    EXPECT_EQ(ui.geschlossen, 1);
    EXPECT_EQ(ui.vorschauen, 0);
    EXPECT_FALSE(engine().isJobRunning());
}

TEST_F(Berichtslauf, TheDesignersPreviewRunsTheFormsPassesOnTheEditedProject)
{
    formular().datensaetze = 5;
    QStringList zeilen;
    // Starts with a text, so the check for an empty error at the end passes only if the hook ran
    // and the preview succeeded.
    QString fehler = QStringLiteral("nicht gerufen");
    // Runs while the designer is open. A failing ASSERT in here leaves only this lambda, so the
    // checks after the click still run.
    ui.imDesigner = [&](const report::DesignerContext& context) {
        ASSERT_TRUE(context.preview);
        EXPECT_EQ(context.reportFolders.value(0), folders.programFile("Reporte"));
        EXPECT_EQ(context.reportPrefix, QStringLiteral("Testliste"));
        report::ReportProject projekt;
        ASSERT_TRUE(projekt.fromJson(QJsonDocument::fromJson(Testprojekt).object(), nullptr));
        // The changed title exists only in this object, not in the file; finding it in the
        // document shows that the preview used the project handed to it.
        projekt.title = QStringLiteral("Ge\u00e4ndert");
        PageDocument dokument;
        QStringList probleme;
        fehler = context.preview(projekt, dokument, probleme);
        // the records' names are all defined (the fixture's window defines no farm variables)
        EXPECT_TRUE(probleme.filter(QStringLiteral("Datenzeile")).isEmpty()) << probleme.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(dokument.title, QStringLiteral("Ge\u00e4ndert"));
        for (const Page& p : dokument.pages)
            zeilen += pageTextLines(p);
    };
    drucken(QStringLiteral("2"));
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(fehler, QString());
    // Five lines match datensaetze, so the preview ran the live pass; the sample pass alone would
    // give one.
    EXPECT_EQ(zeilen.filter(QStringLiteral("Zeile ")).size(), 5) << zeilen.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(engine().isJobRunning());
    // the passes belong to the run: afterwards the engine offers none
    ui.imDesigner = {};
    // Opens the designer straight from the engine, with no run around it that could supply passes.
    engine().openDesigner(QStringLiteral("Design report"), ui.designerProjekt);
    EXPECT_FALSE(ui.designer.preview);
}

TEST_F(Berichtslauf, WithoutADesignerTheUserIsToldSo)
{
    ui.designerAntwort = report::status::NoDesigner;
    drucken(QStringLiteral("2"));
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, TextHolen("LL", "Designer", "", "NichtVorhanden"));
    // A missing designer is reported as information, not as a critical fault, while the result
    // still keeps the status.
    EXPECT_EQ(driver.lastBox().icon, MsgIcon::Information);
    EXPECT_EQ(LLErgebnis, report::status::NoDesigner);
}

TEST_F(Berichtslauf, AQueryReportPrintsItsRowsOncePerPassNumberingThemAfresh)
{
    // The template holds one store; three more make four rows.
    for (int i = 1; i <= 3; ++i)
        anfuegen("Lagerstellen", {{"nummer", Variant(std::int16_t(i))}, {"bezeichnung", Variant(QStringLiteral("L%1").arg(i))}});
    AusTestzeilen& f = app().form<AusTestzeilen>();
    f.Show();
    f.passes = 3;
    // The row and percentage lists below are written for exactly four rows.
    ASSERT_EQ(db.openRecordset("Select * from Lagerstellen")->RecordCount(), 4);
    f.eigeneSpalten = false;
    f.cmdLL.setTag("0");
    driver.click(f.cmdLL);
    EXPECT_EQ(driver.boxCount(), 0);
    // The sample definitions take row 1; each pass counts its rows from 1, its percentages from the start.
    EXPECT_EQ(f.zeilen, (std::vector<int>{1, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4}));
    // Progress counts the rows already done: row 1 of 4 reports 0 and row 4 reports 75, unlike the
    // record report, which ends at 100.
    EXPECT_EQ(ui.prozente, (std::vector<int>{0, 25, 50, 75, 0, 25, 50, 75, 0, 25, 50, 75}));
    ASSERT_EQ(ui.vorschauen, 1);
    EXPECT_EQ(vorschautexte().count("Rang 3"), 3);
    // Without its own columns the rows' fields are defined by the sample only.
    EXPECT_TRUE(engine().fields().contains("bezeichnung"));

    // No pass given counts as one, also in the caller's variable.
    std::int16_t durchlaeufe = 0;
    f.zeilen.clear();
    // Called directly, without the button. The variable goes in as 0 and comes back as 1.
    LLDruckenAnbauplanHitliste(app(), f, 4, "Rangliste", durchlaeufe);
    EXPECT_EQ(durchlaeufe, 1);
    // One call for the sample definitions and four for the rows of the single pass.
    EXPECT_EQ(f.zeilen.size(), 5u);
    // A name given by the caller is used as it stands, without the date that LLExportname appends.
    EXPECT_TRUE(QFile::exists(QDir(exportordner()).filePath("Rangliste.xlsx")));
}

TEST_F(Berichtslauf, TheReleaseOfTheFarmUnloadsTheHostWhichComesBackOnTheNextFarm)
{
    // This reference ends with the release below, which unloads the host; afterwards the host has
    // to be fetched anew.
    frmAus9& host = Berichtshost(app());
    EXPECT_EQ(host.datLL1.DatabaseName(), folders.dataFile(BetriebDatei));
    drucken(QStringLiteral("0"));
    ASSERT_TRUE(LLVerbindungen()[0].isOpen());
    DatenbankFreigeben(app());
    EXPECT_EQ(app().loadedForm<frmAus9>(), nullptr);
    EXPECT_FALSE(LLVerbindungen()[0].isOpen());

    // The host takes its database from this global when it is created, so the name must change
    // before Berichtshost is called again.
    BetriebDatei = QStringLiteral("Zweiter.0801");
    QFile::copy(folders.dataFile("Testbetrieb.0801"), folders.dataFile(BetriebDatei));
    EXPECT_EQ(Berichtshost(app()).datTemp1.DatabaseName(), folders.dataFile(BetriebDatei));
}

} // namespace
} // namespace fq::test
