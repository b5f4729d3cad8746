// The whole run: start-up and main loop, started again after a fatal error of
// restart mode, then the shutdown by Quit.
#pragma once

// Never returns: ends the process with code 0 after Quit.
[[noreturn]] void run_program(int argument_count);

// Shutdown by Quit: removes the temporary names, gives the terminal back,
// clears it and exits with code 0.
[[noreturn]] void shut_down();
