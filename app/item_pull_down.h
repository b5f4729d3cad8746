// The protocol of a pull-down whose items gather a command and run it.
#pragma once
#include "ui/menu.h"

// Opens the pull-down at (row, column) with pick_menu, carries out the chosen
// line (from 1) while it is shown, closes it, then goes by command_text: empty
// opens it again on the same line (archive_name emptied), "%" returns (Esc,
// Left, Right), anything else is run with run before returning.
void run_item_pull_down(int row, int column, menu_table table, void (*carry_out)(int choice),
                        void (*run)());
