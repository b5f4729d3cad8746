// ARJ archives byte by byte, for fixtures the real arj would never write.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace arj_bytes {

// CRC-32 bit by bit, apart from the table the reader uses.
inline std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

inline std::string u16(unsigned value) {
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

inline std::string u32(std::uint32_t value) {
    return u16(value & 0xFFFF) + u16(value >> 16);
}

struct basic_fields {
    std::uint8_t first_size = 30;
    std::uint8_t host = 0;
    std::uint8_t flags = 0x10;
    std::uint8_t type = 0;
    std::uint32_t data_size = 0;
};

// The basic header: the fixed part (first_size bytes), the name and the comment.
inline std::string basic(const std::string& name, basic_fields f = {},
                         const std::string& comment = "") {
    std::string b(f.first_size, '\0');
    if (b.size() > 1) b[1] = 11;
    if (b.size() > 2) b[2] = 1;
    if (b.size() > 3) b[3] = static_cast<char>(f.host);
    if (b.size() > 4) b[4] = static_cast<char>(f.flags);
    if (b.size() > 6) b[6] = static_cast<char>(f.type);
    if (b.size() > 0) b[0] = static_cast<char>(f.first_size);
    const std::string size = u32(f.data_size);
    for (std::size_t i = 0; i < 4 && 12 + i < b.size(); ++i)
        b[12 + i] = size[i];
    return b + name + std::string(1, '\0') + comment + std::string(1, '\0');
}

// id, size, basic header, its CRC, the extended headers, their end.
inline std::string header(const std::string& basic_header,
                          const std::vector<std::string>& extended = {}) {
    std::string h = "\x60\xEA" + u16(static_cast<unsigned>(basic_header.size())) + basic_header +
                    u32(crc32(basic_header));
    for (const std::string& e : extended)
        h += u16(static_cast<unsigned>(e.size())) + e + u32(crc32(e));
    return h + u16(0);
}

inline std::string main_header(const std::string& name = "TEST.ARJ") {
    basic_fields f;
    f.first_size = 34;
    f.type = 2;
    return header(basic(name, f));
}

inline std::string entry(const std::string& name, const std::string& data = "x",
                         basic_fields f = {}) {
    f.data_size = static_cast<std::uint32_t>(data.size());
    return header(basic(name, f)) + data;
}

inline const std::string end_marker = std::string("\x60\xEA\0\0", 4);

// A whole archive of the given names, each holding one byte.
inline std::string archive(const std::vector<std::string>& names) {
    std::string a = main_header();
    for (const std::string& n : names)
        a += entry(n);
    return a + end_marker;
}

} // namespace arj_bytes
