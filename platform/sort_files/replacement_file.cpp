#include "platform/sort_files/replacement_file.h"

#include "platform/files/critical_error.h"
#include "platform/files/file_writes.h"
#include "platform/sort_files/removed_on_signal.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/random.h>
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

namespace {

constexpr const char* temp_prefix = ".kvsort";
constexpr std::size_t temp_suffix = 6; // as mkostemp makes them

bool is_temp_name(const std::string& name) {
    return name.size() == std::char_traits<char>::length(temp_prefix) + temp_suffix &&
           name.compare(0, std::char_traits<char>::length(temp_prefix), temp_prefix) == 0;
}

// A named new file of a replacement that ended without removing it (killed,
// or written before the file was locked) is locked by no one.
void remove_dead_leftovers(const std::string& directory) {
    DIR* listing = ::opendir(directory.empty() ? "." : directory.c_str());
    if (listing == nullptr) return;
    while (const dirent* entry = ::readdir(listing)) {
        if (!is_temp_name(entry->d_name)) continue;
        const std::string path = directory + entry->d_name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.c_str());
        ::close(fd);
    }
    ::closedir(listing);
}

} // namespace

bool replacement_file::create(const std::string& path) {
    discard();
    error_ = 0;
    target_ = replaced_path(path);
    struct stat old;
    if (::stat(target_.c_str(), &old) != 0) return fail(errno);
    if (!S_ISREG(old.st_mode)) return fail(EINVAL);
    const std::size_t slash = target_.rfind('/');
    const std::string directory =
        slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
    remove_dead_leftovers(directory);
    fd_ = ::open(directory.empty() ? "." : directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    unnamed_ = fd_ >= 0;
    // EOPNOTSUPP, EISDIR, EINVAL and the like: a named file where none can be unnamed.
    if (!unnamed_ && !create_named(directory)) return false;
    // The lock goes with the file: a named one, now or once linked, is seen as alive.
    (void)::flock(fd_, LOCK_EX | LOCK_NB);
    // The owner first: a change of owner may clear the set-id bits of the mode.
    if (::fchown(fd_, old.st_uid, old.st_gid) != 0)
        (void)::fchown(fd_, static_cast<uid_t>(-1), old.st_gid);
    if (::fchmod(fd_, old.st_mode & 07777) != 0) return fail(errno);
    return true;
}

bool replacement_file::create_named(const std::string& directory) {
    temp_ = directory + temp_prefix + "XXXXXX";
    fd_ = ::mkostemp(temp_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        temp_.clear();
        return fail(errno);
    }
    remove_on_signal(temp_); // Ctrl-C while it is written leaves nothing beside the old file
    return true;
}

namespace {

// A fresh name of the temporary pattern: six letters and digits, as mkostemp
// makes them, from the system's random bytes.
std::string random_temp_name(const std::string& directory) {
    static constexpr char letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[temp_suffix];
    if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        // No random bytes yet (early boot): the process and the clock, mixed.
        std::uint64_t mix = static_cast<std::uint64_t>(::getpid()) * 0x9E3779B97F4A7C15u ^
                            static_cast<std::uint64_t>(std::clock()) ^
                            reinterpret_cast<std::uintptr_t>(&mix);
        for (unsigned char& b : bytes) {
            mix = mix * 6364136223846793005u + 1442695040888963407u;
            b = static_cast<unsigned char>(mix >> 56);
        }
    }
    std::string name = directory + temp_prefix;
    for (const unsigned char b : bytes)
        name += letters[b % (sizeof letters - 1)];
    return name;
}

} // namespace

// A name beside the old file for the synced unnamed one, for the moment
// before the rename. linkat makes the name only where none is, so a name
// taken meanwhile is met as EEXIST, and another is tried.
bool replacement_file::link_unnamed() {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    const std::size_t slash = target_.rfind('/');
    const std::string directory =
        slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = random_temp_name(directory);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temp_ = name;
            remove_on_signal(temp_);
            unnamed_ = false;
            return true;
        }
        if (errno != EEXIST) return fail(errno);
    }
    return fail(EEXIST);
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
    return error_ == 0;
}

bool replacement_file::commit() {
    if (fd_ < 0 || error_ != 0) return error_ == 0 ? fail(EBADF) : false;
    if (unnamed_ && !link_unnamed()) return false;
    if (temp_.empty()) return fail(EBADF);
    if (::rename(temp_.c_str(), target_.c_str()) != 0) return fail(errno);
    keep_on_signal();
    temp_.clear();
    // Closed only now: until the rename the lock said the named file was alive.
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) return fail(errno);
    return true;
}

void replacement_file::discard() {
    if (!temp_.empty()) {
        keep_on_signal();
        ::unlink(temp_.c_str());
    }
    temp_.clear();
    // An unnamed file goes with its last descriptor.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    unnamed_ = false;
}

} // namespace platform
