// A buffered binary input file with 64-bit positions: seek only moves the
// position; the next read refills the buffer there when it must.
#include "platform/files/critical_error.h"
#include "platform/files/files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr std::size_t buffer_bytes = 64 * 1024;

// One pread, retried on EINTR; -1 on failure.
ssize_t read_at(int fd, void* destination, std::size_t n, std::uint64_t position) {
    for (;;) {
        const ssize_t got = ::pread(fd, destination, n, static_cast<off_t>(position));
        if (got >= 0 || errno != EINTR) return got;
    }
}

} // namespace

binary_file::~binary_file() {
    close();
}

bool binary_file::open_read(const std::string& path) {
    close();
    failed_ = false;
    // Opened without waiting: a FIFO without a writer must not hold the
    // program; reads then wait as usual.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        note_file_failure(errno);
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        note_file_failure(errno);
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    size_ = S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0;
    position_ = 0;
    buffer_.resize(buffer_bytes);
    buffer_start_ = 0;
    buffer_length_ = 0;
    return true;
}

void binary_file::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    position_ = 0;
    size_ = 0;
    buffer_start_ = 0;
    buffer_length_ = 0;
}

std::size_t binary_file::read(void* destination, std::size_t n) {
    if (fd_ < 0) return 0;
    auto* out = static_cast<std::uint8_t*>(destination);
    std::size_t done = 0;
    while (done < n) {
        if (position_ >= buffer_start_ && position_ < buffer_start_ + buffer_length_) {
            const std::size_t offset = static_cast<std::size_t>(position_ - buffer_start_);
            const std::size_t take = std::min(n - done, buffer_length_ - offset);
            std::memcpy(out + done, buffer_.data() + offset, take);
            done += take;
            position_ += take;
            continue;
        }
        // A large remainder goes straight to the caller, past the buffer.
        const bool direct = n - done >= buffer_.size();
        const ssize_t got = direct ? read_at(fd_, out + done, n - done, position_)
                                   : read_at(fd_, buffer_.data(), buffer_.size(), position_);
        if (got < 0) {
            note_file_failure(errno);
            failed_ = true;
            buffer_length_ = 0;
            break;
        }
        if (got == 0) break;
        if (direct) {
            done += static_cast<std::size_t>(got);
            position_ += static_cast<std::uint64_t>(got);
        } else {
            buffer_start_ = position_;
            buffer_length_ = static_cast<std::size_t>(got);
        }
    }
    return done;
}

bool binary_file::seek(std::uint64_t position) {
    if (fd_ < 0) return false;
    position_ = position;
    return true;
}

} // namespace platform
