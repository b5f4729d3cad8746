// The BIOS clock: ticks since midnight, and waits measured in ticks.
#include "ui/screen.h"

#include "platform/console/clock.h"

// Measures waits by comparing the BIOS tick count with a start tick.
std::uint32_t read_ticks() {
    return platform::bios_ticks();
}

int ticks_elapsed(std::uint32_t start, std::uint32_t duration) {
    std::int32_t elapsed = static_cast<std::int32_t>(read_ticks() - start);
    // Started 100 ticks before midnight and read at 50, the difference is 150 minus a day; adding
    // the day gives 150.
    if (elapsed < 0) elapsed += static_cast<std::int32_t>(platform::ticks_per_day); // midnight
    return static_cast<std::uint32_t>(elapsed) >= duration ? 1 : 0;
}

int wait_ticks(std::uint32_t start, std::uint32_t duration) {
    // All bits set means the wait starts now.
    if (start == 0xFFFFFFFFu) start = read_ticks();
    while (ticks_elapsed(start, duration) == 0)
        platform::wait_one_tick();
    return 1;
}
