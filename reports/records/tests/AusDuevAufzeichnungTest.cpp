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
#include "data/Betriebslage.h"
#include "platform/pages/PageRender.h"
#include "platform/report/tests/support/ExportReaders.h"

#include <QLocale>
#include <cmath>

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

// The print as Anlage 5 asks, on the sample farm with one field piece in a red and one in a yellow area: part 1's
// fields, part 2's numbered lines for nitrogen and phosphate, the plots marked by their area; the foot line stands
// whole within the page's width, cut nowhere; the sheet is headed by the record, the farm and the year, its figures
// numbers; printed in English the figures are written as English writes them.
TEST_F(Duevfenster, PrintsTheFormOfAnlage5WithTheAreasMarkedAndTheFootWhole)
{
    std::vector<std::pair<QString, QString>> gebiete;   // the field piece's name and its area
    {
        auto rs = db.openRecordset(u"SELECT f.Lnummer, f.bezeichnung FROM Feldstücke f WHERE f.Lnummer IN (SELECT "
                                   "feldstück FROM Anbau WHERE Jahr = 2026 AND Variante = 0 AND frucht = 1) ORDER BY "
                                   "f.nummer"_s);
        for (const QString& gebiet : {u"rot"_s, u"gelb"_s}) {
            ASSERT_FALSE(rs->IsEOF());
            FeldstueckgebietSchreiben(db, CLng(rs->Fields(0).Value()), 2026, gebiet);
            gebiete.push_back({rs->Fields(1).Value().toString(), gebiet});
            rs->MoveNext();
        }
    }
    AusDuevAufzeichnung& f = fenster();
    aktionWaehlen(f, 0);
    const QString alles = ausgabetexte(0).join(u'|');
    const auto zeile = [](const char* teil) { return TextHolen(u"AusDuevAufzeichnung"_s, u"Zeile"_s, QString::fromUtf8(teil)); };
    EXPECT_TRUE(alles.contains(zeile("Betriebsflaeche"))) << alles.toStdString();
    EXPECT_TRUE(alles.contains(zeile("Duengejahr").arg(u"01.01.2026"_s, u"31.12.2026"_s).left(30))) << alles.toStdString();
    for (const QString& abschnitt : {u"Stickstoff"_s, u"Phosphat"_s, u"Gebiete"_s})
        EXPECT_TRUE(alles.contains(TextHolen(u"AusDuevAufzeichnung"_s, u"Abschnitt"_s, abschnitt))) << abschnitt.toStdString();
    for (const QString& nummer : {u"1. "_s + zeile("Mineral"), u"2. "_s + zeile("Wirtschaftsduenger"),
                                  u"3. "_s + zeile("DavonVerfuegbar"), u"11. "_s + zeile("Leguminosen"),
                                  u"12. "_s + zeile("Sonstige"), u"13. "_s + zeile("GesamtN"),
                                  u"14. "_s + zeile("OrganischJeHektar").left(40), u"15. "_s + zeile("VerfuegbarN"),
                                  u"9. "_s + zeile("Sonstige"), u"13. "_s + zeile("Phosphat")})
        EXPECT_TRUE(alles.contains(nummer)) << nummer.toStdString();
    EXPECT_TRUE(alles.contains(zeile("nichtErfasst").arg(u"4. "_s + zeile("Weide"))));
    EXPECT_TRUE(alles.contains(zeile("nichtGetrennt").arg(u"7. "_s + zeile("Bodenhilfsstoffe")).left(60)));
    for (const auto& [name, gebiet] : gebiete) {
        const QString marke = TextHolen(u"frmFeldstuecke"_s, u"cboGebiet"_s, gebiet == u"rot"_s ? u"1"_s : u"2"_s, u"eintrag"_s);
        EXPECT_TRUE(alles.contains(name + u", "_s) && alles.contains(marke)) << name.toStdString() << " " << marke.toStdString();
    }
    EXPECT_TRUE(alles.contains(u"§ 13a Abs. 1 Nr. 1 bis 3"_s));
    EXPECT_TRUE(alles.contains(u"§ 13a Abs. 1 Nr. 4"_s));

    // The foot: the deadline and keeping with their sources, broken into lines within the body's 185 mm.
    EXPECT_EQ(abgeschnitteneTexte(ui.letzteVorschau), QStringList());
    const QString fuss = f.FristText();
    ASSERT_TRUE(fuss.contains(u"BGBl. I 2020 S. 846"_s)) << fuss.toStdString();
    bool ganz = false;
    for (const Page& seite : ui.letzteVorschau.pages)
        for (const PageItem& item : seite.items)
            if (const auto* run = std::get_if<TextRun>(&item); run && run->text.simplified() == fuss.simplified()) {
                ganz = true;
                for (const QString& z : run->text.split(u'\n'))
                    EXPECT_LE(textWidthMm(run->font, z), 185 + 1e-6) << z.toStdString();
            }
    EXPECT_TRUE(ganz) << fuss.toStdString();

    aktionWaehlen(f, 4);
    const auto tabelle = report::test::readXlsx(engine().exportedFile());
    ASSERT_GE(tabelle.size(), 3);
    EXPECT_TRUE(tabelle[0].value(0).toString().contains(u"2026"_s)) << tabelle[0].value(0).toString().toStdString();
    EXPECT_TRUE(tabelle[1].value(0).toString().contains(db.openRecordset(u"SELECT Betriebname FROM Allgemein"_s)
                                                                     ->Fields(0).Value().toString()))
        << tabelle[1].value(0).toString().toStdString();
    bool flaeche = false;
    for (const QVector<QVariant>& z : tabelle)
        if (z.value(0).toString() == zeile("Betriebsflaeche")) {
            flaeche = true;
            ASSERT_EQ(z.value(1).typeId(), QMetaType::Double);
            EXPECT_EQ(z.value(1).toDouble(), std::round(f.Aufzeichnung().betriebsflaeche * 100) / 100);
        }
    EXPECT_TRUE(flaeche);
    f.Unload();

    Sprache = 2;
    AusDuevAufzeichnung& englisch = fenster();
    aktionWaehlen(englisch, 0);
    const QString flaecheZeile = [&] {
        for (const QString& t : ausgabetexte(0))
            if (t.startsWith(zeile("Betriebsflaeche")))
                return t;
        return QString();
    }();
    const double ha = englisch.Aufzeichnung().betriebsflaeche;
    ASSERT_GT(ha, 0);
    EXPECT_TRUE(flaecheZeile.contains(QLocale(QLocale::English).toString(ha, 'f', 2))) << flaecheZeile.toStdString();
    EXPECT_FALSE(flaecheZeile.contains(u','));
    englisch.Unload();
    Sprache = 1;
}

} // namespace
} // namespace fq::test
