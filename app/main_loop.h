// The main loop: the menu bar, and the dispatch of its chosen item.
#pragma once

// One pass: empties the per-command fields, asks for the archive first in
// Archive-first order, shows the menu bar and carries out the chosen item.
void main_loop_pass();
// Passes until quit_requested is set.
void main_loop();
