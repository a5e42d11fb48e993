// A signal to the process while a long step of the farm file runs (the backup's reorganisation, the upgrade's
// reading of the whole file and its steps) stops the step at once, with the farm file whole, and ends the program
// in order: the run marked as ended, exit status 0. A kill, which the program cannot answer, leaves the run marked
// as running, also at a first start, which found no marker, and its journal for the next opening. The program
// runs in a process of its own, as a user starts it; the step is made long by a farm of many rows, and once it has
// begun the test's tick holds it until the signal has come, so that the signal always meets the step running.

#include "app/tests/Kleinbildschirm.h"
#include "data/Datenquellen.h"
#include "data/UpgradeKorrekturen.h"
#include "data/UpgradeSchritte.h"
#include "farms/Betriebe.h"
#include "farms/sichern.h"
#include "platform/db/Database.h"
#include "platform/os/EndSignals.h"
#include "platform/os/TextFiles.h"
#include "resources/schema/TemplateBuilder.h"
#include "shell/MDI0.h"
#include "testsupport/FremdeBetriebsdateien.h"
#include "testsupport/Modalansicht.h"
#include "ui/Globals.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <sys/types.h>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

enum class Schritt { Reorganisation, Upgradelesen, Upgradeschritt };

struct LangerSchrittfall {
    const char* name;
    Schritt schritt;
    int signal;
};

void PrintTo(const LangerSchrittfall& fall, std::ostream* os) { *os << fall.name; }

class LangerSchritt : public Kleinbildschirmtest, public ::testing::WithParamInterface<LangerSchrittfall> {};

// Rows enough that the step runs well beyond one tick.
void vieleZeilen(const QString& betrieb)
{
    FremdAendern(betrieb, u"CREATE TABLE EigeneMessungen (Nr INTEGER PRIMARY KEY, Wert TEXT); WITH RECURSIVE n(i) AS "
                          "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000) INSERT INTO EigeneMessungen "
                          "SELECT i, printf('%0100d', i) FROM n"_s);
}

// The step of the upgrade that adds the exact areas to the cropping records and then corrects every record: after
// its first write it reads and writes all of them, so that on a farm of many records its journal stands through many
// ticks. A tick of another step may never meet that step's journal, which lives only for a few writes.
const QString Anbau = u"Anbau"_s;

int Anbauschritt()
{
    for (int schritt = 0; schritt < Anpassungsschritte; ++schritt)
        if (const Datenkorrektur* korrektur = DatenkorrekturVon(schritt); korrektur && korrektur->tabelle == Anbau)
            return schritt;
    return -1;
}

// Inside that step and past its first write. A step stores its version just before its commit, so the end of the
// step before has the same version; its scratch source still holds its own table, and this step binds the source
// to the cropping records only after it has added their fields.
bool AnbauschrittSchreibt(int anbauschritt, const QString& betrieb)
{
    return DatenbankVersion == anbauschritt
        && Hauptdaten().datTemp.RecordSource().endsWith(u" from "_s + Anbau, Qt::CaseInsensitive)
        && QFileInfo::exists(os::journalFileOf(betrieb));
}

constexpr qint64 Anbauzeilen = 100000;

void vieleAnbauzeilen(const QString& betrieb)
{
    FremdAendern(betrieb, u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) INSERT INTO "
                          "Anbau (Jahr, Variante, Teil, teilfläche, kulturbezeichnung) SELECT 2010, 0, 1, i, "
                          "printf('Kultur %d', i) FROM n"_s.arg(Anbauzeilen));
}

// The cropping records as the earliest layout holds them: every one there, none with a field of the step's.
QString Anbauzeilenstand(const QString& betrieb)
{
    return FremdLesen(betrieb, u"SELECT count(*), sum(teilfläche), (SELECT count(*) FROM pragma_table_info('Anbau') "
                               "WHERE name = 'Teilflächeqm') FROM Anbau"_s);
}

TEST_P(LangerSchritt, ASignalStopsTheStepWithTheFarmWholeAndEndsInOrder)
{
    const LangerSchrittfall& fall = GetParam();
    const QString bereit = u"LANGER-SCHRITT-BEREIT\t"_s;
    if (qEnvironmentVariableIsSet("FQ_LANGER_SCHRITT_IM_KIND")) {
        // As the program's main() ends the process.
        Dienste().prozessBeenden = [] { std::exit(Endstatus); };
        prepareFirstStart();
        // The first start takes the program folder as its data folder when the sample farm lies there.
        const QString betrieb = QFileInfo::exists(programFile(u"Demobetrieb.0801"_s))
                                    ? programFile(u"Demobetrieb.0801"_s)
                                    : os::joinPath(folders.dataDir(), u"Demobetrieb.0801"_s);
        if (fall.schritt != Schritt::Reorganisation) {
            // A farm of the earliest layout, which the start's opening brings up to date.
            QFile::remove(betrieb);
            const auto katalog = schema::SchemaCatalogue::load(schema::SchemaCatalogue::builtInFolder());
            const auto zeilen = schema::BuiltinRows::load(
                schema::SchemaCatalogue::builtInFolder() + u"/builtin-rows.tsv"_s, katalog);
            schema::writeDatabase(katalog, &zeilen, 0, betrieb);
        }
        vieleZeilen(betrieb);
        if (fall.schritt == Schritt::Upgradeschritt)
            vieleAnbauzeilen(betrieb);
        // The first tick of the step (for the upgrade's step, of the step over the cropping records once it
        // writes) tells the test, which may then send its signal; the tick waits for it, so that the signal meets
        // the step still running.
        const int anbauschritt = Anbauschritt();
        bool gemeldet = false;
        auto voriger = std::make_shared<std::function<void()>>();
        *voriger = LongStep::setTick([&, voriger] {
            if (*voriger)
                (*voriger)();
            if (gemeldet || (fall.schritt == Schritt::Upgradeschritt && !AnbauschrittSchreibt(anbauschritt, betrieb)))
                return;
            gemeldet = true;
            std::cout << (bereit + QStringList{ProgrammPfad, folders.dataDir(), folders.configDir(), betrieb}.join(u'\t'))
                             .toStdString()
                      << std::endl;
            const QDeadlineTimer frist(60000);
            while (!os::EndSignals::pending() && !frist.hasExpired())
                QThread::msleep(1);
        });
        QTimer antworter;
        bool gesichert = false;
        if (fall.schritt == Schritt::Reorganisation) {
            ASSERT_TRUE(starten());
            antworter.setInterval(10);
            QObject::connect(&antworter, &QTimer::timeout, [&] {
                // The backup from the farm window, into a folder of its own.
                if (auto* f = view.app().loadedForm<Betriebe>(); f && f->visible() && !gesichert) {
                    gesichert = true;
                    QTimer::singleShot(0, [&, f] { view.app().input().click(f->cmdsichern); });
                } else if (auto* s = view.app().loadedForm<sichern>(); s && s->visible() && !s->txtpfad.text().isEmpty()) {
                    antworter.stop();
                    QTimer::singleShot(0, [&, s] { view.app().input().click(s->cmdOK); });
                } else if (s && s->visible()) {
                    view.app().input().editText(s->txtpfad, folders.configDir());
                }
            });
            antworter.start();
            QTimer::singleShot(0, [&] { view.app().input().clickTool(view.app().form<MDI0>().mnu, u"mnueingabebetrieb"_s); });
        } else {
            starten();
        }
        EXPECT_FALSE(QTest::qWaitFor([] { return false; }, 60000));
        FAIL() << "the program did not end";
    }

    const Kindlauf kind({{u"FQ_LANGER_SCHRITT_IM_KIND"_s, u"1"_s}}, bereit);
    const QStringList& ordner = kind.ordner();
    ASSERT_EQ(ordner.size(), 4) << kind.ausgabe();
    const QString betrieb = ordner[3];
    const QByteArray vorher = os::readWholeFile(betrieb);
    ASSERT_TRUE(kind.signalSenden(fall.signal));
    if (fall.signal == SIGKILL) {
        // An end the program cannot see: the run marker set before the step tells the next start of it, and the
        // step's journal stays, which the next opening plays back (or passes over, when the step had not yet
        // written into the file itself).
        ASSERT_TRUE(kind.prozess().waitForFinished(120000)) << kind.ausgabe();
        EXPECT_EQ(os::readLineFile(os::joinPath(ordner[0], u"Status.dat"_s)).value_or(u"<fehlt>"_s), u"1"_s);
        EXPECT_TRUE(QFileInfo::exists(os::journalFileOf(betrieb))) << "the step was writing";
        Database::rollBackUnfinishedWrite(betrieb);
    } else {
        GeordnetesEndeErwarten(kind.prozess(), kind.gelesen(), ordner[0]);
        EXPECT_FALSE(QFileInfo::exists(os::journalFileOf(betrieb))) << "nothing half written";
        EXPECT_FALSE(QFileInfo::exists(os::joinPath(ordner[1], u"DATEN.SIC"_s))) << "the copy begun is gone";
    }
    EXPECT_TRUE(Database::isIntact(betrieb));
    EXPECT_EQ(FremdLesen(betrieb, u"SELECT count(*), max(Nr) FROM EigeneMessungen"_s), u"300000|300000|\n"_s);
    if (fall.schritt == Schritt::Upgradeschritt) {
        // The step that ran is undone; the steps before it stay, and the next opening goes on from there.
        EXPECT_EQ(FremdLesen(betrieb, u"SELECT datenbankversion3 FROM System"_s), u"%1|\n"_s.arg(Anbauschritt()));
        EXPECT_EQ(Anbauzeilenstand(betrieb), u"%1|%2|0|\n"_s.arg(Anbauzeilen).arg(Anbauzeilen * (Anbauzeilen + 1) / 2));
    } else {
        EXPECT_EQ(os::readWholeFile(betrieb), vorher) << "the farm file is as it was";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Schritte, LangerSchritt,
    ::testing::Values(LangerSchrittfall{"ReorganisationSigterm", Schritt::Reorganisation, SIGTERM},
                      LangerSchrittfall{"ReorganisationSighup", Schritt::Reorganisation, SIGHUP},
                      LangerSchrittfall{"UpgradelesenSigint", Schritt::Upgradelesen, SIGINT},
                      LangerSchrittfall{"UpgradeschrittSigterm", Schritt::Upgradeschritt, SIGTERM},
                      LangerSchrittfall{"UpgradeschrittSigkill", Schritt::Upgradeschritt, SIGKILL}),
    [](const ::testing::TestParamInfo<LangerSchrittfall>& info) { return std::string(info.param.name); });

} // namespace
} // namespace fq::test
