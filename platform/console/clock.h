// The BIOS clock: ticks since local midnight, about 18.2 a second.
#pragma once
#include <cstdint>

namespace platform {

constexpr std::uint32_t ticks_per_day = 0x1800B0;

std::uint32_t bios_ticks();
// Sleeps until about the next tick (flushing the screen first); never spins.
void wait_one_tick();

} // namespace platform
