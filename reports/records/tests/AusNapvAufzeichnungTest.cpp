// The window of the whole-farm nitrogen record on the shipped sample farm, as a user runs it from the report tree:
// the years it offers, the due decision it shows, the missing list and its double click, the printed record in the
// chosen language.

#include "reports/records/AusCCNDuengung.h"
#include "reports/records/AusNapvAufzeichnung.h"
#include "reports/records/Aufzeichnungsfenster.h"
#include "platform/db/Connection.h"
#include "platform/runtime/Conversions.h"
#include "reports/tests/support/BerichteTest.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

using namespace Qt::StringLiterals;

namespace fq::test {
namespace {

class Napvfenster : public BerichteTest {
protected:
    Napvfenster() : BerichteTest(Vorlage::Demobetrieb)
    {
        AufzeichnungenEinrichten();
        mitgeliefertesProjekt(u"NAPV_Aufzeichnung.lst"_s);
        NapvErgaenzen() = [this](Application&, unsigned fehlt, const NaLuecke& l) { geoeffnet.push_back({fehlt, l.anbau}); };
    }
    ~Napvfenster() override { NapvErgaenzen() = nullptr; }

    AusNapvAufzeichnung& fenster(int jahr = 2026)
    {
        return jahrAusDemBaum<AusNapvAufzeichnung>(u"NAPVAufzeichnung"_s, jahr);
    }
    // A fertilised main crop of 2026 that is not grassland, by its place among them.
    std::int32_t ackerschlag(int stelle)
    {
        auto rs = db.openRecordset(u"SELECT a.Lnummer FROM Anbau a INNER JOIN Kulturen k ON a.kultur = k.Lnummer WHERE "
                                   "a.Jahr = 2026 AND a.Variante = 0 AND a.frucht = 1 AND (k.Duengeklasse IS NULL OR "
                                   "k.Duengeklasse NOT IN ('Gruenland', 'Ackerfutter')) AND a.Lnummer IN (SELECT m.anbau "
                                   "FROM Maßnahmen m INNER JOIN Maßnahmendünger d ON d.Maßnahme = m.Lnummer WHERE d.N > 0) "
                                   "ORDER BY a.Lnummer"_s);
        for (int i = 0; i < stelle; ++i)
            rs->MoveNext();
        return CLng(rs->Fields(0).Value());
    }
    void stufe(std::int32_t anbau, int ertragsstufe)
    {
        auto rs = db.openRecordset(u"SELECT * FROM Anbau WHERE Lnummer = ?"_s, {Variant(anbau)});
        rs->Edit();
        rs->Fields(u"Ertragserwartung"_s).setValue(Variant(std::int16_t(ertragsstufe)));
        rs->Update();
    }
    void ernteLoeschen(std::int32_t anbau)
    {
        for (auto rs = db.openRecordset(u"SELECT * FROM Maßnahmenerntegüter WHERE Maßnahme IN (SELECT Lnummer FROM "
                                        "Maßnahmen WHERE anbau = ?)"_s,
                                        {Variant(anbau)});
             !rs->IsEOF(); rs->MoveNext())
            rs->Delete();
    }

    // Gives the harvest lines of a plot the delivery-note or weighing-slip number `nummer`.
    void beleg(std::int32_t anbau, const QString& nummer)
    {
        for (auto rs = db.openRecordset(u"SELECT * FROM Maßnahmenerntegüter WHERE Maßnahme IN (SELECT Lnummer FROM "
                                        "Maßnahmen WHERE anbau = ?)"_s,
                                        {Variant(anbau)});
             !rs->IsEOF(); rs->MoveNext()) {
            rs->Edit();
            rs->Fields(u"Lfsnummer"_s).setValue(Variant(nummer));
            rs->Update();
        }
    }
    // The measure row of the plot's first harvest line.
    std::int32_t ernteMassnahme(std::int32_t anbau)
    {
        auto rs = db.openRecordset(u"SELECT m.Lnummer FROM Maßnahmenerntegüter e INNER JOIN Maßnahmen m ON e.Maßnahme = "
                                   "m.Lnummer WHERE m.anbau = ? ORDER BY m.Lnummer"_s,
                                   {Variant(anbau)});
        return rs->IsEOF() ? 0 : CLng(rs->Fields(0).Value());
    }

    std::vector<std::pair<unsigned, std::int32_t>> geoeffnet;   // each double click's item and plot
};

// The years of the law that asks the record, from 2023; the year before is the Cross Compliance window's.
TEST_F(Napvfenster, OffersTheYearsFrom2023AndTellsWhetherTheRecordIsDue)
{
    AusNapvAufzeichnung& f = fenster();
    ASSERT_GT(f.cbojahr.listCount(), 0);
    EXPECT_EQ(f.cbojahr.list(0).toStdString(), "2023");
    EXPECT_EQ(f.Jahr(), 2026);
    // The sample farm's area is not set, but its farmland exceeds every area's threshold: due, and the window
    // says that every area gives that answer; each area's own threshold is named with its area.
    EXPECT_EQ(f.lblPflicht.caption(),
              TextHolen(u"AusNapvAufzeichnung"_s, u"Pflicht"_s, QString(), u"faellig"_s).arg(2026) + u' '
                  + TextHolen(u"AusNapvAufzeichnung"_s, u"Pflicht"_s, QString(), u"gebietOffen"_s));
    ASSERT_GT(f.lstGruende.listCount(), 2);
    EXPECT_TRUE(f.lstGruende.list(0).startsWith(u"Gemüse: 0,00 ha"_s)) << f.lstGruende.list(0).toStdString();
    QStringList gruende;
    for (int i = 0; i < f.lstGruende.listCount(); ++i)
        gruende << f.lstGruende.list(i);
    EXPECT_TRUE(gruende.join(u'|').contains(u"weißes Gebiet: Landwirtschaftliche Nutzfläche"_s)) << gruende.join(u'|').toStdString();
    EXPECT_TRUE(f.cmdGebiet.visible());
    EXPECT_TRUE(f.lblFrist.caption().contains(u"31.01.2027"_s)) << f.lblFrist.caption().toStdString();
    EXPECT_TRUE(f.lblFrist.caption().contains(u"7 Jahre"_s));
    EXPECT_GT(f.Aufzeichnung().ln, 0);
}

// The farm window's area decides: the sample farm's 211 ha of farmland in the white area make the record due.
TEST_F(Napvfenster, TheFarmsAreaDecidesWhetherTheRecordIsDue)
{
    auto rs = db.openRecordset(u"SELECT * FROM Allgemein"_s);
    rs->Edit();
    rs->Fields(u"NAPVGebiet"_s).setValue(Variant(u"weiss"_s));
    rs->Update();
    AusNapvAufzeichnung& f = fenster();
    EXPECT_EQ(f.lblPflicht.caption(), TextHolen(u"AusNapvAufzeichnung"_s, u"Pflicht"_s, QString(), u"faellig"_s).arg(2026));
    EXPECT_FALSE(f.cmdGebiet.visible());
}

// A farm whose area is not set and whose answer differs by area is told that the area decides, with the areas
// where the record is due, never "not due"; the button opens the farm window's page NAPV.
TEST_F(Napvfenster, WhereTheAreaDecidesTheWindowSaysSoAndOpensTheFarmsNapvPage)
{
    // At most 10 ha of main crops, the others made second crops: over green's 5 ha of arable land and Anlage 5's
    // 5 ha of farmland, not over white's 15 ha.
    double uebrig = 10;
    for (auto rs = db.openRecordset(u"SELECT * FROM Anbau WHERE Jahr = 2026 AND Variante = 0 AND frucht = 1 ORDER BY Lnummer"_s);
         !rs->IsEOF(); rs->MoveNext()) {
        const double ha = CDbl(rs->Fields(u"teilfläche"_s).Value());
        if (ha <= uebrig) {
            uebrig -= ha;
            continue;
        }
        rs->Edit();
        rs->Fields(u"frucht"_s).setValue(Variant(std::int16_t(2)));
        rs->Update();
    }
    int geoeffnet = 0;
    GebietFestlegen() = [&](Application&) { ++geoeffnet; };
    AusNapvAufzeichnung& f = fenster();
    ASSERT_LE(f.Aufzeichnung().ln, 10 + 1e-9);
    ASSERT_GT(f.Aufzeichnung().ln, 5);
    EXPECT_EQ(f.lblPflicht.caption(), TextHolen(u"AusNapvAufzeichnung"_s, u"Pflicht"_s, QString(), u"gebietEntscheidet"_s)
                                          .arg(2026)
                                          .arg(u"Gebiet gemäß Anlage 5 NAPV, grünes Gebiet"_s));
    ASSERT_TRUE(f.cmdGebiet.visible());
    f.cmdGebiet.onClick();
    EXPECT_EQ(geoeffnet, 1);
    GebietFestlegen() = nullptr;
}

// Of the plots fertilised above "mittel", the one without a harvest and the one whose harvest line has no weighing
// slip are listed, the one whose line names its slip is not; beside them a plot without a yield level. A double
// click hands each item with its plot to where it is completed, and the open year is named last.
TEST_F(Napvfenster, ListsThePlotsThatLackAnItemAndOpensThem)
{
    const std::int32_t ohneStufe = ackerschlag(0);
    const std::int32_t ohneErnte = ackerschlag(1);
    const std::int32_t ohneBeleg = ackerschlag(2);
    const std::int32_t mitBeleg = ackerschlag(3);
    stufe(ohneStufe, 0);
    stufe(ohneErnte, 4);
    ernteLoeschen(ohneErnte);
    stufe(ohneBeleg, 3);
    stufe(mitBeleg, 3);
    beleg(mitBeleg, u"WS 2026/118"_s);
    AusNapvAufzeichnung& f = fenster();
    // The list stands in the order of the field pieces; which plots the sample farm has there is its own.
    std::vector<std::pair<unsigned, std::int32_t>> gelistet;
    for (const NaLuecke& l : f.Aufzeichnung().luecken)
        gelistet.push_back({l.fehlt, l.anbau});
    auto sortiert = gelistet;
    std::sort(sortiert.begin(), sortiert.end());
    std::vector<std::pair<unsigned, std::int32_t>> gesucht{
        {nafehlt::Ertragslage, ohneStufe}, {nafehlt::Erntemenge, ohneErnte}, {nafehlt::Wiegeschein, ohneBeleg}};
    std::sort(gesucht.begin(), gesucht.end());
    EXPECT_EQ(sortiert, gesucht);
    // While the crop year 2026 runs, the list ends with the line that says so.
    const bool offen = QDate::currentDate() <= QDate(2026, 12, 31);
    ASSERT_EQ(f.lstFehlt.listCount(), offen ? 4 : 3);
    // A line names its field piece, and its part name only where the plot has one.
    for (std::size_t i = 0; i < f.Aufzeichnung().luecken.size(); ++i) {
        const NaLuecke& l = f.Aufzeichnung().luecken[i];
        const QString ort = l.schlag.isEmpty() ? l.feldstueck : l.feldstueck + u' ' + l.schlag;
        EXPECT_TRUE(f.lstFehlt.list(int(i)).startsWith(ort + u", "_s + l.kultur + u": "_s))
            << f.lstFehlt.list(int(i)).toStdString();
    }
    const auto wiege = std::find_if(f.Aufzeichnung().luecken.begin(), f.Aufzeichnung().luecken.end(),
                                    [&](const NaLuecke& l) { return l.anbau == ohneBeleg; });
    ASSERT_NE(wiege, f.Aufzeichnung().luecken.end());
    EXPECT_EQ(wiege->massnahme, ernteMassnahme(ohneBeleg));
    const int zeile = int(wiege - f.Aufzeichnung().luecken.begin());
    EXPECT_TRUE(f.lstFehlt.list(zeile).endsWith(TextHolen(u"AusNapvAufzeichnung"_s, u"Fehlt"_s, u"Wiegeschein"_s)))
        << f.lstFehlt.list(zeile).toStdString();
    if (offen)
        EXPECT_EQ(f.lstFehlt.list(3).toStdString(),
                  TextHolen(u"AusNapvAufzeichnung"_s, u"lstFehlt"_s, QString(), u"jahrOffen"_s).arg(2026).toStdString());
    for (int i = 0; i < f.lstFehlt.listCount(); ++i) {
        f.lstFehlt.setListIndex(i);
        driver.dblClick(f.lstFehlt);
    }
    EXPECT_EQ(geoeffnet, gelistet);
}

// A year the database refuses to read is told once: on opening the window, which reads its year once, and on
// printing, where no message of an empty record follows, as in the other record windows.
TEST_F(Napvfenster, AFailedReadIsToldOnceOnOpeningAndOnPrinting)
{
    db.connection()->exec(QStringLiteral("ALTER TABLE Anbau RENAME TO AnbauWeg"));
    driver.clearBoxes();
    AusNapvAufzeichnung* f = ausDemBaum<AusNapvAufzeichnung>(u"NAPVAufzeichnung"_s);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(driver.boxCount(), 1);
    driver.clearBoxes();
    aktionWaehlen(*f, 0);
    EXPECT_EQ(driver.boxCount(), 1);
}

// The printed need of a crop whose plots lack their yield level names that cause, not the master data; a need line
// keeps each figure with its unit (non-breaking spaces in "kg N" and before it). The window says that the 31 January
// after a crop year has passed.
TEST_F(Napvfenster, TheNeedNamesAMissingYieldLevelAndTheWindowAPassedDeadline)
{
    for (auto rs = db.openRecordset(u"SELECT * FROM Anbau WHERE Jahr = 2026 AND Variante = 0 AND kultur IN (SELECT "
                                    "Lnummer FROM Kulturen WHERE bezeichnung = 'Sommergerste')"_s);
         !rs->IsEOF(); rs->MoveNext()) {
        rs->Edit();
        rs->Fields(u"Ertragserwartung"_s).setValue(Variant(std::int16_t(0)));
        rs->Update();
    }
    AusNapvAufzeichnung& f = fenster();
    aktionWaehlen(f, 0);
    const QString alles = vorschautexte().join(u'|');
    const QChar nbsp(0xa0);
    EXPECT_TRUE(alles.contains(u"Sommergerste: 6,15"_s + nbsp + u"ha ohne Ertragslage"_s)) << alles.toStdString();
    EXPECT_FALSE(alles.contains(u"Sommergerste, ohne Ertragslage"_s));
    EXPECT_TRUE(alles.contains(nbsp + u"kg"_s + nbsp + u"N/ha"_s));
    EXPECT_FALSE(alles.contains(u"kg N"_s + QChar(u','))) << "a need line breaks no unit";
    f.cbojahr.setListIndex(0);
    ASSERT_EQ(f.Jahr(), 2023);
    f.Anzeigen();
    EXPECT_TRUE(f.lblFrist.caption().endsWith(TextHolen(u"AusNapvAufzeichnung"_s, u"Pflicht"_s, QString(), u"fristVorbei"_s)
                                                  .arg(u"31.01.2024"_s)))
        << f.lblFrist.caption().toStdString();
}

TEST_F(Napvfenster, ThePrintedRecordSpeaksTheChosenLanguage)
{
    Sprache = 2;
    AusNapvAufzeichnung& f = fenster();
    EXPECT_EQ(f.caption().toStdString(), " Nitrogen record (Nitrates Action Programme)");
    aktionWaehlen(f, 0);
    const QString alles = vorschautexte().join(u' ');
    for (const char* t : {"Utilised agricultural area", "Nitrogen from farm manure ex store", "annual-effective nitrogen",
                          "Nitrogen need by yield level", "Irrigation water", "Nitrogen in the irrigation water",
                          "Duty to keep the record", "Farm number: 9999999"})
        EXPECT_TRUE(alles.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(alles.contains(u"Landwirtschaftliche Nutzfläche"_s));
    Sprache = 1;
}

// In French every colon of the window and of the printed record has its blank before it: the area before a rule of
// its own ("zone blanche : …", "Anlage 5 : …") and the farm number's head.
TEST_F(Napvfenster, InFrenchEveryColonOfTheWindowAndTheRecordHasItsBlank)
{
    Sprache = 3;
    AusNapvAufzeichnung& f = fenster();
    QStringList texte{f.lblPflicht.caption(), f.lblFrist.caption()};
    for (int i = 0; i < f.lstGruende.listCount(); ++i)
        texte << f.lstGruende.list(i);
    for (int i = 0; i < f.lstFehlt.listCount(); ++i)
        texte << f.lstFehlt.list(i);
    EXPECT_TRUE(texte.join(u'|').contains(u"zone blanche : "_s)) << texte.join(u'|').toStdString();
    franzoesischeDoppelpunktePruefen(f, texte);
}

} // namespace
} // namespace fq::test
