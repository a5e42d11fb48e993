// The UBAG, IP, GW 2010, CC and N-planning sheets on the shipped sample farm, run from the report tree as a user
// runs them. The ÖPUL 2007 sheets are offered for that programme's crop years only, so the farm's plans of 2024 to
// 2026 move to 2012 to 2014 (the CC sheet is offered then too): the sheet of every plot of the farm's last two
// years to the preview, each year's sheets of all plots to XLSX and PDF, and the sheets of the "Sandgrube" of the
// last year, its years taken back, against the reference texts of 2026 kept beside this test (FQ_REFERENZ_NEU=1
// rewrites them instead of comparing): the moved farm prints byte for byte as today's, but for its years.

#include "reports/fieldsheet/AusSchlagblatt.h"
#include "reports/fieldsheet/tests/SchlagblattTest.h"
#include "reports/fieldsheet/tests/Seitenkoepfe.h"
#include "reports/records/AusCCNDuengung.h"

#include "platform/runtime/Conversions.h"
#include "reports/Berichte.h"
#include "ui/Globals.h"

#include <QRegularExpression>

namespace fq::test {
namespace {

class ProgrammblattDemobetrieb : public SchlagblattTest {
protected:
    ProgrammblattDemobetrieb() : SchlagblattTest(Vorlage::Demobetrieb)
    {
        BerichteEinrichten();
        SchlagblattEinrichten();
        // The records' windows open the group "CC" in which the CC sheet's node stands.
        AufzeichnungenEinrichten();
        mitgeliefertesProjekt(QStringLiteral("UBAG_Schlagblatt.lst"));
        mitgeliefertesProjekt(QStringLiteral("IP_Schlagblatt.lst"));
        mitgeliefertesProjekt(QStringLiteral("GW2010_Schlagblatt.lst"));
        mitgeliefertesProjekt(QStringLiteral("CCSchlagblatt_Schlagblatt.lst"));
        mitgeliefertesProjekt(QStringLiteral("GW2010N_Planung.lst"));
        planjahreVerschieben(letztesJahr - 2026);
    }
    static constexpr int letztesJahr = 2014;   // the last year of the moved farm's plans
    void waehlen(ListBox& liste, const QString& eintrag)
    {
        const int i = eintragIndex(liste, eintrag);
        ASSERT_GE(i, 0) << eintrag.toStdString();
        driver.chooseListEntry(liste, i);
    }
    // Runs `aktion` and checks its document; boxes other than the nitrogen findings are faults.
    QStringList lauf(Schlagblattfenster& f, int aktion)
    {
        driver.clearBoxes();
        aktionWaehlen(f, aktion);
        for (const auto& box : driver.boxes())
            EXPECT_TRUE(box.icon == MsgIcon::Information && box.title == InfoTitel) << box.prompt.toStdString();
        const QStringList texte = ausgabetexte(aktion);
        EXPECT_EQ(ausgabefehler(texte).join(QLatin1Char('\n')), QString());
        return texte;
    }
    template <typename Fenster>
    void jedesFeld(const QString& knoten)
    {
        Fenster* f = ausDemBaum<Fenster>(knoten);
        ASSERT_NE(f, nullptr);
        for (const int jahr : {letztesJahr, letztesJahr - 1}) {
            SCOPED_TRACE(jahr);
            waehlen(f->lstJahr, QString::number(jahr));
            ASSERT_GT(f->lstSchlag.listCount(), 0);
            for (int i = 0; i < f->lstSchlag.listCount(); ++i) {
                SCOPED_TRACE(f->lstSchlag.list(i).toStdString());
                driver.chooseListEntry(f->lstSchlag, i);
                const QStringList texte = lauf(*f, 0);
                EXPECT_EQ(abgeschnitteneTexte(ui.letzteVorschau).join(QLatin1String(" | ")).toStdString(), "");
                EXPECT_TRUE(texte.join(QLatin1Char(' ')).contains(QStringLiteral("Erntejahr %1").arg(jahr)));
            }
            driver.click(f->cmdSchlag);
            for (const int aktion : {4, 5}) {
                SCOPED_TRACE(aktion);
                EXPECT_FALSE(lauf(*f, aktion).isEmpty());
            }
        }
    }
    // The boxes of the nitrogen check while the Sandgrube's sheet of the last year of the measures up to `bis` prints.
    template <typename Fenster>
    int pruefboxen(const QString& knoten, const QString& bis)
    {
        Fenster* f = ausDemBaum<Fenster>(knoten);
        EXPECT_NE(f, nullptr);
        waehlen(f->lstJahr, QString::number(letztesJahr));
        waehlen(f->lstSchlag, QStringLiteral("8 Sandgrube"));
        f->txtDatumVon.setStoredText(QString::number(letztesJahr) + QStringLiteral("0101"));
        f->txtDatumBis.setStoredText(bis);
        EXPECT_FALSE(lauf(*f, 0).isEmpty());
        return driver.boxCount();
    }
    template <typename Fenster>
    QStringList schlagLetztesJahr(const QString& knoten, const QString& schlag)
    {
        Fenster* f = ausDemBaum<Fenster>(knoten);
        EXPECT_NE(f, nullptr);
        waehlen(f->lstJahr, QString::number(letztesJahr));
        waehlen(f->lstSchlag, schlag);
        lauf(*f, 0);
        return vorschautexte();
    }
    // The pages of the sheet of every plot of `jahr`, written to PDF.
    template <typename Fenster>
    QVector<QStringList> pdfAllerSchlaege(const QString& knoten, int jahr)
    {
        Fenster* f = ausDemBaum<Fenster>(knoten);
        EXPECT_NE(f, nullptr);
        waehlen(f->lstJahr, QString::number(jahr));
        driver.click(f->cmdSchlag);
        lauf(*f, 5);
        return pdfSeiten(engine().exportedFile());
    }
    // The sheet of one plot of the last year through `aktion` (0 preview, 4 XLSX, 5 PDF), its texts joined.
    template <typename Fenster>
    QString ausgabeLetztesJahr(const QString& knoten, const QString& schlag, int aktion)
    {
        Fenster* f = ausDemBaum<Fenster>(knoten);
        EXPECT_NE(f, nullptr);
        waehlen(f->lstJahr, QString::number(letztesJahr));
        waehlen(f->lstSchlag, schlag);
        return lauf(*f, aktion).join(QLatin1Char(' ')).simplified();
    }
    template <typename Fenster>
    QStringList sandgrube(const QString& knoten)
    {
        return schlagLetztesJahr<Fenster>(knoten, QStringLiteral("8 Sandgrube"));
    }
    // Every sheet as the sheets of all plots of a year; `massnahmen`: it prints the measures' lines (the
    // N-planning sheet prints the plans').
    struct AlleSchlaege {
        const char* name;
        QVector<QStringList> (ProgrammblattDemobetrieb::*seiten)(const QString&, int);
        const char* knoten;
        bool massnahmen;
    };
    static constexpr AlleSchlaege blaetter[] = {
        {"UBAG", &ProgrammblattDemobetrieb::pdfAllerSchlaege<AusUBAG>, "UBAG", true},
        {"IP", &ProgrammblattDemobetrieb::pdfAllerSchlaege<AusIP>, "IP", true},
        {"GW 2010", &ProgrammblattDemobetrieb::pdfAllerSchlaege<AusGW2010B>, "GW2010Bilanz", true},
        {"CC", &ProgrammblattDemobetrieb::pdfAllerSchlaege<AusCCSchlagblatt>, "Schlagblatt", true},
        {"N-planning", &ProgrammblattDemobetrieb::pdfAllerSchlaege<AusGW2010S>, "GW2010Schlag", false},
    };
};

TEST_F(ProgrammblattDemobetrieb, EveryPlotOfTheLastTwoYearsPrintsOnTheUBAGSheet) { jedesFeld<AusUBAG>(QStringLiteral("UBAG")); }

TEST_F(ProgrammblattDemobetrieb, EveryPlotOfTheLastTwoYearsPrintsOnTheIPSheet) { jedesFeld<AusIP>(QStringLiteral("IP")); }

TEST_F(ProgrammblattDemobetrieb, EveryPlotOfTheLastTwoYearsPrintsOnTheGW2010Sheet)
{
    jedesFeld<AusGW2010B>(QStringLiteral("GW2010Bilanz"));
}

TEST_F(ProgrammblattDemobetrieb, EveryPlotOfTheLastTwoYearsPrintsOnTheCCSheet)
{
    jedesFeld<AusCCSchlagblatt>(QStringLiteral("Schlagblatt"));
}

TEST_F(ProgrammblattDemobetrieb, EveryPlotOfTheLastTwoYearsPrintsOnTheNitrogenPlanningSheet)
{
    jedesFeld<AusGW2010S>(QStringLiteral("GW2010Schlag"));
}

// Each sheet of all plots of a year, read back from its PDF: a plot's header, and a section's title with its
// captions, stand on the page of their first line; a page continues only a plot that printed lines before. The
// UBAG sheet of 2026 ran the "Steinriegel"'s header alone into the foot of a page.
TEST_F(ProgrammblattDemobetrieb, EveryHeaderOfAllPlotsStandsOnThePageOfItsFirstLine)
{
    for (const AlleSchlaege& f : blaetter)
        for (const int jahr : {letztesJahr, letztesJahr - 1}) {
            SCOPED_TRACE(std::string(f.name) + " " + std::to_string(jahr));
            const QVector<QStringList> seiten = (this->*f.seiten)(QString::fromUtf8(f.knoten), jahr);
            ASSERT_GE(seiten.size(), 2);
            EXPECT_EQ(alleinstehendeKoepfe(seiten).join(QLatin1Char('\n')).toStdString(), "");
        }
    // The Steinriegel's header, its crop and pre-crop lines and at least one line more above the page's footer.
    const QRegularExpression steinriegel(jahre("^Erntejahr 2026 Schlag [0-9]+ Steinriegel$"));
    int gefunden = 0;
    for (const QStringList& seite : pdfAllerSchlaege<AusUBAG>(QStringLiteral("UBAG"), letztesJahr)) {
        const int kopf = int(seite.indexOf(steinriegel));
        if (kopf < 0)
            continue;
        ++gefunden;
        EXPECT_LT(kopf + 3, seite.size() - 1) << seite.join(QLatin1String(" | ")).toStdString();
    }
    EXPECT_EQ(gefunden, 1);
}

// The Sandgrube's fertiliser of 2026 exceeds its nitrogen limit; a sheet checks it only when it prints the plot's
// measures, the IP sheet never.
TEST_F(ProgrammblattDemobetrieb, TheSandgrubeIsCheckedOnceWhenItsSheetHoldsMeasuresOfThePeriod)
{
    struct Fall {
        const char* name;
        int (ProgrammblattDemobetrieb::*boxen)(const QString&, const QString&);
        const char* knoten;
        int pruefungen;
    };
    const Fall faelle[] = {
        {"UBAG", &ProgrammblattDemobetrieb::pruefboxen<AusUBAG>, "UBAG", 1},
        {"IP", &ProgrammblattDemobetrieb::pruefboxen<AusIP>, "IP", 0},
        {"GW 2010", &ProgrammblattDemobetrieb::pruefboxen<AusGW2010B>, "GW2010Bilanz", 1},
        {"CC", &ProgrammblattDemobetrieb::pruefboxen<AusCCSchlagblatt>, "Schlagblatt", 1},
        {"N-planning", &ProgrammblattDemobetrieb::pruefboxen<AusGW2010S>, "GW2010Schlag", 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString knoten = QString::fromUtf8(f.knoten);
        EXPECT_EQ((this->*f.boxen)(knoten, QString::number(letztesJahr) + QStringLiteral("1231")), f.pruefungen) << "the whole year";
        EXPECT_EQ((this->*f.boxen)(knoten, QString::number(letztesJahr) + QStringLiteral("0102")), 0) << "no measure by 2 January";
    }
}

// The shipped fertiliser plan of 2026 is one for GW 2010: every record prints its requirement, its pre-crop effect
// and the sum, and the plan's ten rows stand under their six plots; the whole sheet is kept as a reference text.
TEST_F(ProgrammblattDemobetrieb, TheLastYearsNitrogenPlanningSheetSetsThePlannedSupplyAgainstTheNeed)
{
    AusGW2010S* f = ausDemBaum<AusGW2010S>(QStringLiteral("GW2010Schlag"));
    ASSERT_NE(f, nullptr);
    waehlen(f->lstJahr, QString::number(letztesJahr));
    const int schlaege = f->lstSchlag.listCount();
    driver.chooseListEntry(f->lstSchlag, 0);
    driver.click(f->cmdSchlag);
    const QStringList texte = lauf(*f, 0);
    const auto zeilen = [&](const char* anfang) {
        return int(std::count_if(texte.begin(), texte.end(),
                                 [&](const QString& t) { return t.startsWith(QString::fromUtf8(anfang)); }));
    };
    const int datensaetze = zeilen("Summe N-Zufuhr ");
    EXPECT_GE(datensaetze, schlaege);
    EXPECT_EQ(zeilen("N-Bedarf "), datensaetze);
    EXPECT_EQ(zeilen("Vorfruchtwirkung "), datensaetze);
    // A plan line shows its amount with the unit ("220,00 kg").
    static const QRegularExpression menge(QStringLiteral("[0-9],[0-9]{2} [^0-9 ]"));
    EXPECT_EQ(texte.filter(menge).size(), 10) << texte.filter(menge).join(QLatin1String(" | ")).toStdString();
    // Checked by hand: the Hofbreite's winter wheat needs 130 kg N / ha (546 kg on 4,2 ha); KAS of 27 % N at 220 and
    // 200 kg / ha plans 59,40 and 54,00 kg N (249,48 and 226,80 for the plot), 113,40 in all, below the need.
    const QStringList vorschau = vorschautexte();
    for (const char* t : {"Erntejahr 2026    Schlag 12 Hofbreite", "546,00", "220,00 kg", "59,40", "249,48", "226,80",
                          "113,40", "476,28"})
        EXPECT_TRUE(vorschau.contains(jahre(t))) << t;
    EXPECT_FALSE(vorschau.contains(QStringLiteral("Die geplante N-Zufuhr übersteigt den N-Bedarf.")));
    referenzVergleichen(ungeschoben(seitentext()), QStringLiteral("/reports/fieldsheet/tests/GW2010N_Demobetrieb_2026.txt"));
    // The Sandgrube has no plan row: requirement 130 kg N / ha at its yield level, 253,50 kg on 1,95 ha; pre-crop
    // effect 0.
    const QStringList sandgrube = this->sandgrube<AusGW2010S>(QStringLiteral("GW2010Schlag"));
    for (const char* t : {"Erntejahr 2026    Schlag 8 Sandgrube", "130,00", "253,50", "Summe N-Zufuhr"})
        EXPECT_TRUE(sandgrube.contains(jahre(t))) << t;
}

// The Hausacker's maize of 2026 is sown at 1 seed unit (EH) per hectare on 3,20 ha. A seed unit has no weight:
// every programme sheet names the seed in its own unit after the variety and leaves the kilogram columns empty.
TEST_F(ProgrammblattDemobetrieb, TheMaizeSownInSeedUnitsStandsInItsOwnUnitAndNotUnderKilograms)
{
    struct Fall {
        const char* name;
        QStringList (ProgrammblattDemobetrieb::*blatt)(const QString&, const QString&);
        const char* knoten;
    };
    const Fall faelle[] = {
        {"UBAG", &ProgrammblattDemobetrieb::schlagLetztesJahr<AusUBAG>, "UBAG"},
        {"IP", &ProgrammblattDemobetrieb::schlagLetztesJahr<AusIP>, "IP"},
        {"GW 2010", &ProgrammblattDemobetrieb::schlagLetztesJahr<AusGW2010B>, "GW2010Bilanz"},
        {"CC", &ProgrammblattDemobetrieb::schlagLetztesJahr<AusCCSchlagblatt>, "Schlagblatt"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QStringList texte = (this->*f.blatt)(QString::fromUtf8(f.knoten), QStringLiteral("1 Hausacker"));
        EXPECT_TRUE(texte.contains(jahre("Erntejahr 2026    Schlag 1 Hausacker")));
        const QStringList zeilen = seitentext().split(QLatin1Char('\n')).filter(QStringLiteral("BEISPIEL Mais ("));
        ASSERT_EQ(zeilen.size(), 1) << seitentext().toStdString();
        // Date, variety with its seed units, plot area and treated area: nothing after the areas.
        EXPECT_EQ(zeilen[0], jahre("25.04.2026 BEISPIEL Mais (1,00 EH/ha, 3,20 EH) 3,20 3,20"));
    }
}

// The figures checked by hand stand here too, so that a rewritten reference cannot lose them unseen.
TEST_F(ProgrammblattDemobetrieb, TheSheetsOfTheSandgrubesLastYearMatchTheReferenceTexts)
{
    const QStringList ubag = sandgrube<AusUBAG>(QStringLiteral("UBAG"));
    // Seed 180 kg/ha on 1,95 ha, KAS 220 and 450 kg/ha of 27 % N (59,40 and 121,50 kg N, 180,90 in all, above the
    // maximum 130 of the requirement 130 less a pre-crop effect of 0), harvest 72 dt/ha.
    for (const char* t : {"Erntejahr 2026    Schlag 8 Sandgrube", "UBAG N-Bedarfswert", "UBAG maximal mögliche N-Düngung",
                          "351,00", "59,40", "121,50", "180,90", "130,0", "7.200,00", "14.040,00",
                          "Die Stickstoffsumme übersteigt die maximal mögliche N-Düngung."})
        EXPECT_TRUE(ubag.contains(jahre(t))) << t;
    referenzVergleichen(ungeschoben(seitentext()), QStringLiteral("/reports/fieldsheet/tests/UBAG_Sandgrube_2026.txt"));
    const QStringList ip = sandgrube<AusIP>(QStringLiteral("IP"));
    EXPECT_TRUE(ip.contains(jahre("Erntejahr 2026    Schlag 8 Sandgrube")));
    referenzVergleichen(ungeschoben(seitentext()), QStringLiteral("/reports/fieldsheet/tests/IP_Sandgrube_2026.txt"));
    // The UBAG figures again, the harvest's withdrawal (7.200 kg/ha at 1,90 kg N per 100 kg: 136,8) and the closing
    // line: pre-crop effect 0, fertiliser 181, withdrawal 137.
    const QStringList gw = sandgrube<AusGW2010B>(QStringLiteral("GW2010Bilanz"));
    for (const char* t : {"Erntejahr 2026    Schlag 8 Sandgrube", "UBAG N-Bedarfswert", "59,40", "121,50", "180,90",
                          "7.200,00", "136,8", "Stickstoffbilanz (kg N / ha)", "181", "137"})
        EXPECT_TRUE(gw.contains(jahre(t))) << t;
    referenzVergleichen(ungeschoben(seitentext()), QStringLiteral("/reports/fieldsheet/tests/GW2010_Sandgrube_2026.txt"));
    // The CC sheet: its own captions and requirement, KAS at FaktorCC 100 as on the other sheets.
    const QStringList cc = sandgrube<AusCCSchlagblatt>(QStringLiteral("Schlagblatt"));
    for (const char* t : {"Erntejahr 2026    Schlag 8 Sandgrube", "N-Bedarfswert", "maximal mögliche N-Düngung", "59,40",
                          "121,50", "180,90", "7.200,00", "136,8", "Stickstoffbilanz (kg N / ha)", "181", "137"})
        EXPECT_TRUE(cc.contains(jahre(t))) << t;
    EXPECT_FALSE(cc.contains(QStringLiteral("UBAG N-Bedarfswert")));
    referenzVergleichen(ungeschoben(seitentext()), QStringLiteral("/reports/fieldsheet/tests/CCSchlagblatt_Sandgrube_2026.txt"));
}

// --- master rows held across further lookups ----------------------------------------------------------------------

// The UBAG, IP, GW 2010 and CC sheets of all plots of 2026 hold a plot's crop row while they look up its harvest
// goods and their units. Three fertilisers kept in count units and one line in packs make the run look up more
// rows than before; every plot still prints as it did, with no box, and only the Hausacker gains its line in packs
// and the note under its fertiliser block.
TEST_F(ProgrammblattDemobetrieb, MoreCountUnitsChangeNoPlotButTheOneWhoseLineIsInPacks)
{
    const auto zeilen = [&](const AlleSchlaege& f) {
        return fortlaufendeZeilen((this->*f.seiten)(QString::fromUtf8(f.knoten), letztesJahr));
    };
    // The sheets of the measures' lines; the N-planning sheet's plan lines take the fertilisers' own units.
    std::vector<AlleSchlaege> faelle;
    std::vector<QStringList> vorher;
    for (const AlleSchlaege& f : blaetter)
        if (f.massnahmen) {
            faelle.push_back(f);
            vorher.push_back(zeilen(f));
        }

    const auto einheitSetzen = [&](const char* duenger, const char* einheit) {
        const Variant e = schluessel(QStringLiteral("Select lnummer from Einheiten where bezeichnung = '%1'")
                                         .arg(QString::fromUtf8(einheit)));
        auto d = db.openRecordset(QStringLiteral("Select * from Dünger where bezeichnung = ?"),
                                  {Variant(QString::fromUtf8(duenger))});
        ASSERT_FALSE(d->IsEOF()) << duenger;
        d->Edit();
        d->Fields(QStringLiteral("einheit")).setValue(e);
        d->Update();
    };
    einheitSetzen("Diammonphosphat 18/46", "Packung");
    einheitSetzen("Kornkali 40+6", "Stück");
    einheitSetzen("NPK 15/15/15", "Saatguteinheit");
    packungenAufDemHausacker();

    for (size_t i = 0; i < faelle.size(); ++i) {
        SCOPED_TRACE(faelle[i].name);
        const QStringList nachher = zeilen(faelle[i]);
        // The lines the run added, in order; every line of before is still there, in its order.
        QStringList neu;
        qsizetype alt = 0;
        for (const QString& z : nachher) {
            if (alt < vorher[i].size() && z == vorher[i][alt])
                ++alt;
            else
                neu << z;
        }
        EXPECT_EQ(alt, vorher[i].size()) << "missing from line " << alt << ": "
                                         << vorher[i].mid(alt, 3).join(QLatin1String(" | ")).toStdString();
        // The Hausacker's line (its name with the packs may wrap) and the note under it.
        ASSERT_GE(neu.size(), 2) << neu.join(QLatin1String(" | ")).toStdString();
        EXPECT_TRUE(neu.mid(0, neu.size() - 1).join(QLatin1Char(' ')).startsWith(
            jahre("15.04.2026 Diammonphosphat 18/46 (150,00 Pk/ha, 480,00 Pk")))
            << neu.join(QLatin1String(" | ")).toStdString();
        EXPECT_LE(neu.size(), 3);
        EXPECT_EQ(neu.last(), QStringLiteral("Nicht gerechnet, Einheit ohne Gewicht: Diammonphosphat 18/46 (Pk)"));
    }
}

// --- a fertiliser line without weight ----------------------------------------------------------------------------

// The fertiliser block of every programme sheet names the fertiliser whose line it could not weigh once, under
// its lines, in the preview, the PDF read back and the XLSX; with every line weighed no note stands there. The
// measure sheets meet the Hausacker's line in packs; the N-planning sheet the Feldkreuz's plan line of 150
// Diammonphosphat 18/46 once that fertiliser is kept in packs.
TEST_F(ProgrammblattDemobetrieb, TheFertiliserBlockOfEverySheetNamesTheLineItCouldNotWeighOnce)
{
    struct Fall {
        const char* name;
        QString (ProgrammblattDemobetrieb::*blatt)(const QString&, const QString&, int);
        const char* knoten;
        const char* schlag;
    };
    const Fall faelle[] = {
        {"UBAG", &ProgrammblattDemobetrieb::ausgabeLetztesJahr<AusUBAG>, "UBAG", "1 Hausacker"},
        {"IP", &ProgrammblattDemobetrieb::ausgabeLetztesJahr<AusIP>, "IP", "1 Hausacker"},
        {"GW 2010", &ProgrammblattDemobetrieb::ausgabeLetztesJahr<AusGW2010B>, "GW2010Bilanz", "1 Hausacker"},
        {"CC", &ProgrammblattDemobetrieb::ausgabeLetztesJahr<AusCCSchlagblatt>, "Schlagblatt", "1 Hausacker"},
        {"N-planning", &ProgrammblattDemobetrieb::ausgabeLetztesJahr<AusGW2010S>, "GW2010Schlag", "19 Feldkreuz"},
    };
    const QString hinweis = QStringLiteral("Nicht gerechnet, Einheit ohne Gewicht: Diammonphosphat 18/46 (Pk)");
    const auto zaehlen = [&](int erwartet) {
        for (const Fall& f : faelle)
            for (const int aktion : {0, 5, 4}) {
                SCOPED_TRACE(std::string(f.name) + " " + std::to_string(aktion));
                const QString text = (this->*f.blatt)(QString::fromUtf8(f.knoten), QString::fromUtf8(f.schlag), aktion);
                EXPECT_EQ(text.count(QStringLiteral("Nicht gerechnet")), erwartet) << text.toStdString();
                EXPECT_EQ(text.count(hinweis), erwartet);
            }
    };
    zaehlen(0);
    packungenAufDemHausacker();
    const Variant pk = schluessel(QStringLiteral("Select lnummer from Einheiten where Kurzbezeichnung = 'Pk'"));
    auto dap = db.openRecordset(QStringLiteral("Select * from Dünger where bezeichnung = 'Diammonphosphat 18/46'"));
    ASSERT_FALSE(dap->IsEOF());
    dap->Edit();
    dap->Fields(QStringLiteral("einheit")).setValue(pk);
    dap->Update();
    zaehlen(1);
}

// --- a harvest line without weight ------------------------------------------------------------------------------

// The grain maize kept in pieces withdraws nothing: the GW 2010 and CC sheets name it once under their harvest
// block, just above the nitrogen balance its withdrawal leaves out, in the preview, the PDF read back and the XLSX;
// the UBAG and IP sheets, which withdraw nothing from a harvest, name nothing.
TEST_F(ProgrammblattDemobetrieb, TheWithdrawalOfTheSheetsWithABalanceNamesTheHarvestItCouldNotWeighOnce)
{
    struct Fall {
        const char* name;
        QString (ProgrammblattDemobetrieb::*blatt)(const QString&, const QString&, int);
        const char* knoten;
        int hinweise;
    };
    const Fall faelle[] = {
        {"UBAG", &ProgrammblattDemobetrieb::ausgabeLetztesJahr<AusUBAG>, "UBAG", 0},
        {"IP", &ProgrammblattDemobetrieb::ausgabeLetztesJahr<AusIP>, "IP", 0},
        {"GW 2010", &ProgrammblattDemobetrieb::ausgabeLetztesJahr<AusGW2010B>, "GW2010Bilanz", 1},
        {"CC", &ProgrammblattDemobetrieb::ausgabeLetztesJahr<AusCCSchlagblatt>, "Schlagblatt", 1},
    };
    const QString hinweis = QStringLiteral("Nicht gerechnet, Einheit ohne Gewicht: Körnermais (St)");
    koernermaisInStueck();
    for (const Fall& f : faelle)
        for (const char* schlag : {"1 Hausacker", "19 Feldkreuz"})
            for (const int aktion : {0, 5, 4}) {
                SCOPED_TRACE(std::string(f.name) + " " + schlag + " " + std::to_string(aktion));
                const QString text = (this->*f.blatt)(QString::fromUtf8(f.knoten), QString::fromUtf8(schlag), aktion);
                EXPECT_EQ(text.count(QStringLiteral("Nicht gerechnet")), f.hinweise) << text.toStdString();
                EXPECT_EQ(text.count(hinweis), f.hinweise);
                if (f.hinweise == 0 || aktion != 0)
                    continue;
                const QStringList zeilen = seitentext().split(QLatin1Char('\n'));
                const qsizetype stelle = zeilen.indexOf(hinweis);
                ASSERT_GT(stelle, 0) << seitentext().toStdString();
                EXPECT_TRUE(zeilen[stelle - 1].contains(QStringLiteral("Körnermais")))
                    << zeilen[stelle - 1].toStdString();
                EXPECT_EQ(zeilen.value(stelle + 1), QStringLiteral("Stickstoffbilanz (kg N / ha)"));
            }
}

} // namespace
} // namespace fq::test
