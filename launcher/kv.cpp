// The launcher: without arguments it becomes KIVOTAL, with arguments ARJ,
// handing them on. It writes nothing; exit code 255 when neither can start.
// It stands alone, so it carries its own small program lookup.
//
// It is the first thing of every start, so it uses the C library alone: no
// C++ run-time to load and relocate before KIVOTAL loads its own.
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int replacement_failed = 255;

// A path the launcher builds; a longer one cannot name a program anyway.
struct path_text {
    char text[PATH_MAX];
};

bool is_program_file(const char* path) {
    struct stat st {};
    return ::stat(path, &st) == 0 && S_ISREG(st.st_mode) && ::access(path, X_OK) == 0;
}

// directory + name into out; false when it does not fit.
bool joined(path_text& out, const char* directory, std::size_t directory_length, const char* name) {
    const std::size_t name_length = std::strlen(name);
    const bool slash = directory_length > 0 && directory[directory_length - 1] != '/';
    if (directory_length + slash + name_length + 1 > sizeof out.text) return false;
    std::memcpy(out.text, directory, directory_length);
    if (slash) out.text[directory_length] = '/';
    std::memcpy(out.text + directory_length + slash, name, name_length + 1);
    return true;
}

// The absolute directories of PATH, one at a time: an empty element, "." or
// any relative one would name the current directory, where an archive can
// have left a program.
class path_directories {
  public:
    path_directories() {
        const char* variable = ::getenv("PATH");
        next_ = variable != nullptr ? variable : "";
    }
    // The next absolute directory as [*start, *start + *length); false at the end.
    bool next(const char** start, std::size_t* length) {
        while (next_ != nullptr) {
            const char* begin = next_;
            const char* colon = std::strchr(begin, ':');
            const std::size_t size =
                colon != nullptr ? static_cast<std::size_t>(colon - begin) : std::strlen(begin);
            next_ = colon != nullptr ? colon + 1 : nullptr;
            if (size > 0 && begin[0] == '/') {
                *start = begin;
                *length = size;
                return true;
            }
        }
        return false;
    }

  private:
    const char* next_;
};

// The directories already read whole for a name in any case: PATH often
// names one twice (/bin and /usr/bin are one directory on a merged system),
// and a directory without the name then is without it the second time.
class directories_read {
  public:
    bool seen(const struct stat& st) const {
        for (int i = 0; i < count_; ++i)
            if (seen_[i].dev == st.st_dev && seen_[i].ino == st.st_ino) return true;
        return false;
    }
    void add(const struct stat& st) {
        if (count_ < capacity) seen_[count_++] = {st.st_dev, st.st_ino};
    }

  private:
    static constexpr int capacity = 64;
    struct identity {
        dev_t dev;
        ino_t ino;
    };
    identity seen_[capacity];
    int count_ = 0;
};

// The DOS name in a directory in any case; of several, the first in byte
// order that is a program.
bool in_any_case(path_text& found, const char* directory, std::size_t length, const char* name,
                 directories_read& read) {
    if (joined(found, directory, length, name) && is_program_file(found.text)) return true;
    path_text listed;
    if (!joined(listed, directory, length, "")) return false;
    struct stat st {};
    if (::stat(listed.text, &st) != 0 || read.seen(st)) return false;
    read.add(st);
    DIR* listing = ::opendir(listed.text);
    if (listing == nullptr) return false;
    const std::size_t name_length = std::strlen(name);
    bool any = false;
    path_text candidate;
    while (const dirent* entry = ::readdir(listing)) {
        if (std::strlen(entry->d_name) != name_length || ::strcasecmp(entry->d_name, name) != 0)
            continue;
        // Once one is found, found ends in its name, of the same length.
        if (any &&
            std::strcmp(entry->d_name, found.text + std::strlen(found.text) - name_length) >= 0)
            continue;
        if (joined(candidate, directory, length, entry->d_name) &&
            is_program_file(candidate.text)) {
            found = candidate;
            any = true;
        }
    }
    ::closedir(listing);
    return any;
}

// "kivotal" beside this launcher: the one installed with it.
bool beside_launcher(path_text& found, const char* name) {
    path_text self;
    const ssize_t n = ::readlink("/proc/self/exe", self.text, sizeof self.text - 1);
    if (n <= 0) return false;
    self.text[n] = '\0';
    const char* slash = std::strrchr(self.text, '/');
    const std::size_t directory_length =
        slash != nullptr ? static_cast<std::size_t>(slash - self.text + 1) : 0;
    return joined(found, self.text, directory_length, name) && is_program_file(found.text);
}

// Along PATH alone, never in the current directory: the DOS name in any case
// (a user's own ARJ.EXE), then the Linux program of that name, "arj" or
// "kivotal", the latter beside the launcher first.
bool find_program(path_text& found, const char* dos_name, const char* linux_name,
                  bool beside_first) {
    directories_read read;
    const char* directory = nullptr;
    std::size_t length = 0;
    for (path_directories path; path.next(&directory, &length);)
        if (in_any_case(found, directory, length, dos_name, read)) return true;
    if (beside_first && beside_launcher(found, linux_name)) return true;
    for (path_directories path; path.next(&directory, &length);)
        if (joined(found, directory, length, linux_name) && is_program_file(found.text))
            return true;
    return false;
}

// Becomes the program with argv[1..] as its words; argv is the launcher's own.
[[noreturn]] void become(const char* dos_name, const char* linux_name, bool beside_first,
                         char** argv) {
    path_text program;
    if (find_program(program, dos_name, linux_name, beside_first)) {
        argv[0] = program.text;
        ::execv(program.text, argv);
    }
    ::_exit(replacement_failed);
}

} // namespace

int main(int argc, char** argv) {
    // The arguments arrive as the shell split them and go on as those words;
    // one that is empty or all blanks gives no word, as in a command tail.
    if (argc > 1) {
        int kept = 1;
        for (int i = 1; i < argc; ++i)
            if (argv[i][std::strspn(argv[i], " \t")] != '\0') argv[kept++] = argv[i];
        argv[kept] = nullptr;
        become("ARJ.EXE", "arj", false, argv);
    }
    char* no_words[] = {nullptr, nullptr};
    become("KIVOTAL.EXE", "kivotal", true, no_words);
}
