// Menu tables, the drawing of a table as a box, the message box and the pick menu.
#pragma once
#include "ui/screen.h"

// Title, items, footer, then a null entry.
using menu_table = const char* const*;

screen_save draw_table_box(int row, int column, menu_table table);
screen_save message_box(int row, int column, menu_table table);
// The pull-down of the menu bar: Left and Right move menu_bar_item and set menu_reopen.
screen_save pick_menu(int row, int column, menu_table table, std::int16_t& choice);
// The same without the sideways keys.
screen_save popup_menu(int row, int column, menu_table table, std::int16_t& choice);
// The one-line bar; Space runs on_space (the archive choice) and repaints.
screen_save menu_bar(int row, int column, const char* text, std::int16_t& item,
                     void (*on_space)() = nullptr);
