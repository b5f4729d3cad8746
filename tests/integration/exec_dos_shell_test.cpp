// "Shell to DOS" with a recording shell: the prompt it gets, and the program's
// directory, PROMPT and screen afterwards.
#include "exec/dos_shell.h"
#include "exec_fixture.h"
#include "platform/files.h"

using namespace exec_test;
using words = std::vector<std::string>;

namespace {

class dos_shell_run : public scratch {
  protected:
    void SetUp() override {
        scratch::SetUp();
        // Records what it was started with, then moves elsewhere, as a user would.
        write_text(bin + "/usershell",
                   "#!/bin/sh\n{ pwd; echo \"PROMPT=$PROMPT\"; echo \"PS1=$PS1\"; echo \"$#\"; } "
                   "> \"$KV_RECORDS/shell\"\ncd /\n",
                   0755);
        ::mkdir((work + "/sub").c_str(), 0755);
        ASSERT_EQ(::chdir((work + "/sub").c_str()), 0);
    }
    void expect_back() {
        EXPECT_EQ(platform::current_directory(), work + "/sub");
        EXPECT_EQ(screen->console, "\f"); // no "Press ENTER to continue:"
        EXPECT_EQ(screen->mode, platform::video_mode_colour_text);
        EXPECT_EQ(platform::cell_char(12, 40), 0xB2);
        EXPECT_FALSE(platform::file_exists(swap_dir_path()));
    }
};

} // namespace

TEST_F(dos_shell_run, comspec_runs_with_the_reminder_and_prompt_comes_back) {
    ::setenv("COMSPEC", (bin + "/usershell").c_str(), 1);
    ::setenv("PROMPT", "$p$g", 1);
    ::unsetenv("PS1");
    dos_shell();
    EXPECT_EQ(recorded("shell"),
              (words{work + "/sub", "PROMPT=Type \"EXIT\" to return to KIVOTAL$_$p$g",
                     "PS1=Type \"exit\" to return to KIVOTAL", "$PWD>", "0"}));
    EXPECT_STREQ(std::getenv("PROMPT"), "$p$g");
    EXPECT_EQ(std::getenv("PS1"), nullptr);
    expect_back();

    // A second shell sets and gives back the same way.
    screen->console.clear();
    dos_shell();
    EXPECT_STREQ(std::getenv("PROMPT"), "$p$g");
    expect_back();
}

TEST_F(dos_shell_run, without_comspec_the_users_shell_runs_and_unset_prompt_stays_unset) {
    ::unsetenv("PROMPT");
    ::setenv("PS1", "$ ", 1);
    ::setenv("SHELL", (bin + "/usershell").c_str(), 1);
    dos_shell();
    EXPECT_TRUE(exists(records + "/shell"));
    EXPECT_EQ(std::getenv("PROMPT"), nullptr);
    EXPECT_STREQ(std::getenv("PS1"), "$ ");
    expect_back();
}

TEST_F(dos_shell_run, a_shell_that_cannot_start_brings_the_menus_back_at_once) {
    ::setenv("COMSPEC", "C:/NOSUCH/COMMAND.COM", 1);
    dos_shell();
    expect_back();
}
