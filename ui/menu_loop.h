// The one loop behind pick_menu and popup_menu; sideways keys only for the
// pull-downs of the menu bar, which pass where to report them.
#pragma once
#include "ui/menu.h"

// moved null: Left and Right are ignored.
screen_save menu_loop(int row, int column, menu_table table, std::int16_t& choice,
                      sideways_move* moved);
