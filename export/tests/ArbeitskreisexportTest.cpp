// The writer on the fixture farm of 2012: the whole file against its references (netto and brutto), and the lines
// and protocol entries each section owes.

#include "export/tests/ExportTest.h"
#include "ui/Globals.h"

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

// Runs the writer through exportieren() and checks the Exportlauf it returns: the file's bytes or
// lines, the protocol entries, the errors and whether the run was complete. Tests on this fixture
// start from a farm filled in its constructor, which GoogleTest runs anew for each test, so one
// test may damage tables without touching the next. Tests on plain ExportTest enter just the rows
// they need and work out the expected figures from them. The settings passed in choose netto or
// brutto.
class Arbeitskreisexport2012 : public ExportTest {
protected:
    Arbeitskreisexport2012() { testbetriebFuellen(); }
};

// Both runs use the same farm, so the two references differ by the tax setting alone. The errors
// are checked first: a run that stopped then shows its message as well as a mismatch.
TEST_F(Arbeitskreisexport2012, TheWholeFileMatchesItsReferencesNettoAndBrutto)
{
    const Exportlauf netto = exportieren(einstellungen(true));
    EXPECT_TRUE(netto.fehler.isEmpty()) << netto.fehler.join(u'\n').toStdString();
    ReferenzVergleichen(QStringLiteral("Arbeitskreis_2012_netto.txt"), netto.inhalt);
    const Exportlauf brutto = exportieren(einstellungen(false));
    EXPECT_TRUE(brutto.fehler.isEmpty());
    ReferenzVergleichen(QStringLiteral("Arbeitskreis_2012_brutto.txt"), brutto.inhalt);
    // An unset or non-numeric variable reads as 0, so the protocol is printed just on request.
    if (qEnvironmentVariableIntValue("FQ_EXPORT_ZEIGEN") == 1)
        std::cout << netto.protokoll.join(u'\n').toStdString() << std::endl;
}

// The figures the references must keep, so that a rewritten reference cannot lose them unseen.
TEST_F(Arbeitskreisexport2012, EveryBlockWritesItsFiguresWithTheTaxFactorOfItsKind)
{
    // The same file line as the netto run and as the brutto run must write it; equal strings mean
    // that the tax setting leaves the figure alone.
    struct Fall {
        const char* netto;
        const char* brutto;
    };
    // The netto file carries the higher amounts. Machines, plant protection and fertiliser show a
    // factor of 1.2 (30.30 becomes 36.36), seed 1.1 (270.00 becomes 297.00) and the harvested
    // grain 1.12 (200.00 becomes 224.00). Labour, the fleece, the premium and the nutrient lines
    // stay equal in both files.
    const Fall faelle[] = {
        {"\t0;", "\t1;"},
        {"\t4711;'Traktor 1';2005;12000.00;7.52;100.00;2005;", "\t4711;'Traktor 1';2005;10000.00;7.52;100.00;2005;"},
        {"\t0;'Leihgerät';0;0.00;0.02;0.00;0;", "\t0;'Leihgerät';0;0.00;0.02;0.00;0;"},
        {"\t0;'Hans';12.50;8.00;", "\t0;'Hans';12.50;8.00;"},
        {"\t12;'Hausacker';3.45;;;50;", "\t12;'Hausacker';3.45;;;50;"},
        {"\t\t1;2.50;311;0;305;311;;;2;", "\t\t1;2.50;311;0;305;311;;;2;"},
        {"\t\t15.04.2012;'Pflügen';123;2.00;;", "\t\t15.04.2012;'Pflügen';123;2.00;;"},
        {"\t\t\t3;0;'Fungi';'l';1.01;36.36;", "\t\t\t3;0;'Fungi';'l';1.01;30.30;"},
        {"\t\t\t1;4711;'Traktor 1';'h';3.00;108.00;", "\t\t\t1;4711;'Traktor 1';'h';3.00;90.00;"},
        {"\t\t\t8;0;'Leihgerät';'h';0.01;0.00;", "\t\t\t8;0;'Leihgerät';'h';0.01;0.00;"},
        {"\t\t\t2;0;'Hans';'h';4.00;50.00;", "\t\t\t2;0;'Hans';'h';4.00;50.00;"},
        {"\t\t\t4;550;'Rindergülle';'t';30.00;72.00;", "\t\t\t4;550;'Rindergülle';'t';30.00;60.00;"},
        {"\t\t\t9;300;'N';'kg';105.00;0.00;", "\t\t\t9;300;'N';'kg';105.00;0.00;"},
        {"\t\t\t9;301;'P2O5';'kg';75.00;0.00;", "\t\t\t9;301;'P2O5';'kg';75.00;0.00;"},
        {"\t\t\t9;302;'K2O';'kg';210.00;0.00;", "\t\t\t9;302;'K2O';'kg';210.00;0.00;"},
        {"\t\t\t4;501;'KAS 27';'kg';500.00;180.00;", "\t\t\t4;501;'KAS 27';'kg';500.00;150.00;"},
        {"\t\t\t5;123;'Sorte A';'kg';450.00;297.00;", "\t\t\t5;123;'Sorte A';'kg';450.00;270.00;"},
        {"\t\t\t9;105;'Saatgutart';'Basis';3.00;0.00;", "\t\t\t9;105;'Saatgutart';'Basis';3.00;0.00;"},
        {"\t\t\t9;108;'Saatart';'Drillsaat';1.00;0.00;", "\t\t\t9;108;'Saatart';'Drillsaat';1.00;0.00;"},
        {"\t\t\t9;108;'Saatart';'Streuen';;0.00;", "\t\t\t9;108;'Saatart';'Streuen';;0.00;"},
        {"\t\t\t9;104;'TKG';'Gramm';42.50;0.00;", "\t\t\t9;104;'TKG';'Gramm';42.50;0.00;"},
        {"\t\t\t7;45;'Vlies';'m2';2500.00;300.00;", "\t\t\t7;45;'Vlies';'m2';2500.00;300.00;"},
        {"\t\t\t7;200;'Korn';'dt';10.00;224.00;", "\t\t\t7;200;'Korn';'dt';10.00;200.00;"},
        {"\t\t\t7;88;'Prämie';'';2.35;705.00;", "\t\t\t7;88;'Prämie';'';2.35;705.00;"},
        {"\t\t\t0;'Protein';'%';12.50;", "\t\t\t0;'Protein';'%';12.50;"},
    };
    const QStringList netto = exportieren(einstellungen(true)).zeilen();
    const QStringList brutto = exportieren(einstellungen(false)).zeilen();
    // The list is searched for whole lines, so tabs and the closing semicolon count and a fragment
    // would not match. Where a line stands is not tested here; the checks after the loop fix the
    // positions of the frame and the general data.
    for (const Fall& f : faelle) {
        EXPECT_TRUE(netto.contains(QString::fromUtf8(f.netto))) << f.netto;
        EXPECT_TRUE(brutto.contains(QString::fromUtf8(f.brutto))) << f.brutto;
    }
    EXPECT_EQ(netto.first(), QStringLiteral("'VELMO';'Flurantis 2010';'20111215';"));
    // The last two sections hold no lines on this farm, so their headings stand directly before
    // the end mark.
    EXPECT_EQ(netto.mid(netto.size() - 3), (QStringList{"SEKTPROBE:", "SEKTBEOBACHT:", "ENDE:"}));
    const qsizetype allge = netto.indexOf(QStringLiteral("SEKTALLGE:"));
    // Compared in order: tax flag, the three areas (3.84 + 0.96 = 4.80), the livestock flag and
    // its units, then programme, producer group and year of conversion. Without a producer group
    // the quoted text is two blanks, not an empty pair of quotes.
    EXPECT_EQ(netto.mid(allge + 1, 10), (QStringList{"\t0;", "\t4.80;", "\t3.84;", "\t0.96;", "\t1;", "\t12.35;",
                                                      "\t4;", "\t0;", "\t'  ';", "\t1900;"}));
    // The participant number comes before the working-group number. The blanks around 12 belong to
    // the expected line: the writer passes an unquoted number on untrimmed.
    EXPECT_EQ(netto.mid(netto.indexOf(QStringLiteral("SEKTIDENT:")) + 1, 4),
              (QStringList{"\t2012;", "\t345;", "\t 12 ;", "\t'hof@beispiel.example';"}));
}

TEST_F(Arbeitskreisexport2012, TheProtocolNamesEveryGapOnceForEachLineThatHasIt)
{
    // The protocol's banners carry the section name without the colon that it has in the file.
    const QString sterne(30, u'*');
    const auto banner = [&](const char* s) { return sterne + u' ' + QString::fromLatin1(s) + u' ' + sterne; };
    const Exportlauf lauf = exportieren(einstellungen(true));
    // The whole list is compared, so order and repetition count. Each section has its banner even
    // when nothing is missing in it. "11 Sommergerste" appears twice because two cropping lines
    // use that crop, and "96 Düngen" comes back later because the diary goes measure by measure.
    EXPECT_EQ(lauf.protokoll,
              (QStringList{banner("SEKTIDENT"), banner("SEKTALLGE"), banner("SEKTMASCH"),
                           "Keine Balis-Zuordnung, Betriebsdaten-Maschine: 2 Leihgerät", banner("SEKTAKRAF"),
                           "Keine Balis-Zuordnung, Betriebsdaten-Arbeitskraft: 3 Hans", banner("SEKTANBAU"),
                           "Keine Balis-Zuordnung, Basisdaten-Kulturen: 11 Sommergerste",
                           "Keine Balis-Zuordnung, Basisdaten-Kulturen: 11 Sommergerste",
                           "Unrealistische Bodenklimazahl 4, Betriebsdaten-Feldstück: 7 Leiten",
                           "Keine Vorfrucht, Anbauplan 2011: 7/2 Leiten", banner("SEKTTAGEB"),
                           "Fehlender Eintrag (Maschine), Maßnahme 15.04.2012 Pflügen, Feldstück 12/1",
                           "Keine Balis-Zuordnung, Basisdaten-Maßnahmenarten: 96 Düngen",
                           "Keine Balis-Zuordnung, Betriebserträge-Ernterückstand: 8 Stroh",
                           "Zeichen ersetzt: Lohndrusch 'Maier' wird als Lohndrusch ´Maier´ exportiert",
                           "Ohne Anbau nicht exportiert, Maßnahme 02.09.2012 Pflügen, Feldstück 12/1",
                           "Keine Balis-Zuordnung, Basisdaten-Maßnahmenarten: 96 Düngen",
                           "Keine Balis-Zuordnung, Betriebsmittel-Pflanzenschutzmittel: 4 Fungi", banner("SEKTERGEB"),
                           "Keine Balis-Zuordnung, Basisdaten-Qualitätskriterien: 1 Protein", banner("SEKTPROBE"),
                           banner("SEKTBEOBACHT"), banner("ENDE")}));
    // Gaps go to the protocol and are not errors: the run still counts as clean of them.
    EXPECT_TRUE(lauf.fehler.isEmpty());
}

// In English the protocol names the same gaps in English, and the file is the German run's byte for byte.
TEST_F(Arbeitskreisexport2012, InEnglishTheProtocolSpeaksEnglishAndTheFileStaysAsItIs)
{
    // Taken before the language changes, as the yardstick for the second file.
    const QStringList deutsch = exportieren(einstellungen(true)).zeilen();
    // A program-wide variable, not part of the settings. It is set back right after the run and
    // before the checks, so that the value 2 does not outlast this test's export.
    Sprache = 2;
    const Exportlauf lauf = exportieren(einstellungen(true));
    Sprache = 1;
    // The fixed wording is translated, while names from the farm's tables, such as "Pflügen" and
    // "Leihgerät", stay as they were entered.
    for (const char* eintrag : {"No BALIS assignment, farm data (machine): 2 Leihgerät",
                                "Unrealistic soil-climate index 4, farm data (field piece): 7 Leiten",
                                "Missing entry (machine), Measure 15.04.2012 Pflügen, field piece 12/1",
                                "Character replaced: Lohndrusch 'Maier' is exported as Lohndrusch ´Maier´",
                                "Not exported without a cropping record, Measure 02.09.2012 Pflügen, field piece 12/1"})
        EXPECT_TRUE(lauf.protokoll.contains(QString::fromUtf8(eintrag))) << eintrag;
    EXPECT_EQ(lauf.zeilen(), deutsch);
}

// A step that fails (a table that cannot be read, a row whose field is gone) ends the run with its one error, and
// its lines are no export: they stop where the run stopped. The livestock table, renamed by another program, is
// one of them though the window gives the livestock units: the farm was not read whole.
struct Schaden {
    const char* sql;
    const char* fehler;
};
// GoogleTest finds this overload through the namespace of Schaden and prints the SQL as the
// parameter's name in its messages, instead of the bytes of the two pointers.
void PrintTo(const Schaden& s, std::ostream* out) { *out << s.sql; }

// WithParamInterface adds the parameter without a second ::testing::Test base, which the farm
// fixture already brings. The farm is filled again for each statement.
class Arbeitskreisexport2012Schaden : public Arbeitskreisexport2012, public ::testing::WithParamInterface<Schaden> {};

TEST_P(Arbeitskreisexport2012Schaden, AFailedStepEndsTheRunWithItsOneError)
{
    // Entered before the damage, since one of the statements renames this very table. The row
    // gives the livestock table content for the year, so the renaming hides real data.
    anfuegen(QStringLiteral("Vieh"), {{QStringLiteral("Jahr"), 2012}, {QStringLiteral("stück2"), 10.0},
                                      {QStringLiteral("GVE1"), 1.0}});
    roh(GetParam().sql);
    const Exportlauf lauf = exportieren(einstellungen(true));
    EXPECT_FALSE(lauf.vollstaendig);
    // Comparing with a list of one entry also fails when a later step reports a second error. A
    // dropped column gives 3265, a missing table 3078.
    EXPECT_EQ(lauf.fehler, QStringList{QString::fromUtf8(GetParam().fehler)});
    // Without its end mark, a file cut short can be told from a whole one.
    EXPECT_FALSE(lauf.zeilen().contains(QStringLiteral("ENDE:")));
}

INSTANTIATE_TEST_SUITE_P(Farm, Arbeitskreisexport2012Schaden,
                         ::testing::Values(Schaden{"ALTER TABLE Kulturen DROP COLUMN Balisnummer", "Fehler 3265 beim Export."},
                                           Schaden{"DROP TABLE [Maßnahmendünger]", "Fehler 3078 beim Export."},
                                           Schaden{"ALTER TABLE Vieh RENAME TO Viehbestand", "Fehler 3078 beim Export."}));

// A control character in a text of the window is a blank in the file, as a line break is: in the quoted e-mail
// address and producer group, which the protocol names, and in the numbers and the year of conversion, which stand
// unquoted. The file holds no control character but its indenting tabs and line ends.
TEST_F(ExportTest, AControlCharacterInTheWindowsTextsIsWrittenAsABlank)
{
    // Besides the usual ones the list holds the null character, which a QString can carry because
    // it stores its length, and 0x7f and 0x85, which lie outside the range below the blank.
    for (const char16_t zeichen : {u'\0', u'\x01', u'\t', u'\r', u'\n', u'\x1b', u'\x7f', u'\x85'}) {
        // Traced as a number, because the characters themselves would not show in a message.
        SCOPED_TRACE(int(zeichen));
        const QChar z(zeichen);
        Exporteinstellungen e = einstellungen(false);
        e.email = u"hof"_s + z + u"@beispiel.example"_s;
        e.erzeugergemeinschaft = u"EZG"_s + z + u"Nord"_s;
        e.arbeitskreisnummer = u"1"_s + z + u"2"_s;
        // A control character at the very start becomes a leading blank: it is replaced one for
        // one, neither removed nor trimmed away, which is why " 345" is expected below.
        e.teilnehmernummer = z + u"345"_s;
        e.umstellung = u"19"_s + z + u"95"_s;
        const Exportlauf lauf = exportieren(e);
        EXPECT_TRUE(lauf.vollstaendig);
        EXPECT_EQ(SteuerzeichenIn(lauf.inhalt), std::string());
        const QStringList zeilen = lauf.zeilen();
        // Index 0 is the program line and 1 the heading SEKTIDENT:, so the four lines from index 2
        // are year, participant number, working-group number and e-mail address.
        EXPECT_EQ(zeilen.mid(2, 4), (QStringList{u"\t2012;"_s, u"\t 345;"_s, u"\t1 2;"_s, u"\t'hof @beispiel.example';"_s}));
        EXPECT_TRUE(zeilen.contains(u"\t'EZG Nord';"_s));
        EXPECT_TRUE(zeilen.contains(u"\t19 95;"_s));
        // Both halves read the same because the protocol shows the original text already blanked;
        // the entry still appears, since the text did change.
        EXPECT_TRUE(lauf.protokoll.contains(u"Zeichen ersetzt: EZG Nord wird als EZG Nord exportiert"_s));
    }
}

// A year without records gives every section line and nothing between them; livestock 0 gives the flag 0.
TEST_F(ExportTest, AnEmptyYearGivesTheFrameAlone)
{
    Exporteinstellungen e = einstellungen(false);
    e.viehbestand = Variant(0.0);
    // The file numbers the choices from 1, so index 2 is written as 3.
    e.oepulIndex = 2;
    e.umstellung = QStringLiteral("1995");
    e.erzeugergemeinschaft = QStringLiteral("EZG Nord");
    const QStringList z = exportieren(e).zeilen();
    // Skips the program line, SEKTIDENT: with its four lines and SEKTALLGE:, and starts at the tax
    // flag, here 1 for brutto. The areas are filled although the test enters no field: they come
    // with the settings, not from the tables.
    EXPECT_EQ(z.mid(7),
              (QStringList{"\t1;", "\t4.80;", "\t3.84;", "\t0.96;", "\t0;", "\t0.00;", "\t3;", "\t1;",
                           "\t'EZG Nord';", "\t1995;", "SEKTMASCH:", "SEKTAKRAF:", "SEKTANBAU:", "SEKTTAGEB:",
                           "SEKTERGEB:", "SEKTPROBE:", "SEKTBEOBACHT:", "ENDE:"}));
}

// The soil-climate index: yield index per land-register area and 100, whole; below 5 or above 99 is reported.
TEST_F(ExportTest, TheSoilIndexIsReportedOutsideFiveToNinetyNine)
{
    const Variant weizen = kultur(10, QStringLiteral("Weizen"), 311, 2);
    // With an area of 1 the index is the yield index over 100: 400 gives 4 and 10000 gives 100,
    // both reported, while 500 and 9900 land on the limits 5 and 99, which are still accepted.
    const std::pair<double, bool> faelle[] = {{400, true}, {10000, true}, {500, false}, {9900, false}};
    int nummer = 1;
    for (const auto& [ems, gemeldet] : faelle) {
        const Variant f = feldstueck(nummer, QStringLiteral("Feld"), 1, 1, ems);
        // The row of the year before gives the field a preceding crop, whose absence the protocol
        // would name as well.
        anbau(2011, f, nummer, QStringLiteral("Feld"), 0, weizen, 1);
        anbau(2012, f, nummer, QStringLiteral("Feld"), 0, weizen, 1);
        ++nummer;
    }
    const Exportlauf lauf = exportieren(einstellungen(false));
    // The second pass counts the fields from 1 again, in the order in which the first pass
    // numbered them.
    nummer = 1;
    for (const auto& [ems, gemeldet] : faelle) {
        const QString index = QString::number(qRound(ems / 100));
        // The field's line is expected in all four cases with its index unchanged: an unrealistic
        // value is reported, not dropped or corrected.
        EXPECT_TRUE(lauf.zeilen().contains(u'\t' + QString::number(nummer) + u";'Feld';3.45;;;"_qs + index + u';'))
            << index.toStdString();
        // Tests both directions, so an entry for an accepted index fails just as a missing one
        // does.
        EXPECT_EQ(lauf.protokoll.contains(u"Unrealistische Bodenklimazahl "_qs + index + u", Betriebsdaten-Feldstück: "_qs
                                          + QString::number(nummer) + u" Feld"_qs),
                  gemeldet)
            << index.toStdString();
        ++nummer;
    }
}

// Hours of the year are rounded line by line before they are added: 1.5 h/ha on 2.345 ha make 3.52 h.
TEST_F(ExportTest, MachineHoursOfTheYearAreRoundedPerLine)
{
    const Variant weizen = kultur(10, QStringLiteral("Weizen"), 311, 2);
    const Variant f = feldstueck(1, QStringLiteral("Feld"), 1, 1, 5000);
    const Variant a = anbau(2012, f, 1, QStringLiteral("Feld"), 0, weizen, 3);
    const Variant pfluegen = art(95, QStringLiteral("Pflügen"), 123);
    // No fixed cost rate is entered, and the purchase date is null. The null date leaves both year
    // fields of the machine's line empty, the one after the name and the last one.
    const Variant traktor = stamm(QStringLiteral("Maschinen"), 1, QStringLiteral("Traktor 1"), 4711,
                                  {{QStringLiteral("Gekauftam"), Variant::null()}, {QStringLiteral("Kaufpreis"), geld(100)},
                                   {QStringLiteral("Eigentumsanteil"), 50.0}});
    const Variant m = massnahme(a, QStringLiteral("20120415"), pfluegen, 2.345);
    // The 1.5 hours are entered per hectare: 1.5 × 2.345 = 3.5175, rounded to 3.52. With a single
    // line the year's total in the machine section and the diary line show the same figure.
    stunden(QStringLiteral("Maßnahmenmaschinen"), m, QStringLiteral("maschine"), traktor, 1.5, true, 20);
    const QStringList z = exportieren(einstellungen(false)).zeilen();
    EXPECT_TRUE(z.contains(QStringLiteral("\t4711;'Traktor 1';;100.00;3.52;50.00;;")));
    // Without its fixed cost rate the diary line has no cost field.
    EXPECT_TRUE(z.contains(QStringLiteral("\t\t\t1;4711;'Traktor 1';'h';3.52;;")));
}

// Enters the same fertiliser twice, four units each on two different days, so that the unit's
// weight is the one thing that tells the two diary entries apart.
TEST_F(ExportTest, AFertiliserInPacksCarriesNutrientsOnlyOnceItsPackIsWeighed)
{
    const Variant weizen = kultur(10, QStringLiteral("Weizen"), 311, 2);
    const Variant f = feldstueck(1, QStringLiteral("Feld"), 1, 1, 5000);
    const Variant a = anbau(2012, f, 1, QStringLiteral("Feld"), 0, weizen, 2);
    const Variant duengen = art(96, QStringLiteral("Düngen"), 0);
    const Variant blatt = stamm(QStringLiteral("Dünger"), 1, QStringLiteral("Hühnertrockenkot"), 551, {{QStringLiteral("Art"), 1}});
    // The factor is the weight of one unit in kilograms; it is what lets a count of sacks become
    // an amount of nutrients.
    const Variant sack = anfuegen(QStringLiteral("Einheiten"), {{QStringLiteral("Aktiv"), -1}, {QStringLiteral("nummer"), 21},
                                                                {QStringLiteral("bezeichnung"), QStringLiteral("Sack")},
                                                                {QStringLiteral("Kurzbezeichnung"), QStringLiteral("Pk")},
                                                                {QStringLiteral("faktor"), geld(25)}});
    const Werte gehalte{{QStringLiteral("N"), 20.0}, {QStringLiteral("P"), 10.0}, {QStringLiteral("K"), 10.0},
                        {QStringLiteral("WirkungN"), 100}};
    // Four packs of the built-in unit, which weighs nothing, and four sacks of 25 kg.
    const Variant m1 = massnahme(a, QStringLiteral("20120420"), duengen, 2.0);
    eingabe(QStringLiteral("Maßnahmendünger"), m1, QStringLiteral("dünger"), blatt, 4, false, 10.0, einheit(10), gehalte);
    const Variant m2 = massnahme(a, QStringLiteral("20120421"), duengen, 2.0);
    // Four sacks for the whole area, not per hectare: 4 × 25 kg = 100 kg, of which 20 % N gives
    // 20.00 kg and 10 % each of P and K gives 10.00 kg.
    eingabe(QStringLiteral("Maßnahmendünger"), m2, QStringLiteral("dünger"), blatt, 4, false, 10.0, sack, gehalte);
    const QStringList z = exportieren(einstellungen(false)).zeilen();
    // The nutrient lines of the diary entry of that day, up to the end of its block.
    const auto naehrstoffe = [&z](const char* datum) {
        QStringList n;
        // When the day's entry is absent, indexOf gives -1 and the increment makes it 0, so the
        // loop does not start and the empty list fails the comparison. Otherwise the increment
        // steps past the entry's own line.
        qsizetype i = z.indexOf(QStringLiteral("\t\t%1;'Düngen';0;2.00;;").arg(QString::fromUtf8(datum)));
        for (++i; i > 0 && i < z.size() && z[i] != QStringLiteral("\t\tEND:"); ++i)
            if (z[i].startsWith(QStringLiteral("\t\t\t9;30")))
                n << z[i].mid(3);
        return n;
    };
    // An unweighed pack still gets its three nutrient lines, with the amount 0.00; they are not
    // left out.
    EXPECT_EQ(naehrstoffe("20.04.2012"), (QStringList{"9;300;'N';'kg';0.00;0.00;", "9;301;'P2O5';'kg';0.00;0.00;",
                                                      "9;302;'K2O';'kg';0.00;0.00;"}))
        << z.join(u'\n').toStdString();
    EXPECT_EQ(naehrstoffe("21.04.2012"), (QStringList{"9;300;'N';'kg';20.00;0.00;", "9;301;'P2O5';'kg';10.00;0.00;",
                                                      "9;302;'K2O';'kg';10.00;0.00;"}))
        << z.join(u'\n').toStdString();
}

} // namespace
} // namespace fq::test
