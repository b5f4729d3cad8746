// Starting a child program and waiting for it, the way system() treats the
// interrupt keys, and giving the terminal back as it was before the child.
#include "platform/programs/process_run.h"

#include "platform/console/child_signals.h"
#include "platform/console/terminal_signals.h"
#include "platform/programs/child_exec.h"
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

// Writing the terminal's settings or its foreground group from outside that
// group would stop this process: SIGTTOU is ignored meanwhile.
void give_terminal_to(pid_t group) {
    struct sigaction old_ttou {};
    set_disposition(SIGTTOU, SIG_IGN, &old_ttou);
    ::tcsetpgrp(STDIN_FILENO, group);
    ::sigaction(SIGTTOU, &old_ttou, nullptr);
}

// While a child runs, Ctrl-C and Ctrl-\ belong to it: it runs in a process
// group of its own that owns the terminal, and the parent ignores the quit
// signal (it would otherwise end the program as a crash).
// A child may leave the terminal in raw modes or in its own foreground group
// (a shell killed by a signal); both are put back when it is done.
class child_session {
  public:
    child_session() {
        pass_break_to_child(true);
        set_disposition(SIGQUIT, SIG_IGN, &old_quit_);
        have_modes_ = ::isatty(STDIN_FILENO) == 1 && ::tcgetattr(STDIN_FILENO, &modes_) == 0;
        in_foreground_ = have_modes_ && ::tcgetpgrp(STDIN_FILENO) == ::getpgrp();
    }
    ~child_session() {
        if (have_modes_) {
            struct sigaction old_ttou {};
            set_disposition(SIGTTOU, SIG_IGN, &old_ttou);
            if (in_foreground_ && ::tcgetpgrp(STDIN_FILENO) != ::getpgrp())
                ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
            ::tcsetattr(STDIN_FILENO, TCSADRAIN, &modes_);
            ::sigaction(SIGTTOU, &old_ttou, nullptr);
        }
        pass_break_to_child(false);
        ::sigaction(SIGQUIT, &old_quit_, nullptr);
    }
    child_session(const child_session&) = delete;
    child_session& operator=(const child_session&) = delete;

    // Whether the child's group gets the terminal: only when it was ours.
    bool owns_terminal() const { return in_foreground_; }

  private:
    struct sigaction old_quit_ {};
    termios modes_{};
    bool have_modes_ = false;
    bool in_foreground_ = false;
};

// Where a child runs: the process group it joins (0: one of its own, led by
// it), whether that group takes the terminal, its standard input and output.
struct child_place {
    pid_t group = 0;
    bool take_terminal = false;
    int input_fd = -1;
    int output_fd = -1;
};

// Forks and executes; returns the child's id, or -1 with the reason in error
// when the program could not be started (the child reports its exec failure
// through a pipe that closes by itself on a successful exec).
pid_t start_child(const std::string& path, const std::vector<std::string>& argv,
                  const child_place& place, int& error) {
    const std::vector<char*> args = exec_arguments(argv);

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
        // Both sides set the group and the terminal, so the child cannot
        // read the terminal before it is its own (it would be stopped).
        ::setpgid(0, place.group);
        if (place.take_terminal) give_terminal_to(::getpgrp());
        for (const int s : {SIGTTIN, SIGTTOU, SIGCHLD})
            set_disposition(s, SIG_DFL, nullptr);
        if (place.input_fd >= 0) ::dup2(place.input_fd, STDIN_FILENO);
        if (place.output_fd >= 0) ::dup2(place.output_fd, STDOUT_FILENO);
        exec_or_report(path, args, report[1]);
    }
    const pid_t group = place.group == 0 ? pid : place.group;
    ::setpgid(pid, group); // fails harmlessly once the child has executed
    if (place.take_terminal) give_terminal_to(group);
    ::close(report[1]);
    if (const int child_error = exec_report(report[0]); child_error != 0) {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        error = child_error;
        return -1;
    }
    return pid;
}

// A child stopped by the suspend key (an editor's Ctrl-Z) stops the program
// too, as when both were one job; once the program is continued, the child's
// group has the terminal again and is continued. Where nothing above the
// program does job control, its own stop is discarded and the child goes on.
void follow_stop(pid_t group, bool terminal) {
    if (terminal) give_terminal_to(::getpgrp());
    ::raise(SIGTSTP);
    if (terminal) give_terminal_to(group);
    ::kill(-group, SIGCONT);
}

// Waits until the child has ended, leaving it unreaped (WNOWAIT), so that
// neither its id nor its group's can have been reused meanwhile.
void wait_ended(pid_t pid, pid_t group, bool terminal) {
    for (;;) {
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WSTOPPED | WNOWAIT) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (info.si_code != CLD_STOPPED) return;
        // The stop is taken (the child stays unreaped: no WEXITED).
        while (::waitid(P_PID, static_cast<id_t>(pid), &info, WSTOPPED) < 0 && errno == EINTR) {
        }
        follow_stop(group, terminal);
    }
}

} // namespace

int reap_child(pid_t pid) {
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

namespace {

// One child leading a group of its own: passed the signals until it has
// ended; after a termination signal the rest of its group is waited for.
int wait_group_leader(pid_t pid, bool terminal) {
    wait_ended(pid, pid, terminal);
    stop_passing_termination(pid);
    const int result = reap_child(pid);
    wait_group_gone(pid);
    return result;
}

} // namespace

int children_done(int result, int error) {
    poll_termination();
    if (error != 0) errno = error;
    return result;
}

int run_program(const std::string& path, const std::vector<std::string>& argv, int output_fd,
                child_kind kind) {
    int result = -1;
    int error = 0;
    {
        child_session session;
        const child_place place{0, session.owns_terminal(), -1, output_fd};
        const pid_t pid = start_child(path, argv, place, error);
        if (pid >= 0) {
            pass_termination_to(pid, kind);
            result = wait_group_leader(pid, place.take_terminal);
        }
    }
    return children_done(result, error);
}

int run_program_into(const std::string& path, const std::vector<std::string>& argv,
                     const std::string& reader_path, const std::vector<std::string>& reader_argv) {
    int result = -1;
    int error = 0;
    {
        child_session session;
        int data[2];
        if (::pipe2(data, O_CLOEXEC) != 0) return -1;
        // The reader leads the pipeline's group, the writer joins it.
        const pid_t reader = start_child(
            reader_path, reader_argv, child_place{0, session.owns_terminal(), data[0], -1}, error);
        pid_t writer = -1;
        if (reader >= 0) {
            pass_termination_to(reader);
            writer = start_child(path, argv, child_place{reader, false, -1, data[1]}, error);
        }
        // The reader sees the end of its input once the writer is gone.
        ::close(data[0]);
        ::close(data[1]);
        // The unreaped reader keeps the group's id while the writer runs.
        if (writer >= 0) {
            wait_ended(writer, reader, session.owns_terminal());
            result = reap_child(writer);
        }
        if (reader >= 0) wait_group_leader(reader, session.owns_terminal());
    }
    return children_done(result, error);
}

} // namespace platform
