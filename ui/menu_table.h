// The shape of a menu table (title, items, footer, null) and its box.
#pragma once
#include "ui/menu.h"

#include <cstddef>

struct table_shape {
    int entries; // n: title, items and footer
    int width;   // w: the widest entry, title and footer included
    int items() const { return entries - 2; }
};

table_shape shape_of(menu_table table);

// Draws the box of the table at (row, column) without saving what it covers.
void draw_table(int row, int column, menu_table table);
