// A terminal resized under the program: smaller than 80 x 25 it shows the
// notice, grown again it shows exactly the screen that was there (the top-left
// 80 x 25 on a larger one), also when the resize came while a child ran.
#include "platform/code_page/cp437.h"
#include "tests/e2e/tmux_rig.h"
#include "tests/support/tmux_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using kv_test::bar_text;

// The top-left 80 x 25 of a window width columns wide, one line a row: the
// text, then every cell's colours and attributes.
std::vector<std::string> screen_with_colours(kv_e2e::tmux_session& s, int width = 80) {
    std::vector<std::string> rows;
    const std::vector<kv_e2e::screen_cell> cells = s.cells();
    for (int r = 1; r <= 25; ++r) {
        std::string row;
        std::string colours;
        for (int c = 0; c < 80; ++c) {
            const kv_e2e::screen_cell& cell = cells[static_cast<std::size_t>((r - 1) * width + c)];
            platform::append_utf8(row, cell.ch);
            colours += cell.fg_sgr + "/" + cell.bg_sgr + (cell.bold ? "b" : "") +
                       (cell.blink ? "k" : "") + (cell.reverse ? "r" : "") +
                       (cell.underline ? "u" : "") + ";";
        }
        rows.push_back(row + " |" + colours);
    }
    return rows;
}

// The rows that differ, with their number.
std::string differences(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::string out;
    for (std::size_t r = 0; r < a.size() && r < b.size(); ++r)
        if (a[r] != b[r]) out += "row " + std::to_string(r + 1) + ":\n" + a[r] + "\n" + b[r] + "\n";
    return out;
}

class resize_e2e : public kv_test::tmux_fixture {
  protected:
    resize_e2e() : tmux_fixture("kv_resize_") {}

    void start() {
        for (int i = 0; i < 30; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "f%d.arj", i);
            std::ofstream(work_ / name) << i << "\n";
        }
        start_with(kv_e2e::options{}, bar_text);
    }
    void expect_notice(int width, int height) {
        expect_screen("KIVOTAL needs a terminal of 80 x 25.");
        const std::string text = s().screen_text();
        EXPECT_NE(text.find("This one is " + std::to_string(width) + " x " +
                            std::to_string(height) + "."),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("Please make it larger."), std::string::npos) << text;
    }
    // Grown to width x height, the top-left 80 x 25 is exactly before.
    void expect_back(const std::vector<std::string>& before, int width, int height) {
        if (HasFatalFailure()) return;
        s().resize(width, height);
        ASSERT_TRUE(s().wait_settle());
        for (int i = 0; i < 20 && s().screen_text().find("KIVOTAL needs") != std::string::npos; ++i)
            ASSERT_TRUE(s().wait_settle());
        const std::vector<std::string> now = screen_with_colours(s(), width);
        EXPECT_TRUE(now == before) << differences(before, now) << s().screen_text();
    }
};

TEST_F(resize_e2e, a_pull_down_or_a_browser_comes_back_exactly_after_the_notice) {
    struct open_case {
        const char* label;
        std::vector<std::string> keys; // tmux key names
        const char* shows;
    };
    const open_case cases[] = {
        {"pull-down", {"Down", "Down"}, "ARJ Fast Operations"},
        {"directory browser",
         {"Down", "Down", "Down", "Enter", "End", "Up"},
         "Current working directory"},
    };
    for (const open_case& c : cases) {
        SCOPED_TRACE(c.label);
        start();
        for (const std::string& k : c.keys)
            keys({k});
        expect_screen(c.shows);
        const std::vector<std::string> before = screen_with_colours(s());
        s().resize(60, 20);
        expect_notice(60, 20);
        expect_back(before, 80, 25);
        s().resize(79, 25);
        expect_notice(79, 25);
        expect_back(before, 100, 30);
        // The keys still work where they were: Esc closes what is open.
        keys({"Escape"});
        ASSERT_TRUE(s().wait_settle());
        EXPECT_FALSE(screen_with_colours(s()) == before);
        session_.reset();
    }
}

// The shell of "Shell to DOS" gets the resizes; the menus come back as they
// do without them, with the notice first when the terminal was left too small.
TEST_F(resize_e2e, a_resize_while_a_child_runs_leaves_the_menus_right) {
    std::vector<std::string> unresized;
    for (const bool resized : {false, true}) {
        SCOPED_TRACE(resized ? "resized" : "as it was");
        start();
        s().send_text("s");
        s().wait_settle();
        keys({"Enter"});
        expect_screen(" DOS Shell commands ");
        keys({"Home", "Down", "Down", "Enter"});
        expect_screen("Type \"exit\" to return to KIVOTAL");
        if (resized) {
            s().resize(100, 30);
            ASSERT_TRUE(s().wait_settle());
            s().resize(60, 20);
            ASSERT_TRUE(s().wait_settle());
        }
        s().send_text("exit");
        keys({"Enter"});
        if (!resized) {
            expect_screen(bar_text);
            unresized = screen_with_colours(s());
        } else {
            expect_notice(60, 20);
            expect_back(unresized, 80, 25);
        }
        session_.reset();
    }
}

} // namespace
