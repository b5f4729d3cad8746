// The menu bar: highlight, hot letters, shadow, the letter scan and its keys.
#include "ui/menu.h"

#include "state/session_state.h"
#include "tests/support/colour_roles.h"
#include "tests/support/screen_snapshot.h"
#include "ui_test_support.h"

#include <string>
#include <vector>

using platform::cell_attr;
using platform::cell_char;

namespace {

// 72 characters, so from column 4 the bar ends at 75. Each item reaches one blank to either side
// of its word: " Fast " has offsets 12 to 17 and so columns 16 to 21. The items count from 1, the
// program entry, to 10, Quit.
const char* const bar_text =
    "  <KIVOTAL>  Fast  Add  Extract  List  Read  Misc  Shell  Config  Quit  ";

namespace role = kv_test::role;

const kv_test::attr_legend bar_legend{{role::menu_bar, 'b'},
                                      {role::hot_letter_on_bar, 'H'},
                                      {role::hot_letter, 'l'},
                                      {role::menu_text, 'n'}};

// For tests that need the bar as it looks while waiting. The later keys are held back until the
// first wait, so the frame and cursor show the state before any of them.
class menu_bar_ui : public ui_screen {
  protected:
    // Runs the bar on item, noting the attributes of row 1 and the cursor
    // when it first waits for a key, then feeds the keys.
    screen_save run(std::int16_t& item, std::vector<std::uint16_t> keys_after,
                    void (*on_space)() = nullptr) {
        term->on_input_exhausted = [this, keys_after] {
            if (waited) return; // once: a second wait runs the script dry
            waited = true;
            cursor_column = platform::cursor().column;
            cursor_row = platform::cursor().row;
            frame = snapshot();
            for (const std::uint16_t k : keys_after)
                term->push_key(k);
        };
        return menu_bar(1, 4, bar_text, item, on_space);
    }
    bool waited = false;
    int cursor_row = 0, cursor_column = 0;
    std::vector<std::uint8_t> frame; // the screen at the first wait
};

TEST_F(menu_bar_ui, bar_text_shadow_and_saved_area) {
    const auto before = snapshot();
    std::int16_t item = 2;
    screen_save saved = run(item, {keys::enter});
    EXPECT_EQ(platform::row_text(1, 4, 75), bar_text);
    // The shadow falls one row down and two columns right: the bar's columns 4 to 75 give 6 to 77.
    EXPECT_TRUE(all_attr(2, 6, 2, 77, role::shadow));
    // A snapshot holds two bytes a cell, character then attribute, row by row. Row 2 starts 80
    // cells in and column 5 is the fifth cell, index 4, so its attribute is byte (80 + 4) * 2 + 1.
    // This cell and column 78 lie just outside the shadow.
    EXPECT_EQ(cell_attr(2, 5), before[(80 + 4) * 2 + 1]);
    EXPECT_EQ(cell_attr(2, 78), before[(80 + 77) * 2 + 1]);
    EXPECT_EQ(cell_char(2, 6), before[(80 + 5) * 2]);
    EXPECT_EQ(saved->top, 1);
    EXPECT_EQ(saved->left, 4);
    EXPECT_EQ(saved->bottom, 2);
    EXPECT_EQ(saved->right, 77);
    close_screen(saved);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(menu_bar_ui, without_shadow_only_the_bar_row_is_saved) {
    session_state.display.shadow_on = 0;
    const auto before = snapshot();
    std::int16_t item = 2;
    screen_save saved = run(item, {keys::enter});
    EXPECT_EQ(saved->bottom, 1);
    // The saved width keeps the two shadow columns even though only row 1 is kept.
    EXPECT_EQ(saved->right, 77);
    EXPECT_EQ(cell_attr(2, 10), before[(80 + 9) * 2 + 1]);
}

TEST_F(menu_bar_ui, highlight_on_fast_with_the_cursor_on_its_letter) {
    std::int16_t item = 2;
    run(item, {keys::enter});
    EXPECT_EQ(cursor_row, 1);
    // Fast starts at offset 13 of the text, so its letter is at 4 + 13 = 17.
    EXPECT_EQ(cursor_column, 17);
    EXPECT_SCREEN({1, 4, 1, 75}, R"(
  <KIVOTAL>  Fast  Add  Extract  List  Read  Misc  Shell  Config  Quit
)",
                  frame.data());
    // The highlight b with its hot letter H; the other items' letters l and text n.
    EXPECT_SCREEN_ATTRS({1, 4, 1, 75}, bar_legend, R"(
nnnlllllllnnbHbbbbnlnnnnlnnnnnnnnlnnnnnlnnnnnlnnnnnlnnnnnnlnnnnnnnlnnnnn
)",
                        frame.data());
}

// The highlight of Quit takes columns 69 to 74. Column 75 is the bar's own closing blank and keeps
// the plain menu colour.
TEST_F(menu_bar_ui, highlight_on_quit_leaves_the_final_blank) {
    std::int16_t item = 10;
    run(item, {keys::enter});
    EXPECT_EQ(cursor_column, 70);
    EXPECT_SCREEN({1, 4, 1, 75}, R"(
  <KIVOTAL>  Fast  Add  Extract  List  Read  Misc  Shell  Config  Quit
)",
                  frame.data());
    EXPECT_SCREEN_ATTRS({1, 4, 1, 75}, bar_legend, R"(
nnnlllllllnnnlnnnnnlnnnnlnnnnnnnnlnnnnnlnnnnnlnnnnnlnnnnnnlnnnnnnbHbbbbn
)",
                        frame.data());
}

TEST_F(menu_bar_ui, program_entry_highlighted_with_its_capitals) {
    std::int16_t item = 2;
    term->push_key(keys::home);
    run(item, {keys::enter});
    // The first wait is before Home; look again at the bar as it was chosen.
    EXPECT_EQ(item, 1);
    // This reads the live screen: dropping the returned save did not take the bar down.
    EXPECT_SCREEN({1, 4, 1, 75}, R"(
  <KIVOTAL>  Fast  Add  Extract  List  Read  Misc  Shell  Config  Quit
)");
    EXPECT_SCREEN_ATTRS({1, 4, 1, 75}, bar_legend, R"(
nbbHHHHHHHbbnlnnnnnlnnnnlnnnnnnnnlnnnnnlnnnnnlnnnnnlnnnnnnlnnnnnnnlnnnnn
)");
}

// One run of the bar with all its keys queued beforehand. The name becomes part of the test's
// name, so it must be unique and made of letters, digits and underscores. An item_out of 0 means
// left with Esc.
struct bar_case {
    const char* name;
    std::int16_t item_in;
    std::vector<std::uint16_t> keys;
    std::int16_t item_out;
};

class bar_keys : public ui_screen, public ::testing::WithParamInterface<bar_case> {};

TEST_P(bar_keys, move_and_choose) {
    const bar_case b = GetParam();
    for (const std::uint16_t k : b.keys)
        term->push_key(k);
    std::int16_t item = b.item_in;
    session_state.menu_reopen = 1; // the caller's business: the bar neither reads nor clears it
    screen_save saved = menu_bar(1, 4, bar_text, item);
    EXPECT_EQ(item, b.item_out);
    EXPECT_EQ(session_state.menu_reopen, 1);
    EXPECT_EQ(term->pending_events(), 0u);
}

constexpr std::uint16_t enter = keys::enter, left = keys::left, right = keys::right,
                        home = keys::home, end = keys::end, down = keys::down, esc = keys::esc;

// A letter is looked for from the item after the current one, round past Quit: f from 10 finds
// Fast, 2, and e on Extract comes round to 4 again. Left steps from 2 to the program entry, 1, and
// then to 10, but Right from 10 goes to 2 and skips the entry. An item of 0 or 1 on entry is
// raised to 2.
INSTANTIATE_TEST_SUITE_P(
    keys, bar_keys,
    ::testing::Values(bar_case{"e_from_fast", 2, {'e', enter}, 4},
                      bar_case{"f_from_quit_wraps", 10, {'f', enter}, 2},
                      bar_case{"upper_c", 2, {'C', enter}, 9},
                      bar_case{"a_then_s", 2, {'a', 's', enter}, 8},
                      bar_case{"own_letter_stays", 4, {'e', enter}, 4},
                      bar_case{"no_item_letter_stays", 2, {'z', enter}, 2},
                      bar_case{"no_item_letter_stays_late", 7, {'z', enter}, 7},
                      bar_case{"program_capital_is_not_an_item", 3, {'k', enter}, 3},
                      bar_case{"letter_from_program_entry", 2, {home, 'f', enter}, 2},
                      bar_case{"left_to_program_entry", 2, {left, enter}, 1},
                      bar_case{"left_from_program_entry", 2, {left, left, enter}, 10},
                      bar_case{"right_from_quit", 10, {right, enter}, 2},
                      bar_case{"right", 4, {right, enter}, 5}, bar_case{"end", 2, {end, enter}, 10},
                      bar_case{"home", 6, {home, enter}, 1}, bar_case{"raised_to_2", 1, {enter}, 2},
                      bar_case{"zero_raised_to_2", 0, {enter}, 2},
                      bar_case{"down_like_enter", 5, {down}, 5}, bar_case{"esc", 5, {esc}, 0},
                      bar_case{"others_ignored", 3, {keys::tab, keys::pg_dn, enter}, 3}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(menu_bar_ui, open_at_once_acts_as_enter_without_a_key) {
    std::int16_t item = 6;
    screen_save saved = menu_bar(1, 4, bar_text, item, nullptr, true); // no key scripted
    EXPECT_EQ(item, 6);
    EXPECT_EQ(term->pending_events(), 0u);
}

TEST_F(menu_bar_ui, down_returns_like_enter) {
    std::int16_t item = 3;
    term->push_key(keys::down);
    screen_save saved = menu_bar(1, 4, bar_text, item);
    EXPECT_EQ(item, 3);
    EXPECT_EQ(session_state.menu_reopen, 0);
}

int space_calls = 0;
void choose_archive_stand_in() {
    ++space_calls;
    platform::text_color(2);
    platform::text_background(5);
    paint_rect(1, 1, 1, 80); // whatever the chooser draws, the bar is painted again
}

TEST_F(menu_bar_ui, space_runs_the_archive_choice_and_repaints) {
    space_calls = 0;
    std::int16_t item = 2;
    term->push_keys({keys::space, keys::enter});
    screen_save saved = menu_bar(1, 4, bar_text, item, choose_archive_stand_in);
    EXPECT_EQ(space_calls, 1);
    EXPECT_EQ(item, 2);
    EXPECT_EQ(cell_attr(1, 17), role::hot_letter_on_bar);
    EXPECT_EQ(cell_attr(1, 22), role::menu_text);
    EXPECT_EQ(cell_attr(1, 3), 0x52); // outside the bar nothing is repainted
}

// The bar at (1, 4): " Fast " is columns 16 to 21, " Config " 61 to 68,
// " Quit " 69 to 74; column 4 and 75 are the blanks at its ends.
struct click_case {
    int row, column;
    std::int16_t opened; // 0: the click means nothing and Enter opens item 3
};

class bar_clicks : public menu_bar_ui, public ::testing::WithParamInterface<click_case> {};

TEST_P(bar_clicks, a_click_on_an_item_opens_it) {
    std::int16_t item = 3;
    term->push_click(GetParam().row, GetParam().column);
    // Only a click that means nothing needs Enter to end the bar. After an opening click it would
    // stay queued and fail the last check.
    if (GetParam().opened == 0) term->push_key(keys::enter);
    screen_save saved = menu_bar(1, 4, bar_text, item);
    EXPECT_EQ(item, GetParam().opened == 0 ? 3 : GetParam().opened);
    EXPECT_EQ(term->pending_events(), 0u);
}

// Both end cells of Fast, Config and Quit count as the item, blanks included, so 68 still opens 9
// and 69 already opens 10. Row 2 under Config, the end blanks and cells off the bar open nothing.
INSTANTIATE_TEST_SUITE_P(cells, bar_clicks,
                         ::testing::Values(click_case{1, 62, 9}, click_case{1, 61, 9},
                                           click_case{1, 68, 9}, click_case{1, 16, 2},
                                           click_case{1, 21, 2}, click_case{1, 69, 10},
                                           click_case{1, 74, 10}, click_case{1, 5, 1},
                                           click_case{1, 40, 5}, click_case{1, 4, 0},
                                           click_case{1, 75, 0}, click_case{1, 78, 0},
                                           click_case{2, 62, 0}, click_case{12, 40, 0}));

TEST_F(menu_bar_ui, the_right_button_is_esc_and_both_buttons_are_space) {
    space_calls = 0;
    std::int16_t item = 4;
    // Only the button counts: this click is off the bar, and the right click after it lies on
    // Config but ends the bar with 0 instead of opening 9.
    term->push_click(20, 70, platform::mouse_click::both);
    term->push_click(1, 62, platform::mouse_click::right);
    screen_save saved = menu_bar(1, 4, bar_text, item, choose_archive_stand_in);
    EXPECT_EQ(space_calls, 1);
    EXPECT_EQ(item, 0);
}

TEST_F(menu_bar_ui, the_wheel_moves_nothing_but_down_opens) {
    std::int16_t item = 6;
    term->push_wheel(1, 30, true); // Up: ignored by the bar
    // Wheel down acts as the Down key and opens the current item, 6, though the pointer is over
    // Extract.
    term->push_wheel(1, 30, false);
    screen_save saved = menu_bar(1, 4, bar_text, item);
    EXPECT_EQ(item, 6);
    EXPECT_EQ(term->pending_events(), 0u);
}

TEST_F(menu_bar_ui, motion_alone_changes_no_cell) {
    std::int16_t item = 2;
    std::vector<std::uint8_t> drawn, after_motion;
    int waits = 0;
    term->on_input_exhausted = [&] {
        // The first wait queues the motion, the second comes once all of it is used up. The count
        // is raised inside the first test, so the second wait already sees 2.
        if (waits++ == 0) {
            drawn = snapshot();
            // Along the bar from Quit to Fast, then off it.
            for (int column = 74; column >= 10; column -= 2)
                term->push_mouse_motion(1, column);
            term->push_mouse_motion(2, 62);
            term->push_mouse_motion(25, 80);
        } else if (waits == 2) {
            after_motion = snapshot();
            term->push_key(keys::enter);
        }
    };
    screen_save saved = menu_bar(1, 4, bar_text, item);
    EXPECT_EQ(waits, 2);
    // Two empty copies would be equal too.
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(after_motion, drawn);
    EXPECT_EQ(item, 2);
}

TEST_F(menu_bar_ui, text_position_and_colours_are_kept) {
    platform::text_goto(12, 40);
    platform::text_color(11);
    platform::text_background(3);
    std::int16_t item = 2;
    // From 2, e goes to 4 and Left to 3, so the text state has to survive two repaints before
    // Enter.
    term->push_keys({'e', keys::left, keys::enter});
    screen_save saved = menu_bar(1, 4, bar_text, item);
    EXPECT_EQ(item, 3);
    EXPECT_EQ(platform::text_row(), 12);
    EXPECT_EQ(platform::text_column(), 40);
    EXPECT_EQ(platform::text_color_now(), 11);
    EXPECT_EQ(platform::text_background_now(), 3);
}

} // namespace
