// The VGA colours on the terminal: the 256-colour table and the choice of mode.
#include "platform/console/terminal_colours.h"

#include <gtest/gtest.h>

namespace {

using platform::colour_mode;

// Nearest by distance in RGB (the same table comes out in CIELAB).
TEST(terminal_colours, the_vga_palette_as_256_colour_indexes) {
    const std::array<int, 16> expected = {16,  19, 34, 37, 124, 127, 130, 248,
                                          240, 63, 83, 87, 203, 207, 227, 231};
    EXPECT_EQ(platform::vga_256_index, expected);
}

TEST(terminal_colours, the_xterm_cube_and_grey_ramp) {
    const auto is = [](int index, int r, int g, int b) {
        const platform::rgb c = platform::xterm_256_colour(index);
        return c.r == r && c.g == g && c.b == b;
    };
    EXPECT_TRUE(is(16, 0, 0, 0));
    EXPECT_TRUE(is(19, 0, 0, 175));
    EXPECT_TRUE(is(130, 175, 95, 0));
    EXPECT_TRUE(is(231, 255, 255, 255));
    EXPECT_TRUE(is(232, 8, 8, 8));
    EXPECT_TRUE(is(248, 168, 168, 168));
    EXPECT_TRUE(is(255, 238, 238, 238));
    // Grey #AAAAAA is nearer the ramp's #A8A8A8 than the cube's #AFAFAF.
    EXPECT_EQ(platform::nearest_xterm_256({0xAA, 0xAA, 0xAA}), 248);
    EXPECT_EQ(platform::nearest_xterm_256({0xAF, 0xAF, 0xAF}), 145);
}

struct mode_case {
    int colours;
    const char* colorterm;
    const char* setting;
    colour_mode mode;
};

class mode_table : public ::testing::TestWithParam<mode_case> {};

TEST_P(mode_table, chooses) {
    const mode_case& c = GetParam();
    EXPECT_EQ(platform::choose_colour_mode(c.colours, c.colorterm, c.setting), c.mode)
        << c.colours << " " << (c.colorterm ? c.colorterm : "-") << " "
        << (c.setting ? c.setting : "-");
}

constexpr colour_mode mono = colour_mode::mono, ansi8 = colour_mode::ansi8,
                      ansi16 = colour_mode::ansi16, vga256 = colour_mode::vga256,
                      vga_rgb = colour_mode::vga_rgb;

INSTANTIATE_TEST_SUITE_P(
    terminals, mode_table,
    ::testing::Values(
        // By terminfo and COLORTERM
        mode_case{256, nullptr, nullptr, vga256}, mode_case{256, "truecolor", nullptr, vga_rgb},
        mode_case{256, "24bit", "", vga_rgb}, mode_case{256, "yes", nullptr, vga256},
        mode_case{88, nullptr, nullptr, ansi16}, mode_case{16, nullptr, nullptr, ansi16},
        mode_case{8, nullptr, nullptr, ansi8}, mode_case{0, nullptr, nullptr, mono},
        // COLORTERM alone does not lift a terminal of 8 or 16 colours (the console, screen)
        mode_case{8, "truecolor", nullptr, ansi8}, mode_case{16, "truecolor", nullptr, ansi16},
        // KIVOTAL_COLORS overrides both
        mode_case{256, "truecolor", "terminal", ansi16}, mode_case{8, nullptr, "terminal", ansi8},
        mode_case{16, nullptr, "256", vga256}, mode_case{256, nullptr, "truecolor", vga_rgb},
        mode_case{8, nullptr, "24bit", vga_rgb}, mode_case{256, "truecolor", "256", vga256},
        mode_case{256, nullptr, "Terminal", vga256}, // unknown value: automatic
        // Without colours the adapter stays monochrome whatever is asked
        mode_case{0, "truecolor", "256", mono}, mode_case{2, nullptr, "terminal", mono}));

} // namespace
