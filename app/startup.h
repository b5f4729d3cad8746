// The start-up sequence, run once at the start and again after a restart.
#pragma once

// Takes the start-up facts into session_state, reads the configuration,
// installs the break handling, removes leftover temporary names, paints the
// backdrop and, with fewer than two arguments, shows the banner until a key.
// With two or more the banner is skipped and the preselected archive forgotten.
void start_up(int argument_count);
