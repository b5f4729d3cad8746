// The companion programs on Linux: this project's own beside the running one,
// and started with their words as they are, since a Linux program gets file
// names, not a command tail.
#include "platform/programs/process.h"
#include "platform/programs/process_run.h"

#include <unistd.h>

namespace platform {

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

int spawn_words(const program_found& program, const std::vector<std::string>& words) {
    std::vector<std::string> all = program.words;
    all.insert(all.end(), words.begin(), words.end());
    return spawn_words(program.path, all);
}

} // namespace platform
