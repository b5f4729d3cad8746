// The Fast pull-down: one-step ARJ commands on a whole archive.
#pragma once
#include "app/item_pull_down.h"

// The pull-down under "Fast" at (2, 13).
extern const pull_down fast_pull_down;

// Opens it, carries out the chosen item and runs it; returns to the menu bar
// when the item ran or the pull-down was left, with the sideways move if any.
sideways_move fast_menu();
