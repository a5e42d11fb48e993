// The window of the nutrient comparison of §§ 8, 9 DüV 2017 on the shipped sample farm set to Bavaria, as a user
// runs it from the report tree: offered to a German farm only, for the fertilisation years up to 2019/20, the lines
// of Anlagen 5 and 6 with their sources, printed to the preview, PDF and XLSX in each language.

#include "reports/records/AusCCNDuengung.h"
#include "reports/records/AusNaehrstoffvergleich.h"
#include "reports/AusBaum.h"
#include "reports/tests/support/BerichteTest.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <QRegularExpression>
#include <bit>

using namespace Qt::StringLiterals;

namespace fq::test {
namespace {

class Vergleichsfenster : public BerichteTest {
protected:
    Vergleichsfenster() : BerichteTest(Vorlage::Demobetrieb)
    {
        AufzeichnungenEinrichten();
        mitgeliefertesProjekt(u"DueV_Naehrstoffvergleich.lst"_s);
    }

    // A column wraps on the page, where a long text's lines stand between those of the next column: a text is
    // looked for by its first words, without the blanks a line's end puts in.
    static QString ohneLeerraum(QString t) { return t.left(24).remove(QRegularExpression(u"\\s"_s)); }
    AusNaehrstoffvergleich& fenster(int jahr)
    {
        bundeslandSetzen(u"Bayern"_s);
        return jahrAusDemBaum<AusNaehrstoffvergleich>(u"Naehrstoffvergleich"_s, jahr);
    }
};

// An Austrian farm's tree has no node of the comparison; a German farm's offers the years 2018 to 2020 only.
TEST_F(Vergleichsfenster, OnlyAGermanFarmIsOfferedTheYearsUpTo2020)
{
    AusBaum& baum = app().form<AusBaum>();
    baum.Show();
    EXPECT_EQ(baum.tvStammdaten.find(u"Naehrstoffvergleich"_s), nullptr);
    baum.Unload();
    AusNaehrstoffvergleich& f = fenster(2020);
    QStringList jahre;
    for (int i = 0; i < f.cbojahr.listCount(); ++i)
        jahre << f.cbojahr.list(i);
    EXPECT_EQ(jahre, (QStringList{u"2018"_s, u"2019"_s, u"2020"_s}));
    EXPECT_EQ(f.Jahr(), 2020);
    ASSERT_TRUE(f.Vergleich().gilt);
    EXPECT_DOUBLE_EQ(f.Vergleich().mittel[0].kontrollwert, 50);
    // Every line names its source, and the two averages stand in the result.
    ASSERT_FALSE(f.Zeilen().empty());
    for (const Listenzeile& z : f.Zeilen())
        EXPECT_FALSE(z.quelle.isEmpty()) << z.bezeichnung.toStdString();
    EXPECT_TRUE(f.lblErgebnis.caption().contains(u"§ 9 Abs. 2 Satz 2"_s)) << f.lblErgebnis.caption().toStdString();
    EXPECT_TRUE(f.lblErgebnis.caption().contains(u"§ 9 Abs. 3 Satz 2"_s));
    EXPECT_GT(f.lstVergleich.listCount(), int(f.Zeilen().size()));
}

// The sample farm's crops of its last year taken as those of 2019: each year's lines from its records, the supply of its
// The comparison says while the farm has the ordinance's check off that it is, naming the box that turns it on.
TEST_F(Vergleichsfenster, SaysWhileTheOrdinancesCheckIsOff)
{
    for (const int schalter : {0, -1}) {
        SCOPED_TRACE(schalter);
        duengekontrolleSetzen(schalter);
        AusNaehrstoffvergleich& f = fenster(2020);
        EXPECT_EQ(f.lblKontrolle.visible(), schalter == 0);
        EXPECT_EQ(f.lblKontrolle.caption().contains(u"Kästchen „Düngeverordnung“ ankreuzen"_s), schalter == 0);
        f.Unload();
    }
}

// dressings and the removal of its harvests by Anlage 7, the years before without records not counted.
TEST_F(Vergleichsfenster, TheSampleFarmsYearInTheLinesOfAnlage5)
{
    for (auto rs = db.openRecordset(u"SELECT * FROM Anbau WHERE Jahr = (SELECT MAX(Jahr) FROM Anbau)"_s); !rs->IsEOF(); rs->MoveNext()) {
        rs->Edit();
        rs->Fields(u"Jahr"_s).setValue(Variant(2019));
        rs->Update();
    }
    AusNaehrstoffvergleich& f = fenster(2019);
    const NvVergleich& v = f.Vergleich();
    ASSERT_TRUE(v.gilt);
    const NvJahr& j = v.letztes();
    EXPECT_GT(j.flaeche, 0);
    EXPECT_GT(j.mengen[0].zufuhr(), 0);
    EXPECT_GT(j.mengen[0].haupt, 0);
    EXPECT_GT(j.mengen[1].zufuhr(), 0);
    EXPECT_EQ(v.mittel[0].gezaehlt, std::vector<int>{2019});
    EXPECT_TRUE(v.abfuhrQuelle.contains(u"Anlage 7 Tabelle 1"_s)) << v.abfuhrQuelle.toStdString();
    const QString haupt = TextHolen(u"AusNaehrstoffvergleich"_s, u"Zeile"_s, u"A1"_s);
    const auto z = std::find_if(f.Zeilen().begin(), f.Zeilen().end(), [&](const Listenzeile& l) { return l.bezeichnung == haupt; });
    ASSERT_NE(z, f.Zeilen().end());
    EXPECT_DOUBLE_EQ(*z->wert, j.mengen[0].haupt);
    EXPECT_TRUE(z->quelle.contains(u"Anlage 7"_s));
}

// A double click on a missing item opens where it is completed: each line hands over its plot with the one item it
// names, a crop without its row of Anlage 7 with the crop's key.
TEST_F(Vergleichsfenster, ADoubleClickOnAMissingItemOpensWhereItIsCompleted)
{
    std::vector<NvLuecke> geoeffnet;
    VergleichErgaenzen() = [&geoeffnet](Application&, const NvLuecke& l) { geoeffnet.push_back(l); };
    for (auto rs = db.openRecordset(u"SELECT * FROM Anbau WHERE Jahr = (SELECT MAX(Jahr) FROM Anbau)"_s); !rs->IsEOF(); rs->MoveNext()) {
        rs->Edit();
        rs->Fields(u"Jahr"_s).setValue(Variant(2019));
        rs->Update();
    }
    auto kultur = db.openRecordset(u"SELECT * FROM Kulturen WHERE nummer = 1"_s);
    const Variant weizen = kultur->Fields(u"Lnummer"_s).Value();
    kultur->Edit();
    kultur->Fields(u"Abfuhrzeile"_s).setValue(Variant::null());
    kultur->Update();
    AusNaehrstoffvergleich& f = fenster(2019);
    ASSERT_GT(f.lstFehlt.listCount(), 0);
    for (int i = 0; i < f.lstFehlt.listCount(); ++i) {
        f.lstFehlt.setListIndex(i);
        driver.dblClick(f.lstFehlt);
    }
    VergleichErgaenzen() = nullptr;
    ASSERT_EQ(int(geoeffnet.size()), f.lstFehlt.listCount());
    bool ohneZeile = false;
    for (const NvLuecke& l : geoeffnet) {
        EXPECT_EQ(std::popcount(l.fehlt), 1) << l.fehlt;
        EXPECT_GT(l.anbau, 0);
        if (l.fehlt == nvfehlt::Abfuhrzeile) {
            ohneZeile = true;
            EXPECT_EQ(l.kulturschluessel, weizen.toLong());
        }
    }
    EXPECT_TRUE(ohneZeile) << "the wheat without its row is listed";
}

// The printed form reaches the preview, the PDF and the XLSX sheet, in each of the five languages.
TEST_F(Vergleichsfenster, ThePrintedFormSpeaksEachLanguage)
{
    for (std::int16_t sprache = 1; sprache <= 5; ++sprache) {
        Sprache = sprache;
        AusNaehrstoffvergleich& f = fenster(2019);
        const QString titel = TextHolen(u"AusNaehrstoffvergleich"_s, u"AusNaehrstoffvergleich"_s, QString(), u"caption"_s);
        EXPECT_EQ(f.caption(), u' ' + titel) << sprache;
        for (int aktion : {0, 5, 4}) {
            aktionWaehlen(f, aktion);
            const QString alles = ausgabetexte(aktion).join(QString()).remove(QRegularExpression(u"\\s"_s));
            for (const char* teil : {"Z1", "Z10", "A10", "Z12", "Mittel", "Kontrollwert"})
                EXPECT_TRUE(alles.contains(
                    ohneLeerraum(TextHolen(u"AusNaehrstoffvergleich"_s, u"Zeile"_s, QString::fromUtf8(teil)))))
                    << sprache << " " << aktion << " " << teil;
            EXPECT_TRUE(alles.contains(ohneLeerraum(TextHolen(u"AusNaehrstoffvergleich"_s, u"Quelle"_s, u"Anlage5"_s))))
                << sprache << " " << aktion;
        }
        if (sprache > 1)
            EXPECT_NE(titel, u"Nährstoffvergleich nach §§ 8, 9 DüV 2017"_s) << sprache;
        f.Unload();
    }
    Sprache = 1;
}

} // namespace
} // namespace fq::test
