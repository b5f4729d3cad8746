// A scratch world for running real child programs: a HOME of its own, a
// directory of recording stand-ins first on PATH, a work directory as the
// current one, the headless screen, and the children's standard output
// caught in a file.
#pragma once
#include "platform/headless.h"
#include "platform/video.h"
#include "state/session_state.h"
#include "state/temp_names.h"
#include "tests/support/files.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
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
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("KV_RECORDS", records.c_str(), 1);
        ::setenv("PATH", (bin + ":/usr/bin:/bin").c_str(), 1);
        // Nothing of the user's own: the editor, the pager and the XDG
        // directories are the test's to set.
        for (const char* name : {"ARJ_SW", "COMSPEC", "VISUAL", "EDITOR", "PAGER",
                                 "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
            ::unsetenv(name);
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

    // Runs the real arj directly, for making fixtures.
    int arj(const std::string& arguments) {
        const std::string command = "arj " + arguments + " >/dev/null 2>&1 </dev/null";
        return std::system(command.c_str());
    }

    kv_test::scratch_dir scratch_root{"kvexec"};
    std::string root = scratch_root.path();
    std::string home, bin, work, records;
    char* saved_dir = nullptr;
    platform::headless_backend* screen = nullptr;
};

} // namespace exec_test
