// An archive's entries read back after arj changed it: what the program checks
// to know that arj replaced the one entry it was asked to and no other.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct entry_record {
    std::string raw_name; // as stored, "/" between directories
    std::uint8_t file_type = 0;
    std::uint32_t file_time = 0;
    std::uint32_t original_size = 0;
    std::uint32_t file_crc = 0;
    std::uint32_t data_size = 0;
    bool operator==(const entry_record&) const = default;
};

// Every entry of the archive at path, in archive order; nothing when the
// archive cannot be opened or read to its end marker.
std::optional<std::vector<entry_record>> read_entry_records(const std::string& path);

// The size and CRC-32 of a file's contents, as arj stores them for an entry.
bool file_size_and_crc(const std::string& path, std::uint64_t& size, std::uint32_t& crc);

// True when after holds exactly the entries of before that are not named name,
// in their order, and one entry named name with that size and CRC.
bool only_entry_replaced(const std::vector<entry_record>& before,
                         const std::vector<entry_record>& after, const std::string& name,
                         std::uint64_t size, std::uint32_t crc);
