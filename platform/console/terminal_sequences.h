// The bytes that put the terminal into full-screen mode and take it out again.
// Pure.
#pragma once
#include "platform/console/terminal_colours.h"

#include <string>

namespace platform {

struct full_screen_bytes {
    std::string enter; // alternate screen, autowrap off, cursor hidden, cleared, ...
    std::string leave; // written on every way out, also from a signal handler
};

// mouse: any-motion tracking in SGR form; cursor_style: DECSCUSR back to the
// default on leaving; palette: the VGA palette set on entering and the
// terminal's own given back on leaving.
full_screen_bytes full_screen_sequences(bool mouse, bool cursor_style, palette_change palette);

} // namespace platform
