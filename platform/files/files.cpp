// Drives, directories and names on the native file tree: one drive C: of
// three logical drives, holding the whole tree.
#include "platform/files/files.h"
#include "platform/files/critical_error.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

constexpr int drive_c = 3;
constexpr int logical_drives = 3;

bool noted(bool ok) {
    if (!ok) note_file_failure(errno);
    return ok;
}

} // namespace

int current_drive() {
    return drive_c;
}

// Every drive but C: is missing, so the selection never changes anything.
int select_drive(int) {
    return logical_drives;
}

bool drive_exists(int drive) {
    return drive == drive_c;
}

// An empty text when the directory has no name any more (removed while current).
std::string current_directory() {
    std::vector<char> buffer(4096);
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size()) != nullptr) return std::string(buffer.data());
        if (errno != ERANGE) {
            note_file_failure(errno);
            return std::string();
        }
        buffer.resize(buffer.size() * 2);
    }
}

bool change_directory(const std::string& path) {
    return noted(::chdir(path.c_str()) == 0);
}

bool make_directory(const std::string& path) {
    return noted(::mkdir(path.c_str(), 0777) == 0);
}

bool remove_directory(const std::string& path) {
    return noted(::rmdir(path.c_str()) == 0);
}

bool file_exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool directory_exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool delete_file(const std::string& path) {
    return noted(::unlink(path.c_str()) == 0);
}

} // namespace platform
