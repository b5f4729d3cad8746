// Two instances adding to the same new archive: the second waits for the
// first, so every file moved is stored and none is deleted unstored.
#include "exec/runners.h"
#include "exec_fixture.h"
#include "platform/files/path_lock.h"
#include "tests/support/real_arj.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <signal.h>
#include <sys/wait.h>

using namespace exec_test;

namespace {

constexpr int watchdog_seconds = 60;

class adding_lock_arj : public scratch {
  protected:
    void SetUp() override {
        scratch::SetUp();
        ::setenv("PATH", "/usr/bin:/bin", 1);
    }

    // Runs body in a child process with its output in out_file; returns its pid.
    pid_t start(const std::function<void()>& body, const std::string& out_file) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int out = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int in = ::open("/dev/null", O_RDONLY);
            ::dup2(out, STDOUT_FILENO);
            ::dup2(out, STDERR_FILENO);
            ::dup2(in, STDIN_FILENO);
            body();
            ::_exit(0);
        }
        return pid;
    }

    // The exit code of the child, or -1 when it did not end in time (killed).
    static int finish(pid_t pid) {
        for (int tenth = 0; tenth < watchdog_seconds * 10; ++tenth) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid)
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            ::usleep(100000);
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return -1;
    }

    // Starts an instance of its own (a process with its own private temporary
    // directory and screen) running the four-part runner.
    pid_t start_instance(const std::string& command, const std::string& switches,
                         const std::string& archive, const std::string& files,
                         const std::string& console_file) {
        return start(
            [&] {
                ::execl(KV_ADDING_INSTANCE, KV_ADDING_INSTANCE, command.c_str(), switches.c_str(),
                        archive.c_str(), files.c_str(), console_file.c_str(),
                        static_cast<char*>(nullptr));
                ::_exit(127);
            },
            console_file + ".out");
    }

    std::set<std::string> stored(const std::string& archive) {
        std::set<std::string> found;
        for (const std::string& line : lines_of(kv_test::run_arj(work, home, "v " + archive))) {
            const std::size_t mark = line.find(") ");
            if (mark == 3 && std::all_of(line.begin(), line.begin() + 3, ::isdigit))
                found.insert(line.substr(5));
        }
        return found;
    }
};

} // namespace

TEST_F(adding_lock_arj, an_add_waits_while_another_instance_holds_the_archive) {
    write_text(work + "/x.txt", "x\n");
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    // The other instance: holds the archive's lock until told to let go.
    const pid_t holder = start(
        [&] {
            platform::path_lock lock(work + "/new.arj");
            if (lock.try_take() != platform::lock_result::taken) ::_exit(2);
            char byte = 'r';
            if (::write(ready[1], &byte, 1) != 1) ::_exit(3);
            if (::read(go[0], &byte, 1) != 1) ::_exit(4);
            lock.release();
        },
        root + "/holder.txt");
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);

    const std::string console = root + "/console.txt";
    const pid_t adder = start_instance("a", "", "new", "x.txt", console);
    ::usleep(500000);
    int early_status = 0;
    const pid_t early = ::waitpid(adder, &early_status, WNOHANG);
    EXPECT_EQ(early, 0) << "the add did not wait";
    EXPECT_FALSE(exists(work + "/new.arj"));

    byte = 'g';
    ASSERT_EQ(::write(go[1], &byte, 1), 1);
    EXPECT_EQ(finish(holder), 0);
    if (early == 0) {
        EXPECT_EQ(finish(adder), 0) << read_file(console + ".out");
    }
    EXPECT_EQ(stored("new.arj"), std::set<std::string>{"x.txt"});
    const std::string shown = read_file(console);
    const std::size_t waiting = shown.find("Waiting for new.arj used by another KIVOTAL\n");
    EXPECT_NE(waiting, std::string::npos) << shown;
    EXPECT_LT(waiting, shown.find("Press ENTER to continue:")) << shown;
    for (int fd : {ready[0], ready[1], go[0], go[1]})
        ::close(fd);
}

// Each instance moves its own files into one archive that does not exist yet.
TEST_F(adding_lock_arj, two_instances_moving_into_one_new_archive_store_every_file) {
    const std::string content(20000, 'k');
    std::set<std::string> all;
    for (const char* set : {"one", "two"}) {
        ::mkdir((work + "/" + set).c_str(), 0755);
        for (int n = 0; n < 40; ++n) {
            const std::string name = std::string(set) + "/" + set + std::to_string(n) + ".txt";
            write_text(work + "/" + name, content + name);
            all.insert(name);
        }
    }
    std::vector<pid_t> instances;
    for (const char* set : {"one", "two"})
        instances.push_back(start_instance("m", " -y", "race.arj", std::string(set) + "/*.txt",
                                           root + "/" + set + "_console.txt"));
    for (const pid_t pid : instances)
        EXPECT_EQ(finish(pid), 0);

    const std::set<std::string> in_archive = stored("race.arj");
    EXPECT_EQ(in_archive, all);
    for (const std::string& name : all)
        EXPECT_TRUE(in_archive.count(name) == 1 || exists(work + "/" + name))
            << name << " was deleted and not stored";
}
