// The Fast pull-down: one-step ARJ commands on a whole archive.
#pragma once

// Opens the pull-down under "Fast", carries out the chosen item and runs it;
// returns to the menu bar when the item ran or the pull-down was left.
void fast_menu();
