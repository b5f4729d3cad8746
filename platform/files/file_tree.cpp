// Whole directory trees: the work directories of the companion programs hold
// what an archive put there, links and unwritable directories included.
#include "platform/files/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Empties the directory open at fd; a link is removed, never followed.
bool empty_directory_at(int fd) {
    // The stream takes over fd and closedir closes it, so a caller must not close it again; only a
    // failed fdopendir leaves that to us.
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return false;
    }
    // A name that cannot be examined or removed marks the result as failed, but the loop goes on
    // and removes what it can.
    bool ok = true;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            ok = false;
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            // An archive may have stored a directory without write permission.
            ::fchmodat(::dirfd(dir), name.c_str(), 0700, 0);
            const int child = ::openat(::dirfd(dir), name.c_str(),
                                       O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            // The descent stands before ok in the expression, so an earlier failure does not
            // short-circuit it.
            ok = child >= 0 && empty_directory_at(child) && ok;
            ok = ::unlinkat(::dirfd(dir), name.c_str(), AT_REMOVEDIR) == 0 && ok;
        } else {
            ok = ::unlinkat(::dirfd(dir), name.c_str(), 0) == 0 && ok;
        }
    }
    ::closedir(dir);
    return ok;
}

// A listing is read and closed before the descent, so one directory is open at a time at any
// depth. Order holds per directory, not over whole paths: "SUB/B.TXT" comes before "SUB.TXT",
// though '.' sorts before '/'.
void collect_files(const std::string& root, const std::string& prefix,
                   std::vector<std::string>& names) {
    DIR* dir = ::opendir((root + "/" + prefix).c_str());
    // A directory that cannot be opened adds no names, and the caller is not told.
    if (dir == nullptr) return;
    std::vector<std::string> entries;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") entries.push_back(name);
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end());
    for (const std::string& name : entries) {
        const std::string relative = prefix.empty() ? name : prefix + "/" + name;
        struct stat st {};
        if (::lstat((root + "/" + relative).c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode))
            collect_files(root, relative, names);
        else if (S_ISREG(st.st_mode))
            names.push_back(relative);
    }
}

} // namespace

bool remove_tree(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    // A link to a directory ends here too, since lstat does not follow it.
    if (!S_ISDIR(st.st_mode)) return ::unlink(path.c_str()) == 0;
    ::chmod(path.c_str(), 0700);
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const bool emptied = fd >= 0 && empty_directory_at(fd);
    // rmdir comes first, so it is tried even after a failed emptying.
    return ::rmdir(path.c_str()) == 0 && emptied;
}

std::vector<std::string> files_in_tree(const std::string& directory) {
    std::vector<std::string> names;
    collect_files(directory, "", names);
    return names;
}

// An existing file at to is replaced without notice.
bool rename_path(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace platform
