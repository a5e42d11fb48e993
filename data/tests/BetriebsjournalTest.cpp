#include "DatenTestSupport.h"

#include "data/Betriebsdatei.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/db/Connection.h"
#include "testsupport/FremdeBetriebsdateien.h"
#include "testsupport/KilledWriter.h"
#include "testsupport/OtherProcess.h"
#include "testsupport/ReadOnlyFolder.h"

#include <QFile>

#include <sys/stat.h>

namespace fq::test {
namespace {

bool daliegt(const QString& pfad)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(pfad).constData(), &st) == 0;
}

// The farm "Hof" with rows on more pages than the killed writer's cache holds.
class BetriebsjournalTest : public DatenTest {
protected:
    BetriebsjournalTest()
    {
        Tabelle t{QStringLiteral("Maßnahmen"), {lang("Nummer"), text("Notiz", 200)}, {}};
        for (int i = 0; i < 300; ++i)
            t.zeilen << QList<Variant>{i, QString(150, QLatin1Char('x'))};
        betrieb({t});
        DatenbankFreigeben(app());
        vorher = os::readWholeFile(hof());
    }

    QString hof() const { return os::joinPath(DatenPfad, BetriebDatei); }
    QString journal() const { return os::journalFileOf(hof()); }

    // A write another program finished on the farm in the journal mode `modus`, which keeps the journal after it.
    void fremdGeschrieben(const char* modus)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(hof().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        const QByteArray schreiben = QByteArray("PRAGMA journal_mode = ") + modus
                                   + "; CREATE TABLE IF NOT EXISTS Fremd (Wert INTEGER); INSERT INTO Fremd VALUES (1)";
        EXPECT_EQ(sqlite3_exec(db, schreiben.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close_v2(db);
        ASSERT_TRUE(QFile::exists(journal()));
        vorher = os::readWholeFile(hof());
    }

    // Both steps on the farm at `pfad`, its journal settled alone and its delete, are refused: `fehler` looks at
    // the refusal, `bleibt` at what each must leave as it was.
    static void beideVerweigert(const QString& pfad, const std::function<void(const RuntimeError&)>& fehler,
                                const std::function<void()>& bleibt)
    {
        for (const auto& schritt : std::initializer_list<std::function<void()>>{
                 [&] { BetriebsjournalErledigen(pfad); }, [&] { BetriebsdateiLoeschen(pfad); }}) {
            try {
                schritt();
                ADD_FAILURE() << "not refused";
            } catch (const RuntimeError& e) {
                fehler(e);
            }
            bleibt();
        }
    }

    QByteArray vorher;
};

// Before a file is put under a farm's name or the farm removed, the journal beside the old farm goes: played back
// into the farm where it can be, so that the farm is whole up to the moment it goes; one the engine passes over
// goes alone, the farm staying byte for byte until the step replaces it. Nothing that may not be replaced is
// touched.
TEST_F(BetriebsjournalTest, TheJournalIsPlayedBackOrGoesWithItsFarm)
{
    const struct Fall {
        const char* lage;
        std::function<void()> herrichten;
        bool betriebBleibt;   // as it was before the killed write
    } faelle[] = {
        {"no journal", [] {}, true},
        {"an unfinished write", [&] { ASSERT_TRUE(killedInsideWrite(hof())); }, true},
        {"a journal whose farm is gone",
         [&] {
             ASSERT_TRUE(killedInsideWrite(hof()));
             ASSERT_TRUE(QFile::remove(hof()));
         },
         false},
        // Journals the engine passes over and would leave for good, beside a farm its last finished write left
        // whole: the journal goes, the farm stays.
        {"a journal whose header is zero, as the PERSIST mode keeps it", [&] { fremdGeschrieben("PERSIST"); }, true},
        {"a journal cut to nothing, as the TRUNCATE mode keeps it", [&] { fremdGeschrieben("TRUNCATE"); }, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.lage);
        if (!QFile::exists(hof()))
            os::writeFileAtomically(hof(), vorher);
        fall.herrichten();
        try {
            BetriebsjournalErledigen(hof());
        } catch (const RuntimeError& e) {
            ADD_FAILURE() << e.description().toStdString();
        }
        EXPECT_FALSE(daliegt(journal()));
        EXPECT_EQ(daliegt(hof()), fall.betriebBleibt);
        if (fall.betriebBleibt && daliegt(hof()))
            EXPECT_EQ(os::readWholeFile(hof()), vorher);
    }
}

// The journal of a write still going on in another connection is that writer's own: the step is refused as one
// on a farm in use, and the farm and the journal stay.
TEST_F(BetriebsjournalTest, TheJournalOfAWriteStillGoingOnStays)
{
    OtherProcess schreiber([&] {
        auto* db = new Database(Database::open(hof(), OpenOptions{.separateConnection = true}));
        db->beginTrans();
        db->connection()->exec(QStringLiteral("DELETE FROM Maßnahmen WHERE Nummer < 10"), DbOperation::Delete);
    });
    ASSERT_TRUE(schreiber.started());
    ASSERT_TRUE(daliegt(journal()));
    const QByteArray offen = os::readWholeFile(journal());
    beideVerweigert(
        hof(), [](const RuntimeError& e) { EXPECT_EQ(e.number(), err::DbFileInUse) << e.description().toStdString(); },
        [&] {
            EXPECT_EQ(os::readWholeFile(journal()), offen);
            EXPECT_EQ(os::readWholeFile(hof()), vorher);
        });
}

// Anything but a plain file at the journal's name is never opened (a pipe would wait for ever) nor removed: the
// step is refused with the message that names it, and the farm stays.
TEST_F(BetriebsjournalTest, AnOddFileAtTheJournalsNameRefusesTheStep)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(journal()).constData(), 0600), 0);
    beideVerweigert(
        hof(),
        [&](const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::PathFileAccessError);
            EXPECT_TRUE(e.description().contains(journal())) << e.description().toStdString();
        },
        [&] {
            struct stat st {};
            EXPECT_TRUE(::lstat(QFile::encodeName(journal()).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
            EXPECT_EQ(os::readWholeFile(hof()), vorher);
        });
}

// A journal that can be neither played back nor removed refuses the step with a message that says so, and
// nothing is replaced or removed: the farm and its journal stay as they were for an opening that can write.
TEST_F(BetriebsjournalTest, AJournalThatCannotBeRemovedRefusesTheStepAndChangesNothing)
{
    ASSERT_TRUE(killedInsideWrite(hof()));
    ReadOnlyFolder ordner;
    if (!ordner.ready())
        GTEST_SKIP() << "root needs a file system of its own for a folder it cannot write in";
    const QString kopie = ordner.filePath(QStringLiteral("Hof.0801"));
    ASSERT_TRUE(QFile::copy(hof(), kopie));
    ASSERT_TRUE(QFile::copy(journal(), os::journalFileOf(kopie)));
    ASSERT_TRUE(ordner.protect());
    beideVerweigert(
        kopie,
        [&](const RuntimeError& e) {
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("Das Journal ") + os::journalFileOf(kopie)
                                                   + QStringLiteral(" einer abgebrochenen Änderung")))
                << e.description().toStdString();
        },
        [&] {
            EXPECT_EQ(os::readWholeFile(os::journalFileOf(kopie)), os::readWholeFile(journal()));
            EXPECT_TRUE(QFile::exists(kopie));
        });
}

// A file from elsewhere beside the journal of a write cut short is judged as the journal's playback leaves it, and
// played back only once it is accepted: a file the check refuses stays byte for byte, its journal with it, and
// nothing else comes into its folder.
TEST_F(BetriebsjournalTest, AFileBesideAHotJournalIsJudgedWithoutPlayingItBackUnlessAccepted)
{
    const auto vorlage = [](const QString& pfad) {
        os::copyFile(EingebauteVorlage(), pfad);
        QFile(pfad).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    };
    const struct {
        const char* name;
        std::function<void(const QString&)> anlegen;
        QString grund;
    } faelle[] = {
        {"no farm", [](const QString&) {}, QStringLiteral("Die Datei ist keine Betriebsdatenbank: die Tabelle 'System' fehlt.")},
        {"a farm with a trigger",
         [&](const QString& pfad) {
             vorlage(pfad);
             FremdAendern(pfad, QStringLiteral("CREATE TRIGGER fremd AFTER UPDATE ON Allgemein BEGIN SELECT 1; END"));
         },
         QStringLiteral("sie enthält den Trigger 'fremd'")},
        {"a farm", vorlage, QString()},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fall.anlegen(hof());
        const QStringList zeilen = rowsOfEveryTable(hof());
        ASSERT_TRUE(killedInsideWrite(hof()));
        ASSERT_TRUE(Database::hasHotJournal(hof()));
        const QByteArray datei = os::readWholeFile(hof());
        const QByteArray journalInhalt = os::readWholeFile(journal());
        const QStringList ordner = Ordnerinhalt(DatenPfad);
        const QString mangel = BetriebsdateiMangel(hof());
        EXPECT_EQ(os::readWholeFile(hof()), datei);
        EXPECT_EQ(os::readWholeFile(journal()), journalInhalt);
        EXPECT_EQ(Ordnerinhalt(DatenPfad), ordner);
        if (fall.grund.isEmpty()) {
            EXPECT_EQ(mangel, QString());
            // The opening that follows plays it back.
            EXPECT_EQ(rowsOfEveryTable(hof()), zeilen);
        } else {
            EXPECT_TRUE(mangel.contains(fall.grund)) << mangel.toStdString();
        }
        BetriebsdateiLoeschen(hof());
    }
}

// A file from elsewhere that another tool switched to write-ahead logging: every opening of it, a read-only one
// too, makes its "-wal" and "-shm" beside it, so it is judged on a copy: a file the check refuses stays byte for
// byte with nothing beside it, and one it accepts opens as a farm.
TEST_F(BetriebsjournalTest, AFileOfWriteAheadLoggingIsJudgedWithNothingMadeBesideIt)
{
    const struct {
        const char* name;
        std::function<void(const QString&)> anlegen;
        QString grund;
    } faelle[] = {
        {"no farm", [](const QString&) {}, QStringLiteral("Die Datei ist keine Betriebsdatenbank: die Tabelle 'System' fehlt.")},
        {"a farm",
         [](const QString& pfad) {
             os::copyFile(EingebauteVorlage(), pfad);
             QFile(pfad).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
         },
         QString()},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fall.anlegen(hof());
        FremdAendern(hof(), QStringLiteral("PRAGMA journal_mode = WAL"));
        const QByteArray datei = os::readWholeFile(hof());
        ASSERT_EQ(datei.at(18), 2) << "write-ahead logging";
        const QStringList ordner = Ordnerinhalt(DatenPfad);
        const QString mangel = BetriebsdateiMangel(hof());
        EXPECT_EQ(os::readWholeFile(hof()), datei);
        EXPECT_EQ(Ordnerinhalt(DatenPfad), ordner);
        if (fall.grund.isEmpty())
            EXPECT_EQ(mangel, QString());
        else
            EXPECT_TRUE(mangel.contains(fall.grund)) << mangel.toStdString();
        BetriebsdateiLoeschen(hof());
    }
}

} // namespace
} // namespace fq::test
