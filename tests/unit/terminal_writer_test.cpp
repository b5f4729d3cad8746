// The bytes the terminal writer sends for a frame.
#include "platform/console/terminal_writer.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using platform::attribute_change;
using platform::attribute_sgr;
using platform::colour_mode;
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

const writer_options colour16{colour_mode::ansi16, true};
const writer_options colour8{colour_mode::ansi8, true};
const writer_options mono{colour_mode::mono, true};
const writer_options vga256{colour_mode::vga256, true};
const writer_options vga_rgb{colour_mode::vga_rgb, true};

TEST(terminal_writer, one_changed_cell_sends_a_short_string) {
    const terminal_frame before = blank_frame();
    terminal_frame after = before;
    put(after, 5, 10, 'A', 0x1F);
    EXPECT_EQ(frame_update(&before, after, colour16), "\x1b[5;10H\x1b[0;97;44mA");
    EXPECT_EQ(frame_update(&before, after, colour8), "\x1b[5;10H\x1b[0;1;37;44mA");
    EXPECT_EQ(frame_update(&before, after, mono), "\x1b[5;10H\x1b[0;1mA");
    EXPECT_EQ(frame_update(&before, after, vga256), "\x1b[5;10H\x1b[0;38;5;231;48;5;19mA");
    EXPECT_EQ(frame_update(&before, after, vga_rgb),
              "\x1b[5;10H\x1b[0;38;2;255;255;255;48;2;0;0;170mA");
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
    colour_mode colours;
    const char* sgr;
};

constexpr colour_mode m_mono = colour_mode::mono, m8 = colour_mode::ansi8,
                      m16 = colour_mode::ansi16, m256 = colour_mode::vga256,
                      rgb = colour_mode::vga_rgb;

class sgr_table : public ::testing::TestWithParam<sgr_case> {};

TEST_P(sgr_table, gives) {
    const sgr_case& c = GetParam();
    EXPECT_EQ(attribute_sgr(c.attribute, c.colours), c.sgr) << int(c.attribute);
}

INSTANTIATE_TEST_SUITE_P(
    attributes, sgr_table,
    ::testing::Values(
        // DOS colour order: 1 blue, 4 red, 6 brown, 3 cyan
        sgr_case{0x14, m16, "\x1b[0;31;44m"}, sgr_case{0x36, m16, "\x1b[0;33;46m"},
        sgr_case{0x08, m16, "\x1b[0;90;40m"}, sgr_case{0x0E, m16, "\x1b[0;93;40m"},
        sgr_case{0x0E, m8, "\x1b[0;1;33;40m"}, sgr_case{0x9E, m16, "\x1b[0;93;44;5m"},
        sgr_case{0xC7, m8, "\x1b[0;37;41;5m"},
        // The VGA colours: the hot letters of the bars (15 on 7), brown, grey, blink
        sgr_case{0x7F, m256, "\x1b[0;38;5;231;48;5;248m"},
        sgr_case{0x7F, rgb, "\x1b[0;38;2;255;255;255;48;2;170;170;170m"},
        sgr_case{0x7F, m16, "\x1b[0;97;47m"}, sgr_case{0x7F, m8, "\x1b[0;1;37;47m"},
        sgr_case{0x16, m256, "\x1b[0;38;5;130;48;5;19m"},
        sgr_case{0x16, rgb, "\x1b[0;38;2;170;85;0;48;2;0;0;170m"},
        sgr_case{0x08, m256, "\x1b[0;38;5;240;48;5;16m"},
        sgr_case{0xCE, m256, "\x1b[0;38;5;227;48;5;124;5m"},
        // The same colour for text and background stays as picked.
        sgr_case{0x77, m256, "\x1b[0;38;5;248;48;5;248m"},
        sgr_case{0x00, rgb, "\x1b[0;38;2;0;0;0;48;2;0;0;0m"},
        // The monochrome adapter
        sgr_case{0x07, m_mono, "\x1b[0m"}, sgr_case{0x0F, m_mono, "\x1b[0;1m"},
        sgr_case{0x70, m_mono, "\x1b[0;7m"}, sgr_case{0x01, m_mono, "\x1b[0;4m"},
        sgr_case{0x87, m_mono, "\x1b[0;5m"}, sgr_case{0x1F, m_mono, "\x1b[0;1m"},
        sgr_case{0x30, m_mono, "\x1b[0;7m"}, sgr_case{0xF0, m_mono, "\x1b[0;5;7m"}));

// From one attribute to the next: only what changes, from scratch when
// something is switched off, nothing when the two look the same.
struct change_case {
    int from;
    std::uint8_t to;
    colour_mode colours;
    const char* sgr;
};

class change_table : public ::testing::TestWithParam<change_case> {};

TEST_P(change_table, gives) {
    const change_case& c = GetParam();
    EXPECT_EQ(attribute_change(c.from, c.to, c.colours), c.sgr) << c.from << " " << int(c.to);
}

INSTANTIATE_TEST_SUITE_P(
    attributes, change_table,
    ::testing::Values(
        change_case{-1, 0x7F, m256, "\x1b[0;38;5;231;48;5;248m"},
        change_case{0x70, 0x7F, m256, "\x1b[38;5;231m"},
        change_case{0x70, 0x0F, m256, "\x1b[38;5;231;48;5;16m"},
        change_case{0x7F, 0x70, rgb, "\x1b[38;2;0;0;0m"},
        change_case{0x70, 0x07, rgb, "\x1b[38;2;170;170;170;48;2;0;0;0m"},
        change_case{0x70, 0x7F, m16, "\x1b[97m"}, change_case{0x7F, 0x07, m16, "\x1b[37;40m"},
        change_case{0x70, 0x7F, m8, "\x1b[1;37m"}, change_case{0x7F, 0x70, m8, "\x1b[0;30;47m"},
        change_case{0x17, 0x97, m256, "\x1b[5m"},
        change_case{0x97, 0x17, m256, "\x1b[0;38;5;248;48;5;19m"},
        change_case{0x07, 0x0F, m_mono, "\x1b[1m"}, change_case{0x0F, 0x70, m_mono, "\x1b[0;7m"},
        change_case{0x07, 0x00, m_mono, ""}, change_case{0x07, 0x17, m16, "\x1b[44m"}));

// A highlight moving between items on a bar: the SGRs of the row carry only
// the colours that change.
TEST(terminal_writer, a_moving_highlight_sends_only_the_changed_colours) {
    terminal_frame before = blank_frame(0x70);
    put(before, 1, 2, 'F', 0x0F); // highlighted item, hot letter
    put(before, 1, 3, 'a', 0x07);
    put(before, 1, 5, 'A', 0x7F); // plain item, hot letter
    put(before, 1, 6, 'd', 0x70);
    terminal_frame after = before;
    put(after, 1, 2, 'F', 0x7F);
    put(after, 1, 3, 'a', 0x70);
    put(after, 1, 5, 'A', 0x0F);
    put(after, 1, 6, 'd', 0x07);
    EXPECT_EQ(frame_update(&before, after, vga256),
              "\x1b[1;2H\x1b[0;38;5;231;48;5;248mF\x1b[38;5;16ma \x1b[38;5;231;48;5;16mA"
              "\x1b[38;5;248md");
}

TEST(terminal_writer, the_cursor_comes_last) {
    terminal_frame before = blank_frame();
    terminal_frame after = before;
    after.cursor = {true, 0x0007, 3, 4};
    EXPECT_EQ(frame_update(&before, after, colour16), "\x1b[3;4H\x1b[2 q\x1b[?25h");
    before = after;
    after.cursor.shape = 0x0607;
    EXPECT_EQ(frame_update(&before, after, colour16), "\x1b[4 q");
    EXPECT_EQ(frame_update(&before, after, writer_options{colour_mode::ansi16, false}), "");
    before = after;
    after.cursor.column = 9;
    EXPECT_EQ(frame_update(&before, after, colour16), "\x1b[5C"); // along the row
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

// The terminal keeps its SGR state and cursor from one frame to the next.
TEST(terminal_writer, the_pen_goes_on_from_the_frame_before) {
    terminal_frame frame = blank_frame();
    platform::terminal_pen pen;
    const auto step = [&](int row, int column, std::uint8_t ch, std::uint8_t attribute) {
        terminal_frame next = frame;
        put(next, row, column, ch, attribute);
        std::string bytes = frame_update(&frame, next, colour16, pen);
        frame = next;
        return bytes;
    };
    EXPECT_EQ(step(3, 10, 'x', 0x70), "\x1b[3;10H\x1b[0;30;47mx");
    EXPECT_EQ(step(3, 12, 'y', 0x70), "\x1b[Cy");             // one cell along, colours kept
    EXPECT_EQ(step(3, 2, 'z', 0x07), "\x1b[11D\x1b[37;40mz"); // back along the row
    EXPECT_EQ(step(4, 3, 'w', 0x07), "\x1b[4;3Hw");           // another row: a CUP
    EXPECT_EQ(step(4, 80, 'v', 0x07), "\x1b[76Cv");
    EXPECT_EQ(step(4, 79, 'u', 0x07), "\x1b[4;79Hu"); // column 80 leaves the cursor unknown
    // A full repaint starts from scratch.
    pen = {0x07, 1, 1};
    EXPECT_EQ(frame_update(nullptr, frame, colour16, pen)
                  .rfind("\x1b[?25l\x1b[0m\x1b[2J\x1b[H\x1b[0;37;40m", 0),
              0u);
}

TEST(terminal_writer, short_gaps_are_bridged_long_ones_jumped) {
    const terminal_frame before = blank_frame();
    terminal_frame after = before;
    put(after, 2, 1, 'a', 7);
    put(after, 2, 4, 'b', 7); // two unchanged cells between: sent again
    put(after, 2, 20, 'c', 7);
    EXPECT_EQ(frame_update(&before, after, colour16), "\x1b[2H\x1b[0;37;40ma  b\x1b[15Cc");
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

namespace {

// A pairing of the terminal's own colours: the menu bar's hot letter (15 on 7)
// goes as dark grey on grey; the bar text beside it keeps its colours, and a
// gap of unchanged bar cells is still bridged in one run.
TEST(terminal_writer, a_pairing_sends_the_paired_attribute) {
    writer_options paired{colour_mode::ansi8, true};
    paired.sent[0x7F] = 0x78;
    const terminal_frame before = blank_frame(0x70);
    terminal_frame after = before;
    put(after, 1, 3, 'A', 0x7F);
    put(after, 1, 4, 'd', 0x70);
    put(after, 1, 5, 'd', 0x70);
    put(after, 1, 8, 'E', 0x7F);
    EXPECT_EQ(frame_update(&before, after, paired),
              "\x1b[1;3H\x1b[0;1;30;47mA\x1b[0;30;47mdd  \x1b[1mE");
    // Unchanged cells are not sent again for it.
    EXPECT_EQ(frame_update(&after, after, paired), "");
}

} // namespace
