#include "DatenTestSupport.h"

#include "data/Reorganisation.h"
#include "platform/runtime/ErrorTable.h"
#include "testsupport/FremdeBetriebsdateien.h"
#include "testsupport/KilledStep.h"
#include "testsupport/KilledWriter.h"

#include <QFile>

#include <stdexcept>

namespace fq::test {
namespace {

class ReorganisationTest : public DatenTest {
protected:
    ReorganisationTest()
    {
        Tabelle t{QStringLiteral("Maßnahmen"), {lang("Nummer"), text("Notiz", 200)}, {}};
        for (int i = 0; i < 200; ++i)
            t.zeilen << QList<Variant>{i, QString(150, QLatin1Char('x'))};
        Database db = betrieb({t});
        // Deleted rows leave free pages behind: something to compact.
        auto rs = db.openRecordset("Select * from Maßnahmen where Nummer >= 100");
        while (!rs->IsEOF()) {
            rs->Delete();
            rs->MoveNext();
        }
    }

    QString farm() const { return os::joinPath(DatenPfad, BetriebDatei); }
    QString sic() const { return os::joinPath(DatenPfad, "DATEN.SIC"); }
    int zeilen() { return Database::open(farm()).openRecordset("Select * from Maßnahmen")->RecordCount(); }
    QByteArray inhalt(const QString& pfad)
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::int16_t abgebrochen = -5;
};

TEST_F(ReorganisationTest, CompactsTheFarmThroughAFreshScratchFile)
{
    {
        QFile alt(os::joinPath(DatenPfad, "daten.sic"));
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("alte Reste");
    }
    const qint64 vorher = QFileInfo(farm()).size();
    BetriebReorganisieren(app(), abgebrochen);
    EXPECT_EQ(abgebrochen, 0);
    EXPECT_LT(QFileInfo(farm()).size(), vorher);
    EXPECT_EQ(zeilen(), 100);
    EXPECT_EQ(inhalt(farm()), inhalt(sic()));
    EXPECT_FALSE(QFileInfo::exists(os::joinPath(DatenPfad, "daten.sic")));
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, "Der Betrieb 'Hof.0801' wurde ordnungsgemäß reorganisiert.");
    EXPECT_EQ(driver.lastBox().title, InfoTitel);
    EXPECT_EQ(driver.pointerHistory().front(), pointer::Hourglass);
    EXPECT_EQ(app().screen().mousePointer(), pointer::Default);
}

// A user's full-text or spatial index is written by the compaction after the tables that hold its entries: the
// copy is complete all the same, and takes the farm's place with the user's entries.
TEST_F(ReorganisationTest, AFarmWithAUsersFullTextOrSpatialIndexIsCompactedWithIt)
{
    FremdAendern(farm(), QStringLiteral("CREATE VIRTUAL TABLE EigenerVolltext USING fts5(Notiz); INSERT INTO EigenerVolltext "
                                        "VALUES ('Hecke schneiden'); CREATE VIRTUAL TABLE EigeneOrte USING rtree(Nr, x0, x1); "
                                        "INSERT INTO EigeneOrte VALUES (1, 0, 10)"));
    const QString eigene = EigeneObjekte(farm());
    BetriebReorganisieren(app(), abgebrochen);
    EXPECT_EQ(abgebrochen, 0);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, "Der Betrieb 'Hof.0801' wurde ordnungsgemäß reorganisiert.");
    EXPECT_EQ(EigeneObjekte(farm()), eigene);
    EXPECT_EQ(FremdLesen(farm(), QStringLiteral("SELECT Notiz FROM EigenerVolltext WHERE EigenerVolltext MATCH 'Hecke'")),
              QStringLiteral("Hecke schneiden|\n"));
}

// A journal that the engine does not play back (its header cleared) would lie beside the compacted farm for good,
// and be taken for its own: it goes before the compacted copy takes the farm's place.
TEST_F(ReorganisationTest, NoJournalOfTheOldFarmLiesBesideTheCompactedOne)
{
    QFile journal(os::journalFileOf(farm()));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write(QByteArray(512, '\0') + QByteArray(4096, 'x'));
    journal.close();
    BetriebReorganisieren(app(), abgebrochen);
    EXPECT_EQ(abgebrochen, 0) << driver.lastBox().prompt.toStdString();
    EXPECT_FALSE(QFileInfo::exists(os::journalFileOf(farm())));
    EXPECT_EQ(zeilen(), 100);
    EXPECT_TRUE(Database::isIntact(farm()));
}

// Cut short at any moment, by a crash or a power loss, the reorganisation leaves a whole farm under its name, old
// or compacted: also beside an empty journal (a crash the moment a write had begun it), which the engine passes
// over and which goes alone, never with the farm.
TEST_F(ReorganisationTest, AWholeFarmStandsUnderItsNameAtEveryMoment)
{
    if (const std::string refused = tracingRefused(); !refused.empty())
        GTEST_SKIP() << refused;
    // Pages enough for a compaction that writes its copy in many steps.
    Tabelle ballast{QStringLiteral("Ballast"), {lang("Nummer"), text("Inhalt", 250)}, {}};
    for (int i = 0; i < 300; ++i)
        ballast.zeilen << QList<Variant>{i, QString(250, QLatin1Char('b'))};
    betrieb({ballast});
    DatenbankFreigeben(app());
    ASSERT_TRUE(QFile(os::journalFileOf(farm())).open(QIODevice::WriteOnly));
    const QStringList zeilen = rowsOfEveryTable(farm());
    const FolderSnapshot vorher(DatenPfad);
    int lauf = 0;
    const KilledRuns laeufe = killedAtEveryChange(
        [&] { vorher.restore(); },
        [&] {
            BetriebReorganisieren(app(), abgebrochen);
            if (abgebrochen != 0)
                throw std::runtime_error(driver.lastBox().prompt.toStdString());
        },
        [&] {
            SCOPED_TRACE(testing::Message() << "killed before change " << lauf++);
            try {
                Database::checkIntegrity(farm());
                EXPECT_EQ(rowsOfEveryTable(farm()), zeilen);
            } catch (const RuntimeError& e) {
                ADD_FAILURE() << e.description().toStdString();
            }
        });
    if (!laeufe.refused.empty())
        GTEST_SKIP() << laeufe.refused;
    EXPECT_TRUE(laeufe.ranThrough);
    EXPECT_GE(laeufe.kills, 30);
}

// The compacted farm keeps the file's permissions: a read-only farm stays read-only, also for an administrator,
// and a farm that only its owner may read stays so.
TEST_F(ReorganisationTest, TheFarmKeepsItsPermissions)
{
    // The "user" flags say what the running user may do (an administrator may write anything): not compared.
    const auto dateirechte = [this] {
        return QFile::permissions(farm()) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    };
    for (const QFile::Permissions rechte : {QFile::Permissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther),
                                            QFile::Permissions(QFile::ReadOwner | QFile::WriteOwner)}) {
        SCOPED_TRACE(int(rechte));
        ASSERT_TRUE(QFile::setPermissions(farm(), rechte));
        driver.clearBoxes();
        BetriebReorganisieren(app(), abgebrochen);
        EXPECT_EQ(abgebrochen, 0) << driver.lastBox().prompt.toStdString();
        EXPECT_EQ(dateirechte(), rechte);
    }
}

TEST_F(ReorganisationTest, AFarmFileStillHeldIsNotReplaced)
{
    DataSource offen{QStringLiteral("datOffen")};
    ASSERT_TRUE(DatenOeffnen("Maßnahmen", offen, "Select * from Maßnahmen", "load"));
    const QByteArray vorher = inhalt(farm());
    BetriebReorganisieren(app(), abgebrochen);
    EXPECT_EQ(abgebrochen, 1);
    EXPECT_EQ(inhalt(farm()), vorher);
    ASSERT_EQ(driver.boxCount(), 2);
    EXPECT_TRUE(driver.boxes()[0].prompt.startsWith("Fehler beim Reorganisieren der Datenbank: Hof.0801\nim "
                                                    "Datenpfad: " + DatenPfad + "\n"));
    EXPECT_EQ(driver.boxes()[0].title, InfoTitel);
    EXPECT_EQ(driver.boxes()[1].prompt, "ACHTUNG: Die Reorganisation wurde abgebrochen.");
    EXPECT_EQ(driver.boxes()[1].icon, MsgIcon::Exclamation);
    EXPECT_EQ(app().screen().mousePointer(), pointer::Default);
}

TEST_F(ReorganisationTest, AMissingFarmFileIsReportedAndAbandoned)
{
    BetriebDatei = "Weg.0801";
    BetriebReorganisieren(app(), abgebrochen);
    EXPECT_EQ(abgebrochen, 1);
    EXPECT_EQ(driver.boxCount(), 2);
    EXPECT_FALSE(QFileInfo::exists(farm()));
}

TEST_F(ReorganisationTest, ADamagedFarmEndsTheProgramWithTheMasterDataSetRemembered)
{
    DatenbankFreigeben(app());
    QFile::remove(farm());
    {
        QFile kaputt(farm());
        ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
        kaputt.write(QByteArray(8192, 'k'));
    }
    EXPECT_THROW(BetriebReorganisieren(app(), abgebrochen), ProgrammBeendet);
    EXPECT_EQ(beendet, 1);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt,
              "Die Datenbank des Betriebes Hof.0801 ist beschädigt und kann nicht verwendet werden.");
    EXPECT_EQ(os::readLineFile(folders.programFile("FQ.DAT")).value_or(""), "Stammdaten allgemein.0800");
    EXPECT_EQ(inhalt(farm()), QByteArray(8192, 'k'));
}

TEST_F(ReorganisationTest, AFullDiskShowsTheRuleOnFreeSpace)
{
    for (int nummer : {err::DiskFull, err::DbDiskFull}) {
        driver.clearBoxes();
        ReorganisationsfehlerMelden(app(), RuntimeError(nummer));
        EXPECT_EQ(meldungen(), QStringList({"Ihre Festplatte ist voll.",
                                            "ACHTUNG: Die Reorganisation wurde abgebrochen.",
                                            "Zum Reorganisieren der Datenbank brauchen Sie mindestens so viel "
                                            "freien Festplattenspeicher wie für die Datenbank selbst."}));
        EXPECT_EQ(driver.boxes()[0].title, FehlerTitel);
        EXPECT_EQ(driver.boxes()[2].title, InfoTitel);
    }
}

} // namespace
} // namespace fq::test
