// The global allocation functions, counting the heap for the benchmarks.
#include "bench/heap_counter.h"

#include <cstdlib>
#include <new>

namespace heap {
// Each block carries its requested size in a header before the caller's pointer, so delete can
// take off in_use just what new added.
std::size_t in_use = 0;
std::size_t peak = 0;
void reset_peak() {
    // Starts from the blocks still held, not from zero.
    peak = in_use;
}
} // namespace heap

void* operator new(std::size_t size) {
    // A whole max_align_t of header keeps the caller's pointer as aligned as malloc's.
    auto* block = static_cast<std::size_t*>(std::malloc(size + sizeof(std::max_align_t)));
    if (block == nullptr) throw std::bad_alloc();
    *block = size;
    heap::in_use += size;
    if (heap::in_use > heap::peak) heap::peak = heap::in_use;
    return reinterpret_cast<char*>(block) + sizeof(std::max_align_t);
}
void operator delete(void* p) noexcept {
    if (p == nullptr) return;
    auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(p) - sizeof(std::max_align_t));
    heap::in_use -= *block;
    std::free(block);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
