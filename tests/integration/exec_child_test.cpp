// Child programs through the swapping spawn: the lookup, the result word,
// Ctrl-C and the terminal's modes afterwards.
#include "exec/runners.h"
#include "exec_fixture.h"
#include "platform/process.h"

#include <csignal>
#include <cstring>
#include <termios.h>

using namespace exec_test;
using words = std::vector<std::string>;

namespace {

class child : public scratch {};

} // namespace

TEST_F(child, result_word_holds_exit_code_and_termination_kind) {
    write_text(bin + "/three", "#!/bin/sh\nexit 3\n", 0755);
    write_text(bin + "/killed", "#!/bin/sh\nkill -KILL $$\n", 0755);
    EXPECT_EQ(platform::swap_spawn(0, "three", {"three"}), 3);
    EXPECT_EQ(platform::swap_spawn(0, "KILLED.EXE", {"KILLED"}), 0x0200 | SIGKILL);
    EXPECT_EQ(platform::swap_spawn(0, "NOWHERE.EXE", {"NOWHERE"}), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(platform::swap_spawn(1, "three", {"three"}), -1);
    EXPECT_EQ(errno, EINVAL);
    write_text(bin + "/plain", "#!/bin/sh\n", 0644); // not a program: passed over
    EXPECT_EQ(platform::swap_spawn(0, "plain", {"plain"}), -1);
}

TEST_F(child, lookup_tries_the_current_directory_first_then_path_then_lower_case) {
    recorder("list");
    write_text(work + "/list", "#!/bin/sh\necho here > \"$KV_RECORDS/cwd\"\n", 0755);
    EXPECT_EQ(run_child("LIST.COM", {"LIST", "x"}), 0);
    EXPECT_TRUE(exists(records + "/cwd"));
    EXPECT_FALSE(exists(records + "/list"));

    write_text(bin + "/LIST.COM", "#!/bin/sh\necho upper > \"$KV_RECORDS/upper\"\n", 0755);
    EXPECT_EQ(run_child("LIST.COM", {"LIST", "x"}), 0);
    EXPECT_TRUE(exists(records + "/upper")); // the name as given wins along PATH
}

TEST_F(child, child_gets_the_dos_words_and_the_environment) {
    recorder("scan");
    ::setenv("ARJ_SW", "-jm", 1);
    EXPECT_EQ(run_child("SCAN.EXE", {"SCAN", " a  \"b c\"", "", "d\"\"e"}), 0);
    EXPECT_EQ(recorded("scan"), (words{work, "ARJ_SW=-jm", "a", "b c", "de"}));
}

TEST_F(child, ctrl_c_stops_the_child_and_not_the_program) {
    // The interrupt reaches the whole foreground group: the child and its parent.
    write_text(bin + "/arj", "#!/bin/sh\nkill -INT $PPID\nkill -INT $$\necho survived\n", 0755);
    EXPECT_EQ(platform::swap_spawn(0, "ARJ.EXE", {"ARJ", "e", "t.arj"}), 0x0100);

    screen->push_key(13);
    const std::string shown = caught_output([] { run_arj_quick("e", "t.arj"); });
    EXPECT_EQ(shown, "");
    EXPECT_EQ(screen->console, "\fARJ e t.arj\nPress ENTER to continue:\n");
    EXPECT_EQ(screen->mode, platform::video_mode_colour_text);

    struct sigaction now {};
    ::sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL); // the program's own handling is back
}

TEST_F(child, terminal_modes_left_raw_by_a_child_are_put_back) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    const int saved_input = ::dup(STDIN_FILENO);
    ::dup2(terminal, STDIN_FILENO);

    termios before{};
    ASSERT_EQ(::tcgetattr(STDIN_FILENO, &before), 0);
    before.c_lflag |= ICANON | ECHO | ISIG;
    ASSERT_EQ(::tcsetattr(STDIN_FILENO, TCSANOW, &before), 0);
    write_text(bin + "/rawmode", "#!/bin/sh\nstty raw -echo -isig\n", 0755);
    // The stand-in does change the modes when nothing puts them back.
    ASSERT_EQ(std::system((bin + "/rawmode").c_str()), 0);
    termios raw{};
    ASSERT_EQ(::tcgetattr(STDIN_FILENO, &raw), 0);
    ASSERT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG), 0u);
    ASSERT_EQ(::tcsetattr(STDIN_FILENO, TCSANOW, &before), 0);

    EXPECT_EQ(platform::swap_spawn(0, "RAWMODE.COM", {"RAWMODE"}), 0);
    termios after{};
    ASSERT_EQ(::tcgetattr(STDIN_FILENO, &after), 0);

    ::dup2(saved_input, STDIN_FILENO);
    ::close(saved_input);
    ::close(terminal);
    ::close(master);
    EXPECT_EQ(after.c_lflag & (ICANON | ECHO | ISIG), before.c_lflag & (ICANON | ECHO | ISIG));
    EXPECT_EQ(std::memcmp(after.c_cc, before.c_cc, sizeof before.c_cc), 0);
}
