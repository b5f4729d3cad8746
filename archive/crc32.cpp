// The tables are fixed, so they are built once at compile time. Sixteen
// tables let the loop take 16 bytes a step (slicing): table k holds the CRC
// of a byte followed by k zero bytes, so each byte of a block is looked up
// independently of the others and the value is the byte-wise one.
#include "archive/crc32.h"

namespace {

constexpr int slices = 16;

using sliced_tables = std::array<crc32_table, slices>;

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

constexpr sliced_tables build_sliced() {
    sliced_tables t{};
    t[0] = build_table();
    for (int k = 1; k < slices; ++k)
        for (std::uint32_t i = 0; i < 256; ++i)
            t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    return t;
}

constexpr sliced_tables tables = build_sliced();

// Little-endian 32-bit load, whatever the host's order and alignment.
inline std::uint32_t load32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

} // namespace

const crc32_table& make_crc32_table() {
    return tables[0];
}

std::uint32_t crc32_update(std::uint32_t crc, const std::uint8_t* bytes, std::size_t count) {
    while (count >= slices) {
        const std::uint32_t a = load32(bytes) ^ crc;
        const std::uint32_t b = load32(bytes + 4);
        const std::uint32_t c = load32(bytes + 8);
        const std::uint32_t d = load32(bytes + 12);
        crc = tables[15][a & 0xFF] ^ tables[14][(a >> 8) & 0xFF] ^ tables[13][(a >> 16) & 0xFF] ^
              tables[12][a >> 24] ^ tables[11][b & 0xFF] ^ tables[10][(b >> 8) & 0xFF] ^
              tables[9][(b >> 16) & 0xFF] ^ tables[8][b >> 24] ^ tables[7][c & 0xFF] ^
              tables[6][(c >> 8) & 0xFF] ^ tables[5][(c >> 16) & 0xFF] ^ tables[4][c >> 24] ^
              tables[3][d & 0xFF] ^ tables[2][(d >> 8) & 0xFF] ^ tables[1][(d >> 16) & 0xFF] ^
              tables[0][d >> 24];
        bytes += slices;
        count -= slices;
    }
    // A header's last bytes: 8 and then 4 a step from the first tables, so
    // at most three go one by one.
    if (count >= 8) {
        const std::uint32_t a = load32(bytes) ^ crc;
        const std::uint32_t b = load32(bytes + 4);
        crc = tables[7][a & 0xFF] ^ tables[6][(a >> 8) & 0xFF] ^ tables[5][(a >> 16) & 0xFF] ^
              tables[4][a >> 24] ^ tables[3][b & 0xFF] ^ tables[2][(b >> 8) & 0xFF] ^
              tables[1][(b >> 16) & 0xFF] ^ tables[0][b >> 24];
        bytes += 8;
        count -= 8;
    }
    if (count >= 4) {
        const std::uint32_t a = load32(bytes) ^ crc;
        crc = tables[3][a & 0xFF] ^ tables[2][(a >> 8) & 0xFF] ^ tables[1][(a >> 16) & 0xFF] ^
              tables[0][a >> 24];
        bytes += 4;
        count -= 4;
    }
    for (std::size_t i = 0; i < count; ++i)
        crc = (crc >> 8) ^ tables[0][(crc ^ bytes[i]) & 0xFF];
    return crc;
}
