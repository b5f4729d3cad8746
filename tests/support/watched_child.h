// A test's body run in a child of its own, for steps that may hang (arj
// spinning on a dotfile): the child leads a process group, and one still
// there after the watchdog's time is killed with its whole group.
#pragma once
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace kv_test {

inline constexpr int watchdog_seconds = 20;
inline constexpr int hung = -2;

// Output and errors go into output_path, input comes from input_path.
// Returns the child's exit code, -1 when a signal ended it, or hung.
inline int run_watched(const std::string& output_path, const std::string& input_path,
                       const std::function<void()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        const int out = ::open(output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = ::open(input_path.c_str(), O_RDONLY);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        ::dup2(in, STDIN_FILENO);
        body();
        ::_exit(0);
    }
    ::setpgid(pid, pid);
    for (int tenth = 0; tenth < watchdog_seconds * 10; ++tenth) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        ::usleep(100000);
    }
    ::kill(-pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return hung;
}

} // namespace kv_test
