// The private temporary directory: "$TMPDIR/kv<uid>" (mode 0700, owned by the
// user, not a link), holding one slot directory per running instance. A slot
// "<n>" is owned while its lock file "<n>.lock" is flock'ed; the lock lives as
// long as the process, so the lowest free slot is either new or a crashed
// run's, whose leftovers the clean-up at start-up then removes.
#include "platform/critical_error.h"
#include "platform/files.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr int slot_limit = 1000;

struct temp_dir_state {
    bool prepared = false;
    std::string slot_path; // ends with "/"
    int lock_fd = -1;
};
temp_dir_state temp_dir;

std::string base_path() {
    std::string root = "/tmp";
    const char* tmpdir = std::getenv("TMPDIR");
    // A relative TMPDIR would move with the current directory.
    if (tmpdir != nullptr && tmpdir[0] == '/') root = tmpdir;
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    if (root == "/") root.clear();
    return root + "/kv" + std::to_string(::getuid());
}

// Makes or checks a directory of ours: a real directory (no link), owned by
// the user, mode 0700.
bool own_directory(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        note_file_failure(errno);
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        note_file_failure(errno);
        return false;
    }
    struct stat st;
    const bool ours = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
                      ((st.st_mode & 07777) == 0700 || ::fchmod(fd, 0700) == 0);
    ::close(fd);
    return ours;
}

// Takes slot n when no running instance holds its lock.
bool take_slot(const std::string& base, int n) {
    const std::string slot = base + "/" + std::to_string(n);
    const std::string lock = slot + ".lock";
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    if (!own_directory(slot)) {
        ::close(fd);
        return false;
    }
    temp_dir.lock_fd = fd;
    temp_dir.slot_path = slot + "/";
    return true;
}

} // namespace

bool prepare_temp_dir() {
    if (temp_dir.prepared) return true;
    const std::string base = base_path();
    if (!own_directory(base)) return false;
    for (int n = 0; n < slot_limit; ++n) {
        if (take_slot(base, n)) {
            temp_dir.prepared = true;
            return true;
        }
    }
    return false;
}

// An empty text when the private directory cannot be had: every file call on
// it then fails instead of writing somewhere shared.
std::string temp_name(const char* name) {
    if (!prepare_temp_dir()) return std::string();
    return temp_dir.slot_path + name;
}

} // namespace platform
