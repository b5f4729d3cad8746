// The small menus opened from the switch rows: file types, methods, drives,
// the way of excluding, and the queries answered "yes".
#pragma once
#include "compose/switch_menu.h"

#include <string>

// Opens at row.sub_menu again after every choice until "Done with file types";
// appends to out. The extensions prompt opens at row.field on the menu's
// buffer extensions.
void file_type_menu(const switch_row& row, switch_text_builder& out, char* extensions);
// The switch of the chosen method, or empty after Esc.
std::string method_menu(int row, int column);
// " -$" and the chosen drive's letter and ":", or empty (Esc, no such drive).
std::string volume_drive_menu(int row, int column);
// 1 "Pick screen", 2 "Manual entry", 0 Esc.
int exclude_menu(int row, int column);
// " -jy" and the letters chosen (14 characters at most), or empty after Esc.
std::string yes_query_menu();
