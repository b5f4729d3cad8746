// Signal handlers: Ctrl-C recorded, terminal restored on every other way out.
#include "platform/signals.h"
#include "platform/backend.h"
#include "platform/child_signals.h"
#include "platform/terminal_modes.h"
#include "platform/terminal_signals.h"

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

void on_termination(int sig) {
    termination_pending = sig;
    wake('T');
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

void default_signals_for_child() noexcept {
    constexpr int all[] = {SIGINT,  SIGQUIT, SIGTERM, SIGHUP, SIGWINCH, SIGPIPE,
                           SIGSEGV, SIGBUS,  SIGILL,  SIGFPE, SIGABRT,  SIGTSTP};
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
