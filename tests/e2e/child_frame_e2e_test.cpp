// The frame around child programs in a terminal: the shell of "Shell to DOS",
// Ctrl-C stopping a spinning arj, arj missing from PATH, a child that leaves
// the terminal raw, and the quick listing read on the user's own screen.
#include "tests/e2e/tmux_rig.h"
#include "tests/support/files.h"
#include "tests/support/real_arj.h"
#include "tests/support/tmux_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kv_e2e::options;
using kv_e2e::tmux_session;
using kv_test::read_file;
using kv_test::write_file;
using kv_test::write_script;

using kv_test::bar_text;
using kv_test::continue_text;

// One program in tmux over a work directory of its own, with a directory for
// stand-ins and a HOME for arj.
class child_frame_e2e : public kv_test::tmux_fixture {
  protected:
    child_frame_e2e() : tmux_fixture("kv_child_") {}
    // Starts the program past its banner; path empty: the stand-ins, then the system.
    void start(std::vector<std::pair<std::string, std::string>> env = {},
               const std::string& path = {}) {
        options o = own_options();
        if (!path.empty()) o.path = path;
        o.env = std::move(env);
        start_with(o, bar_text);
    }
    // Line n (from 1) of the pull-down that is open, without waiting for the
    // screen to settle.
    void line(int n) {
        keys({"Home"});
        for (int i = 1; i < n; ++i)
            keys({"Down"});
        keys({"Enter"});
    }
    // A Fast item on an archive typed into the box (Tab toggles the browser's
    // wildcard, the second Tab asks for the box).
    void fast_item(int n, const std::string& archive) {
        keys({"Home", "Right", "Enter"}); // the bar on Fast
        expect_screen(" ARJ Fast Operations ");
        line(n);
        expect_screen("Current working directory");
        keys({"Tab"});
        s().wait_settle();
        keys({"Tab"});
        expect_screen(" Enter path and ARJ filename(s) ");
        s().send_text(archive);
        keys({"Enter"});
    }
    // The shell's prompt in the work directory, as two rows of the screen.
    std::string reminder() {
        std::string first = "Type \"exit\" to return to KIVOTAL";
        first.resize(80, ' ');
        return first + "\n" + work_.string() + ">";
    }
    void shell_to_dos() {
        s().send_text("s");
        s().wait_settle();
        keys({"Enter"});
        expect_screen(" DOS Shell commands ");
        line(3);
    }
    // Quit, Yes: the program ends at once, since it is where it started.
    void quit_at_once() {
        if (HasFatalFailure()) return;
        keys({"End", "Enter"});
        expect_screen(" Quit? ");
        keys({"y", "Enter"});
        EXPECT_EQ(s().wait_exit(10000), 0) << s().screen_text();
        EXPECT_EQ(s().screen_text().find(" Choose "), std::string::npos) << s().screen_text();
        EXPECT_FALSE(s().stty_before().empty());
        EXPECT_EQ(s().stty_before(), s().stty_after());
    }
    // The swap directory and every list file are gone from the private directory.
    bool temp_names_left() {
        for (const auto& e : fs::recursive_directory_iterator(tmp_))
            if (e.path().filename().string().rfind("KV", 0) == 0) return true;
        return false;
    }
    // An arj process still at work in the work directory.
    bool arj_running() {
        for (const auto& e : fs::directory_iterator("/proc")) {
            std::error_code ec;
            if (read_file(e.path() / "comm") == "arj\n" &&
                fs::read_symlink(e.path() / "cwd", ec) == work_)
                return true;
        }
        return false;
    }
    // arj itself, in the work directory with the test's HOME.
    void arj(const std::string& arguments) {
        int status = -1;
        const std::string out =
            kv_test::run_arj(work_.string(), home_.string(), arguments, &status, "/usr/bin/arj");
        ASSERT_EQ(status, 0) << arguments << "\n" << out;
    }
};

TEST_F(child_frame_e2e, shell_to_dos_reminds_comes_back_and_restores_directory_and_prompt) {
    write_file(work_ / "a.txt", "a\n");
    arj("a sh.arj a.txt");
    // arj as the shell leaves it: what it inherits is recorded, then the real one runs.
    const fs::path record = root_ / "arj_env";
    write_script(bin_ / "arj", "{ env | grep -E '^(PROMPT|PS1)='; echo \"cwd=$(pwd -P)\"; } > '" +
                                   record.string() + "'\nexec /usr/bin/arj \"$@\"\n");
    // COMSPEC comes before SHELL: a shell that ends at once would show no reminder.
    start({{"COMSPEC", "/bin/sh"}, {"SHELL", "/bin/false"}, {"PROMPT", "before"}});

    shell_to_dos();
    // The two-line reminder: the text, then the directory and ">".
    expect_screen(reminder());
    s().send_text("echo \"P=$PROMPT\"");
    keys({"Enter"});
    expect_screen("P=Type \"EXIT\" to return to KIVOTAL$_$p$g");
    s().send_text("cd /tmp");
    keys({"Enter"});
    expect_screen("\n/tmp>");
    s().send_text("exit");
    keys({"Enter"});
    expect_screen(bar_text);
    EXPECT_FALSE(temp_names_left());

    // A second shell sets the reminder afresh and starts where the program is.
    shell_to_dos();
    expect_screen(reminder());
    s().send_text("exit");
    keys({"Enter"});
    expect_screen(bar_text);

    // The next arj runs in the directory of before, with PROMPT as it was
    // and no PS1, as before the shell.
    fast_item(4, "sh.arj");
    const std::string out = wait_output(continue_text);
    EXPECT_NE(out.find("a.txt"), std::string::npos) << out;
    keys({"Enter"});
    expect_screen(bar_text);
    EXPECT_EQ(read_file(record), "PROMPT=before\ncwd=" + work_.string() + "\n");
    quit_at_once();
}

TEST_F(child_frame_e2e, shell_to_dos_under_bash_keeps_the_reminder_over_the_users_prompt) {
    // Debian's /etc/bash.bashrc and the user's ~/.bashrc both set PS1.
    write_file(home_ / ".bashrc", "PS1='mine> '\nKV_MINE=ran\n");
    start({{"COMSPEC", "/bin/bash"}});
    shell_to_dos();
    expect_screen(reminder());
    s().send_text("echo \"mine=$KV_MINE\"");
    keys({"Enter"});
    expect_screen("mine=ran");
    EXPECT_TRUE(temp_names_left()); // the swap directory and the rc file
    s().send_text("exit");
    keys({"Enter"});
    expect_screen(bar_text);
    EXPECT_FALSE(temp_names_left());
    quit_at_once();
}

TEST_F(child_frame_e2e, sigterm_in_shell_to_dos_under_bash_ends_the_shell_and_the_program) {
    // An interactive bash ignores SIGTERM and runs in a group of its own,
    // holding the terminal.
    start({{"COMSPEC", "/bin/bash"}});
    shell_to_dos();
    expect_screen(reminder());
    const fs::path ids = root_ / "shell_ids";
    s().send_text("echo $$ $PPID > '" + ids.string() + "'");
    keys({"Enter"});
    ASSERT_TRUE(s().wait_settle());
    pid_t shell = 0, program = 0;
    std::istringstream(read_file(ids)) >> shell >> program;
    ASSERT_GT(program, 0);
    ASSERT_EQ(::kill(program, SIGTERM), 0);
    EXPECT_EQ(s().wait_exit(20000), 128 + SIGTERM) << s().screen_text();
    EXPECT_EQ(s().stty_after(), s().stty_before());
    EXPECT_FALSE(temp_names_left());
    const std::string stat = read_file("/proc/" + std::to_string(shell) + "/stat");
    EXPECT_TRUE(stat.empty() || stat.find(") Z ") != std::string::npos) << stat;
}

// A foreground job of the shell sits in a group of its own that owns the
// terminal; SIGTERM to the program reaches it too, under bash (which passes
// the hang-up on) and under a shell that does not.
TEST_F(child_frame_e2e, sigterm_in_shell_to_dos_ends_a_foreground_job) {
    for (const char* shell : {"/bin/bash", "/bin/sh"}) {
        SCOPED_TRACE(shell);
        start({{"COMSPEC", shell}});
        shell_to_dos();
        expect_screen("to return to KIVOTAL");
        const fs::path ids = root_ / "job_ids";
        fs::remove(ids);
        s().send_text("sh -c 'echo $$ $PPID > " + ids.string() + "; exec sleep 1000'");
        keys({"Enter"});
        pid_t job = 0, shell_pid = 0;
        for (int i = 0; i < 100 && job == 0; ++i) {
            std::istringstream(read_file(ids)) >> job >> shell_pid;
            if (job == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_GT(job, 0);
        const std::string shell_stat = read_file("/proc/" + std::to_string(shell_pid) + "/stat");
        // The fourth field of the shell's stat is its parent: the program.
        std::istringstream fields(shell_stat.substr(shell_stat.rfind(')') + 2));
        std::string state;
        pid_t program = 0;
        fields >> state >> program;
        ASSERT_GT(program, 0);
        ASSERT_EQ(::kill(program, SIGTERM), 0);
        EXPECT_EQ(s().wait_exit(20000), 128 + SIGTERM) << s().screen_text();
        EXPECT_EQ(s().stty_after(), s().stty_before());
        EXPECT_FALSE(temp_names_left());
        bool gone = false;
        for (int i = 0; i < 100 && !gone; ++i) {
            const std::string stat = read_file("/proc/" + std::to_string(job) + "/stat");
            gone = stat.empty() || stat.find(") Z ") != std::string::npos;
            if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        EXPECT_TRUE(gone) << "the job of " << shell;
        if (!gone) ::kill(job, SIGKILL);
        session_.reset();
    }
}

// A child that stops itself (an editor's Ctrl-Z) in its own group would hold
// the terminal for ever; the program follows the stop (here, with nothing
// above it doing job control, at once) and continues it.
TEST_F(child_frame_e2e, a_child_stopped_by_the_suspend_key_is_continued) {
    const fs::path resumed = root_ / "resumed";
    write_script(bin_ / "stopper", "kill -TSTP $$\necho resumed > '" + resumed.string() + "'\n");
    start({{"COMSPEC", (bin_ / "stopper").string()}});
    shell_to_dos();
    expect_screen(bar_text);
    EXPECT_EQ(read_file(resumed), "resumed\n");
    quit_at_once();
}

TEST_F(child_frame_e2e, ctrl_c_stops_a_spinning_arj_and_the_menus_come_back) {
    write_file(work_ / "a.txt", "a\n");
    // A stand-in arj that spins at full CPU, as the real one does on a
    // dotfile in a form that KIVOTAL no longer hands it.
    write_script(bin_ / "arj", "echo 'Creating archive'\nwhile :; do :; done\n");
    start();
    fast_item(1, "spin.arj");
    wait_output("Creating archive");
    ASSERT_TRUE(s().wait_settle());
    EXPECT_TRUE(temp_names_left()); // the swap directory, while arj runs
    EXPECT_TRUE(arj_running());
    keys({"C-c"});
    const std::string out = wait_output(continue_text);
    EXPECT_NE(out.find("ARJ a spin.arj\n"), std::string::npos) << out;
    EXPECT_TRUE(s().running());
    EXPECT_FALSE(arj_running());
    keys({"Enter"});
    expect_screen(bar_text);
    EXPECT_TRUE(s().running());
    EXPECT_FALSE(temp_names_left());
    quit_at_once();
}

TEST_F(child_frame_e2e, sigterm_while_arj_runs_ends_arj_and_the_program) {
    // A stand-in arj that notes its own id and the program's, then sleeps.
    const fs::path ids = root_ / "arj_ids";
    write_script(bin_ / "arj", "echo $$ $PPID > '" + ids.string() + ".new'\nmv '" + ids.string() +
                                   ".new' '" + ids.string() +
                                   "'\necho arj at work\nexec sleep 600\n");
    start();
    fast_item(4, "any.arj");
    wait_output("arj at work");
    pid_t arj_pid = 0, program = 0;
    std::istringstream(read_file(ids)) >> arj_pid >> program;
    ASSERT_GT(arj_pid, 0);
    ASSERT_GT(program, 0);
    EXPECT_TRUE(temp_names_left()); // the swap directory, while arj runs
    ASSERT_EQ(::kill(program, SIGTERM), 0);
    EXPECT_EQ(s().wait_exit(10000), 128 + SIGTERM) << s().screen_text();
    EXPECT_FALSE(s().stty_before().empty());
    EXPECT_EQ(s().stty_after(), s().stty_before());
    EXPECT_FALSE(temp_names_left());
    // The user's own screen, with the echo, and no menus.
    const std::string shown = s().screen_text();
    EXPECT_NE(shown.find("ARJ l -jp+ any.arj"), std::string::npos) << shown;
    EXPECT_EQ(shown.find(bar_text), std::string::npos) << shown;
    // The stand-in is gone (or a zombie nobody reaps, in a container).
    bool gone = false;
    for (int i = 0; i < 100 && !gone; ++i) {
        const std::string stat = read_file("/proc/" + std::to_string(arj_pid) + "/stat");
        gone = stat.empty() || stat.find(") Z ") != std::string::npos;
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(gone);
    if (!gone) ::kill(arj_pid, SIGKILL);
}

// Names holding escape sequences reach the terminal through the program with
// their control bytes as "?": the listing is not cleared, the pane not retitled.
TEST_F(child_frame_e2e, hostile_stored_names_cannot_drive_the_terminal) {
    write_file(work_ / "a\x1b]0;PWNED\x07"
                       "b.txt",
               "one\n");
    write_file(work_ / "c\x1b[2Jd.txt", "two\n");
    arj("a t.arj *.txt");
    start();
    fast_item(4, "t.arj");
    wait_output(continue_text);
    const std::string shown = s().screen_text();
    EXPECT_NE(shown.find("ARJ l -jp+ t.arj"), std::string::npos) << shown;
    EXPECT_NE(shown.find("a?]0;PWNEDb.txt"), std::string::npos) << shown;
    EXPECT_NE(shown.find("c?[2Jd.txt"), std::string::npos) << shown;
    EXPECT_NE(shown.find("2 files"), std::string::npos) << shown;
    const std::string raw = s().raw_output();
    EXPECT_EQ(raw.find("\x1b]0;PWNED"), std::string::npos);
    EXPECT_EQ(raw.find("\x1b[2Jd"), std::string::npos);
    keys({"Enter"});
    expect_screen(bar_text);
    quit_at_once();
}

TEST_F(child_frame_e2e, arj_missing_from_path_still_echoes_and_waits_for_enter) {
    // Only a shell on PATH, no arj.
    fs::create_symlink("/bin/sh", bin_ / "sh");
    start({}, bin_.string());
    fast_item(2, "none.arj");
    const std::string out = wait_output(continue_text);
    EXPECT_NE(out.find("ARJ e  none.arj " + work_.string() + "/\n" + std::string(continue_text)),
              std::string::npos)
        << out;
    keys({"Enter"});
    expect_screen(bar_text);
    EXPECT_FALSE(temp_names_left());
    fast_item(4, "none.arj");
    EXPECT_NE(wait_output(continue_text).find("ARJ l -jp+ none.arj\n"), std::string::npos);
    keys({"Enter"});
    expect_screen(bar_text);
    quit_at_once();
}

TEST_F(child_frame_e2e, a_child_leaving_the_terminal_raw_gets_the_screen_and_modes_back) {
    // A stand-in arj that records the modes it was given, then leaves the
    // terminal raw without echo.
    const fs::path record = root_ / "child_modes";
    write_script(bin_ / "arj",
                 "stty -g >> '" + record.string() + "'\nstty raw -echo\necho raw now\n");
    start();
    fast_item(4, "any.arj");
    wait_output(continue_text);
    // tmux sends Enter as a carriage return, which the program takes whatever
    // the modes.
    keys({"Enter"});
    expect_screen(bar_text);
    // Drawn whole: the backdrop in both bottom corners, and keys work.
    EXPECT_EQ(s().cell(25, 1).ch, U'▓');
    EXPECT_EQ(s().cell(25, 80).ch, U'▓');
    keys({"Home", "Enter"});
    expect_screen("KIVOTAL Version 1.01");
    keys({"x"});
    ASSERT_TRUE(s().wait_settle());
    EXPECT_EQ(s().screen_text().find("KIVOTAL Version 1.01"), std::string::npos);

    // The next child gets the user's modes again.
    fast_item(4, "any.arj");
    wait_output(continue_text);
    keys({"Enter"});
    expect_screen(bar_text);
    quit_at_once();
    std::istringstream lines(read_file(record));
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(first, s().stty_before());
    EXPECT_EQ(second, s().stty_before());
}

TEST_F(child_frame_e2e, a_child_leaving_the_terminal_non_blocking_gets_whole_frames) {
    // A stand-in arj that notes whether the terminal is non-blocking, then makes
    // it so (perl is part of every Debian system).
    const fs::path record = root_ / "child_flags";
    write_script(bin_ / "arj",
                 "/usr/bin/perl -e 'use Fcntl; print((fcntl(STDIN, F_GETFL, 0) & O_NONBLOCK) "
                 "? \"non-blocking\\n\" : \"blocking\\n\")' >> '" +
                     record.string() +
                     "'\n/usr/bin/perl -e 'use Fcntl; fcntl(STDIN, F_SETFL, "
                     "fcntl(STDIN, F_GETFL, 0) | O_NONBLOCK)'\n");
    start();
    fast_item(4, "any.arj");
    wait_output(continue_text);
    keys({"Enter"});
    expect_screen(bar_text);
    // Large boxes drawn and taken down again all arrive whole.
    for (int round = 0; round < 3; ++round) {
        keys({"m", "Enter"});
        expect_screen("Virus check with SCAN.EXE");
        keys({"Escape"});
        ASSERT_TRUE(s().wait_settle());
    }
    EXPECT_EQ(s().cell(25, 1).ch, U'▓');
    EXPECT_EQ(s().cell(25, 80).ch, U'▓');

    fast_item(4, "any.arj");
    wait_output(continue_text);
    keys({"Enter"});
    expect_screen(bar_text);
    quit_at_once();
    EXPECT_EQ(read_file(record), "blocking\nblocking\n")
        << "the next child gets a blocking terminal";
}

TEST_F(child_frame_e2e, quick_listing_stays_on_the_screen_until_enter) {
    write_file(work_ / "alpha.txt", "alpha\n");
    write_file(work_ / "beta.txt", "beta\n");
    arj("a list.arj alpha.txt beta.txt");
    start();
    fast_item(4, "list.arj");
    expect_screen(continue_text);
    const std::string shown = s().screen_text();
    EXPECT_NE(shown.find("ARJ l -jp+ list.arj"), std::string::npos) << shown;
    EXPECT_NE(shown.find("alpha.txt"), std::string::npos) << shown;
    EXPECT_NE(shown.find("beta.txt"), std::string::npos) << shown;
    EXPECT_EQ(shown.find(bar_text), std::string::npos) << shown;
    // Other keys are dropped, unseen.
    keys({"x"});
    ASSERT_TRUE(s().wait_settle());
    keys({"Escape"});
    ASSERT_TRUE(s().wait_settle());
    keys({"Space"});
    ASSERT_TRUE(s().wait_settle());
    EXPECT_EQ(s().screen_text(), shown);
    keys({"Enter"});
    expect_screen(bar_text);
    quit_at_once();
}

} // namespace
