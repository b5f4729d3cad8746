// Writes go through a buffer of 1 MB, so many small pieces cost few system
// calls; a piece larger than the buffer goes straight to the file.
#include "platform/replacement_file.h"

#include "platform/critical_error.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr std::size_t buffer_bytes = 1024 * 1024;

// Repeats after short writes and interruptions until all n bytes are out; on false, errno holds
// the reason and part of the data may be written.
bool write_all(int fd, const std::uint8_t* data, std::size_t n) {
    while (n > 0) {
        const ssize_t put = ::write(fd, data, n);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += put;
        n -= static_cast<std::size_t>(put);
    }
    return true;
}

// A link is replaced at its target, so the link itself stays.
std::string link_target(const std::string& path) {
    struct stat st;
    // A missing path or a dangling link comes back unchanged; the stat in create then reports the
    // error.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) return path;
    std::string target(real);
    std::free(real);
    return target;
}

} // namespace

replacement_file::~replacement_file() {
    discard();
}

// Keeps the first error, which then stops later writes and the commit. Always returns false, so
// callers can return its result directly.
bool replacement_file::fail(int error_number) {
    if (error_ == 0) error_ = error_number;
    note_file_failure(error_number);
    return false;
}

bool replacement_file::create(const std::string& path) {
    discard();
    error_ = 0;
    target_ = link_target(path);
    struct stat old;
    // The target must already exist as a regular file, since its owner and mode are copied to the
    // new one.
    if (::stat(target_.c_str(), &old) != 0) return fail(errno);
    if (!S_ISREG(old.st_mode)) return fail(EINVAL);
    const std::size_t slash = target_.rfind('/');
    // The temporary file sits in the target's own directory, because rename cannot cross file
    // systems: "dir/a" gives "dir/.kvsortXXXXXX".
    temp_ = (slash == std::string::npos ? std::string() : target_.substr(0, slash + 1)) +
            ".kvsortXXXXXX";
    fd_ = ::mkostemp(temp_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        temp_.clear();
        return fail(errno);
    }
    // The owner first: a change of owner may clear the set-id bits of the mode.
    if (::fchown(fd_, old.st_uid, old.st_gid) != 0)
        (void)::fchown(fd_, static_cast<uid_t>(-1), old.st_gid);
    if (::fchmod(fd_, old.st_mode & 07777) != 0) return fail(errno);
    return true;
}

void replacement_file::flush() {
    if (!buffer_.empty() && error_ == 0 && !write_all(fd_, buffer_.data(), buffer_.size()))
        fail(errno);
    // Emptied after a failure too; the capacity stays, so the buffer is reserved only once.
    buffer_.clear();
}

void replacement_file::write(const void* data, std::size_t n) {
    if (fd_ < 0 || error_ != 0) return;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (buffer_.capacity() == 0) buffer_.reserve(buffer_bytes);
    // What is buffered goes out first, so a piece written directly below keeps its place in the
    // file.
    if (buffer_.size() + n > buffer_bytes) flush();
    if (n >= buffer_bytes) {
        if (error_ == 0 && !write_all(fd_, bytes, n)) fail(errno);
        return;
    }
    buffer_.insert(buffer_.end(), bytes, bytes + n);
}

void replacement_file::write_runs(const byte_run* runs, std::size_t count) {
    if (fd_ < 0 || error_ != 0) return;
    // The runs bypass the buffer, so earlier bytes must reach the file before them.
    flush();
    constexpr std::size_t batch = 1024; // IOV_MAX on Linux
    iovec vectors[batch];
    while (count > 0 && error_ == 0) {
        const std::size_t n = count < batch ? count : batch;
        for (std::size_t i = 0; i < n; ++i)
            vectors[i] = {const_cast<void*>(runs[i].data), runs[i].size};
        iovec* v = vectors;
        std::size_t left = n;
        while (left > 0) {
            const ssize_t put = ::writev(fd_, v, static_cast<int>(left));
            if (put < 0) {
                if (errno == EINTR) continue;
                fail(errno);
                return;
            }
            // A short write: skip what went, go on from the middle of a run.
            auto done = static_cast<std::size_t>(put);
            // With runs of 10, 20 and 30 bytes and 25 written, the first is skipped and 15 remain,
            // so the second goes on at offset 15 with 5 bytes left. Empty runs are skipped here
            // too.
            while (left > 0 && done >= v->iov_len) {
                done -= v->iov_len;
                ++v;
                --left;
            }
            if (left > 0) {
                v->iov_base = static_cast<std::uint8_t*>(v->iov_base) + done;
                v->iov_len -= done;
            }
        }
        runs += n;
        count -= n;
    }
}

// Must come before commit, which refuses a file still open. The fsync puts the data on disk before
// the rename can give it the target's name.
bool replacement_file::finish() {
    if (fd_ < 0) return error_ == 0 ? fail(EBADF) : false;
    flush();
    if (error_ == 0 && ::fsync(fd_) != 0) fail(errno);
    if (::close(fd_) != 0) fail(errno);
    fd_ = -1;
    return error_ == 0;
}

bool replacement_file::commit() {
    if (fd_ >= 0 || temp_.empty() || error_ != 0) return error_ == 0 ? fail(EBADF) : false;
    // The rename replaces the target in one step; until then the old file is untouched. Clearing
    // the name afterwards leaves discard nothing to remove.
    if (::rename(temp_.c_str(), target_.c_str()) != 0) return fail(errno);
    temp_.clear();
    return true;
}

// Can be called in any state and repeatedly; error_ is kept, and only create resets it.
void replacement_file::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    buffer_.clear();
}

} // namespace platform
