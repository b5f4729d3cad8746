// A child whose output shows names stored in archives runs on a pseudo-
// terminal of its own; the program relays the keys to it and its output to
// the terminal with the control bytes made harmless. The child stays
// interactive: the pseudo-terminal has the user's modes, so its prompts
// echo and its line discipline turns a relayed Ctrl-C into SIGINT.
#include "platform/console/child_signals.h"
#include "platform/console/terminal_modes.h"
#include "platform/programs/child_exec.h"
#include "platform/programs/control_filter.h"
#include "platform/programs/process_run.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace platform {
namespace {

void set_disposition(int signal_number, void (*handler)(int), struct sigaction* old) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal_number, &action, old);
}

// The pseudo-terminal's master side, and its slave's name.
struct pseudo_terminal {
    int master = -1;
    std::string slave_name;
};

bool open_pseudo_terminal(pseudo_terminal& pty) {
    pty.master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (pty.master < 0) return false;
    const char* name = ::ptsname(pty.master);
    if (::grantpt(pty.master) != 0 || ::unlockpt(pty.master) != 0 || name == nullptr) {
        ::close(pty.master);
        pty.master = -1;
        return false;
    }
    pty.slave_name = name;
    return true;
}

void copy_window_size(int master, winsize& last) {
    winsize now{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &now) != 0) return;
    if (now.ws_row == last.ws_row && now.ws_col == last.ws_col) return;
    last = now;
    ::ioctl(master, TIOCSWINSZ, &now); // the child's group gets SIGWINCH
}

// The program's terminal passes every key through unread: no echo, no line
// editing, no signals (Ctrl-C reaches the child as a byte), output as sent.
termios relay_modes(termios modes) {
    modes.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ECHONL | ISIG | IEXTEN));
    modes.c_iflag &= static_cast<tcflag_t>(~(ICRNL | INLCR | IGNCR | IXON | IXOFF | ISTRIP));
    modes.c_oflag &= static_cast<tcflag_t>(~OPOST);
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    return modes;
}

// Forks the child as the leader of a new session whose controlling terminal
// is the slave; -1 with the reason in error when it could not start.
pid_t start_on_pty(const std::string& path, const std::vector<std::string>& argv,
                   const pseudo_terminal& pty, const termios& modes, int& error) {
    const int slave = ::open(pty.slave_name.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) {
        error = errno;
        return -1;
    }
    ::tcsetattr(slave, TCSANOW, &modes);
    const std::vector<char*> args = exec_arguments(argv);
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        error = errno;
        ::close(slave);
        return -1;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        default_signals_for_child();
        for (const int s : {SIGTTIN, SIGTTOU, SIGCHLD})
            set_disposition(s, SIG_DFL, nullptr);
        ::setsid();
        ::ioctl(slave, TIOCSCTTY, 0);
        for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            ::dup2(slave, fd);
        exec_or_report(path, args, report[1]);
    }
    ::close(slave); // the master sees the end once the child's side is closed
    ::close(report[1]);
    if (pid < 0) {
        error = errno;
        ::close(report[0]);
        return -1;
    }
    if (const int child_error = exec_report(report[0]); child_error != 0) {
        reap_child(pid);
        error = child_error;
        return -1;
    }
    return pid;
}

bool child_ended(pid_t pid) {
    siginfo_t info{};
    info.si_pid = 0;
    return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == pid;
}

// Keys to the child, its output (filtered) to the terminal, and each change of
// the window size from the one it started with, until the child's side is closed.
void relay(int master, pid_t pid, winsize size) {
    control_filter filter;
    bool keys_open = true;
    char buffer[4096];
    for (;;) {
        pollfd fds[2] = {{master, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        const int ready = ::poll(fds, keys_open ? 2 : 1, 100);
        copy_window_size(master, size);
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) {
            if (child_ended(pid)) break; // and nothing more came
            continue;
        }
        if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0 && !(n < 0 && errno == EINTR)) break; // EIO: no one holds the slave
            if (n > 0)
                terminal_modes::write_all(STDOUT_FILENO, filter.pass(std::string_view(
                                                             buffer, static_cast<std::size_t>(n))));
        }
        if (keys_open && (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n > 0)
                terminal_modes::write_all(master,
                                          std::string_view(buffer, static_cast<std::size_t>(n)));
            else if (!(n < 0 && errno == EINTR))
                keys_open = false;
        }
    }
    terminal_modes::write_all(STDOUT_FILENO, filter.finish());
}

} // namespace

bool relay_possible() {
    return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1;
}

int run_program_relayed(const std::string& path, const std::vector<std::string>& argv) {
    termios user{};
    if (!relay_possible() || ::tcgetattr(STDIN_FILENO, &user) != 0) return run_program(path, argv);
    pseudo_terminal pty;
    if (!open_pseudo_terminal(pty)) return run_program(path, argv);
    int result = -1;
    int error = 0;
    {
        // The interrupt and the quit key reach the child through the relay;
        // a SIGINT sent to the program is passed on to the child's session.
        pass_break_to_child(true);
        struct sigaction old_quit {};
        set_disposition(SIGQUIT, SIG_IGN, &old_quit);
        // The size before the child starts: it may ask for it at once.
        winsize size{};
        copy_window_size(pty.master, size);
        const pid_t pid = start_on_pty(path, argv, pty, user, error);
        if (pid >= 0) {
            pass_termination_to(pid);
            const termios relaying = relay_modes(user);
            ::tcsetattr(STDIN_FILENO, TCSADRAIN, &relaying);
            relay(pty.master, pid, size);
            ::tcsetattr(STDIN_FILENO, TCSADRAIN, &user);
            siginfo_t info{};
            while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) < 0)
                if (errno != EINTR) break;
            stop_passing_termination(pid);
            result = reap_child(pid);
            wait_group_gone(pid);
        }
        ::close(pty.master);
        pass_break_to_child(false);
        ::sigaction(SIGQUIT, &old_quit, nullptr);
    }
    return children_done(result, error);
}

} // namespace platform
