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
// Keeps both inside the list: top first, then the cursor, then neither below 0.
void clamp_list_position(list_position& position, int last);
