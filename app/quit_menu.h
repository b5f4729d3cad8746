// The Quit item of the menu bar.
#pragma once

// Asks " Quit? "; on "Yes" sets quit_requested, first asking where to leave the
// user when the drive or directory is no longer the one the program started in.
void quit_menu();
