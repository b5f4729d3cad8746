// Where the pieces of an ARJ archive lie in its bytes: the main header, each
// entry (its header, extended headers and data) and the end marker. Every
// header CRC is checked; archives that cannot be reordered safely are refused.
#pragma once
#include "arjsort/unset_allocator.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace arjsort {

enum class layout_error {
    none,
    no_archive,       // no main header found
    bad_header,       // wrong id, a size above 2600 or a fixed part that does not fit
    header_crc,       // a basic or extended header's CRC does not match
    truncated,        // the file ends inside a header, inside data or before the end marker
    multi_volume,     // a volume flag in the main header or an entry
    secured,          // a security envelope, which covers the old order
    protected_archive // recovery data after the end marker, made for the old order
};

const char* layout_error_message(layout_error error);

// Header flags as ARJ sets them.
constexpr std::uint8_t volume_flag = 0x04;     // continues in the next volume
constexpr std::uint8_t continued_flag = 0x08;  // entry: begins in the volume before
constexpr std::uint8_t protected_flag = 0x08;  // main header: recovery data follows
constexpr std::uint8_t secured_flag = 0x40;    // main header: a security envelope
constexpr std::size_t fixed_part_minimum = 30; // up to the host data
constexpr std::size_t basic_header_limit = 2600;

// The basic header follows the id and its size at begin + 2.
struct entry_piece {
    std::size_t begin = 0; // the header id
    std::size_t end = 0;   // one past the entry's data
};

struct archive_layout {
    std::size_t main_begin = 0; // bytes before it (a self-extracting stub) stay as they are
    std::size_t main_end = 0;
    std::vector<entry_piece, unset_allocator<entry_piece>> entries;
    std::size_t end_marker = 0; // its 4 bytes and whatever follows stay as they are
};

// An entry takes 40 bytes at least, so a file holds at most this many.
constexpr std::size_t most_entries_in(std::size_t file_size) {
    return file_size / 40 + 1;
}
// Up to this many, room for every entry a file may hold is reserved before
// its walk (address space only, until used); a larger archive is walked
// first. About 168 MB of archive.
constexpr std::size_t reserved_ahead_limit = std::size_t{1} << 22;

class part_workers;

// Called once for each entry whose headers passed, from the thread that
// checked them (part: that thread's number among the workers, 0 without).
using entry_visit = std::function<void(unsigned part, std::size_t index, const entry_piece&)>;

// Every header's CRC is checked; given workers, the entries' headers are
// checked side by side in parts, with the same outcome. Only when it gives
// none has visit seen every entry.
layout_error read_layout(const std::uint8_t* data, std::size_t size, archive_layout& layout,
                         part_workers* workers = nullptr, const entry_visit* visit = nullptr);

// The same, but where workers walk it side by side, the CRCs of the entries'
// headers are left (crcs_left) for entry_crcs_match, so that a caller can
// check them while it does other work, before it relies on them: the main
// header's CRC and every header's sizes and fields are checked here, so
// every piece lies inside the file. On a failed CRC, read_layout names the
// fault.
layout_error read_layout_leaving_crcs(const std::uint8_t* data, std::size_t size,
                                      archive_layout& layout, part_workers* workers,
                                      const entry_visit* visit, bool& crcs_left);
// Whether the CRCs of the headers of entries [begin, end) all match.
bool entry_crcs_match(const std::uint8_t* data, std::size_t size, const archive_layout& layout,
                      std::size_t begin, std::size_t end);

} // namespace arjsort
