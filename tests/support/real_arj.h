// The real arj run from a test through the shell, in a directory and with a
// HOME of the test's own (arj reads $HOME/.arj.cfg).
#pragma once
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace kv_test {

// arguments are shell words; returns what arj wrote on both outputs, its exit
// status in *status (-1 when it did not exit).
inline std::string run_arj(const std::string& workdir, const std::string& home,
                           const std::string& arguments, int* status = nullptr,
                           const std::string& program = "arj") {
    const std::string command =
        "cd '" + workdir + "' && HOME='" + home + "' " + program + " " + arguments + " 2>&1";
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (p == nullptr) {
        if (status != nullptr) *status = -1;
        return out;
    }
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0)
        out.append(buffer, n);
    const int rc = ::pclose(p);
    if (status != nullptr) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

} // namespace kv_test
