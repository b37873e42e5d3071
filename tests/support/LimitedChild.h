// SPDX-License-Identifier: MIT
// Limits set in a child process, where they cannot hurt the tests' own: no new thread at all,
// few processes, or little address space; and a child that runs a piece of this test program
// under them and reports back, ended if it hangs.
#pragma once

#include "support/SanitizerBuild.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <grp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/sched.h>
#include <linux/seccomp.h>

namespace Testing {

// From here on the system refuses every new thread with EAGAIN, as it does past a limit on
// processes: clone3, and clone with CLONE_THREAD; a new process (fork) is still allowed. Stays
// across exec. Async-signal-safe, for a QProcess child modifier. False when it cannot.
inline bool RefuseNewThreads()
{
#if defined(__x86_64__)
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone3, 4, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone, 0, 2),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, CLONE_THREAD, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EAGAIN & SECCOMP_RET_DATA)),
    };
    const sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
        && ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
#else
    return false;
#endif
}

// A user and group that own no process, so that a limit on processes counts this child alone.
inline uid_t UnusedUserId() { return static_cast<uid_t>(900000 + ::getpid() % 50000); }

// At most `processes` processes and threads of the user this child becomes, an unused one, as
// `prlimit --nproc` limits an ordinary user; root is exempt from the limit, so the child stops
// being root. Async-signal-safe. False when it cannot (the tests do not run as root).
inline bool LimitProcessesAsAnotherUser(rlim_t processes)
{
    const rlimit limit{processes, processes};
    const uid_t id = UnusedUserId();
    return ::geteuid() == 0 && ::setrlimit(RLIMIT_NPROC, &limit) == 0 && ::setgroups(0, nullptr) == 0
        && ::setgid(static_cast<gid_t>(id)) == 0 && ::setuid(id) == 0;
}

// At most `bytes` of address space, as `ulimit -v` sets it. Async-signal-safe.
inline bool LimitAddressSpace(rlim_t bytes)
{
    const rlimit limit{bytes, bytes};
    return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

// The address space this process holds now, from /proc/self/statm; 0 when unknown.
inline rlim_t AddressSpaceInUse()
{
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return 0;
    unsigned long pages = 0;
    const bool read = std::fscanf(statm, "%lu", &pages) == 1;
    std::fclose(statm);
    return read ? static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) : 0;
}

struct ChildOutcome {
    bool ended = false;  // on its own, within the time; else it was killed
    bool exited = false; // by exit, not by a signal
    int status = -1;     // its exit status, or the signal that ended it
    QByteArray report;   // what the child's body returned: empty when all went as expected
};

// Forks, runs body in the child and reports what it returns; an exception in the child is
// status 3. Call it while this process has one thread only, as a fork copies no other. A
// child still running after timeoutMs is killed, and counts as hung.
inline ChildOutcome RunInChild(const std::function<QByteArray()>& body, int timeoutMs = 60000)
{
    ChildOutcome outcome;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return outcome;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        int status = 0;
        try {
            // Short, so that the pipe takes it whole before the parent reads.
            const QByteArray report = body().left(4000);
            for (qsizetype at = 0; at < report.size();) {
                const ssize_t written = ::write(pipeEnds[1], report.constData() + at, std::size_t(report.size() - at));
                if (written <= 0)
                    break;
                at += written;
            }
        } catch (...) {
            status = 3;
        }
        ::_exit(status);
    }
    ::close(pipeEnds[1]);
    if (child < 0) {
        ::close(pipeEnds[0]);
        return outcome;
    }
    QElapsedTimer clock;
    clock.start();
    int status = 0;
    for (;;) {
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child)
            break;
        if (clock.elapsed() > timeoutMs) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ::close(pipeEnds[0]);
            return outcome;
        }
        // Polling a child's end, not a measurement: the time only bounds a hang.
        ::usleep(2000);
    }
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        outcome.report.append(buffer, got);
    ::close(pipeEnds[0]);
    outcome.ended = true;
    outcome.exited = WIFEXITED(status);
    outcome.status = outcome.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    return outcome;
}

} // namespace Testing
