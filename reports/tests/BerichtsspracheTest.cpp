// The shipped report projects print in the program's language: every word they print has its text in each language,
// every caption and text still fits its column there, and a report run from the tree prints the language's words
// in the preview and the spreadsheet, while a user's changed copy and the authority's record sheets print as saved.

#include "reports/AusBaum.h"
#include "reports/Berichtssprache.h"
#include "reports/masterdata/Stammdatenbericht.h"
#include "reports/tests/support/BerichteTest.h"
#include "resources/texts/tests/TextKeys.h"

#include "platform/pages/PageRender.h"
#include "platform/report/ProjectTexts.h"
#include "platform/report/ReportLayout.h"
#include "ui/Globals.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace fq::test {
namespace {

QStringList mitgelieferteProjekte()
{
    return QDir(sourceDir() + QStringLiteral("/resources/reports"))
        .entryList({QStringLiteral("*.lst"), QStringLiteral("*.lbl")}, QDir::Files, QDir::Name);
}

// Texts that read alike in every language: units, nutrients, programme names and the date mask.
bool ueberallGleich(const QString& text)
{
    static const QRegularExpression zeichen(
        QStringLiteral("^((ha|kg|m²|h|N|P|K|P2O5|K2O|MgO|CC|ÖPUL|EC|dd\\.mm\\.yyyy)(?=[\\s%€/:.]|$)|[\\s%€/:.])*$"));
    return zeichen.match(text).hasMatch();
}

TEST(Berichtssprache, EveryWordAShippedProjectPrintsHasItsTextInEveryLanguage)
{
    TextKeys keys;
    ASSERT_TRUE(keys.error().isEmpty()) << keys.error().toStdString();
    int projekte = 0;
    for (const QString& name : mitgelieferteProjekte()) {
        if (AusBaum::Aufzeichnungsblatt(name))
            continue;
        ++projekte;
        report::ReportProject projekt;
        QString fehler;
        ASSERT_TRUE(projekt.load(sourceDir() + QStringLiteral("/resources/reports/") + name, &fehler))
            << fehler.toStdString();
        for (const QString& text : report::translatableProjectTexts(projekt))
            if (!ueberallGleich(text))
                EXPECT_TRUE(keys.hasAllLanguages(Berichtstextformular, text, QString(), QString()))
                    << name.toStdString() << ": \"" << text.toStdString() << "\"";
    }
    EXPECT_GE(projekte, 55);
}

TEST(Berichtssprache, TheRecordSheetsAreTheReportsOfTheProgrammeGroups)
{
    for (const char* blatt : {"UBAG_Schlagblatt.lst", "IP_Schlagblatt.lst", "GW2010_Schlagblatt.lst",
                              "GW2010N_Planung.lst", "CCSchlagblatt_Schlagblatt.lst"})
        EXPECT_TRUE(AusBaum::Aufzeichnungsblatt(QString::fromUtf8(blatt))) << blatt;
    for (const char* liste : {"Schlagblatt.lst", "Hitliste_Liste_Kulturen.lst", "Stamm_Basisdaten_Kulturen.lst",
                              "Lagerbestand_Lagerstellen.lst", "Deckungsbeitrag_Liste_Schläge.lst"})
        EXPECT_FALSE(AusBaum::Aufzeichnungsblatt(QString::fromUtf8(liste))) << liste;
}

// Half a tenth of a millimetre of rounding in the measure is no cut.
constexpr double Spiel = 0.05;

// What of a document does not stand whole in its box: a text cut at the box's edge, or a word of a wrapped text
// wider than its column (it would break inside the word).
QStringList nichtPassend(const PageDocument& dokument)
{
    QStringList texte;
    for (const Page& seite : dokument.pages)
        for (const PageItem& item : seite.items) {
            const auto* t = std::get_if<TextRun>(&item);
            // A sample value the project cannot compute with (a number where it reads a date) is no text of it.
            if (!t || t->text.startsWith(QLatin1String("#FEHLER")))
                continue;
            if (!t->wordWrap) {
                if (t->clip && textWidthMm(t->font, t->text) > t->box.width() + Spiel)
                    texte << t->text;
                continue;
            }
            for (const QString& wort : t->text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                if (textWidthMm(t->font, wort) > t->box.width() + Spiel)
                    texte << t->text;
        }
    return texte;
}

// Each table of the project (its children too) fed records whose every name holds 0, 1, 2 and 3: captions, group
// headers and footers and the lines whose conditions a small number meets.
PageDocument probedruck(const report::ReportProject& projekt)
{
    report::Values felder;
    report::ReportLayout layout(projekt, felder, felder);
    std::function<void(const report::ReportTable&)> tabelle = [&](const report::ReportTable& t) {
        for (int wert = 0; wert <= 3; ++wert) {
            for (const QString& name : report::usedNames(projekt))
                felder.insert(name, Variant(double(wert)));
            layout.addRecord(t);
        }
        for (const report::ReportTable& kind : t.children)
            tabelle(kind);
        layout.closeTable(t);
    };
    for (const report::ReportElement& e : projekt.body)
        if (const auto* t = std::get_if<report::ReportTable>(&e))
            tabelle(*t);
    return layout.finish();
}

class Berichtssprachen : public BerichteTest {
protected:
    ~Berichtssprachen() override { Sprache = 1; }
};

TEST_F(Berichtssprachen, EveryShippedProjectsWordsFitTheirColumnsInEveryLanguage)
{
    for (const QString& name : mitgelieferteProjekte()) {
        if (AusBaum::Aufzeichnungsblatt(name))
            continue;
        mitgeliefertesProjekt(name);
        const QString pfad = QDir(folders.programFile(QStringLiteral("Reporte"))).filePath(name);
        for (std::int16_t sprache = 1; sprache <= 5; ++sprache) {
            SCOPED_TRACE(name.toStdString() + " in language " + std::to_string(sprache));
            Sprache = sprache;
            report::ReportProject projekt;
            QString fehler;
            ASSERT_TRUE(projekt.load(pfad, &fehler)) << fehler.toStdString();
            BerichtInSprache(projekt, pfad);
            const PageDocument probe = probedruck(projekt);
            EXPECT_EQ(nichtPassend(probe).join(QLatin1String(" | ")).toStdString(), "");
        }
    }
}

class BerichtAusDemBaum : public BerichteTest {
protected:
    BerichtAusDemBaum() : BerichteTest(Vorlage::Demobetrieb)
    {
        StammdatenberichteEinrichten();
        mitgeliefertesProjekt(QStringLiteral("Stamm_Basisdaten_Kulturen.lst"));
    }
    ~BerichtAusDemBaum() override { Sprache = 1; }

    // The crops list of the sample farm from the tree: the preview's texts (0) or the spreadsheet's cells (4).
    QStringList kulturenliste(int aktion)
    {
        baumknotenWaehlen(QStringLiteral("Kulturen"));
        auto* f = dynamic_cast<Stammdatenbericht*>(app().findForm(AusBaum::Berichtsformular(QStringLiteral("Kulturen"))));
        EXPECT_NE(f, nullptr);
        if (!f)
            return {};
        aktionWaehlen(*f, aktion);
        EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
        driver.clearBoxes();
        return ausgabetexte(aktion);
    }
    QString projektdatei() const
    {
        return QDir(folders.programFile(QStringLiteral("Reporte"))).filePath(QStringLiteral("Stamm_Basisdaten_Kulturen.lst"));
    }
};

TEST_F(BerichtAusDemBaum, TheCropsListPrintsTheLanguagesWordsInThePreviewAndTheSpreadsheet)
{
    const QStringList deutsch = kulturenliste(0);
    EXPECT_TRUE(deutsch.contains(QStringLiteral("Nr. Bezeichnung Kurz Erntegut Ernterückstand EC-Gruppe Code")))
        << deutsch.join(QLatin1Char('|')).toStdString();
    Sprache = 2;
    const QStringList vorschau = kulturenliste(0);
    const QString zeilen = vorschau.join(QLatin1Char('|'));
    EXPECT_TRUE(vorschau.contains(QStringLiteral("Crops Demobetrieb"))) << zeilen.toStdString();
    EXPECT_TRUE(vorschau.contains(QStringLiteral("No. Name Short Harv. product Crop residue EC group Code")));
    EXPECT_TRUE(zeilen.endsWith(QStringLiteral("   Page 1 of 1")));
    EXPECT_EQ(abgeschnitteneTexte(ui.letzteVorschau).join(QLatin1String(" | ")).toStdString(), "");
    // The farm's own names stay as the farm holds them.
    EXPECT_TRUE(vorschau.contains(QStringLiteral("1 Winterweizen WW Weizen Korn Getreidestroh Getreide  ")));
    const QStringList zellen = kulturenliste(4);
    EXPECT_TRUE(zellen.contains(QStringLiteral("Harv. product"))) << zellen.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(zellen.contains(QStringLiteral("Erntegut")));
}

TEST_F(BerichtAusDemBaum, AChangedCopyOfAShippedProjectPrintsAsItWasSaved)
{
    QFile datei(projektdatei());
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    QByteArray inhalt = datei.readAll();
    datei.close();
    inhalt.replace("\"Kurz\"", "\"Kürzel\"");
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    datei.write(inhalt);
    datei.close();
    EXPECT_FALSE(MitgeliefertesProjekt(projektdatei()));

    Sprache = 2;
    const QStringList vorschau = kulturenliste(0);
    EXPECT_TRUE(vorschau.contains(QStringLiteral("Nr. Bezeichnung Kürzel Erntegut Ernterückstand EC-Gruppe Code")))
        << vorschau.join(QLatin1Char('|')).toStdString();
}

// Every master-data list of the sample farm, each of its projects, from the tree to the preview in every language:
// nothing cut at a column's edge.
TEST_F(BerichtAusDemBaum, EveryMasterDataListFitsItsColumnsInEveryLanguage)
{
    for (const QString& p : QDir(sourceDir() + QStringLiteral("/resources/reports"))
                                .entryList({QStringLiteral("Stamm_*.lst")}, QDir::Files))
        if (p != QStringLiteral("Stamm_Basisdaten_Kulturen.lst"))
            mitgeliefertesProjekt(p);
    for (std::int16_t sprache = 1; sprache <= 5; ++sprache) {
        Sprache = sprache;
        for (const Stammdatenliste& liste : fq::Stammdatenlisten()) {
            const QString knoten = QString::fromUtf8(liste.knoten);
            baumknotenWaehlen(knoten);
            auto* f = dynamic_cast<Stammdatenbericht*>(app().findForm(AusBaum::Berichtsformular(knoten)));
            ASSERT_NE(f, nullptr) << liste.knoten;
            for (int projekt = 0; projekt < f->cboLLFilter.listCount(); ++projekt) {
                driver.chooseListEntry(f->cboLLFilter, projekt);
                SCOPED_TRACE(std::to_string(sprache) + " " + f->cboLLFilter.text().toStdString());
                aktionWaehlen(*f, 0);
                driver.clearBoxes();
                EXPECT_EQ(abgeschnitteneTexte(ui.letzteVorschau).join(QLatin1String(" | ")).toStdString(), "");
            }
        }
    }
}

} // namespace
} // namespace fq::test
