// Cursor and top moves of the browser keys; bring_into_range runs after each.
#include "select/browser_moves.h"

namespace {
// Moves cursor and top by plain arithmetic. The result may pass either end of the listing until
// bring_into_range clamps it. A page is 20 of the 21 rows, so one entry stays in sight.
constexpr int page = browser_rows - 1;
}

void move_up(browser_view& v) {
    if (v.cursor <= v.top) --v.top;
    --v.cursor;
}

void move_down(browser_view& v) {
    if (v.cursor > v.top + page - 1) ++v.top;
    ++v.cursor;
}

void move_page_up(browser_view& v) {
    if (v.cursor != v.top) {
        v.cursor = v.top;
    } else {
        v.top -= page;
        v.cursor -= page;
    }
}

// From top 0 and cursor 0 the first press gives cursor 20, the second top 20 and cursor 40.
void move_page_down(browser_view& v) {
    if (v.cursor == v.top) {
        v.cursor += page;
    } else if (v.cursor < v.top + page) {
        v.cursor = v.top + page;
    } else {
        v.top += page;
        v.cursor += page;
    }
}

void move_home(browser_view& v) {
    v = browser_view{};
}

void move_end(browser_view& v, int last) {
    v.top = last - page;
    v.cursor = last;
}

int entry_at_cell(const browser_view& v, int last, int row, int column) {
    constexpr int first_row = 3, first_column = 3, last_column = 22;
    if (row < first_row || row >= first_row + browser_rows) return -1;
    if (column < first_column || column > last_column) return -1;
    const int index = v.top + (row - first_row);
    return index <= last ? index : -1;
}

// With last 5, top first becomes -15 and then 0; an empty listing (last -1) ends with cursor 0,
// which names no entry.
void bring_into_range(browser_view& v, int last) {
    if (v.top > last - page) v.top = last - page;
    if (v.cursor > last) v.cursor = last;
    if (v.top < 0) v.top = 0;
    if (v.cursor < 0) v.cursor = 0;
}
