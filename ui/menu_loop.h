// The one loop behind pick_menu and popup_menu; sideways keys only for the
// pull-downs of the menu bar.
#pragma once
#include "ui/menu.h"

enum class sideways_keys { move_menu_bar, ignored };

screen_save menu_loop(int row, int column, menu_table table, std::int16_t& choice,
                      sideways_keys sideways);
