/*
 * Checks the Windows-1252 conversion and the one-line data files, looking at raw bytes as well as
 * at the text read back. Fixture tests write with writeLineFile, or with writeRaw where the exact
 * bytes matter, inside a temporary folder of their own.
 */
#include "platform/os/TextFiles.h"

#include "platform/os/FileSystem.h"
#include "platform/os/tests/TestHelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace fq::os {
namespace {

class OsTextFilesTest : public ::testing::Test {
protected:
    QString file(const QString& name) const { return joinPath(dir.path(), name); }
    // Bypasses readLineFile, so line ends and encoding show as stored.
    QByteArray bytesOf(const QString& name) const
    {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // A failed ASSERT_TRUE leaves only this helper; the calling test is marked failed but runs on.
    void writeRaw(const QString& name, const QByteArray& bytes) const
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir dir;
};

TEST(OsWindows1252Test, EncodesUmlautsEuroAndReplacesWhatTheCodePageLacks)
{
    const QString text = QStringLiteral("äöüÄÖÜß €–Ł");
    const QByteArray bytes = encodeWindows1252(text);
    // € becomes 0x80 and the dash 0x96. Ł has no code and becomes a question mark, so decoding
    // cannot bring it back.
    EXPECT_EQ(bytes, QByteArray("\xE4\xF6\xFC\xC4\xD6\xDC\xDF \x80\x96?"));
    EXPECT_EQ(decodeWindows1252(bytes), QStringLiteral("äöüÄÖÜß €–?"));
}

TEST_F(OsTextFilesTest, WritesOneLineWithCrLfAndReadsItBackWhole)
{
    const QString folder = QStringLiteral("/home/bauer/Daten, Gröbming");
    writeLineFile(file("PFAD.DAT"), folder);
    // The literal is split after \xF6 because b is a hex digit too and would be read as part of
    // the escape.
    EXPECT_EQ(bytesOf("PFAD.DAT"), QByteArray("/home/bauer/Daten, Gr\xF6" "bming\r\n"));
    EXPECT_EQ(readLineFile(file("PFAD.DAT")), folder);

    writeLineFile(file("PFAD.DAT"), "/short");  // replaces, no remains of the longer line
    EXPECT_EQ(bytesOf("PFAD.DAT"), QByteArray("/short\r\n"));
}

TEST_F(OsTextFilesTest, ReadsFilesOfTheOldProgramAndByHand)
{
    struct Case {
        QByteArray content;
        QString line;
    };
    // Only the first line counts. Enclosing quotes and outer blanks go, while a comma inside the
    // text stays.
    const Case cases[] = {
        {"\"C:\\FQ, alt\"\r\n\"second\"\r\n", "C:\\FQ, alt"},  // a quoted write
        {"Demobetrieb.0801\n", "Demobetrieb.0801"},           // LF only
        {"Meier.0801", "Meier.0801"},                         // no line end
        {"  1  \r\n", "1"},
        {"\"\"\r\n", ""},
        {"", ""},
        {"M\xFC" "ller.0801\r\n", QStringLiteral("Müller.0801")},
    };
    for (const Case& c : cases) {
        writeRaw("FQ.DAT", c.content);
        EXPECT_EQ(readLineFile(file("FQ.DAT")), c.line) << c.content.toStdString();
    }
}

TEST_F(OsTextFilesTest, MissingFileIsNotThereAndNamesIgnoreCase)
{
    // The result tests false for an absent file, unlike the empty file in the table above, which
    // gives an empty line.
    EXPECT_FALSE(readLineFile(file("Status.dat")));

    writeLineFile(file("STATUS.DAT"), "1");
    EXPECT_EQ(readLineFile(file("Status.dat")), "1");
    writeLineFile(file("Status.dat"), "0");  // the existing spelling is the one written
    // A single entry shows that no second file arose under the other spelling; hidden files are
    // listed too.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"STATUS.DAT"}));
    EXPECT_EQ(bytesOf("STATUS.DAT"), QByteArray("0\r\n"));
}

} // namespace
} // namespace fq::os
