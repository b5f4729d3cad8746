// The highlight of the directory browser: the cursor (the highlighted entry)
// and the top (the entry in the first of the 21 rows), moved by the keys.
#pragma once

struct browser_view {
    int cursor = 0;
    int top = 0;
};

constexpr int browser_rows = 21;

// last = count - 1 (-1 for an empty listing).
void move_up(browser_view& v);
void move_down(browser_view& v);
void move_page_up(browser_view& v);
void move_page_down(browser_view& v);
void move_home(browser_view& v);
void move_end(browser_view& v, int last);
// The entry shown on the screen cell (row, column): the list box's rows 3 to
// 23, columns 3 to 22 (where the highlight goes); -1 elsewhere or past the last.
int entry_at_cell(const browser_view& v, int last, int row, int column);
// Back into range, in this order: top at most last - 20; cursor at most last;
// top at least 0; cursor at least 0.
void bring_into_range(browser_view& v, int last);
