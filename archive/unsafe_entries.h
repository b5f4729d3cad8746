// The entries of an archive that arj would write outside the target
// directory: a stored name that is absolute or has a ".." part.
#pragma once
#include "archive/byte_source.h"
#include "archive/header_reader.h"

#include <string>
#include <string_view>
#include <vector>

// "/" and "\" both separate parts; ".." counts only as a whole part.
bool climbs_out(std::string_view stored_name);

struct unsafe_entries {
    std::vector<std::string> names; // as stored, in archive order
    // none after a whole walk; otherwise the walk ended there, and the names
    // are those of the entries before the damage.
    archive_error error = archive_error::none;
};

// One walk through the headers; only the names that climb out are kept.
unsafe_entries find_unsafe_entries(byte_source& source);
