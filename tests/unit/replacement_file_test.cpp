// The new file written beside an old one: an interrupt or a kill while it is
// written leaves the old file as it was and nothing beside it; an interrupt
// the program was started without lets the replacement through; a named
// leftover that no living replacement holds goes.
#include "platform/sort_files/replacement_file.h"
#include "tests/support/files.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> names_in(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(directory))
        names.push_back(e.path().filename().string());
    return names;
}

// In a child: the new file made and written, then SIGINT; gives how the child ended.
int status_after_interrupt(const std::string& path, bool interrupts_ignored) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (interrupts_ignored) ::signal(SIGINT, SIG_IGN);
        platform::replacement_file out;
        if (!out.create(path) || out.write_at(0, "new", 3) != 0) ::_exit(10);
        ::raise(SIGINT);
        ::_exit(out.finish() && out.commit() ? 0 : 11);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

TEST(replacement_file, an_interrupt_while_writing_leaves_the_old_file_alone) {
    kv_test::scratch_dir dir("kv_replace_");
    const std::string path = dir.at("A.ARJ");
    kv_test::write_file(path, "old");

    const int interrupted = status_after_interrupt(path, false);
    ASSERT_TRUE(WIFSIGNALED(interrupted));
    EXPECT_EQ(WTERMSIG(interrupted), SIGINT);
    EXPECT_EQ(kv_test::read_file(path), "old");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"A.ARJ"});

    const int ignored = status_after_interrupt(path, true);
    ASSERT_TRUE(WIFEXITED(ignored));
    EXPECT_EQ(WEXITSTATUS(ignored), 0);
    EXPECT_EQ(kv_test::read_file(path), "new");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"A.ARJ"});
}

// The new file has no name while it is written: SIGKILL, which no handler
// sees, leaves nothing beside the old file.
TEST(replacement_file, a_kill_while_writing_leaves_nothing_beside_the_old_file) {
    kv_test::scratch_dir dir("kv_replace_");
    const std::string path = dir.at("A.ARJ");
    kv_test::write_file(path, "old");
    const pid_t pid = ::fork();
    if (pid == 0) {
        platform::replacement_file out;
        if (!out.create(path) || out.write_at(0, "new", 3) != 0 || !out.finish()) ::_exit(10);
        ::raise(SIGKILL);
        ::_exit(11);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(kv_test::read_file(path), "old");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"A.ARJ"});
}

TEST(replacement_file, a_dead_leftover_goes_and_one_held_by_a_live_replacement_stays) {
    kv_test::scratch_dir dir("kv_replace_");
    const std::string path = dir.at("A.ARJ");
    kv_test::write_file(path, "old");
    kv_test::write_file(dir.at(".kvsortDEAD01"), "20 MB once");
    kv_test::write_file(dir.at(".kvsortLIVE01"), "being written");
    kv_test::write_file(dir.at(".kvsortLONGER1"), "not of the pattern");
    // A live one: another process holds its lock until the pipe closes.
    int held[2], release[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(release[1]);
        const int fd = ::open(dir.at(".kvsortLIVE01").c_str(), O_RDWR);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(10);
        char c = 'x';
        if (::write(held[1], &c, 1) != 1) ::_exit(11);
        [[maybe_unused]] const ssize_t r = ::read(release[0], &c, 1);
        ::_exit(0);
    }
    ::close(held[1]);
    ::close(release[0]);
    char c = 0;
    ASSERT_EQ(::read(held[0], &c, 1), 1);

    platform::replacement_file out;
    ASSERT_TRUE(out.create(path));
    ASSERT_EQ(out.write_at(0, "new", 3), 0);
    ASSERT_TRUE(out.finish());
    ASSERT_TRUE(out.commit());
    ::close(release[1]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(held[0]);
    EXPECT_EQ(kv_test::read_file(path), "new");
    std::vector<std::string> names = names_in(dir.path());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".kvsortLIVE01", ".kvsortLONGER1", "A.ARJ"}));
}

} // namespace
