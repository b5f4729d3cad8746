// The full-screen chooser of things on disk.
#pragma once
#include "select/selection_list.h"
#include "state/text_fields.h"

#include <string>

// Returns a full path (modes 3, 5), list_mark alone, an empty text (typed box
// wanted), or cancel_mark alone (Esc). wildcard: "*.*", "*.ARJ" or "archive".
// Marks whose names arj cannot take give cancel_mark alone when no other name
// is left, after the user was told of each. A list file that could not be
// written, or in the exclusion mode a name left out, gives list_write_failed
// after the user was told; the partial list is gone by then.
std::string dir_browser(int mode, const char* wildcard);

// Begins with cancel_mark, so a caller that only tests for a cancel sees one.
inline const std::string list_write_failed = cancel_text() + "!";
