// Texts compare without regard to ASCII case (DOS names are upper case,
// names from other hosts mostly lower case); in paths both "/" and "\" are
// the separator and sort before every other character, so a directory's
// entries stay together.
#include "arjsort/sort_keys.h"

#include "archive/little_endian.h"

#include <array>
#include <cstring>

namespace arjsort {
namespace {

constexpr bool is_separator(char c) {
    return c == '/' || c == '\\';
}

constexpr unsigned text_rank(char c) {
    if (is_separator(c)) return 0;
    const auto u = static_cast<unsigned char>(c);
    return u >= 'a' && u <= 'z' ? u - 'a' + 'A' : u;
}

int compare_text(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned x = text_rank(a[i]), y = text_rank(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
std::int64_t days_from_civil(int year, unsigned month, unsigned day) {
    year -= month <= 2 ? 1 : 0;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const auto year_of_era = static_cast<unsigned>(year - era * 400);
    const unsigned day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned day_of_era =
        year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return std::int64_t{era} * 146097 + day_of_era - 719468;
}

// Compressed over original size, compared without division; an empty file
// counts as 0, as arj lists it.
int compare_ratio(const entry_keys& a, const entry_keys& b) {
    if (a.original == 0 || b.original == 0) {
        // One ratio is 0: the other compares by whether it is above 0.
        const bool a_positive = a.original != 0 && a.compressed != 0;
        const bool b_positive = b.original != 0 && b.compressed != 0;
        return a_positive == b_positive ? 0 : (a_positive ? 1 : -1);
    }
    const std::uint64_t left = std::uint64_t{a.compressed} * b.original;
    const std::uint64_t right = std::uint64_t{b.compressed} * a.original;
    return left < right ? -1 : (left > right ? 1 : 0);
}

} // namespace

std::int64_t dos_time_seconds(std::uint32_t packed) {
    const unsigned date = packed >> 16, time = packed & 0xFFFF;
    const int year = 1980 + static_cast<int>(date >> 9);
    const unsigned month = (date >> 5) & 0x0F, day = date & 0x1F;
    const std::int64_t days = days_from_civil(year, month, day);
    return days * 86400 + (time >> 11) * 3600 + ((time >> 5) & 0x3F) * 60 + (time & 0x1F) * 2;
}

namespace {

std::int64_t seconds_of(const std::uint8_t* basic) {
    const std::uint32_t stamp = u32_at(basic + 8);
    return basic[3] == host_unix ? std::int64_t{stamp} : dos_time_seconds(stamp);
}

// The path up to its 0 byte and the name; the extension only when asked.
void read_names(const std::uint8_t* basic, std::size_t size, entry_keys& k, bool extension) {
    const std::size_t begin = basic[0];
    const std::size_t room = begin < size ? size - begin : 0;
    const void* zero = std::memchr(basic + begin, 0, room);
    const std::size_t end =
        zero != nullptr ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - basic)
                        : begin + room;
    k.path = std::string_view(reinterpret_cast<const char*>(basic + begin), end - begin);
    std::size_t name_at = k.path.size();
    while (name_at > 0 && !is_separator(k.path[name_at - 1]))
        --name_at;
    k.name = k.path.substr(name_at);
    if (!extension) return;
    const std::size_t dot = k.name.rfind('.');
    if (dot != std::string_view::npos && dot > 0) k.extension = k.name.substr(dot + 1);
}

} // namespace

entry_keys keys_of(const std::uint8_t* basic, std::size_t size) {
    entry_keys k;
    k.seconds = seconds_of(basic);
    k.compressed = u32_at(basic + 12);
    k.original = u32_at(basic + 16);
    k.crc = u32_at(basic + 20);
    k.mode = u16_at(basic + 26);
    read_names(basic, size, k, true);
    return k;
}

namespace {

// The first 7 characters by rank, 9 bits each: a rank runs to 255, and one
// more than it leaves 0 for past the end, so that a shorter text sorts first.
// Each byte's rank plus one, looked up: a lead is made for every entry.
constexpr std::array<std::uint16_t, 256> lead_ranks = [] {
    std::array<std::uint16_t, 256> ranks{};
    for (unsigned c = 0; c < 256; ++c)
        ranks[c] = static_cast<std::uint16_t>(text_rank(static_cast<char>(c)) + 1);
    return ranks;
}();

std::uint64_t text_lead(std::string_view text) {
    std::uint64_t lead = 0;
    const std::size_t n = text.size() < 7 ? text.size() : 7;
    for (std::size_t i = 0; i < n; ++i)
        lead = lead << 9 | lead_ranks[static_cast<unsigned char>(text[i])];
    return lead << (9 * (7 - n));
}

} // namespace

std::uint64_t key_lead(sort_key key, const entry_keys& k) {
    switch (key) {
    case sort_key::attribute:
        return k.mode;
    case sort_key::crc:
        return k.crc;
    case sort_key::date_time:
        return static_cast<std::uint64_t>(k.seconds) ^ (std::uint64_t{1} << 63);
    case sort_key::extension:
        return text_lead(k.extension);
    case sort_key::file_name:
        return text_lead(k.name);
    case sort_key::path_name:
        return text_lead(k.path);
    case sort_key::size:
        return k.original;
    case sort_key::ratio:
        break;
    }
    return 0;
}

std::uint64_t lead_of(sort_key key, const std::uint8_t* basic, std::size_t size) {
    // Only the fields the key reads; the rest stay as they are in entry_keys.
    entry_keys k;
    switch (key) {
    case sort_key::attribute:
        k.mode = u16_at(basic + 26);
        break;
    case sort_key::crc:
        k.crc = u32_at(basic + 20);
        break;
    case sort_key::date_time:
        k.seconds = seconds_of(basic);
        break;
    case sort_key::size:
        k.original = u32_at(basic + 16);
        break;
    case sort_key::ratio:
        break;
    case sort_key::extension:
    case sort_key::file_name:
    case sort_key::path_name:
        read_names(basic, size, k, key == sort_key::extension);
        break;
    }
    return key_lead(key, k);
}

bool lead_is_whole(sort_key key) {
    return key != sort_key::extension && key != sort_key::file_name && key != sort_key::path_name &&
           key != sort_key::ratio;
}

bool key_less(sort_key key, const entry_keys& a, const entry_keys& b) {
    switch (key) {
    case sort_key::attribute:
        return a.mode < b.mode;
    case sort_key::crc:
        return a.crc < b.crc;
    case sort_key::date_time:
        return a.seconds < b.seconds;
    case sort_key::extension:
        return compare_text(a.extension, b.extension) < 0;
    case sort_key::file_name:
        return compare_text(a.name, b.name) < 0;
    case sort_key::ratio:
        return compare_ratio(a, b) < 0;
    case sort_key::path_name:
        return compare_text(a.path, b.path) < 0;
    case sort_key::size:
        return a.original < b.original;
    }
    return false;
}

} // namespace arjsort
