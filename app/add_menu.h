// The Add pull-down: create, freshen, move into and update an archive.
#pragma once
#include "app/item_pull_down.h"

// The pull-down under "Add" at (2, 18).
extern const pull_down add_pull_down;

// Opens it, gathers archive, files and switches for the chosen item and runs
// ARJ; returns to the menu bar when it ran or was left, with the sideways move
// if any.
sideways_move add_menu();
