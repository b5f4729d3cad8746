// The cursor and the first shown entry of the archive browser's 21-row list.
#pragma once
#include "ui/screen.h"

constexpr int list_rows = 21;

struct list_position {
    int cursor = 0; // index of the highlighted entry
    int top = 0;    // index of the entry on the first row
};

// Up, Down, PgUp, PgDn, Home and End; false for any other key.
bool move_list_position(list_position& position, key_code key, int last);
// The entry shown on the screen cell (row, column): the panel's rows 3 to 23,
// columns 3 to 22 (where the bar goes); -1 elsewhere or past the last.
int entry_at_cell(const list_position& position, int last, int row, int column);
// Keeps both inside the list: top first, then the cursor, then neither below 0.
void clamp_list_position(list_position& position, int last);
