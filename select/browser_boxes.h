// The boxes around the directory browser's list: the current-directory box
// and the help box of each mode.
#pragma once
#include "ui/menu.h"

#include <string>

// The box " Current working directory " at (6, 26).
extern const char* const directory_box[];
// The help box of a mode, shown at (10, 26).
menu_table help_box(int mode);
// The drive list " Select " shown at (8, 27).
extern const char* const drive_list_box[];
