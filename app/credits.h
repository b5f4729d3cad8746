// The first item of the menu bar: the credits box.
#pragma once

// Shows the credits box at (2, 2) until a key is pressed.
void show_credits();
