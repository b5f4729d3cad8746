// The program's foundation as a user meets it in a terminal: the colours of
// the backdrop and the boxes, the ways out at any point, resizing.
#include "tests/e2e/tmux_rig.h"
#include "tests/support/colour_roles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kv_e2e::options;
using kv_e2e::tmux_session;

const char* const bar_text = "<KIVOTAL>  Fast  Add";

void to_the_bar(tmux_session& s) {
    ASSERT_TRUE(s.wait_for_text(bar_text)) << s.screen_text();
    ASSERT_TRUE(s.wait_settle());
}

// The shade backdrop is light grey on black, as the text mode leaves the
// cells; the shadows are grey on black. (The cells read are ones where the
// colours change along the row: capture-pane carries the colours from one line
// to the next without repeating them, which the rig reads as the default.)
TEST(foundation_qa_e2e, the_backdrop_is_light_grey_on_black) {
    options o;
    o.args = {"x"};
    tmux_session s(o);
    ASSERT_TRUE(s.started()) << s.error();
    to_the_bar(s);
    for (const auto& [r, c] : std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {1, 76}}) {
        const auto cell = s.cell(r, c);
        EXPECT_EQ(cell.ch, U'▓') << r << "," << c;
        EXPECT_EQ(cell.fg, 7) << r << "," << c;
        EXPECT_EQ(cell.bg, 0) << r << "," << c;
    }
    EXPECT_EQ(s.cell(2, 6).fg, kv_test::role::text_of(kv_test::role::shadow)); // the bar's shadow
    EXPECT_EQ(s.cell(2, 78).fg, 7);
    // The Quit pull-down at (2, 65) goes and leaves the backdrop as it was.
    s.send_keys({"End", "Enter"});
    ASSERT_TRUE(s.wait_for_text(" Quit? ")) << s.screen_text();
    ASSERT_TRUE(s.wait_settle());
    EXPECT_EQ(s.cell(2, 65).ch, U'┌');
    EXPECT_EQ(s.cell(3, 67).ch, U'N');
    EXPECT_EQ(s.cell(3, 67).fg, kv_test::role::text_of(kv_test::role::hot_letter_on_bar));
    EXPECT_EQ(s.cell(3, 67).bg, kv_test::role::background_of(kv_test::role::hot_letter_on_bar));
    EXPECT_EQ(s.cell(3, 78).fg, 7); // right of its shadow
}

// Ctrl-C anywhere: the break line, exit code 5 and the terminal as it was.
struct break_point {
    const char* name;
    std::vector<std::string> keys; // after the banner
    const char* shown;             // on the screen before Ctrl-C
};

class break_anywhere : public ::testing::TestWithParam<break_point> {};

TEST_P(break_anywhere, exits_5_with_the_terminal_as_before) {
    const break_point& p = GetParam();
    tmux_session s(options{});
    ASSERT_TRUE(s.started()) << s.error();
    ASSERT_TRUE(s.wait_for_text("KIVOTAL version 1.01")) << s.screen_text();
    if (!p.keys.empty()) {
        s.send_text("x");
        to_the_bar(s);
    }
    for (const std::string& key : p.keys)
        s.send_keys({key});
    ASSERT_TRUE(s.wait_for_text(p.shown)) << s.screen_text();
    ASSERT_TRUE(s.wait_settle());
    s.send_keys({"C-c"});
    EXPECT_EQ(s.wait_exit(), 5);
    EXPECT_EQ(s.program_output(), "Break signaled!");
    EXPECT_FALSE(s.stty_before().empty());
    EXPECT_EQ(s.stty_after(), s.stty_before());
}

INSTANTIATE_TEST_SUITE_P(
    foundation_qa_e2e, break_anywhere,
    ::testing::Values(break_point{"banner", {}, "ARJ compression utility"},
                      break_point{"bar", {"Right"}, bar_text},
                      break_point{"pull_down", {"Enter"}, " ARJ Fast Operations "},
                      break_point{"credits", {"Home", "Enter"}, "Support Shareware!"},
                      break_point{"quit", {"End", "Enter"}, " Quit? "}),
    [](const ::testing::TestParamInfo<break_point>& point) {
        return std::string(point.param.name);
    });

// A resize while the banner is up: the notice, then the banner again where it was.
TEST(foundation_qa_e2e, resizing_under_the_banner_draws_it_again) {
    tmux_session s(options{});
    ASSERT_TRUE(s.started()) << s.error();
    ASSERT_TRUE(s.wait_for_text("KIVOTAL version 1.01")) << s.screen_text();
    ASSERT_TRUE(s.wait_settle());
    const std::string banner = s.screen_text();
    s.resize(80, 24);
    ASSERT_TRUE(s.wait_for_text("This one is 80 x 24.")) << s.screen_text();
    s.resize(100, 30);
    ASSERT_TRUE(s.wait_for_text("KIVOTAL version 1.01")) << s.screen_text();
    s.resize(80, 25);
    ASSERT_TRUE(s.wait_settle());
    EXPECT_EQ(s.screen_text(), banner);
    s.send_text("x");
    ASSERT_TRUE(s.wait_for_text(bar_text)) << s.screen_text();
    EXPECT_EQ(s.cell(11, 30).ch, U'▓');
}

} // namespace
