#include "testsupport/KilledStep.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fq::test {

namespace {

// The calls that make, remove or rename a name, or write, cut or sync a file; an opening counts only where it
// may make the file.
const std::vector<unsigned>& callsThatChangeFiles()
{
    static const std::vector<unsigned> calls{
#ifdef SYS_open
        SYS_open,
#endif
#ifdef SYS_creat
        SYS_creat,
#endif
#ifdef SYS_unlink
        SYS_unlink,
#endif
#ifdef SYS_rename
        SYS_rename,
#endif
#ifdef SYS_renameat
        SYS_renameat,
#endif
#ifdef SYS_link
        SYS_link,
#endif
#ifdef SYS_symlink
        SYS_symlink,
#endif
#ifdef SYS_mkdir
        SYS_mkdir,
#endif
#ifdef SYS_rmdir
        SYS_rmdir,
#endif
        SYS_openat,    SYS_unlinkat, SYS_renameat2,       SYS_linkat,          SYS_symlinkat,   SYS_mkdirat,
        SYS_write,     SYS_writev,   SYS_pwrite64,        SYS_pwritev,         SYS_pwritev2,    SYS_ftruncate,
        SYS_truncate,  SYS_fallocate, SYS_fsync,          SYS_fdatasync,       SYS_sync_file_range,
        SYS_copy_file_range, SYS_sendfile,
    };
    return calls;
}

bool mayMakeTheFile(const __ptrace_syscall_info& call)
{
#ifdef SYS_open
    if (call.seccomp.nr == SYS_open)
        return (call.seccomp.args[1] & O_CREAT) != 0;
#endif
    return call.seccomp.nr != SYS_openat || (call.seccomp.args[2] & O_CREAT) != 0;
}

// In the child: from now on each of those calls stops it for the tracer before it runs; every other call runs
// untraced, at full speed.
bool stopAtEveryChange()
{
    const std::vector<unsigned>& calls = callsThatChangeFiles();
    const auto n = unsigned(calls.size());
    std::vector<sock_filter> program{BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    for (unsigned i = 0; i < n; ++i)
        program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, calls[i], __u8(n - i), 0));
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRACE));
    const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
        && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter, 0, 0) == 0;
}

enum class Outcome { Killed, RanThrough, Failed };

std::string refusedBecause(const std::string& refusal)
{
    return "a step is killed at each change in a traced child, and this system refuses that (" + refusal + ")";
}

// Why a child's tracing failed, as the failing call says it ("PTRACE_TRACEME: Operation not permitted").
std::string refusalOf(const char* call, int error)
{
    return std::string(call) + ": " + std::strerror(error);
}

// What the child tells its tracer of a call of its own: before it, that it comes (error 0), and after it, where
// it was refused, with what error. The last word told names the call a child that dies on its own died at.
struct Refused {
    char call[32];
    int error;
};

// Where a child died before its tracer could stop it: the call it was at, and the signal (a seccomp profile that
// kills on ptrace instead of refusing it sends SIGSYS).
std::string killedAt(const char* call, int signal)
{
    return std::string(call) + ": " + KilledBySystem + " (" + ::strsignal(signal) + ")";
}

// Runs `step` in a traced child and kills it just before its call number `moment` (from 0) that changes files.
// Where the tracing itself fails, `*refusal` names the call that was refused.
Outcome killedBefore(const std::function<void()>& step, int moment, std::string* refusal)
{
    // The child tells through it which of its calls was refused; it closes it before `step`.
    int told[2];
    if (::pipe2(told, O_CLOEXEC) != 0) {
        *refusal = refusalOf("pipe2", errno);
        return Outcome::Failed;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        *refusal = refusalOf("fork", errno);
        ::close(told[0]);
        ::close(told[1]);
        return Outcome::Failed;
    }
    if (child == 0) {
        ::close(told[0]);
        // A child that hangs ends itself after a minute.
        ::alarm(60);
        const auto tell = [&](const char* call, int error) {
            Refused said{{}, error};
            std::strncpy(said.call, call, sizeof said.call - 1);
            (void)!::write(told[1], &said, sizeof said);
        };
        const auto tried = [&](const char* call, const auto& attempt) {
            tell(call, 0);
            if (attempt())
                return true;
            tell(call, errno);
            ::_exit(2);
        };
        tried("PTRACE_TRACEME", [] { return ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == 0; });
        tried("raise(SIGSTOP)", [] { return ::raise(SIGSTOP) == 0; });
        tried("the seccomp filter", [] { return stopAtEveryChange(); });
        ::close(told[1]);
        int code = 0;
        try {
            step();
        } catch (...) {
            code = 1;
        }
        // No exit handlers: they belong to the test process this one was copied from.
        ::_exit(code);
    }
    ::close(told[1]);
    // Once the child is gone: what it told last of a call of its tracing, if anything: a call refused, or the call
    // a child killed by a signal before it was stopped was at.
    const auto childsRefusal = [&](int status) {
        Refused said{};
        Refused last{};
        bool any = false;
        while (::read(told[0], &said, sizeof said) == sizeof said) {
            last = said;
            any = true;
        }
        ::close(told[0]);
        if (any && last.error != 0)
            *refusal = refusalOf(last.call, last.error);
        else if (any && WIFSIGNALED(status))
            *refusal = killedAt(last.call, WTERMSIG(status));
    };
    // A child this process kills was where it was meant to be: only its refused calls are told.
    const auto end = [&](int* status) {
        ::kill(child, SIGKILL);
        ::waitpid(child, status, 0);
        childsRefusal(0);
    };
    int status = 0;
    if (::waitpid(child, &status, 0) != child) {
        end(&status);
        return Outcome::Failed;
    }
    if (!WIFSTOPPED(status)) {
        childsRefusal(status);
        return Outcome::Failed;
    }
    if (::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESECCOMP | PTRACE_O_EXITKILL) != 0) {
        *refusal = refusalOf("PTRACE_SETOPTIONS", errno);
        end(&status);
        return Outcome::Failed;
    }
    int calls = 0;
    int signal = 0;   // one the child received while stopped, passed on
    while (::ptrace(PTRACE_CONT, child, nullptr, signal) == 0 && ::waitpid(child, &status, 0) == child) {
        signal = 0;
        if (!WIFSTOPPED(status))
            break;
        if (status >> 8 != (SIGTRAP | (PTRACE_EVENT_SECCOMP << 8))) {
            signal = WSTOPSIG(status);
            continue;
        }
        // A call that cannot be read is no moment passed over: every run would then get through untouched.
        __ptrace_syscall_info call{};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call) <= 0) {
            *refusal = refusalOf("PTRACE_GET_SYSCALL_INFO", errno);
            end(&status);
            return Outcome::Failed;
        }
        if (call.op == PTRACE_SYSCALL_INFO_SECCOMP && mayMakeTheFile(call) && calls++ == moment) {
            end(&status);
            return Outcome::Killed;
        }
    }
    if (!WIFEXITED(status) && !WIFSIGNALED(status))
        end(&status);
    else
        childsRefusal(0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Outcome::RanThrough : Outcome::Failed;
}

} // namespace

std::string tracingRefused()
{
    // The smallest step: one call that changes a file (a write of nothing to no file), before which it is killed.
    std::string refusal;
    if (killedBefore([] { (void)!::write(-1, nullptr, 0); }, 0, &refusal) == Outcome::Killed)
        return {};
    return refusedBecause(refusal.empty() ? std::string("the child was not stopped before its change") : refusal);
}

KilledRuns killedAtEveryChange(const std::function<void()>& prepare, const std::function<void()>& step,
                               const std::function<void()>& afterRun)
{
    KilledRuns runs;
    for (;;) {
        prepare();
        std::string refusal;
        const Outcome outcome = killedBefore(step, runs.kills, &refusal);
        afterRun();
        if (outcome != Outcome::Killed) {
            runs.ranThrough = outcome == Outcome::RanThrough;
            if (!refusal.empty())
                runs.refused = refusedBecause(refusal);
            return runs;
        }
        ++runs.kills;
    }
}

FolderSnapshot::FolderSnapshot(const QString& folder) : m_folder(folder)
{
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        QFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::ReadOnly))
            m_files.insert(name, file.readAll());
    }
}

void FolderSnapshot::restore() const
{
    for (const QString& name : QDir(m_folder).entryList(QDir::Files | QDir::Hidden))
        if (!m_files.contains(name))
            QFile::remove(QDir(m_folder).filePath(name));
    for (auto it = m_files.begin(); it != m_files.end(); ++it) {
        QFile file(QDir(m_folder).filePath(it.key()));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(it.value());
    }
}

} // namespace fq::test
