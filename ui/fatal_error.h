// The one reporter of errors that end an operation.
#pragma once
#include "state/text_fields.h"

// Thrown by fatal_error in restart mode; the program's outer loop catches it and
// runs the start-up again without the banner.
struct fatal_restart_request {};

// Shows the fatal box with the message (at most 56 characters) and waits for a
// key. In continue mode over the menus it puts back what was under the box
// and returns; otherwise it gives the terminal back, then exits (1), restarts,
// or (continue mode after a child) returns on a cleared full screen.
void fatal_error(const char* message, fatal_mode mode);
