// The pull-downs of the menu bar's Extract, List, Read, Misc and Shell items:
// their tables, their places and what their lines do.
#pragma once
#include "ui/menu.h"

struct pull_down {
    int row;
    int column;
    menu_table table;
};

// Menu bar items with a pull-down of this file.
constexpr int extract_item = 4, list_item = 5, read_item = 6, misc_item = 7, shell_item = 8;

// The pull-down of menu bar item 4 to 8.
const pull_down& pull_down_of(int item);

// Runs the pull-down of menu bar item 4 to 8 by the pull-down protocol.
void open_pull_down(int item);
