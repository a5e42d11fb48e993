#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <string>

namespace fq::test {

// What a crash or a power loss may leave of `step` at any moment, found moment by moment: `step` runs in a child
// process, traced, and is killed (SIGKILL) just before its first call that changes the file system (a name made,
// removed or renamed; a file written, cut or synced), in the next run just before its second, and so on, until
// a run gets through to its end. Before each run `prepare` lays out the files afresh; after each, `afterRun` looks
// at what it left. Between two such calls the files are as they are while the child runs on, so these are all
// the states it passes through, and the runs are the same whatever the machine's load.
struct KilledRuns {
    int kills = 0;
    bool ranThrough = false;   // the last run ended on its own, `step` without an exception
    // Where the system refused the last run its tracing (the probe let it pass, a later run not), why, in the
    // words of tracingRefused; the runs then stop there, and a test skips with it.
    std::string refused;
};
KilledRuns killedAtEveryChange(const std::function<void()>& prepare, const std::function<void()>& step,
                               const std::function<void()>& afterRun);

// Why killedAtEveryChange cannot run here, found by trying it on a step of one change: a system may refuse a child
// its tracing (ptrace), its seccomp filter or the tracer's look at a stopped call (a container's seccomp profile,
// kernel.yama.ptrace_scope 3, an older kernel). Empty where it runs; a test that needs it skips with the reason.
std::string tracingRefused();

// In a refusal, the words for a child the system killed at a call of its tracing instead of refusing the call (a
// seccomp profile that kills on ptrace): "(PTRACE_TRACEME: killed by the system (Bad system call))".
inline constexpr const char* KilledBySystem = "killed by the system";

// The plain files of a folder, hidden ones too, as they lie now: `restore` lays them out again, removing every
// file that came since and writing back the bytes of each.
class FolderSnapshot {
public:
    explicit FolderSnapshot(const QString& folder);
    void restore() const;

private:
    QString m_folder;
    QHash<QString, QByteArray> m_files;
};

} // namespace fq::test
