// Entering and leaving full-screen mode as terminal bytes.
#include "platform/console/terminal_sequences.h"

#include "platform/console/terminal_palette.h"

namespace platform {

full_screen_bytes full_screen_sequences(bool mouse, bool cursor_style, palette_change palette) {
    full_screen_bytes b;
    b.enter = "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[0m\x1b[H\x1b[2J";
    // The VGA palette lasts as long as full-screen mode: a child, the shell and
    // every way out get the terminal's own back.
    b.enter += palette_set_bytes(palette);
    if (mouse) {
        // Presses and releases only: motion never acts, so none is asked for.
        b.enter += "\x1b[?1000h\x1b[?1006h";
        b.leave += "\x1b[?1006l\x1b[?1000l";
    }
    b.leave += palette_reset_bytes(palette);
    b.leave += "\x1b[0m";
    if (cursor_style) b.leave += "\x1b[0 q";
    b.leave += "\x1b[?25h\x1b[?7h\x1b[?1049l";
    return b;
}

} // namespace platform
