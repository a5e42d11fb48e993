// The sample farm as the previous generation kept it (written at layout 0 as a Jet file), taken over and opened as
// the program opens a farm: the upgrade runs, no password is asked, and every row of its 57 tables equals the
// shipped sample farm's.

#include "takeover/tests/UebernahmeTest.h"

#include "data/Datenpfad.h"
#include "data/Kennwort.h"
#include "platform/db/DataSource.h"
#include "resources/schema/SchemaCatalogue.h"
#include "shell/Betriebseinstellungen.h"
#include "ui/Globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace fq::test {
namespace {

QString Rohwert(const Variant& v)
{
    if (v.isNull())
        return QStringLiteral("Null");
    if (v.isEmpty())
        return QStringLiteral("Empty");
    if (v.isNumeric())
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// The fields whose stored value the takeover or the upgrade sets on purpose: the version record, the password
// store (the takeover starts the farm without a password), the crops' colour (an upgrade step paints every
// crop of an old farm white) and the fertiliser plans' GW 2010 mark (an upgrade step takes it from the plan's
// name, as the older layouts marked such a plan).
bool Ausgenommen(const QString& tabelle, const QString& feld)
{
    return tabelle == QStringLiteral("System")
           || (tabelle == QStringLiteral("Einstellungenspeziell") && feld == QStringLiteral("Emailadresse"))
           || (tabelle == QStringLiteral("Kulturen") && feld == QStringLiteral("FarbeKultur"))
           || (tabelle == QStringLiteral("Düngerplan") && feld == QStringLiteral("GW"));
}

class DemobetriebUebernahmeTest : public UebernahmeTest {};

TEST_F(DemobetriebUebernahmeTest, TheTakenOverSampleFarmUpgradesAsksNoPasswordAndHoldsEveryShippedRow)
{
    const QString schema = schema::SchemaCatalogue::builtInFolder();
    {
        // The sample farm of the shipped rows, written as the previous generation's layout.
        const QStringList dateien = {schema + QStringLiteral("/builtin-rows.tsv"), schema + QStringLiteral("/reference-rows.tsv"),
                                     sourceDir() + QStringLiteral("/resources/schema/demobetrieb-rows.tsv"),
                                     sourceDir() + QStringLiteral("/resources/schema/demobetrieb-measures.tsv")};
        altSchreiben(QStringLiteral("FQ123456.MDB"), JetAltbetrieb(dateien));
    }
    ASSERT_TRUE(uebernehmen({msg::Yes, msg::OK, msg::OK})) << driver.lastBox().prompt.toStdString();
    ASSERT_TRUE(QFileInfo::exists(QDir(DatenPfad).filePath(QStringLiteral("Demobetrieb.0801"))));
    const QString zusammenfassung = driver.boxes()[1].prompt;
    EXPECT_FALSE(zusammenfassung.contains(QStringLiteral("auf 0 gesetzt"))) << zusammenfassung.toStdString();

    // Opened as the start opens the farm remembered: the upgrade, then the settings with the password question.
    BetriebDatei = QStringLiteral("Demobetrieb.0801");
    driver.clearBoxes();
    BetriebsdatenbankOeffnen(driver.app());
    {
        DataSource quelle(QStringLiteral("datTemp"));
        einstellungenladen(driver.app(), quelle);
    }
    EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
    EXPECT_TRUE(driver.inputPrompts().empty());

    Database neu = Database::open(QDir(DatenPfad).filePath(BetriebDatei), {true, true});
    Database soll = Database::open(buildDir() + QStringLiteral("/resources/Demobetrieb.0801"), {true, true});
    EXPECT_EQ(neu.openRecordset(QStringLiteral("SELECT Version FROM System"))->Fields(0).Value().toLong(),
              soll.openRecordset(QStringLiteral("SELECT Version FROM System"))->Fields(0).Value().toLong());
    // The rows of the previous generation's layout: its tables and fields (what later layouts add, the upgrade
    // fills in its own way).
    const auto katalog = schema::SchemaCatalogue::load(schema);
    QStringList abweichungen;
    for (const schema::SchemaTable& t : katalog.tables()) {
        if (!t.existsAt(0))
            continue;
        const QString& tabelle = t.name;
        QStringList felder;
        for (const schema::SchemaField& f : t.fields)
            if (f.since == 0 && !Ausgenommen(tabelle, f.def.name))
                felder << QStringLiteral("[%1]").arg(f.def.name);
        if (felder.isEmpty())
            continue;
        const QString sql = QStringLiteral("SELECT %1 FROM [%2] ORDER BY %1").arg(felder.join(u','), tabelle);
        auto a = neu.openRecordset(sql);
        auto b = soll.openRecordset(sql);
        int zeile = 0;
        for (; !a->IsEOF() && !b->IsEOF(); a->MoveNext(), b->MoveNext(), ++zeile)
            for (int i = 0; i < felder.size(); ++i) {
                const QString x = Rohwert(a->Fields(i).Value());
                const QString y = Rohwert(b->Fields(i).Value());
                if (x != y && abweichungen.size() < 40)
                    abweichungen << QStringLiteral("%1.%2 Zeile %3: %4 statt %5").arg(tabelle, felder[i]).arg(zeile).arg(x, y);
            }
        if (a->IsEOF() != b->IsEOF())
            abweichungen << QStringLiteral("%1: %2 Zeilen statt %3").arg(tabelle).arg(a->RecordCount()).arg(b->RecordCount());
    }
    EXPECT_TRUE(abweichungen.isEmpty()) << abweichungen.join(u'\n').toStdString();

    // The farm for the sample-farm checks of the windows (takeover/CMakeLists.txt runs them on it).
    const QString ablage = qEnvironmentVariable("FQ_UEBERNOMMENER_DEMOBETRIEB");
    if (!ablage.isEmpty()) {
        neu.close();
        DatenbankFreigeben(driver.app());
        QFile::remove(ablage);
        EXPECT_TRUE(QFile::copy(QDir(DatenPfad).filePath(BetriebDatei), ablage));
    }
}

} // namespace
} // namespace fq::test
