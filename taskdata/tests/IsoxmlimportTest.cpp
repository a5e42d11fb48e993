// The reading of a returned TASKDATA folder, on folders the tests write from tables of records apart from the
// reader: what a task holds, what a time log's records give, and every hostile or odd file named with its fault.

#include "taskdata/Isoxmlimport.h"
#include "taskdata/tests/Rueckgabedateien.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;
using taskdata::Fehlerart;

// Writes a complete returned folder to a temporary directory, reads it with RueckgabeLesen and
// checks the result or the fault thrown. The fixture's constructor lays down four files that agree
// with one another, so a test changes only what it is about and then calls lesen(). The cases of
// Fehlerfaelle() each spoil one file, and a parameterised test compares the exception's kind, file
// and, where given, position. The last test needs no folder: it hands header text and record bytes
// straight to the two time-log functions.
const QDate Tag(2026, 5, 4);

// Value indexes 0 and 1 occur here, which is why the fixture's header is written with Logkopf(2).
// The list is built anew on each call, so a case may alter its copy freely.
std::vector<Logrecord> Records()
{
    // A pass over the strip near 48.2° N, 15.6° E; the second value only on the last record.
    return {
        {Tag, QTime(9, 0, 0), 48.2001, 15.6001, {{0, 100}}},
        {Tag, QTime(9, 0, 1), 48.2002, 15.6010, {{0, 110}}},
        {Tag, QTime(9, 30, 0), 48.2009, 15.6030, {{0, 120}, {1, 7}}},
    };
}

// GoogleTest constructs the fixture anew for each test, so a file spoiled by one case never
// reaches the next. The members are public because the lambdas in the fault table work on it from
// outside the class.
class Rueckgabeordner : public ::testing::Test {
public:
    Rueckgabeordner()
    {
        // The task's last entry, TLG00001, is the name shared by the log's .XML and .BIN below;
        // PFD1 and TSK1 return in the link list. Renaming one of them means renaming it
        // everywhere.
        datei(u"TASKDATA.XML"_s, Rueckgabexml({{"TSK1", "PFD1", "PDT1", "2026-05-04T09:00:00", "2026-05-04T09:30:00",
                                                   12345, 40, "TLG00001"}},
                                                 {{u"PFD1"_s, u"1234/1"_s}}));
        datei(u"LINKLIST.XML"_s, Linklist({{u"TSK1"_s, u"Massnahme/17"_s}, {u"PFD1"_s, u"Schlag/5"_s}}));
        datei(u"TLG00001.XML"_s, Logkopf(2));
        datei(u"TLG00001.BIN"_s, Logdaten(Records()));
    }
    void datei(const QString& name, const QByteArray& inhalt) { Schreiben(ordner.filePath(name), inhalt); }
    // Reads the directory at the moment of the call, so every change to the files has to come
    // before it.
    taskdata::Rueckgabe lesen() const { return taskdata::RueckgabeLesen(taskdata::Ordnerquelle(ordner.path())); }

    QTemporaryDir ordner;
};

TEST_F(Rueckgabeordner, ATaskGivesItsEffectiveTimesTotalsLinksAndTimeLog)
{
    const taskdata::Rueckgabe r = lesen();
    EXPECT_TRUE(r.vomTerminal);
    EXPECT_EQ(r.terminal, u"Terminal 2"_s);
    ASSERT_EQ(r.aufgaben.size(), 1);
    const taskdata::Rueckaufgabe& t = r.aufgaben[0];
    EXPECT_EQ(t.teilfeld, u"PFD1"_s);
    EXPECT_EQ(t.arbeiter, u"WKR1"_s);
    EXPECT_EQ(t.produkte, QStringList{u"PDT1"_s});
    EXPECT_EQ(t.beginn, QDateTime(Tag, QTime(9, 0)));
    EXPECT_EQ(t.ende, QDateTime(Tag, QTime(9, 30)));
    EXPECT_EQ(t.summen.at(taskdata::DdiGesamtflaeche), 12345);
    EXPECT_EQ(t.summen.at(taskdata::DdiGesamtvolumen), 40);
    EXPECT_EQ(r.teilfelder.at(u"PFD1"_s).code, u"1234/1"_s);
    EXPECT_EQ(r.verknuepfungen.at(u"TSK1"_s), QStringList{u"Massnahme/17"_s});
    EXPECT_EQ(r.arbeiter.at(u"WKR1"_s).name, u"Huber Josef"_s);
    ASSERT_EQ(t.zeitlogs.size(), 1);
    // A reference into r, which therefore has to stay alive until the last check.
    const taskdata::Zeitlog& log = t.zeitlogs[0].log;
    EXPECT_EQ(log.records, 3);
    EXPECT_EQ(log.mitPosition, 3);
    ASSERT_TRUE(log.ausdehnung);
    // The extent spans all three records: the lowest latitude comes from the first, 48.2001, and
    // the highest from the last, 48.2009. The comparison allows 1e-7 degrees because the positions
    // have passed through the log's binary form.
    EXPECT_NEAR(log.ausdehnung->nordMin, 48.2001, 1e-7);
    EXPECT_NEAR(log.ausdehnung->nordMax, 48.2009, 1e-7);
    EXPECT_NEAR(log.ausdehnung->ostMin, 15.6001, 1e-7);
    EXPECT_NEAR(log.ausdehnung->ostMax, 15.6030, 1e-7);
    EXPECT_EQ(log.erster, QDateTime(Tag, QTime(9, 0)));
    EXPECT_EQ(log.letzter, QDateTime(Tag, QTime(9, 30)));
}

TEST_F(Rueckgabeordner, AProprietaryElementIsPassedOverWithItsContent)
{
    QByteArray xml = Rueckgabexml({{"TSK1", "PFD1", nullptr, "2026-05-04T09:00:00", "2026-05-04T09:30:00", 5}}, {});
    // QQQ stands inside the proprietary element and has no prefix of its own, so the reader has to
    // skip the whole subtree and not just the outer tag. The text searched for must match the
    // generated XML including its leading blank; otherwise replace() changes nothing.
    xml.replace(" <CTR", " <P094_Zone X=\"1\"><QQQ/></P094_Zone>\n <CTR");
    datei(u"TASKDATA.XML"_s, xml);
    EXPECT_EQ(lesen().aufgaben.size(), 1);
}

// In the time-log cases stelle is the record's number counted from 1: altering r[1] gives 2.
struct Fehlerfall {
    const char* fall;
    std::function<void(Rueckgabeordner&)> anlegen;
    Fehlerart art;
    const char* datei;
    qint64 stelle;   // -1: not looked at
};

// The parameter is an index into Fehlerfaelle(), not the case itself.
class Fehlerhaft : public Rueckgabeordner, public ::testing::WithParamInterface<int> {};

const std::vector<Fehlerfall>& Fehlerfaelle()
{
    // Built on the first call, whether the instantiation asks for its size or a test for a case.
    static const std::vector<Fehlerfall> faelle{
        {"missing .BIN", [](Rueckgabeordner& o) { QFile::remove(o.ordner.filePath(u"TLG00001.BIN"_s)); },
         Fehlerart::DateiFehlt, "TLG00001.BIN", -1},
        {"truncated .BIN",
         [](Rueckgabeordner& o) { o.datei(u"TLG00001.BIN"_s, Logdaten(Records()).chopped(3)); },
         Fehlerart::Abgeschnitten, "TLG00001.BIN", 3},
        {"more values than the header",
         [](Rueckgabeordner& o) {
             std::vector<Logrecord> r = Records();
             // Three values in the second record, where the header declares two.
             r[1].werte = {{0, 1}, {1, 2}, {2, 3}};
             o.datei(u"TLG00001.BIN"_s, Logdaten(r));
         },
         Fehlerart::MehrWerte, "TLG00001.BIN", 2},
        {"an index beyond the header",
         [](Rueckgabeordner& o) {
             std::vector<Logrecord> r = Records();
             // One value only, so the count is within bounds; index 5 is what exceeds the header's
             // 0 and 1.
             r[2].werte = {{5, 1}};
             o.datei(u"TLG00001.BIN"_s, Logdaten(r));
         },
         Fehlerart::MehrWerte, "TLG00001.BIN", 3},
        {"a date jump",
         [](Rueckgabeordner& o) {
             std::vector<Logrecord> r = Records();
             // Moves the last record from 4 May to 13 June while the first two stay, so the jump
             // shows at record 3.
             r[2].tag = Tag.addDays(40);
             o.datei(u"TLG00001.BIN"_s, Logdaten(r));
         },
         Fehlerart::Datumssprung, "TLG00001.BIN", 3},
        {"lower-case taskdata.xml",
         [](Rueckgabeordner& o) {
             QDir(o.ordner.path()).rename(u"TASKDATA.XML"_s, u"taskdata.xml"_s);
         },
         Fehlerart::Kleinschreibung, "TASKDATA.XML", -1},
        {"a BOM",
         [](Rueckgabeordner& o) {
             QFile f(o.ordner.filePath(u"TASKDATA.XML"_s));
             f.open(QIODevice::ReadOnly);
             const QByteArray x = f.readAll();
             f.close();
             // The fixture's own content goes back unchanged behind the three bytes, leaving the
             // BOM as the single difference.
             o.datei(u"TASKDATA.XML"_s, "\xEF\xBB\xBF" + x);
         },
         Fehlerart::Bom, "TASKDATA.XML", -1},
        {"another encoding",
         [](Rueckgabeordner& o) {
             o.datei(u"TLG00001.XML"_s, Logkopf(2).replace("UTF-8", "ISO-8859-1"));
         },
         Fehlerart::Kodierung, "TLG00001.XML", -1},
        {"UTF-16", [](Rueckgabeordner& o) { o.datei(u"LINKLIST.XML"_s, QByteArray("\xFF\xFE<\0?\0", 6)); },
         Fehlerart::Kodierung, "LINKLIST.XML", -1},
        {"an unknown element",
         [](Rueckgabeordner& o) {
             o.datei(u"TASKDATA.XML"_s,
                     Rueckgabexml({{"TSK1", "PFD1", nullptr, "2026-05-04T09:00:00", "2026-05-04T09:30:00", 5}}, {})
                         .replace(" <CTR", " <ZZZ/>\n <CTR"));
         },
         Fehlerart::UnbekanntesElement, "TASKDATA.XML", 3},
        {"not well-formed",
         [](Rueckgabeordner& o) { o.datei(u"LINKLIST.XML"_s, "<ISO11783LinkList><LGP></ISO11783LinkList>"); },
         Fehlerart::Xml, "LINKLIST.XML", -1},
        {"an XFR out of the folder",
         [](Rueckgabeordner& o) {
             // A reference leading out of the folder is charged to the file that holds it; in the
             // next case a missing target is charged to the target, with .XML added to the name in
             // A.
             o.datei(u"TASKDATA.XML"_s,
                     Rueckgabexml({}, {}).replace(" <CTR", " <XFR A=\"../PFD00001\" B=\"1\"/>\n <CTR"));
         },
         Fehlerart::Verweis, "TASKDATA.XML", -1},
        {"an XFR whose file is missing",
         [](Rueckgabeordner& o) {
             o.datei(u"TASKDATA.XML"_s, Rueckgabexml({}, {}).replace(" <CTR", " <XFR A=\"PFD00001\" B=\"1\"/>\n <CTR"));
         },
         Fehlerart::DateiFehlt, "PFD00001.XML", -1},
        {"a time log named out of the folder",
         [](Rueckgabeordner& o) {
             // The name begins like a proper log name, so a check of its beginning alone would let
             // it through.
             o.datei(u"TASKDATA.XML"_s,
                     Rueckgabexml({{"TSK1", "PFD1", nullptr, "2026-05-04T09:00:00", "2026-05-04T09:30:00", 5,
                                    -1, "TLG00001/../../x"}},
                                  {}));
         },
         Fehlerart::Verweis, "TASKDATA.XML", -1},
        {"a DTD", [](Rueckgabeordner& o) {
             o.datei(u"LINKLIST.XML"_s, "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"aaaa\">]><ISO11783LinkList/>");
         },
         Fehlerart::Xml, "LINKLIST.XML", -1},
        {"a time that is none",
         [](Rueckgabeordner& o) {
             o.datei(u"TASKDATA.XML"_s,
                     Rueckgabexml({{"TSK1", "PFD1", nullptr, "gestern", "2026-05-04T09:30:00", 5}}, {}));
         },
         Fehlerart::Wert, "TASKDATA.XML", -1},
    };
    return faelle;
}

TEST_P(Fehlerhaft, IsNamedWithItsFileAndFault)
{
    const Fehlerfall& f = Fehlerfaelle()[size_t(GetParam())];
    f.anlegen(*this);
    try {
        lesen();
        // ADD_FAILURE records the failure without throwing, so the catch below is not entered. An
        // exception of another type is not caught here and fails the test through GoogleTest.
        ADD_FAILURE() << f.fall << ": read without a fault";
    } catch (const taskdata::Einlesefehler& e) {
        EXPECT_EQ(int(e.art), int(f.art)) << f.fall;
        EXPECT_EQ(e.datei, QString::fromLatin1(f.datei)) << f.fall;
        if (f.stelle >= 0)
            EXPECT_EQ(e.stelle, f.stelle) << f.fall;
    }
}

// Range leaves out its upper end, so the indexes run from 0 to size - 1 and a case added to the
// table is run without a change here.
INSTANTIATE_TEST_SUITE_P(Faelle, Fehlerhaft, ::testing::Range(0, int(Fehlerfaelle().size())));

TEST(Zeitlogkopf, TheRecordLayoutFollowsTheEmptyAttributes)
{
    // Every position field logged: 6 + 4 + 4 + 4 + 1 + 2 + 2 + 1 + 4 + 2 bytes before the count.
    const taskdata::Zeitlogkopf alle = taskdata::ZeitlogkopfLesen(
        "<TIM A=\"\" D=\"4\"><PTN A=\"\" B=\"\" C=\"\" D=\"\" E=\"\" F=\"\" G=\"\" H=\"\" I=\"\"/></TIM>", u"T"_s);
    EXPECT_EQ(alle.festeLaenge(), 30);
    // A fixed position is no field of the records and stands for every one of them.
    const taskdata::Zeitlogkopf fest =
        taskdata::ZeitlogkopfLesen("<TIM A=\"\" D=\"4\"><PTN A=\"48.5\" B=\"16.25\" D=\"\"/></TIM>", u"T"_s);
    // Six bytes of time and one for the empty D; A and B carry their values in the header and take
    // no room in the record.
    EXPECT_EQ(fest.festeLaenge(), 7);
    QByteArray bin;
    QDataStream s(&bin, QIODevice::WriteOnly);
    // QDataStream writes big-endian unless told otherwise.
    s.setByteOrder(QDataStream::LittleEndian);
    // Seven fixed bytes, 4 + 2 + 1, and then a count of 0 values: one whole record of eight bytes.
    s << quint32(1000) << quint16(16000) << quint8(4) << quint8(0);
    const taskdata::Zeitlog log = taskdata::ZeitlogLesen(fest, bin, u"T"_s);
    EXPECT_EQ(log.records, 1);
    ASSERT_TRUE(log.ausdehnung);
    EXPECT_DOUBLE_EQ(log.ausdehnung->nordMin, 48.5);
    EXPECT_DOUBLE_EQ(log.ausdehnung->ostMax, 16.25);
}

} // namespace
} // namespace fq::test
