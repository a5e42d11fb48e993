// The shipped sample farm is what the stamp the build lays beside it says: the check accepts it and it lacks nothing
// of the catalogue, which is what its first copy in a program folder carries. The copy of its very bytes carries both
// findings through a write of rows and into later runs; a byte changed in the shipped farm or in the copy, a missing
// stamp or a change of the copy's schema or version record carries nothing, and the farm is checked in full.

#include "DatenTestSupport.h"

#include "data/Beispielstempel.h"
#include "data/Betriebsdatei.h"
#include "data/Datenpfad.h"
#include "data/UpgradeSchritte.h"
#include "platform/os/ProgramFolder.h"
#include "platform/os/Settings.h"
#include "testsupport/FremdeBetriebsdateien.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

namespace fq::test {
namespace {

QString geliefertesBeispiel()
{
    return buildDir() + QStringLiteral("/resources/Demobetrieb.0801");
}

void zeitSetzen(const QString& datei, const QDateTime& zeit)
{
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(zeit, QFileDevice::FileModificationTime));
}

// One byte of the file turned, far inside it (a page of rows), its time of modification kept.
void byteDrehen(const QString& datei)
{
    const QDateTime zeit = QFileInfo(datei).lastModified();
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 stelle = f.size() / 2;
    ASSERT_TRUE(f.seek(stelle));
    const char alt = f.read(1).at(0);
    ASSERT_TRUE(f.seek(stelle));
    ASSERT_EQ(f.write(QByteArray(1, char(alt ^ 0x01))), 1);
    f.close();
    zeitSetzen(datei, zeit);
}

// Whether the settings folder keeps, for a later run, that the copy at `pfad` carries the findings.
bool fuerSpaetereLaeufe(const QString& pfad)
{
    const QString datei = os::joinPath(QFileInfo(os::settingsFile(os::applicationTitle())).path(),
                                       QStringLiteral("Betriebsbefunde"));
    const QByteArray ort = ":getragen\t" + QFileInfo(pfad).absoluteFilePath().toUtf8().toHex() + '\t';
    return QFile::exists(datei) && os::readWholeFile(datei).contains(ort);
}

class BeispielbetriebTest : public DatenTest {
public:
    // The shipped sample farm and its stamp in a resource folder of the test's own, their time a day back, as an
    // installation's is; the program folder's copy as the filling makes it.
    BeispielbetriebTest()
    {
        geliefert = QDir(ressourcen.path()).filePath(QStringLiteral("Demobetrieb.0801"));
        os::copyFile(geliefertesBeispiel(), geliefert);
        os::copyFile(buildDir() + QStringLiteral("/resources/.sample-farm"), stempel());
        zeitSetzen(geliefert, QDateTime::currentDateTime().addDays(-1));
    }
    QString stempel() const { return QDir(ressourcen.path()).filePath(QStringLiteral(".sample-farm")); }
    // Each case's copy at a place of its own: what this run carries stays with the place.
    void kopieren(const char* fall)
    {
        kopie = os::joinPath(ProgrammPfad, QString::fromUtf8(fall) + QStringLiteral(".0801"));
        os::copyFile(geliefert, kopie, os::CopyTime::Source);
    }

    QTemporaryDir ressourcen;
    QString geliefert, kopie;
};

TEST_F(BeispielbetriebTest, TheShippedSampleFarmIsAFarmThatLacksNothingAndItsStampIsItsHash)
{
    const QByteArray bytes = os::readWholeFile(geliefertesBeispiel());
    EXPECT_EQ(os::readWholeFile(buildDir() + QStringLiteral("/resources/.sample-farm")),
              BeispielbetriebStempel(bytes));
    // Checked in full: no finding of an earlier run in the test's settings folder, none carried to this place.
    BetriebDatei = QStringLiteral("Hof.0801");
    os::copyFile(geliefertesBeispiel(), Betriebspfad());
    ASSERT_FALSE(BefundGetragen(Betriebspfad()));
    ASSERT_FALSE(Befundstand(Betriebspfad()).gemerkt(Befund::Angenommen));
    EXPECT_EQ(BetriebsdateiMangel(Betriebspfad()), QString());
    EXPECT_FALSE(ErgaenzungenFehlen());
}

TEST_F(BeispielbetriebTest, OnlyACopyOfTheStampedBytesCarriesTheFindings)
{
    const struct {
        const char* name;
        std::function<void(BeispielbetriebTest&)> vorher;
        std::function<void(BeispielbetriebTest&)> danach;
        bool getragen;
    } faelle[] = {
        {"the copy as shipped", {}, {}, true},
        {"a byte turned in the shipped farm", [](BeispielbetriebTest& t) { byteDrehen(t.geliefert); }, {}, false},
        {"a byte turned in the copy", {}, [](BeispielbetriebTest& t) { byteDrehen(t.kopie); }, false},
        {"no stamp beside the shipped farm", [](BeispielbetriebTest& t) { QFile::remove(t.stempel()); }, {}, false},
        {"an empty stamp", [](BeispielbetriebTest& t) { os::writeFileAtomically(t.stempel(), QByteArray()); }, {},
         false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QByteArray geliefertVorher = os::readWholeFile(geliefert);
        const QByteArray stempelVorher = os::readWholeFile(stempel());
        if (fall.vorher)
            fall.vorher(*this);
        kopieren(fall.name);
        if (fall.danach)
            fall.danach(*this);

        BeispielbetriebBefundeGeben(kopie, geliefert);

        EXPECT_EQ(BefundGetragen(kopie), fall.getragen);
        EXPECT_EQ(fuerSpaetereLaeufe(kopie), fall.getragen);
        os::writeFileAtomically(geliefert, geliefertVorher);
        zeitSetzen(geliefert, QDateTime::currentDateTime().addDays(-1));
        os::writeFileAtomically(stempel(), stempelVorher);
        QFile::remove(kopie);
    }
}

// The names the sample farm is given in the program's language are rows: the findings go with the copy through
// them, into later runs too (the state the write left is not kept: the file changed just now). A change of its
// schema or of its version record ends them, and so does the same file at another place.
TEST_F(BeispielbetriebTest, TheFindingsGoThroughAWriteOfRowsButNotThroughAChangeOfTheSchema)
{
    const struct {
        const char* name;
        QString sql;
        bool getragen;
    } faelle[] = {
        {"a crop's name", QStringLiteral("UPDATE Kulturen SET bezeichnung = bezeichnung || ' (neu)'"), true},
        {"many rows more", QStringLiteral("INSERT INTO Kulturen (bezeichnung) SELECT bezeichnung || ' 2' FROM Kulturen"), true},
        {"an index", QStringLiteral("CREATE INDEX neu ON Kulturen (bezeichnung)"), false},
        {"the version record", QStringLiteral("UPDATE System SET datenbankversion3 = datenbankversion3 - 1"), false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        kopieren(fall.name);
        BeispielbetriebBefundeGeben(kopie, geliefert);
        ASSERT_TRUE(BefundGetragen(kopie));
        FremdAendern(kopie, fall.sql);
        EXPECT_EQ(BefundGetragen(kopie), fall.getragen);
        EXPECT_FALSE(Befundstand(kopie).gemerkt(Befund::Angenommen));
        const QString anderswo = os::joinPath(DatenPfad, QStringLiteral("Anderswo.0801"));
        os::copyFile(kopie, anderswo);
        EXPECT_FALSE(BefundGetragen(anderswo));
        QFile::remove(anderswo);
        QFile::remove(kopie);
    }
}

} // namespace
} // namespace fq::test
