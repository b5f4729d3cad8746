// Menu tables drawn as boxes, the message box, and the pick and popup menus.
#include "ui/menu.h"

#include "state/session_state.h"
#include "tests/support/colour_roles.h"
#include "tests/support/screen_snapshot.h"
#include "ui_test_support.h"

#include <string>
#include <vector>

using platform::cell_attr;
using platform::cell_char;
using platform::row_text;
namespace role = kv_test::role;

namespace {

// A table is a title, the items and a footer, closed by nullptr. The title is entry 0, so an
// item's number is its index: "List ARJ contents" is 4. The longest text has 28 characters, and
// with two cells of border and blank on each side the box is 32 wide.
const char* const fast_menu[] = {" ARJ Fast Operations ",     "Add (make) ARJ file with *.*",
                                 "Extract *.* from ARJ file", "Freshen an ARJ file",
                                 "List ARJ contents",         "Update an ARJ file",
                                 " Up Dn Ltr Enter Esc ",     nullptr};
const char* const quit_menu[] = {" Quit? ", "No", "Yes", "", nullptr};
// Sixteen items between two empty borders. Many begin with B, at 1, 2, 7 and 9 to 16, which the
// letter cases below step through.
const char* const colour_names[] = {"",
                                    "Black",
                                    "Blue",
                                    "Green",
                                    "Cyan",
                                    "Red",
                                    "Magenta",
                                    "Brown",
                                    "White",
                                    "Bright black (grey)",
                                    "Bright blue",
                                    "Bright green",
                                    "Bright cyan",
                                    "Bright red",
                                    "Bright magenta",
                                    "Bright brown (yellow)",
                                    "Bright white",
                                    "",
                                    nullptr};
const char* const fatal_like[] = {" Fatal KIVOTAL error ",
                                  "                                                        ",
                                  " Any key to exit... ", nullptr};
const char* const writing_notice[] = {"", "Writing new KIVOTAL.CFG", "", nullptr};
const char* const title_and_footer[] = {" Help ", " Esc ", nullptr};
const char* const wide_title[] = {" A rather long title here ", "Ab", "Cd", "", nullptr};

using menu_ui = ui_screen;

// Width 32 from column 13 ends at 44, and 5 items with two borders from row 2 end at 8. The shadow
// adds a row and two columns to the saved area: 9 and 46.
TEST_F(menu_ui, fast_menu_box_geometry) {
    const auto before = snapshot();
    screen_save saved = draw_table_box(2, 13, fast_menu);
    EXPECT_EQ(saved->top, 2);
    EXPECT_EQ(saved->left, 13);
    EXPECT_EQ(saved->bottom, 9);
    EXPECT_EQ(saved->right, 46);
    EXPECT_SCREEN({2, 13, 8, 44}, R"(
┌──── ARJ Fast Operations ─────┐
│ Add (make) ARJ file with *.* │
│ Extract *.* from ARJ file    │
│ Freshen an ARJ file          │
│ List ARJ contents            │
│ Update an ARJ file           │
└──── Up Dn Ltr Enter Esc ─────┘
)");
    // The box in its border colour, its shadow, and the cells the shadow leaves.
    EXPECT_SCREEN_ROLES({2, 13, 9, 46}, role::legend, R"(
bbbbbtttttttttttttttttttttbbbbbb??
bbnnnnnnnnnnnnnnnnnnnnnnnnnnnnbbss
bbnnnnnnnnnnnnnnnnnnnnnnnnnbbbbbss
bbnnnnnnnnnnnnnnnnnnnbbbbbbbbbbbss
bbnnnnnnnnnnnnnnnnnbbbbbbbbbbbbbss
bbnnnnnnnnnnnnnnnnnnbbbbbbbbbbbbss
bbbbbpppppppppppppppppppppbbbbbbss
??ssssssssssssssssssssssssssssssss
)");
    // The shadow below starts at column 15 and the one on the right at row 3. These two cells just
    // miss it. The attribute of (9, 14) is byte ((9 - 1) * 80 + 14 - 1) * 2 + 1 of the snapshot.
    EXPECT_EQ(cell_attr(9, 14), before[((8 * 80) + 13) * 2 + 1]);
    EXPECT_EQ(cell_attr(2, 45), before[((1 * 80) + 44) * 2 + 1]);
    close_screen(saved);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(menu_ui, table_colours_for_title_items_and_footer) {
    // Four different colours, so that a part painted from the wrong setting shows. An item's
    // colour reaches as far as its text, and the rest of its line has the border colour: 17 cells
    // for the 17 characters of "List ARJ contents".
    session_state.display.title_color = 4;
    session_state.display.choices_color = 1;
    session_state.display.prompt_color = 2;
    session_state.display.border_color = 6;
    screen_save saved = draw_table_box(2, 13, fast_menu);
    // Title t, items i, footer p, border and the blank fill b.
    EXPECT_SCREEN_ATTRS({2, 13, 8, 44},
                        {{role::on_background(4), 't'},
                         {role::on_background(1), 'i'},
                         {role::on_background(2), 'p'},
                         {role::on_background(6), 'b'}},
                        R"(
bbbbbtttttttttttttttttttttbbbbbb
bbiiiiiiiiiiiiiiiiiiiiiiiiiiiibb
bbiiiiiiiiiiiiiiiiiiiiiiiiibbbbb
bbiiiiiiiiiiiiiiiiiiibbbbbbbbbbb
bbiiiiiiiiiiiiiiiiibbbbbbbbbbbbb
bbiiiiiiiiiiiiiiiiiibbbbbbbbbbbb
bbbbbpppppppppppppppppppppbbbbbb
)");
}

// bottom and right are the box's own last row and column, without the shadow. line_row and
// line_column give the first character of the first item; a line_row of 0 skips that check, for a
// table with a blank item or none.
struct geometry_case {
    const char* name;
    const char* const* table;
    int row, column, bottom, right;
    int line_row, line_column;
};

class box_geometry : public ui_screen, public ::testing::WithParamInterface<geometry_case> {};

TEST_P(box_geometry, box_spans_and_shadow) {
    const geometry_case g = GetParam();
    const auto before = snapshot();
    screen_save saved = message_box(g.row, g.column, g.table);
    EXPECT_EQ(cell_char(g.row, g.column), 0xDA);
    EXPECT_EQ(cell_char(g.bottom, g.right), 0xD9);
    EXPECT_EQ(cell_char(g.row, g.right + 1), before[((g.row - 1) * 80 + g.right) * 2]);
    // The strip below runs from two columns inside the left edge, the strip on the right from one
    // row under the top; they meet at the lower right corner. For the fatal table, with the box at
    // rows 10 to 12 and columns 10 to 69, that is row 13 from column 12, and columns 70 and 71
    // from row 11.
    EXPECT_TRUE(all_attr(g.bottom + 1, g.column + 2, g.bottom + 1, g.right, role::shadow));
    EXPECT_TRUE(all_attr(g.row + 1, g.right + 1, g.bottom + 1, g.right + 2, role::shadow));
    EXPECT_EQ(saved->bottom, g.bottom + 1);
    EXPECT_EQ(saved->right, g.right + 2);
    if (g.line_row != 0) {
        EXPECT_NE(cell_char(g.line_row, g.line_column), ' ');
        EXPECT_EQ(cell_char(g.line_row, g.line_column - 1), ' ');
    }
    close_screen(saved);
    EXPECT_EQ(snapshot(), before);
}

// Widths follow the longest entry plus 4: 23 for the notice gives columns 25 to 51, and 6 for "
// Help " gives 5 to 14. Heights are the items plus 2, so the table without items has the two
// border rows and no more.
INSTANTIATE_TEST_SUITE_P(
    tables, box_geometry,
    ::testing::Values(geometry_case{"fatal", fatal_like, 10, 10, 12, 69, 0, 0},
                      geometry_case{"notice", writing_notice, 12, 25, 14, 51, 13, 27},
                      geometry_case{"title_footer", title_and_footer, 5, 5, 6, 14, 0, 0},
                      geometry_case{"wide_title", wide_title, 4, 4, 7, 33, 5, 6}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(menu_ui, empty_title_and_footer_leave_plain_borders) {
    screen_save saved = message_box(12, 25, writing_notice);
    EXPECT_SCREEN({12, 25, 14, 51}, R"(
┌─────────────────────────┐
│ Writing new KIVOTAL.CFG │
└─────────────────────────┘
)");
}

// The line is split around each text, with the odd cell after it: of the 8 cells inside, " Help "
// takes 6 and leaves 1 and 1, " Esc " takes 5 and leaves 1 and 2.
TEST_F(menu_ui, two_row_box_of_title_and_footer) {
    screen_save saved = message_box(5, 5, title_and_footer);
    EXPECT_SCREEN({5, 5, 6, 14}, R"(
┌─ Help ─┐
└─ Esc ──┘
)");
}

TEST_F(menu_ui, message_box_keeps_text_position_and_colours) {
    platform::text_goto(20, 3);
    platform::text_color(14);
    platform::text_background(1);
    screen_save saved = message_box(10, 10, fatal_like);
    EXPECT_EQ(platform::text_row(), 20);
    EXPECT_EQ(platform::text_column(), 3);
    EXPECT_EQ(platform::text_color_now(), 14);
    EXPECT_EQ(platform::text_background_now(), 1);
    // Writing shows that the text state is in force and not merely reported: background 1 and
    // colour 14 give 0x1E, at the old position.
    platform::text_write("z");
    EXPECT_EQ(cell_char(20, 3), 'z');
    EXPECT_EQ(cell_attr(20, 3), 0x1E);
}

TEST_F(menu_ui, shadows_off_saves_exactly_the_box) {
    session_state.display.shadow_on = 0;
    const auto before = snapshot();
    screen_save saved = draw_table_box(2, 13, fast_menu);
    EXPECT_EQ(saved->bottom, 8);
    EXPECT_EQ(saved->right, 44);
    EXPECT_EQ(cell_attr(9, 15), before[((8 * 80) + 14) * 2 + 1]);
    close_screen(saved);
    EXPECT_EQ(snapshot(), before);
}

// 16 items and two borders fill rows 8 to 25, the last of the screen. The shadow's bottom row
// would be 26, so it is left out and the save ends at 25, while the two columns on the right are
// still shaded.
TEST_F(menu_ui, colour_list_at_row_8_stays_on_the_screen) {
    const auto before = snapshot();
    std::int16_t choice = 0;
    term->push_key(keys::enter);
    screen_save saved = popup_menu(8, 54, colour_names, choice);
    EXPECT_EQ(choice, 1);
    EXPECT_SCREEN({8, 54, 25, 78}, R"(
┌───────────────────────┐
│ Black                 │
│ Blue                  │
│ Green                 │
│ Cyan                  │
│ Red                   │
│ Magenta               │
│ Brown                 │
│ White                 │
│ Bright black (grey)   │
│ Bright blue           │
│ Bright green          │
│ Bright cyan           │
│ Bright red            │
│ Bright magenta        │
│ Bright brown (yellow) │
│ Bright white          │
└───────────────────────┘
)");
    EXPECT_TRUE(all_attr(9, 79, 25, 80, role::shadow));
    EXPECT_EQ(saved->bottom, 25);
    EXPECT_EQ(saved->right, 80);
    close_screen(saved);
    EXPECT_EQ(snapshot(), before);
}

// The bar of the chosen item, and the cursor on its letter while the menu waits.
TEST_F(menu_ui, pick_menu_paints_the_bar_and_puts_the_cursor_on_the_letter) {
    std::int16_t choice = 2;
    int cursor_row = 0, cursor_column = 0;
    term->on_input_exhausted = [&] {
        cursor_row = platform::cursor().row;
        cursor_column = platform::cursor().column;
        term->push_key(keys::enter);
    };
    platform::text_goto(22, 5);
    platform::text_color(3);
    platform::text_background(2);
    sideways_move moved = sideways_move::none;
    screen_save saved = pick_menu(2, 13, fast_menu, choice, moved);
    EXPECT_EQ(choice, 2);
    EXPECT_EQ(cursor_row, 4);
    EXPECT_EQ(cursor_column, 15);
    // The bar: hot letter H and hot text b on the hot background; the other
    // rows' letters l and text n; the border keeps its colours.
    EXPECT_SCREEN_ROLES({2, 13, 8, 44}, role::legend, R"(
bbbbbtttttttttttttttttttttbbbbbb
bllnnnnnnnnnnnnnnnnnnnnnnnnnnnnb
bHHBBBBBBBBBBBBBBBBBBBBBBBBBBBBb
bllnnnnnnnnnnnnnnnnnnnnnnnnnnnnb
bllnnnnnnnnnnnnnnnnnnnnnnnnnnnnb
bllnnnnnnnnnnnnnnnnnnnnnnnnnnnnb
bbbbbpppppppppppppppppppppbbbbbb
)");
    EXPECT_EQ(platform::text_row(), 22);
    EXPECT_EQ(platform::text_column(), 5);
    EXPECT_EQ(platform::text_color_now(), 3);
    EXPECT_EQ(platform::text_background_now(), 2);
}

// One menu run with its keys queued beforehand. choice_out is the item taken by Enter, or 0 when
// the menu was left by Esc, by Up on the first item or by a sideways move, which moved_out tells
// apart.
struct pick_case {
    const char* name;
    const char* const* table;
    bool sideways; // pick_menu, else popup_menu
    std::int16_t choice_in;
    std::vector<std::uint16_t> keys;
    std::int16_t choice_out;
    sideways_move moved_out = sideways_move::none; // pick_menu only
};

class menu_keys : public ui_screen, public ::testing::WithParamInterface<pick_case> {};

// The menus report a sideways move and leave the bar's navigation alone.
TEST_P(menu_keys, choose) {
    const pick_case p = GetParam();
    session_state.menu_bar_item = 5;
    for (const std::uint16_t k : p.keys)
        term->push_key(k);
    std::int16_t choice = p.choice_in;
    sideways_move moved = sideways_move::left; // overwritten by pick_menu
    screen_save saved =
        p.sideways ? pick_menu(2, 13, p.table, choice, moved) : popup_menu(2, 13, p.table, choice);
    EXPECT_EQ(choice, p.choice_out);
    if (p.sideways) {
        EXPECT_EQ(moved, p.moved_out);
    }
    EXPECT_EQ(session_state.menu_bar_item, 5);
    EXPECT_EQ(session_state.menu_reopen, 0);
    EXPECT_EQ(term->pending_events(), 0u);
}

// The count must not be negative: the cast would turn it into a huge length. The closing Enter
// ends the menu, so the result tells where the repeats left the bar.
std::vector<std::uint16_t> repeat_then_enter(std::uint16_t key, int times) {
    std::vector<std::uint16_t> k(static_cast<std::size_t>(times), key);
    k.push_back(keys::enter);
    return k;
}

constexpr std::uint16_t up = keys::up, down = keys::down, enter = keys::enter, esc = keys::esc,
                        left = keys::left, right = keys::right, home = keys::home, end = keys::end,
                        space = keys::space, tab = keys::tab;

// Repeats of b go from Black at 1 to 2, 7, 9 and on through 16; the tenth lands on 16 and the
// eleventh comes round to 1. Down from the last item wraps to 1, but Up on the first leaves the
// menu. A starting item past the end is not pulled in: from 7, two Ups count 6 and 5, and from 9
// Down wraps to 1.
INSTANTIATE_TEST_SUITE_P(
    keys, menu_keys,
    ::testing::Values(
        pick_case{"enter_on_first", fast_menu, true, 0, {enter}, 1},
        pick_case{"enter_keeps_choice", fast_menu, true, 4, {enter}, 4},
        pick_case{"esc", fast_menu, true, 3, {esc}, 0},
        pick_case{"up_on_first_leaves", fast_menu, true, 1, {up}, 0},
        pick_case{"up", fast_menu, true, 3, {up, enter}, 2},
        pick_case{"down_wraps", fast_menu, true, 5, {down, enter}, 1},
        pick_case{"home_end", fast_menu, true, 3, {end, enter}, 5},
        pick_case{"home", fast_menu, true, 3, {home, enter}, 1},
        pick_case{"letter_moves", fast_menu, true, 0, {'l', enter}, 4},
        pick_case{"upper_letter", fast_menu, true, 0, {'U', enter}, 5},
        pick_case{"no_item_letter", fast_menu, true, 3, {'z', enter}, 3},
        pick_case{"others_ignored", fast_menu, true, 2, {space, tab, 0x3B00, enter}, 2},
        pick_case{"beyond_items_down", fast_menu, true, 9, {down, enter}, 1},
        pick_case{"beyond_items_up", fast_menu, true, 7, {up, up, enter}, 5},
        pick_case{"quit_y", quit_menu, true, 0, {'y', enter}, 2},
        pick_case{"quit_y_twice", quit_menu, true, 0, {'y', 'y', enter}, 2},
        pick_case{"left", fast_menu, true, 3, {left}, 0, sideways_move::left},
        pick_case{"right", fast_menu, true, 1, {right}, 0, sideways_move::right},
        pick_case{"right_in_quit", quit_menu, true, 1, {right}, 0, sideways_move::right},
        pick_case{"popup_sideways_ignored", fast_menu, false, 3, {left, right, enter}, 3},
        pick_case{"popup_up_on_first", fast_menu, false, 1, {up}, 0},
        pick_case{"popup_esc", fast_menu, false, 2, {down, esc}, 0},
        pick_case{"b_once", colour_names, false, 0, repeat_then_enter('b', 1), 2},
        pick_case{"b_twice", colour_names, false, 0, repeat_then_enter('b', 2), 7},
        pick_case{"b_thrice", colour_names, false, 0, repeat_then_enter('b', 3), 9},
        pick_case{"b_ten", colour_names, false, 0, repeat_then_enter('b', 10), 16},
        pick_case{"b_round", colour_names, false, 0, repeat_then_enter('b', 11), 1}),
    [](const auto& p) { return std::string(p.param.name); });

// The fast menu at (2, 13): rows 2 to 8, columns 13 to 44; its lines are
// rows 3 to 7, columns 14 to 43 inside the border.
TEST_F(menu_ui, a_click_on_a_line_chooses_it) {
    struct cell_case {
        int row, column;
        std::int16_t chosen;
    };
    // A line's item is its row less the box's top row: 5 - 2 = 3. Columns 14 and 43 are the
    // outermost cells inside the border, and a click counts there too, past the end of the text.
    for (const cell_case c :
         {cell_case{5, 20, 3}, cell_case{3, 14, 1}, cell_case{7, 43, 5}, cell_case{4, 15, 2}}) {
        std::int16_t choice = 1;
        term->push_click(c.row, c.column);
        screen_save saved = popup_menu(2, 13, fast_menu, choice);
        EXPECT_EQ(choice, c.chosen) << c.row << "," << c.column;
        close_screen(saved);
        // right and 4 are values that no expected result shares, so passing means the menu set
        // both.
        sideways_move moved = sideways_move::right;
        choice = 4;
        term->push_click(c.row, c.column);
        saved = pick_menu(2, 13, fast_menu, choice, moved);
        EXPECT_EQ(choice, c.chosen) << c.row << "," << c.column;
        EXPECT_EQ(moved, sideways_move::none);
        close_screen(saved);
    }
}

TEST_F(menu_ui, clicks_on_the_border_or_with_both_buttons_choose_nothing) {
    std::int16_t choice = 2;
    // Top border, bottom border, the left and right border on a line, both
    // buttons on a line: the bar stays on item 2, which Enter then takes.
    term->push_click(2, 20);
    term->push_click(8, 20);
    term->push_click(5, 13);
    term->push_click(5, 44);
    term->push_click(6, 20, platform::mouse_click::both);
    term->push_key(keys::enter);
    screen_save saved = popup_menu(2, 13, fast_menu, choice);
    EXPECT_EQ(choice, 2);
}

TEST_F(menu_ui, the_right_button_is_esc) {
    std::int16_t choice = 3;
    // Row 5 is item 3, the current one, and still the result is 0: the button decides, not the
    // place.
    term->push_click(5, 20, platform::mouse_click::right);
    screen_save saved = popup_menu(2, 13, fast_menu, choice);
    EXPECT_EQ(choice, 0);
    close_screen(saved);
    sideways_move moved = sideways_move::none;
    choice = 3;
    term->push_click(40, 40, platform::mouse_click::right); // off the screen: nothing
    term->push_click(12, 70, platform::mouse_click::right);
    saved = pick_menu(2, 13, fast_menu, choice, moved);
    EXPECT_EQ(choice, 0);
    EXPECT_EQ(moved, sideways_move::none);
}

TEST_F(menu_ui, the_wheel_moves_the_bar_as_up_and_down) {
    std::int16_t choice = 2;
    // Down, down, up: 2 goes to 3, 4 and back to 3. The pointer is outside the box, where turning
    // the wheel works as well.
    term->push_wheel(12, 70, false);
    term->push_wheel(12, 70, false);
    term->push_wheel(12, 70, true);
    term->push_key(keys::enter);
    screen_save saved = popup_menu(2, 13, fast_menu, choice);
    EXPECT_EQ(choice, 3);
    close_screen(saved);
    choice = 1;
    term->push_wheel(4, 20, true); // Up on item 1 leaves, as the key does
    saved = popup_menu(2, 13, fast_menu, choice);
    EXPECT_EQ(choice, 0);
}

TEST_F(menu_ui, a_click_outside_a_pull_down_closes_it_and_is_left_for_the_bar) {
    std::int16_t choice = 3;
    sideways_move moved = sideways_move::none;
    // A pull-down hangs under a bar, so closing on this click and leaving it in the queue lets the
    // bar open another item by one click. The next read_event() gives it as Enter with its row and
    // column.
    term->push_click(1, 66); // "Config" on the menu bar above
    term->push_key('k');
    screen_save saved = pick_menu(2, 13, fast_menu, choice, moved);
    EXPECT_EQ(choice, 0);
    EXPECT_EQ(moved, sideways_move::none);
    const key_event next = read_event();
    EXPECT_EQ(next.key, keys::enter);
    EXPECT_EQ(next.row, 1);
    EXPECT_EQ(next.column, 66);
    // The key typed after the click must follow it: the click is left ahead of what was queued,
    // not behind.
    EXPECT_EQ(read_key(), 'k');
}

// Unlike a pull-down, a popup uses up such a click and stays open, so nothing is left in the queue
// after Enter.
TEST_F(menu_ui, a_click_outside_a_popup_means_nothing) {
    std::int16_t choice = 2;
    term->push_click(1, 66);
    term->push_click(20, 5);
    term->push_key(keys::enter);
    screen_save saved = popup_menu(2, 13, fast_menu, choice);
    EXPECT_EQ(choice, 2);
    EXPECT_EQ(term->pending_events(), 0u);
}

TEST_F(menu_ui, motion_alone_changes_no_cell) {
    std::int16_t choice = 2;
    std::vector<std::uint8_t> drawn, after_motion;
    int waits = 0;
    term->on_input_exhausted = [&] {
        // waits is raised by the first comparison, so the second call sees 2. That call comes when
        // all the queued motion has been read, which makes its copy the screen after the motion.
        if (waits++ == 0) {
            drawn = snapshot();
            // Over every line of the box, sideways over it and off it.
            for (int row = 7; row >= 1; --row)
                term->push_mouse_motion(row, 20);
            for (int column = 44; column >= 13; column -= 3)
                term->push_mouse_motion(4, column);
            term->push_mouse_motion(25, 80);
        } else if (waits == 2) {
            after_motion = snapshot();
            term->push_key(keys::enter);
        }
    };
    sideways_move moved = sideways_move::none;
    screen_save saved = pick_menu(2, 13, fast_menu, choice, moved);
    EXPECT_EQ(waits, 2);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(after_motion, drawn);
    EXPECT_EQ(choice, 2);
    EXPECT_EQ(moved, sideways_move::none);
}

TEST_F(menu_ui, letter_bar_moves_without_choosing) {
    std::int16_t choice = 0;
    std::vector<int> bar_rows;
    // Queued before the menu starts, so the hook runs only after the letter has moved the bar and
    // before anything is chosen.
    term->push_key('e');
    term->on_input_exhausted = [&] {
        for (int r = 3; r <= 7; ++r)
            if (cell_attr(r, 20) == role::menu_bar) bar_rows.push_back(r);
        term->push_key(keys::enter);
    };
    sideways_move moved = sideways_move::none;
    screen_save saved = pick_menu(2, 13, fast_menu, choice, moved);
    // Just one row may be lit: the old bar at row 3 is gone and item 2 is at 2 + 2.
    EXPECT_EQ(bar_rows, std::vector<int>{4});
    EXPECT_EQ(choice, 2);
}

} // namespace
