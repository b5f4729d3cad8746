// Path locks: "<user dir>/lock-<hash of the path>", flock'ed while held and
// removed by the holder before it lets go. A waiter that then gets the lock on
// the removed file sees that the name no longer leads to it and opens afresh.
#include "platform/files/path_lock.h"

#include "platform/files/file_identity.h"
#include "platform/files/files.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// FNV-1a: a short file name for a path of any length. Two paths sharing one
// would only wait for each other.
std::string hashed(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    static const char digits[] = "0123456789abcdef";
    std::string name;
    for (int shift = 60; shift >= 0; shift -= 4)
        name += digits[(hash >> shift) & 0xF];
    return name;
}

bool still_named(int fd, const std::string& file) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(file.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

} // namespace

path_lock::path_lock(const std::string& path) : key_(resolved_path(path)) {}

path_lock::~path_lock() {
    release();
}

lock_result path_lock::try_take() {
    if (fd_ >= 0) return lock_result::taken;
    const std::string directory = user_temp_dir();
    if (directory.empty()) return lock_result::unavailable;
    const std::string file = directory + "/lock-" + hashed(key_);
    // A few rounds: each lost one means a holder let go just now.
    for (int round = 0; round < 8; ++round) {
        // Not inherited: a child still holding it would keep the lock after release.
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return lock_result::unavailable;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            return error == EWOULDBLOCK ? lock_result::busy : lock_result::unavailable;
        }
        if (still_named(fd, file)) {
            fd_ = fd;
            file_ = file;
            return lock_result::taken;
        }
        ::close(fd);
    }
    return lock_result::busy;
}

void path_lock::release() {
    if (fd_ < 0) return;
    // Removed while still held, so no one takes the lock on a name that goes.
    ::unlink(file_.c_str());
    ::close(fd_);
    fd_ = -1;
}

} // namespace platform
