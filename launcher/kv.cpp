// The launcher: without arguments it becomes KIVOTAL, with arguments ARJ,
// handing them on. It writes nothing; exit code 255 when neither can start.
// It stands alone, so it carries its own small program lookup.
#include <string>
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

// "KIVOTAL.EXE" -> "kivotal": the name a Linux installation gives the program.
std::string lower_without_extension(const std::string& name) {
    std::string lowered = name;
    const std::size_t dot = lowered.rfind('.');
    if (dot != std::string::npos && dot > 0) lowered.erase(dot);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lowered;
}

// The current directory first, then each directory of PATH; the name as given,
// then in lower case without its extension.
std::string find_program(const std::string& name) {
    const char* path_variable = ::getenv("PATH");
    const std::string path = path_variable != nullptr ? path_variable : "";
    for (const std::string& variant : {name, lower_without_extension(name)}) {
        if (is_program_file(variant)) return variant;
        std::size_t start = 0;
        while (start <= path.size()) {
            std::size_t end = path.find(':', start);
            if (end == std::string::npos) end = path.size();
            if (end > start) {
                std::string directory = path.substr(start, end - start);
                if (directory.back() != '/') directory += '/';
                if (is_program_file(directory + variant)) return directory + variant;
            }
            start = end + 1;
        }
    }
    return {};
}

[[noreturn]] void become(const std::string& name, const std::vector<std::string>& arguments) {
    const std::string program = find_program(name);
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
        become("ARJ.EXE", words);
    }
    become("KIVOTAL.EXE", {});
}
