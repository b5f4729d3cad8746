// The text output layer and the headless screen.
#include "platform/console/text_output.h"
#include "platform/console/video.h"
#include "platform/headless/headless.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(text_output, writes_bytes_as_glyphs_in_current_colours) {
    use_headless();
    set_video_mode(video_mode_colour_text);
    text_goto(3, 5);
    text_color(17);
    text_background(1);
    text_write(std::string("A\x18\x07", 3));
    EXPECT_EQ(cell_char(3, 5), 'A');
    EXPECT_EQ(cell_char(3, 6), 0x18); // a control byte stays a glyph
    EXPECT_EQ(cell_char(3, 7), 0x07);
    EXPECT_EQ(cell_attr(3, 5), 0x91); // blink bit of colour 17 lands in bit 7
    EXPECT_EQ(text_column(), 8);
}

TEST(text_output, window_positions_are_relative_and_wrap) {
    use_headless();
    set_video_mode(video_mode_colour_text);
    text_window(10, 20, 11, 22);
    text_write("abcdefg");
    EXPECT_EQ(row_text(10, 20, 22), "abc");
    EXPECT_EQ(row_text(11, 20, 22), "def");
    EXPECT_EQ(cell_char(12, 20), ' '); // writing stops at the window's last cell
    text_window(1, 1, 25, 80);
}

TEST(text_output, attribute_formula) {
    EXPECT_EQ(make_attribute(8, 0), 0x08);
    EXPECT_EQ(make_attribute(15, 7), 0x7F);
    EXPECT_EQ(make_attribute(31, 7), 0xFF);
    EXPECT_EQ(make_attribute(7, 9), 0x97); // only the low bits of the background matter
}

// Setting the text mode leaves what the BIOS and the run-time leave: blanks in
// light grey on black, the whole screen as the window, normal colours.
TEST(text_output, setting_the_text_mode_clears_to_light_grey_on_black) {
    use_headless();
    set_video_mode(video_mode_colour_text);
    text_color(14);
    text_background(1);
    text_write("left over");
    text_window(5, 5, 6, 6);
    set_video_mode(video_mode_user);
    set_video_mode(video_mode_colour_text);
    for (int r = 1; r <= screen_rows; ++r)
        for (int c = 1; c <= screen_columns; ++c) {
            ASSERT_EQ(cell_char(r, c), ' ') << r << "," << c;
            ASSERT_EQ(cell_attr(r, c), 0x07) << r << "," << c;
        }
    EXPECT_EQ(text_color_now(), 7);
    EXPECT_EQ(text_background_now(), 0);
    text_goto(25, 80);
    text_write("z");
    EXPECT_EQ(cell_char(25, 80), 'z'); // the window is the whole screen again
}
