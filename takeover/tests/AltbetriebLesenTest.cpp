// The old sample farm as a Jet file, read back: through the reader every value of its 57 tables as written, and
// through the library's own export, with fixed arguments, the same tables with the same number of rows.

#include "takeover/tests/UebernahmeTest.h"

#include "platform/db/JetFile.h"
#include "resources/schema/SchemaCatalogue.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

namespace fq::test {
namespace {

QString Text(const Variant& v)
{
    if (v.isNull())
        return QStringLiteral("Null");
    if (v.isNumeric())
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

class AltbetriebLesenTest : public UebernahmeTest {};

TEST_F(AltbetriebLesenTest, TheOldSampleFarmReadsBackWholeThroughTheReaderAndTheLibrarysExport)
{
    const QString schema = schema::SchemaCatalogue::builtInFolder();
    const QList<JetTabelle> alt = JetAltbetrieb({schema + QStringLiteral("/builtin-rows.tsv"), schema + QStringLiteral("/reference-rows.tsv"),
                                                 sourceDir() + QStringLiteral("/resources/schema/demobetrieb-rows.tsv"),
                                                 sourceDir() + QStringLiteral("/resources/schema/demobetrieb-measures.tsv")});
    const QString pfad = QDir(altOrdner).filePath(QStringLiteral("FQ123456.MDB"));
    JetDateiSchreiben(pfad, alt);
    ASSERT_EQ(alt.size(), 57);

    const JetFile datei = JetFile::open(pfad);
    ASSERT_EQ(datei.tableNames().size(), 57);
    int mehrseitig = 0;
    for (const JetTabelle& soll : alt) {
        JetTable t = datei.table(soll.name);
        ASSERT_EQ(t.columns().size(), soll.spalten.size()) << soll.name.toStdString();
        QList<Variant> zeile;
        int n = 0;
        while (t.next(zeile)) {
            ASSERT_LT(n, soll.zeilen.size()) << soll.name.toStdString();
            for (int i = 0; i < zeile.size(); ++i)
                ASSERT_EQ(Text(zeile[i]), Text(soll.zeilen[n][i]))
                    << soll.name.toStdString() << "." << soll.spalten[i].name.toStdString() << " row " << n;
            ++n;
        }
        EXPECT_EQ(n, soll.zeilen.size()) << soll.name.toStdString();

        QProcess export_;
        // The tool takes a table name in the charset of its locale; an environment without one would make it miss
        // "Qualitätskriterien".
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        export_.setProcessEnvironment(umgebung);
        export_.start(QStringLiteral("mdb-export"), {QStringLiteral("-H"), QStringLiteral("-R"), QStringLiteral("<ZEILE>"),
                                                      pfad, soll.name});
        ASSERT_TRUE(export_.waitForFinished(60000));
        EXPECT_EQ(export_.exitCode(), 0) << soll.name.toStdString();
        const QByteArray ausgabe = export_.readAllStandardOutput();
        EXPECT_EQ(ausgabe.count("<ZEILE>"), soll.zeilen.size()) << soll.name.toStdString();
        mehrseitig += ausgabe.size() > 8192;
    }
    // Several tables (crops, measures, their lines) stand on more than one data page.
    EXPECT_GE(mehrseitig, 3);
}

} // namespace
} // namespace fq::test
