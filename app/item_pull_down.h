// The protocol of a pull-down whose lines gather a command and run it.
#pragma once
#include "app/pull_down_line.h"
#include "ui/menu.h"

#include <span>

// A pull-down of the menu bar: where it opens, its table and its lines (none
// for a pull-down with its own opener).
struct pull_down {
    int row;
    int column;
    menu_table table;
    std::span<const pull_down_line> lines = {};
    // The archive name is emptied after every line (the Shell pull-down).
    bool forgets_archive = false;
};

// Opens the pull-down with pick_menu, gathers the chosen line while it is
// shown, closes it, then goes by command_text: empty opens it again on the
// same line (archive_name emptied), "%" returns (Esc, Left, Right, or a line
// that ran itself), anything else is run as the line says before returning.
// Returns the sideways move that left it.
sideways_move run_item_pull_down(const pull_down& menu);
