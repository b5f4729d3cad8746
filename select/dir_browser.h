// The full-screen chooser of things on disk.
#pragma once
#include "select/selection_list.h"

#include <string>

// Returns a full path (modes 3, 5), list_mark alone, an empty text (typed box
// wanted), or cancel_mark alone (Esc). wildcard: "*.*", "*.ARJ" or "archive".
std::string dir_browser(int mode, const char* wildcard);
