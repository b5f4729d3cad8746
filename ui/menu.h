// Menu tables, the drawing of a table as a box, the message box and the pick menu.
#pragma once
#include "ui/screen.h"

// Title, items, footer, then a null entry.
using menu_table = const char* const*;

screen_save draw_table_box(int row, int column, menu_table table);
screen_save message_box(int row, int column, menu_table table);
// Left or Right in a pull-down of the menu bar: the caller moves along the bar.
enum class sideways_move { none, left, right };

// The pull-down of the menu bar: Left and Right end it with choice 0 and are
// reported in moved (none otherwise).
screen_save pick_menu(int row, int column, menu_table table, std::int16_t& choice,
                      sideways_move& moved);
// The same without the sideways keys.
screen_save popup_menu(int row, int column, menu_table table, std::int16_t& choice);
// The one-line bar; Space runs on_space (the archive choice) and repaints.
// With open_at_once it takes no key and returns the current item as if Enter
// had been pressed.
screen_save menu_bar(int row, int column, const char* text, std::int16_t& item,
                     void (*on_space)() = nullptr, bool open_at_once = false);
