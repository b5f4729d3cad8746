// The private temporary directory: "$TMPDIR/kv<uid>" (mode 0700, owned by the
// user, not a link), holding one slot directory per running instance. A slot
// "<n>" is owned while its lock file "<n>.lock" is flock'ed; the lock lives as
// long as the process, so the lowest free slot is either new or a crashed
// run's, whose leftovers the clean-up at start-up then removes.
#include "platform/files/critical_error.h"
#include "platform/files/files.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr int slot_limit = 1000;

// Which directory a path named when the slot was taken.
struct directory_identity {
    dev_t device = 0;
    ino_t inode = 0;
};

struct temp_dir_state {
    bool prepared = false;
    bool lost = false; // a slot went away and none has been taken since
    std::string base_path;
    std::string slot_path; // ends with "/"
    int lock_fd = -1;
    directory_identity base, slot;
    bool slot_made = false; // the last prepare_temp_dir made the slot's directory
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
// the user, mode 0700. made tells whether this call made it.
bool own_directory(const std::string& path, bool& made) {
    made = ::mkdir(path.c_str(), 0700) == 0;
    if (!made && errno != EEXIST) {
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

// The directory at path itself (no link), as it is now.
bool identify(const std::string& path, directory_identity& id) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    id = {st.st_dev, st.st_ino};
    return true;
}

bool same(const directory_identity& a, const directory_identity& b) {
    return a.device == b.device && a.inode == b.inode;
}

// False when the private directory or the slot was removed or replaced since
// the slot was taken (by a clean-up, another instance or someone else).
bool slot_still_ours() {
    directory_identity base, slot;
    return identify(temp_dir.base_path, base) && same(base, temp_dir.base) &&
           identify(temp_dir.slot_path, slot) && same(slot, temp_dir.slot);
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
    directory_identity base_id, slot_id;
    bool made = false;
    if (!own_directory(slot, made) || !identify(base, base_id) || !identify(slot, slot_id)) {
        ::close(fd);
        return false;
    }
    temp_dir.lock_fd = fd;
    temp_dir.base_path = base;
    temp_dir.slot_path = slot + "/";
    temp_dir.base = base_id;
    temp_dir.slot = slot_id;
    temp_dir.slot_made = made;
    return true;
}

bool own_directory(const std::string& path) {
    bool made = false;
    return own_directory(path, made);
}

} // namespace

bool prepare_temp_dir() {
    if (temp_dir.prepared && slot_still_ours()) {
        temp_dir.slot_made = false;
        return true;
    }
    if (temp_dir.prepared) {
        // The slot went away: give up its lock and take a fresh one.
        ::close(temp_dir.lock_fd);
        temp_dir = temp_dir_state{};
        temp_dir.lost = true;
    }
    const std::string base = base_path();
    if (!own_directory(base)) return false;
    for (int n = 0; n < slot_limit; ++n) {
        if (take_slot(base, n)) {
            temp_dir.prepared = true;
            temp_dir.lost = false;
            return true;
        }
    }
    return false;
}

bool temp_slot_is_new() {
    return temp_dir.prepared && temp_dir.slot_made;
}

std::string user_temp_dir() {
    const std::string base = base_path();
    return own_directory(base) ? base : std::string();
}

// An empty text when the private directory cannot be had: every file call on
// it then fails instead of writing somewhere shared. A slot that went away is
// not taken afresh here, so a list begun in it is never completed in another;
// prepare_temp_dir does that at the start of the next command.
std::string temp_name(const char* name) {
    if (!temp_dir.prepared && (temp_dir.lost || !prepare_temp_dir())) return std::string();
    if (!slot_still_ours()) return std::string();
    return temp_dir.slot_path + name;
}

} // namespace platform
