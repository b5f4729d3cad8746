// The bytes the terminal writer sends for a frame.
#include "platform/terminal_writer.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using platform::attribute_sgr;
using platform::frame_update;
using platform::terminal_frame;
using platform::writer_options;

terminal_frame blank_frame(std::uint8_t attribute = 0x07) {
    terminal_frame f;
    for (int i = 0; i < platform::video_buffer_bytes; i += 2) {
        f.cells[i] = ' ';
        f.cells[i + 1] = attribute;
    }
    f.cursor.visible = false;
    return f;
}

void put(terminal_frame& f, int row, int column, std::uint8_t ch, std::uint8_t attribute) {
    const int at = ((row - 1) * 80 + (column - 1)) * 2;
    f.cells[at] = ch;
    f.cells[at + 1] = attribute;
}

const writer_options colour16{256, true};
const writer_options colour8{8, true};
const writer_options mono{0, true};

TEST(terminal_writer, one_changed_cell_sends_a_short_string) {
    const terminal_frame before = blank_frame();
    terminal_frame after = before;
    put(after, 5, 10, 'A', 0x1F);
    EXPECT_EQ(frame_update(&before, after, colour16), "\x1b[5;10H\x1b[0;97;44mA");
    EXPECT_EQ(frame_update(&before, after, colour8), "\x1b[5;10H\x1b[0;1;37;44mA");
    EXPECT_EQ(frame_update(&before, after, mono), "\x1b[5;10H\x1b[0;1mA");
    EXPECT_EQ(frame_update(&before, before, colour16), "");
}

TEST(terminal_writer, cp437_bytes_become_their_glyphs) {
    const terminal_frame before = blank_frame();
    terminal_frame after = before;
    put(after, 1, 1, 0x01, 0x07);
    put(after, 1, 2, 0xC9, 0x07);
    put(after, 1, 3, 0x7F, 0x07);
    put(after, 1, 4, 0xB2, 0x07);
    EXPECT_EQ(frame_update(&before, after, colour16), "\x1b[H\x1b[0;37;40m☺╔⌂▓");
}

TEST(terminal_writer, no_control_byte_reaches_the_terminal_raw) {
    terminal_frame all = blank_frame();
    for (int i = 0; i < 256; ++i)
        put(all, 1 + i / 80, 1 + i % 80, static_cast<std::uint8_t>(i), 7);
    const std::string bytes = frame_update(nullptr, all, colour16);
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        EXPECT_TRUE(b >= 0x20 || b == 0x1B) << int(b);
        EXPECT_NE(b, 0x7F);
    }
}

struct sgr_case {
    std::uint8_t attribute;
    int colours;
    const char* sgr;
};

class sgr_table : public ::testing::TestWithParam<sgr_case> {};

TEST_P(sgr_table, gives) {
    const sgr_case& c = GetParam();
    EXPECT_EQ(attribute_sgr(c.attribute, c.colours), c.sgr) << int(c.attribute);
}

INSTANTIATE_TEST_SUITE_P(
    attributes, sgr_table,
    ::testing::Values(
        // DOS colour order: 1 blue, 4 red, 6 brown, 3 cyan
        sgr_case{0x14, 16, "\x1b[0;31;44m"}, sgr_case{0x36, 16, "\x1b[0;33;46m"},
        sgr_case{0x08, 16, "\x1b[0;90;40m"}, sgr_case{0x0E, 256, "\x1b[0;93;40m"},
        sgr_case{0x0E, 8, "\x1b[0;1;33;40m"}, sgr_case{0x9E, 16, "\x1b[0;93;44;5m"},
        sgr_case{0xC7, 8, "\x1b[0;37;41;5m"},
        // The monochrome adapter
        sgr_case{0x07, 0, "\x1b[0m"}, sgr_case{0x0F, 0, "\x1b[0;1m"},
        sgr_case{0x70, 0, "\x1b[0;7m"}, sgr_case{0x01, 0, "\x1b[0;4m"},
        sgr_case{0x87, 0, "\x1b[0;5m"}, sgr_case{0x1F, 0, "\x1b[0;1m"},
        sgr_case{0x30, 0, "\x1b[0;7m"}, sgr_case{0xF0, 0, "\x1b[0;5;7m"}));

TEST(terminal_writer, the_cursor_comes_last) {
    terminal_frame before = blank_frame();
    terminal_frame after = before;
    after.cursor = {true, 0x0007, 3, 4};
    EXPECT_EQ(frame_update(&before, after, colour16), "\x1b[3;4H\x1b[2 q\x1b[?25h");
    before = after;
    after.cursor.shape = 0x0607;
    EXPECT_EQ(frame_update(&before, after, colour16), "\x1b[4 q");
    EXPECT_EQ(frame_update(&before, after, writer_options{16, false}), "");
    before = after;
    after.cursor.column = 9;
    EXPECT_EQ(frame_update(&before, after, colour16), "\x1b[3;9H");
    before = after;
    after.cursor.visible = false;
    EXPECT_EQ(frame_update(&before, after, colour16), "\x1b[?25l");
    // A cell written moves the terminal's cursor: it is placed again.
    before = after;
    before.cursor.visible = true;
    after = before;
    put(after, 1, 1, 'x', 7);
    EXPECT_EQ(frame_update(&before, after, colour16), "\x1b[H\x1b[0;37;40mx\x1b[3;9H");
}

TEST(terminal_writer, short_gaps_are_bridged_long_ones_jumped) {
    const terminal_frame before = blank_frame();
    terminal_frame after = before;
    put(after, 2, 1, 'a', 7);
    put(after, 2, 4, 'b', 7); // two unchanged cells between: sent again
    put(after, 2, 20, 'c', 7);
    EXPECT_EQ(frame_update(&before, after, colour16), "\x1b[2H\x1b[0;37;40ma  b\x1b[2;20Hc");
}

TEST(terminal_writer, the_last_column_is_followed_by_a_fresh_position) {
    const terminal_frame before = blank_frame();
    terminal_frame after = before;
    put(after, 1, 80, 'a', 7);
    put(after, 2, 1, 'b', 7);
    EXPECT_EQ(frame_update(&before, after, colour16), "\x1b[1;80H\x1b[0;37;40ma\x1b[2Hb");
}

TEST(terminal_writer, a_full_repaint_clears_and_sends_every_row) {
    terminal_frame f = blank_frame(0x1E);
    f.cursor = {true, 0x0607, 25, 80};
    const std::string bytes = frame_update(nullptr, f, colour16);
    EXPECT_EQ(bytes.rfind("\x1b[?25l\x1b[0m\x1b[2J\x1b[H\x1b[0;93;44m", 0), 0u);
    // 14 to clear, 13 for row 1, 2000 cells, 112 for the rows 2-25, 19 for the cursor.
    EXPECT_EQ(bytes.size(), 2158u);
    EXPECT_NE(bytes.find("\x1b[25;80H\x1b[4 q\x1b[?25h"), std::string::npos);
}

} // namespace
