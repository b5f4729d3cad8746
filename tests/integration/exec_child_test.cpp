// Child programs through the swapping spawn: the lookup, the result word,
// Ctrl-C and the terminal's modes afterwards.
#include "exec/runners.h"
#include "exec/workflows.h"
#include "exec_fixture.h"
#include "platform/console/signals.h"
#include "platform/console/terminal_signals.h"
#include "platform/programs/process.h"
#include "state/text_fields.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <termios.h>
#include <thread>

using namespace exec_test;
using words = std::vector<std::string>;

namespace {

class child : public scratch {};

// A process that is gone, or a zombie nobody reaps (in a container the first
// process may reap nothing).
bool process_gone(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const std::size_t end = line.rfind(')');
    return end != std::string::npos && line.compare(end + 1, 3, " Z ") == 0;
}

// Polls until done says so; a generous bound stands for "never".
template <typename F> bool within_a_while(F done) {
    for (int i = 0; i < 600; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

pid_t pid_in(const std::string& file) {
    std::ifstream in(file);
    pid_t pid = 0;
    return in >> pid ? pid : 0;
}

struct termination_case {
    const char* what;
    // "quick": the quick runner; "print": arj piped into lpr; "edit": the
    // editor of "Edit file(s)" (the real arj extracts, the stand-in edits)
    const char* runner;
    const char* stand_in; // its body: writes its own id to $KV_RECORDS/pid
    int signal;
};

class child_termination : public scratch, public ::testing::WithParamInterface<termination_case> {};

} // namespace

TEST_F(child, result_word_holds_exit_code_and_termination_kind) {
    write_text(bin + "/three", "#!/bin/sh\nexit 3\n", 0755);
    write_text(bin + "/KILLED.EXE", "#!/bin/sh\nkill -KILL $$\n", 0755);
    EXPECT_EQ(platform::swap_spawn(0, "three", {"three"}), 3);
    EXPECT_EQ(platform::swap_spawn(0, "KILLED.EXE", {"KILLED"}), 0x0200 | SIGKILL);
    EXPECT_EQ(platform::swap_spawn(0, "NOWHERE.EXE", {"NOWHERE"}), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(platform::swap_spawn(1, "three", {"three"}), -1);
    EXPECT_EQ(errno, EINVAL);
    write_text(bin + "/plain", "#!/bin/sh\n", 0644); // not a program: passed over
    EXPECT_EQ(platform::swap_spawn(0, "plain", {"plain"}), -1);
}

// PATH alone, the DOS name in any case, never the current directory nor the
// lower-case stem ("list" is another program on Linux).
TEST_F(child, lookup_takes_the_dos_name_along_path_alone) {
    recorder("list");
    recorder("sensible-pager");
    write_text(work + "/LIST.COM", "#!/bin/sh\necho here > \"$KV_RECORDS/cwd\"\n", 0755);
    ::setenv("PATH", (":.:" + bin + ":/usr/bin:/bin").c_str(), 1);
    ::unsetenv("PAGER");
    EXPECT_EQ(run_child("LIST.COM", {"LIST", "x"}), 0);
    EXPECT_FALSE(exists(records + "/cwd"));
    EXPECT_FALSE(exists(records + "/list"));
    EXPECT_EQ(recorded_words("sensible-pager"), words{"x"});

    write_text(bin + "/list.com", "#!/bin/sh\necho lower > \"$KV_RECORDS/lower\"\n", 0755);
    EXPECT_EQ(run_child("LIST.COM", {"LIST", "x"}), 0);
    EXPECT_TRUE(exists(records + "/lower")); // the DOS name in another case wins
    EXPECT_FALSE(exists(records + "/cwd"));
}

TEST_F(child, child_gets_the_dos_words_and_the_environment) {
    recorder("SCAN.EXE");
    ::setenv("ARJ_SW", "-jm", 1);
    EXPECT_EQ(run_child("SCAN.EXE", {"SCAN", " a  \"b c\"", "", "d\"\"e"}), 0);
    EXPECT_EQ(recorded("SCAN.EXE"), (words{work, "ARJ_SW=-jm", "a", "b c", "de"}));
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

// A child killed by a signal is told before the Enter prompt; Ctrl-C, the
// user's own key, is not.
TEST_F(child, a_child_ended_by_a_signal_is_told) {
    write_text(bin + "/arj", "#!/bin/sh\nkill -KILL $$\n", 0755);
    screen->push_key(13);
    caught_output([] { run_arj_quick("m", "t.arj"); });
    EXPECT_EQ(screen->console,
              "\fARJ m t.arj\nARJ ended by signal 9 (Killed)\nPress ENTER to continue:\n");

    write_text(bin + "/arj", "#!/bin/sh\nkill -SEGV $$\n", 0755);
    screen->console.clear();
    screen->push_key(13);
    caught_output([] { run_arj_print("", "t.arj", "", "NUL"); });
    EXPECT_EQ(screen->console, "\fARJ p t.arj  > NUL\nARJ ended by signal 11 (Segmentation "
                               "fault)\nPress ENTER to continue:\n");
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
    write_text(bin + "/RAWMODE.COM", "#!/bin/sh\nstty raw -echo -isig\n", 0755);
    // The stand-in does change the modes when nothing puts them back.
    ASSERT_EQ(std::system((bin + "/RAWMODE.COM").c_str()), 0);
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

// SIGTERM or SIGHUP while a child runs reaches the child (or its group), and
// the program then ends as it would have without the child: terminal given
// back, temporary names removed, exit code 128 + signal.
TEST_P(child_termination, reaches_the_child_and_ends_the_program) {
    const termination_case& c = GetParam();
    const std::string runner = c.runner;
    const std::string body = std::string("#!/bin/sh\n") + c.stand_in + "\n";
    if (runner == "edit") {
        write_text(work + "/a.txt", "alpha\n");
        ASSERT_EQ(arj("a t.arj a.txt"), 0);
        write_text(bin + "/WRAPED.COM", body, 0755);
        field_set(session_state.display.editor_name, "WRAPED.COM");
    } else {
        write_text(bin + "/arj", body, 0755);
    }
    write_text(bin + "/lpr", "#!/bin/sh\necho $$ > \"$KV_RECORDS/lpr\"\nexec cat > /dev/null\n",
               0755);
    const pid_t program = ::fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        platform::install_terminal_signals(-1);
        platform::install_termination_cleanup(remove_temp_names);
        if (runner == "print")
            run_arj_print("", "t.arj", "", "PRN");
        else if (runner == "edit")
            edit_in_archive("", "t.arj", "a.txt");
        else
            run_arj_quick("e", "t.arj");
        ::_exit(99); // the child ended by itself
    }
    const bool started = within_a_while([&] {
        return pid_in(records + "/pid") != 0 &&
               (runner != "print" || pid_in(records + "/lpr") != 0);
    });
    if (started) {
        EXPECT_TRUE(exists(swap_dir_path())) << "the swap directory, while it runs";
    }
    ::kill(program, c.signal);
    int status = 0;
    const bool ended =
        within_a_while([&] { return ::waitpid(program, &status, WNOHANG) == program; });
    if (!ended) {
        ::kill(program, SIGKILL);
        ::waitpid(program, &status, 0);
    }
    // What the child started is gone by the time the program has ended.
    std::vector<std::string> left;
    for (const char* name : {"pid", "grandchild", "lpr"}) {
        const pid_t pid = pid_in(records + "/" + name);
        if (pid == 0 || process_gone(pid)) continue;
        left.push_back(name);
        ::kill(pid, SIGKILL); // no sleeper outlives a failed test
    }
    ASSERT_TRUE(started) << c.what;
    ASSERT_TRUE(ended) << c.what;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + c.signal)
        << c.what << ": status " << status;
    EXPECT_EQ(left, std::vector<std::string>{}) << c.what;
    EXPECT_FALSE(exists(swap_dir_path())) << "the temporary names are removed";
}

INSTANTIATE_TEST_SUITE_P(
    while_a_child_runs, child_termination,
    ::testing::Values(
        termination_case{"sigterm", "quick", "echo $$ > \"$KV_RECORDS/pid\"\nexec sleep 600",
                         SIGTERM},
        termination_case{"sighup", "quick", "echo $$ > \"$KV_RECORDS/pid\"\nexec sleep 600",
                         SIGHUP},
        // A child that ignores the signal (an interactive shell ignores SIGTERM) is killed.
        termination_case{"ignored", "quick",
                         "trap '' TERM\necho $$ > \"$KV_RECORDS/pid\"\nexec sleep 600", SIGTERM},
        // A wrapper's own child in the foreground gets the signal with it.
        termination_case{"wrapper", "quick",
                         "echo $$ > \"$KV_RECORDS/pid\"\n"
                         "sh -c 'echo $$ > \"$KV_RECORDS/grandchild\"; exec sleep 600'",
                         SIGTERM},
        termination_case{"editor_wrapper", "edit",
                         "echo $$ > \"$KV_RECORDS/pid\"\n"
                         "sh -c 'echo $$ > \"$KV_RECORDS/grandchild\"; exec sleep 1000' \"$@\"",
                         SIGTERM},
        termination_case{"editor_wrapper_hung_up", "edit",
                         "echo $$ > \"$KV_RECORDS/pid\"\n"
                         "sh -c 'echo $$ > \"$KV_RECORDS/grandchild\"; exec sleep 1000'",
                         SIGHUP},
        // One that outlives the wrapper, ignoring the signal, is killed after it.
        termination_case{"grandchild_ignoring", "quick",
                         "echo $$ > \"$KV_RECORDS/pid\"\n"
                         "sh -c 'trap \"\" TERM; echo $$ > \"$KV_RECORDS/grandchild\"; "
                         "exec sleep 600'",
                         SIGTERM},
        // Both ends of a pipeline into the print spooler.
        termination_case{"pipeline", "print", "echo $$ > \"$KV_RECORDS/pid\"\nexec sleep 600",
                         SIGTERM}),
    [](const ::testing::TestParamInfo<termination_case>& param) { return param.param.what; });
