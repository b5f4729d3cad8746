// The text entry field and the boxed prompt.
#include "compose/entry_field.h"

#include "state/session_state.h"
#include "tests/support/screen_snapshot.h"
#include "ui_test_support.h"

#include "platform/console/backend.h"

#include <string>
#include <vector>

using platform::cell_attr;
using platform::row_text;

namespace {

// Fixture that runs one field over a buffer it owns. The field edits that buffer in place, so
// tests check the returned key first and then read the text through result().
class entry_ui : public ui_screen {
  protected:
    // Edits text at (5, 10) with the keys; returns the ending key.
    int edit(const std::string& text, const std::vector<std::uint16_t>& keys, bool masked = false) {
        buffer.assign(text.begin(), text.end());
        // The field receives only a pointer, so the terminator marks its width: the text's length,
        // trailing blanks included. "abc  " makes a field of five columns.
        buffer.push_back('\0');
        // The whole script is queued before the field opens, so it must contain a key that ends
        // the field.
        for (const std::uint16_t k : keys)
            term->push_key(k);
        // The field starts at the cursor, which is why the tests below look for its cells from row
        // 5, column 10.
        platform::text_goto(5, 10);
        return entry_field(buffer.data(), masked);
    }
    std::string result() const { return std::string(buffer.data()); }
    std::vector<char> buffer;
};

constexpr std::uint16_t enter = keys::enter, bs = keys::backspace, del = keys::del,
                        home = keys::home, end = keys::end, left = keys::left, right = keys::right,
                        ins = keys::ins, c_left = keys::ctrl_left, c_right = keys::ctrl_right;

// One row of the key table. The blanks that pad text set the room for typing, and keys has to end
// with enter because the test expects that key back.
struct edit_case {
    // Used as the test's suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* text;
    std::vector<std::uint16_t> keys;
    const char* expected;
};

class entry_keys : public entry_ui, public ::testing::WithParamInterface<edit_case> {};

TEST_P(entry_keys, edit_the_field) {
    const edit_case e = GetParam();
    EXPECT_EQ(edit(e.text, e.keys), enter);
    EXPECT_EQ(result(), e.expected);
    EXPECT_EQ(buffer.size(), std::string(e.text).size() + 1);
    // Keys that have no effect at an edge, such as backspace on column 0 or typing past the last
    // column, must stay silent as well.
    EXPECT_EQ(term->bells, 0);
}

// Trailing blanks are cut from the result, leading ones stay. The cursor can stand one place past
// the last column, where typing is ignored but backspace and delete remove the last character. End
// goes behind the text, or onto the last column if the field is full; with text in column 0 only,
// it stays there, so "A" becomes "x". Ctrl-left inside a word goes to the word before it: from
// column 5 of "aa bbbb" it lands on column 0.
INSTANTIATE_TEST_SUITE_P(
    keys, entry_keys,
    ::testing::Values(
        edit_case{"blanks_give_empty", "      ", {enter}, ""},
        edit_case{"leading_blanks_stay", "  ab  c   ", {enter}, "  ab  c"},
        edit_case{"overwrite", "abc  ", {'X', 'Y', enter}, "XYc"},
        edit_case{"last_column_stays", "ABCDEFGHIJKLM", {end, 'z', 'y', enter}, "ABCDEFGHIJKLy"},
        edit_case{"insert_in_full_field", "ABCDE", {ins, 'x', enter}, "xABCD"},
        edit_case{"insert_in_middle", "ABC  ", {right, ins, 'x', 'y', enter}, "AxyBC"},
        edit_case{"insert_toggles_back", "ABC  ", {ins, ins, 'x', enter}, "xBC"},
        edit_case{"past_last_ignores_typing", "ABCDE", {end, right, 'x', enter}, "ABCDE"},
        edit_case{
            "right_stops_past_last", "ABC", {right, right, right, right, right, bs, enter}, "AB"},
        edit_case{"past_last_backspace", "ABCDE", {end, right, bs, enter}, "ABCD"},
        edit_case{"past_last_delete", "ABCDE", {end, right, del, enter}, "ABCD"},
        edit_case{"delete_moves_left", "abcde", {right, del, enter}, "acde"},
        edit_case{"backspace_at_0", "abc", {bs, enter}, "abc"},
        edit_case{"backspace", "abc  ", {right, right, bs, enter}, "ac"},
        edit_case{"left_not_below_0", "abc", {left, left, 'Z', enter}, "Zbc"},
        edit_case{"home", "abc", {right, right, home, 'Z', enter}, "Zbc"},
        edit_case{"end_on_column_0", "A    ", {end, 'x', enter}, "x"},
        edit_case{"end_after_two", "AB   ", {end, 'x', enter}, "ABx"},
        edit_case{"end_in_full_field", "ABCDE", {end, 'x', enter}, "ABCDx"},
        edit_case{"end_in_blank_field", "     ", {end, 'x', enter}, "x"},
        edit_case{"end_after_inner_blanks", "A  B    ", {end, 'x', enter}, "A  Bx"},
        edit_case{"ctrl_right_next_word", "aa bb cc  ", {c_right, 'X', enter}, "aa Xb cc"},
        edit_case{"ctrl_right_twice", "aa bb cc  ", {c_right, c_right, 'X', enter}, "aa bb Xc"},
        edit_case{"ctrl_right_on_last_word",
                  "aa bb cc  ",
                  {c_right, c_right, c_right, 'X', enter},
                  "aa bb Xc"},
        edit_case{"ctrl_right_in_blank_field", "      ", {right, right, c_right, 'X', enter}, "X"},
        edit_case{"ctrl_left_after_last_word", "aa bb cc  ", {end, c_left, 'X', enter}, "aa bb Xc"},
        edit_case{
            "ctrl_left_word_before", "aa bb cc  ", {end, c_left, c_left, 'X', enter}, "aa Xb cc"},
        edit_case{"ctrl_left_inside_word",
                  "aa bbbb   ",
                  {c_right, right, right, c_left, 'X', enter},
                  "Xa bbbb"},
        edit_case{
            "ctrl_left_from_first_word", "aaaa bb", {right, right, c_left, 'X', enter}, "Xaaa bb"},
        edit_case{"ctrl_left_in_blank_field", "      ", {right, right, c_left, 'X', enter}, "X"},
        edit_case{"ctrl_left_from_past_last", "aa bb", {end, right, c_left, 'X', enter}, "Xa bb"},
        edit_case{"any_cp437_byte", "   ", {0xE1, 0x20, 0xFE, enter}, "\xE1 \xFE"}),
    [](const auto& p) { return std::string(p.param.name); });

// Both keys throw away what was typed: the buffer then holds one mark character and its
// terminator, and the mark tells the caller which key ended the field.
TEST_F(entry_ui, tab_and_esc_leave_their_mark_alone) {
    EXPECT_EQ(edit("abcdef", {'x', 'y', keys::tab}), keys::tab);
    EXPECT_EQ(result(), std::string(1, tab_mark));
    EXPECT_EQ(edit("abcdef", {'x', keys::esc}), keys::esc);
    EXPECT_EQ(result(), std::string(1, cancel_mark));
}

// These keys go straight into the waiting queue, unlike the script that edit() pushes to the
// terminal. Opening the field empties that queue, while the script still arrives.
TEST_F(entry_ui, keys_typed_before_the_field_are_discarded) {
    platform::input().waiting.emplace_back(
        std::uint16_t{'z'}); // already waiting when the field opens
    platform::input().waiting.emplace_back(std::uint16_t{'q'});
    EXPECT_EQ(edit("abc", {'X', enter}), enter);
    EXPECT_EQ(result(), "Xbc");
}

// Rejected keys leave both text and cursor alone, so X still lands on column 0. 0xFF is refused
// although the key table accepts 0xE1 and 0xFE.
TEST_F(entry_ui, other_keys_ring_the_bell) {
    term->push_wheel(5, 12, true); // the wheel's Up
    EXPECT_EQ(edit("abc", {keys::up, keys::down, keys::f1, 0x01, 0xFF, keys::pg_up, 'X', enter}),
              enter);
    EXPECT_EQ(result(), "Xbc");
    // One ring for the wheel and one for each of the six keys before X.
    EXPECT_EQ(term->bells, 7);
}

// The mask affects only the screen: blanks stay visible as blanks, and the buffer keeps the real
// characters.
TEST_F(entry_ui, masked_field_shows_stars_for_non_blanks) {
    EXPECT_EQ(edit("ab d  ", {'s', enter}, true), enter);
    EXPECT_EQ(row_text(5, 10, 15), "** *  ");
    EXPECT_EQ(result(), "sb d");
}

TEST_F(entry_ui, field_is_drawn_in_the_choices_colours) {
    session_state.display.choices_color = 14;
    session_state.display.background_color = 1;
    const auto before = snapshot();
    edit("ab  ", {'c', enter});
    EXPECT_EQ(row_text(5, 10, 13), "cb  ");
    // The attribute holds the background in its high four bits and the foreground in the low four:
    // 1 and 14 give 0x1E.
    EXPECT_TRUE(all_attr(5, 10, 5, 13, 0x1E));
    // A snapshot stores two bytes per cell, character then attribute, in rows of 80. Screen
    // positions count from 1, so row 5, column 14 is cell 4 * 80 + 13.
    const std::size_t after_field = (4 * 80 + 13) * 2;
    EXPECT_EQ(platform::cell_char(5, 14), before[after_field]); // the field ends at its width
    EXPECT_EQ(cell_attr(5, 14), before[after_field + 1]);
}

// In overwrite mode the shape is 0x0007, in insert mode 0x0607. The callback runs when the field
// wants a key and none is left, so each sample shows the state before the next key acts.
TEST_F(entry_ui, cursor_shape_follows_the_mode) {
    std::vector<std::uint16_t> shapes;
    std::vector<int> columns;
    std::vector<std::uint16_t> script = {right, ins, 'x', ins, enter};
    std::size_t next = 0;
    term->on_input_exhausted = [&] {
        shapes.push_back(platform::cursor().shape);
        columns.push_back(platform::cursor().column);
        // Feeding one key per call gives one sample per key; pushing the script at once would hide
        // the states in between.
        if (next < script.size()) term->push_key(script[next++]);
    };
    platform::text_goto(5, 10);
    char text[] = "abc  ";
    EXPECT_EQ(entry_field(text, false), enter);
    EXPECT_EQ(shapes, (std::vector<std::uint16_t>{0x0007, 0x0007, 0x0607, 0x0607, 0x0007}));
    // Right and the inserted x each move the cursor by one column; the two ins keys change only
    // the shape.
    EXPECT_EQ(columns, (std::vector<int>{10, 11, 11, 12, 12}));
    EXPECT_EQ(platform::cursor().shape, 0x0607); // underline again on leaving
    EXPECT_STREQ(text, "axbc");
}

// The boxed prompt.
const char* const name_prompt[] = {" Enter archive name ", "                    ", " Esc ",
                                   nullptr};
// Strings run from top border to bottom border, and the null pointer ends the list, as no count is
// passed.
const char* const editor_prompt[] = {" Enter editor filename.ext ", "              ", "", nullptr};

TEST_F(entry_ui, prompt_box_field_and_restored_screen) {
    const auto before = snapshot();
    char answer[21] = "old";
    std::vector<std::uint8_t> frame;
    term->on_input_exhausted = [&] {
        // Keeps the frame from the first wait, when the box shows the old answer and neither End
        // nor x has been handled.
        if (!frame.empty()) return;
        frame = snapshot();
        term->push_keys({keys::end, 'x', enter});
    };
    boxed_prompt(10, 10, name_prompt, answer, 12, false);
    EXPECT_SCREEN({10, 10, 12, 33}, R"(
┌─ Enter archive name ─┐
│old                   │
└──────── Esc ─────────┘
)",
                  frame.data());
    EXPECT_STREQ(answer, "oldx");
    // The prompt must put back the cells beneath its box before it returns.
    EXPECT_EQ(snapshot(), before);
}

// The width argument limits the text, not the size of the array: with width 4, ten characters are
// cut to abcd even when only enter is pressed.
TEST_F(entry_ui, prompt_cuts_a_longer_text) {
    char answer[21] = "abcdefghij";
    term->push_key(enter);
    boxed_prompt(10, 10, name_prompt, answer, 4, false);
    EXPECT_STREQ(answer, "abcd");
}

// This prompt ignores what the answer held before and starts from the stored editor name, or
// EDIT.COM by default. Esc leaves that name in the answer instead of a cancel mark.
TEST_F(entry_ui, editor_prompt_offers_the_editor_name) {
    char answer[14] = "junk";
    term->push_key(keys::esc);
    boxed_prompt(8, 20, editor_prompt, answer, 13, false);
    EXPECT_STREQ(answer, "EDIT.COM");
    term->push_key(enter);
    boxed_prompt(8, 20, editor_prompt, answer, 13, false);
    EXPECT_STREQ(answer, "EDIT.COM");
    term->push_key(enter);
    boxed_prompt(8, 20, editor_prompt, answer, 13, false);
    EXPECT_STREQ(answer, "EDIT.COM");
    field_set(session_state.display.editor_name, "VI");
    // End goes behind VI because the field is padded to 13 columns, so M is appended.
    term->push_keys({keys::end, 'M', enter});
    boxed_prompt(8, 20, editor_prompt, answer, 13, false);
    EXPECT_STREQ(answer, "VIM");
}

// With all 13 bytes filled there is no terminator to stop at, so the copy has to be bounded by the
// size of the stored name. The answer has a fourteenth byte for its own terminator.
TEST_F(entry_ui, editor_name_without_its_terminator) {
    for (char& ch : session_state.display.editor_name)
        ch = 'E'; // 13 bytes, set as stored
    char answer[14] = "";
    term->push_key(keys::esc);
    boxed_prompt(8, 20, editor_prompt, answer, 13, false);
    EXPECT_STREQ(answer, "EEEEEEEEEEEEE");
}

// The mark replaces the whole earlier answer, so a caller can recognise tab from the text alone.
TEST_F(entry_ui, prompt_tab_mark) {
    char answer[21] = "typed";
    term->push_key(keys::tab);
    boxed_prompt(10, 10, name_prompt, answer, 12, false);
    EXPECT_EQ(std::string(answer), std::string(1, tab_mark));
}

} // namespace
