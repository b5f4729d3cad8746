// The entries of an archive that arj would write outside the target
// directory, for each form of extraction.
#pragma once
#include "archive/byte_source.h"
#include "archive/extract_check.h"
#include "archive/header_reader.h"

#include <string>
#include <string_view>
#include <vector>

// What decides where arj on Linux writes an entry.
struct entry_place {
    std::string_view raw_name; // as stored: "/" is the only separator
    std::uint8_t host_os = host_unix;
    std::uint16_t file_position = 0; // where "e" of an archive from another host cuts the path
};

// with_target: a target directory is among arj's words; without one, "x -jf"
// and "e" write an absolute name at its place.
bool lands_outside(const entry_place& entry, extract_form form, bool with_target);

struct unsafe_entries {
    std::vector<std::string> names; // as the reader gives them, in archive order
    // none after a whole walk; otherwise the walk ended there, and the names
    // are those of the entries before the damage.
    archive_error error = archive_error::none;
    // Another volume follows: the main header's volume flag, or the last entry goes on.
    bool goes_on = false;
};

// One walk through the headers; only the names that land outside are kept.
unsafe_entries find_unsafe_entries(byte_source& source, extract_form form, bool with_target);
