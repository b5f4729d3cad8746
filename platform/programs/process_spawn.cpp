// The swapping spawn: nothing is swapped on Linux; the child is looked up the
// DOS way, gets its words as a DOS child splits its command tail, and is waited for.
#include "platform/programs/dos_names.h"
#include "platform/programs/process.h"
#include "platform/programs/process_run.h"

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

std::string swap_path_setting;

} // namespace

bool shows_stored_names(const std::string& program) {
    std::string stem = program.substr(program.find_last_of("/\\:") + 1);
    stem = stem.substr(0, stem.find('.'));
    for (char& c : stem)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return stem == "ARJ" || stem == "REARJ" || stem == "ARJSORT";
}

void set_swap_path(const std::string& path) {
    swap_path_setting = path;
}

int swap_spawn(int mode, const std::string& program, const std::vector<std::string>& arguments) {
    if (mode != 0) {
        errno = EINVAL;
        return -1;
    }
    const std::optional<program_found> found = locate_program(program);
    if (!found) {
        errno = ENOENT;
        return -1;
    }
    std::vector<std::string> argv{found->path};
    argv.insert(argv.end(), found->words.begin(), found->words.end());
    for (std::string& word : split_command_tail(join_command_tail(arguments)))
        argv.push_back(std::move(word));
    return shows_stored_names(program) ? run_program_relayed(found->path, argv)
                                       : run_program(found->path, argv);
}

std::string signal_description(int signal_number) {
    const char* text = ::strsignal(signal_number);
    return text != nullptr ? text : "Unknown signal";
}

} // namespace platform
