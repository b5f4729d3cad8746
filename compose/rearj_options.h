// The options of the REARJ conversion: one switch menu with REARJ's own
// switch syntax, and its sub-menu of archive types.
#pragma once
#include <string>

// Runs one opening at (2, 2); returns the option text and its end mark
// (cancel_mark or run_mark).
std::string rearj_options();
