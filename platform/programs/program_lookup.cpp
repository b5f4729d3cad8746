// The program lookup on Linux: PATH alone, never the current directory (an
// archive can leave an executable "arj" there); the DOS name in any case, then
// the Linux program that does its work. A lower-case stem ("edit", "list") is
// never tried: on Debian those names belong to unrelated programs.
#include "platform/files/files.h"
#include "platform/programs/dos_names.h"
#include "platform/programs/environment.h"
#include "platform/programs/process.h"
#include "platform/programs/process_run.h"

#include <algorithm>
#include <dirent.h>
#include <strings.h>

namespace platform {
namespace {

// A path found relative to the current directory stays right after a change
// of directory (the editor runs inside the work directory).
std::string absolute(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    std::string directory = current_directory();
    if (directory.empty()) return path;
    if (directory.back() != '/') directory += '/';
    return directory + (path.rfind("./", 0) == 0 ? path.substr(2) : path);
}

std::string in_directory(const std::string& directory, const std::string& name) {
    return directory + (directory.back() == '/' ? "" : "/") + name;
}

// The name in one directory as it stands, else in another case; of several
// such names the first in byte order, whatever the directory's own order.
std::optional<std::string> in_any_case(const std::string& directory, const std::string& name) {
    const std::string exact = in_directory(directory, name);
    if (is_program_file(exact)) return exact;
    DIR* listing = ::opendir(directory.c_str());
    if (listing == nullptr) return std::nullopt;
    std::vector<std::string> matches;
    while (const dirent* entry = ::readdir(listing))
        if (::strcasecmp(entry->d_name, name.c_str()) == 0) matches.emplace_back(entry->d_name);
    ::closedir(listing);
    std::sort(matches.begin(), matches.end());
    for (const std::string& match : matches)
        if (is_program_file(in_directory(directory, match))) return in_directory(directory, match);
    return std::nullopt;
}

// A name with a "/" is a path, used as given; any other is looked for in the
// directories of PATH.
std::optional<std::string> program_file(const std::string& name, bool any_case) {
    if (name.find('/') != std::string::npos) {
        if (is_program_file(name)) return absolute(name);
        return std::nullopt;
    }
    for (const std::string& directory : path_directories(env_get("PATH").value_or(""))) {
        if (any_case) {
            if (auto found = in_any_case(directory, name)) return found;
        } else if (is_program_file(in_directory(directory, name))) {
            return in_directory(directory, name);
        }
    }
    return std::nullopt;
}

// VISUAL, EDITOR and PAGER may hold a command ("vim -u NONE", "less -R"): its
// words split as a command tail, the first the program.
std::optional<program_found> from_variable(const std::string& variable) {
    std::vector<std::string> words = split_command_tail(env_get(variable.c_str()).value_or(""));
    if (words.empty() || words[0].empty()) return std::nullopt;
    const std::optional<std::string> path = program_file(words[0], false);
    if (!path) return std::nullopt;
    words.erase(words.begin());
    return program_found{*path, words};
}

std::optional<program_found> from_stand_in(const stand_in& candidate) {
    std::optional<std::string> path;
    switch (candidate.from) {
    case stand_in::source::variable:
        return from_variable(candidate.name);
    case stand_in::source::path:
        path = program_file(candidate.name, false);
        break;
    case stand_in::source::beside_program:
        path = locate_beside_program(candidate.name);
        break;
    }
    if (!path) return std::nullopt;
    return program_found{*path, {}};
}

} // namespace

std::optional<program_found> locate_program(const std::string& name) {
    const std::optional<std::string> given = without_drive(name);
    if (!given) return std::nullopt;
    if (const std::optional<std::string> path = program_file(*given, true))
        return program_found{*path, {}};
    if (given->find('/') != std::string::npos) return std::nullopt;
    for (const stand_in& candidate : linux_stand_ins(*given))
        if (std::optional<program_found> found = from_stand_in(candidate)) return found;
    return std::nullopt;
}

} // namespace platform
