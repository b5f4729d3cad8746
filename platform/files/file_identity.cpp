// File identity: the device and inode, else the resolved path.
#include "platform/files/file_identity.h"

#include <cstdlib>
#include <sys/stat.h>

namespace platform {

std::string resolved_path(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // A slash at index 0 means the root itself; the substr would give an empty directory for "/x".
    const std::string directory =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    char* real = ::realpath(directory.c_str(), nullptr);
    if (real == nullptr) return path;
    std::string result = real;
    std::free(real);
    // The path named the directory itself: "/usr/" and "/usr/." both give "/usr".
    if (last.empty() || last == ".") return result;
    if (result != "/") result += '/';
    return result + last;
}

bool same_file(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    // Reached when stat fails for either name, so two spellings of a file not yet created still
    // match, if their directories resolve alike.
    return resolved_path(a) == resolved_path(b);
}

} // namespace platform
