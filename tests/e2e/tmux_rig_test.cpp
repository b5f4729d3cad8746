// The rig itself, with a shell as the program.
#include "tests/e2e/tmux_rig.h"

#include <gtest/gtest.h>

namespace {

using kv_e2e::options;
using kv_e2e::tmux_session;

// The line is one argument after -c, so /bin/sh does the splitting, quoting and expansion; the
// other options keep their defaults until a test changes them.
options shell(const std::string& line) {
    options o;
    o.program = "/bin/sh";
    o.args = {"-c", line};
    return o;
}

TEST(tmux_rig, reads_text_colours_exit_code_and_output) {
    // The "read line" holds the shell while the cells are checked; it goes on to exit 3 only after
    // Enter.
    tmux_session s(shell("printf '\\033[1;31mred\\033[0m \\033[97;44mbright\\033[0m'; "
                         "printf '\\033[5;7mBR\\033[0m'; read line; echo \"got $line\"; exit 3"));
    ASSERT_TRUE(s.started()) << s.error();
    ASSERT_TRUE(s.wait_for_text("BR"));
    // "red" fills columns 1-3, a blank 4, "bright" 5-10 and "BR" 11-12; the 13th character is
    // padding.
    EXPECT_EQ(s.row(1).substr(0, 13), "red brightBR ");
    EXPECT_EQ(s.row(1).size(), 80u);
    const auto red = s.cell(1, 1);
    EXPECT_EQ(red.ch, U'r');
    // SGR counts red as 1 (31) and blue as 4 (44); DOS numbers swap the two.
    EXPECT_EQ(red.fg, 4); // DOS red
    EXPECT_TRUE(red.bold);
    const auto bright = s.cell(1, 5);
    EXPECT_EQ(bright.fg, 15);
    EXPECT_EQ(bright.bg, 1); // DOS blue
    // SGR 97 is bright by its colour number alone, so bold must stay unset.
    EXPECT_FALSE(bright.bold);
    const auto br = s.cell(1, 11);
    EXPECT_TRUE(br.blink);
    EXPECT_TRUE(br.reverse);
    EXPECT_EQ(s.cell(1, 14).fg, -1);

    s.send_text("hello");
    s.send_keys({"Enter"});
    EXPECT_EQ(s.wait_exit(), 3);
    EXPECT_NE(s.program_output().find("got hello\n"), std::string::npos);
    EXPECT_FALSE(s.stty_before().empty());
    EXPECT_EQ(s.stty_before(), s.stty_after());
    EXPECT_TRUE(s.wait_for_text("got hello"));
}

// tmux does not repeat the colours at the start of a line that goes on in them.
TEST(tmux_rig, colours_carry_over_from_one_line_to_the_next) {
    // The reset comes only after "BBBB", so row 2 is still in the colours set on row 1.
    tmux_session s(shell("printf '\\033[33;44mAAAA\\nBBBB\\033[0m\\nplain'; sleep 5"));
    ASSERT_TRUE(s.started()) << s.error();
    ASSERT_TRUE(s.wait_for_text("plain"));
    EXPECT_EQ(s.cell(1, 1).fg, 6); // DOS brown
    EXPECT_EQ(s.cell(2, 1).ch, U'B');
    EXPECT_EQ(s.cell(2, 1).fg, 6);
    EXPECT_EQ(s.cell(2, 1).bg, 1);
    EXPECT_EQ(s.cell(3, 1).fg, -1);
}

TEST(tmux_rig, environment_and_working_directory_are_the_tests) {
    options o = shell("echo \"[$HOME][$PATH][$KV_X][$(pwd)][$TERM]\"; exit 0");
    // The blank in the value shows that it reaches the program as one piece.
    o.env = {{"KV_X", "a b"}};
    o.path = "/bin";
    o.workdir = "/tmp";
    tmux_session s(o);
    ASSERT_TRUE(s.started()) << s.error();
    EXPECT_EQ(s.wait_exit(), 0);
    const std::string expected = "[" + s.dir() + "/home][/bin][a b][/tmp][tmux-256color]\n";
    EXPECT_EQ(s.program_output(), expected);
    EXPECT_TRUE(s.wait_settle());
    // All the text is ASCII, so each line is 80 bytes and its '\n'.
    EXPECT_EQ(s.screen_text().size(), 25u * 81u);
}

TEST(tmux_rig, output_after_leaving_the_alternate_screen) {
    tmux_session s(shell("printf 'before\\033[?1049hinside\\033[?1049lafter\\n'"));
    ASSERT_TRUE(s.started()) << s.error();
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_EQ(s.program_output(), "after\n");
}

TEST(tmux_rig, a_program_that_keeps_running_times_out) {
    tmux_session s(shell("sleep 30"));
    ASSERT_TRUE(s.started()) << s.error();
    // 300 ms is far below the 30 s sleep, so the wait must give up first.
    EXPECT_EQ(s.wait_exit(300), -1);
    EXPECT_TRUE(s.running());
    EXPECT_FALSE(s.wait_for_text("never there", 200));
}

} // namespace
