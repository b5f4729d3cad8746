// The bytes that bring the terminal from one frame to the next. Pure.
//
// A frame is the 25 x 80 cells (CP437 byte, attribute byte) and the cursor.
// Cells become xterm-style sequences: CUP to where a run of changed cells
// starts, SGR for its attributes, each CP437 byte as its UTF-8 glyph. The
// cursor (position, visibility, shape) is set at the end. The terminal is
// expected to have autowrap off, so writing column 80 never scrolls.
#pragma once
#include "platform/backend.h"
#include "platform/video.h"

#include <cstdint>
#include <string>

namespace platform {

struct terminal_frame {
    std::uint8_t cells[video_buffer_bytes] = {};
    cursor_state cursor;
};

struct writer_options {
    int colours = 8;          // terminfo colours: below 8 monochrome, 16 or more bright SGR
    bool cursor_style = true; // the terminal takes DECSCUSR
};

// The SGR sequence of an attribute byte.
std::string attribute_sgr(std::uint8_t attribute, int colours);

// previous null: the whole frame (screen cleared first). Otherwise only what changed.
std::string frame_update(const terminal_frame* previous, const terminal_frame& next,
                         const writer_options& options);

} // namespace platform
