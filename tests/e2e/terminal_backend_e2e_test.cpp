// The terminal backend in a real terminal (tmux), through the probe program.
#include "tests/e2e/tmux_rig.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using kv_e2e::options;
using kv_e2e::tmux_session;

// Drives the terminal backend through a small probe program that shows its video mode, the keys it
// read and the clicks it saw, so each can be checked as text on the screen. The tests steer the
// probe with letters: q quits with code 7, c runs a child, x crashes. Several compare the stty
// settings from before and after, to show that the terminal comes back however the program ends.
// The last two tests run kivotal itself and are skipped when it has not been built.
std::string probe_path() {
    const char* build = std::getenv("KV_BUILD_DIR");
    // getenv returns null for an unset variable, which must not reach std::string; the path then
    // becomes "./kv_terminal_probe".
    return std::string(build != nullptr ? build : ".") + "/kv_terminal_probe";
}

// Returns a fresh copy each time, so a test can change the terminal type without touching the
// others.
options probe() {
    options o;
    o.program = probe_path();
    return o;
}

TEST(terminal_backend, draws_glyphs_and_colours_at_the_top_left) {
    tmux_session s(probe());
    ASSERT_TRUE(s.started()) << s.error();
    ASSERT_TRUE(s.wait_for_text("KV PROBE mode=3 mouse=1"));
    ASSERT_TRUE(s.wait_settle());
    // rfind with position 0 tries only the start of the row, so a result of 0 means that the row
    // begins with these glyphs.
    EXPECT_EQ(s.row(2).rfind("☺☻♥►←⌂░▓╔═╗█ß ", 0), 0u) << s.row(2);
    const auto title = s.cell(1, 1);
    EXPECT_EQ(title.fg, 14);
    EXPECT_EQ(title.bg, 1);
    const auto bright = s.cell(2, 20);
    EXPECT_EQ(bright.ch, U'B');
    EXPECT_EQ(bright.fg, 15);
    EXPECT_EQ(bright.bg, 1);
    // Brightness has to arrive as colour 15 itself, not as colour 7 with bold added.
    EXPECT_FALSE(bright.bold);
    const auto blink = s.cell(2, 30);
    // The attribute here is 0xCE: the top bit is blink, the next three bits give background 4, and
    // the low four give foreground 14.
    EXPECT_EQ(blink.fg, 14);
    EXPECT_EQ(blink.bg, 4);
    EXPECT_TRUE(blink.blink);
    const auto rev = s.cell(2, 40);
    EXPECT_EQ(rev.fg, 0);
    EXPECT_EQ(rev.bg, 7);
    // The bottom-right cell is written without scrolling the page.
    EXPECT_EQ(s.cell(25, 80).ch, U'Z');
    // Had the page scrolled, the title would have left row 1 and the Z would stand in row 24.
    EXPECT_EQ(s.row(1).substr(0, 8), "KV PROBE");
}

TEST(terminal_backend, a_terminal_without_colours_is_the_monochrome_adapter) {
    options o = probe();
    o.term = "vt100";
    tmux_session s(o);
    ASSERT_TRUE(s.started()) << s.error();
    ASSERT_TRUE(s.wait_for_text("KV PROBE mode=7 mouse=0")) << s.screen_text();
    ASSERT_TRUE(s.wait_settle());
    const auto bright = s.cell(2, 20); // 0x1F
    // A vt100 has no colours, so the cell carries none and the attribute byte must show in other
    // ways. The bright foreground of 0x1F becomes bold, the top bit of 0xCE becomes blink, and
    // black on grey, 0x70, becomes reverse.
    EXPECT_EQ(bright.fg, -1);
    EXPECT_EQ(bright.bg, -1);
    EXPECT_TRUE(bright.bold);
    EXPECT_FALSE(bright.reverse);
    const auto blink = s.cell(2, 30); // 0xCE
    EXPECT_TRUE(blink.blink);
    EXPECT_TRUE(blink.bold);
    const auto rev = s.cell(2, 40); // 0x70
    EXPECT_TRUE(rev.reverse);
    EXPECT_FALSE(rev.bold);
    s.send_text("q");
    EXPECT_EQ(s.wait_exit(), 7);
    EXPECT_EQ(s.stty_after(), s.stty_before());
}

TEST(terminal_backend, keys_become_dos_codes) {
    tmux_session s(probe());
    ASSERT_TRUE(s.started()) << s.error();
    ASSERT_TRUE(s.wait_for_text("KV PROBE"));
    // Keys without a character carry their scan code in the high byte and zero in the low one, so
    // Up is 4800. Character keys are the other way round, so Escape is 001B.
    s.send_keys({"Up", "Down", "Left", "Right", "Home", "End", "PPage", "NPage", "IC", "DC"});
    ASSERT_TRUE(s.wait_for_text("keys: 4800 5000 4B00 4D00 4700 4F00 4900 5100 5200 5300"))
        << s.screen_text();
    s.send_keys({"F1", "F5", "F10", "F11", "F12", "C-Left", "C-Right"});
    ASSERT_TRUE(s.wait_for_text("3B00 3F00 4400 8500 8600 7300 7400")) << s.screen_text();
    // Escape is sent alone and waited for, because its byte also begins the sequences of the
    // function keys and could be joined to whatever follows.
    s.send_keys({"Escape"});
    ASSERT_TRUE(s.wait_for_text("7400 001B")) << s.screen_text();
    // BTab yields no code: 0061 for the "a" follows directly on 000D for Enter. The "é" arrives as
    // UTF-8 and becomes 82, its place in code page 437.
    s.send_keys({"BSpace", "Tab", "Enter", "BTab"});
    s.send_text("aé");
    ASSERT_TRUE(s.wait_for_text("001B 0008 0009 000D 0061 0082")) << s.screen_text();
}

TEST(terminal_backend, mouse_reports_become_clicks_on_cells_and_wheel_keys) {
    tmux_session s(probe());
    ASSERT_TRUE(s.started()) << s.error();
    ASSERT_TRUE(s.wait_for_text("KV PROBE mode=3 mouse=1"));
    // SGR reports as a terminal sends them: motion alone, then a click at
    // (7, 13), a right click, both buttons, a wheel turn.
    s.send_text("\x1b[<35;10;5M\x1b[<35;13;7M\x1b[<32;14;7M");
    s.send_text("\x1b[<0;13;7M\x1b[<0;13;7m");
    ASSERT_TRUE(s.wait_for_text("clicks: L7,13")) << s.screen_text();
    s.send_text("\x1b[<2;40;20M\x1b[<2;40;20m");
    // The right button goes down while the left is still held, and the pair must give one B entry,
    // not an L and an R.
    s.send_text("\x1b[<0;5;3M\x1b[<2;5;3M\x1b[<2;5;3m\x1b[<0;5;3m");
    ASSERT_TRUE(s.wait_for_text("clicks: L7,13 R20,40 B3,5")) << s.screen_text();
    // Buttons 64 and 65 are wheel up and wheel down, which come out as the codes of the Up and
    // Down keys.
    s.send_text("\x1b[<64;13;7M\x1b[<65;13;7M");
    ASSERT_TRUE(s.wait_for_text("keys: 4800 5000")) << s.screen_text();
    // A press outside 80 x 25 points at nothing; the older X10 form is read too.
    s.send_text("\x1b[<0;500;300M\x1b[<0;500;300m\x1b[M !!\x1b[M#!!");
    ASSERT_TRUE(s.wait_for_text("clicks: L7,13 R20,40 B3,5 L1,1")) << s.screen_text();
    // Press and release reporting in SGR form, never any-motion tracking.
    EXPECT_NE(s.raw_output().find("\x1b[?1000h\x1b[?1006h"), std::string::npos);
    EXPECT_EQ(s.raw_output().find("\x1b[?1003h"), std::string::npos);
}

TEST(terminal_backend, quit_gives_the_terminal_back_as_it_was) {
    tmux_session s(probe());
    ASSERT_TRUE(s.started()) << s.error();
    ASSERT_TRUE(s.wait_for_text("KV PROBE"));
    s.send_text("q");
    EXPECT_EQ(s.wait_exit(), 7);
    EXPECT_EQ(s.program_output(), "probe done\n");
    EXPECT_FALSE(s.stty_before().empty());
    EXPECT_EQ(s.stty_after(), s.stty_before());
    const std::string raw = s.raw_output();
    // Mouse reporting is switched off before the normal screen comes back.
    const auto mouse_off = raw.rfind("\x1b[?1000l");
    ASSERT_NE(mouse_off, std::string::npos);
    EXPECT_LT(mouse_off, raw.rfind("\x1b[?1049l"));
}

TEST(terminal_backend, a_child_gets_the_users_terminal_and_the_screen_comes_back) {
    tmux_session s(probe());
    ASSERT_TRUE(s.started()) << s.error();
    ASSERT_TRUE(s.wait_for_text("KV PROBE"));
    s.send_text("c");
    ASSERT_TRUE(s.wait_for_text("Press ENTER to continue:"));
    s.send_text("zz"); // no echo while waiting for Enter
    s.send_keys({"Enter"});
    ASSERT_TRUE(s.wait_for_text("KV PROBE")) << s.screen_text();
    EXPECT_TRUE(s.wait_settle());
    EXPECT_EQ(s.screen_text().find("zz"), std::string::npos);
    // 0063 is the "c" that started the child; finding it in the key row shows that the probe's own
    // page is back with its earlier contents.
    EXPECT_NE(s.row(3).find("0063"), std::string::npos) << s.row(3);
    s.send_text("q");
    EXPECT_EQ(s.wait_exit(), 7);
    EXPECT_EQ(s.stty_after(), s.stty_before());
}

TEST(terminal_backend, ctrl_c_runs_the_break_procedure) {
    tmux_session s(probe());
    ASSERT_TRUE(s.started()) << s.error();
    ASSERT_TRUE(s.wait_for_text("KV PROBE"));
    s.send_keys({"C-c"});
    EXPECT_EQ(s.wait_exit(), 5);
    EXPECT_EQ(s.program_output(), "Break signaled!\n");
    EXPECT_EQ(s.stty_after(), s.stty_before());
}

TEST(terminal_backend, a_small_terminal_gets_a_notice_and_a_redraw_when_it_grows) {
    tmux_session s(probe());
    ASSERT_TRUE(s.started()) << s.error();
    ASSERT_TRUE(s.wait_for_text("KV PROBE"));
    // The size is given as columns, then rows, the same order as in the notice.
    s.resize(60, 20);
    ASSERT_TRUE(s.wait_for_text("KIVOTAL needs a terminal of 80 x 25.")) << s.screen_text();
    EXPECT_TRUE(s.wait_for_text("This one is 60 x 20."));
    s.send_keys({"F1"}); // typed meanwhile: kept
    s.resize(80, 25);
    ASSERT_TRUE(s.wait_for_text("keys: 3B00")) << s.screen_text();
    EXPECT_EQ(s.screen_text().find("KIVOTAL needs"), std::string::npos);
    // The last cell of the page shows that the redraw covers the full 80 x 25 and not just the
    // part that was visible at 60 x 20.
    EXPECT_EQ(s.cell(25, 80).ch, U'Z');
}

TEST(terminal_backend, sigterm_restores_the_terminal_and_runs_the_cleanup) {
    options o = probe();
    tmux_session s(o);
    ASSERT_TRUE(s.started()) << s.error();
    ASSERT_TRUE(s.wait_for_text("KV PROBE"));
    // The probe leaves its process id in the session's directory, so the signal can go to the
    // probe itself and not to tmux or a shell around it.
    std::ifstream pid_file(s.dir() + "/probe.pid");
    pid_t pid = 0;
    ASSERT_TRUE(pid_file >> pid);
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    // Death by a signal is reported the way a shell does it, as 128 plus the signal number: 143
    // for SIGTERM, which is 15.
    EXPECT_EQ(s.wait_exit(), 128 + SIGTERM);
    EXPECT_EQ(s.stty_after(), s.stty_before());
    std::ifstream cleaned(s.dir() + "/cleaned");
    EXPECT_TRUE(cleaned.good());
}

TEST(terminal_backend, a_crash_restores_the_terminal_and_dies_by_its_signal) {
    tmux_session s(probe());
    ASSERT_TRUE(s.started()) << s.error();
    ASSERT_TRUE(s.wait_for_text("KV PROBE"));
    s.send_text("x");
    EXPECT_EQ(s.wait_exit(), 128 + SIGSEGV);
    EXPECT_EQ(s.stty_after(), s.stty_before());
    EXPECT_NE(s.raw_output().rfind("\x1b[?1049l"), std::string::npos);
}

TEST(terminal_backend, no_usable_terminal_without_a_tty_or_with_a_dumb_one) {
    options o;
    o.program = "/bin/sh";
    // Only standard input is taken away; output still goes to the pane. The quotes keep a build
    // path with spaces in one piece.
    o.args = {"-c", "'" + probe_path() + "' < /dev/null"};
    tmux_session piped(o);
    ASSERT_TRUE(piped.started()) << piped.error();
    // No key is sent here, because reading /dev/null meets end of input at once. The dumb terminal
    // below has a real keyboard and needs Enter.
    EXPECT_EQ(piped.wait_exit(), 1);
    EXPECT_EQ(piped.program_output(), "no usable terminal\nenter\n");

    options dumb = probe();
    dumb.term = "dumb";
    tmux_session d(dumb);
    ASSERT_TRUE(d.started()) << d.error();
    ASSERT_TRUE(d.wait_for_text("no usable terminal"));
    d.send_keys({"Enter"});
    EXPECT_EQ(d.wait_exit(), 1);
    EXPECT_EQ(d.program_output(), "no usable terminal\nenter\n");
    EXPECT_EQ(d.stty_after(), d.stty_before());
}

} // namespace

namespace {

// The program itself on a terminal that shrinks and grows again.
TEST(terminal_backend, the_program_redraws_its_menus_after_a_resize) {
    const char* build = std::getenv("KV_BUILD_DIR");
    // The null test comes first, so that the path is built only from a variable that is set.
    if (build == nullptr || access((std::string(build) + "/kivotal").c_str(), X_OK) != 0)
        GTEST_SKIP() << "kivotal not built";
    kv_e2e::options o;
    o.args = {"x"}; // no banner
    kv_e2e::tmux_session s(o);
    ASSERT_TRUE(s.started()) << s.error();
    ASSERT_TRUE(s.wait_for_text("<KIVOTAL>  Fast  Add")) << s.screen_text();
    ASSERT_TRUE(s.wait_settle());
    // Taken after the screen has settled, because the redrawn page is later compared with it
    // character by character.
    const std::string menus = s.screen_text();
    // One column short is the smallest shortfall, so this checks the limit itself.
    s.resize(79, 25);
    ASSERT_TRUE(s.wait_for_text("This one is 79 x 25.")) << s.screen_text();
    s.resize(80, 25);
    ASSERT_TRUE(s.wait_for_text("<KIVOTAL>  Fast  Add")) << s.screen_text();
    ASSERT_TRUE(s.wait_settle());
    EXPECT_EQ(s.screen_text(), menus);
    s.send_keys({"C-c"});
    EXPECT_EQ(s.wait_exit(), 5);
    EXPECT_EQ(s.stty_after(), s.stty_before());
}

} // namespace

namespace {

// The menu bar's colours as the terminal gets them: the VGA palette as
// 256-colour indexes or 24-bit values, or the terminal's own palette when
// KIVOTAL_COLORS asks for it. Fast is highlighted; Add's A is a hot letter
// (15 on 7), its d plain text (0 on 7), Fast's a highlighted text (7 on 0).
TEST(terminal_backend, the_menu_bar_arrives_in_the_vga_colours_or_the_terminals_own) {
    const char* build = std::getenv("KV_BUILD_DIR");
    if (build == nullptr || access((std::string(build) + "/kivotal").c_str(), X_OK) != 0)
        GTEST_SKIP() << "kivotal not built";
    struct colour_case {
        std::vector<std::pair<std::string, std::string>> env;
        const char *hot_fg, *bar_bg, *text_fg, *lit_fg, *lit_bg;
    };
    // Without COLORTERM the colours are 256-colour indexes from 16 up, clear of the first sixteen,
    // which terminals often let users recolour. 231 is the white end of the colour cube (16 + 180
    // + 30 + 5), 16 its black, and 248 a grey of 8 + 10 * 16 = 168, close to the VGA's 170. In the
    // last case KIVOTAL_COLORS wins over COLORTERM, and colour 15 is sent as 97, that is 90 + 7.
    const colour_case cases[] = {
        {{}, "38;5;231", "48;5;248", "38;5;16", "38;5;248", "48;5;16"},
        {{{"COLORTERM", "truecolor"}},
         "38;2;255;255;255",
         "48;2;170;170;170",
         "38;2;0;0;0",
         "38;2;170;170;170",
         "48;2;0;0;0"},
        {{{"COLORTERM", "truecolor"}, {"KIVOTAL_COLORS", "terminal"}},
         "97",
         "47",
         "30",
         "37",
         "40"},
    };
    for (const colour_case& c : cases) {
        kv_e2e::options o;
        o.args = {"x"}; // no banner
        o.term = "xterm-256color";
        o.env = c.env;
        kv_e2e::tmux_session s(o);
        ASSERT_TRUE(s.started()) << s.error();
        ASSERT_TRUE(s.wait_for_text("<KIVOTAL>  Fast  Add")) << s.screen_text();
        ASSERT_TRUE(s.wait_settle());
        const std::vector<kv_e2e::screen_cell> cells = s.cells();
        // cells() runs row by row, so its first 80 entries are row 1 and column 23 is entry 22.
        // The list was read before any key was sent and keeps showing the bar with Fast
        // highlighted.
        const auto at = [&](int column) { return cells[static_cast<std::size_t>(column - 1)]; };
        const std::string label = c.hot_fg;
        ASSERT_EQ(at(23).ch, U'A');
        EXPECT_EQ(at(23).fg_sgr, c.hot_fg);
        EXPECT_EQ(at(23).bg_sgr, c.bar_bg);
        // fg_sgr holds the code as it was sent and differs from case to case, while fg is the VGA
        // number and must be 15 in all three.
        EXPECT_EQ(at(23).fg, 15) << label;
        EXPECT_EQ(at(23).bg, 7) << label;
        EXPECT_FALSE(at(23).bold) << label;
        EXPECT_EQ(at(24).fg_sgr, c.text_fg);
        EXPECT_EQ(at(24).fg, 0) << label;
        ASSERT_EQ(at(18).ch, U'a');
        EXPECT_EQ(at(18).fg_sgr, c.lit_fg);
        EXPECT_EQ(at(18).bg_sgr, c.lit_bg);
        EXPECT_EQ(at(18).fg, 7) << label;
        EXPECT_EQ(at(18).bg, 0) << label;
        // The highlight moves on to Add: Fast's F goes back to a hot letter on grey.
        s.send_keys({"Right"});
        ASSERT_TRUE(s.wait_settle());
        // s.cell reads the screen anew here, because the list taken above predates the Right key.
        EXPECT_EQ(s.cell(1, 17).fg_sgr, c.hot_fg);
        EXPECT_EQ(s.cell(1, 17).bg_sgr, c.bar_bg);
        EXPECT_EQ(s.cell(1, 23).bg_sgr, c.lit_bg);
        s.send_keys({"C-c"});
        // Each case ends its own program, as the next one needs a new start with a different
        // environment.
        EXPECT_EQ(s.wait_exit(), 5);
    }
}

} // namespace
