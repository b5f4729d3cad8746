// Choosing one item of a boxed menu: arrows, Home, End, a letter, Enter, Esc,
// or a click on a line.
#include "ui/menu_loop.h"

#include "ui/menu_table.h"
#include "ui/text_state.h"

#include "platform/console/text_output.h"
#include "state/session_state.h"

namespace {

void paint_rows(int row, int column, int width, int items, int choice) {
    const display_settings& d = session_state.display;
    for (int i = 1; i <= items; ++i) {
        const bool chosen = i == choice;
        platform::text_background(chosen ? d.hot_background_color : d.background_color);
        platform::text_color(d.hot_letter_color);
        paint_rect(row + i, column + 1, row + i, column + 2);
        platform::text_color(chosen ? d.hot_text_color : d.choices_color);
        paint_rect(row + i, column + 3, row + i, column + width + 2);
    }
}

// The next item beginning with the letter, after the last back to item 1;
// a full round without one ends where it started.
std::int16_t next_with_letter(menu_table table, int items, std::int16_t choice, int letter) {
    std::int16_t at = choice;
    for (int step = 0; step < items; ++step) {
        at = at >= items ? 1 : static_cast<std::int16_t>(at + 1);
        if (static_cast<unsigned char>(table[at][0]) == letter) return at;
    }
    return choice;
}

// The item whose line holds the cell, 0 for a cell of the box that is no
// line (border, title, footer), -1 for a cell outside the box.
int line_at(int row, int column, const table_shape& shape, int at_row, int at_column) {
    const bool in_box = at_row >= row && at_row <= row + shape.entries - 1 && at_column >= column &&
                        at_column <= column + shape.width + 3;
    if (!in_box) return -1;
    const int line = at_row - row;
    const bool on_line = line >= 1 && line <= shape.items() && at_column > column &&
                         at_column < column + shape.width + 3;
    return on_line ? line : 0;
}

} // namespace

screen_save menu_loop(int row, int column, menu_table table, std::int16_t& choice,
                      sideways_move* moved) {
    const text_state before = text_state::note();
    screen_save saved = draw_table_box(row, column, table);
    const table_shape shape = shape_of(table);
    const int items = shape.items();
    if (choice == 0) choice = 1;
    if (moved != nullptr) *moved = sideways_move::none;

    for (bool done = false; !done;) {
        paint_rows(row, column, shape.width, items, choice);
        platform::text_goto(row + choice, column + 2);
        const key_event event = read_event();
        if (event.is_click()) {
            // A left click on a line chooses it; one outside a pull-down closes
            // it and is the menu bar's. Both buttons (Space) mean nothing here.
            const int line = line_at(row, column, shape, event.row, event.column);
            if (event.key != keys::enter) continue;
            if (line > 0) {
                choice = static_cast<std::int16_t>(line);
                done = true;
            } else if (line < 0 && moved != nullptr) {
                pass_click_on(event);
                choice = 0;
                done = true;
            }
            continue;
        }
        int key = event.key;
        if (key >= 'a' && key <= 'z') key -= 32;
        if (key >= 'A' && key <= 'Z') {
            choice = next_with_letter(table, items, choice, key);
            continue;
        }
        switch (key) {
        case keys::enter:
            done = true;
            break;
        case keys::esc:
            choice = 0;
            done = true;
            break;
        case keys::home:
            choice = 1;
            break;
        case keys::end:
            choice = static_cast<std::int16_t>(items);
            break;
        case keys::up:
            if (choice == 1) {
                choice = 0;
                done = true;
            } else {
                --choice;
            }
            break;
        case keys::down:
            choice = choice >= items ? 1 : static_cast<std::int16_t>(choice + 1);
            break;
        case keys::left:
        case keys::right:
            if (moved == nullptr) break;
            *moved = key == keys::left ? sideways_move::left : sideways_move::right;
            choice = 0;
            done = true;
            break;
        default:
            break;
        }
    }
    before.put_back();
    return saved;
}

screen_save pick_menu(int row, int column, menu_table table, std::int16_t& choice,
                      sideways_move& moved) {
    return menu_loop(row, column, table, choice, &moved);
}

screen_save popup_menu(int row, int column, menu_table table, std::int16_t& choice) {
    return menu_loop(row, column, table, choice, nullptr);
}
