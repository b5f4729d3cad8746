// The choice of the colour mode, the palette change and the pairing.
#include "platform/console/terminal_colours.h"

#include <string_view>

namespace platform {
namespace {

bool says_truecolor(std::string_view v) {
    return v == "truecolor" || v == "24bit";
}

// The palette change that surely reaches the terminal, or none.
palette_change known_palette_change(const colour_facts& f) {
    if (f.in_screen) return palette_change::none; // screen swallows OSC 4
    if (f.in_tmux) return palette_change::osc4;   // whatever TERM says inside the pane
    if (f.takes == palette_change::linux_console)
        return f.on_console ? palette_change::linux_console : palette_change::none;
    return f.takes;
}

// The palette change asked for by the setting, whether known to work or not.
palette_change asked_palette_change(const colour_facts& f) {
    if (f.in_tmux) return palette_change::osc4; // ESC ] P would open an OSC that never ends
    return f.takes == palette_change::linux_console ? palette_change::linux_console
                                                    : palette_change::osc4;
}

colour_setup with_palette(palette_change how, colour_mode own) {
    // The console brightens bold itself; a terminal that takes OSC 4 takes SGR 90-97.
    return {how == palette_change::linux_console ? own : colour_mode::ansi16, how,
            pairing_for::none};
}

} // namespace

colour_setup choose_colours(const colour_facts& f) {
    if (f.colours < 8) return {colour_mode::mono, palette_change::none, pairing_for::none};
    const colour_mode own = f.colours >= 16 ? colour_mode::ansi16 : colour_mode::ansi8;
    const pairing_for typical =
        f.takes == palette_change::linux_console ? pairing_for::linux_console : pairing_for::xterm;
    const colour_setup paired{own, palette_change::none, typical};
    const std::string_view set = f.setting != nullptr ? f.setting : "";
    if (set == "terminal") return {own, palette_change::none, pairing_for::none};
    if (set == "256") return {colour_mode::vga256, palette_change::none, pairing_for::none};
    if (says_truecolor(set)) return {colour_mode::vga_rgb, palette_change::none, pairing_for::none};
    if (set == "pairing") return paired;
    if (set == "palette") return with_palette(asked_palette_change(f), own);
    if (f.colours >= 256) {
        // COLORTERM is inherited by multiplexers and consoles that cannot show
        // 24-bit colour; a 256-colour entry is asked for as well.
        const bool rgb = f.colorterm != nullptr && says_truecolor(f.colorterm);
        return {rgb ? colour_mode::vga_rgb : colour_mode::vga256, palette_change::none,
                pairing_for::none};
    }
    const palette_change known = known_palette_change(f);
    if (known != palette_change::none) return with_palette(known, own);
    return paired;
}

} // namespace platform
