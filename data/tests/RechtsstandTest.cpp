#include "data/Rechtsstand.h"

#include "data/Betriebslage.h"
#include "data/Duengeklassen.h"
#include "data/Stickstoffgabe.h"

#include "platform/os/ProgramFolder.h"
#include "platform/os/Settings.h"
#include "platform/runtime/RuntimeError.h"
#include "testsupport/Programmzustand.h"
#include "testsupport/TempFolders.h"
#include "ui/Globals.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <set>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

const QByteArray Kopf = "ab\tbis\tland\tgebiet\tregel\twert\tquelle\thinweis\n";

// The faults and names come in the words of the text table, in the language `sprache`.
bool texteIn(const test::TempFolders& folders, int sprache)
{
    ProgrammPfad = folders.programDir();
    Sprache = sprache;
    return QFile::copy(test::buildDir() + u"/resources/texte.mdb"_s, folders.programFile(u"texte.mdb"_s));
}

QByteArray zeile(const char* ab, const char* bis, const char* regel, const char* wert, const char* gebiet = "alle")
{
    return QByteArray(ab) + '\t' + bis + "\tAT\t" + gebiet + '\t' + regel + '\t' + wert + "\tBGBl. II Nr. 1/2000\t\n";
}

// The shipped tables are whole: every rule follows itself without overlap or gap, so the program starts with them.
TEST(Rechtsstand, TheShippedTablesHaveNoOverlapAndNoGap)
{
    GlobaleZuruecksetzen();
    ASSERT_NO_THROW(Rechtsregeln());
    EXPECT_FALSE(Rechtsregeln().empty());
    for (const Rechtszeile& r : Rechtsregeln())
        EXPECT_FALSE(r.quelle.trimmed().isEmpty()) << r.regel.toStdString();
}

TEST(Rechtsstand, RefusesOverlapsGapsAndMalformedRows)
{
    // The faults are named in the words of the text table, in German here.
    GlobaleZuruecksetzen();
    const test::TempFolders folders;
    ASSERT_TRUE(texteIn(folders, 1));
    struct Fall {
        const char* was;
        QByteArray zeilen;
        QString fehler;   // empty: the table is accepted
    };
    // Two rules of the shipped kinds: a number of kg N/ha and one of years.
    const char* G = "Herbst.Grenze";
    const char* J = "Ertragslage.Jahre";
    const Fall faelle[] = {
        {"rows that follow each other", zeile("", "2014-12-31", G, "1") + zeile("2015-01-01", "", G, "2"), {}},
        {"one rule ends, another begins", zeile("", "2014-12-31", G, "1") + zeile("2015-01-01", "", J, "2"), {}},
        {"another area is another rule", zeile("", "", G, "1") + zeile("", "", G, "2", "Anlage5"), {}},
        {"overlap", zeile("", "2015-06-30", G, "1") + zeile("2015-01-01", "", G, "2"),
         u"t.tsv, Zeilen 2 und 3, Herbst.Grenze (AT, alle): überschneiden sich"_s},
        {"two open ends", zeile("2010-01-01", "", G, "1") + zeile("2015-01-01", "", G, "2"),
         u"t.tsv, Zeilen 2 und 3, Herbst.Grenze (AT, alle): überschneiden sich"_s},
        {"two open starts", zeile("", "2012-01-01", G, "1") + zeile("", "2015-01-01", G, "2"),
         u"t.tsv, Zeilen 2 und 3, Herbst.Grenze (AT, alle): überschneiden sich"_s},
        {"gap", zeile("", "2014-12-30", G, "1") + zeile("2015-01-01", "", G, "2"),
         u"t.tsv, Zeilen 2 und 3, Herbst.Grenze (AT, alle): Lücke von 2014-12-31 bis 2014-12-31"_s},
        {"gap in the middle, rows out of order",
         zeile("2020-01-01", "", G, "3") + zeile("", "2014-12-31", G, "1") + zeile("2015-01-01", "2018-12-31", G, "2"),
         u"t.tsv, Zeilen 4 und 2, Herbst.Grenze (AT, alle): Lücke von 2019-01-01 bis 2019-12-31"_s},
        {"end before start", zeile("2015-01-01", "2014-01-01", G, "1"),
         u"t.tsv, Zeile 2: Die Regel Herbst.Grenze endet am 2014-01-01 vor ihrem Beginn am 2015-01-01"_s},
        {"no date", zeile("1.1.2015", "", G, "1"), u"t.tsv, Zeile 2: 1.1.2015 ist kein Tag (JJJJ-MM-TT)"_s},
        {"a day the calendar lacks", zeile("", "2024-02-30", G, "1"), u"t.tsv, Zeile 2: 2024-02-30 ist kein Tag (JJJJ-MM-TT)"_s},
        {"unknown area", zeile("", "", G, "1", "Tirol"),
         u"t.tsv, Zeile 2: Das Gebiet Tirol ist unbekannt; bekannt sind alle, Anlage5, gruen, weiss, rot, gelb"_s},
        {"a German state, the German areas", "\t\tDE-BY\trot\tHerbst.Grenze\t1\tDüV\t\n\t\tDE\tgelb\tHerbst.Grenze\t1\tDüV\t\n", {}},
        {"a country the store does not know", "\t\tCH\talle\tHerbst.Grenze\t1\tDüV\t\n",
         u"t.tsv, Zeile 2: Das Land oder Bundesland CH ist unbekannt; bekannt sind "_s + Rechtslaender().join(u", "_s)},
        {"a state of no country", "\t\tDE-XX\talle\tHerbst.Grenze\t1\tDüV\t\n",
         u"t.tsv, Zeile 2: Das Land oder Bundesland DE-XX ist unbekannt; bekannt sind "_s + Rechtslaender().join(u", "_s)},
        {"no rule", "\t\tAT\talle\t\t1\tDüV\t\n", u"t.tsv, Zeile 2: Die Zeile nennt keine Regel"_s},
        {"no source", "\t\tAT\talle\tHerbst.Grenze\t1\t \t\n", u"t.tsv, Zeile 2: Die Regel Herbst.Grenze nennt keine Quelle"_s},
        {"a field short", "\t\tAT\talle\tHerbst.Grenze\t1\tBGBl. II Nr. 1/2000\n",
         u"t.tsv, Zeile 2: 7 Felder statt 8, durch Tabulatoren getrennt"_s},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const Rechtstabelle t = RechtstabelleLesen(u"t.tsv"_s, Kopf + f.zeilen);
        if (f.fehler.isEmpty())
            EXPECT_TRUE(t.fehler.isEmpty()) << t.fehler.join(u'\n').toStdString();
        else
            EXPECT_EQ(t.fehler, QStringList{f.fehler});
    }
}

// The rules of a day: each validity boundary of the shipped tables, on both its sides.
TEST(Rechtsstand, TheRulesValidOnADay)
{
    GlobaleZuruecksetzen();
    struct Fall {
        int jahr;
        const char* regel;
        const char* wert;   // nullptr: no row holds
    };
    const Fall faelle[] = {
        {2014, "Kontrolle.Regelwerk", "2014"},       {2015, "Kontrolle.Regelwerk", "2015"},
        {2022, "Kontrolle.Regelwerk", "2015"},       {2023, "Kontrolle.Regelwerk", "2023"},
        {2014, "Verbot.Ende.kurz", "0201"},          {2015, "Verbot.Ende.kurz", "0131"},
        {2017, "Verbot.Gruenland.Ende", "0228"},     {2018, "Verbot.Gruenland.Ende", "0215"},
        {2014, "Verbot.Gruenland.Ende", nullptr},    {2022, "Verbot.Beginn.Gruendeckung", "1115"},
        {2023, "Verbot.Beginn.Gruendeckung", nullptr}, {2023, "Verbot.Acker.Beginn.spaetestens", "1016"},
        {2024, "Verbot.Ausnahme2.Klassen", nullptr}, {2025, "Verbot.Ausnahme2.Klassen", "Gemuese,Bluehkultur,Erdbeere"},
        {2022, "Herbst.Zaehlung", "feldfallend"},    {2023, "Herbst.Zaehlung", "lagerfallend"},
        {2022, "Kontrolle.Wirkung", "Duenger"},      {2023, "Kontrolle.Wirkung", "Recht"},
        {2022, "Bedarf.Beregnung", "nein"},          {2023, "Bedarf.Beregnung", "ja"},
        {2014, "Verbot.Gewaesserschutz.Klassen", "Raps,Wintergerste,Durum"},
        {2015, "Verbot.Gewaesserschutz.Klassen", nullptr},
        {2022, "Verbot.Ende.kurz.Klassen", "Raps,Gerste,Wintergerste,Durum"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.jahr) + " " + f.regel);
        const Rechtsstand recht = RegelnAm(Erntejahrstichtag(f.jahr));
        const QString regel = QString::fromUtf8(f.regel);
        if (f.wert) {
            EXPECT_EQ(recht.text(regel), QString::fromUtf8(f.wert));
            EXPECT_FALSE(recht.quelle(regel).isEmpty());
        } else {
            EXPECT_FALSE(recht.hat(regel));
            EXPECT_THROW(recht.text(regel), RuntimeError);
        }
    }
}

// The farm's country and state choose the rows: a state's farm reads its state's and the federal rows, its state's
// row outranking the federal one of the same area and an area's row outranking both of all areas; a German farm
// reads no Austrian row, and an Austrian farm no German one.
TEST(Rechtsstand, TheFarmsStateAndCountryChooseTheRows)
{
    GlobaleZuruecksetzen();
    const auto z = [](const char* land, const char* gebiet, const char* regel, const char* wert) {
        return QByteArray("\t\t") + land + '\t' + gebiet + '\t' + regel + '\t' + wert + "\tDüV\t\n";
    };
    const Rechtstabelle t = RechtstabelleLesen(
        u"t.tsv"_s, Kopf + z("AT", "alle", "Herbst.Grenze", "60") + z("DE", "alle", "Herbst.Grenze", "80")
                        + z("DE-BY", "alle", "Herbst.Grenze", "70") + z("DE", "rot", "Herbst.Grenze", "40")
                        + z("DE", "alle", "Ertragslage.Jahre", "5") + z("AT", "alle", "Bilanz.Uebertrag", "10")
                        + z("DE-NI", "rot", "Bilanz.Uebertrag", "20"));
    ASSERT_TRUE(t.fehler.isEmpty()) << t.fehler.join(u'\n').toStdString();
    struct Fall {
        const char* land;
        const char* gebiet;
        const char* grenze;   // Herbst.Grenze; nullptr: no rule
        const char* jahre;    // Ertragslage.Jahre
        const char* uebertrag;   // Bilanz.Uebertrag
    };
    const Fall faelle[] = {
        {"DE-BY", "alle", "70", "5", nullptr},   // the state's row over the federal; the federal where it has none
        {"DE-BY", "rot", "40", "5", nullptr},    // the federal red row over the state's of all areas
        {"DE-NI", "alle", "80", "5", nullptr},   // another state's row is no row
        {"DE-NI", "rot", "40", "5", "20"},
        {"DE", "alle", "80", "5", nullptr},      // a German farm of no state: the federal rows
        {"DE", "gelb", "80", "5", nullptr},
        {"AT", "alle", "60", nullptr, "10"},     // an Austrian farm as before, no German row
        {"AT", "rot", "60", nullptr, "10"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.land) + " " + f.gebiet);
        Betriebslage lage;
        lage.land = QString::fromUtf8(f.land);
        lage.gebiet = QString::fromUtf8(f.gebiet);
        const Rechtsstand recht = RegelnAus(t.zeilen, QDate(2025, 3, 1), lage);
        const std::pair<const char*, const char*> regeln[] = {
            {"Herbst.Grenze", f.grenze}, {"Ertragslage.Jahre", f.jahre}, {"Bilanz.Uebertrag", f.uebertrag}};
        for (const auto& [regel, wert] : regeln) {
            EXPECT_EQ(recht.hat(QString::fromUtf8(regel)), wert != nullptr) << regel;
            if (wert)
                EXPECT_EQ(recht.text(QString::fromUtf8(regel)), QString::fromUtf8(wert)) << regel;
            else
                EXPECT_THROW(recht.text(QString::fromUtf8(regel)), RuntimeError) << regel;
        }
    }
    // The shipped tables hold an Austrian farm's rows; the same day asked for a German farm gives none of them.
    Betriebslage bayern;
    bayern.land = u"DE-BY"_s;
    const Rechtsstand oesterreich = RegelnAm(Erntejahrstichtag(2025));
    const Rechtsstand deutschland = RegelnAm(Erntejahrstichtag(2025), bayern);
    EXPECT_TRUE(oesterreich.hat(u"Kontrolle.Regelwerk"_s));
    for (const Rechtszeile& r : Rechtsregeln())
        if (r.land == u"AT"_s)
            EXPECT_FALSE(deutschland.hat(r.regel) && deutschland.zeile(r.regel).land == u"AT"_s) << r.regel.toStdString();
}

// The country a farm's Bundesland and Betriebsnummer as typed before its choice name: a German or Austrian state by
// its German name or code, a country, a German number's state; what names none of them names nothing.
TEST(Rechtsstand, TheCountryAFarmsBundeslandAndBetriebsnummerName)
{
    struct Fall {
        const char* bundesland;
        const char* nummer;
        const char* land;
    };
    const Fall faelle[] = {
        {"Bayern", "", "DE-BY"},
        {" nordrhein westfalen ", "", "DE-NW"},
        {"Thueringen", "", "DE-TH"},
        {"Baden-Württemberg", "1234567", "DE-BW"},
        {"DE-NI", "", "DE-NI"},
        {"sh", "", "DE-SH"},
        {"Deutschland", "", "DE"},
        {"", "276091234567890", "DE-BY"},
        {"", "276 03 123 456 7890", "DE-NI"},
        {"", "276991234567890", "DE"},
        {"Sachsen-Anhalt", "276091234567890", "DE-ST"},   // the Bundesland named outranks the number
        {"Niederösterreich", "1234567", "AT-3"},
        {"Kaernten", "", "AT-2"},
        {"Wien", "", "AT-9"},
        {"Österreich", "", "AT"},
        {"AT", "", "AT"},
        {"Kärnten", "276031234567890", ""},   // an Austrian state beside a German number: neither
        {"", "", ""},
        {"", "1234567", ""},
        {"Sachsenland", "", ""},
        {"Bavaria", "", ""},
        {"Bavière", "", ""},
        {"Baviera", "", ""},
        {"Bayrn", "", ""},
        {"Bern", "", ""},
        {"Südtirol", "", ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(LandAusAngaben(QString::fromUtf8(f.bundesland), QString::fromUtf8(f.nummer)), QString::fromUtf8(f.land))
            << f.bundesland << " " << f.nummer;
    EXPECT_EQ(StaatDesLandes(u"DE-BY"_s), u"DE"_s);
    EXPECT_EQ(StaatDesLandes(u"AT-3"_s), u"AT"_s);
    EXPECT_EQ(StaatDesLandes(u"AT"_s), u"AT"_s);
    EXPECT_EQ(Rechtslaender().size(), 27);
    for (const QString& land : Rechtslaender()) {
        EXPECT_TRUE(StaatDesLandes(land) == u"AT"_s || StaatDesLandes(land) == u"DE"_s) << land.toStdString();
        EXPECT_FALSE(LandesnameDeutsch(land).isEmpty()) << land.toStdString();
        // Each choice reads back from its German name, as a farm's Bundesland keeps it.
        EXPECT_EQ(LandAusAngaben(LandesnameDeutsch(land), QString()), land);
    }
    // An Austrian state's farm reads its country's rows.
    Betriebslage kaernten;
    kaernten.land = u"AT-2"_s;
    EXPECT_EQ(RegelnAm(Erntejahrstichtag(2025), kaernten).text(u"Kontrolle.Regelwerk"_s),
              RegelnAm(Erntejahrstichtag(2025)).text(u"Kontrolle.Regelwerk"_s));
}

// The rows by the day: the amendment BGBl. II Nr. 198/2024 from 11 July 2024, the districts' deviation of
// BGBl. II Nr. 277/2024 from 16 October to 31 December 2024.
TEST(Rechtsstand, TheRowsChangeOnTheDaysTheAmendmentsTookEffect)
{
    GlobaleZuruecksetzen();
    struct Fall {
        const char* tag;
        const char* regel;
        const char* wert;     // nullptr: no row holds
        const char* quelle;   // the source's start
    };
    const char* erste = "BGBl. II Nr. 495/2022, § 2 Abs. 1 Z 1";
    const char* novelle = "BGBl. II Nr. 495/2022 idF BGBl. II Nr. 198/2024, § 2 Abs. 1 Z 1";
    const Fall faelle[] = {
        {"2024-07-10", "Verbot.Ausnahme2.Klassen", nullptr, ""},
        {"2024-07-11", "Verbot.Ausnahme2.Klassen", "Gemuese,Bluehkultur,Erdbeere", novelle},
        {"2024-07-10", "Verbot.Acker.Beginn.spaetestens", "1016", erste},
        {"2024-07-11", "Verbot.Acker.Beginn.spaetestens", "1016", novelle},
        {"2024-10-15", "Verbot.Bezirke.Bezirke", nullptr, ""},
        {"2024-10-16", "Verbot.Bezirke.Bezirke", "St. Pölten,St. Pölten Land,Tulln", "BGBl. II Nr. 495/2022 idF BGBl. II Nr. 277/2024"},
        {"2024-12-31", "Verbot.Bezirke.Ende", "1031", "BGBl. II Nr. 495/2022 idF BGBl. II Nr. 277/2024"},
        {"2025-01-01", "Verbot.Bezirke.Ende", nullptr, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.tag) + " " + f.regel);
        const Rechtsstand recht = RegelnAm(QDate::fromString(QString::fromUtf8(f.tag), Qt::ISODate));
        const QString regel = QString::fromUtf8(f.regel);
        ASSERT_EQ(recht.hat(regel), f.wert != nullptr);
        if (f.wert) {
            EXPECT_EQ(recht.text(regel), QString::fromUtf8(f.wert));
            EXPECT_TRUE(recht.quelle(regel).startsWith(QString::fromUtf8(f.quelle))) << recht.quelle(regel).toStdString();
        }
    }
    EXPECT_TRUE(BezirkGenannt({u"St. Pölten"_s, u"Tulln"_s}, u"  tulln "_s));
    EXPECT_FALSE(BezirkGenannt({u"St. Pölten Land"_s}, u"St. Pölten"_s));
    EXPECT_FALSE(BezirkGenannt({u"Tulln"_s}, QString()));
}

// A deviation the authority granted the farm replaces the shipped row of its rule inside its days only, and cites
// the decision; one of an unknown rule or a value of the wrong form is refused and changes nothing.
TEST(Rechtsstand, AFarmsDeviationReplacesItsRuleInsideItsDays)
{
    GlobaleZuruecksetzen();
    const test::TempFolders folders;
    ASSERT_TRUE(texteIn(folders, 1));
    Betriebslage lage;
    lage.abweichungen.push_back({u"Verbot.Ausnahme.Ende"_s, u"1110"_s, QDate(2025, 1, 1), QDate(2025, 12, 31),
                                 u"BH Tulln, Bescheid TUW-123/2025"_s});
    struct Tag {
        QDate tag;
        const char* wert;
        bool bescheid;
    };
    const Tag tage[] = {{QDate(2024, 12, 31), "1031", false}, {QDate(2025, 1, 1), "1110", true},
                        {QDate(2025, 12, 31), "1110", true},  {QDate(2026, 1, 1), "1031", false}};
    for (const Tag& t : tage) {
        SCOPED_TRACE(t.tag.toString(Qt::ISODate).toStdString());
        const Rechtsstand recht = RegelnAm(t.tag, lage);
        EXPECT_EQ(recht.text(u"Verbot.Ausnahme.Ende"_s), QString::fromUtf8(t.wert));
        EXPECT_EQ(recht.quelle(u"Verbot.Ausnahme.Ende"_s) == u"BH Tulln, Bescheid TUW-123/2025"_s, t.bescheid);
        // The other rules keep their shipped rows.
        EXPECT_EQ(recht.text(u"Verbot.Ende.lang"_s), u"0215"_s);
        // A farm without the deviation asking the same day, after it and before it, reads the shipped row: the
        // rows of a day are kept for the next question, the deviation stays the farm's own.
        EXPECT_EQ(RegelnAm(t.tag).text(u"Verbot.Ausnahme.Ende"_s), u"1031"_s);
        EXPECT_EQ(RegelnAm(t.tag, lage).text(u"Verbot.Ausnahme.Ende"_s), QString::fromUtf8(t.wert));
    }
    // The state keeps the deviation's row when it is copied and the farm's situation goes.
    Rechtsstand kopie = [&] {
        const Betriebslage kurz = lage;
        return RegelnAm(QDate(2025, 6, 1), kurz);
    }();
    EXPECT_EQ(kopie.text(u"Verbot.Ausnahme.Ende"_s), u"1110"_s);

    // A deviation of open days adds its rule on no day before the rule's first row: the rules read with it are not
    // there either.
    Betriebslage offen;
    offen.abweichungen.push_back({u"Verbot.Ausnahme2.Klassen"_s, u"Gemuese"_s, {}, {}, u"B-2"_s});
    EXPECT_FALSE(RegelnAm(QDate(2024, 1, 1), offen).hat(u"Verbot.Ausnahme2.Klassen"_s));
    EXPECT_FALSE(RegelnAm(QDate(2024, 1, 1), offen).hat(u"Verbot.Ausnahme2.Saat.bis"_s));
    EXPECT_EQ(RegelnAm(QDate(2025, 1, 1), offen).text(u"Verbot.Ausnahme2.Klassen"_s), u"Gemuese"_s);

    struct Fall {
        Rechtsabweichung abweichung;
        QString meldung;   // "" accepted
    };
    const Fall faelle[] = {
        {{u"Verbot.Ausnahme.Ende"_s, u"1110"_s, {}, {}, u"B-1"_s}, {}},
        {{u"Herbst.Grenze"_s, u"80"_s, {}, {}, u"B-1"_s}, {}},
        {{u"Verbot.Ausnahme.Klassen"_s, u"Raps,Gerste,Zwischenfrucht,Acker"_s, {}, {}, u"B-1"_s}, {}},
        {{u"Verbot.Erfunden"_s, u"1110"_s, {}, {}, u"B-1"_s},
         u"Die Abweichung nennt die Regel Verbot.Erfunden, die es in den Rechtsregeln nicht gibt."_s},
        {{u"Verbot.Ausnahme.Ende"_s, u"1131"_s, {}, {}, u"B-1"_s},
         u"Die Regel Verbot.Ausnahme.Ende erwartet einen Tag als MMTT, nicht 1131."_s},
        {{u"Herbst.Grenze"_s, u"achtzig"_s, {}, {}, u"B-1"_s},
         u"Die Regel Herbst.Grenze erwartet eine Zahl von 0 bis 300 kg N/ha, nicht achtzig."_s},
        // Numbers that read as numbers and are none the rule can hold.
        {{u"Herbst.Grenze"_s, u"NaN"_s, {}, {}, u"B-1"_s},
         u"Die Regel Herbst.Grenze erwartet eine Zahl von 0 bis 300 kg N/ha, nicht NaN."_s},
        {{u"Herbst.Grenze"_s, u"inf"_s, {}, {}, u"B-1"_s},
         u"Die Regel Herbst.Grenze erwartet eine Zahl von 0 bis 300 kg N/ha, nicht inf."_s},
        {{u"Herbst.Grenze"_s, u"1e308"_s, {}, {}, u"B-1"_s},
         u"Die Regel Herbst.Grenze erwartet eine Zahl von 0 bis 300 kg N/ha, nicht 1e308."_s},
        {{u"Herbst.Grenze"_s, u"-60"_s, {}, {}, u"B-1"_s},
         u"Die Regel Herbst.Grenze erwartet eine Zahl von 0 bis 300 kg N/ha, nicht -60."_s},
        {{u"Herbst.Grenze"_s, u"−60"_s, {}, {}, u"B-1"_s},
         u"Die Regel Herbst.Grenze erwartet eine Zahl von 0 bis 300 kg N/ha, nicht −60."_s},
        {{u"Verbot.Ausnahme.Klassen"_s, u"Raps,Erdbeeren"_s, {}, {}, u"B-1"_s},
         u"Die Regel Verbot.Ausnahme.Klassen nennt Erdbeeren, das es nicht gibt."_s},
        {{u"Verbot.Ausnahmen"_s, u"Ausnahme,Ausnahme2"_s, {}, {}, u"B-1"_s}, {}},
        {{u"Verbot.Ausnahmen"_s, u"Ausnahme,Ausnahme22"_s, {}, {}, u"B-1"_s},
         u"Die Regel Verbot.Ausnahmen nennt Ausnahme22, das es nicht gibt."_s},
        {{u"Verbot.Altfenster.bis"_s, u"2003"_s, {}, {}, u"B-1"_s},
         u"Die Regel Verbot.Altfenster.bis erwartet ein Datum als JJJJMMTT, nicht 2003."_s},
        {{u"Herbst.Grenze"_s, u" "_s, {}, {}, u"B-1"_s}, u"Die Abweichung von Herbst.Grenze hat keinen Wert."_s},
        {{u"Herbst.Grenze"_s, u"80"_s, {}, {}, u" "_s}, u"Die Abweichung von Herbst.Grenze nennt keinen Bescheid."_s},
        {{u"Herbst.Grenze"_s, u"80"_s, QDate(2025, 2, 1), QDate(2025, 1, 1), u"B-1"_s},
         u"Die Abweichung von Herbst.Grenze endet vor ihrem Beginn."_s},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.abweichung.regel.toStdString() + " " + f.abweichung.wert.toStdString());
        EXPECT_EQ(AbweichungPruefen(f.abweichung), f.meldung);
        // A refused deviation leaves the rule as shipped.
        Betriebslage mit;
        mit.abweichungen.push_back(f.abweichung);
        const Rechtsstand recht = RegelnAm(QDate(2025, 6, 1), mit);
        if (!f.meldung.isEmpty() && recht.hat(f.abweichung.regel))
            EXPECT_NE(recht.quelle(f.abweichung.regel), f.abweichung.bescheid);
    }
}

// The factors of each farm-manure column on both sides of 2023, of the law and of the ÖPUL 2007 record, and the
// column a fertiliser falls into by its kind and farm-manure kind.
TEST(Rechtsstand, TheNitrogenFactorsOfEachColumn)
{
    GlobaleZuruecksetzen();
    using S = Wirkungsspalte;
    struct Fall {
        int jahr;
        const char* programm;
        S spalte;
        double feldfallend, jahreswirksam;
    };
    const Fall faelle[] = {
        {2016, "", S::Rinderguelle, 87, 70}, {2022, "", S::Mist, 91, 50},         {2023, "", S::Rinderguelle, 87, 70},
        {2025, "", S::Mist, 91, 50},         {2025, "", S::Kompost, 91, 10},      {2025, "", S::Mineral, 100, 100},
        {2014, "OEPUL2007", S::Rinderguelle, 87, 75}, {2026, "OEPUL2007", S::Rottemist, 91, 40},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.jahr) + " " + f.programm + " " + std::to_string(int(f.spalte)));
        const Wirkungstabelle t = StickstoffwirkungNach(RegelnAm(Erntejahrstichtag(f.jahr)), QString::fromUtf8(f.programm));
        EXPECT_EQ(t[std::size_t(f.spalte)].feldfallend, f.feldfallend);
        EXPECT_EQ(t[std::size_t(f.spalte)].jahreswirksam, f.jahreswirksam);
    }
    EXPECT_THROW(StickstoffwirkungNach(RegelnAm(Erntejahrstichtag(2025)), u"unbekannt"_s), RuntimeError);

    struct Art {
        Variant art, wdart;
        bool rotteUndKompost;
        S spalte;
    };
    const Variant null = Variant::null();
    const Art arten[] = {
        {Variant(0), Variant(5), true, S::Mineral},        {Variant(1), Variant(4), true, S::Jauche},
        {Variant(1), Variant(5), true, S::Rinderguelle},   {Variant(1), Variant(6), true, S::Schweineguelle},
        {Variant(1), Variant(7), true, S::Gefluegelguelle}, {Variant(1), Variant(8), true, S::Gefluegelguelle},
        {Variant(1), Variant(0), true, S::Mist},           {Variant(1), Variant(3), true, S::Mist},
        {Variant(1), Variant(10), true, S::Rottemist},     {Variant(1), Variant(10), false, S::Mist},
        {Variant(3), Variant(11), true, S::Kompost},       {Variant(3), Variant(11), false, S::Mist},
        {null, null, true, S::Mist},                       {null, Variant(5), true, S::Rinderguelle},
    };
    for (const Art& a : arten)
        EXPECT_EQ(WirkungsspalteDerArt(a.art, a.wdart, a.rotteUndKompost), a.spalte)
            << a.art.toString().toStdString() << " " << a.wdart.toString().toStdString();
}

// The factors a dressing counts with by country, day and land use: an Austrian line by its crop year's rules (the
// law's from 2023, the autumn before with it; its own before), a German line by DüV Anlage 3 on its own day, on
// arable land or grassland (the split of 1 May 2020, the step of 1 February 2025), by its own before the ordinance
// of 2017, a plan's line without a day by the crop year's first day; and the land use of a crop.
TEST(Rechtsstand, TheFactorsOfADressingByCountryDayAndLandUse)
{
    GlobaleZuruecksetzen();
    using N = Bodennutzung;
    Betriebslage oesterreich;
    Betriebslage bayern;
    bayern.land = u"DE-BY"_s;
    struct Fall {
        const Betriebslage* lage;
        int jahr;
        QDate tag;
        N nutzung;
        std::optional<double> rinderguelle;   // annual-effective share; none: the line's own factors
        std::optional<double> feldfallend;
    };
    const Fall faelle[] = {
        {&oesterreich, 2022, QDate(2022, 4, 1), N::Acker, std::nullopt, std::nullopt},
        {&oesterreich, 2023, QDate(2022, 10, 1), N::Gruenland, 70, 87},
        {&oesterreich, 2025, QDate(), N::Acker, 70, 87},
        {&bayern, 2017, QDate(2017, 3, 1), N::Acker, std::nullopt, std::nullopt},
        {&bayern, 2017, QDate(2017, 6, 2), N::Gruenland, 50, 100},
        {&bayern, 2020, QDate(2020, 4, 30), N::Acker, 50, 100},
        {&bayern, 2020, QDate(2020, 5, 1), N::Acker, 60, 100},
        {&bayern, 2020, QDate(2020, 5, 1), N::Gruenland, 50, 100},
        {&bayern, 2025, QDate(2025, 1, 30), N::Gruenland, 50, 100},
        {&bayern, 2025, QDate(2025, 2, 2), N::Gruenland, 60, 100},
        {&bayern, 2025, QDate(), N::Gruenland, 50, 100},
        {&bayern, 2026, QDate(), N::Gruenland, 60, 100},
        {&bayern, 0, QDate(2025, 2, 2), N::Acker, std::nullopt, std::nullopt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.lage->land.toStdString() + " " + std::to_string(f.jahr) + " "
                     + f.tag.toString(Qt::ISODate).toStdString() + (f.nutzung == N::Gruenland ? " Grünland" : " Acker"));
        const std::optional<Wirkungstabelle> t = WirkungDerGabe(*f.lage, f.jahr, f.tag, f.nutzung);
        ASSERT_EQ(t.has_value(), f.rinderguelle.has_value());
        if (!t)
            continue;
        EXPECT_EQ((*t)[std::size_t(Wirkungsspalte::Rinderguelle)].jahreswirksam, *f.rinderguelle);
        EXPECT_EQ((*t)[std::size_t(Wirkungsspalte::Rinderguelle)].feldfallend, *f.feldfallend);
        EXPECT_EQ((*t)[std::size_t(Wirkungsspalte::Mineral)].jahreswirksam, 100);
    }
    // The law the field sheet's first nitrogen column is headed by.
    EXPECT_EQ(RegelnAm(Erntejahrstichtag(2026), bayern).text(u"Wirkung.Recht"_s), u"DüV"_s);
    EXPECT_EQ(RegelnAm(Erntejahrstichtag(2016), bayern).text(u"Wirkung.Recht"_s), u"DüV"_s);
    EXPECT_EQ(RegelnAm(Erntejahrstichtag(2026)).text(u"Wirkung.Recht"_s), u"NAPV"_s);
    EXPECT_FALSE(RegelnAm(Erntejahrstichtag(2022)).hat(u"Wirkung.Recht"_s));
    // The rules a sheet stands under, by country.
    EXPECT_TRUE(RegelImLand(u"CC.Schlagblatt"_s, u"AT"_s));
    EXPECT_FALSE(RegelImLand(u"CC.Schlagblatt"_s, u"DE-BY"_s));
    EXPECT_TRUE(RegelImLand(u"Kontrolle.Regelwerk"_s, u"DE-BY"_s));

    const Variant leer = Variant::null();
    EXPECT_EQ(BodennutzungDerKultur(Variant(duengeklasse::Gruenland), Variant(0)), N::Gruenland);
    EXPECT_EQ(BodennutzungDerKultur(Variant(duengeklasse::Ackerfutter), Variant(1)), N::Acker);
    EXPECT_EQ(BodennutzungDerKultur(leer, Variant(2)), N::Gruenland);
    EXPECT_EQ(BodennutzungDerKultur(Variant(u"unbekannt"_s), Variant(1)), N::Gruenland);
    EXPECT_EQ(BodennutzungDerKultur(leer, leer), N::Acker);
}

// Every value kind a rule key has, on both sides: a row of the wrong kind is named with its table, line and
// cause; the right one passes.
TEST(Rechtsstand, RefusesAValueNotOfItsRulesKind)
{
    GlobaleZuruecksetzen();
    const test::TempFolders folders;
    ASSERT_TRUE(texteIn(folders, 1));
    struct Fall {
        const char* regel;
        const char* wert;
        QString grund;   // empty: accepted
    };
    const Fall faelle[] = {
        {"Verbot.Ausnahme.Ende", "1031", {}},
        {"Verbot.Ausnahme.Ende", "1331", u"Die Regel Verbot.Ausnahme.Ende erwartet einen Tag als MMTT, nicht 1331."_s},
        {"Verbot.Ausnahme.Ende", "0230", u"Die Regel Verbot.Ausnahme.Ende erwartet einen Tag als MMTT, nicht 0230."_s},
        {"Verbot.Altfenster.bis", "20031231", {}},
        {"Verbot.Altfenster.bis", "20031331", u"Die Regel Verbot.Altfenster.bis erwartet ein Datum als JJJJMMTT, nicht 20031331."_s},
        {"Herbst.Grenze", "60", {}},
        {"Herbst.Grenze", "301", u"Die Regel Herbst.Grenze erwartet eine Zahl von 0 bis 300 kg N/ha, nicht 301."_s},
        {"Herbst.Grenze", "nan", u"Die Regel Herbst.Grenze erwartet eine Zahl von 0 bis 300 kg N/ha, nicht nan."_s},
        {"Ertragslage.Hoch.Ackerzahl", "30", {}},
        {"Ertragslage.Hoch.Ackerzahl", "-1", u"Die Regel Ertragslage.Hoch.Ackerzahl erwartet eine Zahl von 0 bis 100, nicht -1."_s},
        {"Verbot.Ausnahme2.Klassen", "Gemuese,Bluehkultur,Erdbeere", {}},
        {"Verbot.Ausnahme2.Klassen", "Gemuese,Erdbeeren", u"Die Regel Verbot.Ausnahme2.Klassen nennt Erdbeeren, das es nicht gibt."_s},
        {"Verbot.Ende.kurz.Klassen", "Raps,Gerste,Wintergerste,Durum", {}},
        {"Verbot.Ende.kurz.Klassen", "Raps,GERSTE,Durum", u"Die Regel Verbot.Ende.kurz.Klassen nennt GERSTE, das es nicht gibt."_s},
        {"Verbot.Gewaesserschutz.Klassen", "Raps,Wintergerste,Durum", {}},
        {"Verbot.Gewaesserschutz.Klassen", "WINTERRAPS,Wintergerste,Durum",
         u"Die Regel Verbot.Gewaesserschutz.Klassen nennt WINTERRAPS, das es nicht gibt."_s},
        {"Verbot.Gewaesserschutz.Namen", "WINTERRAPS", u"Die Regel Verbot.Gewaesserschutz.Namen hat keine bekannte Art."_s},
        {"Verbot.Bezirke.EPPO", "TRZAW,SECCE", {}},
        {"Verbot.Bezirke.EPPO", "TRZAW,Weizen", u"Die Regel Verbot.Bezirke.EPPO nennt Weizen, das es nicht gibt."_s},
        {"Bilanz.Pflicht.Gebiet", "Anlage5", {}},
        {"Bilanz.Pflicht.Gebiet", "Anlage 5", u"Die Regel Bilanz.Pflicht.Gebiet nennt Anlage 5, das es nicht gibt."_s},
        {"Kontrolle.Wirkung", "Recht", {}},
        {"Kontrolle.Wirkung", "recht", u"Die Regel Kontrolle.Wirkung erwartet eines von Duenger, Recht, Nutzung, nicht recht."_s},
        {"Programm.Name", "ÖPUL 2023", {}},
        {"Programm.Name", " ", u"Die Regel Programm.Name hat keinen Wert."_s},
        {"Zwischenfrucht.Varianten", "1,2,3", {}},
        {"Zwischenfrucht.Varianten", "1,-,3", u"Die Regel Zwischenfrucht.Varianten erwartet eine Zahl von 1 bis 99, nicht 1,-,3."_s},
        {"Erfunden.Regel", "1", u"Die Regel Erfunden.Regel hat keine bekannte Art."_s},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.regel) + " = " + f.wert);
        const Rechtstabelle t = RechtstabelleLesen(u"t.tsv"_s, Kopf + zeile("", "", f.regel, f.wert));
        if (f.grund.isEmpty())
            EXPECT_TRUE(t.fehler.isEmpty()) << t.fehler.join(u'\n').toStdString();
        else
            EXPECT_EQ(t.fehler.join(u'\n').toStdString(), (u"t.tsv, Zeile 2: "_s + f.grund).toStdString());
    }

    // A class a row `Klasse.<Name>` defines is known, in its own table and, read together, in another.
    const QByteArray klassenzeile = Kopf + zeile("", "", "Klasse.KurzesEnde", "Winterweizen, Wintergerste");
    const QByteArray nutzung = Kopf + zeile("", "", "Verbot.Ende.kurz.Klassen", "Raps,KurzesEnde");
    EXPECT_TRUE(RechtstabelleLesen(u"t.tsv"_s, klassenzeile + zeile("", "", "Verbot.Ende.kurz.Klassen", "KurzesEnde"))
                    .fehler.isEmpty());
    EXPECT_EQ(RechtstabelleLesen(u"u.tsv"_s, nutzung).fehler,
              QStringList{u"u.tsv, Zeile 2: Die Regel Verbot.Ende.kurz.Klassen nennt KurzesEnde, das es nicht gibt."_s});
    EXPECT_TRUE(RechtstabellenLesen({{u"t.tsv"_s, klassenzeile}, {u"u.tsv"_s, nutzung}}).fehler.isEmpty());
    EXPECT_EQ(RechtstabellenLesen({{u"t.tsv"_s, Kopf + zeile("", "", "Herbst.Grenze", "60")},
                                   {u"u.tsv"_s, Kopf + zeile("", "", "Herbst.Grenze", "60")}})
                  .fehler,
              QStringList{u"u.tsv, Zeile 2: Herbst.Grenze steht schon in einer anderen Tabelle"_s});
}

// A reference names other rows or the farm's programme flags: what it names must hold in its country and area on
// every day it holds, in its own table or another, or the tables are refused, naming the first day without.
TEST(Rechtsstand, RefusesAReferenceToWhatNoRowHolds)
{
    GlobaleZuruecksetzen();
    const test::TempFolders folders;
    ASSERT_TRUE(texteIn(folders, 1));
    const QByteArray ausnahme = zeile("2023-01-01", "", "Verbot.Ausnahme.Klassen", "Raps")
                                + zeile("2023-01-01", "", "Verbot.Ausnahme.Saat.bis", "0831");
    const QByteArray gruppe = "2017-06-02\t\tDE\talle\tBedarf.Ertragsdifferenz.raps\t5,10,15\tDüV\t\n";
    const auto deutsch = [](const char* ab, const char* land, const char* regel, const char* wert) {
        return QByteArray(ab) + "\t\t" + land + "\talle\t" + regel + '\t' + wert + "\tDüV\t\n";
    };
    struct Fall {
        const char* was;
        QByteArray zeilen;
        QString fehler;   // empty: accepted
    };
    const Fall faelle[] = {
        {"an exception of its rows", ausnahme + zeile("2023-01-01", "", "Verbot.Ausnahmen", "Ausnahme"), {}},
        {"an exception no row defines", ausnahme + zeile("2023-01-01", "", "Verbot.Ausnahmen", "Ausnahme,Ausnahme22"),
         u"t.tsv, Zeile 4: Die Regel Verbot.Ausnahmen nennt Ausnahme22, doch ab 2023-01-01 gilt keine Zeile "
         u"Verbot.Ausnahme22.Klassen (AT, alle)"_s
             + u"\nt.tsv, Zeile 4: Die Regel Verbot.Ausnahmen nennt Ausnahme22, doch ab 2023-01-01 gilt keine Zeile "
               u"Verbot.Ausnahme22.Saat.bis (AT, alle)"_s},
        {"an exception whose rows begin later", ausnahme + zeile("2022-01-01", "", "Verbot.Ausnahmen", "Ausnahme"),
         u"t.tsv, Zeile 4: Die Regel Verbot.Ausnahmen nennt Ausnahme, doch ab 2022-01-01 gilt keine Zeile "
         u"Verbot.Ausnahme.Klassen (AT, alle)"_s
             + u"\nt.tsv, Zeile 4: Die Regel Verbot.Ausnahmen nennt Ausnahme, doch ab 2022-01-01 gilt keine Zeile "
               u"Verbot.Ausnahme.Saat.bis (AT, alle)"_s},
        {"an exception whose rows end sooner",
         zeile("2023-01-01", "2024-12-31", "Verbot.Ausnahme.Klassen", "Raps")
             + zeile("2023-01-01", "", "Verbot.Ausnahme.Saat.bis", "0831")
             + zeile("2023-01-01", "", "Verbot.Ausnahmen", "Ausnahme"),
         u"t.tsv, Zeile 4: Die Regel Verbot.Ausnahmen nennt Ausnahme, doch ab 2025-01-01 gilt keine Zeile "
         u"Verbot.Ausnahme.Klassen (AT, alle)"_s},
        {"an exception of another country's rows", ausnahme + deutsch("2023-01-01", "DE", "Verbot.Ausnahmen", "Ausnahme"),
         u"t.tsv, Zeile 4: Die Regel Verbot.Ausnahmen nennt Ausnahme, doch ab 2023-01-01 gilt keine Zeile "
         u"Verbot.Ausnahme.Klassen (DE, alle)"_s
             + u"\nt.tsv, Zeile 4: Die Regel Verbot.Ausnahmen nennt Ausnahme, doch ab 2023-01-01 gilt keine Zeile "
               u"Verbot.Ausnahme.Saat.bis (DE, alle)"_s},
        {"a crop's group of its table", gruppe + deutsch("2017-06-02", "DE", "Bedarf.Acker.winterraps.Gruppe", "raps"), {}},
        {"a state's row names the federal rows", gruppe + deutsch("2020-01-01", "DE-BY", "Bedarf.Acker.winterraps.Gruppe", "raps"), {}},
        {"a group no row defines", gruppe + deutsch("2017-06-02", "DE", "Bedarf.Acker.winterraps.Gruppe", "rabs"),
         u"t.tsv, Zeile 3: Die Regel Bedarf.Acker.winterraps.Gruppe nennt rabs, doch ab 2017-06-02 gilt keine Zeile "
         u"Bedarf.Ertragsdifferenz.rabs (DE, alle)"_s},
        {"a vegetable by its removal row", "2017-06-02\t\tDE\talle\tAbfuhr.Gemuese.chicoree\t1,2\tDüV\t\n"
                                            + deutsch("2017-06-02", "DE", "Vergleich.Gemuese.ausgenommen", "Gemuese.chicoree"), {}},
        {"a vegetable of neither row", deutsch("2017-06-02", "DE", "Vergleich.Gemuese.ausgenommen", "Gemuese.chicoree"),
         u"t.tsv, Zeile 2: Die Regel Vergleich.Gemuese.ausgenommen nennt Gemuese.chicoree, doch ab 2017-06-02 gilt keine "
         u"Zeile Abfuhr.Gemuese.chicoree / Bedarf.Gemuese.chicoree (DE, alle)"_s},
        {"a farm's flag", zeile("2023-01-01", "", "Programm.Betriebsschalter", "ÖPUL2015M1,ÖPULGewässerschutz"), {}},
        {"a flag the farm has not", zeile("2023-01-01", "", "Bilanz.Pflicht.Programm", "ÖPULGewaesserschutz"),
         u"t.tsv, Zeile 2: Die Regel Bilanz.Pflicht.Programm nennt ÖPULGewaesserschutz, das kein Feld der "
         u"Programmmaßnahmen des Betriebs ist ("_s
             + ProgrammschalterFelder().join(u", "_s) + u")"_s},
        {"an empty name", ausnahme + zeile("2023-01-01", "", "Verbot.Ausnahmen", "Ausnahme,"),
         u"t.tsv, Zeile 4: Die Regel Verbot.Ausnahmen nennt einen leeren Namen: Ausnahme,"_s},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const Rechtstabelle t = RechtstabelleLesen(u"t.tsv"_s, Kopf + f.zeilen);
        EXPECT_EQ(t.fehler.join(u'\n').toStdString(), f.fehler.toStdString());
    }
    // The rows a reference names may stand in another table.
    EXPECT_TRUE(RechtstabellenLesen({{u"t.tsv"_s, Kopf + ausnahme},
                                     {u"u.tsv"_s, Kopf + zeile("2023-01-01", "", "Verbot.Ausnahmen", "Ausnahme")}})
                    .fehler.isEmpty());
}

// Every crop year's rules for every country, state and area, from the shipped tables: each rule reads as its kind
// asks, and every name a reference gives is a rule of that very day.
TEST(Rechtsstand, EveryCropYearsRulesOfEveryCountryAndStateReadWhole)
{
    GlobaleZuruecksetzen();
    ASSERT_TRUE(RechtstabellenLesen(GelieferteRechtstabellen()).fehler.isEmpty());
    std::set<QString> regeln;
    for (const Rechtszeile& r : Rechtsregeln())
        regeln.insert(r.regel);
    int verweise = 0;
    for (const QString& land : Rechtslaender()) {
        QStringList gebiete{u"alle"_s};
        gebiete << (land == u"AT"_s ? NapvGebiete() : DuevGebiete());
        for (const QString& gebiet : gebiete)
            for (int jahr = 2000; jahr <= 2035; ++jahr) {
                SCOPED_TRACE(land.toStdString() + " " + gebiet.toStdString() + " " + std::to_string(jahr));
                Betriebslage lage;
                lage.land = land;
                lage.gebiet = gebiet;
                const Rechtsstand recht = RegelnAm(Erntejahrstichtag(jahr), lage);
                for (const QString& regel : regeln) {
                    if (!recht.hat(regel))
                        continue;
                    const Regelschluessel* k = RegelartVon(regel);
                    ASSERT_NE(k, nullptr) << regel.toStdString();
                    EXPECT_FALSE(recht.quelle(regel).trimmed().isEmpty()) << regel.toStdString();
                    if (k->art == Regelart::Tag)
                        EXPECT_NO_THROW(recht.tag(regel)) << regel.toStdString();
                    else if (k->art == Regelart::Zahl)
                        EXPECT_NO_THROW(recht.zahl(regel)) << regel.toStdString();
                    else if (k->art == Regelart::Zahlen)
                        EXPECT_NO_THROW(recht.werte(regel)) << regel.toStdString();
                    else if (k->art == Regelart::Verweis)
                        for (const QString& name : recht.liste(regel)) {
                            int gefunden = 0;
                            for (const QString& ziel : k->ziele)
                                gefunden += recht.hat(QString(ziel).replace(u"%1"_s, name)) ? 1 : 0;
                            ++verweise;
                            EXPECT_GE(gefunden, k->einesDerZiele ? 1 : k->ziele.size())
                                << regel.toStdString() << " -> " << name.toStdString();
                            if (k->ziele.isEmpty())
                                EXPECT_TRUE(ProgrammschalterFelder().contains(name)) << name.toStdString();
                        }
                }
            }
    }
    EXPECT_GT(verweise, 500);
}

// A start checks the tables once per build: the verdict kept under the stamp of the tables and their reading, and
// a verdict of another stamp (another build's tables) checked again and replaced.
TEST(Rechtsstand, AStartKeepsTheTablesVerdictUnderTheirStamp)
{
    GlobaleZuruecksetzen();
    const test::TempFolders folders;
    const QString befund = QFileInfo(os::settingsFile(os::applicationTitle())).path() + u"/Rechtsbefund"_s;
    ASSERT_TRUE(befund.startsWith(folders.configDir()));
    ASSERT_NO_THROW(RechtstabellenPruefen());
    QFile datei(befund);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly)) << befund.toStdString();
    EXPECT_EQ(datei.readAll(), RechtstabellenStempel());
    datei.close();
    EXPECT_EQ(RechtstabellenStempel().size(), 64);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    datei.write("the stamp of another build");
    datei.close();
    ASSERT_NO_THROW(RechtstabellenPruefen());
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.readAll(), RechtstabellenStempel());
}

// A rule's kind is the key that matches it with the fewest "*" (the first of them where two have as many), an exact
// key before any pattern: the look-up by the rule's first part finds for every shipped rule and for rules no key
// names what trying every key finds.
TEST(Rechtsstand, ARulesKindIsItsMostExactKey)
{
    GlobaleZuruecksetzen();
    const auto jedenVersuchen = [](const QString& regel) -> const Regelschluessel* {
        const QStringList teile = regel.split(u'.');
        const Regelschluessel* gefunden = nullptr;
        for (const Regelschluessel& k : Regelarten()) {
            const QStringList muster = k.muster.split(u'.');
            bool passt = muster.size() == teile.size();
            for (qsizetype i = 0; passt && i < muster.size(); ++i)
                passt = muster[i] == u"*"_s || muster[i] == teile[i];
            if (passt && (!gefunden || k.muster.count(u'*') < gefunden->muster.count(u'*')))
                gefunden = &k;
        }
        return gefunden;
    };
    QStringList regeln{u"Wirkung.jahreswirksam.Acker.Mist"_s, u"Wirkung.jahreswirksam.OEPUL.Mist"_s, u"Erfunden"_s,
                       u"Herbst.Grenze.mehr"_s, u"Abfuhr.Acker"_s, u""_s};
    for (const Rechtszeile& r : Rechtsregeln())
        regeln << r.regel;
    for (const QString& regel : regeln)
        EXPECT_EQ(RegelartVon(regel), jedenVersuchen(regel)) << regel.toStdString();
    EXPECT_EQ(RegelartVon(u"Wirkung.jahreswirksam.Acker.Mist"_s)->muster, u"Wirkung.jahreswirksam.Acker.*"_s);
}

// Every rule key has its name for the user, and every row of every shipped table has a rule key of a known kind
// and a value of that kind.
TEST(Rechtsstand, EveryShippedRowIsOfItsRulesKind)
{
    GlobaleZuruecksetzen();
    const test::TempFolders folders;
    ASSERT_TRUE(texteIn(folders, 2));
    EXPECT_EQ(RegelartVon(u"Herbst.Grenze"_s)->bezeichnung(), u"Autumn: nitrogen allowed"_s);
    for (const Regelschluessel& k : Regelarten())
        EXPECT_TRUE(!k.bezeichnung().isEmpty() && k.bezeichnung() != k.muster) << k.muster.toStdString();
    QStringList klassen;
    for (const Rechtszeile& r : Rechtsregeln())
        if (r.regel.startsWith(u"Klasse."_s))
            klassen << r.regel.mid(7);
    klassen << duengeklasse::Kulturklassen();
    for (const Rechtszeile& r : Rechtsregeln()) {
        SCOPED_TRACE(r.regel.toStdString() + " = " + r.wert.toStdString());
        EXPECT_NE(RegelartVon(r.regel), nullptr);
        EXPECT_EQ(RegelwertPruefen(r.regel, r.wert, klassen), QString());
    }
}

// NAPV Anlage 3 Tabelle 1: its first official row, a row of fewer levels, the column of Anlage 5, a crop without a
// row, and the crop's own maxima before 2023.
TEST(Rechtsstand, TheMaximaOfTheTableOfCropRows)
{
    GlobaleZuruecksetzen();
    using Q = Kulturobergrenze::Quelle;
    Betriebslage anlage5;
    anlage5.gebiet = u"Anlage5"_s;
    struct Fall {
        int jahr;
        bool inAnlage5;
        const char* zeile;
        int stufe;
        Q quelle;
        double wert;
    };
    const Fall faelle[] = {
        {2022, false, "weizen_rp_ab14", 1, Q::Kultur, 0},
        {2023, false, "weizen_rp_ab14", 1, Q::Tabelle, 105},
        {2025, false, "weizen_rp_ab14", 2, Q::Tabelle, 145},
        {2025, false, "weizen_rp_ab14", 5, Q::Tabelle, 195},
        {2025, true, "weizen_rp_ab14", 2, Q::Tabelle, 130},
        {2025, true, "wiese_3_klee", 1, Q::Tabelle, 80},   // no column of its own: all areas' row
        {2025, false, "futterruebe", 3, Q::Tabelle, 180},
        {2025, false, "futterruebe", 4, Q::OhneZeile, 0},
        {2025, false, "leguminosen", 5, Q::Tabelle, 0},
        {2025, false, "", 2, Q::OhneZeile, 0},
        {2025, false, "weizen", 2, Q::OhneZeile, 0},
        {2025, false, "weizen_rp_ab14", 0, Q::OhneZeile, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.jahr) + " " + f.zeile + " " + std::to_string(f.stufe));
        const Rechtsstand recht = RegelnAm(Erntejahrstichtag(f.jahr), f.inAnlage5 ? anlage5 : Betriebslage{});
        const Kulturobergrenze o = ObergrenzeNachRecht(recht, QString::fromUtf8(f.zeile), f.stufe);
        EXPECT_EQ(o.quelle, f.quelle);
        if (f.quelle == Q::Tabelle)
            EXPECT_EQ(o.wert, f.wert);
    }
    const QStringList zeilen = Obergrenzenzeilen();
    EXPECT_EQ(zeilen.size(), 42);
    EXPECT_EQ(zeilen.first(), u"weizen_rp_ab14"_s);
    EXPECT_FALSE(zeilen.contains(u"weizen_rp_ab14.Ertrag"_s));
    // Every row cites the secondary source and the text to check it against.
    for (const Rechtszeile& r : Rechtsregeln())
        if (r.regel.startsWith(u"Obergrenze."_s)) {
            EXPECT_TRUE(r.hinweis.contains(u"bennihager46-lab/agrardok rules/napv/duengung.json, transcription"_s)) << r.zeile;
            EXPECT_TRUE(r.hinweis.contains(u"RIS NOR40263402"_s)) << r.zeile;
        }
}

// A crop row is read whole: each of its columns a number or "-" for a level the table does not give; a row
// lacking a value is refused, and so is the table.
TEST(Rechtsstand, ACropRowIsReadWholeOrRefused)
{
    GlobaleZuruecksetzen();
    const test::TempFolders folders;
    ASSERT_TRUE(texteIn(folders, 1));
    struct Fall {
        const char* wert;
        QString grund;
    };
    const QString zahl = u"Die Regel Obergrenze.x erwartet eine Zahl von 0 bis 400 kg N/ha, nicht "_s;
    const QString anzahl = u"Die Regel Obergrenze.x erwartet 5 Werte, durch Kommas getrennt, nicht "_s;
    const Fall faelle[] = {
        {"105,145,170,180,195", {}},
        {"110,155,180,-,-", {}},
        {"105,145,170,180", anzahl + u"105,145,170,180."_s},
        {"105,145,,180,195", zahl + u"105,145,,180,195."_s},
        {"105,145,170,180,195,210", anzahl + u"105,145,170,180,195,210."_s},
        {"105;145;170;180;195", anzahl + u"105;145;170;180;195."_s},
        {"105,145,170,180,999", zahl + u"105,145,170,180,999."_s},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wert);
        const Rechtstabelle t = RechtstabelleLesen(u"t.tsv"_s, Kopf + zeile("", "", "Obergrenze.x", f.wert));
        if (f.grund.isEmpty())
            EXPECT_TRUE(t.fehler.isEmpty()) << t.fehler.join(u'\n').toStdString();
        else
            EXPECT_EQ(t.fehler, QStringList{u"t.tsv, Zeile 2: "_s + f.grund});
    }
}

} // namespace
} // namespace fq::test
