// The Ctrl-Break procedure: the way out on the interrupt signal (exit code 5).
#pragma once

// Gives the terminal back, goes back to the start directory, says so, removes
// the temporary names and ends the program with code 5. Never returns.
[[noreturn]] void ctrl_break_handler();

// Installs ctrl_break_handler for Ctrl-C and the temporary-name clean-up for
// the termination signals.
void install_break_handling();
