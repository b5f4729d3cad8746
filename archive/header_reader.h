// The reader of ARJ archive headers: finds where the archive begins inside a
// file, reads one header at a time, checks its CRC-32 and leaves the stored
// name, the flags and the size of the entry's data. It reports failures as
// values; the browser turns them into fatal errors.
#pragma once
#include "archive/byte_source.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

enum class archive_error {
    none,
    read_failed,        // end of file or a read error
    bad_header,         // wrong id, or a basic header size above 2600
    header_crc,         // the basic header's CRC does not match
    bad_archive_header, // the end marker where the main header belongs
    no_memory
};

// The text the user is shown for a failure.
const char* archive_error_message(archive_error error);

constexpr std::size_t header_buffer_size = 2600;
// Read with the basic header: its CRC and the first extended header's size.
constexpr std::size_t header_tail_size = 6;
// Candidates for the main header are tried from offsets below this.
constexpr std::uint64_t archive_search_limit = 25000;

constexpr std::uint16_t header_id = 0xEA60;
constexpr std::uint8_t path_symbol_flag = 0x10;
// Byte 3 of the basic header: the system that stored the entry.
constexpr std::uint8_t host_ms_dos = 0;
constexpr std::uint8_t host_unix = 2; // names in the system's own encoding, UTF-8 on Linux
constexpr std::uint8_t host_next = 8;

// Byte 6 of the basic header.
constexpr std::uint8_t type_directory = 3;
constexpr std::uint8_t type_volume_label = 4;
constexpr std::uint8_t type_chapter_label = 5;

// Header flags: in the main header, a later volume follows; in an entry's,
// the file goes on in the next volume (volume) or began in the one before (extfile).
constexpr std::uint8_t volume_flag = 0x04;
constexpr std::uint8_t extfile_flag = 0x08;

struct current_header {
    std::uint8_t name_offset = 0;
    std::uint8_t header_flags = 0;
    std::uint8_t host_os = host_ms_dos;
    std::uint8_t file_type = 0;
    std::uint32_t file_time = 0; // DOS date and time
    std::uint32_t data_size = 0;
    std::uint32_t original_size = 0; // of the file, or of its part in this volume
    std::uint32_t file_crc = 0;
    std::uint16_t file_position = 0; // where the last part begins in the stored name
    std::string stored_name;         // "\" between directories
    std::string raw_name;            // the bytes as stored: arj on Linux parts them at "/" only
};

class archive_reader {
  public:
    explicit archive_reader(byte_source& source) : source_(source) {}

    // Positions the stream at the main header and gives its offset; false
    // when the file ends before any header id.
    bool find_archive_start(std::uint64_t& start);
    // 1: a header was read; 0: the end marker; -1: a failure (see error()).
    // After a 1 the stream stands at the entry's data.
    int read_header();
    // Moves the stream forward over the data of the entry just read.
    void skip_data() { skip(header_.data_size); }

    const current_header& header() const { return header_; }
    archive_error error() const { return error_; }

  private:
    bool fail(archive_error error);
    int fail_header(archive_error error);
    bool read_exact(void* destination, std::size_t n);
    bool read_u16(std::uint16_t& value);
    bool read_u32(std::uint32_t& value);
    void skip(std::uint64_t count) { source_.seek(source_.tell() + count); }
    bool scan_for_id(std::uint64_t from, std::uint64_t& found);
    bool candidate_matches(std::uint64_t offset);
    std::uint32_t read_header_block(std::uint16_t size);
    std::uint8_t header_byte(std::size_t offset) const;
    std::uint32_t header_u32(std::size_t offset) const;

    byte_source& source_;
    std::array<std::uint8_t, header_buffer_size + header_tail_size> buffer_{};
    std::size_t buffer_length_ = 0; // bytes of the last basic header actually read
    current_header header_;
    archive_error error_ = archive_error::none;
};

// One walk through an archive: the start, the main header, then every entry
// header until the end marker, the data of each skipped unread.
archive_error walk_archive(byte_source& source,
                           const std::function<void(const current_header&)>& on_entry);

// The same walk with on_entry called directly: a walk of a million headers
// then makes no call through a std::function for each.
template <typename on_entry_t>
archive_error walk_each_entry(byte_source& source, on_entry_t&& on_entry) {
    archive_reader reader(source);
    std::uint64_t start = 0;
    if (!reader.find_archive_start(start)) return reader.error();
    int got = reader.read_header();
    if (got < 0) return reader.error();
    if (got == 0) return archive_error::bad_archive_header;
    for (;;) {
        got = reader.read_header();
        if (got < 0) return reader.error();
        if (got == 0) return archive_error::none;
        on_entry(reader.header());
        reader.skip_data();
    }
}
