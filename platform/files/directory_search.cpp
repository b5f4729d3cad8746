// Find first/next over one directory: a single readdir pass, names matched
// first, only the matching ones stat'ed (or none, for kinds only), then
// sorted in byte order. The names are kept one after the other in one
// string; the listing is read whole when find_first returns, and put in order
// then, or for a ranked search only its first entries, the rest when find_next
// passes them.
#include "platform/files/critical_error.h"
#include "platform/files/files.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

bool is_dot_name(const char* name) {
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

bool is_hidden_name(const char* name) {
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
    if (is_hidden_name(name.c_str())) a |= attr_hidden;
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

// Eight bytes of a name from offset as a number that orders as the bytes do
// (names hold no NUL, so the zeros after a short name order it first).
std::uint64_t name_bytes(std::string_view name, std::size_t offset) {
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
    std::uint64_t packed;
    std::uint32_t index;
};

// A stable pass of a least significant byte first radix sort on the byte of
// each key that byte_of gives.
template <class byte_getter>
void radix_pass(std::vector<name_key>& keys, std::vector<name_key>& spare, byte_getter byte_of) {
    std::size_t count[257] = {};
    for (const name_key& k : keys)
        ++count[byte_of(k) + 1];
    for (std::size_t b = 1; b < 257; ++b)
        count[b] += count[b - 1];
    for (const name_key& k : keys)
        spare[count[byte_of(k)]++] = k;
    keys.swap(spare);
}

} // namespace

// One readdir pass; an entry is kept when it is wanted and rank gives it a
// group. With kinds_only, d_type settles the kind and only links and unknown
// kinds are stat'ed; otherwise every entry that passes the name tests is stat'ed.
bool directory_search::search(const std::string& directory, const std::string& pattern,
                              int attributes, bool kinds_only,
                              const std::function<int(const find_entry&)>& rank) {
    names_.clear();
    records_.clear();
    sizes_.clear();
    order_.clear();
    ordered_ = false;
    index_ = 0;
    const std::string path = directory.empty() ? std::string(".") : directory;
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr) {
        note_file_failure(errno);
        return false;
    }
    const int dir_fd = ::dirfd(dir);
    const bool root = is_root(dir_fd);
    const bool every_name = pattern == "*.*";
    // Room from the directory's size, which bounds its names on most file
    // systems, so the lists are not copied as they grow; room left unused is
    // never written.
    struct stat st;
    if (::fstat(dir_fd, &st) == 0 && st.st_size > 0) {
        constexpr std::size_t most = std::size_t{16} << 20;
        const std::size_t room = std::min(static_cast<std::size_t>(st.st_size), most);
        names_.reserve(room);
        records_.reserve(room / 16);
    }

    find_entry e; // one name at a time, its room kept from one to the next
    for (;;) {
        errno = 0;
        const dirent* d = ::readdir(dir);
        if (d == nullptr) {
            if (errno != 0) note_file_failure(errno);
            break;
        }
        const bool dot = is_dot_name(d->d_name);
        if (dot && root) continue;
        // What the name and d_type already rule out needs no stat.
        const bool hidden = is_hidden_name(d->d_name);
        if (hidden && (attributes & attr_hidden) == 0) continue;
        const int known = dot ? attr_directory : type_bits(d->d_type);
        if (known >= 0 && !wanted(known, attributes)) continue;
        e.name.assign(d->d_name);
        if (!every_name && !wildcard_match(pattern, e.name)) continue;
        e.size = 0;
        if (kinds_only && known >= 0) {
            e.attributes = static_cast<std::uint8_t>(known | (hidden ? attr_hidden : 0));
        } else if (!fill(dir_fd, e) || !wanted(e.attributes, attributes)) {
            continue;
        }
        const int group = rank ? rank(e) : 0;
        if (group < 0) continue;
        records_.push_back({static_cast<std::uint32_t>(names_.size()),
                            static_cast<std::uint8_t>(e.name.size()), e.attributes,
                            static_cast<std::uint8_t>(dot ? 0 : group + 1)});
        names_.append(e.name);
        if (!kinds_only) sizes_.push_back(e.size);
    }
    ::closedir(dir);
    return !records_.empty();
}

// The first `leading` entries of the order, each name met compared with the
// last of those chosen so far: one comparison for most names.
void directory_search::put_leading_in_order(std::size_t leading) {
    if (leading >= records_.size()) {
        finish_order();
        return;
    }
    leading = std::max<std::size_t>(leading, 1);
    const auto before = [this](std::uint32_t a, std::uint32_t b) {
        const record& x = records_[a];
        const record& y = records_[b];
        if (x.group != y.group) return x.group < y.group;
        return std::string_view(names_.data() + x.offset, x.length) <
               std::string_view(names_.data() + y.offset, y.length);
    };
    order_.reserve(leading + 1);
    for (std::uint32_t i = 0; i < records_.size(); ++i) {
        if (order_.size() == leading && !before(i, order_.back())) continue;
        order_.insert(std::upper_bound(order_.begin(), order_.end(), i, before), i);
        if (order_.size() > leading) order_.pop_back();
    }
}

// Groups, then byte order of names. The names of one directory often share a
// start ("file0..."), and then differ in only a few of the bytes after it: each
// key holds the group, where groups differ, and the first eight bytes of the
// 16 after the shared start in which any two names differ, sorted by a radix
// pass for each; only names equal in all those bytes are compared whole. The
// entries themselves stay where they are, and "." and ".." stay out of the
// keys. The first entries already in order keep their places, since no two
// names are equal.
void directory_search::finish_order() {
    if (ordered_) return;
    ordered_ = true;
    const auto name_of = [this](std::uint32_t i) {
        return std::string_view(names_.data() + records_[i].offset, records_[i].length);
    };
    const auto before = [&](std::uint32_t a, std::uint32_t b) { return name_of(a) < name_of(b); };
    std::vector<std::uint32_t> dots;
    std::string_view first;
    std::size_t shared = 0;
    std::size_t keyed = 0;
    for (std::uint32_t i = 0; i < records_.size(); ++i) {
        if (records_[i].group == 0) {
            dots.push_back(i);
            continue;
        }
        const std::string_view name = name_of(i);
        if (keyed++ == 0) {
            first = name;
            shared = name.size();
        }
        std::size_t n = 0;
        while (n < shared && n < name.size() && name[n] == first[n])
            ++n;
        shared = n;
    }
    std::sort(dots.begin(), dots.end(), before);

    // Where any two keys differ: the group, then the 16 bytes, most significant first.
    std::uint8_t first_group = 0, group_differs = 0;
    std::uint64_t first_high = 0, first_low = 0, high_differs = 0, low_differs = 0;
    bool any = false;
    for (std::uint32_t i = 0; i < records_.size(); ++i) {
        if (records_[i].group == 0) continue;
        const std::string_view name = name_of(i);
        const std::uint64_t high = name_bytes(name, shared), low = name_bytes(name, shared + 8);
        if (!any) {
            first_group = records_[i].group;
            first_high = high;
            first_low = low;
            any = true;
        }
        group_differs |= records_[i].group ^ first_group;
        high_differs |= high ^ first_high;
        low_differs |= low ^ first_low;
    }
    struct key_byte {
        int from; // 0 the group, 1 the high half, 2 the low half
        unsigned shift;
    };
    std::vector<key_byte> chosen;
    if (group_differs != 0) chosen.push_back({0, 0});
    for (int half = 1; half <= 2; ++half)
        for (int byte = 7; byte >= 0; --byte) {
            const unsigned shift = static_cast<unsigned>(byte) * 8;
            if ((((half == 1 ? high_differs : low_differs) >> shift) & 0xFF) != 0 &&
                chosen.size() < 8)
                chosen.push_back({half, shift});
        }

    std::vector<name_key> keys;
    keys.reserve(keyed);
    for (std::uint32_t i = 0; i < records_.size(); ++i) {
        if (records_[i].group == 0) continue;
        const std::string_view name = name_of(i);
        const std::uint64_t high = name_bytes(name, shared), low = name_bytes(name, shared + 8);
        std::uint64_t packed = 0;
        for (const key_byte& b : chosen) {
            const std::uint64_t from = b.from == 0 ? records_[i].group : b.from == 1 ? high : low;
            packed = packed << 8 | ((from >> b.shift) & 0xFF);
        }
        keys.push_back({packed, i});
    }
    std::vector<name_key> spare(keys.size());
    for (unsigned shift = 0; shift < chosen.size() * 8; shift += 8)
        radix_pass(keys, spare, [shift](const name_key& k) { return (k.packed >> shift) & 0xFF; });
    spare = {};
    // Keys equal in every byte chosen: their runs, compared whole.
    for (std::size_t run = 0; run < keys.size();) {
        std::size_t end = run + 1;
        while (end < keys.size() && keys[end].packed == keys[run].packed)
            ++end;
        if (end - run > 1)
            std::sort(
                keys.begin() + static_cast<std::ptrdiff_t>(run),
                keys.begin() + static_cast<std::ptrdiff_t>(end),
                [&](const name_key& x, const name_key& y) { return before(x.index, y.index); });
        run = end;
    }
    order_.resize(records_.size());
    std::copy(dots.begin(), dots.end(), order_.begin());
    for (std::size_t i = 0; i < keys.size(); ++i)
        order_[dots.size() + i] = keys[i].index;
}

void directory_search::load_current() {
    const std::uint32_t at = order_[index_];
    const record& r = records_[at];
    current_.name.assign(names_.data() + r.offset, r.length);
    current_.attributes = r.attributes;
    current_.size = sizes_.empty() ? 0 : sizes_[at];
}

bool directory_search::find_first(const std::string& directory, const std::string& pattern,
                                  int attributes) {
    if (!search(directory, pattern, attributes, false, nullptr)) return false;
    finish_order();
    load_current();
    return true;
}

bool directory_search::find_first_kinds(const std::string& directory, int attributes,
                                        const std::function<bool(const find_entry&)>& keep) {
    const std::function<int(const find_entry&)> rank = [&keep](const find_entry& e) {
        return keep(e) ? 0 : -1;
    };
    if (!search(directory, "*.*", attributes, true, rank)) return false;
    finish_order();
    load_current();
    return true;
}

bool directory_search::find_first_ranked(const std::string& directory, int attributes,
                                         const std::function<int(const find_entry&)>& rank,
                                         std::size_t leading) {
    if (!search(directory, "*.*", attributes, true, rank)) return false;
    put_leading_in_order(leading);
    load_current();
    return true;
}

bool directory_search::find_next() {
    if (index_ + 1 >= order_.size()) {
        if (ordered_) return false;
        finish_order();
        if (index_ + 1 >= order_.size()) return false;
    }
    ++index_;
    // The order leaps about the records and their names: the records some
    // steps on are fetched ahead, and the names of those nearer, whose
    // records came in meanwhile.
    constexpr std::size_t ahead = 8;
    if (index_ + 2 * ahead < order_.size())
        __builtin_prefetch(&records_[order_[index_ + 2 * ahead]]);
    if (index_ + ahead < order_.size())
        __builtin_prefetch(names_.data() + records_[order_[index_ + ahead]].offset);
    load_current();
    return true;
}

} // namespace platform
