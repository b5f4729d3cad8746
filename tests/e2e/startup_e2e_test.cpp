// The program in a terminal: banner, backdrop, menu bar, the ways out, and the
// configuration file found along PATH.
#include "tests/e2e/tmux_rig.h"
#include "tests/support/colour_roles.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using kv_e2e::options;
using kv_e2e::tmux_session;

// Starts KIVOTAL inside a tmux pane and checks what reaches the screen, the exit code and the
// terminal settings left behind. The tests that look at the screen build a tmux_session, confirm
// started(), wait for a known text and then for the screen to settle, and only then read cells,
// since a half-drawn page would give chance results. Rows and columns count from 1. One test forks
// the program directly, because it needs a pipe where a pane would give a terminal.
const char* const bar_text = "<KIVOTAL>  Fast  Add";

// Past the banner to the menu bar.
void past_banner(tmux_session& s) {
    // The helper returns void because GoogleTest's ASSERT macros can only be used in a void
    // function.
    ASSERT_TRUE(s.wait_for_text("KIVOTAL version 1.01")) << s.screen_text();
    s.send_text("x");
    ASSERT_TRUE(s.wait_for_text(bar_text)) << s.screen_text();
    // The bar text can show up while the rest of the page is still being drawn, so callers get
    // control only once output has stopped.
    ASSERT_TRUE(s.wait_settle());
}

TEST(startup_e2e, banner_at_row_10_column_22_over_the_backdrop) {
    tmux_session s(options{});
    ASSERT_TRUE(s.started()) << s.error();
    ASSERT_TRUE(s.wait_for_text("KIVOTAL version 1.01")) << s.screen_text();
    ASSERT_TRUE(s.wait_settle());
    EXPECT_EQ(s.cell(10, 22).ch, U'┌');
    EXPECT_EQ(s.cell(11, 22).ch, U'│');
    EXPECT_EQ(s.cell(11, 30).ch, U'K');
    EXPECT_EQ(s.cell(1, 1).ch, U'▓');
    EXPECT_EQ(s.cell(25, 80).ch, U'▓');
    // The cell straight above the corner is still backdrop, which pins the top edge of the box to
    // row 10.
    EXPECT_EQ(s.cell(9, 22).ch, U'▓');
    EXPECT_NE(s.screen_text().find("ARJ compression utility"), std::string::npos);
    EXPECT_EQ(s.screen_text().find(bar_text), std::string::npos);
    s.send_text("x");
    ASSERT_TRUE(s.wait_for_text(bar_text));
    ASSERT_TRUE(s.wait_settle());
    // The corner's cell shows backdrop again, so the banner is removed and not just overlaid by
    // the bar.
    EXPECT_EQ(s.cell(10, 22).ch, U'▓');
}

TEST(startup_e2e, an_argument_skips_the_banner) {
    options o;
    o.args = {"anything"};
    tmux_session s(o);
    ASSERT_TRUE(s.started()) << s.error();
    ASSERT_TRUE(s.wait_for_text(bar_text)) << s.screen_text();
    ASSERT_TRUE(s.wait_settle());
    EXPECT_EQ(s.screen_text().find("version 1.01"), std::string::npos);
    EXPECT_EQ(s.cell(1, 4).ch, U' ');
    // With "<" in column 6, counting along bar_text puts the F of Fast in column 17, the A of Add
    // in 23 and its first d in 24. Other tests rely on these columns.
    EXPECT_EQ(s.cell(1, 6).ch, U'<');
}

TEST(startup_e2e, esc_on_the_bar_highlights_quit) {
    tmux_session s(options{});
    ASSERT_TRUE(s.started()) << s.error();
    past_banner(s);
    s.send_keys({"Escape"});
    ASSERT_TRUE(s.wait_settle());
    // The next bar opens on " Quit ": its Q in the letter colour on black.
    const auto q = s.cell(1, 70);
    EXPECT_EQ(q.ch, U'Q');
    namespace role = kv_test::role;
    EXPECT_EQ(q.fg, role::text_of(role::hot_letter_on_bar));
    EXPECT_EQ(q.bg, role::background_of(role::hot_letter_on_bar));
    // Column 71 is the letter after the Q, so it shows the highlighted label's plain colour apart
    // from its hot letter.
    EXPECT_EQ(s.cell(1, 71).fg, role::text_of(role::menu_bar));
    EXPECT_EQ(s.cell(1, 71).bg, role::background_of(role::menu_bar));
    // Fast is not highlighted any more.
    EXPECT_EQ(s.cell(1, 17).bg, role::background_of(role::menu_text));
    s.send_keys({"Escape"});
    ASSERT_TRUE(s.wait_settle());
    // A second Esc must not end the program; leaving takes the Quit question or a break.
    EXPECT_TRUE(s.running());
}

TEST(startup_e2e, quit_yes_exits_0_and_gives_the_terminal_back) {
    tmux_session s(options{});
    ASSERT_TRUE(s.started()) << s.error();
    past_banner(s);
    s.send_keys({"End", "Enter"});
    ASSERT_TRUE(s.wait_for_text(" Quit? ")) << s.screen_text();
    s.send_keys({"y", "Enter"});
    EXPECT_EQ(s.wait_exit(), 0);
    // Two empty captures would compare equal, so the first one must hold something before the
    // comparison means anything.
    EXPECT_FALSE(s.stty_before().empty());
    EXPECT_EQ(s.stty_before(), s.stty_after());
}

TEST(startup_e2e, ctrl_c_says_so_and_exits_5) {
    tmux_session s(options{});
    ASSERT_TRUE(s.started()) << s.error();
    past_banner(s);
    s.send_keys({"C-c"});
    EXPECT_EQ(s.wait_exit(), 5);
    EXPECT_NE(s.program_output().find("Break signaled!"), std::string::npos) << s.program_output();
    EXPECT_EQ(s.stty_before(), s.stty_after());
}

TEST(startup_e2e, configuration_along_path_colours_the_bar) {
    const kv_test::scratch_dir scratch("kv_e2e_cfg_");
    const std::string& dir = scratch.path();
    // Choices yellow on blue.
    std::ofstream(dir + "/KIVOTAL.CFG") << "0 0 14 0 7 15 1 0 1 1 2 EDIT.COM ";
    options o;
    o.args = {"x"};
    // The scratch directory heads PATH, and the system directories stay behind it so that ordinary
    // commands are still found.
    o.path = dir + ":/usr/bin:/bin";
    tmux_session s(o);
    ASSERT_TRUE(s.started()) << s.error();
    ASSERT_TRUE(s.wait_for_text(bar_text)) << s.screen_text();
    ASSERT_TRUE(s.wait_settle());
    const auto d = s.cell(1, 24); // the "d" of " Add "
    EXPECT_EQ(d.ch, U'd');
    // The d is read and not the A, because the hot letter has a colour of its own. 14 is yellow
    // and 1 is blue.
    EXPECT_EQ(d.fg, 14);
    EXPECT_EQ(d.bg, 1);
}

// With standard output not a terminal there is no screen to draw on: the two
// fatal lines on standard output and exit code 1.
TEST(startup_e2e, stdout_not_a_terminal_reports_and_exits_1) {
    const char* build = std::getenv("KV_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    const std::string program = std::string(build) + "/kivotal";
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(out[1], 1);
        // Descriptor 1 now refers to the pipe, so the child needs neither of the original ends.
        close(out[0]);
        close(out[1]);
        // The environment is built from scratch with a capable TERM, so the pipe on standard
        // output is what the program has to object to.
        const char* const env[] = {"HOME=/nonexistent", "PATH=/usr/bin:/bin", "TERM=xterm-256color",
                                   nullptr};
        execle(program.c_str(), "kivotal", static_cast<char*>(nullptr), env);
        // Reached only if execle fails. _exit leaves without running the exit handlers copied from
        // the test process, and 127 cannot be mistaken for the expected 1.
        _exit(127);
    }
    // The parent has to drop its write end, or read would never see end of file and the loop below
    // would hang.
    close(out[1]);
    std::string text;
    char chunk[512];
    // Reading to the end comes before waitpid, so the child cannot block on a full pipe while the
    // parent waits for it.
    for (ssize_t got; (got = read(out[0], chunk, sizeof chunk)) > 0;)
        text.append(chunk, static_cast<std::size_t>(got));
    close(out[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(text, "KIVOTAL exited on fatal error...\nError noted! Video: Not in text mode\n");
}

} // namespace

// A terminal without cursor addressing: the two fatal lines on standard output
// as ever, and a third on standard error that names the TERM seen.
TEST(startup_e2e, dumb_or_missing_term_is_named_on_standard_error) {
    const char* build = std::getenv("KV_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    const struct {
        const char* term;  // TERM for the pane; nullptr: removed before the start
        const char* error; // the line expected on standard error
    } cases[] = {
        {"dumb", "KIVOTAL needs a terminal with cursor addressing; TERM is \"dumb\".\n"},
        {"", "KIVOTAL needs a terminal with cursor addressing; TERM is \"\".\n"},
        {nullptr, "KIVOTAL needs a terminal with cursor addressing; TERM is not set.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.term ? c.term : "(unset)");
        options o;
        // An empty TERM and a missing one are separate cases. For nullptr the pane starts with
        // xterm, and the shell removes the variable just before the program runs.
        o.term = c.term ? c.term : "xterm";
        o.program = "/bin/sh";
        // After the -c script, sh takes the next two arguments as $0 and $1, here the program and
        // stderr.txt. The redirection keeps standard error out of the pane, so program_output()
        // holds standard output alone. With exec the program replaces the shell, and the exit code
        // is its own.
        o.args = {"-c", std::string(c.term ? "" : "unset TERM; ") + "exec \"$0\" 2>\"$1\"",
                  std::string(build) + "/kivotal", "stderr.txt"};
        tmux_session s(o);
        ASSERT_TRUE(s.started()) << s.error();
        EXPECT_EQ(s.wait_exit(), 1);
        EXPECT_EQ(s.program_output(),
                  "KIVOTAL exited on fatal error...\nError noted! Video: Not in text mode\n");
        std::ifstream f(s.dir() + "/stderr.txt");
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string error((std::istreambuf_iterator<char>(f)),
                                std::istreambuf_iterator<char>());
        EXPECT_EQ(error, c.error);
    }
}
