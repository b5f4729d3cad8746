// The whole sort of one archive file: read it once, sort an index of its
// entries, write the new archive beside it, read that back and compare, and
// only then rename it over the old one.
#pragma once
#include "arjsort/entry_order.h"
#include "arjsort/sort_options.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace arjsort {

// Exit codes of the program.
constexpr int exit_sorted = 0;
constexpr int exit_refused = 1; // damaged or unsupported archive, left untouched
constexpr int exit_usage = 2;
constexpr int exit_failed = 3; // reading, writing or the check failed; archive untouched

struct sort_outcome {
    int code = exit_sorted;
    std::string message; // for stderr on failure, for stdout on success
};

sort_outcome sort_archive_file(const sort_request& request);

} // namespace arjsort
