// The stock level and the stock movement report on a farm that holds just the bookings of each case, run from the
// report tree to the preview as a user runs them.

#include "reports/stock/AusLagerBestand.h"
#include "reports/stock/AusLagerBewegung.h"
#include "reports/stock/Lagerberichte.h"
#include "reports/tests/support/BerichteTest.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <QFile>
#include <QFileInfo>
#include <gmock/gmock.h>

namespace fq::test {
namespace {

using ::testing::ElementsAre;

// A farm with two stores and two fertilisers counted in dt, but no bookings: each case adds its
// own and then opens the window, because the window reads its stores while it loads and lists just
// those that have bookings.
class Lagerberichte : public BerichteTest {
protected:
    Lagerberichte()
    {
        // The cases open the windows through the report tree, which has to know them first.
        LagerberichteEinrichten();
        for (const char* p : {"Lagerbestand_Lagerstellen.lst", "Lagerbewegung_Lagerstellen.lst"})
            mitgeliefertesProjekt(QString::fromUtf8(p));
        // The unit comes before the articles, since duenger() stores its key in each of them.
        dt = anfuegen(QStringLiteral("Einheiten"), {{QStringLiteral("Aktiv"), 1}, {QStringLiteral("nummer"), 40},
                                                    {QStringLiteral("Kurzbezeichnung"), QStringLiteral("dt")},
                                                    {QStringLiteral("faktor"), 100}});
        halle = lagerstelle(1, QStringLiteral("Halle"));
        depot = lagerstelle(2, QStringLiteral("Depot"));
        // At 4 dt per hectare a stock of 20 dt covers 5 ha; the rate 0 of the other article gives
        // the area 0.
        nac = duenger(5, QStringLiteral("Nitramoncal"), 4);
        harnstoff = duenger(6, QStringLiteral("Harnstoff"), 0);
    }
    // Returns the key of the new row, which buchung() takes as its store.
    Variant lagerstelle(int nummer, const QString& name)
    {
        return anfuegen(QStringLiteral("Lagerstellen"), {{QStringLiteral("Aktiv"), 1}, {QStringLiteral("nummer"), nummer},
                                                         {QStringLiteral("bezeichnung"), name}});
    }
    // Returns the key of the new row. `aufwand` is the rate per hectare by which the stock level
    // divides.
    Variant duenger(int nummer, const QString& name, double aufwand)
    {
        return anfuegen(QString::fromUtf8("Dünger"), {{QStringLiteral("Aktiv"), 1}, {QStringLiteral("nummer"), nummer},
                                                      {QStringLiteral("bezeichnung"), name}, {QStringLiteral("einheit"), dt},
                                                      {QStringLiteral("Aufwandmenge"), aufwand}});
    }
    // A booking of an article into (zuAb 0) or out of (1) a store; its text "Kauf" or "Verbrauch" unless given.
    void buchung(const Variant& lager, const QString& datum, int zuAb, const Variant& artikel, const QString& name,
                 double menge, double preis = 0, int nummer = 5, const QString& text = QString())
    {
        // Art is fixed at 1, the kind "Dünger", so `artikel` has to be a key from that table. The
        // value is quantity times price; a case that needs a certain value picks the price to
        // suit.
        anfuegen(QStringLiteral("Lagerbuchungen"),
                 {{QStringLiteral("Nummer"), 1}, {QStringLiteral("Lager"), lager}, {QStringLiteral("Datum"), datum},
                  {QStringLiteral("ZuAb"), zuAb}, {QStringLiteral("Text"), !text.isEmpty() ? text : zuAb == 0 ? QStringLiteral("Kauf") : QStringLiteral("Verbrauch")},
                  {QStringLiteral("Art"), 1}, {QStringLiteral("Artikel"), artikel}, {QStringLiteral("Artikelnummer"), nummer},
                  {QStringLiteral("ArtikelBezeichnung"), name}, {QStringLiteral("Menge"), menge},
                  {QStringLiteral("Preis"), preis}, {QStringLiteral("Betrag"), menge * preis}, {QStringLiteral("Kz"), 0},
                  {QString::fromUtf8("Maßnahme"), 0}});
    }
    // The stock level lines of the last run: store, article, stock, unit, area.
    std::vector<QString> bestand(const AusLagerBestand& f)
    {
        std::vector<QString> z;
        for (size_t i = 1; i < f.LagerBestandZeilen.size(); ++i) {
            const LagerBestandZeile& l = f.LagerBestandZeilen[i];
            // The numbers appear in their shortest form, so 20 dt read "20" and not "20,00".
            z.push_back(QStringLiteral("%1|%2|%3|%4|%5").arg(l.LagerstelleBezeichnung, l.ArtikelBezeichnung).arg(l.Menge).arg(l.Einheit).arg(l.Ha));
        }
        return z;
    }

    // Keys of the rows added by the constructor, not their numbers.
    Variant dt, halle, depot, nac, harnstoff;
};

// Depot takes in 10 dt three times and gives out 10 once: 20 dt, at 4 dt per hectare 5 ha. Halle
// holds 3 times 2 dt of the same article, 6 dt for 1.5 ha, and 15 dt of the one without a rate.
// Halle was created first, yet Depot leads, as the lines are sorted by name.
TEST_F(Lagerberichte, BestandJeLagerstelleUndArtikelAmStichtag)
{
    // Rows 1-4, 5-7 and 8-10 of the sorted bookings are three groups.
    for (int i = 0; i < 4; ++i)
        buchung(depot, QStringLiteral("2026010%1").arg(i + 1), i == 3 ? 1 : 0, nac, QStringLiteral("Nitramoncal"), 10);
    for (int i = 0; i < 3; ++i)
        buchung(halle, QStringLiteral("2026020%1").arg(i + 1), 0, harnstoff, QStringLiteral("Harnstoff"), 5);
    for (int i = 0; i < 3; ++i)
        buchung(halle, QStringLiteral("2026030%1").arg(i + 1), 0, nac, QStringLiteral("Nitramoncal"), 2);
    // Dated a day after the reference date: not counted.
    buchung(depot, QStringLiteral("20261231"), 0, nac, QStringLiteral("Nitramoncal"), 1000);

    AusLagerBestand* f = ausDemBaum<AusLagerBestand>(QStringLiteral("Bestand"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->lstLagerstelle.listCount(), 2);
    // Both stores are already selected when the window opens.
    EXPECT_EQ(f->lstLagerstelle.selCount(), 2);
    f->txtDatum.setStoredText(QStringLiteral("20261230"));
    // Leaves only the progress figures of the coming run in the list.
    ui.prozente.clear();
    aktionWaehlen(*f, 0);
    EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
    EXPECT_THAT(bestand(*f), ElementsAre("Depot|Dünger Nitramoncal|20|dt|5", "Halle|Dünger Harnstoff|15|dt|0",
                                         "Halle|Dünger Nitramoncal|6|dt|1.5"));
    // Guards the step back from the end in the next check.
    ASSERT_GE(ui.prozente.size(), 3u);
    // Of the ten bookings that count, the second group begins at row 5 and the third at row 8,
    // hence 50 and 80; the last line ends at 100. Only the tail is compared, so figures reported
    // earlier in the run do not matter.
    EXPECT_THAT(std::vector<int>(ui.prozente.end() - 3, ui.prozente.end()), ElementsAre(50, 80, 100));
    EXPECT_EQ(f->LagerBestandZeilen[1].Faktor, std::optional<double>(100));
    EXPECT_EQ(f->LagerBestandZeilen[1].EinheitProHa, 4);
    const QString alles = vorschautexte().join(QLatin1Char(' '));
    EXPECT_TRUE(alles.contains(QStringLiteral("Bestand am 30.12.2026"))) << alles.toStdString();
    EXPECT_EQ(undefinierteNamen(LLProjektPfad), QStringList());

    // The booking on the reference date itself counts.
    f->txtDatum.setStoredText(QStringLiteral("20261231"));
    aktionWaehlen(*f, 0);
    // 20 dt plus the 1,000 of that day are 1,020, and a quarter of that is 255 ha.
    EXPECT_EQ(bestand(*f).front(), QStringLiteral("Depot|Dünger Nitramoncal|1020|dt|255"));
}

TEST_F(Lagerberichte, ArtikelInPackungenStehenOhneKilogrammImBestand)
{
    // A pack is a count unit: without a weight of its own its stock has no kilograms; weighed, it has.
    const auto packung = [this](int nummer, double faktor) {
        // The factor decides the case: 1 marks a pack without a weight, 0.25 one that weighs a
        // quarter of a kilogram.
        return anfuegen(QStringLiteral("Einheiten"), {{QStringLiteral("Aktiv"), 1}, {QStringLiteral("nummer"), nummer},
                                                      {QStringLiteral("Kurzbezeichnung"), QStringLiteral("Pk")},
                                                      {QStringLiteral("faktor"), faktor}});
    };
    // Creates the article and books 12 packs of it in; at 2 packs per hectare they cover 6 ha.
    const auto artikel = [this](int nummer, const QString& name, const Variant& einheit) {
        const Variant a = anfuegen(QString::fromUtf8("Dünger"),
                                   {{QStringLiteral("Aktiv"), 1}, {QStringLiteral("nummer"), nummer},
                                    {QStringLiteral("bezeichnung"), name}, {QStringLiteral("einheit"), einheit},
                                    {QStringLiteral("Aufwandmenge"), 2}});
        buchung(halle, QStringLiteral("20260101"), 0, a, name, 12, 0, nummer);
    };
    artikel(8, QStringLiteral("Spurennährstoff"), packung(41, 1));
    artikel(9, QStringLiteral("Bodenhilfsstoff"), packung(42, 0.25));
    AusLagerBestand* f = ausDemBaum<AusLagerBestand>(QStringLiteral("Bestand"));
    ASSERT_NE(f, nullptr);
    f->txtDatum.setStoredText(QStringLiteral("20261231"));
    aktionWaehlen(*f, 0);
    // The sample and two articles. The lines follow the names, so the weighed article, created
    // second, stands at 1.
    ASSERT_EQ(f->LagerBestandZeilen.size(), 3u);
    EXPECT_EQ(f->LagerBestandZeilen[1].Faktor, std::optional<double>(0.25));
    EXPECT_EQ(f->LagerBestandZeilen[2].Faktor, std::nullopt);
    // Each line's cells after its article: stock, unit, kilograms per unit, stock in kilograms, amount per ha, area.
    const QStringList texte = vorschautexte();
    // Finds the first text that ends with the name, because the kind label stands before it, and
    // returns up to six texts after it; an unknown name gives an empty list.
    const auto zellen = [&texte](const QString& name) {
        const auto zeile = std::find_if(texte.begin(), texte.end(), [&](const QString& t) { return t.endsWith(name); });
        return zeile == texte.end() ? QStringList() : QStringList(zeile + 1, std::min(zeile + 7, texte.end()));
    };
    // 12 packs of 0.25 kg make 3 kg.
    EXPECT_EQ(zellen(QStringLiteral("Bodenhilfsstoff")),
              QStringList({QStringLiteral("12,00"), QStringLiteral("Pk"), QStringLiteral("0,25"), QStringLiteral("3"),
                           QStringLiteral("2,00"), QStringLiteral("6,00")}))
        << texte.join(u'|').toStdString();
    // An empty cell leaves no text, so the rate follows the unit directly and the line has four
    // texts in place of six. What comes after them is no longer part of this line and is cut off.
    EXPECT_EQ(zellen(QStringLiteral("Spurennährstoff")).mid(0, 4),
              QStringList({QStringLiteral("12,00"), QStringLiteral("Pk"), QStringLiteral("2,00"), QStringLiteral("6,00")}))
        << texte.join(u'|').toStdString();
}

TEST_F(Lagerberichte, EinFruehererProjektstandRechnetMitDemFaktorEinerPackungOhneFehler)
{
    // A user's own copy of the stock level as it was shipped before forms the kilograms itself from the stock and
    // the factor; the factor of a pack without weight is Null, so its cell stays empty instead of a type mismatch.
    QFile mitgeliefert(sourceDir() + QStringLiteral("/resources/reports/Lagerbestand_Lagerstellen.lst"));
    ASSERT_TRUE(mitgeliefert.open(QIODevice::ReadOnly));
    const QString frueher = QString::fromUtf8(mitgeliefert.readAll())
                                .replace(QStringLiteral("\"text\": \"Datenzeile.BestandKg\""),
                                         QStringLiteral("\"text\": \"Datenzeile.Menge * Datenzeile.Faktor\""));
    // replace() leaves the text unchanged when it finds nothing, and the case would then run on
    // the current project without noticing.
    ASSERT_TRUE(frueher.contains(QStringLiteral("Datenzeile.Menge * Datenzeile.Faktor")));
    // Stored under the shipped name, so the window picks this copy.
    projektAnlegen(QStringLiteral("Lagerbestand_Lagerstellen.lst"), frueher);
    const auto packung = [this](int nummer, double faktor) {
        return anfuegen(QStringLiteral("Einheiten"), {{QStringLiteral("Aktiv"), 1}, {QStringLiteral("nummer"), nummer},
                                                      {QStringLiteral("Kurzbezeichnung"), QStringLiteral("Pk")},
                                                      {QStringLiteral("faktor"), faktor}});
    };
    const Variant a = anfuegen(QString::fromUtf8("Dünger"),
                               {{QStringLiteral("Aktiv"), 1}, {QStringLiteral("nummer"), 8},
                                {QStringLiteral("bezeichnung"), QStringLiteral("Spurennährstoff")},
                                {QStringLiteral("einheit"), packung(41, 1)}, {QStringLiteral("Aufwandmenge"), 2}});
    buchung(halle, QStringLiteral("20260101"), 0, a, QStringLiteral("Spurennährstoff"), 12, 0, 8);
    // A second article in dt shows that the old formula still calculates where there is a factor.
    buchung(halle, QStringLiteral("20260101"), 0, nac, QStringLiteral("Nitramoncal"), 3);
    AusLagerBestand* f = ausDemBaum<AusLagerBestand>(QStringLiteral("Bestand"));
    ASSERT_NE(f, nullptr);
    f->txtDatum.setStoredText(QStringLiteral("20261231"));
    aktionWaehlen(*f, 0);
    EXPECT_EQ(driver.boxCount(), 0);
    const QStringList texte = vorschautexte();
    // An error in a formula can stand in the printed text without a message box, so the output is
    // searched as well.
    EXPECT_THAT(ausgabefehler(texte), ::testing::IsEmpty());
    // After each article: stock, unit, kilograms per unit, stock in kilograms (none for the pack), amount per ha
    // and area.
    const auto zellen = [&texte](const QString& name) {
        // Takes four texts at most, just enough for the pack's whole line; for the article in dt
        // they end at the kilograms.
        const auto zeile = std::find_if(texte.begin(), texte.end(), [&](const QString& t) { return t.endsWith(name); });
        return zeile == texte.end() ? QStringList() : QStringList(zeile + 1, std::min(zeile + 5, texte.end()));
    };
    EXPECT_EQ(zellen(QStringLiteral("Spurennährstoff")),
              QStringList({QStringLiteral("12,00"), QStringLiteral("Pk"), QStringLiteral("2,00"), QStringLiteral("6,00")}))
        << texte.join(u'|').toStdString();
    // 3 dt at 100 kg each are 300 kg.
    EXPECT_EQ(zellen(QStringLiteral("Nitramoncal")),
              QStringList({QStringLiteral("3,00"), QStringLiteral("dt"), QStringLiteral("100,00"), QStringLiteral("300")}))
        << texte.join(u'|').toStdString();
}

TEST_F(Lagerberichte, BestandGetrennterArtikelUndFehlenderStammsatz)
{
    // Two articles of one number (the first master row since deleted and made anew) stay apart.
    const Variant alt = duenger(7, QStringLiteral("Kalk"), 2);
    // Booked before the master row is deleted, so this booking keeps a key that no longer leads to
    // an article.
    buchung(halle, QStringLiteral("20260101"), 0, alt, QStringLiteral("Kalk"), 8, 0, 7);
    db.openRecordset(QStringLiteral("Select * from Dünger where nummer = 7"))->Delete();
    // Same number and name but a new key. Were the lines grouped by number, there would be one
    // with 11; by key there are 8 and 3, and the 3 dt at 2 per hectare cover 1.5 ha.
    const Variant neu = duenger(7, QStringLiteral("Kalk"), 2);
    buchung(halle, QStringLiteral("20260102"), 0, neu, QStringLiteral("Kalk"), 3, 0, 7);
    AusLagerBestand* f = ausDemBaum<AusLagerBestand>(QStringLiteral("Bestand"));
    ASSERT_NE(f, nullptr);
    f->txtDatum.setStoredText(QStringLiteral("20261231"));
    aktionWaehlen(*f, 0);
    // Without its master row the line names the article as booked and covers no area.
    EXPECT_THAT(bestand(*f), ElementsAre("Halle|Kalk|8||0", "Halle|Dünger Kalk|3|dt|1.5"));

    // The sample line of the designer and the field check.
    f->DatenAufbereiten(QStringLiteral("TestUebergabe"));
    const LagerBestandZeile& probe = f->LagerBestandZeilen[0];
    EXPECT_EQ(probe.LagerstelleBezeichnung, QStringLiteral("Düngerdepot"));
    EXPECT_EQ(probe.ArtikelBezeichnung, QStringLiteral("Dünger Nitramoncal"));
    // A missing factor turns into -1 and fails the comparison.
    EXPECT_EQ(std::vector<double>({probe.Menge, probe.Faktor.value_or(-1), probe.EinheitProHa, probe.Ha}),
              std::vector<double>({40, 1, 20, 10}));
    EXPECT_EQ(probe.Einheit, QStringLiteral("dt"));

    // Nothing on or before the date, and no store chosen: the no-data message and no print job.
    for (const bool keineLagerstelle : {false, true}) {
        f->txtDatum.setStoredText(keineLagerstelle ? QStringLiteral("20261231") : QStringLiteral("20251231"));
        if (keineLagerstelle)
            for (int i = 0; i < f->lstLagerstelle.listCount(); ++i)
                f->lstLagerstelle.setSelected(i, false);
        driver.clearBoxes();
        // Remembered so that the check below shows that the run opened no further print job.
        const int jobs = ui.geoeffnet;
        aktionWaehlen(*f, 0);
        ASSERT_EQ(driver.boxCount(), 1);
        EXPECT_TRUE(driver.lastBox().prompt.startsWith(TextHolen("AusBaum", "Allgemein", "", "Datensatz")));
        EXPECT_EQ(ui.geoeffnet, jobs);
    }
}

TEST_F(Lagerberichte, BewegungenImZeitraum)
{
    // The price is chosen so that the value comes to 2.345. Quantity and value both sit on a half
    // in the third decimal and have to go up, to 1.01 and 2.35.
    buchung(depot, QStringLiteral("20260315"), 0, nac, QStringLiteral("Nitramoncal"), 1.005, 2.345 / 1.005);
    buchung(halle, QStringLiteral("20260601"), 1, nac, QStringLiteral("Nitramoncal"), 2.5, 2);
    // Booked after the one of June, so neither the range nor the order of the lines can come from
    // the order of entry.
    buchung(halle, QStringLiteral("20260101"), 0, nac, QStringLiteral("Nitramoncal"), 10, 2);
    buchung(halle, QStringLiteral("20261231"), 0, harnstoff, QStringLiteral("Harnstoff"), 1, 3);
    AusLagerBewegung* f = ausDemBaum<AusLagerBewegung>(QStringLiteral("Bewegung"));
    ASSERT_NE(f, nullptr);
    // The range spans the earliest to the latest booking of the chosen stores.
    EXPECT_EQ(f->txtDatum.storedText(), QStringLiteral("20260101"));
    EXPECT_EQ(f->txtDatumBis.storedText(), QStringLiteral("20261231"));
    // The list is sorted by name, which puts "Depot" first. It has one booking, so both ends of
    // the range fall on that day.
    driver.chooseListEntry(f->lstLagerstelle, 0);   // "Depot" alone
    EXPECT_EQ(f->txtDatum.storedText(), QStringLiteral("20260315"));
    EXPECT_EQ(f->txtDatumBis.storedText(), QStringLiteral("20260315"));
    // "Alle" selects both stores again and has to widen the range too.
    driver.click(f->cmdLagerstelle);
    EXPECT_EQ(f->txtDatum.storedText(), QStringLiteral("20260101"));

    // Both ends of the range are included.
    f->txtDatum.setStoredText(QStringLiteral("20260315"));
    aktionWaehlen(*f, 0);
    EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
    // The sample and three of the four bookings.
    ASSERT_EQ(f->LagerBewegungZeilen.size(), 4u);
    const LagerBewegungZeile& depotzeile = f->LagerBewegungZeilen[1];
    EXPECT_EQ(depotzeile.Lagerstelle, QStringLiteral("Depot"));
    EXPECT_EQ(depotzeile.Datum, QStringLiteral("20260315"));
    EXPECT_EQ(depotzeile.ArtikelBezeichnung, QStringLiteral("Dünger Nitramoncal"));
    EXPECT_DOUBLE_EQ(depotzeile.MengeZugang, 1.01);
    EXPECT_DOUBLE_EQ(depotzeile.WertZugang, 2.35);
    EXPECT_EQ(depotzeile.MengeAbgang, 0);
    // The first Halle booking left in the range. It is an outgoing one: 2.5 at a price of 2 is a
    // value of 5, and the quantity in stays 0.
    const LagerBewegungZeile& abgang = f->LagerBewegungZeilen[2];
    EXPECT_EQ(abgang.Datum, QStringLiteral("20260601"));
    EXPECT_EQ(std::vector<double>({abgang.MengeZugang, abgang.MengeAbgang, abgang.WertAbgang, abgang.Preis}),
              std::vector<double>({0, 2.5, 5, 2}));
    // Dated on the last day of the range.
    EXPECT_EQ(f->LagerBewegungZeilen[3].Datum, QStringLiteral("20261231"));
    const QString alles = vorschautexte().join(QLatin1Char(' '));
    EXPECT_TRUE(alles.contains(QStringLiteral("15.03.2026 bis 31.12.2026"))) << alles.toStdString();
    EXPECT_EQ(undefinierteNamen(LLProjektPfad), QStringList());
}

// In each language the reports put the article's kind and a count unit's short name in that language before and
// after the farm's own name, their window lists its project by its name in the language, and the spreadsheet file
// is named so; German as before.
TEST_F(Lagerberichte, ArtUndZaehleinheitUndProjektnameStehenInDerGewaehltenSprache)
{
    // Factor 1 makes this a count unit, whose short name is translated.
    const Variant packung = anfuegen(QStringLiteral("Einheiten"),
                                     {{QStringLiteral("Aktiv"), 1}, {QStringLiteral("nummer"), 41},
                                      {QStringLiteral("Kurzbezeichnung"), QStringLiteral("Pk")}, {QStringLiteral("faktor"), 1}});
    const Variant spuren = anfuegen(QString::fromUtf8("Dünger"),
                                    {{QStringLiteral("Aktiv"), 1}, {QStringLiteral("nummer"), 8},
                                     {QStringLiteral("bezeichnung"), QStringLiteral("Spuren")},
                                     {QStringLiteral("einheit"), packung}, {QStringLiteral("Aufwandmenge"), 2}});
    buchung(halle, QStringLiteral("20260101"), 0, spuren, QStringLiteral("Spuren"), 12, 0, 8);
    // What one language is expected to show; `art` and `einheit` appear in the report lines, the
    // other two in the windows' project lists.
    struct Fall {
        std::int16_t sprache;
        const char* art;
        const char* einheit;
        const char* bestand;     // the stock level's project as its list shows it
        const char* bewegung;    // the movement's
    };
    const Fall faelle[] = {
        {1, "Dünger", "Pk", "Lagerbestand_Lagerstellen", "Lagerbewegung_Lagerstellen"},
        {2, "Fertiliser", "pk", "Stock_level_Stores", "Stock_movements_Stores"},
        {3, "Engrais", "paq.", "État_des_stocks_Lieux_de_stockage", "Mouvements_de_stock_Lieux_de_stockage"},
        {4, "Concime", "conf.", "Giacenze_Luoghi_di_stoccaggio", "Movimenti_di_magazzino_Luoghi_di_stoccaggio"},
        {5, "Trágya", "cs.", "Készlet_Tárolóhelyek", "Készletmozgások_Tárolóhelyek"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.sprache);
        // Set before the window is opened, so that its project list is built in this language.
        Sprache = fall.sprache;
        const QString art = QString::fromUtf8(fall.art);
        AusLagerBestand* f = ausDemBaum<AusLagerBestand>(QStringLiteral("Bestand"));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->cboLLFilter.text(), QString::fromUtf8(fall.bestand));
        // The list shows the translated name, but the project behind it keeps its file name in all
        // five languages.
        EXPECT_EQ(f->gewaehltesProjekt(), QStringLiteral("Lagerbestand_Lagerstellen"));
        f->txtDatum.setStoredText(QStringLiteral("20261231"));
        aktionWaehlen(*f, 0);
        // The farm's own name "Spuren" stays untranslated; 12 packs at 2 per hectare cover 6 ha.
        EXPECT_THAT(bestand(*f), ElementsAre(QStringLiteral("Halle|%1 Spuren|12|%2|6").arg(art, QString::fromUtf8(fall.einheit))));
        // Leaves only the file of the next action to be counted.
        ui.geschrieben.clear();
        aktionWaehlen(*f, 4);
        ASSERT_EQ(ui.geschrieben.size(), 1);
        // The underscore makes sure that the whole project name stands there and not just its
        // beginning.
        EXPECT_TRUE(QFileInfo(ui.geschrieben[0]).fileName().startsWith(QString::fromUtf8(fall.bestand) + u'_'))
            << ui.geschrieben[0].toStdString();

        AusLagerBewegung* b = ausDemBaum<AusLagerBewegung>(QStringLiteral("Bewegung"));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->cboLLFilter.text(), QString::fromUtf8(fall.bewegung));
        // No dates are set here: the range from loading the window is the day of the only booking.
        aktionWaehlen(*b, 0);
        ASSERT_EQ(b->LagerBewegungZeilen.size(), 2u);
        EXPECT_EQ(b->LagerBewegungZeilen[1].ArtikelBezeichnung, art + QStringLiteral(" Spuren"));
    }
    // The language is a global value, so it is set back for the cases that follow.
    Sprache = 1;
}

// The booking text the stock booking writes for a consumption, in each language, stands whole in the movement
// report's column: not cut, not broken inside the word.
TEST_F(Lagerberichte, DerBuchungstextStehtInJederSpracheGanzInSeinerSpalte)
{
    buchung(halle, QStringLiteral("20260301"), 0, nac, QStringLiteral("Nitramoncal"), 100);
    QStringList texte;
    // One consumption per language on five days in a row, 1 to 5 April, so the text at index i
    // ends up in line i + 2.
    for (std::int16_t sprache = 1; sprache <= 5; ++sprache) {
        Sprache = sprache;
        texte << TextHolen(QStringLiteral("Lagerbuchung"), QStringLiteral("Buchungstext"), QString(), QStringLiteral("verbrauch"));
        buchung(halle, QStringLiteral("2026040%1").arg(sprache), 1, nac, QStringLiteral("Nitramoncal"), 4, 0, 5, texte.last());
    }
    // The report runs in German; the texts have to appear as they were booked, whatever the
    // report's language.
    Sprache = 1;
    AusLagerBewegung* f = ausDemBaum<AusLagerBewegung>(QStringLiteral("Bewegung"));
    ASSERT_NE(f, nullptr);
    aktionWaehlen(*f, 0);
    // The sample, the purchase and five consumptions.
    ASSERT_EQ(f->LagerBewegungZeilen.size(), 7u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(texte[i].toStdString());
        EXPECT_EQ(f->LagerBewegungZeilen[size_t(i + 2)].Text, texte[i]);
        // Looks for an entry equal to the whole text, so one spread over two entries would not be
        // found.
        EXPECT_TRUE(vorschautexte().contains(texte[i]));
    }
    // Joined and compared with an empty string, so that a failure names the texts concerned.
    EXPECT_EQ(imWortGebrocheneTexte(ui.letzteVorschau).join(QLatin1String(" | ")).toStdString(), "");
    EXPECT_EQ(abgeschnitteneTexte(ui.letzteVorschau).join(QLatin1String(" | ")).toStdString(), "");
}

// A store of articles in dt and in l sums the values of its bookings, not their quantities: 10 dt and 400 l
// make no 410 of anything. On screen and in the PDF.
TEST_F(Lagerberichte, BewegungenEinesLagersMitKgUndLiterSummierenNurDieWerte)
{
    const Variant liter = anfuegen(QStringLiteral("Einheiten"),
                                   {{QStringLiteral("Aktiv"), 1}, {QStringLiteral("nummer"), 41},
                                    {QStringLiteral("Kurzbezeichnung"), QStringLiteral("l")},
                                    {QStringLiteral("faktor"), 1.2}});
    // No rate per hectare is given, as the movement report does not use one.
    const Variant fluessig = anfuegen(QString::fromUtf8("Dünger"),
                                      {{QStringLiteral("Aktiv"), 1}, {QStringLiteral("nummer"), 8},
                                       {QStringLiteral("bezeichnung"), QStringLiteral("AHL")},
                                       {QStringLiteral("einheit"), liter}});
    // The values in are 10 times 2 and 400 times 0.5, together 220; the value out is 2.5 times 2,
    // so 5.
    buchung(halle, QStringLiteral("20260101"), 0, nac, QStringLiteral("Nitramoncal"), 10, 2);
    buchung(halle, QStringLiteral("20260102"), 0, fluessig, QStringLiteral("AHL"), 400, 0.5, 8);
    buchung(halle, QStringLiteral("20260103"), 1, nac, QStringLiteral("Nitramoncal"), 2.5, 2);
    AusLagerBewegung* f = ausDemBaum<AusLagerBewegung>(QStringLiteral("Bewegung"));
    ASSERT_NE(f, nullptr);
    // 0 is the preview and 5 the PDF.
    for (int aktion : {0, 5}) {
        SCOPED_TRACE(aktion);
        aktionWaehlen(*f, aktion);
        EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
        // simplified() turns each run of white space into one blank, so the search does not depend
        // on how the output spaces its columns.
        const QString alles = ausgabetexte(aktion).join(QLatin1Char(' ')).simplified();
        EXPECT_TRUE(alles.contains(QStringLiteral("Summe Halle 220,00 5,00"))) << alles.toStdString();
        // 410 would be the sum of the quantities in, and 407.5 what remains of it after the 2.5
        // out.
        EXPECT_FALSE(alles.contains(QStringLiteral("410,00"))) << alles.toStdString();
        EXPECT_FALSE(alles.contains(QStringLiteral("407,50"))) << alles.toStdString();
    }
}

} // namespace
} // namespace fq::test
