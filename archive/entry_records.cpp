// One walk of the headers each way; the data is never read.
#include "archive/entry_records.h"

#include "archive/byte_source.h"
#include "archive/crc32.h"
#include "archive/header_reader.h"
#include "platform/files/files.h"

std::optional<std::vector<entry_record>> read_entry_records(const std::string& path) {
    platform::binary_file file;
    if (platform::directory_exists(path) || !file.open_read(path)) return std::nullopt;
    file_source source(file);
    std::vector<entry_record> records;
    const archive_error error = walk_archive(source, [&](const current_header& h) {
        records.push_back(
            {h.raw_name, h.file_type, h.file_time, h.original_size, h.file_crc, h.data_size});
    });
    // Records gathered before a failure are dropped, so a partial list never passes for the whole
    // archive.
    if (error != archive_error::none) return std::nullopt;
    return records;
}

bool file_size_and_crc(const std::string& path, std::uint64_t& size, std::uint32_t& crc) {
    platform::binary_file file;
    if (!file.open_read(path)) return false;
    // Starts with all bits set and is inverted at the end: an empty file gives size 0 and CRC 0.
    std::uint32_t running = 0xFFFFFFFFu;
    std::uint8_t chunk[65536];
    std::uint64_t total = 0;
    for (;;) {
        const std::size_t got = file.read(chunk, sizeof chunk);
        if (got == 0) break;
        running = crc32_update(running, chunk, got);
        total += got;
    }
    // A read of 0 bytes may mean an error as well as the end, so the total must also equal the
    // file's size; on failure size and crc stay untouched.
    if (file.failed() || total != file.size()) return false;
    size = total;
    crc = ~running;
    return true;
}

namespace {

std::vector<entry_record> without(const std::vector<entry_record>& records,
                                  const std::string& name) {
    std::vector<entry_record> rest;
    for (const entry_record& r : records)
        if (r.raw_name != name) rest.push_back(r);
    return rest;
}

} // namespace

bool only_entry_replaced(const std::vector<entry_record>& before,
                         const std::vector<entry_record>& after, const std::string& name,
                         std::uint64_t size, std::uint32_t crc) {
    int named = 0;
    for (const entry_record& r : after) {
        if (r.raw_name != name) continue;
        // The stored size is 32-bit and size 64-bit, so a file of 4 GiB or more never matches.
        if (++named > 1 || r.original_size != size || r.file_crc != crc) return false;
    }
    // Where the named entry stands is not compared: with B replaced, A, B becoming B, A still
    // passes, but a changed field in A fails. If before lacks the name, one added entry passes.
    return named == 1 && without(before, name) == without(after, name);
}
