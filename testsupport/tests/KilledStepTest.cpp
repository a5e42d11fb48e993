// The runs that kill a traced step at each of its changes: where the system lets a child be traced they kill it
// before each change; where it refuses (here a seccomp filter that answers ptrace with EPERM, as a container's
// profile does, or one that kills the caller of ptrace, as a stricter profile does) the probe says why, and the
// tests that need the runs skip with that reason instead of failing.

#include "testsupport/KilledStep.h"
#include "testsupport/OtherProcess.h"
#include "testsupport/TempFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fq::test {
namespace {

using namespace std::chrono_literals;

// From now on this process and its children meet `action` at every ptrace call. Async-signal-safe: it also runs
// between a fork and an exec.
bool filterPtrace(__u32 action)
{
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_ptrace, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, action),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
        && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter, 0, 0) == 0;
}

// EPERM for every ptrace call, as a container's profile answers it.
bool refusePtrace()
{
    return filterPtrace(SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA));
}

// The caller of ptrace killed (SIGSYS), as a stricter profile does.
bool killAtPtrace()
{
    return filterPtrace(SECCOMP_RET_KILL_PROCESS);
}

// What the probe says in a child whose ptrace `filter` meets; "" where the filter itself is refused.
std::optional<QString> probeWith(bool (*filter)())
{
    return answerInChild([filter] { return filter() ? QString::fromStdString(tracingRefused()) : QString(); }, 60s);
}

std::optional<QString> probeWithPtraceRefused()
{
    return probeWith(refusePtrace);
}

std::string refusedBecause(const std::string& refusal)
{
    return "a step is killed at each change in a traced child, and this system refuses that (" + refusal + ")";
}

// The probe's words where ptrace is answered with EPERM, in the language of the C library's messages.
std::string refusedPtrace()
{
    return refusedBecause("PTRACE_TRACEME: " + std::string(std::strerror(EPERM)));
}

// The probe's words where the system kills the caller of ptrace.
std::string killedAtPtrace()
{
    return refusedBecause("PTRACE_TRACEME: " + std::string(KilledBySystem) + " (" + ::strsignal(SIGSYS) + ")");
}

// A system that kills the caller of ptrace lets no filter of a test answer it with EPERM: a test of that answer
// skips there, with the reason.
#define FQ_SKIP_WHERE_PTRACE_KILLS(said)                                                                         \
    if ((said).contains(QLatin1String(KilledBySystem)))                                                           \
    GTEST_SKIP() << (said).toStdString()

TEST(KilledStep, WherePtraceIsRefusedTheProbeSaysSoWithTheRefusedCall)
{
    const std::optional<QString> said = probeWithPtraceRefused();
    ASSERT_TRUE(said) << "the child answered";
    if (said->isEmpty())
        GTEST_SKIP() << "this system refuses a seccomp filter";
    FQ_SKIP_WHERE_PTRACE_KILLS(*said);
    EXPECT_EQ(said->toStdString(), refusedPtrace());
}

TEST(KilledStep, WherePtraceKillsTheProbeSaysSoWithTheCallItDiedAt)
{
    const std::optional<QString> said = probeWith(killAtPtrace);
    ASSERT_TRUE(said) << "the child answered";
    if (said->isEmpty())
        GTEST_SKIP() << "this system refuses a seccomp filter";
    EXPECT_EQ(said->toStdString(), killedAtPtrace());
}

// The probe lets the runs pass, and a later run is refused its tracing: the runs stop there and keep why.
TEST(KilledStep, ARunRefusedItsTracingAfterTheProbeKeepsTheReason)
{
    if (const std::string refused = tracingRefused(); !refused.empty())
        GTEST_SKIP() << refused;
    using Filter = bool (*)();
    for (const auto& [filter, reason] : {std::pair<Filter, std::string>{refusePtrace, refusedPtrace()},
                                         std::pair<Filter, std::string>{killAtPtrace, killedAtPtrace()}}) {
        SCOPED_TRACE(reason);
        // In a child of its own: the filter stays on the process it is put on.
        const std::optional<QString> said = answerInChild(
            [filter] {
                int runs = 0;
                const KilledRuns result = killedAtEveryChange(
                    [&] {
                        if (runs++ == 1 && !filter())
                            ::_exit(3);
                    },
                    [] {
                        (void)!::write(-1, nullptr, 0);
                        (void)!::write(-1, nullptr, 0);
                    },
                    [] {});
                return QStringLiteral("%1 %2 %3").arg(result.kills).arg(result.ranThrough).arg(
                    QString::fromStdString(result.refused));
            },
            60s);
        ASSERT_TRUE(said) << "the child answered";
        EXPECT_EQ(said->toStdString(), "1 0 " + reason);
    }
}

// Where the probe finds tracing, the runs kill a step before each of its three changes (a file made, written,
// renamed) and then let it run through; the states between are all there are.
TEST(KilledStep, WhereTheProbeFindsTracingAStepIsKilledBeforeEachOfItsChanges)
{
    if (const std::string refused = tracingRefused(); !refused.empty())
        GTEST_SKIP() << refused;
    TempFolders temp;
    const QByteArray made = QFile::encodeName(temp.dataFile(QStringLiteral("neu")));
    const QByteArray renamed = QFile::encodeName(temp.dataFile(QStringLiteral("fertig")));
    QStringList states;
    const KilledRuns runs = killedAtEveryChange(
        [&] {
            QFile::remove(QString::fromLocal8Bit(made));
            QFile::remove(QString::fromLocal8Bit(renamed));
        },
        [&] {
            const int file = ::open(made.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (file < 0 || ::write(file, "x", 1) != 1 || ::close(file) != 0
                || ::rename(made.constData(), renamed.constData()) != 0)
                throw 1;
        },
        [&] {
            QStringList files;
            for (const QFileInfo& file : QDir(temp.dataDir()).entryInfoList(QDir::Files))
                files << QStringLiteral("%1 %2").arg(file.fileName()).arg(file.size());
            states << files.join(QStringLiteral(", "));
        });
    EXPECT_EQ(runs.kills, 3);
    EXPECT_TRUE(runs.ranThrough);
    EXPECT_EQ(states, (QStringList{QString(), QStringLiteral("neu 0"), QStringLiteral("neu 1"),
                                   QStringLiteral("fertig 1")}));
}

// The tests that kill a traced step, run as the suite runs them but with ptrace refused: each skips with the
// reason, and its executable ends with success.
struct Case {
    const char* executable;
    const char* test;
};

// Runs the test `c` as the suite runs it but with `filter` on ptrace, and finds it skipped with `reason`.
void skipsWith(const Case& c, bool (*filter)(), const std::string& reason)
{
    SCOPED_TRACE(c.test);
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.setChildProcessModifier([filter] {
        if (!filter())
            ::_exit(126);
    });
    run.start(QDir(buildDir()).filePath(QString::fromLatin1(c.executable)),
              {QStringLiteral("--gtest_filter=") + QString::fromLatin1(c.test)});
    ASSERT_TRUE(run.waitForFinished(300000)) << "the run ended within five minutes";
    const std::string output = run.readAll().toStdString();
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0) << output;
    EXPECT_NE(output.find("[==========] 1 test from 1 test suite ran."), std::string::npos) << output;
    EXPECT_NE(output.find(std::string("[  SKIPPED ] ") + c.test), std::string::npos) << output;
    EXPECT_NE(output.find(reason), std::string::npos) << output;
}

const Case killTests[] = {
    {"data/fq_data_tests", "ReorganisationTest.AWholeFarmStandsUnderItsNameAtEveryMoment"},
    {"farms/fq_farms_tests", "SicherungTest.AWholeFarmStandsUnderItsNameAtEveryMomentOfARestore"},
};

TEST(KilledStep, TheTestsThatKillATracedStepSkipWherePtraceIsRefused)
{
    const std::optional<QString> said = probeWithPtraceRefused();
    ASSERT_TRUE(said) << "the child answered";
    if (said->isEmpty())
        GTEST_SKIP() << "this system refuses a seccomp filter";
    FQ_SKIP_WHERE_PTRACE_KILLS(*said);
    for (const Case& c : killTests)
        skipsWith(c, refusePtrace, refusedPtrace());
}

// Where the system kills the caller of ptrace, the kill tests skip, and so do the tests above of an EPERM answer,
// which no filter of theirs can give there.
TEST(KilledStep, WherePtraceKillsTheTestsOfTracingSkipWithTheReason)
{
    const std::optional<QString> said = probeWith(killAtPtrace);
    ASSERT_TRUE(said) << "the child answered";
    if (said->isEmpty())
        GTEST_SKIP() << "this system refuses a seccomp filter";
    for (const Case& c : killTests)
        skipsWith(c, killAtPtrace, killedAtPtrace());
    for (const char* test : {"KilledStep.WherePtraceIsRefusedTheProbeSaysSoWithTheRefusedCall",
                             "KilledStep.TheTestsThatKillATracedStepSkipWherePtraceIsRefused"})
        skipsWith({"testsupport/fq_testsupport_tests", test}, killAtPtrace, killedAtPtrace());
}

} // namespace
} // namespace fq::test
