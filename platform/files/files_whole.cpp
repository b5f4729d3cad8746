// Whole small files: read with a limit, replaced through a new file beside
// the old one, or appended one line at a time.
#include "platform/files/critical_error.h"
#include "platform/files/file_writes.h"
#include "platform/files/files.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// The mode a new file gets: the old file's, else what creat would give.
mode_t new_mode(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

bool read_whole_file(const std::string& path, std::string& out, std::size_t limit) {
    out.clear();
    // Opened without waiting, so a FIFO without a writer reads as empty.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        note_file_failure(errno);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    bool ok = true;
    char chunk[16384];
    while (out.size() < limit) {
        const std::size_t want = std::min(sizeof chunk, limit - out.size());
        const ssize_t got = ::read(fd, chunk, want);
        if (got < 0) {
            if (errno == EINTR) continue;
            note_file_failure(errno);
            ok = false;
            break;
        }
        if (got == 0) break;
        out.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return ok;
}

bool replace_file(const std::string& path, const std::string& bytes) {
    const std::string target = replaced_path(path);
    // A device or other special file is written in place, never renamed over:
    // the node itself must stay.
    struct stat existing;
    if (::stat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0) {
            note_file_failure(errno);
            return false;
        }
        const bool ok = write_all(fd, bytes.data(), bytes.size());
        const int write_errno = errno;
        const bool closed = ::close(fd) == 0;
        if (!ok || !closed) note_file_failure(ok ? errno : write_errno);
        return ok && closed;
    }
    const std::size_t slash = target.rfind('/');
    const std::string directory =
        slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string temp = directory + ".kvXXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        note_file_failure(errno);
        return false;
    }
    const bool ok = ::fchmod(fd, new_mode(target)) == 0 &&
                    write_all(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    const int write_errno = errno;
    const bool closed = ::close(fd) == 0;
    if (!ok || !closed || ::rename(temp.c_str(), target.c_str()) != 0) {
        const int e = ok && closed ? errno : write_errno;
        ::unlink(temp.c_str());
        note_file_failure(e);
        return false;
    }
    return true;
}

bool append_line(const std::string& path, const std::string& line) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        note_file_failure(errno);
        return false;
    }
    // A line that cannot be written whole is taken back, so no half line stays.
    struct stat before;
    const bool sized = ::fstat(fd, &before) == 0;
    std::string text = line;
    text.push_back('\n');
    const bool ok = write_all(fd, text.data(), text.size());
    const int write_errno = errno;
    if (!ok && sized) (void)::ftruncate(fd, before.st_size);
    const bool closed = ::close(fd) == 0;
    if (!ok || !closed) {
        note_file_failure(ok ? errno : write_errno);
        return false;
    }
    return true;
}

} // namespace platform
