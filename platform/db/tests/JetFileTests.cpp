// The Jet reader on a small file of every column kind: values exact (Null, Currency to 0.0001, umlauts and
// other characters, memos in the row, on a page of their own and over several pages, a table over several
// pages), the library's own export as witness, the failures by number, and any bytes in the file.

#include "DbFixture.h"

#include "platform/db/JetFile.h"
#include "platform/db/JetReaderAnswer.h"

#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "testsupport/JetSchreiber.h"
#include "testsupport/TempFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <random>

#include <unistd.h>

namespace fq::test {
namespace {

QString langerText(int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s.append(QChar(u"Feldstück Öd-Berg ß€ "[i % 21]));
    return s;
}

JetTabelle Kleintabelle()
{
    JetTabelle t;
    t.name = QStringLiteral("Kulturen");
    t.spalten = {{QStringLiteral("Lnummer"), FieldType::Long, 0, true},
                 {QStringLiteral("Nummer"), FieldType::Integer},
                 {QStringLiteral("Bezeichnung"), FieldType::Text, 30},
                 {QStringLiteral("Aktiv"), FieldType::Boolean},
                 {QStringLiteral("Faktor"), FieldType::Double},
                 {QStringLiteral("Preis"), FieldType::Currency},
                 {QStringLiteral("Anteil"), FieldType::Single},
                 {QStringLiteral("Stufe"), FieldType::Byte},
                 {QStringLiteral("Datum"), FieldType::Date},
                 {QStringLiteral("Anmerkung"), FieldType::Memo}};
    t.zeilen.append({Variant(5), Variant::integer(1), Variant(QStringLiteral("Winterweizen")), Variant(true),
                     Variant(0.1), Variant(Currency::fromScaled(1)), Variant(0.5f), Variant::byte(200),
                     Variant::date(45658.75), Variant(QStringLiteral("kurz"))});
    t.zeilen.append({Variant(9), Variant::integer(-2), Variant(QStringLiteral("Gut Öd-Berg & Co. ß")), Variant(false),
                     Variant(-1e300), Variant(Currency::fromScaled(-922337203685477LL)), Variant::null(), Variant::null(),
                     Variant::null(), Variant(langerText(1000))});
    t.zeilen.append({Variant(12), Variant::null(), Variant(QStringLiteral("Mais 1 € m³")), Variant(true), Variant::null(),
                     Variant::null(), Variant(-3.25f), Variant::byte(0), Variant::date(0), Variant(langerText(10000))});
    t.zeilen.append({Variant(13), Variant::integer(32767), Variant(QString()), Variant(false), Variant(0.0),
                     Variant(Currency::fromScaled(0)), Variant(0.0f), Variant::byte(255), Variant::date(-1.5),
                     Variant::null()});
    // Enough rows for several data pages.
    for (int i = 0; i < 400; ++i)
        t.zeilen.append({Variant(100 + i), Variant::integer(std::int16_t(i)),
                         Variant(QStringLiteral("Zeile %1 äöü").arg(i)), Variant(i % 2 == 0), Variant(i / 7.0),
                         Variant(Currency::fromScaled(i * 12345)), Variant(float(i)), Variant::byte(std::uint8_t(i % 256)),
                         Variant::date(40000 + i), Variant(QStringLiteral("Anmerkung %1").arg(i))});
    return t;
}

QList<JetTabelle> Kleindatei()
{
    JetTabelle leer;
    leer.name = QStringLiteral("Wetter");
    leer.spalten = {{QStringLiteral("Lnummer"), FieldType::Long, 0, true}, {QStringLiteral("Monat"), FieldType::Text, 20}};
    return {Kleintabelle(), leer};
}

// Reads every row of every table; the number of rows read.
int readAll(const QString& path)
{
    const JetFile f = JetFile::open(path);
    int rows = 0;
    for (const QString& name : f.tableNames()) {
        JetTable t = f.table(name);
        QList<Variant> row;
        while (t.next(row)) {
            EXPECT_EQ(row.size(), t.columns().size());
            ++rows;
        }
    }
    return rows;
}

class JetFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = QDir(folders.dataDir()).filePath(QStringLiteral("FQ000001.MDB"));
        JetDateiSchreiben(path, Kleindatei());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        bytes = f.readAll();
    }

    QString writeCopy(const QByteArray& content)
    {
        const QString p = QDir(folders.dataDir()).filePath(QStringLiteral("copy%1.mdb").arg(++copies));
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return p;
    }

    TempFolders folders;
    QString path;
    QByteArray bytes;
    int copies = 0;
};

TEST_F(JetFileTest, TablesColumnsAndEveryValueReadBackExactly)
{
    const JetFile f = JetFile::open(path);
    EXPECT_EQ(f.tableNames(), QStringList({QStringLiteral("Kulturen"), QStringLiteral("Wetter")}));
    EXPECT_TRUE(f.hasTable(QStringLiteral("wetter")));

    JetTable t = f.table(QStringLiteral("kulturen"));
    const JetTabelle soll = Kleintabelle();
    ASSERT_EQ(t.columns().size(), soll.spalten.size());
    const QList<QPair<int, int>> typUndGroesse = {{4, 4}, {3, 2}, {10, 30}, {1, 0}, {7, 8},
                                                  {5, 8}, {6, 4}, {2, 1},  {8, 8}, {12, 0}};
    for (int i = 0; i < soll.spalten.size(); ++i) {
        EXPECT_EQ(t.columns()[i].name, soll.spalten[i].name);
        EXPECT_EQ(t.columns()[i].type, typUndGroesse[i].first) << i;
        EXPECT_EQ(t.columns()[i].size, typUndGroesse[i].second) << i;
    }
    EXPECT_EQ(t.column(QStringLiteral("ANMERKUNG")), 9);

    QList<Variant> row;
    int n = 0;
    while (t.next(row)) {
        ASSERT_LT(n, soll.zeilen.size());
        for (int i = 0; i < row.size(); ++i) {
            const Variant& erwartet = i == 3 && soll.zeilen[n][i].isNull() ? Variant(false) : soll.zeilen[n][i];
            EXPECT_TRUE(row[i].sameAs(erwartet)) << "row " << n << " column " << i << ": "
                                                 << row[i].toString().left(40).toStdString();
        }
        ++n;
    }
    EXPECT_EQ(n, soll.zeilen.size());
    EXPECT_FALSE(t.next(row));

    JetTable leer = f.table(QStringLiteral("Wetter"));
    EXPECT_FALSE(leer.next(row));
}

TEST_F(JetFileTest, TheLibrarysOwnExportReadsTheSameRows)
{
    QProcess tables;
    tables.start(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), path});
    ASSERT_TRUE(tables.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(tables.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
              QStringList({QStringLiteral("Kulturen"), QStringLiteral("Wetter")}));

    QProcess exp;
    exp.start(QStringLiteral("mdb-export"), {QStringLiteral("-d"), QStringLiteral("|"), QStringLiteral("-Q"),
                                             QStringLiteral("-T"), QStringLiteral("%Y-%m-%d %H:%M"), QStringLiteral("-0"),
                                             QStringLiteral("~"), path, QStringLiteral("Kulturen")});
    ASSERT_TRUE(exp.waitForFinished(30000));
    const QStringList lines = QString::fromUtf8(exp.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1 + Kleintabelle().zeilen.size());
    EXPECT_EQ(lines[0], QStringLiteral("Lnummer|Nummer|Bezeichnung|Aktiv|Faktor|Preis|Anteil|Stufe|Datum|Anmerkung"));
    const QStringList erste = lines[1].split(u'|');
    ASSERT_EQ(erste.size(), 10);
    EXPECT_EQ(erste[0], QStringLiteral("5"));
    EXPECT_EQ(erste[2], QStringLiteral("Winterweizen"));
    EXPECT_EQ(erste[5].toDouble(), 0.0001);
    EXPECT_EQ(erste[8], QStringLiteral("2025-01-01 18:00"));
    EXPECT_EQ(erste[9], QStringLiteral("kurz"));
    const QStringList zweite = lines[2].split(u'|');
    EXPECT_EQ(zweite[2], QStringLiteral("Gut Öd-Berg & Co. ß"));
    EXPECT_EQ(zweite[9], langerText(1000));
    EXPECT_EQ(lines[3].split(u'|')[2], QStringLiteral("Mais 1 € m³"));
    EXPECT_EQ(lines[3].split(u'|')[9], langerText(10000));
    EXPECT_EQ(lines.last().split(u'|')[2], QStringLiteral("Zeile 399 äöü"));
}

TEST_F(JetFileTest, FailuresCarryTheClassicNumbers)
{
    EXPECT_EQ(errorOf([&] { JetFile::open(QDir(folders.dataDir()).filePath(QStringLiteral("fehlt.mdb"))); }),
              err::DbFileNotFound);
    EXPECT_EQ(errorOf([&] { JetFile::open(folders.dataDir()); }), err::DbFileInUse);
    EXPECT_EQ(errorOf([&] { JetFile::open(writeCopy("Keine Datenbank, nur Text.\n")); }), err::DbUnrecognizedFormat);
    EXPECT_EQ(errorOf([&] { JetFile::open(writeCopy(QByteArray(3 * 4096, '\0'))); }), err::DbUnrecognizedFormat);
    EXPECT_EQ(errorOf([&] { JetFile::open(path).table(QStringLiteral("Maßnahmen")); }), err::DbUnknownTableOrQuery);
    if (::getuid() != 0) {
        QFile::setPermissions(path, QFileDevice::WriteOwner);
        EXPECT_EQ(errorOf([&] { JetFile::open(path); }), err::DbFileInUse);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

// Whatever the bytes, reading ends in rows or in the error of an unreadable file, never in a crash or a hang.
void survives(const QString& p, const std::string& what)
{
    const int e = errorOf([&] { readAll(p); });
    EXPECT_TRUE(e == 0 || e == err::DbUnrecognizedFormat || e == err::DbUnknownTableOrQuery) << what << ": " << e;
}

TEST_F(JetFileTest, TruncatedZeroedAndShuffledCopiesEndInRowsOrInTheUnreadableFileError)
{
    const int pages = int(bytes.size() / 4096);
    ASSERT_GE(pages, 8);
    for (int cut : {0, 1, 100, 4095, 4096, 8192, 3 * 4096 + 17, int(bytes.size()) / 2, int(bytes.size()) - 1})
        survives(writeCopy(bytes.left(cut)), "cut at " + std::to_string(cut));
    for (int p = 0; p < pages; ++p) {
        QByteArray z = bytes;
        z.replace(p * 4096, 4096, QByteArray(4096, '\0'));
        survives(writeCopy(z), "page zeroed " + std::to_string(p));
    }
    std::mt19937 rng(62);
    for (int round = 0; round < 20; ++round) {
        std::vector<int> order(static_cast<std::size_t>(pages));
        for (int p = 0; p < pages; ++p)
            order[std::size_t(p)] = p;
        std::shuffle(order.begin() + 1, order.end(), rng);
        QByteArray s;
        for (int p : order)
            s.append(bytes.mid(p * 4096, 4096));
        survives(writeCopy(s), "pages shuffled, round " + std::to_string(round));
    }
    for (int round = 0; round < 200; ++round) {
        QByteArray r = bytes;
        std::uniform_int_distribution<int> at(0, int(r.size()) - 1);
        for (int k = 0; k < 1 + round % 40; ++k)
            r[at(rng)] = char(rng());
        survives(writeCopy(r), "bytes changed, round " + std::to_string(round));
    }
}

// A file on which the library itself crashed (found by the fuzzer: the page-usage map of a table, the catalogue's
// among them, that the library cannot read, and then follows to a null page) is refused by the reader before the
// library follows it, and stays as it was.
TEST_F(JetFileTest, ATableWithoutItsPageUsageMapIsRefusedBeforeTheLibraryFollowsIt)
{
    QFile fixture(fq::test::sourceDir() + QStringLiteral("/platform/db/tests/fixtures/Abbruch.mdb"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray before = fixture.readAll();
    const QString copy = writeCopy(before);
    for (JetReading reading : {JetReading::Apart, JetReading::InProcess}) {
        try {
            const JetFile f = JetFile::open(copy, reading);
            for (const QString& name : f.tableNames()) {
                JetTable t = f.table(name);
                QList<Variant> row;
                while (t.next(row)) {
                }
            }
            ADD_FAILURE() << "read whole";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::DbUnrecognizedFormat);
            EXPECT_FALSE(jetReadAborted(e)) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QFileInfo(copy).fileName())) << e.description().toStdString();
        }
    }
    QFile after(copy);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

// A file on which the library itself crashes (found by the fuzzer: a catalogue row whose column offset sends the
// library's row reader outside its page): where the read outside lands on unmapped memory (the fuzz build's heap)
// the reading apart ends in its child process and the file is refused as an aborted reading; where it lands on
// the process's own memory, the file is refused all the same. Either way the process reading it stands. The
// corpus replay (fuzz/corpus/jet) reads it in the build where the library crashes.
TEST_F(JetFileTest, AFileTheLibraryCrashesOnIsRefusedAndTheProgramStands)
{
    QFile fixture(fq::test::sourceDir() + QStringLiteral("/platform/db/tests/fixtures/Katalogzeile.mdb"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray before = fixture.readAll();
    const QString copy = writeCopy(before);
    try {
        readAll(copy);
        ADD_FAILURE() << "read whole";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::DbUnrecognizedFormat);
    }
    QFile after(copy);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    EXPECT_GT(readAll(path), 0) << "a sound file reads after it";
}

// A reading broken off is told by the error's kind: the reader sending more than it may is one; an error whose words
// are an aborted reading's (a file named so) is none.
TEST_F(JetFileTest, AnAbortedReadingIsToldByItsKindNotByItsWords)
{
    const jetdetail::ReaderLimits limits = jetdetail::readerLimits();
    jetdetail::readerLimits().bytes = 16;
    try {
        readAll(path);
        ADD_FAILURE() << "read whole";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::DbUnrecognizedFormat);
        EXPECT_TRUE(jetReadAborted(e)) << e.description().toStdString();
    }
    jetdetail::readerLimits() = limits;
    EXPECT_FALSE(jetReadAborted(
        RuntimeError::withStandardText(err::DbUnrecognizedFormat, QStringLiteral(" (Hof.mdb: its reading broke off)"))));
}

// While the reader program reads, the caller hears of it (to keep its window painting): the catalogue without a
// table's name, then the table with the rows come so far, to the last.
TEST_F(JetFileTest, WhileTheReaderReadsTheCallerHearsOfTheRowsComing)
{
    QList<QPair<QString, qsizetype>> heard;
    const JetFile f = JetFile::open(path, JetReading::Apart,
                                    [&](const QString& table, qsizetype rows) { heard.append({table, rows}); });
    ASSERT_FALSE(heard.isEmpty());
    EXPECT_EQ(heard.back(), qMakePair(QString(), qsizetype(0)));
    heard.clear();
    f.table(QStringLiteral("Kulturen"));
    ASSERT_FALSE(heard.isEmpty());
    for (qsizetype i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].first, QStringLiteral("Kulturen"));
        if (i > 0)
            EXPECT_GE(heard[i].second, heard[i - 1].second);
    }
    EXPECT_EQ(heard.back().second, Kleintabelle().zeilen.size());
}

// The reader program's answer as the program reads it: what the reader writes reads back value for value, fed
// in pieces of any size; an answer cut anywhere is not whole; a record of a kind not written, a length beyond its
// record, a value of an unknown kind, a row before its table, bytes after the end break it; the reader's error is
// the classic one again.
TEST_F(JetFileTest, TheReadersAnswerReadsBackAsWrittenAndNothingElseIsTaken)
{
    using jetdetail::ReaderAnswer;
    const JetTabelle written = Kleintabelle();
    QList<JetColumn> columns;
    for (const JetSpalte& s : written.spalten)
        columns.append({s.name, int(s.typ), s.groesse});
    QByteArray answer = jetdetail::tableRecord(written.name, columns);
    for (const QList<Variant>& row : written.zeilen)
        answer += jetdetail::rowRecord(row);
    answer += jetdetail::endRecord();

    for (qsizetype piece : {qsizetype(1), qsizetype(7), qsizetype(4096), answer.size()}) {
        ReaderAnswer read(ReaderAnswer::Asked::Table);
        for (qsizetype at = 0; at < answer.size(); at += piece)
            ASSERT_TRUE(read.take(QByteArrayView(answer).sliced(at, std::min(piece, answer.size() - at))));
        ASSERT_TRUE(read.whole()) << piece;
        EXPECT_EQ(read.tableName(), written.name);
        ASSERT_EQ(read.rows().size(), written.zeilen.size());
        for (qsizetype r = 0; r < written.zeilen.size(); ++r)
            for (qsizetype c = 0; c < columns.size(); ++c)
                EXPECT_TRUE(read.rows()[r][c].sameAs(written.zeilen[r][c])) << r << " " << c;
    }
    for (qsizetype cut : {qsizetype(0), qsizetype(3), qsizetype(40), answer.size() - 1}) {
        ReaderAnswer read(ReaderAnswer::Asked::Table);
        read.take(answer.left(cut));
        EXPECT_FALSE(read.whole()) << cut;
    }

    const QByteArray head = jetdetail::tableRecord(QStringLiteral("Wetter"), {{QStringLiteral("Monat"), 10, 20}});
    auto record = [](QByteArray body) {
        const quint32 n = quint32(body.size());
        return QByteArray(1, char(n & 0xFF)) + char(n >> 8 & 0xFF) + char(n >> 16 & 0xFF) + char(n >> 24) + body;
    };
    const QByteArray broken[] = {
        record("X"),                                                                        // a kind not written
        head + record(QByteArray("Z\x0A\xFF\xFF\xFF\x7F", 6)),                             // a text beyond its record
        head + record(QByteArray("Z\x0B", 2)),                                             // a value of no kind
        head + record(QByteArray("Z\x01\x01", 3)),                                         // more values than columns
        record(QByteArray("Z\x01", 2)),                                                    // a row before its table
        head + head,                                                                       // a second table
        head + jetdetail::endRecord() + jetdetail::endRecord(),                            // a record after the end
        head + QByteArray(4, '\0'),                                                        // an empty record
        jetdetail::catalogueRecord({QStringLiteral("Wetter")}),                            // the other answer
    };
    for (const QByteArray& bytes : broken) {
        ReaderAnswer read(ReaderAnswer::Asked::Table);
        EXPECT_FALSE(read.take(bytes) && read.whole()) << bytes.toHex().toStdString();
    }

    ReaderAnswer refused(ReaderAnswer::Asked::Catalogue);
    ASSERT_TRUE(refused.take(jetdetail::errorRecord(RuntimeError::withStandardText(err::DbUnknownTableOrQuery, QStringLiteral(" (Wetter)")))));
    ASSERT_TRUE(refused.whole());
    ASSERT_TRUE(refused.error());
    EXPECT_EQ(refused.error()->number(), err::DbUnknownTableOrQuery);
    EXPECT_TRUE(refused.error()->description().endsWith(QStringLiteral(" (Wetter)")));
}

} // namespace
} // namespace fq::test
