// Advice to the system on memory a program is about to fill.
#pragma once
#include <cstddef>

namespace platform {

// A large list about to be filled from its start: its whole 2 MB pages are
// asked to come as such, so that filling it takes one fault per 2 MB
// instead of one per 4 KB. Mere advice: nothing changes when it is refused.
void advise_large_pages(void* start, std::size_t bytes);

} // namespace platform
