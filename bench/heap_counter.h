// Heap in use and its peak, counted by the global allocation functions of
// heap_counter.cpp (kept apart so no caller inlines them).
#pragma once
#include <cstddef>

namespace heap {
extern std::size_t in_use;
extern std::size_t peak;
void reset_peak();
} // namespace heap
