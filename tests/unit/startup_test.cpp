// The start-up sequence and the ways the run ends, on the headless screen.
#include "app/program.h"
#include "app/startup.h"
#include "exec/kept_edits.h"
#include "platform/console/video.h"
#include "platform/files/files.h"
#include "platform/headless/headless.h"
#include "platform/programs/user_dirs.h"
#include "state/session_state.h"
#include "state/temp_names.h"
#include "tests/support/headless_steps.h"
#include "tests/support/saved_cwd_path.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/screen_snapshot.h"
#include "ui/fatal_error.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::cell_char;
using platform::row_text;

// Finding this at row 10, column 22, where the banner has its top left corner, is how the tests
// tell that no banner is up.
constexpr std::uint8_t backdrop = 0xB2;

// The program runs in the test's own process against the headless screen. A test queues steps with
// then, and these run while start_up or run is under way, checking the screen and pushing the keys
// that let the program go on. Directory, PATH and configuration are pointed into a scratch
// directory so that nothing of the user's set-up is read.
class startup_test : public ::testing::Test {
  protected:
    void SetUp() override {
        screen_ = &platform::use_headless();
        // The session state is a global that outlives a test, so it is reset before anything reads
        // it.
        session_state = session_state_t{};
        // Checked before the directory and PATH are changed, because TearDown depends on what was
        // saved.
        ASSERT_TRUE(saved_.saved());
        ASSERT_EQ(chdir(dir_.c_str()), 0);
        // This directory does not exist, and neither does xdg below, so no configuration is found
        // unless a test creates one.
        setenv("PATH", (dir_ + "/nothing").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir_ + "/xdg").c_str(), 1);
        steps_.attach(*screen_);
    }
    void TearDown() override {
        unsetenv("XDG_CONFIG_HOME");
        // The current directory is the scratch one, so the old one is restored before the scratch
        // directory is removed.
        ASSERT_TRUE(saved_.restore());
        scratch_.remove();
    }
    void then(std::function<void(platform::headless_backend&)> step) {
        steps_.then(std::move(step));
    }
    // Runs the whole program; its exit code.
    int run(int argument_count) {
        // On the headless platform the program's exit arrives as an exception carrying the code,
        // so the test process lives on.
        try {
            run_program(argument_count);
        } catch (const platform::headless_exit& e) {
            return e.code;
        }
        // Reached only if run_program returns without an exit; -1 differs from the codes the tests
        // expect (0, 1 and 5).
        return -1;
    }

    platform::headless_backend* screen_ = nullptr;
    kv_test::headless_steps steps_;
    kv_test::saved_cwd_path saved_;
    kv_test::scratch_dir scratch_{"kv_start_"};
    // Initialised from scratch_, so it must stay declared after it.
    std::string dir_ = scratch_.path();
};

TEST_F(startup_test, banner_until_a_key_over_the_backdrop) {
    then([](platform::headless_backend& s) {
        EXPECT_EQ(platform::video_config(), platform::video_mode_colour_text);
        EXPECT_SCREEN({10, 22, 16, 57}, R"(
┌──────────────────────────────────┐
│       KIVOTAL version 1.01       │
│        by the KIVOTAL team       │
│                                  │
│      ARJ compression utility     │
│        by Robert K. Jung         │
└──────────────────────────────────┘
)");
        EXPECT_EQ(cell_char(1, 1), backdrop);
        EXPECT_EQ(cell_char(25, 80), backdrop);
        EXPECT_FALSE(platform::cursor().visible);
        // The step runs while the banner waits, so this key is what lets start_up return; the zero
        // pending events below show that it was consumed.
        s.push_key('x');
    });
    start_up(1);
    EXPECT_EQ(screen_->pending_events(), 0u);
    EXPECT_TRUE(platform::cursor().visible);
    for (int r = 1; r <= 25; ++r)
        EXPECT_EQ(row_text(r), std::string(80, '\xB2')) << r;
}

TEST_F(startup_test, an_argument_skips_the_banner_and_forgets_the_archive) {
    // A stale name is planted so that its clearing can be seen; after the reset in SetUp an empty
    // field would prove nothing.
    field_set(session_state.preselected_archive, "/tmp/old.arj");
    start_up(2); // reads no key: the script is empty
    EXPECT_EQ(cell_char(10, 22), backdrop);
    EXPECT_STREQ(session_state.preselected_archive, "");
    EXPECT_EQ(std::string(session_state.start_dir), dir_);
    EXPECT_EQ(session_state.start_drive, 3);
    EXPECT_EQ(session_state.drive_count, 3);
    EXPECT_EQ(session_state.start_video_mode, platform::video_mode_user);
}

// The backdrop is the shade character in light grey on black, whatever the
// cells held before (a restart comes back over the old menus).
TEST_F(startup_test, the_backdrop_is_light_grey_on_black) {
    std::uint8_t* cells = platform::video_buffer();
    for (int i = 0; i < platform::video_buffer_bytes; ++i)
        cells[i] = static_cast<std::uint8_t>(i * 7);
    start_up(2);
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) {
            // An assertion that stops at the first wrong cell, since a wrong backdrop could
            // otherwise report 2000 of them.
            ASSERT_EQ(cell_char(r, c), backdrop) << r << "," << c;
            ASSERT_EQ(platform::cell_attr(r, c), 0x07) << r << "," << c;
        }
}

TEST_F(startup_test, configuration_along_path_colours_the_run) {
    ASSERT_EQ(mkdir((dir_ + "/bin").c_str(), 0700), 0);
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before start_up reads it. The first number is the border colour 7; the only 1 in the line,
    // the seventh number, is the background.
    std::ofstream(dir_ + "/bin/KIVOTAL.CFG") << "7 0 0 0 7 15 1 0 0 2 2 EDIT.COM ";
    setenv("PATH", (dir_ + "/bin").c_str(), 1);
    start_up(2);
    EXPECT_EQ(std::string(session_state.config_path), dir_ + "/bin/KIVOTAL.CFG");
    EXPECT_EQ(session_state.display.border_color, 7);
    EXPECT_EQ(session_state.display.background_color, 1);
}

TEST_F(startup_test, leftover_temporary_names_are_removed) {
    ASSERT_TRUE(platform::prepare_temp_dir());
    std::ofstream(add_list_path()) << "x\n";
    // A file and a directory are planted, because the clean-up has to remove both kinds.
    ASSERT_TRUE(platform::make_directory(work_dir_path()));
    start_up(2);
    EXPECT_FALSE(platform::file_exists(add_list_path()));
    EXPECT_FALSE(platform::file_exists(work_dir_path()));
}

// A run that ended while its editor was open left the edit in the work
// directory of the slot this start takes: it is kept in the state directory
// before the clean-up, and the user told once.
TEST_F(startup_test, the_edit_of_an_ended_run_is_kept_before_the_clean_up) {
    ASSERT_TRUE(platform::prepare_temp_dir());
    ASSERT_TRUE(platform::make_directory(work_dir_path()));
    ASSERT_TRUE(platform::make_directory(work_dir_path() + "/SUB"));
    std::ofstream(work_dir_path() + "/SUB/B.TXT") << "saved\n";
    // The record lists two members but only SUB/B.TXT lies in the work directory, so just that one
    // is expected among the kept files.
    ASSERT_TRUE(record_edit("/arc/e.arj", {"a.txt", "SUB/B.TXT"})); // a.txt was stored
    setenv("XDG_STATE_HOME", (dir_ + "/state").c_str(), 1);
    // Queued beforehand for the ENTER prompt. With an argument count of 2 there is no banner to
    // take the key first.
    screen_->push_key(13);
    start_up(2);
    unsetenv("XDG_STATE_HOME");
    // The kept name joins the archive's file name and the member's path, with slashes turned into
    // underscores: /arc/e.arj and SUB/B.TXT give e.arj_SUB_B.TXT.
    const std::string kept = dir_ + "/state/kivotal/kept/e.arj_SUB_B.TXT";
    std::ifstream in(kept);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "saved\n");
    EXPECT_NE(screen_->console.find("A run ended while editing /arc/e.arj, kept:\n  " + kept +
                                    "\nPress ENTER to continue:\n"),
              std::string::npos)
        << screen_->console;
    EXPECT_FALSE(platform::file_exists(work_dir_path()));
    EXPECT_FALSE(platform::file_exists(edit_record_path()));
    EXPECT_EQ(screen_->pending_events(), 0u);
    // Said once: nothing is left to tell at the next start.
    screen_->console.clear();
    start_up(2);
    EXPECT_EQ(screen_->console.find("A run ended"), std::string::npos);
}

// A restart re-reads the file (colours changed since are lost), forgets the
// preselected archive, takes the directory of that moment as the start one,
// keeps the bar's item and shows no banner. A KIVOTAL.CFG in the current
// directory is never read.
TEST_F(startup_test, restart_reads_the_configuration_again_without_the_banner) {
    const std::string own = dir_ + "/xdg/kivotal/KIVOTAL.CFG";
    ASSERT_TRUE(platform::make_user_dir(dir_ + "/xdg/kivotal"));
    // The border colours tell which source was used: 4 is this file at the first start, 5 the same
    // file rewritten, 6 and 7 the files in the current directories, and 9 a change made only in
    // memory.
    std::ofstream(own) << "4 4";
    std::ofstream(dir_ + "/KIVOTAL.CFG") << "6 6";
    ASSERT_TRUE(platform::make_directory(dir_ + "/later"));
    screen_->push_key('x'); // the banner
    then([this, own](platform::headless_backend& s) {
        EXPECT_EQ(session_state.display.border_color, 4);
        session_state.display.border_color = 9;
        field_set(session_state.preselected_archive, "/tmp/chosen.arj");
        std::ofstream(own) << "5 5";
        std::ofstream(dir_ + "/later/KIVOTAL.CFG") << "7 7";
        EXPECT_TRUE(platform::change_directory(dir_ + "/later"));
        s.push_key('e'); // the bar on Extract
    });
    then([](platform::headless_backend& s) {
        // fatal_error waits for the key inside its own call, so the key has to be queued first.
        s.push_key('x'); // the key the error box waits for
        fatal_error("Archive: Bad header", fatal_restart);
    });
    then([this](platform::headless_backend& s) {
        EXPECT_EQ(session_state.display.border_color, 5);
        EXPECT_STREQ(session_state.preselected_archive, "");
        EXPECT_EQ(std::string(session_state.start_dir), dir_ + "/later");
        EXPECT_EQ(session_state.menu_bar_item, 4);
        EXPECT_EQ(cell_char(10, 22), backdrop); // no banner
        EXPECT_EQ(cell_char(1, 28), 'E');       // the bar is up
        // These keys take the program from the menu bar to a normal exit with code 0.
        s.push_keys({keys::end, keys::enter, 'y', keys::enter});
    });
    EXPECT_EQ(run(1), 0);
    // Expectations inside a step that never ran would pass unnoticed, so the test also checks that
    // the script was used up.
    EXPECT_TRUE(steps_.all_ran());
}

TEST_F(startup_test, restart_without_a_file_keeps_the_settings) {
    then([](platform::headless_backend&) {
        session_state.display.title_color = 3;
        // Thrown directly, so no error box appears and no key is needed. No configuration file
        // exists here, so the restart has nothing to overwrite the 3 with.
        throw fatal_restart_request{};
    });
    then([](platform::headless_backend& s) {
        EXPECT_EQ(session_state.display.title_color, 3);
        s.push_keys({keys::end, keys::enter, 'y', keys::enter});
    });
    EXPECT_EQ(run(2), 0);
}

TEST_F(startup_test, quit_gives_the_terminal_back_and_removes_the_names) {
    then([](platform::headless_backend& s) {
        // Written after the start-up clean-up has run, so its absence at the end is the work of
        // the exit.
        std::ofstream(extract_list_path()) << "x\n";
        s.push_keys({keys::end, keys::enter, 'y', keys::enter});
    });
    EXPECT_EQ(run(2), 0);
    EXPECT_EQ(platform::video_config(), platform::video_mode_user);
    EXPECT_FALSE(platform::file_exists(extract_list_path()));
}

TEST_F(startup_test, ctrl_c_goes_back_to_the_start_directory_and_exits_5) {
    ASSERT_TRUE(platform::make_directory(dir_ + "/sub"));
    then([this](platform::headless_backend& s) {
        std::ofstream(add_list_path()) << "x\n";
        // Leaves the start directory, so that the check after the run can see the return to it.
        EXPECT_TRUE(platform::change_directory(dir_ + "/sub"));
        s.push_break();
    });
    EXPECT_EQ(run(2), 5);
    EXPECT_EQ(platform::video_config(), platform::video_mode_user);
    EXPECT_TRUE(platform::cursor().visible);
    EXPECT_EQ(platform::current_directory(), dir_);
    EXPECT_FALSE(platform::file_exists(add_list_path()));
    const std::string& out = screen_->console;
    // Guards the subtraction below: on shorter output it would wrap around and substr would throw.
    // The expected text is 15 characters long.
    ASSERT_GE(out.size(), 15u);
    EXPECT_EQ(out.substr(out.size() - 15), "Break signaled!");
}

TEST_F(startup_test, fatal_error_of_exit_mode_ends_with_code_1_and_two_lines) {
    then([](platform::headless_backend& s) {
        s.push_key('x');
        fatal_error("Directory: Memory allocation failure", fatal_exit);
    });
    EXPECT_EQ(run(2), 1);
    EXPECT_EQ(platform::video_config(), platform::video_mode_user);
    const std::string lines =
        "KIVOTAL exited on fatal error...\nError noted! Directory: Memory allocation failure\n";
    // Only the end of the console is compared, so earlier output does not matter; the size check
    // keeps the subtraction from wrapping.
    ASSERT_GE(screen_->console.size(), lines.size());
    EXPECT_EQ(screen_->console.substr(screen_->console.size() - lines.size()), lines);
}

TEST_F(startup_test, no_text_mode_reports_and_exits_1) {
    screen_->can_full_screen = false;
    EXPECT_EQ(run(1), 1);
    // The whole console is compared, so nothing else may be printed. No key is queued either: the
    // run must end without waiting for one.
    EXPECT_EQ(screen_->console,
              "KIVOTAL exited on fatal error...\nError noted! Video: Not in text mode\n");
}

TEST_F(startup_test, a_refused_private_directory_stops_the_run) {
    // In a child: the private directory is settled once per process.
    const pid_t pid = fork();
    if (pid == 0) {
        // A symbolic link takes the place where the private directory, kv and the user id under
        // TMPDIR, would be made.
        const std::string link = dir_ + "/kv" + std::to_string(getuid());
        if (symlink("/tmp", link.c_str()) != 0) _exit(90);
        setenv("TMPDIR", dir_.c_str(), 1);
        screen_->push_key('x');
        const int code = run(2);
        const bool told = screen_->console.find("Error noted! Directory: Failed to make "
                                                "temporary directory\n") != std::string::npos;
        // _exit skips destructors, so the child does not remove the scratch directory the parent
        // still uses. Failed expectations in a child do not reach the parent, so the result
        // travels in the code: 90 for no link, 91 for a missing message, otherwise the program's
        // own code.
        _exit(told ? code : 91);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

} // namespace
