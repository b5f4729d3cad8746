// The drive list of the directory browser.
#pragma once
#include "ui/screen.h"

// Shows " Select " at (8, 27) starting on item 1 and waits for a choice. The
// drive named (C: is 3 .. F: is 6) comes back in drive, 0 when none: Esc, or
// a drive beyond the logical drive count. The caller closes the box.
screen_save show_drive_list(int& drive);
// Selects the drive and notes the logical drive count the system reports.
void select_listed_drive(int drive);
