// The launcher: it becomes ARJ with its arguments, or KIVOTAL without any,
// looked for along PATH (kivotal beside the launcher first), never in the
// current directory; 255 when neither starts.
#include "exec_fixture.h"

#include <sys/wait.h>

using namespace exec_test;
using words = std::vector<std::string>;

namespace {

class launcher : public scratch {
  protected:
    struct run_result {
        int code;
        std::string output;
    };
    static std::string built_kv() {
        const char* build = std::getenv("KV_BUILD_DIR");
        return std::string(build != nullptr ? build : ".") + "/kv";
    }
    // A copy of the launcher in a directory of its own, with no kivotal beside it.
    std::string lone_kv() {
        const std::string lone = root + "/lone";
        ::mkdir(lone.c_str(), 0755);
        if (!exists(lone + "/kv")) write_text(lone + "/kv", read_file(built_kv()), 0755);
        return lone + "/kv";
    }
    // Runs the launcher (build/kv unless given) with the words in the given
    // directory, output caught.
    run_result run_kv(const std::vector<std::string>& arguments, const std::string& directory,
                      const std::string& kv = built_kv()) {
        std::vector<char*> argv{const_cast<char*>("kv")};
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const std::string out = root + "/kv.out";
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fd, STDOUT_FILENO);
            ::dup2(fd, STDERR_FILENO);
            if (::chdir(directory.c_str()) != 0) ::_exit(99);
            ::execv(kv.c_str(), argv.data());
            ::_exit(98);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(out)};
    }
};

} // namespace

TEST_F(launcher, with_arguments_it_becomes_arj_and_ends_with_arjs_code) {
    ::setenv("PATH", "/usr/bin:/bin", 1);
    write_text(work + "/a.txt", "hello\n");
    ASSERT_EQ(arj("a x.arj a.txt"), 0);
    const run_result listed = run_kv({"l", "x.arj"}, work);
    EXPECT_EQ(listed.code, 0);
    EXPECT_NE(listed.output.find("a.txt"), std::string::npos) << listed.output;
    EXPECT_EQ(run_kv({"l", "missing.arj"}, work).code, 6); // arj's "archive not found"
}

TEST_F(launcher, arguments_reach_arj_as_words_and_blank_ones_vanish) {
    recorder("arj");
    EXPECT_EQ(run_kv({"a", "", "  ", "my archive.arj", "*.txt"}, work).code, 0);
    EXPECT_EQ(recorded("arj"), (words{work, "ARJ_SW=<unset>", "a", "my archive.arj", "*.txt"}));

    const std::string kv = std::string(std::getenv("KV_BUILD_DIR")) + "/kv";
    const std::string line = "'" + kv + "' l     x.arj  >/dev/null";
    EXPECT_EQ(std::system(line.c_str()), 0);
    EXPECT_EQ(recorded_words("arj"), (words{"l", "x.arj"}));
}

// An archive can leave an executable "kivotal" or "arj" in the current
// directory: the launcher takes neither, whatever PATH says of ".".
TEST_F(launcher, never_starts_a_program_from_the_current_directory) {
    for (const char* name : {"arj", "ARJ.EXE", "kivotal", "KIVOTAL.EXE"}) {
        recorder(name);
        ASSERT_EQ(::rename((bin + "/" + name).c_str(), (work + "/" + name).c_str()), 0);
    }
    ::setenv("PATH", (":.:work:" + root + "/nothing").c_str(), 1);
    EXPECT_EQ(run_kv({"l", "x.arj"}, work, lone_kv()).code, 255);
    EXPECT_EQ(run_kv({}, work, lone_kv()).code, 255);
    ::setenv("PATH", ":.:/usr/bin:/bin", 1);
    EXPECT_EQ(run_kv({"l", "missing.arj"}, work).code, 6); // Debian's arj
    for (const char* name : {"arj", "ARJ.EXE", "kivotal", "KIVOTAL.EXE"})
        EXPECT_FALSE(exists(records + "/" + name)) << name;
}

// The kivotal installed with the launcher is found beside it; a user's own
// KIVOTAL.EXE on PATH comes first.
TEST_F(launcher, without_arguments_it_finds_kivotal_beside_itself) {
    const std::string here = root + "/installed";
    ::mkdir(here.c_str(), 0755);
    write_text(here + "/kv", read_file(built_kv()), 0755);
    write_text(here + "/kivotal",
               "#!/bin/sh\n{ pwd; echo \"$#\"; } > \"$KV_RECORDS/kivotal\"\nexit 7\n", 0755);
    ::setenv("PATH", (root + "/nothing").c_str(), 1);
    const run_result started = run_kv({}, work, here + "/kv");
    EXPECT_EQ(started.code, 7);
    EXPECT_EQ(recorded("kivotal"), (words{work, "0"}));
    EXPECT_EQ(run_kv({}, work, lone_kv()).code, 255); // not beside it, not on PATH

    recorder("KIVOTAL.EXE", "exit 8\n");
    ::setenv("PATH", bin.c_str(), 1);
    EXPECT_EQ(run_kv({}, work, here + "/kv").code, 8);
}

// The DOS name in any case: of several, the first in byte order that is a
// program; a directory named twice on PATH (here through a link) is read once
// and still gives the same answer.
TEST_F(launcher, a_dos_name_in_any_case_is_the_first_program_in_byte_order) {
    const std::string dos = root + "/dos";
    ::mkdir(dos.c_str(), 0755);
    ::mkdir((dos + "/KIVOTAL.exe").c_str(), 0755); // first, but no program
    write_text(dos + "/Kivotal.Exe", "#!/bin/sh\nexit 9\n", 0755);
    write_text(dos + "/kIVOTAL.EXE", "#!/bin/sh\nexit 10\n", 0755);
    write_text(dos + "/kivotal.exe", "#!/bin/sh\nexit 11\n", 0644); // not executable
    ASSERT_EQ(::symlink(dos.c_str(), (root + "/again").c_str()), 0);
    ::setenv("PATH", (root + "/again:" + dos + ":" + root + "/nothing").c_str(), 1);
    EXPECT_EQ(run_kv({}, work, lone_kv()).code, 9);
    // A directory too long to name a program is passed over.
    const std::string too_long = "/" + std::string(5000, 'x');
    ::setenv("PATH", (too_long + ":" + dos).c_str(), 1);
    EXPECT_EQ(run_kv({}, work, lone_kv()).code, 9);

    ::setenv("PATH", (dos + ":" + root + "/again:" + bin).c_str(), 1);
    recorder("arj.EXE", "exit 12\n");
    EXPECT_EQ(run_kv({"l", "x.arj"}, work, lone_kv()).code, 12); // read once, found after
}

TEST_F(launcher, nothing_to_start_gives_255_and_writes_nothing) {
    ::setenv("PATH", (root + "/nothing").c_str(), 1);
    const run_result arj_run = run_kv({"l", "x.arj"}, work, lone_kv());
    EXPECT_EQ(arj_run.code, 255);
    EXPECT_EQ(arj_run.output, "");
    const run_result kivotal_run = run_kv({}, work, lone_kv());
    EXPECT_EQ(kivotal_run.code, 255);
    EXPECT_EQ(kivotal_run.output, "");
}
