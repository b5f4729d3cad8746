// Header ids, sizes and CRCs are checked exactly as ARJ writes them; the data
// of an entry is never read, only skipped by moving the position.
#include "archive/header_reader.h"

#include "archive/crc32.h"
#include "archive/little_endian.h"

#include <algorithm>
#include <cstring>

const char* archive_error_message(archive_error error) {
    switch (error) {
    case archive_error::read_failed:
        return "Archive: Can't read file or unexpected end of file";
    case archive_error::bad_header:
        return "Archive: Bad header";
    case archive_error::header_crc:
        return "Archive: Header CRC error";
    case archive_error::bad_archive_header:
        return "Archive: Bad archive header";
    case archive_error::no_memory:
        return "ARJ file: Memory allocation failure";
    case archive_error::none:
        break;
    }
    return "";
}

bool archive_reader::fail(archive_error error) {
    error_ = error;
    return false;
}

int archive_reader::fail_header(archive_error error) {
    error_ = error;
    return -1;
}

bool archive_reader::read_exact(void* destination, std::size_t n) {
    if (source_.read(destination, n) == n) return true;
    return fail(archive_error::read_failed);
}

bool archive_reader::read_u16(std::uint16_t& value) {
    std::uint8_t b[2];
    if (!read_exact(b, 2)) return false;
    value = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    return true;
}

bool archive_reader::read_u32(std::uint32_t& value) {
    std::uint8_t b[4];
    if (!read_exact(b, 4)) return false;
    value = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
            (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    return true;
}

// One block read of up to size bytes; a short block is caught by the CRC read after it.
std::uint32_t archive_reader::read_header_block(std::uint16_t size) {
    buffer_length_ = source_.read(buffer_.data(), size);
    return ~crc32_update(0xFFFFFFFFu, buffer_.data(), buffer_length_);
}

// Bytes past the header actually read count as 0: nothing of an earlier header shows through.
std::uint8_t archive_reader::header_byte(std::size_t offset) const {
    return offset < buffer_length_ ? buffer_[offset] : 0;
}

std::uint32_t archive_reader::header_u32(std::size_t offset) const {
    if (offset + 4 <= buffer_length_) return u32_at(buffer_.data() + offset);
    return static_cast<std::uint32_t>(header_byte(offset)) |
           (static_cast<std::uint32_t>(header_byte(offset + 1)) << 8) |
           (static_cast<std::uint32_t>(header_byte(offset + 2)) << 16) |
           (static_cast<std::uint32_t>(header_byte(offset + 3)) << 24);
}

// The next 0x60 0xEA pair at or after from, by chunks: every byte is looked at
// once. Chunks start small and grow, so a candidate rejected right after its
// pair costs few bytes beyond its own header.
bool archive_reader::scan_for_id(std::uint64_t from, std::uint64_t& found) {
    source_.seek(from);
    std::uint8_t chunk[4096];
    std::size_t chunk_size = 64;
    std::uint64_t chunk_start = from;
    bool previous_is_60 = false;
    for (;;) {
        const std::size_t got = source_.read(chunk, chunk_size);
        if (got == 0) return fail(archive_error::read_failed);
        std::size_t i = 0;
        while (i < got) {
            const void* hit = std::memchr(chunk + i, 0xEA, got - i);
            if (hit == nullptr) break;
            const auto k = static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - chunk);
            if (k == 0 ? previous_is_60 : chunk[k - 1] == 0x60) {
                found = chunk_start + k - 1;
                return true;
            }
            i = k + 1;
        }
        previous_is_60 = chunk[got - 1] == 0x60;
        chunk_start += got;
        if (chunk_size < sizeof chunk) chunk_size *= 2;
    }
}

// A candidate counts when its size is 1 to 2600 and its basic header's CRC
// matches. One that runs past the end of the file is only rejected: a short
// archive may follow a stub whose last bytes look like an id.
bool archive_reader::candidate_matches(std::uint64_t offset) {
    source_.seek(offset + 2);
    std::uint8_t b[2];
    if (source_.read(b, 2) != 2) return false;
    const auto size = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    if (size < 1 || size > header_buffer_size) return false;
    const std::uint32_t crc = read_header_block(size);
    std::uint8_t s[4];
    if (source_.read(s, 4) != 4) return false;
    const std::uint32_t stored =
        static_cast<std::uint32_t>(s[0]) | (static_cast<std::uint32_t>(s[1]) << 8) |
        (static_cast<std::uint32_t>(s[2]) << 16) | (static_cast<std::uint32_t>(s[3]) << 24);
    return stored == crc;
}

// Each candidate below the search limit is tried in turn, the next scan
// starting one byte after it, so a real header inside a rejected candidate's
// bytes is still found. At most one scan runs past the limit, and each
// candidate costs at most one header's bytes again, so the search stays
// linear in the file's size.
bool archive_reader::find_archive_start(std::uint64_t& start) {
    std::uint64_t p = 0;
    while (p < archive_search_limit) {
        if (!scan_for_id(p, p)) return false;
        if (candidate_matches(p)) {
            source_.seek(p);
            start = p;
            return true;
        }
        p = p + 1;
    }
    start = p;
    return true;
}

// Two reads a header: the id with the size, then the basic header with its
// CRC and the first extended header's size. A short read fails at the same
// field, with the same failure, as reading the fields one by one would.
int archive_reader::read_header() {
    std::uint8_t head[4];
    const std::size_t got_head = source_.read(head, sizeof head);
    if (got_head < 2) return fail_header(archive_error::read_failed);
    if (u16_at(head) != header_id) return fail_header(archive_error::bad_header);
    if (got_head < 4) return fail_header(archive_error::read_failed);
    const std::uint16_t size = u16_at(head + 2);
    if (size == 0) return 0;
    if (size > header_buffer_size) return fail_header(archive_error::bad_header);

    const std::size_t got = source_.read(buffer_.data(), size + header_tail_size);
    buffer_length_ = std::min<std::size_t>(got, size);
    if (got < std::size_t{size} + 4) return fail_header(archive_error::read_failed);
    if (u32_at(buffer_.data() + size) != ~crc32_update(0xFFFFFFFFu, buffer_.data(), size))
        return fail_header(archive_error::header_crc);

    header_.name_offset = header_byte(0);
    header_.host_os = header_byte(3);
    header_.header_flags = header_byte(4);
    header_.file_type = header_byte(6);
    header_.file_time = header_u32(8);
    header_.data_size = header_u32(12);
    header_.original_size = header_u32(16);
    header_.file_crc = header_u32(20);
    header_.file_position = static_cast<std::uint16_t>(header_byte(24) | (header_byte(25) << 8));

    // The whole name up to its zero, or up to the end of the header when it has none.
    const std::size_t begin = header_.name_offset;
    if (begin < size) {
        const auto* name = reinterpret_cast<const char*>(buffer_.data() + begin);
        const void* zero = std::memchr(name, 0, size - begin);
        const std::size_t length =
            zero == nullptr ? size - begin
                            : static_cast<std::size_t>(static_cast<const char*>(zero) - name);
        header_.stored_name.assign(name, length);
        header_.raw_name = header_.stored_name;
        // DOS archives mark names stored with "/"; on every other host "/" is the separator.
        if (((header_.header_flags & path_symbol_flag) != 0 || header_.host_os != host_ms_dos) &&
            std::memchr(name, '/', length) != nullptr)
            std::replace(header_.stored_name.begin(), header_.stored_name.end(), '/', '\\');
    } else {
        header_.stored_name.clear();
        header_.raw_name.clear();
    }

    if (got < std::size_t{size} + header_tail_size) return fail_header(archive_error::read_failed);
    std::uint16_t extended = u16_at(buffer_.data() + size + 4);
    while (extended != 0) {
        skip(static_cast<std::uint64_t>(extended) + 4);
        if (!read_u16(extended)) return -1;
    }
    return 1;
}

archive_error walk_archive(byte_source& source,
                           const std::function<void(const current_header&)>& on_entry) {
    return walk_each_entry(source, on_entry);
}
