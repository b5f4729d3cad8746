// The companion programs on Linux: a DOS name first, then the Linux program
// that does its work; started with their words as they are, since a Linux
// program gets file names, not a command tail.
#include "platform/files/files.h"
#include "platform/programs/environment.h"
#include "platform/programs/process.h"
#include "platform/programs/process_run.h"

#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// A path found relative to the current directory stays right after a change
// of directory.
std::string absolute(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    std::string directory = current_directory();
    if (directory.empty()) return path;
    if (directory.back() != '/') directory += '/';
    return directory + (path.rfind("./", 0) == 0 ? path.substr(2) : path);
}

// A Linux name along PATH alone, as a shell looks it up; an empty element
// (the current directory) is passed over.
std::optional<std::string> on_path(const std::string& name) {
    const std::string path = env_get("PATH").value_or("");
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        const std::string directory = path.substr(start, end - start);
        if (!directory.empty() && directory[0] == '/') {
            const std::string candidate = directory + (directory.back() == '/' ? "" : "/") + name;
            if (is_program_file(candidate)) return candidate;
        }
        start = end + 1;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> locate_companion(const std::string& dos_name,
                                            const std::vector<std::string>& linux_names) {
    if (std::optional<std::string> found = locate_program(dos_name)) return absolute(*found);
    for (const std::string& name : linux_names)
        if (std::optional<std::string> found = on_path(name)) return found;
    return std::nullopt;
}

std::optional<std::string> locate_beside_program(const std::string& name) {
    std::vector<char> buffer(4096);
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return std::nullopt;
    std::string self(buffer.data(), static_cast<std::size_t>(n));
    const std::string candidate = self.substr(0, self.rfind('/') + 1) + name;
    if (is_program_file(candidate)) return candidate;
    return std::nullopt;
}

int spawn_words(const std::string& path, const std::vector<std::string>& words) {
    std::vector<std::string> argv{path};
    argv.insert(argv.end(), words.begin(), words.end());
    return run_program(path, argv);
}

} // namespace platform
