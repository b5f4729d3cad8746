// The launcher: without arguments it becomes KIVOTAL, with arguments ARJ,
// handing them on. It writes nothing; exit code 255 when neither can start.
// It stands alone, so it carries its own small program lookup.
#include <algorithm>
#include <dirent.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int replacement_failed = 255;

bool is_program_file(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// The absolute directories of PATH: an empty element, "." or any relative one
// would name the current directory, where an archive can have left a program.
std::vector<std::string> path_directories() {
    const char* path_variable = ::getenv("PATH");
    const std::string path = path_variable != nullptr ? path_variable : "";
    std::vector<std::string> directories;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        if (end > start && path[start] == '/') {
            std::string directory = path.substr(start, end - start);
            if (directory.back() != '/') directory += '/';
            directories.push_back(directory);
        }
        start = end + 1;
    }
    return directories;
}

// The DOS name in a directory in any case; of several, the first in byte order.
std::string in_any_case(const std::string& directory, const std::string& name) {
    if (is_program_file(directory + name)) return directory + name;
    std::vector<std::string> matches;
    if (DIR* listing = ::opendir(directory.c_str())) {
        while (const dirent* entry = ::readdir(listing))
            if (::strcasecmp(entry->d_name, name.c_str()) == 0) matches.emplace_back(entry->d_name);
        ::closedir(listing);
    }
    std::sort(matches.begin(), matches.end());
    for (const std::string& match : matches)
        if (is_program_file(directory + match)) return directory + match;
    return {};
}

// "kivotal" beside this launcher: the one installed with it.
std::string beside_launcher(const std::string& name) {
    std::vector<char> buffer(4096);
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return {};
    const std::string self(buffer.data(), static_cast<std::size_t>(n));
    const std::string candidate = self.substr(0, self.rfind('/') + 1) + name;
    return is_program_file(candidate) ? candidate : std::string();
}

// Along PATH alone, never in the current directory: the DOS name in any case
// (a user's own ARJ.EXE), then the Linux program of that name, "arj" or
// "kivotal", the latter beside the launcher first.
std::string find_program(const std::string& dos_name, const std::string& linux_name,
                         bool beside_first) {
    for (const std::string& directory : path_directories()) {
        const std::string found = in_any_case(directory, dos_name);
        if (!found.empty()) return found;
    }
    if (beside_first) {
        const std::string found = beside_launcher(linux_name);
        if (!found.empty()) return found;
    }
    for (const std::string& directory : path_directories())
        if (is_program_file(directory + linux_name)) return directory + linux_name;
    return {};
}

[[noreturn]] void become(const std::string& program, const std::vector<std::string>& arguments) {
    if (!program.empty()) {
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
    }
    ::_exit(replacement_failed);
}

} // namespace

int main(int argc, char** argv) {
    // The arguments arrive as the shell split them and go on as those words;
    // one that is empty or all blanks gives no word, as in a command tail.
    if (argc > 1) {
        std::vector<std::string> words;
        for (int i = 1; i < argc; ++i)
            if (std::string(argv[i]).find_first_not_of(" \t") != std::string::npos)
                words.emplace_back(argv[i]);
        become(find_program("ARJ.EXE", "arj", false), words);
    }
    become(find_program("KIVOTAL.EXE", "kivotal", true), {});
}
