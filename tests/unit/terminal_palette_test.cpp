// The terminal's own 16 colours: the VGA palette set and given back, the bytes
// of full-screen mode on each terminal type, and the legibility of every colour
// role of the default display settings in each colour setup.
#include "platform/console/terminal_palette.h"
#include "platform/console/terminal_sequences.h"
#include "state/session_state.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using platform::colour_mode;
using platform::pairing_for;
using platform::palette_change;

TEST(terminal_palette, contrast_ratios_of_the_grey_bar) {
    const platform::rgb white{255, 255, 255}, black{0, 0, 0};
    EXPECT_NEAR(platform::contrast_ratio(white, black), 21.0, 1e-9);
    EXPECT_NEAR(platform::contrast_ratio(white, {0xAA, 0xAA, 0xAA}), 2.32, 0.005); // VGA
    EXPECT_NEAR(platform::contrast_ratio({0xA8, 0xA8, 0xA8}, white), 2.38, 0.005); // index 248
    EXPECT_NEAR(platform::contrast_ratio(white, {0xE5, 0xE5, 0xE5}), 1.25, 0.01);  // xterm's 7
}

TEST(terminal_palette, the_vga_palette_by_osc_4_in_the_ansi_order) {
    const std::string s = platform::palette_set_bytes(palette_change::osc4);
    const char* entries[] = {
        "0;rgb:00/00/00",  "1;rgb:aa/00/00",  "2;rgb:00/aa/00",  "3;rgb:aa/55/00",
        "4;rgb:00/00/aa",  "5;rgb:aa/00/aa",  "6;rgb:00/aa/aa",  "7;rgb:aa/aa/aa",
        "8;rgb:55/55/55",  "9;rgb:ff/55/55",  "10;rgb:55/ff/55", "11;rgb:ff/ff/55",
        "12;rgb:55/55/ff", "13;rgb:ff/55/ff", "14;rgb:55/ff/ff", "15;rgb:ff/ff/ff"};
    std::string want;
    for (const char* e : entries)
        want += std::string("\x1b]4;") + e + "\x1b\\";
    EXPECT_EQ(s, want);
    EXPECT_EQ(platform::palette_reset_bytes(palette_change::osc4), "\x1b]104\x1b\\");
}

TEST(terminal_palette, the_vga_palette_by_the_consoles_own_sequence) {
    EXPECT_EQ(platform::palette_set_bytes(palette_change::linux_console),
              "\x1b]P0000000\x1b]P1aa0000\x1b]P200aa00\x1b]P3aa5500\x1b]P40000aa\x1b]P5aa00aa"
              "\x1b]P600aaaa\x1b]P7aaaaaa\x1b]P8555555\x1b]P9ff5555\x1b]Pa55ff55\x1b]Pbffff55"
              "\x1b]Pc5555ff\x1b]Pdff55ff\x1b]Pe55ffff\x1b]Pfffffff");
    EXPECT_EQ(platform::palette_reset_bytes(palette_change::linux_console), "\x1b]R");
    EXPECT_EQ(platform::palette_set_bytes(palette_change::none), "");
    EXPECT_EQ(platform::palette_reset_bytes(palette_change::none), "");
}

// The bytes of entering and leaving full-screen mode on each terminal type.
// Every way out (Quit, a fatal exit, signals, a child, the shell) writes the
// leave bytes, so the palette goes back with the rest of the modes.
struct bytes_case {
    const char* label;
    int colours;
    palette_change takes;
    bool in_tmux, on_console, mouse, cursor_style;
    palette_change palette; // expected
};

class bytes_table : public ::testing::TestWithParam<bytes_case> {};

TEST_P(bytes_table, enter_sets_and_leave_gives_back) {
    const bytes_case& c = GetParam();
    platform::colour_facts f;
    f.colours = c.colours;
    f.takes = c.takes;
    f.in_tmux = c.in_tmux;
    f.on_console = c.on_console;
    const platform::colour_setup setup = platform::choose_colours(f);
    ASSERT_EQ(setup.palette, c.palette) << c.label;
    const platform::full_screen_bytes b =
        platform::full_screen_sequences(c.mouse, c.cursor_style, setup.palette);
    const std::string mouse_on = c.mouse ? "\x1b[?1000h\x1b[?1006h" : "";
    const std::string mouse_off = c.mouse ? "\x1b[?1006l\x1b[?1000l" : "";
    EXPECT_EQ(b.enter, "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[0m\x1b[H\x1b[2J" +
                           platform::palette_set_bytes(c.palette) + mouse_on)
        << c.label;
    EXPECT_EQ(b.leave, mouse_off + platform::palette_reset_bytes(c.palette) + "\x1b[0m" +
                           (c.cursor_style ? "\x1b[0 q" : "") + "\x1b[?25h\x1b[?7h\x1b[?1049l")
        << c.label;
    // The signal handlers write from a fixed buffer of 200 bytes.
    EXPECT_LE(b.leave.size(), 200u) << c.label;
    if (c.palette == palette_change::osc4) {
        EXPECT_NE(b.enter.find("\x1b]4;7;rgb:aa/aa/aa\x1b\\"), std::string::npos) << c.label;
        EXPECT_NE(b.leave.find("\x1b]104"), std::string::npos) << c.label;
    }
    if (c.palette == palette_change::none) {
        EXPECT_EQ(b.enter.find("\x1b]"), std::string::npos) << c.label;
        EXPECT_EQ(b.leave.find("\x1b]"), std::string::npos) << c.label;
    }
}

INSTANTIATE_TEST_SUITE_P(
    terminals, bytes_table,
    ::testing::Values(bytes_case{"xterm", 8, palette_change::osc4, false, false, true, true,
                                 palette_change::osc4},
                      bytes_case{"xterm_16color", 16, palette_change::osc4, false, false, true,
                                 true, palette_change::osc4},
                      bytes_case{"screen", 8, palette_change::none, false, false, true, true,
                                 palette_change::none},
                      bytes_case{"screen_in_tmux", 8, palette_change::none, true, false, true, true,
                                 palette_change::osc4},
                      bytes_case{"xterm_256color", 256, palette_change::osc4, false, false, true,
                                 true, palette_change::none},
                      bytes_case{"linux_console", 8, palette_change::linux_console, false, true,
                                 false, false, palette_change::linux_console},
                      bytes_case{"linux_in_tmux", 8, palette_change::linux_console, true, false,
                                 true, false, palette_change::osc4},
                      bytes_case{"linux_elsewhere", 8, palette_change::linux_console, false, false,
                                 false, false, palette_change::none}),
    [](const ::testing::TestParamInfo<bytes_case>& i) { return std::string(i.param.label); });

// The pairing on xterm's colours: the bright white hot letter on grey, which
// xterm shows #FFFFFF on #E5E5E5, becomes dark grey; black on grey stays.
TEST(terminal_palette, pairing_of_xterms_colours) {
    for (const colour_mode mode : {colour_mode::ansi8, colour_mode::ansi16}) {
        const platform::attribute_map m =
            platform::colour_pairing(mode, platform::readings_of(pairing_for::xterm));
        EXPECT_EQ(m[0x7F], 0x78) << int(mode);
        EXPECT_EQ(m[0x70], 0x70) << int(mode);
        EXPECT_EQ(m[0x07], 0x07) << int(mode);
        EXPECT_EQ(m[0x0F], 0x0F) << int(mode);
        // Text in the colour of its background stays invisible, as picked.
        EXPECT_EQ(m[0x77], 0x77) << int(mode);
        EXPECT_EQ(m[0x11], 0x11) << int(mode);
        // Blink is kept.
        EXPECT_EQ(m[0xFF], 0xF8) << int(mode);
    }
    // On 8 colours dark grey is bold black, which a terminal may show black:
    // the shadow (dark grey on black) must stay legible even so.
    const platform::attribute_map m8 =
        platform::colour_pairing(colour_mode::ansi8, platform::readings_of(pairing_for::xterm));
    EXPECT_NE(m8[0x08], 0x08);
    const platform::attribute_map m16 =
        platform::colour_pairing(colour_mode::ansi16, platform::readings_of(pairing_for::xterm));
    EXPECT_EQ(m16[0x08], 0x08);
}

// Every attribute is at least as legible as on VGA in every reading, or as
// legible as the terminal's colours allow at all (white on black is 21:1 on
// VGA; where bold may stay dark, light grey on black is the most there is).
TEST(terminal_palette, every_paired_attribute_is_as_legible_as_on_vga) {
    for (const pairing_for p : {pairing_for::xterm, pairing_for::linux_console})
        for (const colour_mode mode : {colour_mode::ansi8, colour_mode::ansi16}) {
            const platform::attribute_map m =
                platform::colour_pairing(mode, platform::readings_of(p));
            const double ceiling = platform::highest_contrast(mode, platform::readings_of(p));
            for (int a = 0; a < 256; ++a) {
                const int sent = m[static_cast<std::size_t>(a)];
                const double vga = std::min(
                    ceiling, platform::contrast_ratio(platform::vga_palette[a & 15],
                                                      platform::vga_palette[(a >> 4) & 7]));
                EXPECT_GE(platform::worst_contrast(sent & 15, (sent >> 4) & 7, mode,
                                                   platform::readings_of(p)),
                          vga - 1e-9)
                    << "attribute " << a << " pairing " << int(p) << " mode " << int(mode);
                EXPECT_EQ(sent & 0x80, a & 0x80);
            }
        }
}

// The colour roles the program draws, from the default display settings.
struct role {
    const char* name;
    int fg, bg;
};

std::vector<role> default_roles() {
    const display_settings d;
    return {
        {"menu bar and menu text", d.choices_color, d.background_color},
        {"hot letter", d.hot_letter_color, d.background_color},
        {"selected line", d.hot_text_color, d.hot_background_color},
        {"hot letter on the selected line", d.hot_letter_color, d.hot_background_color},
        {"box outline", d.border_color, d.background_color},
        {"title", d.title_color, d.background_color},
        {"prompt", d.prompt_color, d.background_color},
        {"shadow", 8, 0},
        {"backdrop and the text around child programs", 7, 0},
    };
}

// One colour setup as the terminal shows it.
struct setup_case {
    const char* label;
    colour_mode mode;
    pairing_for pairing;
    palette_change palette;
};

// What the terminal shows for a role: the VGA palette where it was set, the
// 256-colour indexes or RGB, or the pairing in the typical readings of its type.
double shown_contrast(const setup_case& c, const role& r) {
    static const platform::palette_reading vga_set[] = {{&platform::linux_console_palette, true}};
    if (c.mode == colour_mode::vga_rgb)
        return platform::contrast_ratio(platform::vga_palette[static_cast<std::size_t>(r.fg)],
                                        platform::vga_palette[static_cast<std::size_t>(r.bg)]);
    if (c.mode == colour_mode::vga256)
        return platform::contrast_ratio(
            platform::xterm_256_colour(platform::vga_256_index[static_cast<std::size_t>(r.fg)]),
            platform::xterm_256_colour(platform::vga_256_index[static_cast<std::size_t>(r.bg)]));
    const platform::colour_setup setup{c.mode, c.palette, c.pairing};
    const platform::attribute_map m = platform::attributes_sent(setup);
    const int sent = m[static_cast<std::size_t>((r.bg << 4) | r.fg)];
    return platform::worst_contrast(sent & 15, (sent >> 4) & 7, c.mode,
                                    c.palette != palette_change::none
                                        ? std::span<const platform::palette_reading>(vga_set)
                                        : platform::readings_of(c.pairing));
}

class role_table : public ::testing::TestWithParam<setup_case> {};

TEST_P(role_table, every_role_at_least_as_legible_as_on_vga) {
    const setup_case& c = GetParam();
    // The 256-colour cube has no #AAAAAA: its nearest grey (#A8A8A8) gives black
    // text a little less (8.8 for 9.0) and white a little more.
    const double slack = c.mode == colour_mode::vga256 ? 0.97 : 1.0;
    // Where bold may stay dark, nothing reaches VGA's 21:1 of white on black.
    const double ceiling =
        c.pairing != pairing_for::none
            ? platform::highest_contrast(c.mode, platform::readings_of(c.pairing))
            : 21.0;
    for (const role& r : default_roles()) {
        const double vga = std::min(
            ceiling,
            platform::contrast_ratio(platform::vga_palette[static_cast<std::size_t>(r.fg)],
                                     platform::vga_palette[static_cast<std::size_t>(r.bg)]));
        EXPECT_GE(shown_contrast(c, r), vga * slack - 1e-9) << c.label << ": " << r.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    setups, role_table,
    ::testing::Values(
        setup_case{"xterm_palette_set", colour_mode::ansi16, pairing_for::none,
                   palette_change::osc4},
        setup_case{"linux_console_palette_set", colour_mode::ansi8, pairing_for::none,
                   palette_change::linux_console},
        setup_case{"screen_xterm_pairing", colour_mode::ansi8, pairing_for::xterm,
                   palette_change::none},
        setup_case{"sixteen_colours_xterm_pairing", colour_mode::ansi16, pairing_for::xterm,
                   palette_change::none},
        setup_case{"linux_elsewhere_pairing", colour_mode::ansi8, pairing_for::linux_console,
                   palette_change::none},
        setup_case{"xterm_256color", colour_mode::vga256, pairing_for::none, palette_change::none},
        setup_case{"truecolor", colour_mode::vga_rgb, pairing_for::none, palette_change::none}),
    [](const ::testing::TestParamInfo<setup_case>& i) { return std::string(i.param.label); });

// Without a pairing every attribute goes as it is.
TEST(terminal_palette, no_pairing_sends_the_attributes_as_they_are) {
    EXPECT_EQ(
        platform::attributes_sent({colour_mode::ansi16, palette_change::osc4, pairing_for::none}),
        platform::same_attributes());
    EXPECT_EQ(
        platform::attributes_sent({colour_mode::vga256, palette_change::none, pairing_for::none}),
        platform::same_attributes());
}

} // namespace
