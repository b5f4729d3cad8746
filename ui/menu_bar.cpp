// The one-line bar at the top: items are the words between pairs of blanks,
// each shown with one blank on either side; capitals in the hot letter colour.
#include "ui/menu.h"
#include "ui/text_state.h"

#include "platform/console/text_output.h"
#include "state/session_state.h"

#include <cstring>

namespace {

bool is_capital(char ch) {
    return ch >= 'A' && ch <= 'Z';
}

// The item each position of the text belongs to: a pair of blanks that does
// not end on the last position starts the next item.
template <typename Visit> void walk_items(const char* text, int length, Visit visit) {
    int item = 0;
    char previous = '\0';
    for (int at = 0; at < length; ++at) {
        const bool last = at == length - 1;
        if (previous == ' ' && text[at] == ' ' && !last) ++item;
        visit(at, item, last);
        previous = text[at];
    }
}

int item_count(const char* text, int length) {
    int count = 0;
    walk_items(text, length, [&](int, int item, bool) { count = item; });
    return count;
}

// The item shown at a position of the text (its word and the blank on either
// side), 0 for the leading blank and the final one.
int item_at(const char* text, int length, int position) {
    int found = 0;
    walk_items(text, length, [&](int at, int item, bool last) {
        if (at == position && !last) found = item;
    });
    return found;
}

// Where the letter scan goes on after the end of the text: the first
// character of item 2 (position 13 in the program's bar).
int wrap_position(const char* text, int length) {
    int start = -1;
    walk_items(text, length, [&](int at, int item, bool) {
        if (item == 2 && start < 0) start = at;
    });
    return start >= 0 && start + 1 < length ? start + 1 : 0;
}

// Paints every cell of the bar; returns the cursor column (the last capital of
// the current item), or keep when the item has none.
int paint_bar(int row, int column, const char* text, int length, int current, int keep) {
    const display_settings& d = session_state.display;
    int cursor = keep;
    walk_items(text, length, [&](int at, int item, bool last) {
        const bool lit = item == current && !last;
        int color = lit ? d.hot_text_color : d.choices_color;
        platform::text_background(lit ? d.hot_background_color : d.background_color);
        if (is_capital(text[at])) {
            color = d.hot_letter_color;
            if (item == current) cursor = at;
        }
        platform::text_color(color);
        paint_rect(row, column + at, row, column + at);
    });
    return cursor;
}

} // namespace

screen_save menu_bar(int row, int column, const char* text, std::int16_t& item, void (*on_space)(),
                     bool open_at_once) {
    const text_state before = text_state::note();
    const int length = static_cast<int>(std::strlen(text));
    const bool shadow = session_state.display.shadow_on != 0;
    screen_save saved = save_screen(row, column, shadow ? row + 1 : row, column + length + 1);

    platform::text_goto(row, column);
    platform::text_write(text);
    if (shadow) {
        platform::text_color(8);
        platform::text_background(0);
        paint_rect(row + 1, column + 2, row + 1, column + length + 1);
    }
    if (item < 2) item = 2;

    const int items = item_count(text, length);
    const int wrap = wrap_position(text, length);
    int cursor = 0;
    for (bool done = false; !done;) {
        cursor = paint_bar(row, column, text, length, item, cursor);
        platform::text_goto(row, column + cursor);
        const key_event event = open_at_once ? key_event{keys::enter} : read_event();
        if (event.is_click() && event.key == keys::enter) {
            // A click on an item opens it; anywhere else it means nothing.
            const int hit = event.row == row ? item_at(text, length, event.column - column) : 0;
            if (hit >= 1) {
                item = static_cast<std::int16_t>(hit);
                done = true;
            }
            continue;
        }
        int key = event.key; // both buttons: Space, wherever they point
        if (key >= 'a' && key <= 'z') key -= 32;
        if (key >= 'A' && key <= 'Z') {
            // Step along the text, counting items by their capitals; a letter
            // that no item begins with leaves the highlight where it was.
            int at = cursor;
            int counted = item;
            for (int step = 0; step < length; ++step) {
                if (++at >= length) {
                    at = wrap;
                    counted = 1;
                }
                if (is_capital(text[at])) ++counted;
                if (text[at] == key) {
                    cursor = at;
                    item = static_cast<std::int16_t>(counted);
                    break;
                }
            }
            continue;
        }
        switch (key) {
        case keys::enter:
        case keys::down:
            done = true;
            break;
        case keys::esc:
            item = 0;
            done = true;
            break;
        case keys::space:
            if (on_space != nullptr) on_space();
            break;
        case keys::home:
            item = 1;
            break;
        case keys::end:
            item = static_cast<std::int16_t>(items);
            break;
        case keys::left:
            item =
                item <= 1 ? static_cast<std::int16_t>(items) : static_cast<std::int16_t>(item - 1);
            break;
        case keys::right:
            item = item >= items ? 2 : static_cast<std::int16_t>(item + 1);
            break;
        default:
            break;
        }
    }
    before.put_back();
    return saved;
}
