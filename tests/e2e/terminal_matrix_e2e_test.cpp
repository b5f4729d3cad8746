// The program on the common terminals, and once inside GNU screen: the
// backdrop, the menu bar's colours, a pull-down and the directory browser
// driven by the key strings the terminal's terminfo entry defines; the
// function keys, which the menus do not take, through the probe.
#include "tests/e2e/tmux_rig.h"
#include "tests/support/scratch_dir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct look {
    const char* fg_sgr;
    const char* bg_sgr;
    bool bold;
    bool reverse;
};

struct terminal_case {
    const char* label;
    const char* term; // TERM of the program, or of screen for the screen case
    bool under_screen;
    look backdrop; // the ▓ of the backdrop: light grey on black
    look hot;      // Add's A on the menu bar: white on light grey, or its pairing
    look text;     // Add's d: black on light grey
};

constexpr look grey_256{"38;5;248", "48;5;16", false, false};
constexpr look hot_256{"38;5;231", "48;5;248", false, false};
constexpr look text_256{"38;5;16", "48;5;248", false, false};
constexpr look grey_8{"37", "40", false, false};
constexpr look text_8{"30", "47", false, false};
// xterm takes the VGA palette (OSC 4), and 90-97 with it.
constexpr look hot_16{"97", "47", false, false};
// Where the palette cannot be set, the pairing of xterm's colours: dark grey
// (bold black on 8 colours) on grey, legible whether bold brightens or not.
constexpr look hot_paired_8{"30", "47", true, false};

const terminal_case terminals[] = {
    {"xterm_256color", "xterm-256color", false, grey_256, hot_256, text_256},
    {"xterm", "xterm", false, grey_8, hot_16, text_8},
    {"screen", "screen", false, grey_8, hot_paired_8, text_8},
    {"tmux_256color", "tmux-256color", false, grey_256, hot_256, text_256},
    // TERM=linux off the console (the pane says nothing of tmux): paired for
    // the console's colours and xterm's.
    {"linux", "linux", false, grey_8, hot_paired_8, text_8},
    // The monochrome adapter: bright is bold, a lighter background reverse.
    {"vt100", "vt100", false, {"", "", false, false}, {"", "", true, false}, {"", "", false, true}},
    // Inside GNU screen (TERM screen, 8 colours) inside tmux.
    {"inside_gnu_screen", "tmux-256color", true, grey_8, hot_paired_8, text_8},
};

std::string build_file(const char* name) {
    const char* build = std::getenv("KV_BUILD_DIR");
    return std::string(build != nullptr ? build : ".") + "/" + name;
}

// A key string of a terminfo entry ("" when the entry has none).
std::string terminfo_string(const std::string& term, const std::string& capability) {
    const std::string command =
        "env -i PATH=/usr/bin:/bin tput -T '" + term + "' " + capability + " 2>/dev/null";
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (p == nullptr) return out;
    char buffer[256];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0)
        out.append(buffer, n);
    ::pclose(p);
    return out;
}

class terminal_matrix : public ::testing::TestWithParam<terminal_case> {
  protected:
    kv_test::scratch_dir scratch_{"kvterm"};
    std::string work_ = scratch_.path() + "/work";

    void SetUp() override {
        std::filesystem::create_directories(work_);
        for (int i = 0; i < 40; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "f%02d.arj", i);
            std::ofstream(work_ + "/" + name) << i << "\n";
        }
    }
    void TearDown() override { ASSERT_TRUE(scratch_.remove()); }

    // The terminal whose key strings reach the program: the outer one for screen,
    // which translates them for its window.
    std::string keys_term() const { return GetParam().term; }

    // A key as the terminal sends it; fallback where the entry has no such key.
    std::string key(const std::string& capability, const std::string& fallback = "") const {
        const std::string s = terminfo_string(keys_term(), capability);
        return s.empty() ? fallback : s;
    }

    kv_e2e::options options_for(const std::string& program, std::vector<std::string> args) {
        const terminal_case& c = GetParam();
        kv_e2e::options o;
        o.term = c.term;
        o.workdir = work_;
        if (!c.under_screen) {
            o.program = program;
            o.args = std::move(args);
            return o;
        }
        // screen as the user's terminal: UTF-8 (-U, the pane's environment has no
        // locale), no greeting, and its windows ended when the pane goes.
        const std::string rc = scratch_.path() + "/screenrc";
        std::ofstream(rc) << "startup_message off\nautodetach off\n";
        const std::string sockets = scratch_.path() + "/screens";
        std::filesystem::create_directories(sockets);
        std::filesystem::permissions(sockets, std::filesystem::perms::owner_all);
        o.env = {{"SCREENDIR", sockets}};
        o.program = "/usr/bin/screen";
        o.args = {"-U", "-c", rc, program};
        o.args.insert(o.args.end(), args.begin(), args.end());
        return o;
    }
};

void expect_look(const kv_e2e::screen_cell& cell, const look& want, const char* what) {
    EXPECT_EQ(cell.fg_sgr, want.fg_sgr) << what;
    EXPECT_EQ(cell.bg_sgr, want.bg_sgr) << what;
    EXPECT_EQ(cell.bold, want.bold) << what;
    EXPECT_EQ(cell.reverse, want.reverse) << what;
    EXPECT_FALSE(cell.blink) << what;
}

bool same_look(const kv_e2e::screen_cell& a, const kv_e2e::screen_cell& b) {
    return a.fg_sgr == b.fg_sgr && a.bg_sgr == b.bg_sgr && a.bold == b.bold &&
           a.reverse == b.reverse;
}

// The text of the browser's lit row (columns 3-22): the one row of the 21
// whose colours no other row has; "" when there is none.
std::string lit_browser_row(kv_e2e::tmux_session& s) {
    const std::vector<kv_e2e::screen_cell> cells = s.cells();
    const auto at = [&](int r, int c) {
        return cells[static_cast<std::size_t>((r - 1) * 80 + c - 1)];
    };
    int lit = 0;
    for (int r = 3; r <= 23; ++r) {
        int same = 0;
        for (int other = 3; other <= 23; ++other)
            same += same_look(at(r, 3), at(other, 3)) ? 1 : 0;
        if (same != 1) continue;
        if (lit != 0) return "";
        lit = r;
    }
    if (lit == 0) return "";
    std::string text;
    for (int c = 3; c <= 22; ++c)
        text += static_cast<char>(at(lit, c).ch);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST_P(terminal_matrix, menus_colours_and_keys) {
    const terminal_case& c = GetParam();
    if (c.under_screen && access("/usr/bin/screen", X_OK) != 0)
        GTEST_SKIP() << "GNU screen not installed (scripts/setup.sh with KV_SETUP_TESTS=1)";
    {
        kv_e2e::tmux_session s(options_for(build_file("kivotal"), {"x"}));
        ASSERT_TRUE(s.started()) << s.error();
        ASSERT_TRUE(s.wait_for_text("<KIVOTAL>  Fast  Add")) << s.screen_text();
        ASSERT_TRUE(s.wait_settle());
        const std::vector<kv_e2e::screen_cell> first = s.cells();
        const auto at = [&](int r, int col) {
            return first[static_cast<std::size_t>((r - 1) * 80 + col - 1)];
        };
        ASSERT_EQ(at(12, 60).ch, U'▓');
        expect_look(at(12, 60), c.backdrop, "backdrop");
        ASSERT_EQ(at(1, 23).ch, U'A');
        expect_look(at(1, 23), c.hot, "hot letter");
        ASSERT_EQ(at(1, 24).ch, U'd');
        expect_look(at(1, 24), c.text, "bar text");

        // Down opens Fast's pull-down; Down, Up and Down again light Extract.
        const std::string down = key("kcud1"), up = key("kcuu1");
        s.send_text(down);
        ASSERT_TRUE(s.wait_for_text("┌──── ARJ Fast Operations ─────┐")) << s.screen_text();
        ASSERT_TRUE(s.wait_settle());
        EXPECT_NE(s.row(8).find("└──── Up Dn Ltr Enter Esc ─────┘"), std::string::npos)
            << s.screen_text();
        const kv_e2e::screen_cell lit = s.cell(3, 18), plain = s.cell(4, 18);
        ASSERT_FALSE(same_look(lit, plain)) << "the first item is lit";
        s.send_text(down);
        s.send_text(up);
        s.send_text(down);
        ASSERT_TRUE(s.wait_settle());
        EXPECT_TRUE(same_look(s.cell(4, 18), lit)) << s.screen_text();
        EXPECT_TRUE(same_look(s.cell(3, 18), plain));

        // The directory browser: End, Home, PgDn and PgUp. vt100 has no such
        // keys; it gets the xterm ones, which are built in.
        s.send_keys({"Enter"});
        ASSERT_TRUE(s.wait_for_text("Current working directory")) << s.screen_text();
        ASSERT_TRUE(s.wait_settle());
        EXPECT_EQ(lit_browser_row(s), ". <DIR>");
        const struct {
            const char* capability;
            const char* fallback;
            const char* lit;
        } moves[] = {{"kend", "\x1b[F", "f39.arj"},
                     {"khome", "\x1b[H", ". <DIR>"},
                     {"knp", "\x1b[6~", "f18.arj"},
                     {"kpp", "\x1b[5~", ". <DIR>"}};
        for (const auto& m : moves) {
            s.send_text(key(m.capability, m.fallback));
            ASSERT_TRUE(s.wait_settle());
            EXPECT_EQ(lit_browser_row(s), m.lit) << m.capability << "\n" << s.screen_text();
        }
    }

    // The function keys and arrows as key codes, through the real backend.
    kv_e2e::tmux_session p(options_for(build_file("kv_terminal_probe"), {}));
    ASSERT_TRUE(p.started()) << p.error();
    ASSERT_TRUE(p.wait_for_text("KV PROBE")) << p.screen_text();
    const struct {
        const char* capability;
        const char* code;
    } probe_keys[] = {{"kcub1", "4B00"}, {"kcuf1", "4D00"}, {"kf1", "3B00"},  {"kf2", "3C00"},
                      {"kf4", "3E00"},   {"kf5", "3F00"},   {"kf10", "4400"}, {"kf12", "8600"}};
    std::string expected = "keys:";
    for (const auto& k : probe_keys) {
        const std::string sequence = key(k.capability);
        if (sequence.empty()) continue; // vt100 has no F11 or F12
        p.send_text(sequence);
        expected += std::string(" ") + k.code;
    }
    EXPECT_TRUE(p.wait_for_text(expected)) << p.screen_text();
}

INSTANTIATE_TEST_SUITE_P(terminals, terminal_matrix, ::testing::ValuesIn(terminals),
                         [](const auto& p) { return std::string(p.param.label); });

} // namespace
