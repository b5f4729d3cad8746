// The table is fixed, so it is built once at compile time.
#include "archive/crc32.h"

namespace {

constexpr crc32_table build_table() {
    crc32_table table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t value = i;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
        table[i] = value;
    }
    return table;
}

constexpr crc32_table table_of_crc32 = build_table();

} // namespace

const crc32_table& make_crc32_table() {
    return table_of_crc32;
}

std::uint32_t crc32_update(std::uint32_t crc, const std::uint8_t* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        crc = (crc >> 8) ^ table_of_crc32[(crc ^ bytes[i]) & 0xFF];
    return crc;
}
