// The new file written beside an old one: an interrupt while it is written
// leaves the old file as it was and nothing beside it; an interrupt the
// program was started without lets the replacement through.
#include "platform/sort_files/replacement_file.h"
#include "tests/support/files.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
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

} // namespace
