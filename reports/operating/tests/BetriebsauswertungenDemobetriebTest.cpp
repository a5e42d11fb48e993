// The revenue, input and working-hour windows on the shipped sample farm, run from the report tree as a user runs
// them: each group of each window for 2026 and 2025 through each of its projects, to the preview, XLSX and PDF;
// the "Sandgrube" 2026 with the figures of its field sheet; and the harvest goods, fertilisers and machine hours
// of 2026 against the reference texts kept beside this test (FQ_REFERENZ_NEU=1 rewrites them, as the field
// sheet's).

#include "reports/operating/Betriebsauswertungen.h"

#include "platform/pages/PageModel.h"
#include "platform/runtime/Conversions.h"
#include "reports/Berichte.h"
#include "reports/tests/support/BerichteTest.h"
#include "platform/os/Settings.h"
#include "ui/Einstellungen.h"

#include <QRegularExpression>

#include <cmath>
#include <map>

namespace fq::test {
namespace {

constexpr const char* Projekte[] = {"Betriebserträge_Erntegüter.lst",     "Betriebserträge_Ernterückstände.lst",
                                    "Betriebserträge_Nebenleistungen.lst", "Betriebserträge_Ausgleichszahlungen.lst",
                                    "Betriebsmittel_Düngung.lst",          "Betriebsmittel_Liste.lst",
                                    "Einsatzstunden_Arbeitskräfte.lst",    "Einsatzstunden_Maschinen.lst"};

class BetriebsauswertungenDemobetrieb : public BerichteTest {
protected:
    BetriebsauswertungenDemobetrieb() : BerichteTest(Vorlage::Demobetrieb)
    {
        BerichteEinrichten();
        BetriebsauswertungenEinrichten();
        for (const char* p : Projekte)
            mitgeliefertesProjekt(QString::fromUtf8(p));
    }
    template <class F> F& fenster(const char* knoten)
    {
        F* f = ausDemBaum<F>(QString::fromUtf8(knoten));
        EXPECT_NE(f, nullptr) << knoten;
        return *f;
    }
    void waehlen(ListControl& liste, const QString& eintrag)
    {
        const int i = eintragIndex(liste, eintrag);
        ASSERT_GE(i, 0) << eintrag.toStdString();
        driver.chooseListEntry(liste, i);
    }
    // Runs `aktion` and checks its document: no box, no fault, nothing cut off or broken over two lines.
    QStringList lauf(Berichtsfilter& f, int aktion)
    {
        driver.clearBoxes();
        aktionWaehlen(f, aktion);
        EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
        const QStringList texte = ausgabetexte(aktion);
        EXPECT_EQ(ausgabefehler(texte).join(QLatin1Char('\n')).toStdString(), "");
        if (aktion == 0) {
            EXPECT_EQ(abgeschnitteneTexte(ui.letzteVorschau).join(QLatin1String(" | ")).toStdString(), "");
            EXPECT_EQ(umbrocheneTexte(ui.letzteVorschau).join(QLatin1String(" | ")).toStdString(), "");
            EXPECT_EQ(gemischteDezimalstellen(ui.letzteVorschau).join(QLatin1String(" | ")).toStdString(), "");
        }
        return texte;
    }
    // The columns whose figures show different numbers of decimals, each as "x mm: figure, figure": a column
    // prints every figure with one mask.
    static QStringList gemischteDezimalstellen(const PageDocument& dokument)
    {
        static const QRegularExpression zahl(QStringLiteral("^-?[0-9]{1,3}(\\.[0-9]{3})*(,([0-9]+))?$"));
        std::map<int, std::map<qsizetype, QString>> spalten;   // right edge in tenths of a mm: decimals, a figure
        for (const Page& seite : dokument.pages)
            for (const PageItem& item : seite.items)
                if (const auto* t = std::get_if<TextRun>(&item)) {
                    const QRegularExpressionMatch m = zahl.match(t->text);
                    if (m.hasMatch())
                        spalten[int(std::lround(t->box.right() * 10))].emplace(m.captured(3).size(), t->text);
                }
        QStringList gemischt;
        for (const auto& [rechts, stellen] : spalten)
            if (stellen.size() > 1) {
                QStringList beispiele;
                for (const auto& [n, text] : stellen)
                    beispiele << text;
                gemischt << QStringLiteral("%1 mm: %2").arg(rechts / 10.0).arg(beispiele.join(QLatin1String(", ")));
            }
        return gemischt;
    }
    // Every group of the window for both years, each project, each output.
    void alleGruppen(Berichtsfilter& f)
    {
        for (const int jahr : {2026, 2025}) {
            SCOPED_TRACE(jahr);
            waehlen(f.lstJahr, QString::number(jahr));
            for (int gruppe = 0; f.optPostengruppe(gruppe); ++gruppe) {
                SCOPED_TRACE(gruppe);
                driver.click(*f.optPostengruppe(gruppe));
                if (f.lstmodus.listCount() == 0) {
                    // A group the year's measures never use has nothing to print.
                    aktionWaehlen(f, 0);
                    EXPECT_EQ(driver.boxCount(), 1);
                    driver.clearBoxes();
                    continue;
                }
                for (int projekt = 0; projekt < f.cboLLFilter.listCount(); ++projekt) {
                    SCOPED_TRACE(f.cboLLFilter.list(projekt).toStdString());
                    f.cboLLFilter.setListIndex(projekt);
                    for (const int aktion : {0, 4, 5}) {
                        SCOPED_TRACE(aktion);
                        const QString alles = lauf(f, aktion).join(QLatin1Char(' '));
                        EXPECT_TRUE(alles.contains(QStringLiteral("Summe"))) << alles.left(400).toStdString();
                    }
                }
            }
        }
    }
    // The printed text of the preview, blanks run together.
    QString vorschau() const
    {
        QStringList zeilen;
        for (const Page& seite : ui.letzteVorschau.pages)
            zeilen += pageTextLines(seite);
        return zeilen.join(QLatin1Char('\n')).simplified();
    }
};

TEST_F(BetriebsauswertungenDemobetrieb, EachGroupOfTheRevenueReportRuns) { alleGruppen(fenster<AusBetriebsertraege>("Betriebserträge1")); }
TEST_F(BetriebsauswertungenDemobetrieb, EachGroupOfTheInputReportRuns) { alleGruppen(fenster<AusBetriebsmittel>("Betriebsmittel1")); }
TEST_F(BetriebsauswertungenDemobetrieb, EachGroupOfTheWorkingHourReportRuns) { alleGruppen(fenster<AusEinsatzstunden>("Einsatzstunden")); }

// The Sandgrube alone shows what its field sheet shows: harvest, fertilisers, seed, machines and workers.
TEST_F(BetriebsauswertungenDemobetrieb, TheSandgrube2026ShowsItsFieldSheetsFigures)
{
    const auto sandgrube = [&](Berichtsfilter& f, int gruppe, const QString& projekt) {
        waehlen(f.lstJahr, QStringLiteral("2026"));
        driver.click(*f.optPostengruppe(gruppe));
        waehlen(f.lstSchlag, QStringLiteral("8 Sandgrube"));
        waehlen(f.cboLLFilter, projekt);
        lauf(f, 0);
        return vorschau();
    };
    AusBetriebsertraege& ertraege = fenster<AusBetriebsertraege>("Betriebserträge1");
    EXPECT_TRUE(sandgrube(ertraege, 0, QStringLiteral("Betriebserträge_Erntegüter")).contains(QStringLiteral("Weizen Korn 14.040 3.088,80")))
        << vorschau().toStdString();
    AusBetriebsmittel& mittel = fenster<AusBetriebsmittel>("Betriebsmittel1");
    EXPECT_TRUE(sandgrube(mittel, 1, QStringLiteral("Betriebsmittel_Düngung")).contains(QStringLiteral("Summe 1.306,5 587,93")))
        << vorschau().toStdString();
    EXPECT_TRUE(sandgrube(mittel, 0, QStringLiteral("Betriebsmittel_Liste")).contains(QStringLiteral("1 BEISPIEL Weizen 351,00 kg 263,25 0,75 Summe 263,25")))
        << vorschau().toStdString();
    AusEinsatzstunden& stunden = fenster<AusEinsatzstunden>("Einsatzstunden");
    EXPECT_TRUE(sandgrube(stunden, 1, QStringLiteral("Einsatzstunden_Maschinen")).contains(QStringLiteral("Summe 11,310 464,10")))
        << vorschau().toStdString();
    EXPECT_TRUE(sandgrube(stunden, 0, QStringLiteral("Einsatzstunden_Arbeitskräfte")).contains(QStringLiteral("Summe 5,655 97,11")))
        << vorschau().toStdString();
}

// The seed of 2026: maize and sugar beet stand in seed units, the cereals in kilograms, each line with its unit and
// its price per unit; the sum adds the amounts alone, never quantities of different units.
TEST_F(BetriebsauswertungenDemobetrieb, TheSeedListNamesEachLinesUnitAndSumsTheAmountsAlone)
{
    AusBetriebsmittel& f = fenster<AusBetriebsmittel>("Betriebsmittel1");
    waehlen(f.lstJahr, QStringLiteral("2026"));
    driver.click(*f.optPostengruppe(0));
    waehlen(f.cboLLFilter, QStringLiteral("Betriebsmittel_Liste"));
    lauf(f, 0);
    QStringList zeilen;
    for (const Page& seite : ui.letzteVorschau.pages)
        zeilen += pageTextLines(seite);
    for (const char* zeile : {"Bezeichnung Menge Einheit Betrag € €/Einheit", "1 BEISPIEL Weizen 3.825,00 kg 2.868,75 0,75",
                              "3 BEISPIEL Mais 11,40 EH 1.368,00 120,00", "102 BEISPIEL Zuckerrübe 2,52 EH 579,60 230,00",
                              "103 BEISPIEL Kartoffel 63,75 dt 3.825,00 60,00", "Summe 11.968,51"})
        EXPECT_TRUE(zeilen.contains(QString::fromUtf8(zeile))) << zeile << "\n" << zeilen.join(QLatin1Char('\n')).toStdString();
}

// A line whose input lines name several units stands in kilograms, the one measure they share.
TEST_F(BetriebsauswertungenDemobetrieb, AnItemEnteredInSeveralUnitsStandsInKilograms)
{
    // The Sandgrube's wheat seed entered in sacks of 25 kg at 18,75 € a sack: 14,04 sacks, the same 351 kg.
    const Variant sack = db.openRecordset(QStringLiteral("Select lnummer from Einheiten where nummer = 13"))->Fields(0).Value();
    ASSERT_FALSE(sack.isNull());
    auto zeile = db.openRecordset(QStringLiteral("Select s.* from Maßnahmensaatgut s inner join Maßnahmen m on m.lnummer = "
                                                 "s.Maßnahme where m.feldstücknummer = 8 and m.datum < '20260101'"));
    ASSERT_FALSE(zeile->IsEOF());
    auto saat = db.openRecordset(QStringLiteral("Select * from Maßnahmensaatgut where lnummer = ?"),
                                 {zeile->Fields(QStringLiteral("lnummer")).Value()});
    saat->Edit();
    saat->Fields(QStringLiteral("einheit")).setValue(sack);
    saat->Fields(QStringLiteral("menge")).setValue(Variant(CDbl(saat->Fields(QStringLiteral("menge")).Value()) / 25));
    saat->Fields(QStringLiteral("preis")).setValue(Variant(CDbl(saat->Fields(QStringLiteral("preis")).Value()) * 25));
    saat->Update();
    AusBetriebsmittel& f = fenster<AusBetriebsmittel>("Betriebsmittel1");
    waehlen(f.lstJahr, QStringLiteral("2026"));
    driver.click(*f.optPostengruppe(0));
    waehlen(f.cboLLFilter, QStringLiteral("Betriebsmittel_Liste"));
    lauf(f, 0);
    EXPECT_TRUE(vorschau().contains(QStringLiteral("1 BEISPIEL Weizen 3.825,00 kg 2.868,75 0,75"))) << vorschau().toStdString();
}

// The machine hours printed and the tree closed, the hour report opens again as it first opened: the workers on
// the first project, whose layout prints the workers' lines; a project another program version left remembered
// changes nothing.
TEST_F(BetriebsauswertungenDemobetrieb, TheHourReportReopensOnTheWorkersProjectAfterPrintingMachineHours)
{
    for (const bool altesGemerkt : {false, true}) {
        SCOPED_TRACE(altesGemerkt);
        AusEinsatzstunden& f = fenster<AusEinsatzstunden>("Einsatzstunden");
        driver.click(*f.optPostengruppe(1));
        waehlen(f.cboLLFilter, QStringLiteral("Einsatzstunden_Maschinen"));
        lauf(f, 0);
        driver.click(f.cmdschliessen);
        ASSERT_EQ(app().loadedForm<AusEinsatzstunden>(), nullptr);
        if (altesGemerkt)
            SaveSetting(EinstellungenTitel(), QStringLiteral("LL_Auswertung"), QStringLiteral("AusEinsatzstunden_LL"),
                        QStringLiteral("Einsatzstunden_Maschinen"));
        AusEinsatzstunden& wieder = fenster<AusEinsatzstunden>("Einsatzstunden");
        EXPECT_TRUE(wieder.optPostengruppe(0)->value());
        EXPECT_EQ(wieder.cboLLFilter.text(), QStringLiteral("Einsatzstunden_Arbeitskräfte"));
        waehlen(wieder.lstJahr, QStringLiteral("2026"));
        waehlen(wieder.lstSchlag, QStringLiteral("8 Sandgrube"));
        lauf(wieder, 0);
        EXPECT_TRUE(vorschau().contains(QStringLiteral("Summe 5,655 97,11"))) << vorschau().toStdString();
        driver.click(wieder.cmdschliessen);
    }
}

// Each option of the hour report chooses its own project, so the machines print under "Einsatzstunden
// Maschinen" and the workers under theirs; the revenue report opens on its harvest goods' project and each group
// chooses its own until the user chooses one, which then stays. Read back from the PDF.
TEST_F(BetriebsauswertungenDemobetrieb, EachGroupPrintsUnderTheTitleOfWhatItLists)
{
    const auto titelPruefen = [&](Berichtsfilter& f, const QString& titel, const QStringList& andere) {
        SCOPED_TRACE(titel.toStdString());
        const QString alles = lauf(f, 5).join(QLatin1Char(' '));
        EXPECT_TRUE(alles.contains(titel + QStringLiteral(" Demobetrieb"))) << alles.left(300).toStdString();
        for (const QString& a : andere)
            EXPECT_FALSE(alles.contains(a)) << a.toStdString();
    };
    AusEinsatzstunden& stunden = fenster<AusEinsatzstunden>("Einsatzstunden");
    EXPECT_EQ(stunden.cboLLFilter.text(), QStringLiteral("Einsatzstunden_Arbeitskräfte"));
    waehlen(stunden.lstJahr, QStringLiteral("2026"));
    driver.click(*stunden.optPostengruppe(1));
    EXPECT_EQ(stunden.cboLLFilter.text(), QStringLiteral("Einsatzstunden_Maschinen"));
    titelPruefen(stunden, QStringLiteral("Einsatzstunden Maschinen"), {QStringLiteral("Einsatzstunden Arbeitskräfte")});
    driver.click(*stunden.optPostengruppe(0));
    EXPECT_EQ(stunden.cboLLFilter.text(), QStringLiteral("Einsatzstunden_Arbeitskräfte"));
    titelPruefen(stunden, QStringLiteral("Einsatzstunden Arbeitskräfte"), {QStringLiteral("Einsatzstunden Maschinen")});
    driver.click(stunden.cmdschliessen);

    const QStringList gruppen{"Erntegüter", "Ernterückstände", "Nebenleistungen", "Ausgleichszahlungen"};
    AusBetriebsertraege& ertraege = fenster<AusBetriebsertraege>("Betriebserträge1");
    EXPECT_TRUE(ertraege.optPostengruppe(0)->value());
    EXPECT_EQ(ertraege.cboLLFilter.text(), QStringLiteral("Betriebserträge_Erntegüter"));
    waehlen(ertraege.lstJahr, QStringLiteral("2026"));
    QStringList andere;
    for (const QString& g : gruppen.mid(1))
        andere << QStringLiteral("Betriebserträge ") + g;
    titelPruefen(ertraege, QStringLiteral("Betriebserträge Erntegüter"), andere);
    for (int gruppe : {1, 2, 3, 0}) {
        driver.click(*ertraege.optPostengruppe(gruppe));
        EXPECT_EQ(ertraege.cboLLFilter.text(), QStringLiteral("Betriebserträge_") + gruppen[gruppe]) << gruppe;
    }
    waehlen(ertraege.cboLLFilter, QStringLiteral("Betriebserträge_Nebenleistungen"));
    for (int gruppe : {1, 2, 3, 0}) {
        driver.click(*ertraege.optPostengruppe(gruppe));
        EXPECT_EQ(ertraege.cboLLFilter.text(), QStringLiteral("Betriebserträge_Nebenleistungen")) << gruppe;
    }
}

// The whole farm's harvest goods, fertilisers and machine hours of 2026, line for line.
TEST_F(BetriebsauswertungenDemobetrieb, The2026ReportsMatchTheirReferenceTexts)
{
    const auto referenz = [&](Berichtsfilter& f, int gruppe, const QString& projekt, const QString& datei) {
        SCOPED_TRACE(projekt.toStdString());
        waehlen(f.lstJahr, QStringLiteral("2026"));
        driver.click(*f.optPostengruppe(gruppe));
        waehlen(f.cboLLFilter, projekt);
        lauf(f, 0);
        referenzVergleichen(seitentext(), QStringLiteral("/reports/operating/tests/") + datei);
    };
    referenz(fenster<AusBetriebsertraege>("Betriebserträge1"), 0, QStringLiteral("Betriebserträge_Erntegüter"),
             QStringLiteral("Betriebserträge_Erntegüter_2026.txt"));
    referenz(fenster<AusBetriebsmittel>("Betriebsmittel1"), 1, QStringLiteral("Betriebsmittel_Düngung"),
             QStringLiteral("Betriebsmittel_Düngung_2026.txt"));
    referenz(fenster<AusEinsatzstunden>("Einsatzstunden"), 1, QStringLiteral("Einsatzstunden_Maschinen"),
             QStringLiteral("Einsatzstunden_Maschinen_2026.txt"));
}

} // namespace
} // namespace fq::test
