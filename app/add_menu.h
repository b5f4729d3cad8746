// The Add pull-down: create, freshen, move into and update an archive.
#pragma once

// Opens the pull-down under "Add", gathers archive, files and switches for the
// chosen item and runs ARJ; returns to the menu bar when it ran or was left.
void add_menu();
