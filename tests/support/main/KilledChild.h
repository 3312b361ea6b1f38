#pragma once
// A forked child process that is killed and reaped once, at the latest when
// the test leaves its scope: a failed assertion never leaves it running (a
// child left behind holds the test's output open, and CTest waits on it).
#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>

class KilledChild {
public:
    explicit KilledChild(pid_t pid) : pid_(pid) {}
    KilledChild(const KilledChild&) = delete;
    KilledChild& operator=(const KilledChild&) = delete;
    ~KilledChild() { kill(); }
    // Kills and reaps it; its wait status (that of its own end, if it ended
    // before).
    int kill()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {}
            pid_ = -1;
        }
        return status_;
    }

private:
    pid_t pid_;
    int status_ = 0;
};
