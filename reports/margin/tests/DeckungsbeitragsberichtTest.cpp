// The margin report's driver, scheme and field writer on a test farm: the groups and their headers, the sections
// from the revenues to the profit with their figures, the fertiliser valuation by withdrawal, list mode, the 41
// names and their percentages, and the runs that find nothing, fail or are stopped.

#include "reports/margin/Deckungsbeitragsbericht.h"
#include "reports/margin/tests/DeckungsbeitragTest.h"

#include "platform/pages/PageModel.h"
#include "platform/report/ReportStatus.h"
#include "platform/runtime/Conversions.h"
#include "reports/Berichtslauf.h"
#include "ui/Texte.h"

#include <QFile>

namespace fq::test {
namespace {

// Prints the margin report through a small text project and compares the preview line by line. The
// fixture writes that project to disk, drucken() wraps a print job around a hand-over, and zeile()
// and texte() pick from the printed lines. Tests of the figures fill the report's buffer with
// summen() and print it with schema(), which bypasses the search for records. Tests of the
// grouping create cropping records instead and let DatenAufbereiten find and print the groups
// itself. This form merely carries the report and counts its no-data calls.
class Deckungsbeitragsfenster : public Form {
public:
    // The callback must not run while bericht is being built: keineDatenGemeldet is declared after
    // it and is set to 0 only afterwards.
    explicit Deckungsbeitragsfenster(Application& app)
        : Form(app, QStringLiteral("Deckungsbeitragsfenster")), bericht(*this, [this] { ++keineDatenGemeldet; })
    {
    }
    Deckungsbeitragsbericht bericht;
    // Runs up over a whole test and is not reset between runs, so a silent run shows as an
    // unchanged count.
    int keineDatenGemeldet = 0;
};

// Every printed line as one text: its labels, then unit, price, quantities, amounts, per hour, per kg, kg of
// harvest, per kg of dry matter, whether hidden and whether the page ends; a new group first prints its header.
const char* const Testprojekt = R"json({
  "format": "flurantis-report", "version": 1,
  "page": { "width": 2000, "height": 2000, "margins": { "left": 5, "top": 5, "right": 5, "bottom": 5 } },
  "body": [ { "type": "table", "name": "T", "captions": false,
    "groups": [ { "name": "G", "by": "KulturBezeichnung & Erntejahr & FeldstückNummer & SorteBezeichnung",
                  "header": [ { "columns": [ { "width": 1900, "text": "\"Kopf \" & KulturBezeichnung & \"#\" & Erntejahr & \"#\" & FeldstückNummer & \"#\" & Format(GesamtFlaeche, \"0.0000\") & \"#\" & VorfruchtKulturBezeichnung" } ] } ] } ],
    "lines": [ { "columns": [ { "width": 1900, "text": "Bezeichnung1 & Bezeichnung2 & Bezeichnung3 & Bezeichnung4 & \"|\" & Einheit & \"|\" & Format(PreisProEinheit, \"0.0000\") & \"|\" & Format(MengeEinheitProHa, \"0.0000\") & \"|\" & Format(MengeEinheitProSchlag, \"0.0000\") & \"|\" & Format(BetragProHa, \"0.0000\") & \"|\" & Format(BetragProSchlag, \"0.0000\") & \"|\" & Format(BetragProAKH, \"0.0000\") & \"|\" & Format(BetragProKgErntegut, \"0.0000\") & \"|\" & Format(KostenProHaInKgErntegut, \"0.0000\") & \"|\" & Format(KostenProKgTM, \"0.0000\") & \"|\" & If(FelderAusblenden, \"verdeckt\", \"\") & If(SeitenWechsel, \"Seitenende\", \"\")" } ] } ] } ] })json";

// Two buffers are in play: the inherited puffer() belongs to the host form that evaluates measure
// rows, gruppe() is the one the report prints from. The zeile() below takes printed lines and
// hides the inherited one, which takes a block and a number.
class DeckungsbeitragsberichtTest : public DeckungsbeitragTest {
protected:
    // The file must exist before the first print. It is flushed and closed when f goes out of
    // scope at the end of the constructor.
    DeckungsbeitragsberichtTest()
    {
        projekt = folders.programFile(QStringLiteral("Deckungsbeitrag_Test.lst"));
        QFile f(projekt);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Testprojekt);
    }
    Deckungsbeitragsfenster& fenster() { return app().form<Deckungsbeitragsfenster>(); }
    Deckungsbeitragsbericht& bericht() { return fenster().bericht; }
    Deckungsbeitragspuffer& gruppe() { return bericht().puffer; }

    // The printed lines of a job in which `lauf` hands its lines over.
    QStringList drucken(const std::function<void()>& lauf)
    {
        // EXPECT and not ASSERT, as a fatal assertion cannot be used in a function that returns a
        // value.
        EXPECT_EQ(engine().printWithBoxStart(projekt, report::Destination::Preview, QString()), report::status::Ok);
        lauf();
        // Finishing the table may need a further page; the page is then turned and the finish
        // tried again until it goes through.
        while (engine().printFieldsEnd() == report::status::RepeatOnNewPage)
            engine().pageStep();
        engine().printEnd();
        QStringList zeilen;
        // Without a preview document the result is an empty list, so callers must not index into
        // it unchecked.
        if (const PageDocument* d = engine().previewDocument())
            for (const Page& seite : d->pages)
                zeilen += pageTextLines(seite);
        return zeilen;
    }
    // The scheme of the group the test filled into the buffer.
    QStringList schema(Deckungsbeitragsauswahl w = {})
    {
        return drucken([&] {
            std::int16_t keine = 0;
            // A condition no record meets: the run finds no group of its own and leaves the one in
            // the buffer alone. w is a copy, so the caller's selection keeps its condition.
            w.anbau = {QStringLiteral("1 = 0"), {}};
            bericht().DatenAufbereiten(QStringLiteral("Live"), w, keine);   // takes the settings, prints nothing
            bericht().DatenUebergabe(2);
        });
    }
    // A group of `ha` with the given column sums.
    void summen(double ha, std::vector<std::tuple<int, double, double>> spalten)
    {
        // Area, column sums and line counts are set anew, the group's header is not touched. Sums
        // and item lines are independent here: a test that wants item lines adds them after this
        // call, since it empties the blocks.
        gruppe().Flaeche = ha;
        gruppe().DBGruppenwerte1.fill(0);
        gruppe().DBGruppenwerte2.fill(0);
        // Blocks count from 1. The count tells how many lines of a block are valid, so 0 is enough
        // to drop those of an earlier group.
        for (int b = 1; b < dbblock::Anzahl; ++b)
            gruppe().DBZeilenAnzahl[size_t(b)] = 0;
        // The first value is money, hours or kilograms of a nutrient, depending on the column; the
        // second is a quantity. A column named twice keeps its last pair, nothing is added up.
        for (const auto& [spalte, g1, g2] : spalten) {
            gruppe().DBGruppenwerte1[size_t(spalte)] = g1;
            gruppe().DBGruppenwerte2[size_t(spalte)] = g2;
        }
    }
    // The bar after the label makes the match exact: "Rohertrag" finds neither
    // "Produktions-Rohertrag" nor a longer label that begins alike. The first hit wins. A missing
    // line returns a text that names it, so the failed comparison explains itself.
    static QString zeile(const QStringList& zeilen, const QString& anfang)
    {
        for (const QString& z : zeilen)
            if (z.startsWith(anfang + QLatin1Char('|')))
                return z;
        return QStringLiteral("(keine Zeile %1)").arg(anfang);
    }
    // Changes the named fields of the first settings row and leaves its other fields as they are.
    // The fatal check leaves this method alone, not the test that called it.
    void preise(const Werte& werte)
    {
        auto rs = db.openRecordset(QStringLiteral("Select * from Einstellungenspeziell"));
        ASSERT_FALSE(rs->IsEOF());
        rs->Edit();
        for (const auto& [feld, wert] : werte)
            rs->Fields(feld).setValue(wert);
        rs->Update();
    }
    // The label of each line.
    static QStringList texte(const QStringList& zeilen)
    {
        // Group headers are dropped first, as they follow another layout and may hold bars of
        // their own between the years.
        QStringList t;
        for (const QString& z : zeilen)
            if (!z.startsWith(QLatin1String("Kopf ")))
                t << z.section(QLatin1Char('|'), 0, 0);
        return t;
    }

    // Full path of the test project, set in the constructor and used for each job.
    QString projekt;
};

// "label|unit|price|qty/ha|qty|amount/ha|amount|per hour|per kg|kg harvest|per kg TM|flags"
QString z(const char* text) { return QString::fromUtf8(text); }

TEST_F(DeckungsbeitragsberichtTest, RevenueSectionsAndGrossRevenue)
{
    // 2 ha, 1600 of revenue for 8000 kg and 25 hours. The sum line derives from this 1600 / 8000 =
    // 0.20 per kg, 8000 / 2 = 4000 kg per ha and 1600 / 2 = 800 per ha.
    summen(2, {{dbspalte::Erntegut, 1600, 8000}, {dbspalte::Arbeitsstunden, 25, 0}});
    // The lines carry no amounts, yet the sum line must print 1600: the money comes from the
    // column sums, not from adding up the lines.
    for (double kg : {4000, 3000, 1000}) {
        DBZeile& l = gruppe().zeileAnfuegen(dbblock::Erntegut);
        l.Bezeichnung3 = QStringLiteral("Weizen");
        l.MengeEinheitProSchlag = Currency::fromDouble(kg);
    }
    QStringList zeilen = schema();
    // With item lines below it the heading has no figures of its own, and the flag tells the
    // project to hide the zeros.
    EXPECT_EQ(zeile(zeilen, z("Erntegut")), z("Erntegut||0,0000|0,0000|0,0000|0,0000|0,0000|0,0000|0,0000|0,0000|0,0000|verdeckt"));
    EXPECT_EQ(zeilen.filter(QStringLiteral("Weizen|")).size(), 3);
    EXPECT_EQ(zeile(zeilen, z("Summe Erntegut")),
              z("Summe Erntegut|kg|0,2000|4000,0000|8000,0000|800,0000|1600,0000|0,0000|0,0000|0,0000|0,0000|"));
    // No residues: the heading alone, its zeros shown.
    EXPECT_EQ(zeile(zeilen, z("Ernterückstand")), z("Ernterückstand||0,0000|0,0000|0,0000|0,0000|0,0000|0,0000|0,0000|0,0000|0,0000|"));
    EXPECT_FALSE(zeilen.join(QLatin1Char('\n')).contains(QStringLiteral("Summe Ernterückstand")));

    // Columns 1 to 3 make the production revenue: 1000 + 100 + 50 = 1150, which is 575 per ha,
    // 1150 / 25 = 46 per hour and 1150 / 5000 = 0.23 per kg. Column 4 enters the gross revenue
    // alone: 1150 + 300 = 1450.
    summen(2, {{1, 1000, 5000}, {2, 100, 0}, {3, 50, 0}, {4, 300, 0}, {dbspalte::Arbeitsstunden, 25, 0}});
    zeilen = schema();
    EXPECT_EQ(zeile(zeilen, z("Produktions-Rohertrag")),
              z("Produktions-Rohertrag||0,0000|0,0000|0,0000|575,0000|1150,0000|46,0000|0,2300|0,0000|0,0000|"));
    EXPECT_EQ(zeile(zeilen, z("Rohertrag")), z("Rohertrag||0,0000|0,0000|0,0000|725,0000|1450,0000|58,0000|0,2900|0,0000|0,0000|"));
}

// The worked example of a group of 2 ha: variable costs and margin II, fixed costs and profit, the labour hours.
TEST_F(DeckungsbeitragsberichtTest, MarginsAndProfitOfTheWorkedExample)
{
    // The harvest is worth 2000 / 10000 = 0.20 per kg, which turns costs per hectare into
    // kilograms of harvest. Supplies cost 100 + 200 + 50 = 350, or 175 per ha and 175 / 0.20 = 875
    // kg; per kg of dry matter that is 350 / 8600 = 0.0407. Machines, wages and other costs raise
    // the variable costs to 350 + 80 + 40 + 30 = 500, and the fixed costs are 120 + 60 = 180.
    summen(2, {{dbspalte::Erntegut, 2000, 10000},
               {dbspalte::Ausgleichszahlung, 300, 0},
               {dbspalte::Saatgut, 100, 0},
               {dbspalte::Duenger, 200, 0},
               {dbspalte::Pflanzenschutz, 50, 0},
               {dbspalte::VariableMaschinen, 80, 0},
               {dbspalte::VariableLohn, 40, 0},
               {dbspalte::SonstigeVariable, 30, 0},
               {dbspalte::Arbeitsstunden, 20, 0},
               {dbspalte::Trockenmasse, 0, 8600},
               {dbspalte::FixeMaschinen, 120, 0},
               {dbspalte::SonstigeFixe, 60, 0}});
    const QStringList zeilen = schema();
    // The production margins start from 2000 and the others from 2300, which includes the payment
    // of 300. Margin I: 2000 - 350 = 1650 and 1950. Margin II: 2000 - 500 = 1500 and 1800. Profit:
    // 1500 - 180 = 1320 and 1620. Divided by 20 hours, 1650 gives 82.50 per hour. Cost lines leave
    // the hourly figure at 0, margin lines leave the last two.
    const QString erwartet[] = {
        z("Summe Betriebsmittelkosten||0,0000|0,0000|0,0000|175,0000|350,0000|0,0000|0,0350|875,0000|0,0407|"),
        z("Produktions-DB I||0,0000|0,0000|0,0000|825,0000|1650,0000|82,5000|0,1650|0,0000|0,0000|"),
        z("Deckungsbeitrag I||0,0000|0,0000|0,0000|975,0000|1950,0000|97,5000|0,1950|0,0000|0,0000|"),
        z("Summe Variable Kosten||0,0000|0,0000|0,0000|250,0000|500,0000|0,0000|0,0500|1250,0000|0,0581|"),
        z("Produktions-DB II||0,0000|0,0000|0,0000|750,0000|1500,0000|75,0000|0,1500|0,0000|0,0000|"),
        z("Deckungsbeitrag II||0,0000|0,0000|0,0000|900,0000|1800,0000|90,0000|0,1800|0,0000|0,0000|"),
        z("Summe Fixe Kosten||0,0000|0,0000|0,0000|90,0000|180,0000|0,0000|0,0180|450,0000|0,0209|"),
        z("Produktions-Gewinn||0,0000|0,0000|0,0000|660,0000|1320,0000|66,0000|0,1320|0,0000|0,0000|"),
        z("Gewinn||0,0000|0,0000|0,0000|810,0000|1620,0000|81,0000|0,1620|0,0000|0,0000|"),
        z("Arbeitskraftstunden||0,0000|0,0000|0,0000|10,0000|20,0000|0,0000|0,0000|0,0000|0,0000|Seitenende"),
    };
    // The label of each expected line is also the key by which the printed one is found.
    for (const QString& e : erwartet)
        EXPECT_EQ(zeile(zeilen, e.section(QLatin1Char('|'), 0, 0)), e);
    // Without item lines every cost section but the machines prints its total alone, under its heading's text.
    EXPECT_EQ(texte(zeilen),
              (QStringList{"Erntegut", "Ernterückstand", "Nebenleistung", "Ausgleichszahlung", "Produktions-Rohertrag",
                           "Rohertrag", "Saatgutkosten", "Düngerkosten nach Zuteilung", "Summe Düngerkosten",
                           "Pflanzenschutzmittelkosten", "Summe Pfl.Schutzm.", "Summe Betriebsmittelkosten",
                           "Produktions-DB I", "Deckungsbeitrag I", "Variable Maschinenkosten",
                           "Summe Variable Maschinenkosten", "Variable Lohnkosten", "Sonstige variable Kosten",
                           "Summe Variable Kosten", "Produktions-DB II", "Deckungsbeitrag II", "Fixe Maschinenkosten",
                           "Sonstige fixe Kosten", "Summe Fixe Kosten", "Produktions-Gewinn", "Gewinn",
                           "Arbeitskraftstunden"}));
    // Only the labour line ends the page.
    EXPECT_EQ(zeilen.filter(QStringLiteral("Seitenende")).size(), 1);
}

// Item lines of the cost sections: the seed and fertiliser lines keep their own amounts and get their kilograms of
// harvest from them; the cost blocks recompute the amount per hectare of the group, the labour lines after their
// kilograms; the fixed machine lines are marked hidden.
TEST_F(DeckungsbeitragsberichtTest, CostItemLinesPerHectareOfTheGroup)
{
    // The harvest is worth 500 / 1000 = 0.50 per kg. Mineral fertiliser has column 7 for its own
    // subtotal beside the column for fertiliser as a whole, so the same pair is entered in both.
    summen(4, {{dbspalte::Erntegut, 500, 1000},
               {dbspalte::Saatgut, 80, 0},
               {dbspalte::Duenger, 40, 400},
               {7, 40, 400},
               {dbspalte::VariableMaschinen, 40, 0},
               {dbspalte::VariableLohn, 40, 0},
               {dbspalte::FixeMaschinen, 40, 0}});
    // Hides the fixture's posten(), which inserts table rows. The range test relies on the block
    // numbers from mineral fertiliser to the other plant protection being consecutive: those
    // blocks carry the item name in the fourth label, the remaining ones in the third.
    const auto posten = [&](int block, const char* name, double proHa, double proSchlag) {
        DBZeile& l = gruppe().zeileAnfuegen(block);
        (block >= dbblock::Mineralduenger && block <= dbblock::SonstigePflanzenschutzmittel ? l.Bezeichnung4 : l.Bezeichnung3) =
            QString::fromUtf8(name);
        l.BetragProHa = Currency::fromDouble(proHa);
        l.BetragProSchlag = Currency::fromDouble(proSchlag);
    };
    posten(dbblock::Saatgut, "Saat A", 20, 40);
    posten(dbblock::Saatgut, "Saat B", 20, 40);
    posten(dbblock::Mineralduenger, "NAC", 40, 40);
    posten(dbblock::VariableMaschinen, "Pflügen", 40, 40);
    posten(dbblock::VariableLohn, "Ernte", 40, 40);
    posten(dbblock::FixeMaschinen, "Drusch", 40, 40);
    const QStringList zeilen = schema();
    // Unlike the group headings further down, the seed heading is not flagged as hidden.
    EXPECT_EQ(zeile(zeilen, z("Saatgutkosten")), z("Saatgutkosten||0,0000|0,0000|0,0000|0,0000|0,0000|0,0000|0,0000|0,0000|0,0000|"));
    // Keeps the entered 20 per ha although 40 / 4 ha would be 10; 20 / 0.50 = 40 kg of harvest.
    EXPECT_EQ(zeile(zeilen, z("Saat A")), z("Saat A||0,0000|0,0000|0,0000|20,0000|40,0000|0,0000|0,0000|40,0000|0,0000|"));
    // The sum does go by the group's area: 80 / 4 = 20 per ha, again 40 kg.
    EXPECT_EQ(zeile(zeilen, z("Summe Saatgutkosten")),
              z("Summe Saatgutkosten||0,0000|0,0000|0,0000|20,0000|80,0000|0,0000|0,0000|40,0000|0,0000|"));
    EXPECT_EQ(zeile(zeilen, z("Mineraldünger")), z("Mineraldünger||0,0000|0,0000|0,0000|0,0000|0,0000|0,0000|0,0000|0,0000|0,0000|verdeckt"));
    // The entered 40 per ha stays and gives 40 / 0.50 = 80 kg.
    EXPECT_EQ(zeile(zeilen, z("NAC")), z("NAC||0,0000|0,0000|0,0000|40,0000|40,0000|0,0000|0,0000|80,0000|0,0000|"));
    // Price and quantities come from column 7: 40 / 400 = 0.10 per kg, 400 / 4 = 100 kg per ha, 40
    // / 4 = 10 per ha.
    EXPECT_EQ(zeile(zeilen, z("Summe Mineraldünger")),
              z("Summe Mineraldünger|kg|0,1000|100,0000|400,0000|10,0000|40,0000|0,0000|0,0000|20,0000|0,0000|"));
    // The entered 40 per ha gives way to 40 / 4 = 10 before the kilograms are worked out: 10 /
    // 0.50 = 20.
    EXPECT_EQ(zeile(zeilen, z("Pflügen")), z("Pflügen||0,0000|0,0000|0,0000|10,0000|40,0000|0,0000|0,0000|20,0000|0,0000|"));
    // The order is reversed for labour: the kilograms still come from the entered amount, 40 /
    // 0.50 = 80, and then the amount becomes 10. Swapping the two steps would print 20 here.
    EXPECT_EQ(zeile(zeilen, z("Ernte")), z("Ernte||0,0000|0,0000|0,0000|10,0000|40,0000|0,0000|0,0000|80,0000|0,0000|"));
    // Same figures as the variable machine line; the flag is the difference.
    EXPECT_EQ(zeile(zeilen, z("Drusch")), z("Drusch||0,0000|0,0000|0,0000|10,0000|40,0000|0,0000|0,0000|20,0000|0,0000|verdeckt"));
    // The sum line starts from the column sum, so it shows 10 / 0.50 = 20 kg and not the 80 of its
    // item line.
    EXPECT_EQ(zeile(zeilen, z("Summe Variable Lohnkosten")),
              z("Summe Variable Lohnkosten||0,0000|0,0000|0,0000|10,0000|40,0000|0,0000|0,0000|20,0000|0,0000|"));
    // One seed line: no sum line.
    gruppe().DBZeilenAnzahl[dbblock::Saatgut] = 1;
    EXPECT_FALSE(schema().join(QLatin1Char('\n')).contains(QStringLiteral("Summe Saatgutkosten")));
}

// The buffer is given item lines on purpose: three of harvest and one herbicide, none of which may
// show up in the list.
TEST_F(DeckungsbeitragsberichtTest, ListModePrintsOneLinePerSectionAndNoLabourLine)
{
    summen(2, {{dbspalte::Erntegut, 2000, 10000}, {dbspalte::Saatgut, 100, 0}, {dbspalte::Arbeitsstunden, 20, 0}});
    for (int i = 0; i < 3; ++i)
        gruppe().zeileAnfuegen(dbblock::Erntegut).Bezeichnung3 = QStringLiteral("Weizen");
    gruppe().zeileAnfuegen(dbblock::Herbizide).Bezeichnung4 = QStringLiteral("Herbizid");
    Deckungsbeitragsauswahl w;
    w.listenModus = true;
    const QStringList zeilen = schema(w);
    // Compared with the scheme of the worked example, the sums of fertiliser, plant protection and
    // variable machines are gone as well as the labour hours.
    EXPECT_EQ(texte(zeilen),
              (QStringList{"Erntegut", "Ernterückstand", "Nebenleistung", "Ausgleichszahlung", "Produktions-Rohertrag",
                           "Rohertrag", "Saatgutkosten", "Düngerkosten nach Zuteilung", "Pflanzenschutzmittelkosten",
                           "Summe Betriebsmittelkosten", "Produktions-DB I", "Deckungsbeitrag I",
                           "Variable Maschinenkosten", "Variable Lohnkosten", "Sonstige variable Kosten",
                           "Summe Variable Kosten", "Produktions-DB II", "Deckungsbeitrag II", "Fixe Maschinenkosten",
                           "Sonstige fixe Kosten", "Summe Fixe Kosten", "Produktions-Gewinn", "Gewinn"}));
    // The section's single line carries what the scheme puts on its sum line, and is not hidden:
    // 2000 / 10000 = 0.20 per kg and 10000 / 2 = 5000 kg per ha.
    EXPECT_EQ(zeile(zeilen, z("Erntegut")), z("Erntegut|kg|0,2000|5000,0000|10000,0000|1000,0000|2000,0000|0,0000|0,0000|0,0000|0,0000|"));
    // 100 / 2 = 50 per ha, and 50 / 0.20 = 250 kg of harvest.
    EXPECT_EQ(zeile(zeilen, z("Saatgutkosten")), z("Saatgutkosten||0,0000|0,0000|0,0000|50,0000|100,0000|0,0000|0,0000|250,0000|0,0000|"));
}

// Fertiliser by withdrawal: the withdrawn nutrients at the farm's prices; a price not set counts 0 and is named
// once per run; without the settings row every price counts 0.
TEST_F(DeckungsbeitragsberichtTest, FertiliserByNutrientWithdrawal)
{
    // A price of 0 counts as set and brings no notice, unlike the null further down. The fields
    // are written one by one so that the outcome does not hang on what the farm's row held before.
    preise({{"PreisN", cur(1.5)}, {"PreisP", cur(2)}, {"PreisK", cur(0)}, {"PreisC", cur(0)}, {"PreisM", cur(0)},
            {"PreisS", cur(0)}, {"PreisB", cur(0)}, {"PreisCu", cur(0)}, {"PreisZN", cur(0)}, {"PreisMN", cur(0)},
            {"PreisFE", cur(0)}});
    // The nutrient columns follow each other from EntzugN on: nitrogen, phosphate, potash. They
    // cost 120 x 1.5 + 40 x 2 + 10 x 0 = 260, or 130 per ha and 130 / 0.20 = 650 kg. The 999 of
    // allotted fertiliser is there to stand out if a line used it in spite of the setting.
    const auto gruppeMitEntzug = [&] {
        summen(2, {{dbspalte::Erntegut, 2000, 10000}, {dbspalte::Duenger, 999, 50}, {dbspalte::EntzugN, 120, 0},
                   {dbspalte::EntzugN + 1, 40, 0}, {dbspalte::EntzugN + 2, 10, 0}});
    };
    Deckungsbeitragsauswahl w;
    w.zuteilung = false;
    gruppeMitEntzug();
    QStringList zeilen = schema(w);
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(zeile(zeilen, z("Düngerkosten nach Entzug")),
              z("Düngerkosten nach Entzug||0,0000|0,0000|0,0000|130,0000|260,0000|0,0000|0,0000|650,0000|0,0000|"));
    EXPECT_FALSE(zeilen.join(QLatin1Char('\n')).contains(QStringLiteral("Summe Düngerkosten")));
    // Every margin holds the withdrawal's cost.
    EXPECT_EQ(zeile(zeilen, z("Summe Betriebsmittelkosten")).section(QLatin1Char('|'), 6, 6), QStringLiteral("260,0000"));

    // Potash without a price, in two groups of one run: one notice, the potash counted 0.
    preise({{"PreisK", Variant::null()}});
    // schema() would call DatenAufbereiten for each group and so begin a new run each time. Here
    // one call is followed by two hand-overs, which is what the single notice has to be measured
    // on.
    zeilen = drucken([&] {
        std::int16_t keine = 0;
        w.anbau = {QStringLiteral("1 = 0"), {}};
        bericht().DatenAufbereiten(QStringLiteral("Live"), w, keine);
        for (int i = 0; i < 2; ++i) {
            gruppeMitEntzug();
            bericht().DatenUebergabe(2);
        }
    });
    // The sum is the same 260 as before, because potash was priced at 0 there and counts 0 here.
    EXPECT_EQ(zeilen.filter(QStringLiteral("Düngerkosten nach Entzug||0,0000|0,0000|0,0000|130,0000|260,0000|")).size(), 2);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt,
              TextHolen("AusDB", "Allgemein", "", "Nährstoffpreise").replace(QStringLiteral("%1"), QStringLiteral("K2O")));
    // Emptied so that the count at the end belongs to the run without a settings row.
    driver.clearBoxes();

    for (auto rs = db.openRecordset(QStringLiteral("Select * from Einstellungenspeziell")); !rs->IsEOF(); rs->MoveNext())
        rs->Delete();
    gruppeMitEntzug();
    zeilen = schema(w);
    EXPECT_EQ(zeile(zeilen, z("Düngerkosten nach Entzug")),
              z("Düngerkosten nach Entzug||0,0000|0,0000|0,0000|0,0000|0,0000|0,0000|0,0000|0,0000|0,0000|"));
    EXPECT_EQ(zeile(zeilen, z("Summe Betriebsmittelkosten")).section(QLatin1Char('|'), 6, 6), QStringLiteral("0,0000"));
    // One message for the run, although no price can be read for any of the three nutrients.
    EXPECT_EQ(driver.boxCount(), 1);
}

TEST_F(DeckungsbeitragsberichtTest, LabourHoursPerHectareOfTheGroup)
{
    // A group's area, its labour entries on a measure of 2.5 ha, and the two figures expected on
    // the labour line.
    struct Fall {
        double ha;
        std::vector<std::pair<double, bool>> stunden;   // hours, entered per hectare
        const char* gesamt;
        const char* proHa;
    };
    // Hours entered per hectare are multiplied by the measure's area: (4 + 4) x 2.5 = 20, and 20 /
    // 2.5 ha = 8. Hours entered as a total stay 10 and are divided by the group's 3 ha, not by the
    // measure's 2.5: 10 / 3 = 3.3333.
    for (const Fall& fall : {Fall{2.5, {{4, true}, {4, true}}, "20,0000", "8,0000"}, Fall{3, {{10, false}}, "10,0000", "3,3333"}}) {
        // Must come before auswerten(), as it starts the group in the host's buffer to which the
        // measure's hours are added.
        neueGruppe(fall.ha);
        const Variant m = massnahme(2.5);
        for (const auto& [h, proHa] : fall.stunden)
            eingabe(QStringLiteral("Maßnahmenarbeitskräfte"), m, {{"Stunden", d(h)}, {"Kosteneingabe", i16(proHa ? 1 : 0)}, {"Kosten", d(0)}});
        auswerten(m);
        // The evaluation fills the host's buffer, while the report prints from its own, so the
        // result is copied across.
        bericht().puffer = puffer();
        // This z hides the function of the same name for the rest of the loop body. Parts 5 and 6
        // of the line are the amount per hectare and the total.
        const QString z = zeile(schema(), QStringLiteral("Arbeitskraftstunden"));
        EXPECT_EQ(z.section(QLatin1Char('|'), 5, 6), QString::fromUtf8(fall.proHa) + QLatin1Char('|') + fall.gesamt) << fall.ha;
    }
}

// Sample: the designer's line with the sample header, at 100 per cent; a real group's lines at 50 per cent.
TEST_F(DeckungsbeitragsberichtTest, FieldWriterNamesAndPercentages)
{
    // The comparison includes the order. The shipped projects are checked against the same list,
    // so a name changed here has to be changed in them too.
    EXPECT_EQ(DeckungsbeitragNamen(),
              (QStringList{"FeldstückNummer", "FeldstückBezeichnung", "KulturNummer", "KulturBezeichnung", "SorteNummer",
                           "SorteBezeichnung", "VorfruchtKulturNummer", "VorfruchtKulturBezeichnung",
                           "VorfruchtSorteNummer", "VorfruchtSorteBezeichnung", "Erntejahr", "TeilFlaeche",
                           "GesamtFlaeche", "Teil", "Bezeichnung1", "Bezeichnung2", "Bezeichnung3", "Bezeichnung4",
                           "Bezeichnung5", "StatusAusgabeDatenblock1", "StatusAusgabeDatenblock2",
                           "StatusAusgabeDatenblock3", "StatusAusgabeDatenblock4", "StatusAusgabeDatenblock5", "Einheit",
                           "AnzahlBelege", "BetragProHa", "BetragProSchlag", "MengeEinheitProHa",
                           "MengeEinheitProSchlag", "PreisProEinheit", "TM", "Fläche", "BetragProAKH",
                           "BetragProKgErntegut", "KostenProHaInKgErntegut", "KostenProKgTM", "KostenProMjMe",
                           "KostenProMjNel", "FelderAusblenden", "SeitenWechsel"}));
    const Variant weizen = kulturAnlegen(10, QStringLiteral("Weizen"), QStringLiteral("WW"), 0);
    anbauAnlegen(2014, 3, QStringLiteral("Acker"), 0, 1, 2, weizen, 10, QStringLiteral("Weizen"));
    Deckungsbeitragsauswahl w;
    w.anbau = {QStringLiteral("Variante = 0"), {}};
    // A year none of the records has, so its appearance in the header proves that it comes from
    // the selection.
    w.musterjahr = 2031;
    const QStringList muster = drucken([&] {
        std::int16_t keine = 0;
        bericht().DatenAufbereiten(QStringLiteral("TestUebergabe"), w, keine);
    });
    // The long first word is the four labels, which the test project joins without a gap. The
    // wheat record created above leaves no trace in the sample.
    EXPECT_EQ(muster, (QStringList{"Kopf Kultur#2031#1#10,0000#Kultur",
                                   "Produktions-RohertragErntegutMahlweizenleer|ha|10,0000|10,0000|10,0000|10,0000|10,0000|"
                                   "10,0000|10,0000|10,0000|10,0000|"}));
    // Drops the percentages of the sample print, so that the count below covers the real run
    // alone.
    ui.prozente.clear();
    const QStringList zeilen = drucken([&] {
        std::int16_t keine = 0;
        bericht().DatenAufbereiten(QStringLiteral("Live"), w, keine);
    });
    // By field the total area in the header stays 0; crop groups are the ones that add it up.
    // Without a crop in the year before, the header says so in words.
    EXPECT_EQ(zeilen.value(0), QStringLiteral("Kopf Weizen#2014#3#0,0000#keine Kultur"));
    // One report of progress per handed-over line; the header is printed by the project itself and
    // does not count.
    ASSERT_EQ(ui.prozente.size(), size_t(zeilen.size() - 1));
    for (int p : ui.prozente)
        EXPECT_EQ(p, 50);
}

// Grouping by crop: the chosen crops last to first, each with its years and fields per year; only the records that
// pass the field list add their area.
TEST_F(DeckungsbeitragsberichtTest, CropGroupsWithTheirYearsAndFields)
{
    const Variant a = kulturAnlegen(1, QStringLiteral("A"), QStringLiteral("A"), 0);
    const Variant b = kulturAnlegen(2, QStringLiteral("B"), QStringLiteral("B"), 0);
    const Variant c = kulturAnlegen(3, QStringLiteral("C"), QStringLiteral("C"), 0);
    // The sixth argument is the area. Crop A has 1 + 2 + 4 = 7 ha, of which the 2 ha of field 5
    // part 2 are not chosen, leaving the 5 ha of the header.
    anbauAnlegen(2014, 3, QStringLiteral("Drei"), 0, 1, 1, a, 1, QStringLiteral("A"));
    anbauAnlegen(2014, 5, QStringLiteral("Fünf"), 2, 1, 2, a, 1, QStringLiteral("A"));
    anbauAnlegen(2015, 7, QStringLiteral("Sieben"), 0, 1, 4, a, 1, QStringLiteral("A"));
    anbauAnlegen(2014, 5, QStringLiteral("Fünf"), 0, 1, 1, b, 2, QStringLiteral("B"));
    // A second record on the same field and part: its hectare is added, 1 + 1 + 1 = 3 ha for crop
    // B, but field 5 is listed once.
    anbauAnlegen(2014, 5, QStringLiteral("Fünf"), 0, 2, 1, b, 2, QStringLiteral("B"));
    // Number 51 begins with 5, so it shows that a field is not taken for listed because its digits
    // occur in another number.
    anbauAnlegen(2014, 51, QStringLiteral("Einundfünfzig"), 0, 1, 1, b, 2, QStringLiteral("B"));
    anbauAnlegen(2014, 8, QStringLiteral("Acht"), 0, 1, 8, c, 3, QStringLiteral("C"));
    Deckungsbeitragsauswahl w;
    w.gruppierung = 2;
    w.anbau = {QStringLiteral("Variante = 0"), {}};
    w.gruppen = {CLng(a), CLng(b), CLng(c)};
    // Part 2 of field 5 is not chosen.
    w.schlagGewaehlt = [](std::int32_t feld, std::int16_t teil) { return !(feld == 5 && teil == 2); };
    std::int16_t keine = 0;
    const QStringList zeilen = drucken([&] { bericht().DatenAufbereiten(QStringLiteral("Live"), w, keine); });
    // In a crop group the field number holds the whole list by year, with the part after a slash
    // where there is one. The list still names 5/2 although its area is left out.
    EXPECT_EQ(zeilen.filter(QStringLiteral("Kopf ")),
              (QStringList{"Kopf C#2014# Erntejahr 2014: 8#8,0000#keine Kultur",
                           "Kopf B#2014# Erntejahr 2014: 5, 51#3,0000#keine Kultur",
                           "Kopf A#2014, 2015# Erntejahr 2014: 3, 5/2 | Erntejahr 2015: 7#5,0000#keine Kultur"}));
    EXPECT_EQ(keine, 0);
    EXPECT_EQ(fenster().keineDatenGemeldet, 0);
}

// Grouping by field: the previous crop is the main crop of the actual plan on the same field and part a year before.
TEST_F(DeckungsbeitragsberichtTest, FieldGroupsWithTheirPreviousCrop)
{
    const Variant weizen = kulturAnlegen(10, QStringLiteral("Weizen"), QStringLiteral("WW"), 0);
    const Variant raps = kulturAnlegen(20, QStringLiteral("Raps"), QStringLiteral("RA"), 0);
    const Variant senf = kulturAnlegen(30, QStringLiteral("Senf"), QStringLiteral("SE"), 0);
    anbauAnlegen(2014, 3, QStringLiteral("Acker"), 0, 1, 2, weizen, 10, QStringLiteral("Weizen"));
    // Same year, field and part as the rape, but the third crop in the sequence and not the main
    // one. It is created first, so taking simply the first record found would print mustard.
    anbauAnlegen(2013, 3, QStringLiteral("Acker"), 0, 3, 2, senf, 30, QStringLiteral("Senf"));
    anbauAnlegen(2013, 3, QStringLiteral("Acker"), 0, 1, 2, raps, 20, QStringLiteral("Raps"), QString(), 1);
    anbauAnlegen(2013, 3, QStringLiteral("Acker"), 0, 1, 2, raps, 20, QStringLiteral("Raps"));
    Deckungsbeitragsauswahl w;
    // Limits the groups to 2014. The records of 2013 form no groups of their own and are met only
    // as previous crops.
    w.anbau = {QStringLiteral("Variante = 0 and Jahr = ?"), {Variant(2014)}};
    std::int16_t keine = 0;
    const QStringList zeilen = drucken([&] { bericht().DatenAufbereiten(QStringLiteral("Live"), w, keine); });
    EXPECT_EQ(zeilen.filter(QStringLiteral("Kopf ")), (QStringList{"Kopf Weizen#2014#3#0,0000#Raps"}));
}

TEST_F(DeckungsbeitragsberichtTest, NothingFoundARefusedQueryAndAnAbort)
{
    const Variant weizen = kulturAnlegen(10, QStringLiteral("Weizen"), QStringLiteral("WW"), 0);
    // Two fields, so that the aborted run at the end has a second group it could wrongly go on to.
    for (int feld : {3, 4})
        anbauAnlegen(2014, feld, QStringLiteral("Acker"), 1, 1, 2, weizen, 10, QStringLiteral("Weizen"));
    Deckungsbeitragsauswahl w;
    w.anbau = {QStringLiteral("Variante = 0"), {}};

    // Every record fails the field list: the no-data message.
    w.schlagGewaehlt = [](std::int32_t, std::int16_t) { return false; };
    // An output of the run: 1 means that it ended without data. It is set back to 0 before each
    // run, so that a 1 can only come from that run.
    std::int16_t keine = 0;
    EXPECT_TRUE(texte(drucken([&] { bericht().DatenAufbereiten(QStringLiteral("Live"), w, keine); })).isEmpty());
    EXPECT_EQ(keine, 1);
    EXPECT_EQ(fenster().keineDatenGemeldet, 1);
    // No record at all: silent.
    keine = 0;
    // Differs from the case above in that the query itself returns nothing, so there is no record
    // for the field list to reject.
    Deckungsbeitragsauswahl ohne = w;
    ohne.anbau = {QStringLiteral("Variante = 5"), {}};
    // Called without an open print job, which works because a run without records hands no line
    // over.
    bericht().DatenAufbereiten(QStringLiteral("Live"), ohne, keine);
    EXPECT_EQ(keine, 0);
    // Still the 1 from the first run, so no further report was made.
    EXPECT_EQ(fenster().keineDatenGemeldet, 1);
    EXPECT_EQ(driver.boxCount(), 0);

    // A query the database refuses: its message, and the run ends as one without data.
    for (std::int16_t gruppierung : {1, 2}) {
        Deckungsbeitragsauswahl kaputt = w;
        kaputt.gruppierung = gruppierung;
        // Gives the grouping by crop a crop to look up.
        kaputt.gruppen = {CLng(weizen)};
        kaputt.anbau = {QStringLiteral("Gibtsnicht = 1"), {}};
        keine = 0;
        bericht().DatenAufbereiten(QStringLiteral("Live"), kaputt, keine);
        EXPECT_EQ(keine, 1);
        // Fatal, since lastBox() below needs a message to read.
        ASSERT_EQ(driver.boxCount(), 1) << gruppierung;
        EXPECT_TRUE(driver.lastBox().prompt.startsWith(QStringLiteral("Bei der 'Auswertung Deckungsbeitrag'")));
        driver.clearBoxes();
    }

    // The user stops the job during the first group: no further group is handed over.
    w.schlagGewaehlt = {};
    // Returning true from the progress call asks the engine to stop. The rest of the recording
    // behaves as usual.
    struct Abbruch : Aufzeichnung {
        bool updateProgress(const QString&, int) override { return true; }
    } abbruch;
    engine().setUserInterface(&abbruch);
    keine = 0;
    const QStringList zeilen = drucken([&] { bericht().DatenAufbereiten(QStringLiteral("Live"), w, keine); });
    // The engine was given the address of a local object, so the fixture's interface has to be
    // back in place before that object goes out of scope.
    engine().setUserInterface(&ui);
    EXPECT_EQ(LLErgebnis, report::status::UserAborted);
    // The buffer still holds the first field, so the second group was not even loaded, let alone
    // printed.
    EXPECT_EQ(gruppe().DBKopf.FeldstueckNummer, QStringLiteral("3"));
    EXPECT_TRUE(zeilen.filter(QStringLiteral("Kopf Weizen#2014#4")).isEmpty());
    // The abort's status sits in a global and is cleared so that it does not carry over into what
    // runs next.
    LLErgebnis = 0;
}

} // namespace
} // namespace fq::test
