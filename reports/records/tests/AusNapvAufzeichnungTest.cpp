// The window of the whole-farm nitrogen record on the shipped sample farm, as a user runs it from the report tree:
// the years it offers, the due decision it shows, the missing list and its double click, the printed record in the
// chosen language.

#include "reports/records/AusCCNDuengung.h"
#include "reports/records/AusNapvAufzeichnung.h"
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
        NapvErgaenzen() = [this](Application&, std::int32_t anbau) { geoeffnet.push_back(anbau); };
    }
    ~Napvfenster() override { NapvErgaenzen() = nullptr; }

    AusNapvAufzeichnung& fenster(int jahr = 2026)
    {
        AusNapvAufzeichnung* f = ausDemBaum<AusNapvAufzeichnung>(u"NAPVAufzeichnung"_s);
        EXPECT_NE(f, nullptr);
        for (const auto& box : driver.boxes())
            ADD_FAILURE() << "load: " << box.prompt.toStdString();
        f->cbojahr.setText(QString::number(jahr));
        f->Anzeigen();
        return *f;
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

    std::vector<std::int32_t> geoeffnet;
};

// The years of the law that asks the record, from 2023; the year before is the Cross Compliance window's.
TEST_F(Napvfenster, OffersTheYearsFrom2023AndTellsWhetherTheRecordIsDue)
{
    AusNapvAufzeichnung& f = fenster();
    ASSERT_GT(f.cbojahr.listCount(), 0);
    EXPECT_EQ(f.cbojahr.list(0).toStdString(), "2023");
    EXPECT_EQ(f.Jahr(), 2026);
    // The sample farm grows no vegetables and its area is not set: not due, and the window says why.
    EXPECT_EQ(f.lblPflicht.caption(),
              TextHolen(u"AusNapvAufzeichnung"_s, u"Pflicht"_s, QString(), u"frei"_s).arg(2026) + u' '
                  + TextHolen(u"AusNapvAufzeichnung"_s, u"Pflicht"_s, QString(), u"gebietOffen"_s));
    ASSERT_EQ(f.lstGruende.listCount(), 2);
    EXPECT_TRUE(f.lstGruende.list(0).startsWith(u"Gemüse: 0,00 ha"_s)) << f.lstGruende.list(0).toStdString();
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
}

// A plot without a yield level and one fertilised at high 2 without a harvest are listed; a double click hands the
// plot to where it is completed, and the open year is named last.
TEST_F(Napvfenster, ListsThePlotsThatLackAnItemAndOpensThem)
{
    const std::int32_t ohneStufe = ackerschlag(0);
    const std::int32_t ohneErnte = ackerschlag(1);
    stufe(ohneStufe, 0);
    stufe(ohneErnte, 4);
    ernteLoeschen(ohneErnte);
    AusNapvAufzeichnung& f = fenster();
    ASSERT_EQ(f.lstFehlt.listCount(), 3);
    std::vector<std::int32_t> erwartet;
    for (const NaLuecke& l : f.Aufzeichnung().luecken)
        erwartet.push_back(l.anbau);
    ASSERT_EQ(erwartet.size(), 2u);
    EXPECT_TRUE(std::find(erwartet.begin(), erwartet.end(), ohneStufe) != erwartet.end());
    EXPECT_TRUE(std::find(erwartet.begin(), erwartet.end(), ohneErnte) != erwartet.end());
    EXPECT_EQ(f.lstFehlt.list(2).toStdString(),
              TextHolen(u"AusNapvAufzeichnung"_s, u"lstFehlt"_s, QString(), u"jahrOffen"_s).arg(2026).toStdString());
    for (int i = 0; i < 3; ++i) {
        f.lstFehlt.setListIndex(i);
        driver.dblClick(f.lstFehlt);
    }
    EXPECT_EQ(geoeffnet, erwartet);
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

} // namespace
} // namespace fq::test
