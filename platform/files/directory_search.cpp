// Find first/next over one directory: a single readdir pass, names matched
// first, only the matching ones stat'ed (or none, for kinds only), then
// sorted in byte order. The
// listing is complete when find_first returns; find_next only steps.
#include "platform/files/critical_error.h"
#include "platform/files/files.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

bool is_dot_name(const std::string& name) {
    return name == "." || name == "..";
}

bool is_hidden_name(const std::string& name) {
    return name[0] == '.' && !is_dot_name(name);
}

// The attribute byte of a name whose stat is known (links already followed).
std::uint8_t attributes_of(const std::string& name, const struct stat& st) {
    std::uint8_t a = 0;
    if (S_ISDIR(st.st_mode))
        a |= attr_directory;
    else if (!S_ISREG(st.st_mode))
        a |= attr_system;
    // A directory is never read-only: /usr or a mounted medium has no write
    // bit, and the browser lists only plain directories.
    if (!S_ISDIR(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        a |= attr_read_only;
    if (is_hidden_name(name)) a |= attr_hidden;
    return a;
}

// Normal and read-only files are always found; hidden, system and directory
// entries only when the mask has their bits.
bool wanted(int attributes, int mask) {
    const int special = attributes & (attr_hidden | attr_system | attr_directory);
    return (special & ~mask) == 0;
}

// The type bits that d_type settles without a stat, or -1 (a link, unknown).
int type_bits(unsigned char d_type) {
    switch (d_type) {
    case DT_REG:
        return 0;
    case DT_DIR:
        return attr_directory;
    case DT_LNK:
    case DT_UNKNOWN:
        return -1;
    default:
        return attr_system;
    }
}

// The root directory lists neither "." nor "..".
bool is_root(int dir_fd) {
    struct stat here, root;
    return ::fstat(dir_fd, &here) == 0 && ::stat("/", &root) == 0 && here.st_dev == root.st_dev &&
           here.st_ino == root.st_ino;
}

// Attributes and size from stat (links followed; a dangling link as itself).
// False when the name has gone since readdir.
bool fill(int dir_fd, find_entry& e) {
    struct stat st;
    if (::fstatat(dir_fd, e.name.c_str(), &st, 0) != 0 &&
        ::fstatat(dir_fd, e.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        note_file_failure(errno);
        return false;
    }
    e.attributes = attributes_of(e.name, st);
    e.size = S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0;
    return true;
}

bool by_name(const find_entry& a, const find_entry& b) {
    return a.name < b.name;
}

// Eight bytes of a name from offset as a number that orders as the bytes do
// (names hold no NUL, so the zeros after a short name order it first).
std::uint64_t name_bytes(const std::string& name, std::size_t offset) {
    std::uint64_t key = 0;
    for (std::size_t i = offset; i < offset + 8; ++i)
        key = key << 8 | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
    return key;
}

// Byte order of names, as by_name. The names of one directory often share a
// start ("file0..."), so each key holds the 16 bytes after the start all
// share; only names equal that far are compared whole, and the entries are
// put in order in place.
void sort_by_name(std::vector<find_entry>& entries) {
    if (entries.size() < 2) return;
    std::size_t shared = entries[0].name.size();
    for (const find_entry& e : entries) {
        std::size_t n = 0;
        while (n < shared && n < e.name.size() && e.name[n] == entries[0].name[n])
            ++n;
        shared = n;
    }
    struct key {
        std::uint64_t high, low;
        std::uint32_t index;
    };
    std::vector<key> keys(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        keys[i] = {name_bytes(entries[i].name, shared), name_bytes(entries[i].name, shared + 8),
                   static_cast<std::uint32_t>(i)};
    std::sort(keys.begin(), keys.end(), [&](const key& a, const key& b) {
        if (a.high != b.high) return a.high < b.high;
        if (a.low != b.low) return a.low < b.low;
        return entries[a.index].name < entries[b.index].name;
    });
    // The order applied in place, one cycle of the permutation at a time.
    std::vector<std::uint32_t> from(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        from[i] = keys[i].index;
    keys = {};
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (from[i] == i) continue;
        find_entry held = std::move(entries[i]);
        std::size_t at = i;
        while (from[at] != i) {
            const std::size_t next = from[at];
            entries[at] = std::move(entries[next]);
            from[at] = static_cast<std::uint32_t>(at);
            at = next;
        }
        entries[at] = std::move(held);
        from[at] = static_cast<std::uint32_t>(at);
    }
}

} // namespace

// One readdir pass; an entry is kept when it is wanted and keep takes it.
// With kinds_only, d_type settles the kind and only links and unknown kinds
// are stat'ed; otherwise every entry that passes the name tests is stat'ed.
bool directory_search::search(const std::string& directory, const std::string& pattern,
                              int attributes, bool kinds_only,
                              const std::function<bool(const find_entry&)>* keep) {
    entries_.clear();
    index_ = 0;
    const std::string path = directory.empty() ? std::string(".") : directory;
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr) {
        note_file_failure(errno);
        return false;
    }
    const int dir_fd = ::dirfd(dir);
    const bool root = is_root(dir_fd);

    std::vector<find_entry> dots;
    for (;;) {
        errno = 0;
        const dirent* d = ::readdir(dir);
        if (d == nullptr) {
            if (errno != 0) note_file_failure(errno);
            break;
        }
        find_entry e;
        e.name = d->d_name;
        const bool dot = is_dot_name(e.name);
        if (dot && root) continue;
        if (!wildcard_match(pattern, e.name)) continue;
        // What the name and d_type already rule out needs no stat.
        const bool hidden = is_hidden_name(e.name);
        if (hidden && (attributes & attr_hidden) == 0) continue;
        const int known = dot ? attr_directory : type_bits(d->d_type);
        if (known >= 0 && !wanted(known, attributes)) continue;
        if (kinds_only && known >= 0) {
            e.attributes = static_cast<std::uint8_t>(known | (hidden ? attr_hidden : 0));
        } else if (!fill(dir_fd, e) || !wanted(e.attributes, attributes)) {
            continue;
        }
        if (keep != nullptr && !(*keep)(e)) continue;
        (dot ? dots : entries_).push_back(std::move(e));
    }
    ::closedir(dir);

    sort_by_name(entries_);
    std::sort(dots.begin(), dots.end(), by_name);
    entries_.insert(entries_.begin(), std::make_move_iterator(dots.begin()),
                    std::make_move_iterator(dots.end()));
    return !entries_.empty();
}

bool directory_search::find_first(const std::string& directory, const std::string& pattern,
                                  int attributes) {
    return search(directory, pattern, attributes, false, nullptr);
}

bool directory_search::find_first_kinds(const std::string& directory, int attributes,
                                        const std::function<bool(const find_entry&)>& keep) {
    return search(directory, "*.*", attributes, true, &keep);
}

bool directory_search::find_next() {
    if (index_ + 1 >= entries_.size()) return false;
    ++index_;
    return true;
}

} // namespace platform
