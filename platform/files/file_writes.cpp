/*
 * Pushes a whole buffer through write, and finds the path a replacement must land on when the name
 * is a link.
 */
#include "platform/files/file_writes.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool write_all(int fd, const void* data, std::size_t n) {
    const char* at = static_cast<const char*>(data);
    while (n > 0) {
        const ssize_t put = ::write(fd, at, n);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        at += put;
        n -= static_cast<std::size_t>(put);
    }
    return true;
}

// A missing path or a link whose target cannot be resolved comes back unchanged, so the caller
// then works on the name itself.
std::string replaced_path(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) return path;
    std::string target(real);
    std::free(real);
    return target;
}

} // namespace platform
