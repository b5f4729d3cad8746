// Signal handlers: Ctrl-C recorded, terminal restored on every other way out.
#include "platform/console/signals.h"
#include "platform/console/backend.h"
#include "platform/console/child_signals.h"
#include "platform/console/terminal_modes.h"
#include "platform/console/terminal_signals.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace platform {
namespace {

void (*termination_cleanup)() = nullptr;
volatile std::sig_atomic_t wake_descriptor = -1;
bool installed = false;
struct sigaction break_action_before_child;
bool break_ignored = false;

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

// The children running now (0: a free slot): a pipeline has two.
volatile std::sig_atomic_t running_children[2] = {};
// A child that still runs this long after the signal was passed on to it (an
// interactive shell ignores SIGTERM) is killed.
constexpr unsigned termination_grace_seconds = 3;

// A later signal keeps the earlier deadline.
void arm_grace() {
    const unsigned left = ::alarm(termination_grace_seconds);
    if (left > 0) ::alarm(left);
}

// A child that leads a process group of its own (an interactive shell) gets
// the signal with its whole group.
void pass_on(pid_t child, int sig) {
    if (::kill(-child, sig) != 0) ::kill(child, sig);
}

// Async-signal-safe: kill and alarm only.
void pass_on_to_children(int sig) {
    bool any = false;
    for (const std::sig_atomic_t child : running_children) {
        if (child <= 0) continue;
        pass_on(child, sig);
        any = true;
    }
    if (any && sig != SIGKILL) arm_grace();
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

void ignore_break_during_child(bool ignoring) {
    if (ignoring && !break_ignored) {
        struct sigaction sa {};
        sa.sa_handler = SIG_IGN;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGINT, &sa, &break_action_before_child);
        break_ignored = true;
    } else if (!ignoring && break_ignored) {
        sigaction(SIGINT, &break_action_before_child, nullptr);
        break_ignored = false;
    }
}

void pass_termination_to(pid_t child) {
    for (volatile std::sig_atomic_t& slot : running_children) {
        if (slot != 0) continue;
        slot = child;
        break;
    }
    // A signal that came before the child was noted still reaches it.
    const int sig = termination_pending;
    if (sig != 0) {
        pass_on(child, sig);
        arm_grace();
    }
}

void stop_passing_termination(pid_t child) {
    for (volatile std::sig_atomic_t& slot : running_children)
        if (slot == child) slot = 0;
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
