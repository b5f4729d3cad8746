// The screen layer: attributes, outlines, fills, boxes with shadows, saved
// rectangles, keys from the keyboard and clicks of the mouse, and the clock.
#include "ui/screen.h"

#include "state/session_state.h"
#include "tests/support/colour_roles.h"
#include "tests/support/screen_snapshot.h"
#include "ui_test_support.h"

#include "platform/console/clock.h"
#include "platform/console/keyboard.h"

using platform::cell_attr;
using platform::cell_char;

namespace {

// Pairs the two colours set through the text layer with the attribute byte they must give. The
// background lands in bits 4 to 6 and the text colour in the low four bits, while a text colour of
// 16 or more also sets bit 7: 17 on 1 gives 0x01 + 0x10 + 0x80 = 0x91.
struct colour_case {
    int text;
    std::int32_t background;
    std::uint8_t attr;
};

// The fixture's SetUp runs again for each case, so every colour pair starts from the same
// patterned screen.
class paint_rect_colours : public ui_screen, public ::testing::WithParamInterface<colour_case> {};

TEST_P(paint_rect_colours, sets_attributes_and_keeps_characters) {
    const colour_case c = GetParam();
    const auto before = snapshot();
    platform::text_color(c.text);
    platform::text_background(c.background);
    paint_rect(3, 4, 5, 9);
    // The whole screen is walked, not just the rectangle, so that paint spilling over an edge is
    // caught as well.
    for (int r = 1; r <= 25; ++r)
        for (int col = 1; col <= 80; ++col) {
            // Cells lie row by row, two bytes each, character first and attribute second. Row 3,
            // column 4 gives (2 * 80 + 3) * 2 = 326, so its attribute is at 327.
            const std::size_t at = static_cast<std::size_t>(((r - 1) * 80 + col - 1) * 2);
            EXPECT_EQ(cell_char(r, col), before[at]);
            const bool inside = r >= 3 && r <= 5 && col >= 4 && col <= 9;
            EXPECT_EQ(cell_attr(r, col), inside ? c.attr : before[at + 1]) << r << "," << col;
        }
}

INSTANTIATE_TEST_SUITE_P(attributes, paint_rect_colours,
                         ::testing::Values(colour_case{8, 0, 0x08}, colour_case{17, 1, 0x91},
                                           colour_case{0, 7, 0x70}, colour_case{31, 7, 0xFF},
                                           colour_case{15, 0, 0x0F}));

TEST_F(ui_screen, frame_double_line_writes_the_top_left_corner_last) {
    const auto before = snapshot();
    draw_frame(2, 2, 24, 23, 2);
    EXPECT_EQ(cell_char(2, 2), 0xC9);
    EXPECT_EQ(cell_char(2, 23), 0xBB);
    EXPECT_EQ(cell_char(24, 23), 0xBC);
    EXPECT_EQ(cell_char(24, 2), 0xC8);
    EXPECT_EQ(cell_char(2, 3), 0xCD);
    EXPECT_EQ(cell_char(24, 22), 0xCD);
    EXPECT_EQ(cell_char(3, 2), 0xBA);
    EXPECT_EQ(cell_char(23, 23), 0xBA);
    // Row 3, column 3 is the first cell inside the outline; a frame that also cleared its interior
    // would fail here.
    EXPECT_EQ(cell_char(3, 3), before[((2 * 80) + 2) * 2]); // the inside stays
    EXPECT_EQ(cell_attr(2, 2), before[((1 * 80) + 1) * 2 + 1]);
}

// The characters expected for one line style, with the corners listed clockwise from the top left.
struct style_case {
    int style;
    std::uint8_t horizontal, vertical, top_left, top_right, bottom_right, bottom_left;
};

class frame_styles : public ui_screen, public ::testing::WithParamInterface<style_case> {};

TEST_P(frame_styles, outline_characters_and_attributes_untouched) {
    const style_case s = GetParam();
    const auto before = snapshot();
    draw_frame(5, 10, 9, 30, s.style);
    EXPECT_EQ(cell_char(5, 10), s.top_left);
    EXPECT_EQ(cell_char(5, 30), s.top_right);
    EXPECT_EQ(cell_char(9, 30), s.bottom_right);
    EXPECT_EQ(cell_char(9, 10), s.bottom_left);
    EXPECT_EQ(cell_char(5, 20), s.horizontal);
    EXPECT_EQ(cell_char(9, 20), s.horizontal);
    EXPECT_EQ(cell_char(7, 10), s.vertical);
    EXPECT_EQ(cell_char(7, 30), s.vertical);
    // Starting at 1 and stepping by 2 visits only the attribute bytes, over the full buffer, so a
    // frame that recoloured a cell anywhere would fail.
    for (int i = 1; i < platform::video_buffer_bytes; i += 2)
        ASSERT_EQ(platform::video_buffer()[i], before[static_cast<std::size_t>(i)]);
}

// Styles 0, 3 and 7 still write their outline, but as spaces (0x20): a style without line
// characters wipes the cells under it instead of leaving them alone.
INSTANTIATE_TEST_SUITE_P(styles, frame_styles,
                         ::testing::Values(style_case{1, 0xC4, 0xB3, 0xDA, 0xBF, 0xD9, 0xC0},
                                           style_case{2, 0xCD, 0xBA, 0xC9, 0xBB, 0xBC, 0xC8},
                                           style_case{3, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20},
                                           style_case{0, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20},
                                           style_case{7, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20}));

TEST_F(ui_screen, frame_of_one_row_stays_in_its_row) {
    const auto before = snapshot();
    // Top and bottom edge share row 5, so the later write wins: the right end shows the bottom
    // right corner 0xD9 rather than 0xBF, and the left end shows the top left corner 0xDA rather
    // than 0xC0. This pins down the drawing order.
    draw_frame(5, 5, 5, 10, 1);
    EXPECT_EQ(cell_char(5, 5), 0xDA);
    EXPECT_EQ(cell_char(5, 7), 0xC4);
    EXPECT_EQ(cell_char(5, 10), 0xD9);
    EXPECT_EQ(cell_char(4, 5), before[((3 * 80) + 4) * 2]);
    EXPECT_EQ(cell_char(6, 5), before[((5 * 80) + 4) * 2]);
    draw_frame(7, 7, 7, 7, 2); // a single cell ends on its corner
    EXPECT_EQ(cell_char(7, 7), 0xC9);
    // Taken after the two valid frames, so the comparison below concerns the upside-down call
    // alone.
    const auto drawn = snapshot();
    draw_frame(10, 10, 9, 9, 1); // upside down: nothing to walk round
    EXPECT_EQ(snapshot(), drawn);
}

TEST_F(ui_screen, rectangles_past_the_screen_edge_are_cut_off) {
    const auto before = snapshot();
    platform::text_color(0);
    platform::text_background(7);
    // Columns 78 to 85 are cut to 78 to 80, which leaves three blanks. Without the cut, the other
    // five would land at the start of row 4.
    blank_rect(3, 78, 3, 85); // the text layer alone would wrap onto row 4
    EXPECT_EQ(platform::row_text(3, 78, 80), "   ");
    EXPECT_EQ(cell_char(4, 1), before[(3 * 80) * 2]);
    // Only the top and left sides fall on the screen. The cut must not pull the frame in to fit:
    // column 80 holds a plain edge character, not a corner, and row 25 a side, not a bottom edge.
    draw_frame(24, 75, 27, 84, 1);
    EXPECT_EQ(cell_char(24, 75), 0xDA);
    EXPECT_EQ(cell_char(25, 75), 0xB3);
    EXPECT_EQ(cell_char(24, 80), 0xC4);
    fill_rect_char(25, 79, 30, 90, '#');
    // Column 78 must keep its pattern letter; only columns 79 and 80 of the last row belong to the
    // fill.
    EXPECT_EQ(platform::row_text(25, 78, 80),
              std::string(1, static_cast<char>(before[(24 * 80 + 77) * 2])) + "##");
}

TEST_F(ui_screen, blank_rect_takes_the_current_colours_and_fill_keeps_them) {
    platform::text_color(4);
    platform::text_background(1);
    blank_rect(3, 5, 4, 8);
    EXPECT_EQ(platform::row_text(3, 5, 8), "    ");
    // Text colour 4 on background 1 gives 0x14.
    EXPECT_TRUE(all_attr(3, 5, 4, 8, 0x14));
    // The pattern holds only the letters a to z, so a space just right of the rectangle could come
    // only from blanking too far.
    EXPECT_NE(cell_char(3, 9), ' ');
    fill_rect_char(1, 1, 25, 80, 0xB2);
    EXPECT_EQ(cell_char(25, 80), 0xB2);
    EXPECT_EQ(cell_attr(3, 5), 0x14);
    // The last cell still has its pattern attribute: its index is 1999, and 1999 % 0x60 = 79, so
    // 0x10 + 79 = 0x5F.
    EXPECT_EQ(cell_attr(25, 80), 0x10 + (24 * 80 + 79) % 0x60);
}

TEST_F(ui_screen, box_with_shadow_greys_the_row_below_and_two_columns_right) {
    const auto before = snapshot();
    draw_box(5, 10, 9, 30);
    EXPECT_SCREEN({5, 10, 9, 30}, R"(
┌───────────────────┐
│                   │
│                   │
│                   │
└───────────────────┘
)");
    EXPECT_TRUE(all_attr(5, 10, 9, 30, kv_test::role::border));
    // The lower strip starts two columns in from the box's left edge, at 10 + 2 = 12, on row 9 + 1
    // = 10.
    EXPECT_TRUE(all_attr(10, 12, 10, 30, kv_test::role::shadow));
    // The right strip starts one row below the top, covers columns 31 and 32, and runs down
    // through row 10, where it joins the lower strip.
    EXPECT_TRUE(all_attr(6, 31, 10, 32, kv_test::role::shadow));
    // The characters under the shadow stay; the corners of the shadow do not reach further.
    EXPECT_EQ(cell_char(10, 12), before[((9 * 80) + 11) * 2]);
    EXPECT_EQ(cell_attr(10, 11), before[((9 * 80) + 10) * 2 + 1]);
    EXPECT_EQ(cell_attr(5, 31), before[((4 * 80) + 30) * 2 + 1]);
    EXPECT_EQ(cell_attr(10, 33), before[((9 * 80) + 32) * 2 + 1]);
    EXPECT_EQ(cell_attr(11, 12), before[((10 * 80) + 11) * 2 + 1]);
}

TEST_F(ui_screen, box_without_shadow_changes_nothing_outside) {
    // SetUp puts back the default display settings before each test, so this switch does not carry
    // over to the others.
    session_state.display.shadow_on = 0;
    const auto before = snapshot();
    draw_box(5, 10, 9, 30);
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) {
            if (r >= 5 && r <= 9 && c >= 10 && c <= 30) continue;
            const std::size_t at = static_cast<std::size_t>(((r - 1) * 80 + c - 1) * 2);
            ASSERT_EQ(cell_char(r, c), before[at]);
            ASSERT_EQ(cell_attr(r, c), before[at + 1]);
        }
}

struct rect_case {
    int top, left, bottom, right;
};

// Saves a rectangle, overwrites the entire screen, then closes, which must bring back the
// rectangle and nothing else.
class save_close : public ui_screen, public ::testing::WithParamInterface<rect_case> {};

TEST_P(save_close, leaves_the_screen_exactly_as_before) {
    const rect_case r = GetParam();
    const auto before = snapshot();
    screen_save saved = save_screen(r.top, r.left, r.bottom, r.right);
    platform::text_color(15);
    platform::text_background(4);
    // A capital X never occurs in the pattern, so a cell that was not restored, or was restored
    // outside the rectangle, cannot pass by chance.
    fill_rect_char(1, 1, 25, 80, 'X');
    paint_rect(1, 1, 25, 80);
    close_screen(saved);
    // Closing restores the cells and also empties the caller's handle, unlike restore_screen,
    // which leaves it usable.
    EXPECT_EQ(saved, nullptr);
    const auto after = snapshot();
    for (int row = 1; row <= 25; ++row)
        for (int col = 1; col <= 80; ++col) {
            const std::size_t at = static_cast<std::size_t>(((row - 1) * 80 + col - 1) * 2);
            const bool inside = row >= r.top && row <= r.bottom && col >= r.left && col <= r.right;
            if (inside) {
                ASSERT_EQ(after[at], before[at]) << row << "," << col;
                ASSERT_EQ(after[at + 1], before[at + 1]) << row << "," << col;
            } else {
                ASSERT_EQ(after[at], 'X') << row << "," << col;
            }
        }
}

// Covers the whole screen, a single cell, the last row, and rectangles that run past the bottom or
// past both edges; the last one is cut to rows 20 to 25 and columns 70 to 80.
INSTANTIATE_TEST_SUITE_P(rectangles, save_close,
                         ::testing::Values(rect_case{1, 1, 25, 80}, rect_case{2, 13, 9, 46},
                                           rect_case{7, 7, 7, 7}, rect_case{25, 1, 25, 80},
                                           rect_case{8, 54, 26, 80}, // the colour list's shadow
                                           rect_case{20, 70, 30, 90}));

TEST_F(ui_screen, saved_area_past_the_screen_keeps_its_visible_part) {
    screen_save saved = save_screen(8, 54, 26, 80);
    // The record holds the cut bounds, not the requested ones: rows 8 to 25 are 18, columns 54 to
    // 80 are 27, and two bytes per cell make 972.
    EXPECT_EQ(saved->bottom, 25);
    EXPECT_EQ(saved->cells.size(), static_cast<std::size_t>(18 * 27 * 2));
    restore_screen(saved);
    EXPECT_NE(saved, nullptr); // restore alone keeps the record
}

TEST_F(ui_screen, shadow_past_the_screen_is_cut_off) {
    const auto before = snapshot();
    // The box ends on the last row, so its lower shadow strip at row 26 vanishes entirely and the
    // right strip, meant for rows 9 to 26, stops at 25.
    draw_box(8, 54, 25, 78);
    EXPECT_TRUE(all_attr(9, 79, 25, 80, kv_test::role::shadow));
    EXPECT_EQ(cell_attr(8, 79), before[((7 * 80) + 78) * 2 + 1]);
}

// Keys from the keyboard and clicks of the mouse.
struct event {
    enum { key, click, right_click, both_click, motion, wheel_up, wheel_down } kind;
    int a = 0, b = 0; // the key, or the cell (row, column)
};

// Events are queued in the listed order before one read. The name becomes part of the test's name,
// so it must be unique and made of letters, digits and underscores.
struct key_case {
    const char* name;
    std::vector<event> events;
    key_event expected;
};

void push(platform::headless_backend& term, const event& e) {
    switch (e.kind) {
    case event::key:
        term.push_key(static_cast<std::uint16_t>(e.a));
        break;
    case event::click:
        term.push_click(e.a, e.b);
        break;
    case event::right_click:
        term.push_click(e.a, e.b, platform::mouse_click::right);
        break;
    case event::both_click:
        term.push_click(e.a, e.b, platform::mouse_click::both);
        break;
    case event::motion:
        term.push_mouse_motion(e.a, e.b);
        break;
    case event::wheel_up:
    case event::wheel_down:
        term.push_wheel(e.a, e.b, e.kind == event::wheel_up);
        break;
    }
}

class read_event_cases : public ui_screen, public ::testing::WithParamInterface<key_case> {};

TEST_P(read_event_cases, give_one_key_or_click) {
    for (const event& e : GetParam().events)
        push(*term, e);
    // A single read is made, so in cases with two real inputs the second stays queued and must not
    // affect the result.
    const key_event got = read_event();
    EXPECT_EQ(got.key, GetParam().expected.key);
    EXPECT_EQ(got.row, GetParam().expected.row);
    EXPECT_EQ(got.column, GetParam().expected.column);
}

// A left or double-button click carries its cell, while a right click and the wheel give a bare
// key. Motion never ends a read: both moves are skipped and 'x' is returned.
INSTANTIATE_TEST_SUITE_P(
    events, read_event_cases,
    ::testing::Values(
        key_case{"letter", {{event::key, 'a'}}, {97}},
        key_case{"f1", {{event::key, 0x3B00}}, {0x3B00}},
        key_case{"ctrl_left", {{event::key, 0x7300}}, {0x7300}},
        key_case{"left_click_is_enter_on_its_cell", {{event::click, 1, 40}}, {keys::enter, 1, 40}},
        key_case{"right_click_is_esc_on_no_cell", {{event::right_click, 9, 9}}, {keys::esc}},
        key_case{"both_buttons_are_space_on_their_cell",
                 {{event::both_click, 5, 3}},
                 {keys::space, 5, 3}},
        key_case{"motion_is_nothing",
                 {{event::motion, 1, 40}, {event::motion, 1, 34}, {event::key, 'x'}},
                 {'x'}},
        key_case{"wheel_up", {{event::wheel_up, 12, 12}}, {keys::up}},
        key_case{"wheel_down", {{event::wheel_down, 12, 12}}, {keys::down}},
        key_case{"in_the_order_they_came",
                 {{event::click, 3, 3}, {event::key, 'k'}},
                 {keys::enter, 3, 3}},
        key_case{"a_key_first", {{event::key, 'k'}, {event::click, 3, 3}}, {'k'}}),
    [](const auto& p) { return std::string(p.param.name); });

// The three clicks differ only in their button, and the replies must come in the order they were
// queued; the cell is dropped.
TEST_F(ui_screen, read_key_gives_a_click_as_its_key) {
    term->push_click(4, 4);
    term->push_click(4, 4, platform::mouse_click::both);
    term->push_click(4, 4, platform::mouse_click::right);
    EXPECT_EQ(read_key(), keys::enter);
    EXPECT_EQ(read_key(), keys::space);
    EXPECT_EQ(read_key(), keys::esc);
}

TEST_F(ui_screen, a_click_passed_on_is_read_again_first) {
    term->push_click(1, 40);
    term->push_key('z');
    const key_event click = read_event();
    // The click goes back ahead of 'z', which is already waiting. The last read shows that it is
    // delivered once and not repeated.
    pass_click_on(click);
    const key_event again = read_event();
    EXPECT_EQ(again.key, keys::enter);
    EXPECT_EQ(again.row, 1);
    EXPECT_EQ(again.column, 40);
    EXPECT_EQ(read_key(), 'z');
}

TEST_F(ui_screen, without_a_mouse_only_keys_count) {
    term->mouse = false;
    platform::set_video_mode(platform::video_mode_colour_text);
    // Queued ahead of the key, so getting the down key first proves the click was skipped rather
    // than turned into Enter.
    term->push_click(3, 3);
    term->push_key(keys::down);
    EXPECT_EQ(read_key(), keys::down);
}

// The clock.
TEST_F(ui_screen, ticks_elapsed_counts_across_midnight) {
    const std::uint32_t start = platform::ticks_per_day - 16;
    // 16 ticks before midnight plus 16 after make 32 elapsed. Reaching the limit exactly counts as
    // elapsed; 33 does not yet.
    term->clock = 16;
    EXPECT_EQ(ticks_elapsed(start, 32), 1);
    EXPECT_EQ(ticks_elapsed(start, 33), 0);
    // The same limit on one side of midnight: from day end - 16 to day end - 1 is 15 ticks.
    term->clock = platform::ticks_per_day - 1;
    EXPECT_EQ(ticks_elapsed(start, 15), 1);
    EXPECT_EQ(ticks_elapsed(start, 16), 0);
}

TEST_F(ui_screen, wait_ticks_waits_the_given_ticks) {
    term->clock = 1000;
    // With this start value the wait counts from the clock's present reading, 1000, and ends
    // exactly at 1027.
    EXPECT_EQ(wait_ticks(0xFFFFFFFFu, 27), 1);
    EXPECT_EQ(term->clock, 1027u);
    term->clock = platform::ticks_per_day - 5;
    // Five ticks reach midnight and five more follow, so the clock ends at 5 instead of running
    // past the day's length.
    wait_ticks(0xFFFFFFFFu, 10);
    EXPECT_EQ(term->clock, 5u);
    EXPECT_EQ(read_ticks(), 5u);
    // Counted from 0, the clock at 5 has already passed 3 ticks, so the call must return without
    // moving it.
    wait_ticks(0, 3); // already past
    EXPECT_EQ(term->clock, 5u);
}

} // namespace
