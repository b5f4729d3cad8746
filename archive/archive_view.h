// One view of the archive browser: the entries of one directory inside the
// archive, built from two walks through its headers.
#pragma once
#include "archive/byte_source.h"
#include "archive/entry_name.h"
#include "archive/header_reader.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct archive_entry {
    enum kind_t : std::uint8_t { root_entry, directory_entry, file_entry };
    kind_t kind = file_entry;
    bool marked = false;
    bool utf8_name = false; // stored by a Unix host: the name's bytes are UTF-8
    entry_name name;        // a directory's name, or the last part of a file's stored name, whole
};

constexpr std::size_t directory_name_shown = 12;
constexpr std::size_t file_name_shown = 17;
constexpr std::size_t marked_name_width = 15;
constexpr char root_entry_text[] = "ARJ ROOT <DIR>";
constexpr char directory_marker[] = " <DIR>";

// The entries of archive_dir ("\" after every level, empty at the root): the
// root entry below the root, the subdirectories in the order the archive first
// names them or something inside them (a stored directory entry, file type 3,
// is its directory, once), then the files in archive order; volume and
// chapter labels are no files.
archive_error build_view(byte_source& source, const std::string& archive_dir,
                         std::vector<archive_entry>& entries);
// The same over the volumes of a set, in order: a file that a volume carries
// on from the one before (its entry's extfile flag) is listed once, where it began.
archive_error build_view(const std::vector<byte_source*>& volumes, const std::string& archive_dir,
                         std::vector<archive_entry>& entries);

// A stored name as it is shown: its bytes as CP437 glyphs, or for a UTF-8
// name its characters as CP437 glyphs ("?" for those without one); control
// bytes as "?" (so no name imitates the mark); cut to width.
std::string shown_name(std::string_view stored, std::size_t width, bool utf8 = false);
// Whether names a header stores are UTF-8 (Unix hosts) rather than CP437.
bool utf8_names(const current_header& header);

// What the list shows for an entry (CP437): the name cut, then for a marked
// entry blanks up to 15 characters and the mark. Made as a row is drawn, so a
// view of many entries keeps only their names.
std::string entry_text(const archive_entry& entry);

void mark_entry(archive_entry& entry);
void unmark_entry(archive_entry& entry);

// The directory a subdirectory entry leads to.
std::string entered_directory(const std::string& archive_dir, const archive_entry& entry);

// A name as arj matches it inside the archive: "/" between directories.
std::string archive_path_for_arj(const std::string& archive_dir, const std::string& name);
