// The runs that kill a traced step at each of its changes: where the system lets a child be traced they kill it
// before each change; where it refuses (here a seccomp filter that answers ptrace with EPERM, as a container's
// profile does) the probe says why, and the tests that need the runs skip with that reason instead of failing.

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
#include <chrono>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fq::test {
namespace {

using namespace std::chrono_literals;

// From now on this process and its children get EPERM for every ptrace call. Async-signal-safe: it also runs
// between a fork and an exec.
bool refusePtrace()
{
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_ptrace, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
        && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter, 0, 0) == 0;
}

// What the probe says in a child that ptrace is refused to; "" where the filter itself is refused.
std::optional<QString> probeWithPtraceRefused()
{
    return answerInChild([] { return refusePtrace() ? QString::fromStdString(tracingRefused()) : QString(); }, 60s);
}

// The probe's words where ptrace is answered with EPERM, in the language of the C library's messages.
std::string refusedPtrace()
{
    return "a step is killed at each change in a traced child, and this system refuses that (PTRACE_TRACEME: "
        + std::string(std::strerror(EPERM)) + ")";
}

TEST(KilledStep, WherePtraceIsRefusedTheProbeSaysSoWithTheRefusedCall)
{
    const std::optional<QString> said = probeWithPtraceRefused();
    ASSERT_TRUE(said) << "the child answered";
    if (said->isEmpty())
        GTEST_SKIP() << "this system refuses a seccomp filter";
    EXPECT_EQ(said->toStdString(), refusedPtrace());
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
TEST(KilledStep, TheTestsThatKillATracedStepSkipWherePtraceIsRefused)
{
    const std::optional<QString> said = probeWithPtraceRefused();
    ASSERT_TRUE(said) << "the child answered";
    if (said->isEmpty())
        GTEST_SKIP() << "this system refuses a seccomp filter";
    struct Case {
        const char* executable;
        const char* test;
    };
    for (const Case c : {Case{"data/fq_data_tests", "ReorganisationTest.AWholeFarmStandsUnderItsNameAtEveryMoment"},
                         Case{"farms/fq_farms_tests",
                              "SicherungTest.AWholeFarmStandsUnderItsNameAtEveryMomentOfARestore"}}) {
        SCOPED_TRACE(c.test);
        QProcess run;
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.setChildProcessModifier([] {
            if (!refusePtrace())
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
        EXPECT_NE(output.find(refusedPtrace()), std::string::npos) << output;
    }
}

} // namespace
} // namespace fq::test
