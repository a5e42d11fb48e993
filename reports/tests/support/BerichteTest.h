#pragma once

#include <stdexcept>

// The ground of the report tests: a fresh program and data folder with the program's texts and a farm made from
// the master-data template, a test driver in place of the desktop, a main window for the docking rule, and a
// recording user interface in place of the engine's windows.

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "testsupport/Programmzustand.h"
#include "testsupport/TestDriver.h"
#include "platform/report/ReportEngine.h"
#include "reports/Berichtsfenster.h"
#include "reports/frmAus9.h"
#include "testsupport/TempFolders.h"

#include <gtest/gtest.h>

#include <functional>
#include <QString>
#include <QStringList>
#include <ostream>
#include <utility>
#include <vector>

namespace fq::test {

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// What the engine asked of its user interface.
class Aufzeichnung : public report::ReportUserInterface {
public:
    bool optionenAbbrechen = false;
    bool druckerDa = true;
    int designerAntwort = report::status::Ok;
    int geoeffnet = 0;
    int geschlossen = 0;
    int vorschauen = 0;
    int gedruckt = 0;
    int optionen = 0;
    std::vector<int> prozente;
    PageDocument letzteVorschau;
    PageDocument letzterDruck;
    QStringList dateien;
    QStringList geschrieben;   // the exports the status line names
    QString designerProjekt;
    report::DesignerContext designer;
    // What the designer does while it is open (its preview runs the form's passes then).
    std::function<void(const report::DesignerContext&)> imDesigner;

    void openProgress(const QString&, const QString&) override { ++geoeffnet; }
    bool updateProgress(const QString&, int percent) override
    {
        prozente.push_back(percent);
        return false;
    }
    void closeProgress() override { ++geschlossen; }
    bool choosePrintOptions(const QString&, report::PrintOptions&) override
    {
        ++optionen;
        return !optionenAbbrechen;
    }
    void showPreview(const PageDocument& document, const QStringList&) override
    {
        ++vorschauen;
        letzteVorschau = document;
    }
    bool printDocument(const PageDocument& document, const report::PrintOptions&) override
    {
        ++gedruckt;
        letzterDruck = document;
        return true;
    }
    void exportWritten(const QString& path) override { geschrieben << path; }
    void openFile(const QString& path) override { dateien << path; }
    int openDesigner(const QString&, const QString& projekt, const report::DesignerContext& context) override
    {
        designerProjekt = projekt;
        designer = context;
        if (imDesigner)
            imDesigner(context);
        return designerAntwort;
    }
    bool printerAvailable() const override { return druckerDa; }
};

// The program and data folder of a report test: globals, texts and the farm from `vorlage`.
void Berichtsumgebung(TempFolders& folders, Vorlage vorlage = Vorlage::Eingebaut);

// A shipped report project copied into the program folder's "Reporte".
void MitgeliefertesProjektAblegen(const TempFolders& folders, const QString& name);

// The main window the report windows dock in.
class Testhauptfenster : public Form {
public:
    explicit Testhauptfenster(Application& app) : Form(app, QStringLiteral("MDI0"))
    {
        setWidth(15000);
        setHeight(11000);
    }
};

class BerichteTest : public ::testing::Test {
protected:
    explicit BerichteTest(Vorlage vorlage = Vorlage::Eingebaut);
    ~BerichteTest() override;

    Application& app() { return driver.app(); }
    report::ReportEngine& engine() { return Berichtshost(app()).ListLabel1(); }

    // A project file of the program folder's "Reporte" (or of another folder).
    void projektAnlegen(const QString& name, const QString& inhalt, const QString& ordner = QString());
    // A shipped report project copied into the program folder.
    void mitgeliefertesProjekt(const QString& name);

    // Rows of the farm.
    Variant anfuegen(const QString& tabelle, const std::vector<std::pair<QString, Variant>>& werte);
    // The values of a row: `grund`, each replaced by the value of the same name in `werte`, and the others of
    // `werte` after them.
    static std::vector<std::pair<QString, Variant>> ergaenzt(std::vector<std::pair<QString, Variant>> grund,
                                                             const std::vector<std::pair<QString, Variant>>& werte);
    // The sample farm's grain maize kept in pieces (St, at the factor 1 it is delivered with): the harvest good and
    // its harvest lines of 2026 (the Hausacker's and the Feldkreuz's 110 per hectare). A piece has no weight: the
    // lines withdraw no nutrient.
    void koernermaisInStueck();
    Variant kulturAnlegen(int nummer, const QString& bezeichnung, const QString& kurz, int nutzungsart);
    void anbauAnlegen(int jahr, int feldstueck, const QString& bezeichnung, int teil, int frucht, double ha,
                      const Variant& kultur, int kulturnummer, const QString& kulturname,
                      const QString& codierung = QString(), int variante = 0);

    // The texts of the last preview, page by page, in the order they were placed.
    QStringList vorschautexte() const;
    // Each colon of `texte` that ends a word without the blank French sets before it (a colon within a word or a
    // figure, "10:30", "EPSG:4326", is none), with the words before it: empty where French typography holds.
    static QStringList ohneLeerzeichenVorDoppelpunkt(const QStringList& texte);
    // A record window's texts `texte` (read in French) and its printed preview, which names the farm's number: every
    // colon of them has its blank. Sets the language back to German.
    void franzoesischeDoppelpunktePruefen(Druckleiste& fenster, QStringList texte);
    // The names a project uses that the definitions so far leave undefined (its own sums left aside).
    QStringList undefinierteNamen(const QString& projekt);

    // The report window that the report tree's node `knoten` shows, opened as the user opens it.
    template <class F> F* ausDemBaum(const QString& knoten)
    {
        baumknotenWaehlen(knoten);
        return app().template loadedForm<F>();
    }
    void baumknotenWaehlen(const QString& knoten);
    // A year record's window (Jahresaufzeichnung) opened from its node, the year `jahr` chosen and read; a message
    // of the opening fails the test.
    template <class F> F& jahrAusDemBaum(const QString& knoten, int jahr)
    {
        F* f = ausDemBaum<F>(knoten);
        if (!f)
            throw std::runtime_error("no window opened from " + knoten.toStdString());
        for (const auto& box : driver.boxes())
            ADD_FAILURE() << "load: " << box.prompt.toStdString();
        f->cbojahr.setText(QString::number(jahr));
        f->Anzeigen();
        return *f;
    }
    // The entry of a list that shows `eintrag` (blanks around it aside: the field list right-aligns its numbers), or
    // -1.
    static int eintragIndex(const ListControl& liste, const QString& eintrag);
    // The user's choice of `aktion` in a report window's action list (0 preview, 1 print, 2 designer, 3 print
    // with options, 4 XLS, 5 PDF), which runs it at once; the print button when it carries that action already.
    void aktionWaehlen(Druckleiste& fenster, int aktion);
    // The texts of the document the last action made: the preview's or the printed document's runs, the text
    // pdftotext reads from the PDF, the cells of the XLSX sheet (numbers as the engine's regional text).
    QStringList ausgabetexte(int aktion);
    // The lines of the last preview, page by page under "--- n ---", the footer's print date as "TT.MM.JJJJ".
    QString seitentext() const;
    // Compares `text` line for line with the reference file (a path below the source folder); with
    // FQ_REFERENZ_NEU=1 it writes the file instead, after a change of the sample farm on purpose.
    void referenzVergleichen(const QString& text, const QString& referenz);
    // Moves the farm's plans, measures, livestock, manure transfers and fertiliser plans by `jahre` crop years,
    // the measures' and plans' dates with them, so that a sheet offered for an earlier programme's years prints the
    // sample farm's plans of today.
    void planjahreVerschieben(int jahre);
    // The farm's Bundesland as the farm window keeps it, which gives the farm's country and state ("Bayern":
    // "DE-BY"; "" the sample farm's Austria).
    void bundeslandSetzen(const QString& bundesland);
    // The farm's fertilisation check on (-1) or off (0), as the settings page stores it (Allgemein.Kontrolle3).
    void duengekontrolleSetzen(int schalter);
    // A text of today's sample farm with its years ("Erntejahr 2026", "15.04.2025") as the moved farm prints them.
    QString jahre(const char* heute) const;
    // A moved farm's text with its years taken back, to set it against a reference text of today's farm.
    QString ungeschoben(const QString& text) const;
    int verschoben = 0;   // the crop years the farm was moved by
    // The texts of a document that its cells cut off: runs clipped to a box narrower than the text on one line.
    static QStringList abgeschnitteneTexte(const PageDocument& dokument);
    // The texts of a document that a column narrower than the text breaks over two or more lines.
    static QStringList umbrocheneTexte(const PageDocument& dokument);
    // The texts of a document that a column breaks inside a word: a wrapped text with a word (its part up to a hyphen)
    // wider than its column.
    static QStringList imWortGebrocheneTexte(const PageDocument& dokument);
    // What is wrong with a document: the engine's problems of its job, every text that holds "#FEHLER", and
    // "kein Text" when it holds no text at all.
    QStringList ausgabefehler(const QStringList& texte);

    TempFolders folders;
    TestDriver driver;
    Aufzeichnung ui;
    Database db;
};

} // namespace fq::test
