// arj on a pseudo-terminal of the program's: with the test holding the other
// end of the program's own terminal, arj's output arrives with its control
// bytes shown as "?", its questions are answered through the relay, and the
// window size reaches it.
#include "exec_fixture.h"
#include "platform/console/terminal_signals.h"
#include "platform/programs/process.h"
#include "tests/support/real_arj.h"

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <thread>

using namespace exec_test;

namespace {

// The program's terminal: a pseudo-terminal whose slave is standard input and
// output while the test runs; a reader thread collects what is written to it
// and answers once, when answer_after shows.
class relayed : public scratch {
  protected:
    // Opens the pair in the order the system requires: the slave can be opened only after grantpt
    // and unlockpt. O_NOCTTY keeps either end from becoming the test's controlling terminal. The
    // real standard input and output are duplicated last, so that they can be put back.
    void SetUp() override {
        scratch::SetUp();
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master_, 0);
        ASSERT_EQ(::grantpt(master_), 0);
        ASSERT_EQ(::unlockpt(master_), 0);
        terminal_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
        ASSERT_GE(terminal_, 0);
        // 30 rows and 100 columns, unlike the usual 25 by 80, so a default size cannot pass for
        // this one.
        const winsize size{30, 100, 0, 0};
        ASSERT_EQ(::ioctl(master_, TIOCSWINSZ, &size), 0);
        saved_in_ = ::dup(STDIN_FILENO);
        saved_out_ = ::dup(STDOUT_FILENO);
    }
    // Also cleans up when a test or SetUp ended early. The reader is joined before master_, which
    // it polls, is closed; destroying a thread still joinable would end the whole test program.
    // Descriptors never opened are still -1 and are skipped.
    void TearDown() override {
        stop_ = true;
        if (reader_.joinable()) reader_.join();
        ::dup2(saved_in_, STDIN_FILENO);
        ::dup2(saved_out_, STDOUT_FILENO);
        for (const int fd : {saved_in_, saved_out_, terminal_, master_})
            if (fd >= 0) ::close(fd);
        scratch::TearDown();
    }
    // Runs body with the pseudo-terminal as standard input and output.
    template <typename F>
    void on_terminal(F body, const std::string& answer_after = "", const std::string& answer = "") {
        // The reader starts before the body, so that a child writing much output does not block on
        // a full terminal buffer. One call per test: stop_ is not set back to false, so a second
        // reader would leave at once.
        reader_ = std::thread([this, answer_after, answer] {
            bool answered = answer_after.empty();
            char buffer[4096];
            while (!stop_) {
                pollfd fd{master_, POLLIN, 0};
                // The 50 ms limit lets the loop look at stop_ even when nothing is written.
                if (::poll(&fd, 1, 50) <= 0) continue;
                const ssize_t n = ::read(master_, buffer, sizeof buffer);
                if (n <= 0) continue;
                std::lock_guard<std::mutex> lock(mutex_);
                shown_.append(buffer, static_cast<std::size_t>(n));
                // The search covers all text so far, not just the last read, because a question
                // may arrive in pieces.
                if (!answered && shown_.find(answer_after) != std::string::npos) {
                    answered = true;
                    // Bytes written to the master end arrive at the slave as if typed at the
                    // keyboard.
                    [[maybe_unused]] const ssize_t w =
                        ::write(master_, answer.data(), answer.size());
                }
            }
        });
        ::dup2(terminal_, STDIN_FILENO);
        ::dup2(terminal_, STDOUT_FILENO);
        body();
        ::dup2(saved_in_, STDIN_FILENO);
        ::dup2(saved_out_, STDOUT_FILENO);
        // The standard descriptors are already back by now, so the test's own messages do not mix
        // with what is still being read.
        std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the last output
        stop_ = true;
        reader_.join();
    }
    std::string shown() {
        std::lock_guard<std::mutex> lock(mutex_);
        return shown_;
    }

    int master_ = -1, terminal_ = -1, saved_in_ = -1, saved_out_ = -1;
    std::thread reader_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::string shown_;
};

} // namespace

TEST_F(relayed, stored_names_reach_the_terminal_without_their_control_bytes) {
    // The literal is split after the bell byte because "b" is a hexadecimal digit and would be
    // taken into the \x07 escape.
    write_text(work + "/a\x1b]0;title\x07"
                      "b.txt",
               "one\n");
    write_text(work + "/c\x1b[2Jd.txt", "two\n");
    ASSERT_EQ(arj("a t.arj *.txt"), 0);
    int result = -1;
    on_terminal([&] { result = platform::swap_spawn(0, "ARJ.EXE", {"ARJ", "l", "t.arj"}); });
    EXPECT_EQ(result, 0);
    const std::string out = shown();
    EXPECT_EQ(out.find('\x1b'), std::string::npos) << out;
    // Only the escape byte turns into "?"; the bell goes through as it is. Without the escape
    // before it, the rest is plain text and sets no title.
    EXPECT_NE(out.find("a?]0;title\x07"
                       "b.txt"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("c?[2Jd.txt"), std::string::npos) << out;
    EXPECT_NE(out.find("2 files"), std::string::npos) << out;
}

TEST_F(relayed, arj_asks_and_the_answer_goes_through) {
    write_text(work + "/a.txt", "stored\n");
    ASSERT_EQ(arj("a t.arj a.txt"), 0);
    // The file on disk now differs from the archived one, so the contents afterwards tell whether
    // arj overwrote it.
    write_text(work + "/a.txt", "older\n");
    int result = -1;
    on_terminal(
        [&] {
            result = platform::swap_spawn(0, "ARJ.EXE", {"ARJ", "e", "t.arj"});
        },
        "verwrite", "y\r");
    const std::string out = shown();
    EXPECT_EQ(result, 0) << out;
    EXPECT_EQ(read_file(work + "/a.txt"), "stored\n") << out;
    EXPECT_NE(out.find("y"), std::string::npos) << "the answer is echoed: " << out;
}

TEST_F(relayed, ctrl_c_at_arjs_question_stops_arj_and_not_the_program) {
    write_text(work + "/a.txt", "stored\n");
    ASSERT_EQ(arj("a t.arj a.txt"), 0);
    write_text(work + "/a.txt", "older\n");
    int result = -1;
    on_terminal(
        [&] {
            result = platform::swap_spawn(0, "ARJ.EXE", {"ARJ", "e", "t.arj"});
        },
        "verwrite", "\x03");
    // Reaching this check at all shows that the program outlived the Ctrl-C, which is byte 3;
    // arj's failure comes back as a result other than 0.
    EXPECT_NE(result, 0) << shown();
    EXPECT_EQ(read_file(work + "/a.txt"), "older\n");
}

TEST_F(relayed, the_window_size_reaches_the_child) {
    // stty reads the size from its standard input, so this works only if the child's input is a
    // terminal that was given the size.
    write_text(bin + "/arj", "#!/bin/sh\nstty size > \"$KV_RECORDS/size\"\n", 0755);
    on_terminal([] { platform::swap_spawn(0, "ARJ.EXE", {"ARJ"}); });
    EXPECT_EQ(read_file(records + "/size"), "30 100\n");
}

// SIGTERM to the program reaches the relayed child's session, which is
// waited for before the program ends.
TEST_F(relayed, sigterm_ends_the_relayed_child_and_then_the_program) {
    // The script notes its own process id, then starts a second shell that notes its id and
    // becomes sleep under the same id. Both must be gone at the end, not just the direct child.
    write_text(bin + "/arj",
               "#!/bin/sh\necho $$ > \"$KV_RECORDS/pid\"\n"
               "sh -c 'echo $$ > \"$KV_RECORDS/grandchild\"; exec sleep 600'\n",
               0755);
    int status = -1;
    pid_t program = -1;
    on_terminal([&] {
        program = ::fork();
        // The forked copy plays the program. Should the spawn return, it leaves with 99, which
        // cannot be taken for the expected status, and _exit keeps it out of the test framework's
        // cleanup.
        if (program == 0) {
            platform::install_terminal_signals(-1);
            platform::swap_spawn(0, "ARJ.EXE", {"ARJ"});
            ::_exit(99);
        }
        // Waits up to 10 seconds. The grandchild's file is made last, so the other id is there
        // too; the short sleep after the loop allows for a file that exists but is still empty.
        for (int i = 0; i < 200 && !exists(records + "/grandchild"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::kill(program, SIGTERM);
        for (int i = 0; i < 200 && ::waitpid(program, &status, WNOHANG) != program; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    });
    ASSERT_GT(program, 0);
    std::vector<std::string> left;
    for (const char* name : {"pid", "grandchild"}) {
        pid_t pid = 0;
        std::ifstream(records + "/" + name) >> pid;
        // Signal 0 only asks whether the process exists. An id that could not be read stays 0 and
        // is skipped, since kill would take 0 as the test's own process group.
        if (pid > 0 && ::kill(pid, 0) == 0) {
            std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
            std::string line;
            std::getline(stat, line);
            // A process that has ended but is not yet collected still answers signal 0. Its state
            // in /proc is Z, as in "123 (sleep) Z 1", and it counts as gone.
            if (line.find(") Z ") != std::string::npos) continue;
            left.push_back(name);
            ::kill(pid, SIGKILL);
        }
    }
    // If the wait ran out, status is still -1, which does not count as a normal exit, so the
    // program is killed here.
    if (!WIFEXITED(status)) ::kill(program, SIGKILL);
    // SIGTERM is 15, so the program is expected to exit with 143 by itself rather than die of the
    // signal.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM) << status;
    EXPECT_EQ(left, std::vector<std::string>{});
}
