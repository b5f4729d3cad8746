// The CRC-32 of ARJ headers: reflected, polynomial 0xEDB88320 (IEEE 802.3).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

using crc32_table = std::array<std::uint32_t, 256>;

// Entry i is i shifted right eight times, each time XOR-ed with the
// polynomial when the bit shifted out is 1.
const crc32_table& make_crc32_table();

// Feeds bytes to a running CRC: crc = (crc >> 8) ^ table[(crc ^ b) & 0xFF].
std::uint32_t crc32_update(std::uint32_t crc, const std::uint8_t* bytes, std::size_t count);
