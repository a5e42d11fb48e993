// The window of the records of § 10 DüV on the shipped sample farm set to a German state, as a user runs it from
// the report tree: offered for a German farm only, the years from the 2020 amendment, the deadline and keeping, the
// missing list and its double click, the printed totals in the preview, PDF and XLSX, in each language.

#include "reports/records/AusCCNDuengung.h"
#include "reports/records/AusDuevAufzeichnung.h"
#include "reports/AusBaum.h"
#include "platform/runtime/Conversions.h"
#include "reports/tests/support/BerichteTest.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

using namespace Qt::StringLiterals;

namespace fq::test {
namespace {

class Duevfenster : public BerichteTest {
protected:
    Duevfenster() : BerichteTest(Vorlage::Demobetrieb)
    {
        AufzeichnungenEinrichten();
        mitgeliefertesProjekt(u"DueV_Aufzeichnung.lst"_s);
        DuevErgaenzen() = [this](Application&, const DaLuecke& l) { geoeffnet.push_back({l.fehlt, l.massnahme}); };
    }
    ~Duevfenster() override { DuevErgaenzen() = nullptr; }

    void bundesland(const QString& land)
    {
        auto rs = db.openRecordset(u"SELECT * FROM Allgemein"_s);
        rs->Edit();
        rs->Fields(u"Bundesland"_s).setValue(Variant(land));
        rs->Update();
    }
    AusDuevAufzeichnung& fenster(int jahr = 2026)
    {
        bundesland(u"Bayern"_s);
        return jahrAusDemBaum<AusDuevAufzeichnung>(u"DueVAufzeichnung"_s, jahr);
    }
    // The sample farm's first dressing of 2026 with N: its measure row, given the day and first-save time.
    std::int32_t duengung(const QString& datum, const QString& erfasst)
    {
        auto rs = db.openRecordset(u"SELECT * FROM Maßnahmen WHERE Lnummer IN (SELECT Maßnahme FROM Maßnahmendünger "
                                   "WHERE N > 0) AND anbau IN (SELECT Lnummer FROM Anbau WHERE Jahr = 2026 AND "
                                   "Variante = 0) ORDER BY Lnummer"_s);
        rs->Edit();
        rs->Fields(u"datum"_s).setValue(Variant(datum));
        rs->Fields(u"Erfasst"_s).setValue(Variant(erfasst));
        rs->Update();
        return CLng(rs->Fields(u"Lnummer"_s).Value());
    }

    std::vector<std::pair<unsigned, std::int32_t>> geoeffnet;   // each double click's item and measure
};

// The record says while the farm has the ordinance's check off that its dressings are checked by nothing and where
// it is turned on; with the check on it says nothing of it.
TEST_F(Duevfenster, SaysWhileTheOrdinancesCheckIsOff)
{
    const struct {
        int schalter;
        bool hinweis;
    } faelle[] = {{0, true}, {-1, false}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.schalter);
        duengekontrolleSetzen(fall.schalter);
        AusDuevAufzeichnung& f = fenster();
        EXPECT_EQ(f.lblKontrolle.visible(), fall.hinweis);
        if (fall.hinweis)
            EXPECT_EQ(f.lblKontrolle.caption(),
                      u"Die Kontrolle „Düngeverordnung“ ist für diesen Betrieb ausgeschaltet: seine Düngungen werden gegen "
                      "nichts geprüft. Einschalten: Einstellungen › Kontrollen, Kästchen „Düngeverordnung“ ankreuzen."_s);
        f.Unload();
    }
}

// The tree offers the records only to a German farm; an Austrian farm's tree stays as it was.
TEST_F(Duevfenster, OnlyAGermanFarmsTreeOffersTheRecords)
{
    AusBaum& baum = app().form<AusBaum>();
    baum.Show();
    EXPECT_EQ(baum.tvStammdaten.find(u"DueVAufzeichnung"_s), nullptr);
    baum.Unload();
    bundesland(u"Niedersachsen"_s);
    AusBaum& deutsch = app().form<AusBaum>();
    deutsch.Show();
    const TreeView::Node* knoten = deutsch.tvStammdaten.find(u"DueVAufzeichnung"_s);
    ASSERT_NE(knoten, nullptr);
    EXPECT_TRUE(knoten->enabled);
    EXPECT_EQ(knoten->text, TextHolen(u"AusBaum"_s, u"DueVAufzeichnung"_s));
}

// The years from the 2020 amendment; the deadline of the farm totals, the keeping, their sources; a dressing entered
// after the 14 days of 2026 is listed, the sample farm's dressings saved before the time was kept are not, and its
// plots fertilised without a need determination are; a double click opens each line's item.
TEST_F(Duevfenster, OffersTheYearsFrom2021AndListsWhatTheRecordLacks)
{
    const std::int32_t spaet = duengung(u"20260310"_s, u"20260330081500"_s);
    AusDuevAufzeichnung& f = fenster();
    ASSERT_GT(f.cbojahr.listCount(), 0);
    EXPECT_EQ(f.cbojahr.list(0).toStdString(), "2021");
    EXPECT_EQ(f.Jahr(), 2026);
    EXPECT_TRUE(f.lblFrist.caption().contains(u"31.03.2027"_s)) << f.lblFrist.caption().toStdString();
    EXPECT_TRUE(f.lblFrist.caption().contains(u"7 Jahre"_s));
    EXPECT_TRUE(f.lblFrist.caption().contains(u"31.12.2033"_s));
    EXPECT_TRUE(f.lblFrist.caption().contains(u"§ 10 Abs. 5"_s));
    const DaAufzeichnung& a = f.Aufzeichnung();
    EXPECT_GT(a.gesamtN, 0);
    EXPECT_GT(a.phosphat, 0);
    EXPECT_GT(a.verfuegbarN, 0);
    EXPECT_LE(a.verfuegbarN, a.gesamtN);

    unsigned verspaetet = 0, bedarf = 0;
    for (const DaLuecke& l : a.luecken) {
        if (l.fehlt & dafehlt::Verspaetet) {
            ++verspaetet;
            EXPECT_EQ(l.massnahme, spaet);
            EXPECT_EQ(l.tage, 14);
        }
        if (l.fehlt & dafehlt::Bedarfsermittlung)
            ++bedarf;
    }
    EXPECT_EQ(verspaetet, 1u);
    EXPECT_GT(bedarf, 0u);
    QStringList zeilen;
    for (int i = 0; i < f.lstFehlt.listCount(); ++i)
        zeilen << f.lstFehlt.list(i);
    EXPECT_TRUE(zeilen.join(u'|').contains(u"10.03.2026"_s)) << zeilen.join(u'|').toStdString();
    EXPECT_TRUE(zeilen.join(u'|').contains(
        TextHolen(u"AusDuevAufzeichnung"_s, u"Fehlt"_s, u"Verspaetet"_s).arg(u"30.03.2026"_s).arg(14).arg(u""_s).left(20)));

    std::vector<std::pair<unsigned, std::int32_t>> gelistet;
    for (const DaLuecke& l : a.luecken)
        for (unsigned bit : dafehlt::Alle)
            if (l.fehlt & bit)
                gelistet.push_back({l.fehlt, l.massnahme});
    for (int i = 0; i < int(gelistet.size()); ++i) {
        f.lstFehlt.setListIndex(i);
        driver.dblClick(f.lstFehlt);
    }
    EXPECT_EQ(geoeffnet, gelistet);
}

// The printed totals reach the preview, the PDF and the XLSX sheet, in each of the five languages.
TEST_F(Duevfenster, ThePrintedTotalsSpeakEachLanguage)
{
    for (std::int16_t sprache = 1; sprache <= 5; ++sprache) {
        Sprache = sprache;
        AusDuevAufzeichnung& f = fenster();
        const QString titel = TextHolen(u"AusDuevAufzeichnung"_s, u"AusDuevAufzeichnung"_s, QString(), u"caption"_s);
        EXPECT_EQ(f.caption(), u' ' + titel) << sprache;
        for (int aktion : {0, 5, 4}) {
            aktionWaehlen(f, aktion);
            const QString alles = ausgabetexte(aktion).join(u' ');
            for (const char* teil : {"Bedarf", "GesamtN", "VerfuegbarN", "Phosphat"})
                EXPECT_TRUE(alles.contains(TextHolen(u"AusDuevAufzeichnung"_s, u"Zeile"_s, QString::fromUtf8(teil))))
                    << sprache << " " << aktion << " " << teil;
            EXPECT_TRUE(alles.contains(TextHolen(u"AusDuevAufzeichnung"_s, u"Abschnitt"_s, u"Summen"_s))) << sprache;
        }
        if (sprache > 1)
            EXPECT_NE(titel, u"Aufzeichnungen nach § 10 DüV"_s) << sprache;
        f.Unload();
    }
    Sprache = 1;
}

} // namespace
} // namespace fq::test
