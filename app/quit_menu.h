// The Quit item of the menu bar.
#pragma once
#include "app/item_pull_down.h"

// " Quit? " under "Quit" at (2, 65); it has its own opener.
extern const pull_down quit_pull_down;

// Asks " Quit? "; on "Yes" sets quit_requested, first asking where to leave the
// user when the drive or directory is no longer the one the program started in.
// Returns the sideways move that left it, if any.
sideways_move quit_menu();
