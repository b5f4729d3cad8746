// The whole sort of one archive file: read it once, sort an index of its
// entries, write the new archive beside it, read that back and compare, and
// only then rename it over the old one.
#pragma once
#include "arjsort/entry_order.h"
#include "arjsort/parallel_parts.h"
#include "arjsort/sort_options.h"
#include "platform/sort_files/mapped_file.h"

#include <cstddef>
#include <cstdint>
#include <memory>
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

// What a sort holds in memory: the mapped archive, where its pieces lie, the
// threads and the new order. It outlives the sort, so that the program can
// end without taking it apart: the system frees it all at once, faster.
struct sort_memory {
    platform::mapped_file old_file;
    archive_layout layout;
    std::unique_ptr<part_workers> workers;
    entry_order order;
};

sort_outcome sort_archive_file(const sort_request& request, sort_memory& memory);

} // namespace arjsort
