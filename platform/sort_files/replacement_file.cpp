#include "platform/sort_files/replacement_file.h"

#include "platform/files/critical_error.h"
#include "platform/files/file_writes.h"
#include "platform/sort_files/removed_on_signal.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

replacement_file::~replacement_file() {
    discard();
}

bool replacement_file::fail(int error_number) {
    if (error_ == 0) error_ = error_number;
    note_file_failure(error_number);
    return false;
}

bool replacement_file::create(const std::string& path) {
    discard();
    error_ = 0;
    target_ = replaced_path(path);
    struct stat old;
    if (::stat(target_.c_str(), &old) != 0) return fail(errno);
    if (!S_ISREG(old.st_mode)) return fail(EINVAL);
    const std::size_t slash = target_.rfind('/');
    temp_ = (slash == std::string::npos ? std::string() : target_.substr(0, slash + 1)) +
            ".kvsortXXXXXX";
    fd_ = ::mkostemp(temp_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        temp_.clear();
        return fail(errno);
    }
    remove_on_signal(temp_); // Ctrl-C while it is written leaves nothing beside the old file
    // The owner first: a change of owner may clear the set-id bits of the mode.
    if (::fchown(fd_, old.st_uid, old.st_gid) != 0)
        (void)::fchown(fd_, static_cast<uid_t>(-1), old.st_gid);
    if (::fchmod(fd_, old.st_mode & 07777) != 0) return fail(errno);
    return true;
}

int replacement_file::write_at(std::uint64_t offset, const void* data, std::size_t n) const {
    if (fd_ < 0) return EBADF;
    const auto* at = static_cast<const std::uint8_t*>(data);
    while (n > 0) {
        const ssize_t put = ::pwrite(fd_, at, n, static_cast<off_t>(offset));
        if (put < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (put == 0) return EIO;
        at += put;
        offset += static_cast<std::uint64_t>(put);
        n -= static_cast<std::size_t>(put);
    }
    return 0;
}

int replacement_file::read_at(std::uint64_t offset, void* into, std::size_t n) const {
    if (fd_ < 0) return EBADF;
    auto* at = static_cast<std::uint8_t*>(into);
    while (n > 0) {
        const ssize_t got = ::pread(fd_, at, n, static_cast<off_t>(offset));
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (got == 0) return EIO; // shorter than what was written
        at += got;
        offset += static_cast<std::uint64_t>(got);
        n -= static_cast<std::size_t>(got);
    }
    return 0;
}

int replacement_file::size_now(std::uint64_t& size) const {
    struct stat st;
    if (fd_ < 0) return EBADF;
    if (::fstat(fd_, &st) != 0) return errno;
    size = static_cast<std::uint64_t>(st.st_size);
    return 0;
}

void replacement_file::start_writeback(std::uint64_t offset, std::size_t n) const {
    // Only a hint: the sync in finish reports what fails.
    if (fd_ >= 0)
        (void)::sync_file_range(fd_, static_cast<off_t>(offset), static_cast<off_t>(n),
                                SYNC_FILE_RANGE_WRITE);
}

bool replacement_file::finish() {
    if (fd_ < 0) return error_ == 0 ? fail(EBADF) : false;
    if (error_ == 0 && ::fsync(fd_) != 0) fail(errno);
    if (::close(fd_) != 0) fail(errno);
    fd_ = -1;
    return error_ == 0;
}

bool replacement_file::commit() {
    if (fd_ >= 0 || temp_.empty() || error_ != 0) return error_ == 0 ? fail(EBADF) : false;
    if (::rename(temp_.c_str(), target_.c_str()) != 0) return fail(errno);
    keep_on_signal();
    temp_.clear();
    return true;
}

void replacement_file::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) {
        keep_on_signal();
        ::unlink(temp_.c_str());
    }
    temp_.clear();
}

} // namespace platform
