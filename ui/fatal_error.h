// The one reporter of errors that end an operation.
#pragma once
#include "state/text_fields.h"

#include <string>

// Thrown by fatal_error in restart mode; the program's outer loop catches it and
// runs the start-up again without the banner.
struct fatal_restart_request {};

// Shows the fatal box with the message (at most 56 characters) and waits for a
// key. In continue mode over the menus it puts back what was under the box
// and returns; otherwise it gives the terminal back, then exits (1), restarts,
// or (continue mode after a child) returns on a cleared full screen.
void fatal_error(const char* message, fatal_mode mode);

// A message of the box naming a file: text, then the name as it is shown
// (CP437, "?" where no glyph), cut in the middle with "..." so the whole
// message fits the box's line.
std::string message_naming(const std::string& text, const std::string& name);
