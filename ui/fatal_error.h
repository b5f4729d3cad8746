// The one reporter of errors that end an operation.
#pragma once
#include "state/text_fields.h"

// Thrown by fatal_error in restart mode; the program's outer loop catches it and
// runs the start-up again without the banner.
struct fatal_restart_request {};

// Shows the fatal box with the message (at most 56 characters), waits for a
// key, gives the terminal back; then exits (1), restarts, or returns.
void fatal_error(const char* message, fatal_mode mode);
