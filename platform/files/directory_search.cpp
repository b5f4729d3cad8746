// Find first/next over one directory: a single readdir pass, names matched
// first, only the matching ones stat'ed (or none, for kinds only), then
// sorted in byte order. The listing is complete when find_first returns;
// find_next only steps.
#include "platform/files/critical_error.h"
#include "platform/files/files.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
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
    if (offset + 8 <= name.size()) {
        std::uint64_t bytes;
        std::memcpy(&bytes, name.data() + offset, 8);
        return std::endian::native == std::endian::little ? __builtin_bswap64(bytes) : bytes;
    }
    std::uint64_t key = 0;
    for (std::size_t i = offset; i < offset + 8; ++i)
        key = key << 8 | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
    return key;
}

struct name_key {
    std::uint64_t high, low;
    std::uint32_t index;
};

// A stable pass of a least significant byte first radix sort on one byte of
// one half of the keys.
void radix_pass(std::vector<name_key>& keys, std::vector<name_key>& spare,
                std::uint64_t name_key::*half, unsigned shift) {
    std::size_t count[257] = {};
    for (const name_key& k : keys)
        ++count[((k.*half >> shift) & 0xFF) + 1];
    for (std::size_t b = 1; b < 257; ++b)
        count[b] += count[b - 1];
    for (const name_key& k : keys)
        spare[count[(k.*half >> shift) & 0xFF]++] = k;
    keys.swap(spare);
}

// Byte order of names, as by_name: the indexes of entries in that order.
// The names of one directory often share a start ("file0..."), so each key
// holds the 16 bytes after the start all share, sorted by a radix pass for
// each byte where any two keys differ; only names equal that far are
// compared whole. The entries themselves stay where they are.
std::vector<std::uint32_t> order_by_name(const std::vector<find_entry>& entries) {
    std::vector<std::uint32_t> order(entries.size());
    if (entries.empty()) return order;
    std::size_t shared = entries[0].name.size();
    for (const find_entry& e : entries) {
        std::size_t n = 0;
        while (n < shared && n < e.name.size() && e.name[n] == entries[0].name[n])
            ++n;
        shared = n;
    }
    std::vector<name_key> keys(entries.size());
    std::uint64_t high_differs = 0, low_differs = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        keys[i] = {name_bytes(entries[i].name, shared), name_bytes(entries[i].name, shared + 8),
                   static_cast<std::uint32_t>(i)};
        high_differs |= keys[i].high ^ keys[0].high;
        low_differs |= keys[i].low ^ keys[0].low;
    }
    std::vector<name_key> spare(keys.size());
    for (unsigned shift = 0; shift < 64; shift += 8)
        if ((low_differs >> shift) & 0xFF) radix_pass(keys, spare, &name_key::low, shift);
    for (unsigned shift = 0; shift < 64; shift += 8)
        if ((high_differs >> shift) & 0xFF) radix_pass(keys, spare, &name_key::high, shift);
    spare = {};
    // Names equal in their 16 key bytes: their runs in the whole order.
    for (std::size_t run = 0; run < keys.size();) {
        std::size_t end = run + 1;
        while (end < keys.size() && keys[end].high == keys[run].high &&
               keys[end].low == keys[run].low)
            ++end;
        if (end - run > 1)
            std::sort(keys.begin() + static_cast<std::ptrdiff_t>(run),
                      keys.begin() + static_cast<std::ptrdiff_t>(end),
                      [&](const name_key& x, const name_key& y) {
                          return entries[x.index].name < entries[y.index].name;
                      });
        run = end;
    }
    for (std::size_t i = 0; i < keys.size(); ++i)
        order[i] = keys[i].index;
    return order;
}

} // namespace

// One readdir pass; an entry is kept when it is wanted and keep takes it.
// With kinds_only, d_type settles the kind and only links and unknown kinds
// are stat'ed; otherwise every entry that passes the name tests is stat'ed.
bool directory_search::search(const std::string& directory, const std::string& pattern,
                              int attributes, bool kinds_only,
                              const std::function<bool(const find_entry&)>* keep) {
    entries_.clear();
    order_.clear();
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

    // "." and ".." first, then the rest in byte order; find_next steps
    // through the order, so no entry is moved.
    std::vector<std::uint32_t> sorted = order_by_name(entries_);
    std::sort(dots.begin(), dots.end(), by_name);
    order_.clear();
    order_.reserve(dots.size() + sorted.size());
    for (find_entry& dot : dots) {
        order_.push_back(static_cast<std::uint32_t>(entries_.size()));
        entries_.push_back(std::move(dot));
    }
    order_.insert(order_.end(), sorted.begin(), sorted.end());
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
    if (index_ + 1 >= order_.size()) return false;
    ++index_;
    // The order leaps about the entries; the ones a few steps on are fetched ahead.
    constexpr std::size_t ahead = 8;
    if (index_ + ahead < order_.size()) __builtin_prefetch(&entries_[order_[index_ + ahead]]);
    return true;
}

} // namespace platform
