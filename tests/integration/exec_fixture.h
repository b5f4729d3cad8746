// A scratch world for running real child programs: an environment of its
// own (a HOME of its own, a directory of recording stand-ins first on PATH,
// then the system's, nothing of the user's), a work directory as the current
// one, the headless screen, and the children's standard output caught in a file.
#pragma once
#include "platform/console/video.h"
#include "platform/headless/headless.h"
#include "state/session_state.h"
#include "state/temp_names.h"
#include "tests/support/files.h"
#include "tests/support/real_arj.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace exec_test {

using kv_test::read_file;

inline void write_text(const std::string& path, const std::string& text, mode_t mode = 0644) {
    kv_test::write_file(path, text);
    ::chmod(path.c_str(), mode);
}

inline bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

class scratch : public ::testing::Test {
  protected:
    void SetUp() override {
        home = root + "/home";
        bin = root + "/bin";
        work = root + "/work";
        records = root + "/records";
        for (const std::string& d : {home, bin, work, records})
            ::mkdir(d.c_str(), 0755);
        saved_dir = ::getcwd(nullptr, 0);
        ASSERT_EQ(::chdir(work.c_str()), 0);
        // The program runs in this process: its children see this environment alone.
        environment.emplace(std::vector<std::pair<std::string, std::string>>{
            {"HOME", home}, {"KV_RECORDS", records}, {"PATH", bin + ":" + kv_test::own_path}});
        screen = &platform::use_headless();
        session_state = session_state_t{};
        session_state.start_video_mode = platform::video_mode_user;
        remove_temp_names();
    }
    void TearDown() override {
        remove_temp_names();
        if (saved_dir != nullptr) {
            [[maybe_unused]] const int r = ::chdir(saved_dir);
            std::free(saved_dir);
        }
        environment.reset();
        scratch_root.remove();
    }

    // A stand-in that records its working directory, ARJ_SW and its words,
    // one a line, into records/<name>, then prints a line on its output.
    void recorder(const std::string& name, const std::string& extra = "") {
        write_text(bin + "/" + name,
                   "#!/bin/sh\n"
                   "{ pwd; echo \"ARJ_SW=${ARJ_SW-<unset>}\"; for w in \"$@\"; do printf '%s\\n' "
                   "\"$w\"; done; } > \"$KV_RECORDS/" +
                       name + "\"\n" + "echo \"output of " + name + "\"\n" + extra,
                   0755);
    }
    // What the recorder named got: the working directory, ARJ_SW, then the words.
    std::vector<std::string> recorded(const std::string& name) {
        return lines_of(read_file(records + "/" + name));
    }
    std::vector<std::string> recorded_words(const std::string& name) {
        std::vector<std::string> l = recorded(name);
        return l.size() < 2 ? std::vector<std::string>{}
                            : std::vector<std::string>(l.begin() + 2, l.end());
    }

    // Runs body with the process's standard output (which children inherit)
    // caught in a file; returns what was written.
    template <typename F> std::string caught_output(F body) {
        const std::string file = root + "/stdout.txt";
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int saved = ::dup(STDOUT_FILENO);
        ::dup2(fd, STDOUT_FILENO);
        ::close(fd);
        try {
            body();
        } catch (...) {
            ::dup2(saved, STDOUT_FILENO);
            ::close(saved);
            throw;
        }
        ::dup2(saved, STDOUT_FILENO);
        ::close(saved);
        return read_file(file);
    }

    // Runs the real arj directly in the current directory, for making fixtures.
    int arj(const std::string& arguments) {
        char* here = ::getcwd(nullptr, 0);
        const std::string dir = here != nullptr ? here : work;
        std::free(here);
        int status = -1;
        kv_test::run_arj(dir, home, arguments, &status);
        return status;
    }

    kv_test::scratch_dir scratch_root{"kvexec"};
    std::string root = scratch_root.path();
    std::string home, bin, work, records;
    char* saved_dir = nullptr;
    platform::headless_backend* screen = nullptr;
    std::optional<kv_test::scoped_environment> environment;
};

} // namespace exec_test
