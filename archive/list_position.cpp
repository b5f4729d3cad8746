/*
 * Moves the cursor and the first shown row, and maps a screen cell back to an entry. The moves
 * don't check the list's ends, so both values can leave the range; clamp_list_position must run
 * before they serve as indexes.
 */
#include "archive/list_position.h"

bool move_list_position(list_position& p, key_code key, int last) {
    switch (key) {
    case keys::up:
        if (p.cursor > p.top) {
            --p.cursor;
        } else {
            --p.top;
            --p.cursor;
        }
        return true;
    case keys::down:
        // From top 0 and cursor 20, the last row, both step, to 1 and 21.
        if (p.cursor > p.top + list_rows - 2) ++p.top;
        ++p.cursor;
        return true;
    case keys::pg_up:
        if (p.cursor > p.top) {
            p.cursor = p.top;
        } else {
            // A page is 20 rows, so one stays in view: top 40 becomes 20, with entry 40 last.
            p.top -= list_rows - 1;
            p.cursor -= list_rows - 1;
        }
        return true;
    case keys::pg_dn:
        if (p.cursor == p.top) {
            p.cursor += list_rows - 1;
        } else if (p.cursor < p.top + list_rows - 1) {
            p.cursor = p.top + list_rows - 1;
        } else {
            p.top += list_rows - 1;
            p.cursor += list_rows - 1;
        }
        return true;
    case keys::home:
        p.top = 0;
        p.cursor = 0;
        return true;
    case keys::end:
        p.top = last - (list_rows - 1);
        p.cursor = last;
        return true;
    default:
        return false;
    }
}

int entry_at_cell(const list_position& p, int last, int row, int column) {
    constexpr int first_row = 3, first_column = 3, last_column = 22;
    if (row < first_row || row >= first_row + list_rows) return -1;
    if (column < first_column || column > last_column) return -1;
    const int index = p.top + (row - first_row);
    return index <= last ? index : -1;
}

void clamp_list_position(list_position& p, int last) {
    if (p.top > last - (list_rows - 1)) p.top = last - (list_rows - 1);
    if (p.cursor > last) p.cursor = last;
    // The lower bounds come last because a short list makes the upper ones negative: last 9 gives
    // top -11.
    if (p.top < 0) p.top = 0;
    if (p.cursor < 0) p.cursor = 0;
}
