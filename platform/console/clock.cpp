// The BIOS clock over the backend.
#include "platform/console/clock.h"

#include "platform/console/backend.h"
#include "platform/console/video.h"

namespace platform {

// Reads the backend's tick count and waits a tick with the screen brought up to date.
std::uint32_t bios_ticks() {
    return current_backend().ticks();
}

void wait_one_tick() {
    poll_break();
    if (bios_video_mode() != video_mode_user) current_backend().present(video_buffer(), cursor());
    current_backend().sleep_tick();
    // A Ctrl-C recorded during the sleep is acted on before returning.
    poll_break();
}

} // namespace platform
