// The takeover when the Jet reader program fails it: killed, hanging, or sending rows without end. Each ends the
// run with the takeover's message for a file that cannot be read, leaves no file behind, and the program stands
// and reads on. A stand-in in this folder (jetleser-ersatz.sh) takes the reader's place.

#include "takeover/tests/UebernahmeTest.h"

#include "platform/db/JetFile.h"
#include "platform/forms/Controls.h"
#include "takeover/UeberFQ.h"
#include "testsupport/TempFolders.h"
#include "ui/Globals.h"

#include <QDir>
#include <QElapsedTimer>

#include <cctype>

namespace fq::test {
namespace {

class JetLeserTest : public UebernahmeTest, public ::testing::WithParamInterface<const char*> {
protected:
    JetLeserTest() : m_echt(qgetenv("FQ_JET_READER")), m_grenzen(jetdetail::readerLimits())
    {
        qputenv("FQ_TEST_JETLESER_ECHT", m_echt);
        qputenv("FQ_TEST_JETLESER", GetParam());
        qputenv("FQ_JET_READER", QFile::encodeName(sourceDir() + QStringLiteral("/takeover/tests/jetleser-ersatz.sh")));
        // A hang ends after two seconds here, a flood after a megabyte.
        jetdetail::readerLimits() = {2000, 1 << 20};
    }
    ~JetLeserTest() override
    {
        qputenv("FQ_JET_READER", m_echt);
        qunsetenv("FQ_TEST_JETLESER");
        qunsetenv("FQ_TEST_JETLESER_ECHT");
        jetdetail::readerLimits() = m_grenzen;
    }

private:
    QByteArray m_echt;
    jetdetail::ReaderLimits m_grenzen;
};

TEST_P(JetLeserTest, AReaderThatFailsIsTheUnreadableFilesMessageAndTheProgramStands)
{
    altSchreiben(QStringLiteral("FQ100001.MDB"), Altbetrieb(QStringLiteral("Eins")));
    const QStringList vorher = datenordner();
    QElapsedTimer uhr;
    uhr.start();
    EXPECT_FALSE(uebernehmen({msg::OK}));
    EXPECT_LT(uhr.elapsed(), 30000) << "the time limit holds";
    ASSERT_EQ(driver.boxes().size(), 1u);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(QStringLiteral("Die Datenbank 'FQ100001.MDB' kann nicht gelesen werden: ")))
        << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(driver.lastBox().icon, MsgIcon::Critical);
    EXPECT_EQ(datenordner(), vorher);
    UeberFQ& f = driver.form<UeberFQ>();
    EXPECT_TRUE(f.cmdAbbrechen.enabled());

    // The program reads on with its own reader.
    qputenv("FQ_JET_READER", qgetenv("FQ_TEST_JETLESER_ECHT"));
    JetTable allgemein = JetFile::open(QDir(altOrdner).filePath(QStringLiteral("FQ100001.MDB"))).table(QStringLiteral("Allgemein"));
    QList<Variant> zeile;
    EXPECT_TRUE(allgemein.next(zeile));
}

INSTANTIATE_TEST_SUITE_P(Ausfaelle, JetLeserTest, ::testing::Values("abbruch", "abbruch-katalog", "haengen", "flut"),
                         [](const auto& info) {
                             std::string name;
                             for (const char* c = info.param; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

} // namespace
} // namespace fq::test
