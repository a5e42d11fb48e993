// The reports of the report framework on the shipped sample farm, run as a user runs them: the cropping plan from
// the report tree with every layout, harvest year and crop-kind choice, the landowner list with every filter, the
// 21 master-data lists with every filter and project (also on the shipped master-data set), the stock level and
// movements of every store, each to the preview, to XLSX and to PDF. Every document holds what the farm's rows
// give and no fault.

#include "platform/runtime/Conversions.h"
#include "reports/AusAnbauplan.h"
#include "reports/AusGrundstueckseigentuemer.h"
#include "reports/AusBaum.h"
#include "reports/Druckleiste.h"
#include "reports/Berichte.h"
#include "reports/fieldsheet/AusSchlagblatt.h"
#include "reports/masterdata/Stammdatenbericht.h"
#include "reports/records/AusCCNDuengung.h"
#include "reports/records/AusImmergruen.h"
#include "reports/records/Aufzeichnungsfenster.h"
#include "reports/records/AusPflanzenschutz.h"
#include "reports/stock/AusLagerBestand.h"
#include "reports/stock/AusLagerBewegung.h"
#include "reports/stock/Lagerberichte.h"
#include "reports/tests/support/BerichteTest.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include "platform/pages/PageRender.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

constexpr int Aktionen[] = {0, 4, 5};   // preview, XLS, PDF

class DemobetriebBerichte : public BerichteTest {
protected:
    DemobetriebBerichte() : BerichteTest(Vorlage::Demobetrieb)
    {
        BerichteEinrichten();
        for (const char* p : {"Anbauplan_Kulturen.lst", "Anbauplan_Schläge.lst", "Grundstueckseigentuemer_Liste.lst"})
            mitgeliefertesProjekt(QString::fromUtf8(p));
    }

    // The values of one column of a query on the farm, as text.
    QStringList spalte(const QString& sql)
    {
        QStringList werte;
        auto rs = db.openRecordset(sql);
        for (; !rs->IsEOF(); rs->MoveNext())
            werte << CStr(rs->Fields(0).Value());
        return werte;
    }
};

// By field for one year and for all three, by crop for each year; main crops alone and every crop kind. The
// document names every plot of the chosen records, by crop with the area sums of the records themselves (a record
// whose crop the join loses would be missing from them), the exact area in square metres.
TEST_F(DemobetriebBerichte, TheCroppingPlanRunsInEveryLayoutYearAndCropKind)
{
    AusAnbauplan* f = ausDemBaum<AusAnbauplan>(QStringLiteral("Anbauplan"));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->visible());

    struct Fall {
        const char* projekt;
        int jahr;              // 0: "Alle" years
        bool alleFruchtarten;  // false: main crops alone, as the window starts
    };
    std::vector<Fall> faelle;
    for (const char* projekt : {"Anbauplan_Schläge", "Anbauplan_Kulturen"})
        for (int jahr : {2024, 2025, 2026, 0})
            for (bool alle : {false, true})
                if (jahr != 0 || QString::fromUtf8(projekt).contains(QStringLiteral("Schläge")))
                    faelle.push_back({projekt, jahr, alle});

    for (const Fall& fall : faelle) {
        const QString projekt = QString::fromUtf8(fall.projekt);
        SCOPED_TRACE(projekt.toStdString() + " " + std::to_string(fall.jahr) + (fall.alleFruchtarten ? " alle" : ""));
        driver.chooseListEntry(f->cboLLFilter, eintragIndex(f->cboLLFilter, projekt));
        ASSERT_EQ(f->cboLLFilter.text(), projekt);
        if (fall.jahr == 0)
            driver.click(f->cmdJahr);
        else
            driver.chooseListEntry(f->lstJahr, eintragIndex(f->lstJahr, QString::number(fall.jahr)));
        for (CheckBox* box : {&f->chkNebenfrucht, &f->chkZwischenfrucht})
            if ((box->value() != 0) != fall.alleFruchtarten)
                driver.click(*box);
        ASSERT_EQ(f->chkHauptfrucht.value(), 1);

        QString bedingung = QStringLiteral("Variante = 0");
        if (fall.jahr != 0)
            bedingung += QStringLiteral(" and Jahr = %1").arg(fall.jahr);
        if (!fall.alleFruchtarten)
            bedingung += QStringLiteral(" and Frucht = 1");
        QStringList schlaege = spalte(QStringLiteral("Select Feldstückbezeichnung from Anbau where ") + bedingung);
        schlaege.removeDuplicates();
        ASSERT_FALSE(schlaege.isEmpty());
        auto summe = db.openRecordset(QStringLiteral("Select Sum(Teilfläche), Sum(Teilflächeqm) * 10000 from Anbau where ")
                                      + bedingung);
        const Variant ha = summe->Fields(0).Value();
        const Variant qm = summe->Fields(1).Value();
        // By field the Sandgrube's row holds its main crop of each chosen year, a blank coding without a mark.
        const QString sandgrube = QStringLiteral("8 Sandgrube 0 1,9500 HF ")
                                  + spalte(QStringLiteral("Select Kulturbezeichnung from Anbau where Feldstücknummer = 8 "
                                                          "and Frucht = 1 and ")
                                           + bedingung + QStringLiteral(" order by Jahr"))
                                        .join(QLatin1Char(' '));

        for (int aktion : Aktionen) {
            SCOPED_TRACE(aktion);
            const int vorschauen = ui.vorschauen;
            aktionWaehlen(*f, aktion);
            EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
            driver.clearBoxes();
            EXPECT_EQ(ui.vorschauen, vorschauen + (aktion == 0 ? 1 : 0));
            const QStringList texte = ausgabetexte(aktion);
            EXPECT_EQ(ausgabefehler(texte).join(QLatin1Char(0x0a)).toStdString(), "");
            if (aktion == 0)
                EXPECT_EQ(abgeschnitteneTexte(ui.letzteVorschau).join(QLatin1String(" | ")).toStdString(), "");
            const QString alles = texte.join(QLatin1Char(' ')).simplified();
            for (const QString& schlag : schlaege)
                EXPECT_TRUE(alles.contains(schlag)) << schlag.toStdString();
            // The sheet holds the table's rows; the page header with the farm's name is on the pages only.
            if (aktion != 4)
                EXPECT_TRUE(alles.contains(QStringLiteral("Anbauplan Demobetrieb")));
            if (projekt.contains(QStringLiteral("Schläge")) && aktion == 0)
                EXPECT_TRUE(texte.contains(sandgrube)) << sandgrube.toStdString();
            if (projekt.contains(QStringLiteral("Kulturen")))
                EXPECT_TRUE(alles.contains(
                    QStringLiteral("Gesamtfläche ")
                    + (aktion == 4 ? CStr(ha) + QLatin1Char(' ') + CStr(qm)
                                   : Format(ha, QStringLiteral("#,##0.0000")) + QLatin1Char(' ')
                                         + Format(qm, QStringLiteral("#,##0")))))
                    << alles.toStdString();
        }
    }
}

// The report tree of the sample farm in Austria and in Bavaria: a German farm is offered no sheet under Austrian
// law (the agri-environment programmes, Cross Compliance, the NAPV's record and field balance), which the Austrian
// one is, and a target node kept from an Austrian farm opens nothing there; every report the tree offers the German
// farm opens and runs to the preview with no fault of the engine, no "#FEHLER" and no box but an information.
TEST_F(DemobetriebBerichte, EveryReportOfTheTreeRunsOnAFarmOfEachCountry)
{
    AufzeichnungenEinrichten();
    SchlagblattEinrichten();
    ImmergruenEinrichten();
    LagerberichteEinrichten();
    StammdatenberichteEinrichten();
    const QDir reporte(folders.programFile(u"Reporte"_s));
    for (const QString& name : QDir(sourceDir() + u"/resources/reports"_s).entryList({u"*.lst"_s}, QDir::Files))
        if (!reporte.exists(name))
            mitgeliefertesProjekt(name);
    const QStringList oesterreichisch{u"CC"_s,      u"Düngung"_s,       u"Schlagblatt"_s,      u"OEPUL2015"_s,
                                      u"Immergrün"_s, u"OEPUL"_s,        u"OEPUL2007"_s,        u"UBAG"_s,
                                      u"IP"_s,      u"GW2010Schlag"_s,  u"GW2010Bilanz"_s,     u"Stickstoffbilanz"_s,
                                      u"NAPVAufzeichnung"_s};
    struct Fall {
        const char* bundesland;   // "": the sample farm's own
        bool oesterreich;
    };
    for (const Fall& fall : {Fall{"", true}, Fall{"Bayern", false}}) {
        SCOPED_TRACE(fall.bundesland);
        if (AusBaum* offen = app().loadedForm<AusBaum>())
            offen->Unload();
        if (*fall.bundesland)
            bundeslandSetzen(QString::fromUtf8(fall.bundesland));
        BetriebsEinstellungen.Berichtsziel = u"NAPVAufzeichnung"_s;
        AusBaum& baum = app().form<AusBaum>();
        baum.Show();
        EXPECT_EQ(app().findForm(u"AusNapvAufzeichnung"_s) != nullptr, fall.oesterreich);
        for (const QString& knoten : oesterreichisch)
            EXPECT_EQ(baum.tvStammdaten.find(knoten) != nullptr, fall.oesterreich) << knoten.toStdString();
        // The Austrian sheets run in their own tests, with the records' fixtures; here what a German farm runs.
        if (fall.oesterreich)
            continue;
        int gelaufen = 0;
        for (int i = 0; i < baum.tvStammdaten.nodeCount(); ++i) {
            const TreeView::Node& knoten = baum.tvStammdaten.node(i);
            const QString formular = AusBaum::Berichtsformular(knoten.key);
            // A group opens its first report through that report's own node.
            if (formular.isEmpty() || !knoten.enabled || !baum.tvStammdaten.children(knoten.key).empty())
                continue;
            SCOPED_TRACE(knoten.key.toStdString());
            driver.clearBoxes();
            driver.chooseNode(baum.tvStammdaten, knoten.key);
            // A report window runs its preview from the action list, a record window from its preview button.
            Form* f = app().findForm(formular);
            ASSERT_NE(f, nullptr) << formular.toStdString();
            const int vorschauen = ui.vorschauen;
            if (auto* leiste = dynamic_cast<Druckleiste*>(f))
                aktionWaehlen(*leiste, 0);
            else if (auto* aufzeichnung = dynamic_cast<Aufzeichnungsfenster*>(f))
                driver.click(aufzeichnung->cmdvorschau);
            else
                ADD_FAILURE() << formular.toStdString() << " runs no preview";
            EXPECT_TRUE(ui.vorschauen > vorschauen || driver.boxCount() > 0);
            // A report may find nothing to print for the sample farm's choices (the need determination before
            // any is stored) and says so in the report frame's own words; any other box only informs.
            const QString keineDaten = TextHolen("AusBaum", "Allgemein", "", "Datensatz") + u"\n\n"_s
                                       + TextHolen("AusBaum", "Allgemein", "", "Datensatz1");
            for (const auto& box : driver.boxes())
                if (box.prompt != keineDaten)
                    EXPECT_EQ(box.icon, MsgIcon::Information) << box.prompt.toStdString();
            EXPECT_EQ(ausgabefehler(ausgabetexte(0)).join(QLatin1Char(0x0a)).toStdString(), "");
            ++gelaufen;
        }
        EXPECT_GE(gelaufen, 20);
    }
}

// The plant-protection record of the latest year to the preview, XLSX and PDF: one line per use, every product's
// name whole on the paper however long (a name of the field's whole length wraps within its column, never cut),
// its authorisation number, its crop's EPPO code and the farm in the header.
TEST_F(DemobetriebBerichte, ThePlantProtectionRecordPrintsEveryUseWithEveryProductNameWhole)
{
    AufzeichnungenEinrichten();
    mitgeliefertesProjekt(QStringLiteral("Pflanzenschutz_Aufzeichnung.lst"));
    const QString lang = QStringLiteral("Breitband-Fungizid Premium Duo");   // 30 characters, the field's length
    auto haeufigstes = db.openRecordset(QStringLiteral(
        "SELECT pflschm, Count(*) AS n FROM Maßnahmenpflschm GROUP BY pflschm ORDER BY n DESC, pflschm"));
    const Variant mittel = haeufigstes->Fields(0).Value();
    auto zeile = db.openRecordset(QStringLiteral("SELECT * FROM Pflanzenschutzmittel WHERE Lnummer = ?"), {mittel});
    zeile->Edit();
    zeile->Fields(QStringLiteral("bezeichnung")).setValue(Variant(lang));
    zeile->Update();

    AusPflanzenschutz* f = ausDemBaum<AusPflanzenschutz>(QStringLiteral("PSMAufzeichnung"));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->visible());
    const std::vector<PsmEintrag> eintraege = f->Eintraege();
    ASSERT_GE(eintraege.size(), 10u);
    const auto ohneLeerraum = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); };
    for (int aktion : Aktionen) {
        SCOPED_TRACE(aktion);
        aktionWaehlen(*f, aktion);
        EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
        driver.clearBoxes();
        const QStringList texte = ausgabetexte(aktion);
        EXPECT_EQ(ausgabefehler(texte).join(QLatin1Char(0x0a)).toStdString(), "");
        if (aktion == 0)
            EXPECT_EQ(abgeschnitteneTexte(ui.letzteVorschau).join(QLatin1String(" | ")).toStdString(), "");
        const QString alles = ohneLeerraum(texte.join(QString()));
        // The PDF's text comes line by line across the page, a wrapped cell's lines between the others: there each
        // use's line begins with its date.
        if (aktion == 5) {
            for (const PsmEintrag& e : eintraege) {
                const QString datum = QDate::fromString(e.datum, Qt::ISODate).toString(QStringLiteral("dd.MM.yyyy"));
                EXPECT_EQ(std::count_if(texte.begin(), texte.end(), [&](const QString& z) { return z.trimmed().startsWith(datum); }),
                          std::count_if(eintraege.begin(), eintraege.end(), [&](const PsmEintrag& x) { return x.datum == e.datum; }))
                    << datum.toStdString();
            }
            continue;
        }
        int langeNamen = 0;
        for (const PsmEintrag& e : eintraege) {
            for (const QString& wert : {e.mittel, e.zulassungsnummer, e.eppo, e.kultur})
                EXPECT_TRUE(alles.contains(ohneLeerraum(wert))) << wert.toStdString();
            langeNamen += e.mittel == lang;
        }
        EXPECT_GT(langeNamen, 0);
        // Every use is a row of the sheet, its product's name one cell.
        if (aktion == 4)
            EXPECT_EQ(texte.count(lang), langeNamen);
        if (aktion != 4)
            EXPECT_TRUE(alles.contains(ohneLeerraum(eintraege.front().betrieb)));
    }
}

// By crop in 2026, each coding of the year alone (the blank entry: the records without one) prints the records of
// that coding and no other; a planning variant the farm has no records of prints nothing and says so.
TEST_F(DemobetriebBerichte, TheCroppingPlanOfEachCodingAndAnEmptyVariant)
{
    AusAnbauplan* f = ausDemBaum<AusAnbauplan>(QStringLiteral("Anbauplan"));
    ASSERT_NE(f, nullptr);
    driver.chooseListEntry(f->cboLLFilter, eintragIndex(f->cboLLFilter, QStringLiteral("Anbauplan_Kulturen")));
    driver.chooseListEntry(f->lstJahr, eintragIndex(f->lstJahr, QStringLiteral("2026")));
    ASSERT_GE(f->lstCode.listCount(), 2) << "the sample farm's records carry codings";
    const auto zeilen = [](const QStringList& texte, const QString& schlag) {
        return texte.filter(QRegularExpression(QStringLiteral("\\d ") + QRegularExpression::escape(schlag)
                                               + QStringLiteral(" \\d+ \\d"))).size();
    };
    for (int i = 0; i < f->lstCode.listCount(); ++i) {
        const QString code = f->lstCode.list(i);
        SCOPED_TRACE(code.toStdString());
        driver.chooseListEntry(f->lstCode, i);
        aktionWaehlen(*f, 0);
        EXPECT_EQ(driver.boxCount(), 0);
        const QStringList texte = ausgabetexte(0);
        EXPECT_EQ(ausgabefehler(texte).join(QLatin1Char(0x0a)).toStdString(), "");
        auto rs = db.openRecordset(QStringLiteral("Select Feldstückbezeichnung, Codierung1 from Anbau where Variante = 0 "
                                                  "and Jahr = 2026 and Frucht = 1"));
        int gezeigt = 0;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const QString schlag = CStr(rs->Fields(0).Value());
            const bool eigener = Trim(CStr(rs->Fields(1).Value())) == Trim(code);
            EXPECT_EQ(zeilen(texte, schlag) > 0, eigener) << schlag.toStdString();
            gezeigt += eigener;
        }
        EXPECT_GT(gezeigt, 0);
    }

    driver.chooseListEntry(f->cboVariante, 1);
    const int vorschauen = ui.vorschauen;
    aktionWaehlen(*f, 0);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(TextHolen("AusBaum", "Allgemein", "", "Datensatz")));
    EXPECT_EQ(ui.vorschauen, vorschauen);
}

// Active, inactive and all owners: each list names the owners of its filter and never the farm's own row.
TEST_F(DemobetriebBerichte, TheLandownerListRunsWithEveryFilter)
{
    auto& f = app().form<AusGrundstueckseigentuemer>();
    f.Show();
    ASSERT_EQ(f.cboLLFilter.text(), QStringLiteral("Grundstueckseigentuemer_Liste"));
    const QString bedingungen[] = {QStringLiteral("Aktiv = 1"), QStringLiteral("Aktiv = 0"), QStringLiteral("Aktiv <> -1")};
    const QStringList eigener = spalte(QStringLiteral("Select Name from Eigentümer where Aktiv = -1"));
    ASSERT_FALSE(eigener.isEmpty());
    const QString kopf = QStringLiteral("Grundstückseigentümer ") + spalte(QStringLiteral("Select Betriebname from Allgemein")).value(0);
    for (int filter = 0; filter < 3; ++filter) {
        SCOPED_TRACE(filter);
        driver.chooseListEntry(f.cboFilter, filter);
        const QStringList namen = spalte(QStringLiteral("Select Name from Eigentümer where ") + bedingungen[filter]);
        // The sample farm has owners of each kind: four lessors and a former one.
        EXPECT_FALSE(namen.isEmpty());
        for (int aktion : Aktionen) {
            SCOPED_TRACE(aktion);
            aktionWaehlen(f, aktion);
            EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
            driver.clearBoxes();
            const QStringList texte = ausgabetexte(aktion);
            EXPECT_EQ(ausgabefehler(texte).join(QLatin1Char(0x0a)).toStdString(), "");
            if (aktion == 0)
                EXPECT_EQ(abgeschnitteneTexte(ui.letzteVorschau).join(QLatin1String(" | ")).toStdString(), "");
            const QString alles = texte.join(QLatin1Char('\n'));
            for (const QString& name : namen)
                EXPECT_TRUE(alles.contains(name)) << name.toStdString();
            // The farm's own row bears the farm's name, which the page header shows.
            const QString liste = QString(alles).remove(kopf);
            for (const QString& name : eigener)
                EXPECT_FALSE(liste.contains(name)) << name.toStdString();
        }
    }
}

// The stock level of every store and of each alone on 31.12.2026, and the movements of every store over the whole
// stock book, from the tree to the preview, XLSX and PDF: each store's name and no fault, nothing cut off, and
// every name the projects read defined by the report.
TEST_F(DemobetriebBerichte, TheStockLevelAndMovementsOfEveryStorePrintWithoutFault)
{
    LagerberichteEinrichten();
    for (const char* p : {"Lagerbestand_Lagerstellen.lst", "Lagerbewegung_Lagerstellen.lst"})
        mitgeliefertesProjekt(QString::fromUtf8(p));
    const auto pruefen = [this](Berichtsfenster& f, const QStringList& lager) {
        for (int aktion : Aktionen) {
            SCOPED_TRACE(aktion);
            aktionWaehlen(f, aktion);
            EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
            driver.clearBoxes();
            const QStringList texte = ausgabetexte(aktion);
            EXPECT_EQ(ausgabefehler(texte).join(QLatin1Char(0x0a)).toStdString(), "");
            if (aktion == 0) {
                EXPECT_EQ(abgeschnitteneTexte(ui.letzteVorschau).join(QLatin1String(" | ")).toStdString(), "");
                EXPECT_EQ(umbrocheneTexte(ui.letzteVorschau).join(QLatin1String(" | ")).toStdString(), "");
                EXPECT_EQ(undefinierteNamen(LLProjektPfad).join(QLatin1Char(0x20)).toStdString(), "");
            }
            const QString alles = texte.join(QLatin1Char(' '));
            for (const QString& name : lager)
                EXPECT_TRUE(alles.contains(name)) << name.toStdString();
        }
    };
    const QStringList lager = spalte(QStringLiteral("Select bezeichnung from Lagerstellen where aktiv > 0 order by bezeichnung"));
    ASSERT_EQ(lager.size(), 6);

    AusLagerBestand* bestand = ausDemBaum<AusLagerBestand>(QStringLiteral("Bestand"));
    ASSERT_NE(bestand, nullptr);
    bestand->txtDatum.setStoredText(QStringLiteral("20261231"));
    pruefen(*bestand, lager);
    for (int i = 0; i < bestand->lstLagerstelle.listCount(); ++i) {
        SCOPED_TRACE(bestand->lstLagerstelle.list(i).toStdString());
        driver.chooseListEntry(bestand->lstLagerstelle, i);
        pruefen(*bestand, {bestand->lstLagerstelle.list(i)});
    }

    AusLagerBewegung* bewegung = ausDemBaum<AusLagerBewegung>(QStringLiteral("Bewegung"));
    ASSERT_NE(bewegung, nullptr);
    EXPECT_EQ(bewegung->txtDatum.storedText(), spalte(QStringLiteral("Select Min(Datum) from Lagerbuchungen")).value(0));
    EXPECT_EQ(bewegung->txtDatumBis.storedText(), spalte(QStringLiteral("Select Max(Datum) from Lagerbuchungen")).value(0));
    pruefen(*bewegung, lager);
    EXPECT_EQ(int(bewegung->LagerBewegungZeilen.size()), 1 + 99);
}

// The master-data lists with their shipped projects.
class StammdatenlistenBasis : public BerichteTest {
protected:
    explicit StammdatenlistenBasis(Vorlage vorlage) : BerichteTest(vorlage)
    {
        StammdatenberichteEinrichten();
        for (const QString& p : QDir(sourceDir() + QStringLiteral("/resources/reports"))
                                    .entryList({QStringLiteral("Stamm_*.lst")}, QDir::Files))
            mitgeliefertesProjekt(p);
    }

    Stammdatenbericht* oeffnen(const QString& knoten)
    {
        baumknotenWaehlen(knoten);
        return dynamic_cast<Stammdatenbericht*>(app().findForm(AusBaum::Berichtsformular(knoten)));
    }

    int zeilenzahl(const QString& sql)
    {
        auto rs = db.openRecordset(sql);
        int n = 0;
        for (; !rs->IsEOF(); rs->MoveNext())
            ++n;
        return n;
    }
};

// On the sample farm and on the shipped master-data set.
class Stammdatenlisten : public StammdatenlistenBasis, public ::testing::WithParamInterface<Vorlage> {
protected:
    Stammdatenlisten() : StammdatenlistenBasis(GetParam()) {}
};

// Every list, filter entry and project from the tree to the preview, XLSX and PDF: no fault, nothing cut off, the
// rows the query finds (or the nothing-found message where it finds none), and every name the project reads
// defined by the list.
TEST_P(Stammdatenlisten, EveryListFilterAndProjectPrintsWithoutFault)
{
    int listenMitZeilen = 0;
    for (const Stammdatenliste& liste : fq::Stammdatenlisten()) {
        const QString knoten = QString::fromUtf8(liste.knoten);
        Stammdatenbericht* f = oeffnen(knoten);
        ASSERT_NE(f, nullptr) << knoten.toStdString();
        bool zeilenGefunden = false;
        for (int projekt = 0; projekt < f->cboLLFilter.listCount(); ++projekt) {
            driver.chooseListEntry(f->cboLLFilter, projekt);
            for (int filter = 0; filter < 3; ++filter) {
                driver.chooseListEntry(f->cboFilter, filter);
                SCOPED_TRACE(f->cboLLFilter.text().toStdString() + " " + f->cboFilter.text().toStdString());
                const int zeilen = zeilenzahl(f->Abfragetext());
                for (int aktion : Aktionen) {
                    SCOPED_TRACE(aktion);
                    aktionWaehlen(*f, aktion);
                    if (zeilen == 0) {
                        ASSERT_EQ(driver.boxCount(), 1);
                        EXPECT_TRUE(driver.lastBox().prompt.startsWith(TextHolen("AusBaum", "Allgemein", "", "Datensatz")));
                        driver.clearBoxes();
                        break;
                    }
                    zeilenGefunden = true;
                    EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
                    driver.clearBoxes();
                    const QStringList texte = ausgabetexte(aktion);
                    EXPECT_EQ(ausgabefehler(texte).join(QLatin1Char(0x0a)).toStdString(), "");
                    if (aktion == 0) {
                        // The title, the captions, the footer and at least one row.
                        EXPECT_GE(vorschautexte().size(), 4);
                        EXPECT_EQ(abgeschnitteneTexte(ui.letzteVorschau).join(QLatin1String(" | ")).toStdString(), "");
                        EXPECT_EQ(undefinierteNamen(LLProjektPfad).join(QLatin1Char(0x20)).toStdString(), "");
                    }
                }
            }
        }
        listenMitZeilen += zeilenGefunden;
    }
    // The sample farm has rows in every list; the master-data set has no farm of its own.
    if (GetParam() == Vorlage::Demobetrieb)
        EXPECT_EQ(listenMitZeilen, 21);
    else
        EXPECT_GE(listenMitZeilen, 15);
}

INSTANTIATE_TEST_SUITE_P(Vorlagen, Stammdatenlisten, ::testing::Values(Vorlage::Demobetrieb, Vorlage::Stammdaten));

class DemobetriebStammdatenlisten : public StammdatenlistenBasis {
protected:
    DemobetriebStammdatenlisten() : StammdatenlistenBasis(Vorlage::Demobetrieb) {}

    QStringList vorschau(const QString& knoten, int filter, const QString& projekt = QString())
    {
        Stammdatenbericht* f = oeffnen(knoten);
        EXPECT_NE(f, nullptr);
        if (!f)
            return {};
        if (!projekt.isEmpty())
            driver.chooseListEntry(f->cboLLFilter, eintragIndex(f->cboLLFilter, projekt));
        driver.chooseListEntry(f->cboFilter, filter);
        aktionWaehlen(*f, 0);
        EXPECT_EQ(driver.boxCount(), 0);
        return vorschautexte();
    }
};

// The inactive entries list the farm's former rows: the former lessor, the field piece given up, the old tractor.
TEST_F(DemobetriebStammdatenlisten, TheInactiveFiltersListTheFarmsFormerRows)
{
    struct Fall {
        const char* knoten;
        const char* name;
    };
    for (const Fall& fall : {Fall{"Grundstückseigentümer", "Leopold Altmann"}, Fall{"Feldstücke", "Auacker"},
                             Fall{"Maschinen", "Traktor 55 PS (alt)"}}) {
        SCOPED_TRACE(fall.knoten);
        const QString name = QString::fromUtf8(fall.name);
        EXPECT_TRUE(vorschau(QString::fromUtf8(fall.knoten), 1).join(QLatin1Char('\n')).contains(name));
        EXPECT_FALSE(vorschau(QString::fromUtf8(fall.knoten), 0).join(QLatin1Char('\n')).contains(name));
    }
}

// The livestock list prints the farm's eight livestock rows of 2024 to 2026, year, number and name as stored.
TEST_F(DemobetriebStammdatenlisten, TheLivestockListPrintsTheFarmsEightRows)
{
    vorschau(QStringLiteral("Vieh"), 0);
    QStringList texte;
    for (const Page& seite : ui.letzteVorschau.pages)
        texte += pageTextLines(seite);
    auto rs = db.openRecordset(QStringLiteral("select Jahr, nummer, bezeichnung from Vieh order by nummer"));
    int zeilen = 0;
    for (; !rs->IsEOF(); rs->MoveNext(), ++zeilen) {
        const QString zeile = CStr(rs->Fields(0).Value()) + QLatin1Char(' ') + CStr(rs->Fields(1).Value()) + QLatin1Char(' ')
                              + CStr(rs->Fields(2).Value());
        EXPECT_EQ(texte.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(zeile) + QStringLiteral("( |$)"))).size(), 1)
            << zeile.toStdString();
    }
    EXPECT_EQ(zeilen, 8);
}

// The field pieces by owner match the reference text line for line: the active field pieces' parcels under their
// four lessors and the farm's own land, 70,55 ha in all. FQ_REFERENZ_NEU=1 rewrites the reference instead.
TEST_F(DemobetriebStammdatenlisten, TheFieldPiecesByOwnerMatchTheReferenceText)
{
    const QString referenz = QStringLiteral("/reports/tests/Stamm_Feldstuecke_nach_Eigentuemer.txt");
    vorschau(QStringLiteral("Feldstücke"), 0, QStringLiteral("Stamm_Betriebsdaten_Feldstücke_nach_Eigentümer"));
    QStringList texte;
    for (const Page& seite : ui.letzteVorschau.pages)
        texte += pageTextLines(seite);
    EXPECT_TRUE(texte.contains(QStringLiteral("Gesamtfläche 70,5500"))) << texte.join(QLatin1Char('\n')).toStdString();
    // The farm's own row (Aktiv -1) owns the farm's land; the former lessor owns no parcel of an active field piece.
    auto eigentuemer = db.openRecordset(QStringLiteral("select nummer, Name from Eigentümer where Aktiv <> 0 order by nummer"));
    int koepfe = 0;
    for (; !eigentuemer->IsEOF(); eigentuemer->MoveNext(), ++koepfe) {
        const QString kopf = QStringLiteral("Eigentümer ") + CStr(eigentuemer->Fields(0).Value()) + QLatin1Char(' ')
                             + CStr(eigentuemer->Fields(1).Value());
        EXPECT_TRUE(texte.contains(kopf)) << kopf.toStdString();
    }
    EXPECT_EQ(koepfe, 5);
    referenzVergleichen(seitentext(), referenz);
}

} // namespace
} // namespace fq::test
