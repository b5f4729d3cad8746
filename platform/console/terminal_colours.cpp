// The choice of the colour mode.
#include "platform/console/terminal_colours.h"

#include <string_view>

namespace platform {
namespace {

bool says_truecolor(std::string_view v) {
    return v == "truecolor" || v == "24bit";
}

} // namespace

colour_mode choose_colour_mode(int terminfo_colours, const char* colorterm, const char* setting) {
    if (terminfo_colours < 8) return colour_mode::mono;
    const colour_mode own = terminfo_colours >= 16 ? colour_mode::ansi16 : colour_mode::ansi8;
    const std::string_view set = setting != nullptr ? setting : "";
    if (set == "terminal") return own;
    if (set == "256") return colour_mode::vga256;
    if (says_truecolor(set)) return colour_mode::vga_rgb;
    if (terminfo_colours < 256) return own;
    // COLORTERM is inherited by multiplexers and consoles that cannot show 24-bit
    // colour; a 256-colour entry is asked for as well.
    if (colorterm != nullptr && says_truecolor(colorterm)) return colour_mode::vga_rgb;
    return colour_mode::vga256;
}

} // namespace platform
