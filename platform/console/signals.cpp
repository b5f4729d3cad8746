// Signal handlers: Ctrl-C recorded, terminal restored on every other way out.
#include "platform/console/signals.h"
#include "platform/console/backend.h"
#include "platform/console/child_signals.h"
#include "platform/console/terminal_modes.h"
#include "platform/console/terminal_signals.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <iterator>
#include <unistd.h>

namespace platform {
namespace {

void (*termination_cleanup)() = nullptr;
volatile std::sig_atomic_t wake_descriptor = -1;
bool installed = false;
struct sigaction break_action_before_child;
bool break_passed = false;

constexpr int crash_signals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGQUIT};
constexpr int termination_signals[] = {SIGTERM, SIGHUP};

void wake(char why) {
    const int fd = wake_descriptor;
    if (fd >= 0) {
        const ssize_t ignored = ::write(fd, &why, 1);
        (void)ignored; // a full pipe already wakes the wait
    }
}

void on_interrupt(int) {
    record_break();
    wake('I');
}

void on_window_change(int) {
    wake('W');
}

// The clean-up allocates and touches files, which a handler may not do: the
// signal is recorded and carried out at the next wait, like Ctrl-C.
volatile std::sig_atomic_t termination_pending = 0;

// The process groups of the children running now (0: a free slot), and
// whether each is an interactive shell. A pipeline shares one group.
volatile std::sig_atomic_t running_groups[2] = {};
volatile std::sig_atomic_t running_shells[2] = {};
// A child that still runs this long after the signal was passed on to it (an
// interactive shell ignores SIGTERM) is killed.
constexpr unsigned termination_grace_seconds = 3;

// A later signal keeps the earlier deadline.
void arm_grace() {
    const unsigned left = ::alarm(termination_grace_seconds);
    if (left > 0) ::alarm(left);
}

// An interactive shell hangs up its jobs when it is hung up on; the job that
// owns the terminal gets the signal itself as well, for a shell that does not.
void pass_on(pid_t group, bool shell, int sig) {
    const bool termination = sig == SIGTERM || sig == SIGHUP;
    ::kill(-group, shell && termination ? SIGHUP : sig);
    if (!shell) return;
    const pid_t foreground = ::tcgetpgrp(STDIN_FILENO);
    if (foreground > 0 && foreground != group && foreground != ::getpgrp())
        ::kill(-foreground, sig);
}

// Async-signal-safe: kill, tcgetpgrp and alarm only.
void pass_on_to_children(int sig) {
    bool any = false;
    for (std::size_t i = 0; i < std::size(running_groups); ++i) {
        const pid_t group = running_groups[i];
        if (group <= 0) continue;
        pass_on(group, running_shells[i] != 0, sig);
        any = true;
    }
    if (any && sig != SIGKILL && sig != SIGINT) arm_grace();
}

void on_interrupt_during_child(int) {
    const int saved_errno = errno;
    pass_on_to_children(SIGINT);
    errno = saved_errno;
}

void on_termination(int sig) {
    const int saved_errno = errno;
    termination_pending = sig;
    pass_on_to_children(sig);
    wake('T');
    errno = saved_errno;
}

void on_grace_over(int) {
    const int saved_errno = errno;
    pass_on_to_children(SIGKILL);
    errno = saved_errno;
}

void on_crash(int sig) {
    terminal_modes::restore_now();
    // SA_RESETHAND put the default action back: die by the same signal.
    std::raise(sig);
}

void set_handler(int sig, void (*handler)(int), int flags) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigfillset(&sa.sa_mask);
    sa.sa_flags = flags;
    sigaction(sig, &sa, nullptr);
}

} // namespace

void install_termination_cleanup(void (*cleanup)()) {
    termination_cleanup = cleanup;
}

void poll_termination() {
    const int sig = termination_pending;
    if (sig != 0) terminate_by_signal(sig);
}

void terminate_by_signal(int sig) {
    terminal_modes::restore_now();
    void (*cleanup)() = termination_cleanup;
    termination_cleanup = nullptr; // once, also when a second signal comes in
    if (cleanup != nullptr) cleanup();
    _exit(128 + sig);
}

void install_terminal_signals(int wake_fd) {
    wake_descriptor = wake_fd;
    if (installed) return;
    installed = true;
    set_handler(SIGINT, on_interrupt, SA_RESTART);
    set_handler(SIGWINCH, on_window_change, SA_RESTART);
    for (const int sig : termination_signals)
        set_handler(sig, on_termination, 0);
    set_handler(SIGALRM, on_grace_over, SA_RESTART);
    for (const int sig : crash_signals)
        set_handler(sig, on_crash, SA_RESETHAND | SA_NODEFER);
}

void set_terminal_wake_fd(int wake_fd) {
    wake_descriptor = wake_fd;
}

void pass_break_to_child(bool passing) {
    if (passing && !break_passed) {
        struct sigaction sa {};
        sa.sa_handler = on_interrupt_during_child;
        sigfillset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        sigaction(SIGINT, &sa, &break_action_before_child);
        break_passed = true;
    } else if (!passing && break_passed) {
        sigaction(SIGINT, &break_action_before_child, nullptr);
        break_passed = false;
    }
}

void pass_termination_to(pid_t group, child_kind kind) {
    const bool shell = kind == child_kind::interactive_shell;
    for (std::size_t i = 0; i < std::size(running_groups); ++i) {
        if (running_groups[i] != 0) continue;
        running_shells[i] = shell ? 1 : 0;
        running_groups[i] = group;
        break;
    }
    // A signal that came before the child was noted still reaches it.
    const int sig = termination_pending;
    if (sig != 0) {
        pass_on(group, shell, sig);
        arm_grace();
    }
}

void stop_passing_termination(pid_t group) {
    for (volatile std::sig_atomic_t& slot : running_groups)
        if (slot == group) slot = 0;
}

bool termination_requested() {
    return termination_pending != 0;
}

void wait_group_gone(pid_t group) {
    if (termination_pending == 0 || group <= 0) return;
    constexpr int ticks_per_second = 50;
    const timespec tick{0, 1000000000L / ticks_per_second};
    for (int n = 0; ::kill(-group, 0) == 0; ++n) {
        if (n == static_cast<int>(termination_grace_seconds) * ticks_per_second)
            ::kill(-group, SIGKILL);
        if (n > static_cast<int>(termination_grace_seconds + 1) * ticks_per_second) break;
        ::nanosleep(&tick, nullptr);
    }
}

void default_signals_for_child() noexcept {
    constexpr int all[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP,  SIGWINCH, SIGPIPE, SIGSEGV,
                           SIGBUS, SIGILL,  SIGFPE,  SIGABRT, SIGTSTP,  SIGALRM};
    for (const int sig : all) {
        struct sigaction sa {};
        sa.sa_handler = SIG_DFL;
        sigemptyset(&sa.sa_mask);
        sigaction(sig, &sa, nullptr);
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

} // namespace platform
