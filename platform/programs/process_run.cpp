// Starting a child program and waiting for it, the way system() treats the
// interrupt keys, and giving the terminal back as it was before the child.
#include "platform/programs/process_run.h"

#include "platform/console/child_signals.h"
#include "platform/console/terminal_signals.h"
#include "platform/programs/dos_names.h"
#include "platform/programs/environment.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace platform {

bool is_program_file(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

namespace {

void set_disposition(int signal_number, void (*handler)(int), struct sigaction* old) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal_number, &action, old);
}

// While a child runs, Ctrl-C and Ctrl-\ belong to it: the parent ignores them
// (a quit signal would otherwise end the program as a crash).
// A child may leave the terminal in raw modes or in its own foreground group
// (a shell killed by a signal); both are put back when it is done.
class child_session {
  public:
    child_session() {
        ignore_break_during_child(true);
        set_disposition(SIGQUIT, SIG_IGN, &old_quit_);
        have_modes_ = ::isatty(STDIN_FILENO) == 1 && ::tcgetattr(STDIN_FILENO, &modes_) == 0;
        in_foreground_ = have_modes_ && ::tcgetpgrp(STDIN_FILENO) == ::getpgrp();
    }
    ~child_session() {
        if (have_modes_) {
            // Writing the terminal's settings from outside its foreground group
            // would stop this process; the group is ours again first.
            struct sigaction old_ttou {};
            set_disposition(SIGTTOU, SIG_IGN, &old_ttou);
            if (in_foreground_ && ::tcgetpgrp(STDIN_FILENO) != ::getpgrp())
                ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
            ::tcsetattr(STDIN_FILENO, TCSADRAIN, &modes_);
            ::sigaction(SIGTTOU, &old_ttou, nullptr);
        }
        ignore_break_during_child(false);
        ::sigaction(SIGQUIT, &old_quit_, nullptr);
    }
    child_session(const child_session&) = delete;
    child_session& operator=(const child_session&) = delete;

  private:
    struct sigaction old_quit_ {};
    termios modes_{};
    bool have_modes_ = false;
    bool in_foreground_ = false;
};

// Forks and executes; returns the child's id, or -1 with the reason in error
// when the program could not be started (the child reports its exec failure
// through a pipe that closes by itself on a successful exec).
pid_t start_child(const std::string& path, const std::vector<std::string>& argv, int input_fd,
                  int output_fd, int& error) {
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        error = errno;
        return -1;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        error = errno;
        ::close(report[0]);
        ::close(report[1]);
        return -1;
    }
    if (pid == 0) {
        default_signals_for_child();
        for (const int s : {SIGTTIN, SIGTTOU, SIGCHLD})
            set_disposition(s, SIG_DFL, nullptr);
        if (input_fd >= 0) ::dup2(input_fd, STDIN_FILENO);
        if (output_fd >= 0) ::dup2(output_fd, STDOUT_FILENO);
        ::execv(path.c_str(), args.data());
        const int e = errno;
        [[maybe_unused]] const ssize_t written = ::write(report[1], &e, sizeof e);
        ::_exit(127);
    }
    ::close(report[1]);
    int child_error = 0;
    ssize_t n;
    do {
        n = ::read(report[0], &child_error, sizeof child_error);
    } while (n < 0 && errno == EINTR);
    ::close(report[0]);
    if (n == static_cast<ssize_t>(sizeof child_error)) {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        error = child_error;
        return -1;
    }
    pass_termination_to(pid);
    return pid;
}

int wait_status(pid_t pid) {
    // Until it has ended the child is passed SIGTERM and SIGHUP; it stays
    // unreaped (WNOWAIT) until it is no longer, so its id is not reused.
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) < 0)
        if (errno != EINTR) break;
    stop_passing_termination(pid);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status) & 0xFF;
    if (WIFSIGNALED(status)) {
        const int s = WTERMSIG(status);
        return s == SIGINT ? 0x0100 : 0x0200 | (s & 0xFF);
    }
    return -1;
}

// A SIGTERM or SIGHUP that came while a child ran ends the program once the
// child is gone and the terminal is the program's again; else the result.
int after_children(int result, int error) {
    poll_termination();
    if (error != 0) errno = error;
    return result;
}

} // namespace

int run_program(const std::string& path, const std::vector<std::string>& argv, int output_fd) {
    int result = -1;
    int error = 0;
    {
        child_session session;
        const pid_t pid = start_child(path, argv, -1, output_fd, error);
        if (pid >= 0) result = wait_status(pid);
    }
    return after_children(result, error);
}

int run_program_into(const std::string& path, const std::vector<std::string>& argv,
                     const std::string& reader_path, const std::vector<std::string>& reader_argv) {
    int result = -1;
    int error = 0;
    {
        child_session session;
        int data[2];
        if (::pipe2(data, O_CLOEXEC) != 0) return -1;
        const pid_t reader = start_child(reader_path, reader_argv, data[0], -1, error);
        if (reader < 0) {
            ::close(data[0]);
            ::close(data[1]);
            return after_children(-1, error);
        }
        const pid_t writer = start_child(path, argv, -1, data[1], error);
        // The reader sees the end of its input once the writer is gone.
        ::close(data[0]);
        ::close(data[1]);
        if (writer >= 0) result = wait_status(writer);
        wait_status(reader);
    }
    return after_children(result, error);
}

} // namespace platform
