// "Shell to DOS" with a recording shell: the prompt it gets, and the program's
// directory, PROMPT and screen afterwards.
#include "exec/dos_shell.h"
#include "exec_fixture.h"
#include "platform/files/files.h"

#include <fcntl.h>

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
        EXPECT_FALSE(exists(bash_rc_path()));
    }
    // Runs the shell with its standard input read from a file of commands
    // (its standard error, where an interactive bash writes its prompts, kept
    // in a file of its own).
    void shell_reading(const std::string& commands) {
        write_text(root + "/commands", commands);
        const int in = ::open((root + "/commands").c_str(), O_RDONLY);
        const int err = ::open((root + "/stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int saved_in = ::dup(STDIN_FILENO);
        const int saved_err = ::dup(STDERR_FILENO);
        ::dup2(in, STDIN_FILENO);
        ::dup2(err, STDERR_FILENO);
        ::close(in);
        ::close(err);
        dos_shell();
        ::dup2(saved_in, STDIN_FILENO);
        ::dup2(saved_err, STDERR_FILENO);
        ::close(saved_in);
        ::close(saved_err);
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

// Debian's /etc/bash.bashrc, and the user's own ~/.bashrc, set PS1 after the
// environment: bash gets the reminder from an rc file of the program's that
// reads both first, and the file is gone afterwards.
TEST_F(dos_shell_run, bash_reads_the_users_start_up_and_still_shows_the_reminder) {
    const char* const user_rc_files[] = {
        "PS1='mine> '\nexport KV_USER_RC=ran\n",
        // A ~/.bashrc that returns early ends only itself.
        "export KV_USER_RC=ran\nPS1='mine> '\nreturn\nexport KV_USER_RC=past-return\n",
    };
    for (const char* user_rc : user_rc_files) {
        SCOPED_TRACE(user_rc);
        write_text(home + "/.bashrc", user_rc);
        ::setenv("COMSPEC", "/bin/bash", 1);
        ::setenv("PROMPT", "$p$g", 1);
        ::setenv("KV_RC", bash_rc_path().c_str(), 1);
        for (const char* name : {"ps1", "prompt", "user_rc", "rc", "env"})
            ::unlink((records + "/" + name).c_str());
        shell_reading("printf '%s' \"$PS1\" > \"$KV_RECORDS/ps1\"\n"
                      "printf '%s' \"${PS1@P}\" > \"$KV_RECORDS/prompt\"\n"
                      "echo \"${KV_USER_RC-unset}\" > \"$KV_RECORDS/user_rc\"\n"
                      "test -f \"$KV_RC\" && echo present > \"$KV_RECORDS/rc\"\n"
                      "echo \"PROMPT=$PROMPT\" > \"$KV_RECORDS/env\"\n"
                      "cd /\nexit\n");
        EXPECT_EQ(read_file(records + "/ps1"), "Type \"exit\" to return to KIVOTAL\n$PWD>");
        EXPECT_EQ(read_file(records + "/prompt"),
                  "Type \"exit\" to return to KIVOTAL\n" + work + "/sub>");
        EXPECT_EQ(read_file(records + "/user_rc"), "ran\n");
        EXPECT_EQ(read_file(records + "/rc"), "present\n") << "the rc file, while bash runs";
        EXPECT_EQ(read_file(records + "/env"), "PROMPT=Type \"EXIT\" to return to KIVOTAL$_$p$g\n");
        EXPECT_STREQ(std::getenv("PROMPT"), "$p$g");
        expect_back();
        screen->console.clear();
    }
}

TEST_F(dos_shell_run, bash_under_another_name_gets_no_rc_file) {
    // Started as "sh", bash is a POSIX shell that reads no rc file.
    ASSERT_EQ(::symlink("/bin/bash", (bin + "/sh").c_str()), 0);
    write_text(home + "/.bashrc", "export KV_USER_RC=ran\n");
    ::setenv("COMSPEC", "sh", 1);
    ::setenv("KV_RC", bash_rc_path().c_str(), 1);
    shell_reading("echo \"${KV_USER_RC-unset}\" > \"$KV_RECORDS/user_rc\"\n"
                  "test -e \"$KV_RC\" || echo none > \"$KV_RECORDS/rc\"\nexit\n");
    EXPECT_EQ(read_file(records + "/user_rc"), "unset\n");
    EXPECT_EQ(read_file(records + "/rc"), "none\n");
    expect_back();
}
