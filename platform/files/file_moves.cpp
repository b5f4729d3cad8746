// Moving a file to a new name, by rename where it can, else by copy.
#include "platform/files/file_moves.h"

#include "platform/files/file_writes.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// A copy under a name that must be new, synced; nothing of it is left on a failure.
move_result copy_whole(const std::string& from, const std::string& to, mode_t mode) {
    const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return move_result::failed;
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return error == EEXIST ? move_result::exists : move_result::failed;
    }
    bool good = true;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) good = false;
        if (n <= 0) break;
        if (!write_all(out, buffer, static_cast<std::size_t>(n))) {
            good = false;
            break;
        }
    }
    ::close(in);
    good = ::fsync(out) == 0 && good;
    good = ::close(out) == 0 && good;
    if (!good) {
        ::unlink(to.c_str());
        return move_result::failed;
    }
    return move_result::moved;
}

move_result copy_to_new_name(const std::string& from, const std::string& to) {
    const move_result copied = copy_whole(from, to, 0600);
    if (copied == move_result::moved) ::unlink(from.c_str());
    return copied;
}

} // namespace

bool copy_to_new_file(const std::string& from, const std::string& to) {
    struct stat st {};
    if (::stat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (copy_whole(from, to, 0600) != move_result::moved) return false;
    // The mode only once the copy is whole, so no one else reads it half made.
    if (::chmod(to.c_str(), st.st_mode & 07777) == 0) return true;
    ::unlink(to.c_str());
    return false;
}

bool rename_over(const std::string& from, const std::string& to) {
    // Synced first: the rename must never put a file not yet on the disk over the old one.
    const int fd = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced && ::rename(from.c_str(), replaced_path(to).c_str()) == 0;
}

move_result move_to_new_name(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        ::chmod(to.c_str(), 0600);
        return move_result::moved;
    }
    if (errno == EEXIST) return move_result::exists;
    // Another file system, or one that cannot rename without replacing.
    if (errno == EXDEV || errno == EINVAL || errno == ENOSYS) return copy_to_new_name(from, to);
    return move_result::failed;
}

} // namespace platform
