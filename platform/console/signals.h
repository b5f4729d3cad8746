// The interrupt signal (Ctrl-C) and the ways out of the process.
#pragma once

namespace platform {

// The Ctrl-Break procedure: run by the platform outside the signal handler, at
// the next wait for input or ticks, after Ctrl-C. It must not return.
void install_break_handler(void (*procedure)());
// Run when SIGTERM or SIGHUP arrives, after the terminal was restored.
void install_termination_cleanup(void (*cleanup)());

// Ends the process with the code, giving the terminal back first.
[[noreturn]] void exit_process(int code);

} // namespace platform
