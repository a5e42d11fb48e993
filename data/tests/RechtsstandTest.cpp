#include "data/Rechtsstand.h"

#include "platform/runtime/RuntimeError.h"
#include "testsupport/Programmzustand.h"
#include "testsupport/TempFolders.h"
#include "ui/Globals.h"

#include <gtest/gtest.h>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

const QByteArray Kopf = "ab\tbis\tland\tgebiet\tregel\twert\tquelle\thinweis\n";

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
    ProgrammPfad = folders.programDir();
    Sprache = 1;
    ASSERT_TRUE(QFile::copy(test::buildDir() + u"/resources/texte.mdb"_s, folders.programFile(u"texte.mdb"_s)));
    struct Fall {
        const char* was;
        QByteArray zeilen;
        QString fehler;   // empty: the table is accepted
    };
    const Fall faelle[] = {
        {"rows that follow each other", zeile("", "2014-12-31", "R", "1") + zeile("2015-01-01", "", "R", "2"), {}},
        {"one rule ends, another begins", zeile("", "2014-12-31", "R", "1") + zeile("2015-01-01", "", "S", "2"), {}},
        {"another area is another rule", zeile("", "", "R", "1") + zeile("", "", "R", "2", "Anlage5"), {}},
        {"overlap", zeile("", "2015-06-30", "R", "1") + zeile("2015-01-01", "", "R", "2"),
         u"t.tsv, Zeilen 2 und 3, R (AT, alle): überschneiden sich"_s},
        {"two open ends", zeile("2010-01-01", "", "R", "1") + zeile("2015-01-01", "", "R", "2"),
         u"t.tsv, Zeilen 2 und 3, R (AT, alle): überschneiden sich"_s},
        {"two open starts", zeile("", "2012-01-01", "R", "1") + zeile("", "2015-01-01", "R", "2"),
         u"t.tsv, Zeilen 2 und 3, R (AT, alle): überschneiden sich"_s},
        {"gap", zeile("", "2014-12-30", "R", "1") + zeile("2015-01-01", "", "R", "2"),
         u"t.tsv, Zeilen 2 und 3, R (AT, alle): Lücke von 2014-12-31 bis 2014-12-31"_s},
        {"gap in the middle, rows out of order",
         zeile("2020-01-01", "", "R", "3") + zeile("", "2014-12-31", "R", "1") + zeile("2015-01-01", "2018-12-31", "R", "2"),
         u"t.tsv, Zeilen 4 und 2, R (AT, alle): Lücke von 2019-01-01 bis 2019-12-31"_s},
        {"end before start", zeile("2015-01-01", "2014-01-01", "R", "1"), u"t.tsv, Zeile 2: fehlerhaft"_s},
        {"no date", zeile("1.1.2015", "", "R", "1"), u"t.tsv, Zeile 2: fehlerhaft"_s},
        {"unknown area", zeile("", "", "R", "1", "Tirol"), u"t.tsv, Zeile 2: fehlerhaft"_s},
        {"no source", "\t\tAT\talle\tR\t1\t \t\n", u"t.tsv, Zeile 2: fehlerhaft"_s},
        {"a field short", "\t\tAT\talle\tR\t1\tBGBl. II Nr. 1/2000\n", u"t.tsv, Zeile 2: fehlerhaft"_s},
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

} // namespace
} // namespace fq::test
