// An empty file maps to no bytes at all (mmap refuses a length of 0). The
// pages are mapped at once: every byte is read anyway, and one call costs
// less than a fault for each page.
#include "platform/sort_files/mapped_file.h"

#include "platform/files/critical_error.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

mapped_file::~mapped_file() {
    close();
}

bool mapped_file::open(const std::string& path) {
    close();
    error_ = 0;
    // Opened without waiting: a FIFO without a writer must not hold the program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error_ = errno;
        note_file_failure(error_);
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        error_ = errno;
    } else if (!S_ISREG(st.st_mode)) {
        error_ = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    } else if (st.st_size > 0) {
        void* at = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ,
                          MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (at == MAP_FAILED) {
            error_ = errno;
        } else {
            (void)::madvise(at, static_cast<std::size_t>(st.st_size), MADV_SEQUENTIAL);
            data_ = static_cast<const std::uint8_t*>(at);
            size_ = static_cast<std::size_t>(st.st_size);
        }
    }
    ::close(fd);
    if (error_ != 0) note_file_failure(error_);
    return error_ == 0;
}

void mapped_file::close() {
    if (data_ != nullptr) ::munmap(const_cast<std::uint8_t*>(data_), size_);
    data_ = nullptr;
    size_ = 0;
}

} // namespace platform
