// The fields an entry is sorted by, taken from its basic header, and the
// comparison of two entries by one key.
#pragma once
#include "arjsort/sort_options.h"

#include <cstdint>
#include <string_view>

namespace arjsort {

constexpr std::uint8_t host_unix = 2; // its times are seconds since 1970, not DOS dates

struct entry_keys {
    std::int64_t seconds = 0; // the modification time, comparable across hosts
    std::uint32_t crc = 0;    // of the file before compression
    std::uint32_t original = 0;
    std::uint32_t compressed = 0;
    std::uint16_t mode = 0;     // the access mode as the host stores it
    std::string_view path;      // the stored name with its directories
    std::string_view name;      // the last part of it
    std::string_view extension; // after the last dot of the name; empty without one
};

// basic: the basic header, size bytes, its fixed part at least 30 bytes.
entry_keys keys_of(const std::uint8_t* basic, std::size_t size);

// A DOS date and time (date in the high half) as seconds since 1970.
std::int64_t dos_time_seconds(std::uint32_t packed);

// The start of an entry's key as one number: entries whose leads differ
// compare as their leads do, so most comparisons of a sort need nothing else.
std::uint64_t key_lead(sort_key key, const entry_keys& k);
// The same lead straight from a basic header, reading only what the key needs.
std::uint64_t lead_of(sort_key key, const std::uint8_t* basic, std::size_t size);
// Whether equal leads decide a tie too (number keys), or key_less must look further.
bool lead_is_whole(sort_key key);

// True when a sorts before b by key, in ascending order.
bool key_less(sort_key key, const entry_keys& a, const entry_keys& b);

} // namespace arjsort
