// DOS file services on the native file tree: one drive (C:) of three logical
// drives, "/" paths, find first/next with attribute masks and DOS wildcards.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

constexpr int attr_read_only = 0x01;
constexpr int attr_hidden = 0x02;
constexpr int attr_system = 0x04;
constexpr int attr_volume = 0x08;
constexpr int attr_directory = 0x10;
constexpr int attr_archive = 0x20;

int current_drive(); // 1 = A:; always 3 (C:)
int select_drive(
    int drive); // selects the drive (C: keeps the directory); returns the logical drive count (3)
bool drive_exists(int drive); // only C:

// The current directory as getcwd gives it ("/" at the root).
std::string current_directory();
bool change_directory(const std::string& path);
bool make_directory(const std::string& path);
bool remove_directory(const std::string& path); // an empty directory only
bool file_exists(const std::string& path);      // any kind of name
bool directory_exists(const std::string& path);
bool delete_file(const std::string& path);

// DOS wildcard match: case-insensitive, "*" and "?", "*.*" matches every name.
bool wildcard_match(const std::string& pattern, const std::string& name);

struct find_entry {
    std::string name; // the full native name
    std::uint8_t attributes = 0;
    std::uint64_t size = 0;
};

// Find first/next: names of a directory in byte order, "." and ".." first
// (not at "/"). Normal files always match; hidden, system and directory entries
// only when their bit is in the mask. The listing is read once at find_first.
class directory_search {
  public:
    // directory empty = the current directory.
    bool find_first(const std::string& directory, const std::string& pattern, int attributes);
    // As find_first with "*.*", for a listing that shows only names and
    // kinds: the kind comes from the directory entry (a stat only for a link
    // or an unknown kind), so read-only is never set and size is 0. keep picks
    // the entries before the sort; the others cost neither a stat nor a place.
    bool find_first_kinds(const std::string& directory, int attributes,
                          const std::function<bool(const find_entry&)>& keep);
    // As find_first_kinds, for a listing shown a screenful at a time: rank
    // gives each entry its group (0 to 254; -1 leaves it out), and the order
    // is "." and ".." first, then by group, then byte order within a group.
    // Only the first `leading` entries are put in order here, so that they
    // can be shown at once; find_next past them, or finish_order, orders the rest.
    bool find_first_ranked(const std::string& directory, int attributes,
                           const std::function<int(const find_entry&)>& rank, std::size_t leading);
    void finish_order();
    // Whether every entry found is in order (finish_order has nothing to do).
    bool ordered() const { return ordered_; }
    bool find_next();
    const find_entry& entry() const { return current_; }
    // How many entries the search found (find_first to the last find_next).
    std::size_t count() const { return records_.size(); }

  private:
    // An entry found: its name's place in names_, its attributes, and its
    // group in the order (0 for "." and "..").
    struct record {
        std::uint32_t offset;
        std::uint8_t length;
        std::uint8_t attributes;
        std::uint8_t group;
    };

    bool search(const std::string& directory, const std::string& pattern, int attributes,
                bool kinds_only, const std::function<int(const find_entry&)>& rank);
    void put_leading_in_order(std::size_t leading);
    void load_current();

    std::string names_; // the names found, one after the other, as read
    std::vector<record> records_;
    std::vector<std::uint64_t> sizes_; // for each record; none for kinds only
    std::vector<std::uint32_t> order_; // the order find_next steps through
    bool ordered_ = true;
    std::size_t index_ = 0;
    find_entry current_;
};

// A binary input file, buffered, with 64-bit positions. Device errors are
// recorded as critical errors (see critical_error.h).
class binary_file {
  public:
    binary_file() = default;
    ~binary_file();
    binary_file(const binary_file&) = delete;
    binary_file& operator=(const binary_file&) = delete;

    bool open_read(const std::string& path);
    void close();
    bool is_open() const { return fd_ >= 0; }
    // Reads up to n bytes; returns how many were read (fewer at the end or on error).
    std::size_t read(void* destination, std::size_t n);
    bool seek(std::uint64_t position);
    std::uint64_t tell() const { return position_; }
    std::uint64_t size() const { return size_; }
    bool failed() const { return failed_; }

  private:
    int fd_ = -1;
    std::uint64_t position_ = 0;
    std::uint64_t size_ = 0;
    bool failed_ = false;
    std::vector<std::uint8_t> buffer_;
    std::uint64_t buffer_start_ = 0;
    std::size_t buffer_length_ = 0;
};

// Whole small files. read_whole_file reads at most limit bytes.
bool read_whole_file(const std::string& path, std::string& out, std::size_t limit);
// Writes a new file beside path and renames it over path: a failed write leaves the old file whole.
bool replace_file(const std::string& path, const std::string& bytes);
// Appends one line ended with LF, creating the file when missing.
bool append_line(const std::string& path, const std::string& line);

// Removes a directory with everything in it; links inside are removed, never
// followed. True when nothing is left (also when there was nothing).
bool remove_tree(const std::string& path);
// The regular files below a directory, as paths relative to it ("SUB/B.TXT"),
// each directory's names in byte order; links are passed over.
std::vector<std::string> files_in_tree(const std::string& directory);
// Renames a file or directory (within one file system).
bool rename_path(const std::string& from, const std::string& to);

// The temporary names of the program ("KVXSPAWN", "KVADD.$$$", "KVEXC.$$$",
// "KVEXT.$$$") live in a private directory of this instance; this gives the full path.
std::string temp_name(const char* name);
// Makes (or checks) the private directory: mode 0700, owned by the user, not a link.
bool prepare_temp_dir();
// Whether the last prepare_temp_dir made the slot's directory itself: a new
// one holds nothing that an ended run left.
bool temp_slot_is_new();
// The user's directory that holds the private directories of every instance
// ("$TMPDIR/kv<uid>"), made or checked as for prepare_temp_dir; "" when it
// cannot be had.
std::string user_temp_dir();

} // namespace platform
