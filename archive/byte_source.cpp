/*
 * Serves reads from memory; a position at or past the end gives 0 before the unsigned subtraction
 * could wrap.
 */
#include "archive/byte_source.h"

#include <algorithm>
#include <cstring>

std::size_t memory_source::read(void* destination, std::size_t n) {
    if (position_ >= size_) return 0;
    const std::size_t take = std::min<std::uint64_t>(n, size_ - position_);
    std::memcpy(destination, data_ + position_, take);
    position_ += take;
    return take;
}
