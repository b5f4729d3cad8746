// The Config pull-down of the menu bar.
#pragma once
#include "app/item_pull_down.h"

// " Configure display " under "Config" at (2, 50); it has its own opener.
extern const pull_down config_pull_down;

// Opens it; back to the menu bar on any choice, with the sideways move if any.
sideways_move config_menu();
