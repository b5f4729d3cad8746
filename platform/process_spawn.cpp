// The swapping spawn: nothing is swapped on Linux; the child is looked up the
// DOS way, gets its words as a DOS child splits its command tail, and is waited for.
#include "platform/dos_names.h"
#include "platform/process.h"
#include "platform/process_run.h"

#include <cerrno>
#include <cstring>

namespace platform {

namespace {
std::string swap_path_setting;
} // namespace

void set_swap_path(const std::string& path) {
    swap_path_setting = path;
}

int swap_spawn(int mode, const std::string& program, const std::vector<std::string>& arguments) {
    if (mode != 0) {
        errno = EINVAL;
        return -1;
    }
    const std::optional<std::string> path = locate_program(program);
    if (!path) {
        errno = ENOENT;
        return -1;
    }
    std::vector<std::string> argv{*path};
    for (std::string& word : split_command_tail(join_command_tail(arguments)))
        argv.push_back(std::move(word));
    return run_program(*path, argv);
}

std::string signal_description(int signal_number) {
    const char* text = ::strsignal(signal_number);
    return text != nullptr ? text : "Unknown signal";
}

} // namespace platform
