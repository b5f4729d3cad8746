// The Colors popup of the Config pull-down and its colour lists.
#pragma once

// Shows the Colors popup until Esc; each chosen colour is stored at once and
// the popup comes back in the new colours, on the line last chosen.
void choose_colors();
