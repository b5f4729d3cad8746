// The terminal backend's signal handlers.
#pragma once

namespace platform {

// Ctrl-C records the break and wakes the input wait; SIGWINCH wakes it; SIGTERM
// and SIGHUP are recorded and wake it, and the next wait restores the terminal,
// runs the termination cleanup and exits with 128 + signal; crash signals
// restore the terminal and die by their signal.
// wake_fd gets one byte per wake-up: 'I' interrupt, 'W' window size, 'T'
// termination (-1: none).
void install_terminal_signals(int wake_fd);
void set_terminal_wake_fd(int wake_fd);

// Carries out a recorded SIGTERM or SIGHUP; called at every wait.
void poll_termination();

// What SIGTERM and SIGHUP do, for a hang-up seen on the terminal itself.
[[noreturn]] void terminate_by_signal(int sig);

} // namespace platform
