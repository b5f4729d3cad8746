// What terminfo tells about the terminal at hand.
#pragma once
#include "platform/console/terminal_colours.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct terminal_info {
    bool known = false;                                      // TERM has a terminfo entry
    bool addressable = true;                                 // it can place the cursor (cup)
    int colours = 8;                                         // below 8: the monochrome adapter
    bool mouse = false;                                      // it reports the mouse (kmous)
    bool cursor_style = false;                               // it takes DECSCUSR
    palette_change palette = palette_change::none;           // how its colours are set (initc)
    std::vector<std::pair<std::string, std::uint16_t>> keys; // key strings and their DOS codes
};

// Reads the entry of term (setupterm, tigetnum, tigetstr only).
terminal_info query_terminal_info(const std::string& term);

} // namespace platform
