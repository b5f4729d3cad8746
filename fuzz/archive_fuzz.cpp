// The header walk and the views over any bytes: each input ends in a listing
// or one of the reader's failures, in time linear in its size.
#include "archive/archive_view.h"
#include "archive/crc32.h"
#include "archive/header_reader.h"
#include "fuzz/fuzz_entry.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The CRC taken 16 bytes a step is the one taken a byte at a time.
    const crc32_table& table = make_crc32_table();
    std::uint32_t bytewise = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        bytewise = (bytewise >> 8) ^ table[(bytewise ^ data[i]) & 0xFF];
    const std::size_t split = size == 0 ? 0 : data[0] % (size + 1);
    if (crc32_update(crc32_update(0xFFFFFFFFu, data, split), data + split, size - split) !=
        bytewise)
        __builtin_trap();

    memory_source source(data, size);
    std::size_t names = 0;
    const archive_error walked =
        walk_archive(source, [&](const current_header& h) { names += h.stored_name.size(); });

    std::vector<archive_entry> root;
    const archive_error viewed = build_view(source, "", root);
    if (viewed != walked) __builtin_trap(); // both walks see the same archive
    if (viewed != archive_error::none) return 0;

    // A few views below the root, as the browser would enter them, with marks.
    std::size_t entered = 0;
    for (const archive_entry& entry : root) {
        if (entry.kind != archive_entry::directory_entry || ++entered > 4) continue;
        const std::string below = entered_directory("", entry);
        std::vector<archive_entry> view;
        if (build_view(source, below, view) != archive_error::none) __builtin_trap();
        if (view.empty() || view[0].kind != archive_entry::root_entry) __builtin_trap();
        for (archive_entry& e : view) {
            if (e.kind != archive_entry::file_entry) continue;
            const std::string shown = entry_text(e);
            mark_entry(e);
            if (entry_text(e).compare(0, shown.size(), shown) != 0) __builtin_trap();
            unmark_entry(e);
            if (entry_text(e) != shown) __builtin_trap();
            if (archive_path_for_arj(below, e.name.str()).find('\\') != std::string::npos)
                __builtin_trap();
        }
    }
    return 0;
}
