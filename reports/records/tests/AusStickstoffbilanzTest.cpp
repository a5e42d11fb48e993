// The field-level nitrogen balance's window on the shipped sample farm, as a user runs it from the report tree: the
// crop years it offers, its printed balance (the reference text of 2026, the plots it names, the heads in five
// languages), its export with the question before an earlier pair is replaced and a failed write, and its texts.

#include "reports/records/AusCCNDuengung.h"
#include "reports/records/AusStickstoffbilanz.h"
#include "reports/records/tests/Schemapruefer.h"
#include "reports/tests/support/BerichteTest.h"
#include "platform/db/Connection.h"
#include "platform/os/FileSystem.h"
#include "platform/runtime/Conversions.h"
#include "resources/texts/tests/TextKeys.h"
#include "ui/Einstellungen.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace fq::test {
namespace {

const QString Referenzdatei = u"/reports/records/tests/Stickstoffbilanz_Demobetrieb_2026.txt"_s;

class Stickstoffbilanzfenster : public BerichteTest {
protected:
    Stickstoffbilanzfenster() : BerichteTest(Vorlage::Demobetrieb)
    {
        AufzeichnungenEinrichten();
        mitgeliefertesProjekt(u"Stickstoffbilanz_Aufzeichnung.lst"_s);
        EinstellungSpeichern("FQ", "EinstellungJahr", "2026");
    }

    AusStickstoffbilanz& fenster()
    {
        AusStickstoffbilanz* f = ausDemBaum<AusStickstoffbilanz>(u"Stickstoffbilanz"_s);
        EXPECT_NE(f, nullptr);
        for (const auto& box : driver.boxes())
            ADD_FAILURE() << "load: " << box.prompt.toStdString();
        return *f;
    }

    QString text(const char* element, const char* teil, const char* eigenschaft = "")
    {
        return TextHolen(u"AusStickstoffbilanz"_s, QString::fromUtf8(element), QString::fromUtf8(teil),
                         QString::fromUtf8(eigenschaft));
    }

    void allgemein(const QString& feld, const Variant& wert)
    {
        auto rs = db.openRecordset(u"SELECT * FROM Allgemein"_s);
        rs->Edit();
        rs->Fields(feld).setValue(wert);
        rs->Update();
    }
    void bio() { allgemein(u"ÖPULBio"_s, Variant(std::int16_t(-1))); }
};

// The balance is kept from the crop year 2023: the list offers 2023 to 2100, and a remembered 2022 chooses 2023.
TEST_F(Stickstoffbilanzfenster, TheYearListOffersTheCropYearsFrom2023)
{
    for (const auto& [gemerkt, gewaehlt] : {std::pair{"2022", "2023"}, std::pair{"2023", "2023"}, std::pair{"2026", "2026"}}) {
        SCOPED_TRACE(gemerkt);
        EinstellungSpeichern("FQ", "EinstellungJahr", gemerkt);
        AusStickstoffbilanz& f = fenster();
        ASSERT_EQ(f.cboJahr.listCount(), 2100 - 2023 + 1);
        EXPECT_EQ(f.cboJahr.list(0), u"2023"_s);
        EXPECT_EQ(f.cboJahr.text(), QString::fromUtf8(gewaehlt));
        EXPECT_EQ(f.Jahr(), QString::fromUtf8(gewaehlt).toInt());
        driver.click(f.cmdschliessen);
    }
}

// A year chosen reads its balance anew: the sample farm's plots of 2024 have no measures, so each is named without
// a harvest quantity; 2023 has no plot, and its export says so and writes nothing.
TEST_F(Stickstoffbilanzfenster, AChosenYearListsItsPlotsAndAYearWithoutPlotsExportsNothing)
{
    AusStickstoffbilanz& f = fenster();
    ASSERT_GT(f.lstHinweise.listCount(), 0);
    driver.chooseListEntry(f.cboJahr, eintragIndex(f.cboJahr, u"2024"_s));
    auto plots = db.openRecordset(u"SELECT Count(*) FROM Anbau WHERE Variante = 0 AND Jahr = 2024"_s);
    const int anzahl = int(plots->Fields(0).Value().toLong());
    ASSERT_GT(anzahl, 0);
    ASSERT_EQ(f.lstHinweise.listCount(), anzahl);
    for (int i = 0; i < anzahl; ++i)
        EXPECT_TRUE(f.lstHinweise.list(i).contains(StickstoffbilanzHinweisTexte(nbhinweis::KeineErntemenge).front()))
            << f.lstHinweise.list(i).toStdString();

    driver.chooseListEntry(f.cboJahr, eintragIndex(f.cboJahr, u"2023"_s));
    EXPECT_EQ(f.lstHinweise.listCount(), 0);
    driver.click(f.cmdExport);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt.toStdString(), text("Export", "", "keine").arg(2023).toStdString());
    EXPECT_TRUE(f.LetzteCsv.isEmpty());
    EXPECT_TRUE(QDir(Exportordner()).entryList({u"Stickstoffbilanz_*"_s}).isEmpty());
}

// The sample farm's balance of 2026 on paper, as the reference text keeps it: every plot one line, its figures
// whole, and each plot the balance names with its notes, in the window's list too. The same lines go to the
// printer, XLSX and PDF without a fault.
TEST_F(Stickstoffbilanzfenster, TheSampleFarmsBalanceOf2026PrintsEveryPlotWithItsNotes)
{
    bio();
    AusStickstoffbilanz& f = fenster();
    const std::vector<NbEintrag> eintraege = f.Eintraege();
    ASSERT_EQ(eintraege.size(), 26u);
    unsigned alle = 0;
    int genannt = 0;
    for (const NbEintrag& e : eintraege) {
        alle |= e.hinweise;
        genannt += e.hinweise != 0;
    }
    // The farm names each kind of plot: maize and the fallow without a removal factor, the legumes, the plots
    // without a harvest line, an organic farm's plots without nitrogen.
    EXPECT_EQ(alle, nbhinweis::KeineErntemenge | nbhinweis::KeinEntzugsfaktor | nbhinweis::UnbeduengtBio | nbhinweis::Leguminose);
    EXPECT_EQ(f.lstHinweise.listCount(), genannt);

    for (int aktion : {0, 1, 4, 5}) {
        SCOPED_TRACE(aktion);
        aktionWaehlen(f, aktion);
        EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
        driver.clearBoxes();
        const QStringList texte = ausgabetexte(aktion);
        EXPECT_EQ(ausgabefehler(texte).join(u'\n').toStdString(), "");
        const QString alles = texte.join(u' ');
        for (const NbEintrag& e : eintraege)
            EXPECT_TRUE(alles.contains(e.feldstueck)) << e.feldstueck.toStdString();
        for (unsigned bit : nbhinweis::Alle)
            EXPECT_TRUE(alles.contains(StickstoffbilanzHinweisTexte(bit).front())) << bit;
        if (aktion != 0)
            continue;
        EXPECT_EQ(abgeschnitteneTexte(ui.letzteVorschau).join(u" | "_s).toStdString(), "");
        referenzVergleichen(seitentext(), Referenzdatei);
    }
}

// In every language the balance's heads and the note of who keeps it break only at their blanks.
TEST_F(Stickstoffbilanzfenster, TheBalancesHeadsBreakOnlyBetweenWordsInEveryLanguage)
{
    for (std::int16_t sprache = 1; sprache <= 5; ++sprache) {
        SCOPED_TRACE(sprache);
        Sprache = sprache;
        AusStickstoffbilanz& f = fenster();
        ui.designer = {};
        aktionWaehlen(f, 2);
        int koepfe = 0;
        for (const report::DesignerEntry& e : ui.designer.entries)
            if (e.name.startsWith(u"Kopf."_s)) {
                ++koepfe;
                EXPECT_FALSE(CStr(e.value).trimmed().isEmpty()) << e.name.toStdString();
            }
        EXPECT_EQ(koepfe, 17);
        aktionWaehlen(f, 0);
        Sprache = 1;
        EXPECT_EQ(imWortGebrocheneTexte(ui.letzteVorschau).join(u" | "_s).toStdString(), "");
        EXPECT_EQ(abgeschnitteneTexte(ui.letzteVorschau).join(u" | "_s).toStdString(), "");
        driver.click(f.cmdschliessen);
        driver.clearBoxes();
    }
}

// The export writes the pair the balance gives, valid by its schema, and says so; an earlier pair is replaced only
// after a question (No keeps it as it was); a write that fails keeps the earlier pair and names the file.
TEST_F(Stickstoffbilanzfenster, TheExportWritesThePairAsksBeforeReplacingAndAFailedWriteKeepsTheEarlierPair)
{
    AusStickstoffbilanz& f = fenster();
    driver.click(f.cmdExport);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt.toStdString(),
              text("Export", "", "erfolg").arg(26).arg(f.LetzteCsv, f.LetzteJson).toStdString());
    const QString csv = f.LetzteCsv, json = f.LetzteJson;
    ASSERT_TRUE(QFile::exists(csv) && QFile::exists(json));
    EXPECT_EQ(QFileInfo(csv).fileName(), StickstoffbilanzDateiname(u"Demobetrieb"_s, BetriebDatei, 2026) + u".csv"_s);
    EXPECT_TRUE(csv.startsWith(Exportordner()));
    const QJsonObject o = QJsonDocument::fromJson(os::readWholeFile(json)).object();
    EXPECT_EQ(o.value(u"plots"_s).toArray().size(), 26);
    EXPECT_EQ(o.value(u"crop_year"_s).toInt(), 2026);
    const QStringList verstoesse = SchemaLesen(u"n-balance.schema.json"_s).verstoesse(o);
    EXPECT_TRUE(verstoesse.isEmpty()) << verstoesse.join(u'\n').toStdString();
    EXPECT_EQ(QString::fromUtf8(os::readWholeFile(csv)).count(u"\r\n"_s), 27);
    const QByteArray frueherCsv = os::readWholeFile(csv), frueherJson = os::readWholeFile(json);
    driver.clearBoxes();

    bio();
    const QString frage = text("Export", "", "ersetzen").arg(csv, json);
    driver.answer(msg::No);
    driver.click(f.cmdExport);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt.toStdString(), frage.toStdString());
    EXPECT_EQ(os::readWholeFile(csv), frueherCsv);
    EXPECT_EQ(os::readWholeFile(json), frueherJson);
    EXPECT_TRUE(f.LetzteCsv.isEmpty());
    driver.clearBoxes();

    // A folder where the JSON file belongs: the earlier CSV file stays as it was, nothing is told as written.
    ASSERT_TRUE(QFile::remove(json));
    ASSERT_TRUE(QDir().mkpath(json));
    driver.answer(msg::Yes);
    driver.click(f.cmdExport);
    ASSERT_EQ(driver.boxCount(), 2) << "asked first whether to replace the earlier record";
    EXPECT_EQ(driver.boxes()[0].prompt.toStdString(), frage.toStdString());
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(text("Export", "", "fehler").arg(json))) << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(os::readWholeFile(csv), frueherCsv);
    EXPECT_TRUE(f.LetzteJson.isEmpty());
    EXPECT_TRUE(QDir(Exportordner()).entryList({u".fq-*"_s}, QDir::Files | QDir::Hidden).isEmpty());
    driver.clearBoxes();

    // Yes with a sound place writes the new pair: the organic farm's plots now carry their note.
    ASSERT_TRUE(QDir(json).removeRecursively());
    driver.answer(msg::Yes);
    driver.click(f.cmdExport);
    ASSERT_EQ(driver.boxCount(), 2);
    EXPECT_EQ(driver.boxes()[0].prompt.toStdString(), frage.toStdString());
    EXPECT_EQ(f.LetzteCsv, csv);
    EXPECT_TRUE(os::readWholeFile(csv).contains("organic_unfertilised"));
    EXPECT_TRUE(os::readWholeFile(json).contains("organic_unfertilised"));
}

// In English the window, its list and the printed heads speak English.
TEST_F(Stickstoffbilanzfenster, TheWindowAndThePrintedBalanceSpeakTheChosenLanguage)
{
    Sprache = 2;
    AusStickstoffbilanz& f = fenster();
    EXPECT_EQ(f.caption().toStdString(), " Nitrogen balance per plot");
    EXPECT_EQ(f.cmdExport.caption().toStdString(), "&Export (CSV, JSON)");
    EXPECT_TRUE(f.lblPflicht.caption().startsWith(u"Whether this farm must keep the nitrogen balance per plot for the harvest year 2026 depends on the farm's area"_s))
        << f.lblPflicht.caption().toStdString();
    ASSERT_EQ(f.GrundTexte().size(), 2);
    EXPECT_EQ(f.lblGruende.caption(), f.GrundTexte().join(u'\n'));
    EXPECT_TRUE(f.GrundTexte().at(0).startsWith(u"The farm's area: not chosen (all areas); due in: Area under Anlage 5"_s))
        << f.GrundTexte().at(0).toStdString();
    EXPECT_TRUE(f.GrundTexte().at(1).contains(u"the farm does not take part"_s)) << f.GrundTexte().at(1).toStdString();
    ASSERT_GT(f.lstHinweise.listCount(), 0);
    EXPECT_EQ(f.lstHinweise.list(0).toStdString(), "1 Hausacker, Körnermais: no removal factor");
    aktionWaehlen(f, 0);
    const QString alles = vorschautexte().join(u' ');
    for (const char* kopf : {"Nitrogen balance per plot", "Field piece", "N removal kg/ha", "Farm number: 9999999", "Harvest year 2026"})
        EXPECT_TRUE(alles.contains(QString::fromUtf8(kopf))) << kopf;
    EXPECT_FALSE(alles.contains(u"Feldstück"_s));
    Sprache = 1;
}

// In French every colon of the window and of the printed balance has its blank before it.
TEST_F(Stickstoffbilanzfenster, InFrenchEveryColonOfTheWindowAndTheBalanceHasItsBlank)
{
    Sprache = 3;
    AusStickstoffbilanz& f = fenster();
    QStringList texte{f.lblPflicht.caption()};
    texte << f.GrundTexte();
    for (int i = 0; i < f.lstHinweise.listCount(); ++i)
        texte << f.lstHinweise.list(i);
    franzoesischeDoppelpunktePruefen(f, texte);
}

// For the chosen year the window says whether this farm keeps the balance and why: its area of the NAPV and its
// groundwater measure, each rule marked when it holds, with its source and first day; the printed head says the
// same. A farm whose area is not chosen is told that its area decides, or, taking part in the measure, that every
// area gives the same answer.
TEST_F(Stickstoffbilanzfenster, TheWindowSaysWhetherThisFarmKeepsTheBalanceOfTheYearAndWhy)
{
    struct Fall {
        const char* gebiet;
        int grundwasserschutz;
        bool faellig;
        int erfuellt;   // the rules marked as holding
    };
    const Fall faelle[] = {
        {"", 0, false, 0},      {"", 1, true, 1},       {"weiss", 0, false, 0},
        {"Anlage5", 0, true, 1}, {"gruen", 1, true, 1}, {"Anlage5", 1, true, 2},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.gebiet) + " " + std::to_string(fall.grundwasserschutz));
        allgemein(u"NAPVGebiet"_s, Variant(QString::fromUtf8(fall.gebiet)));
        allgemein(u"ÖPULGewässerschutz"_s, Variant(std::int16_t(fall.grundwasserschutz)));
        AusStickstoffbilanz& f = fenster();
        QString pflicht = text("Pflicht", "", fall.faellig ? "faellig" : "frei").arg(2026);
        if (!*fall.gebiet && fall.faellig)
            pflicht += u' ' + text("Pflicht", "", "gebietOffen");
        else if (!*fall.gebiet)
            pflicht = text("Pflicht", "", "gebietEntscheidet").arg(2026).arg(u"Gebiet gemäß Anlage 5 NAPV"_s);
        EXPECT_EQ(f.lblPflicht.caption().toStdString(), pflicht.toStdString());
        ASSERT_EQ(f.GrundTexte().size(), 2);
        int erfuellt = 0;
        for (int i = 0; i < 2; ++i) {
            const QString grund = f.GrundTexte().at(i);
            erfuellt += grund.contains(u" ✔ "_s);
            EXPECT_TRUE(grund.endsWith(u"; gültig ab 01.01.2023"_s)) << grund.toStdString();
        }
        EXPECT_EQ(erfuellt, fall.erfuellt);
        EXPECT_TRUE(f.GrundTexte().at(0).contains(u"BGBl. II Nr. 495/2022, Anlage 5"_s));
        EXPECT_TRUE(f.GrundTexte().at(1).contains(u"„Vorbeugender Grundwasserschutz – Acker“"_s));
        EXPECT_TRUE(f.GrundTexte().at(1).contains(u"Sonderrichtlinie ÖPUL 2023"_s));

        aktionWaehlen(f, 0);
        driver.clearBoxes();
        const QString alles = vorschautexte().join(u' ');
        EXPECT_TRUE(alles.contains(pflicht)) << alles.left(600).toStdString();
        EXPECT_TRUE(alles.contains(f.GrundTexte().at(1))) << alles.left(600).toStdString();
        driver.click(f.cmdschliessen);
    }
}

// A year that cannot be read keeps no earlier year's decision: the window names only who keeps the balance.
TEST_F(Stickstoffbilanzfenster, AFailedReadLeavesNoEarlierYearsDecision)
{
    allgemein(u"NAPVGebiet"_s, Variant(u"Anlage5"_s));
    AusStickstoffbilanz& f = fenster();
    ASSERT_FALSE(f.GrundTexte().isEmpty());
    db.connection()->exec(QStringLiteral("ALTER TABLE Anbau RENAME TO AnbauWeg"));
    f.HinweiseAnzeigen();
    EXPECT_EQ(driver.boxCount(), 1);
    driver.clearBoxes();
    EXPECT_EQ(f.lblPflicht.caption(), text("lblPflicht", "", "caption"));
    EXPECT_TRUE(f.GrundTexte().isEmpty());
    EXPECT_TRUE(f.lblGruende.caption().isEmpty());
}

// Every text the window and its balance fetch has its row in each of the five languages.
TEST(Stickstoffbilanztexte, EveryFetchedKeyHasItsTextInEveryLanguage)
{
    TextKeys keys;
    ASSERT_TRUE(keys.error().isEmpty()) << keys.error().toStdString();
    const QString f = u"AusStickstoffbilanz"_s;
    std::vector<std::array<QString, 3>> schluessel = {{u"lstHinweise"_s, QString(), u"eintrag"_s}};
    for (const char* e : {"keine", "erfolg", "ersetzen", "fehler", "keinOrdner", "ordner"})
        schluessel.push_back({u"Export"_s, QString(), QString::fromUtf8(e)});
    for (const char* h : {"KeineErntemenge", "KeinEntzugsfaktor", "UnbeduengtBio", "Leguminose"})
        schluessel.push_back({u"Hinweis"_s, QString::fromUtf8(h), QString()});
    for (const char* p : {"faellig", "frei", "gebietOffen", "teilnahme", "keineTeilnahme", "gilt", "giltBis"})
        schluessel.push_back({u"Pflicht"_s, QString(), QString::fromUtf8(p)});
    for (const char* p : {"Gebiet", "Programm"})
        schluessel.push_back({u"Pflicht"_s, QString::fromUtf8(p), QString()});
    for (const char* c :
         {"AusStickstoffbilanz", "panJahr", "fraPflicht", "lblPflicht", "fraHinweise", "cmdExport", "panLL", "cmdschliessen"})
        schluessel.push_back({QString::fromUtf8(c), QString(), u"caption"_s});
    for (const auto& [element, teil, eigenschaft] : schluessel)
        EXPECT_TRUE(keys.hasAllLanguages(f, element, teil, eigenschaft))
            << element.toStdString() << "/" << teil.toStdString() << "/" << eigenschaft.toStdString();
    EXPECT_TRUE(keys.hasAllLanguages(u"AusBaum"_s, u"Stickstoffbilanz"_s, QString(), QString()));
}

} // namespace
} // namespace fq::test
