// The terminal's own palette through the real backend in tmux: set to the VGA
// colours on entering full-screen mode where the terminal takes it, and given
// back on every way out and around a child program; never touched elsewhere.
#include "tests/e2e/tmux_rig.h"
#include "tests/support/tmux_fixture.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/types.h>
#include <vector>

namespace {

const std::string osc4_set = "\x1b]4;0;rgb:00/00/00\x1b\\";
const std::string osc4_white = "\x1b]4;15;rgb:ff/ff/ff\x1b\\";
const std::string osc4_reset = "\x1b]104\x1b\\";

// The rig runs the program under env -i, so the variables that bear on the palette choice are TERM
// and what is listed in env here.
kv_e2e::options probe(const std::string& term,
                      std::vector<std::pair<std::string, std::string>> env = {}) {
    const char* build = std::getenv("KV_BUILD_DIR");
    kv_e2e::options o;
    o.program = std::string(build != nullptr ? build : ".") + "/kv_terminal_probe";
    o.term = term;
    o.env = std::move(env);
    return o;
}

// Moves on by one character after a match, so overlapping matches count too; 0 when the needle is
// absent.
int count(const std::string& haystack, const std::string& needle) {
    int n = 0;
    for (auto at = haystack.find(needle); at != std::string::npos;
         at = haystack.find(needle, at + 1))
        ++n;
    return n;
}

struct term_case {
    const char* label;
    const char* term;
    // TMUX is set here by hand: the pane's own TMUX does not get past env -i, so a case without it
    // looks like a terminal outside tmux.
    std::vector<std::pair<std::string, std::string>> env;
    bool palette; // OSC 4 and OSC 104 expected
};

class palette_by_terminal : public ::testing::TestWithParam<term_case> {};

// Quit: the palette was set once, and given back before the normal screen.
TEST_P(palette_by_terminal, set_while_running_and_given_back_at_quit) {
    const term_case& c = GetParam();
    kv_e2e::tmux_session s(probe(c.term, c.env));
    ASSERT_TRUE(s.started()) << s.error();
    ASSERT_TRUE(s.wait_for_text("KV PROBE"));
    s.send_text("q");
    // 7 is the probe's exit code for q. The exit file appears after the output has been written
    // and stty_after saved, so the checks below see a finished run.
    EXPECT_EQ(s.wait_exit(), 7);
    const std::string raw = s.raw_output();
    // Stricter than a search for OSC 4: no OSC sequence of any kind may reach such a terminal.
    if (!c.palette) {
        EXPECT_EQ(raw.find("\x1b]"), std::string::npos) << c.label;
        return;
    }
    EXPECT_EQ(count(raw, osc4_set), 1) << c.label;
    EXPECT_EQ(count(raw, osc4_white), 1) << c.label;
    // The last occurrences are compared: the last white, then the last reset, then the last switch
    // back from the alternate screen.
    const auto reset = raw.rfind(osc4_reset);
    ASSERT_NE(reset, std::string::npos) << c.label;
    EXPECT_LT(raw.rfind(osc4_white), reset);
    EXPECT_LT(reset, raw.rfind("\x1b[?1049l"));
    EXPECT_EQ(s.stty_after(), s.stty_before());
}

// TERM=screen appears three times: alone it gets no palette, with TMUX or KIVOTAL_COLORS=palette
// it does. The label becomes part of the test's name, where googletest takes no hyphen, hence
// xterm_256color beside xterm-256color.
INSTANTIATE_TEST_SUITE_P(
    terminals, palette_by_terminal,
    ::testing::Values(term_case{"xterm", "xterm", {}, true},
                      term_case{"xterm_256color", "xterm-256color", {}, false},
                      term_case{"screen", "screen", {}, false},
                      term_case{"screen_in_tmux", "screen", {{"TMUX", "/tmp/kv-tmux,1,0"}}, true},
                      term_case{"linux_in_tmux", "linux", {{"TMUX", "/tmp/kv-tmux,1,0"}}, true},
                      term_case{"linux_off_the_console", "linux", {}, false},
                      term_case{"screen_forced", "screen", {{"KIVOTAL_COLORS", "palette"}}, true},
                      term_case{
                          "xterm_forced_pairing", "xterm", {{"KIVOTAL_COLORS", "pairing"}}, false}),
    [](const ::testing::TestParamInfo<term_case>& i) { return std::string(i.param.label); });

// The other ways out give the palette back too; the last thing of the palette
// the terminal gets is the reset.
void expect_given_back(const std::string& raw) {
    // Without any white setting rfind gives npos, the largest value, and the comparison fails; so
    // this also demands that the palette was set. A failed ASSERT leaves this function only, not
    // the calling test.
    const auto reset = raw.rfind(osc4_reset);
    ASSERT_NE(reset, std::string::npos);
    EXPECT_LT(raw.rfind(osc4_white), reset);
}

TEST(terminal_palette, a_child_gets_the_users_palette_and_the_vga_one_comes_back) {
    kv_e2e::tmux_session s(probe("xterm"));
    ASSERT_TRUE(s.started()) << s.error();
    ASSERT_TRUE(s.wait_for_text("KV PROBE"));
    s.send_text("c");
    ASSERT_TRUE(s.wait_for_text("Press ENTER to continue:"));
    {
        const std::string raw = s.raw_output();
        // The child's first words divide the output: what was sent before them is what the
        // terminal had when the child began to write.
        const auto child = raw.find("child here");
        ASSERT_NE(child, std::string::npos);
        EXPECT_LT(raw.rfind(osc4_reset, child), child);
        EXPECT_LT(raw.rfind(osc4_white, child), raw.rfind(osc4_reset, child));
    }
    s.send_keys({"Enter"});
    ASSERT_TRUE(s.wait_for_text("KV PROBE")) << s.screen_text();
    s.send_text("q");
    EXPECT_EQ(s.wait_exit(), 7);
    const std::string raw = s.raw_output();
    // White goes out at the start and again after the child; the reset goes out before the child
    // and again at quit.
    EXPECT_EQ(count(raw, osc4_white), 2);
    EXPECT_EQ(count(raw, osc4_reset), 2);
    EXPECT_GT(raw.find(osc4_white, raw.find("Press ENTER")), raw.find("Press ENTER"));
    expect_given_back(raw);
}

TEST(terminal_palette, ctrl_c_gives_the_palette_back) {
    kv_e2e::tmux_session s(probe("xterm"));
    ASSERT_TRUE(s.started()) << s.error();
    ASSERT_TRUE(s.wait_for_text("KV PROBE"));
    s.send_keys({"C-c"});
    // 5 comes from the probe's break procedure. The wrapper script traps INT, so it outlives the
    // Ctrl-C and can record this code.
    EXPECT_EQ(s.wait_exit(), 5);
    expect_given_back(s.raw_output());
}

TEST(terminal_palette, sigterm_gives_the_palette_back) {
    kv_e2e::tmux_session s(probe("xterm"));
    ASSERT_TRUE(s.started()) << s.error();
    ASSERT_TRUE(s.wait_for_text("KV PROBE"));
    // The probe writes its pid into the working directory, which defaults to the session's own,
    // before it first draws; once KV PROBE shows, the file is there.
    std::ifstream pid_file(s.dir() + "/probe.pid");
    pid_t pid = 0;
    ASSERT_TRUE(pid_file >> pid);
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    // The wrapper records the shell's $?, which is 128 plus the signal number for a program ended
    // by a signal: 143 for SIGTERM.
    EXPECT_EQ(s.wait_exit(), 128 + SIGTERM);
    expect_given_back(s.raw_output());
}

TEST(terminal_palette, a_crash_gives_the_palette_back) {
    kv_e2e::tmux_session s(probe("xterm"));
    ASSERT_TRUE(s.started()) << s.error();
    ASSERT_TRUE(s.wait_for_text("KV PROBE"));
    s.send_text("x");
    EXPECT_EQ(s.wait_exit(), 128 + SIGSEGV);
    expect_given_back(s.raw_output());
}

// The program itself: "Shell to DOS" runs the shell with the user's palette,
// the menus come back with the VGA one, and Quit gives the user's back.
class palette_program : public kv_test::tmux_fixture {
  protected:
    palette_program() : tmux_fixture("kv_palette_") {}
};

TEST_F(palette_program, the_shell_and_quit_get_the_users_palette) {
    kv_e2e::options o;
    o.term = "xterm";
    start_with(o, kv_test::bar_text);
    s().send_text("s");
    s().wait_settle();
    keys({"Enter"});
    expect_screen(" DOS Shell commands ");
    keys({"Home", "Down", "Down", "Enter"});
    expect_screen("Type \"exit\" to return to KIVOTAL");
    {
        const std::string raw = s().raw_output();
        const auto shell = raw.find("Type \"exit\"");
        ASSERT_NE(shell, std::string::npos);
        // Up to the shell's greeting the palette was set once, at the start; the line below wants
        // a reset after that setting.
        EXPECT_EQ(count(raw.substr(0, shell), osc4_white), 1);
        EXPECT_LT(raw.rfind(osc4_white, shell), raw.rfind(osc4_reset, shell));
    }
    s().send_text("exit");
    keys({"Enter"});
    expect_screen(kv_test::bar_text);
    keys({"Q", "Enter"});
    expect_screen("Quit?");
    keys({"Down", "Enter"});
    EXPECT_EQ(s().wait_exit(), 0);
    const std::string raw = s().raw_output();
    // Two settings, at the start and on return from the shell, and two resets, for the shell and
    // at Quit.
    EXPECT_EQ(count(raw, osc4_white), 2);
    EXPECT_EQ(count(raw, osc4_reset), 2);
    expect_given_back(raw);
}

} // namespace
