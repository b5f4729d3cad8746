// The pull-downs of the menu bar's Extract, List, Read, Misc and Shell items:
// their tables, their places and what their lines do.
#pragma once
#include "app/item_pull_down.h"

extern const pull_down extract_pull_down; // at (2, 23)
extern const pull_down list_pull_down;    // at (2, 32)
extern const pull_down read_pull_down;    // at (2, 38)
extern const pull_down misc_pull_down;    // at (2, 44)
extern const pull_down shell_pull_down;   // at (2, 47)
