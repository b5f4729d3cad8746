// The protocol of a pull-down whose items gather a command and run it.
#pragma once
#include "ui/menu.h"

// A pull-down of the menu bar: where it opens, its table, what a chosen line
// (from 1) does while it is shown, and how the command it gathered runs.
// carry_out and run are null for a pull-down with its own opener.
struct pull_down {
    int row;
    int column;
    menu_table table;
    void (*carry_out)(int choice);
    void (*run)();
};

// Opens the pull-down with pick_menu, carries out the chosen line, closes it,
// then goes by command_text: empty opens it again on the same line
// (archive_name emptied), "%" returns (Esc, Left, Right), anything else is run
// with run before returning. Returns the sideways move that left it.
sideways_move run_item_pull_down(const pull_down& menu);
