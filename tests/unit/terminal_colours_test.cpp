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

using platform::pairing_for;
using platform::palette_change;

struct mode_case {
    int colours;
    const char* colorterm;
    const char* setting;
    colour_mode mode;
};

class mode_table : public ::testing::TestWithParam<mode_case> {};

// The colour mode alone, on a terminal whose palette cannot be set.
TEST_P(mode_table, chooses) {
    const mode_case& c = GetParam();
    platform::colour_facts f;
    f.colours = c.colours;
    f.colorterm = c.colorterm;
    f.setting = c.setting;
    EXPECT_EQ(platform::choose_colours(f).mode, c.mode)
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
        mode_case{256, nullptr, "pairing", ansi16}, mode_case{8, nullptr, "pairing", ansi8},
        mode_case{8, nullptr, "palette", ansi16},
        // Without colours the adapter stays monochrome whatever is asked
        mode_case{0, "truecolor", "256", mono}, mode_case{2, nullptr, "terminal", mono},
        mode_case{2, nullptr, "palette", mono}));

// Where the terminal is: its type (colours and what its terminfo entry says of
// palette changes) and what the environment tells.
struct setup_case {
    const char* label;
    int colours;
    palette_change takes;
    const char* setting;
    bool in_tmux, in_screen, on_console;
    colour_mode mode;
    palette_change palette;
    pairing_for pairing;
};

class setup_table : public ::testing::TestWithParam<setup_case> {};

TEST_P(setup_table, chooses) {
    const setup_case& c = GetParam();
    platform::colour_facts f;
    f.colours = c.colours;
    f.takes = c.takes;
    f.setting = c.setting;
    f.in_tmux = c.in_tmux;
    f.in_screen = c.in_screen;
    f.on_console = c.on_console;
    const platform::colour_setup s = platform::choose_colours(f);
    EXPECT_EQ(s.mode, c.mode) << c.label;
    EXPECT_EQ(s.palette, c.palette) << c.label;
    EXPECT_EQ(s.pairing, c.pairing) << c.label;
}

constexpr palette_change no_change = palette_change::none, osc4 = palette_change::osc4,
                         console = palette_change::linux_console;
constexpr pairing_for unpaired = pairing_for::none, xterm_pairs = pairing_for::xterm,
                      console_pairs = pairing_for::linux_console;

INSTANTIATE_TEST_SUITE_P(
    terminals, setup_table,
    ::testing::Values(
        // xterm's own entries: OSC 4, and 90-97 for the bright ones even on 8 colours
        setup_case{"xterm", 8, osc4, nullptr, false, false, false, ansi16, osc4, unpaired},
        setup_case{"xterm_16color", 16, osc4, nullptr, false, false, false, ansi16, osc4, unpaired},
        // 256 colours carry the VGA colours themselves: the palette stays the user's
        setup_case{"xterm_256color", 256, osc4, nullptr, false, false, false, vga256, no_change,
                   unpaired},
        // screen: unknown whether GNU screen or tmux; pairs of xterm's colours
        setup_case{"screen", 8, no_change, nullptr, false, false, false, ansi8, no_change,
                   xterm_pairs},
        setup_case{"screen_in_gnu_screen", 8, no_change, nullptr, false, true, false, ansi8,
                   no_change, xterm_pairs},
        setup_case{"screen_in_tmux", 8, no_change, nullptr, true, false, false, ansi16, osc4,
                   unpaired},
        // GNU screen drops OSC 4 even where the outer terminal is xterm
        setup_case{"xterm_in_gnu_screen", 8, osc4, nullptr, false, true, false, ansi8, no_change,
                   xterm_pairs},
        setup_case{"screen_in_both", 8, no_change, nullptr, true, true, false, ansi8, no_change,
                   xterm_pairs},
        // The console itself takes ESC ] P and brightens bold
        setup_case{"linux_console", 8, console, nullptr, false, false, true, ansi8, console,
                   unpaired},
        // TERM=linux inside tmux: tmux's pane palette; ESC ] P would open an endless OSC
        setup_case{"linux_in_tmux", 8, console, nullptr, true, false, false, ansi16, osc4,
                   unpaired},
        // TERM=linux over ssh or in a multiplexer that says nothing: pairs for both palettes
        setup_case{"linux_elsewhere", 8, console, nullptr, false, false, false, ansi8, no_change,
                   console_pairs},
        setup_case{"unknown_16", 16, no_change, nullptr, false, false, false, ansi16, no_change,
                   xterm_pairs},
        // Forced: a palette change where none is known, and the other way round
        setup_case{"screen_forced_palette", 8, no_change, "palette", false, true, false, ansi16,
                   osc4, unpaired},
        setup_case{"linux_forced_palette", 8, console, "palette", false, false, false, ansi8,
                   console, unpaired},
        setup_case{"linux_in_tmux_forced_palette", 8, console, "palette", true, false, false,
                   ansi16, osc4, unpaired},
        setup_case{"xterm_forced_pairing", 8, osc4, "pairing", false, false, false, ansi8,
                   no_change, xterm_pairs},
        setup_case{"xterm_256color_forced_pairing", 256, osc4, "pairing", false, false, false,
                   ansi16, no_change, xterm_pairs},
        setup_case{"xterm_forced_terminal", 8, osc4, "terminal", false, false, false, ansi8,
                   no_change, unpaired},
        setup_case{"linux_console_forced_256", 8, console, "256", false, false, true, vga256,
                   no_change, unpaired}),
    [](const ::testing::TestParamInfo<setup_case>& i) { return std::string(i.param.label); });

} // namespace
