// The bytes that bring the terminal from one frame to the next. Pure.
//
// A frame is the 25 x 80 cells (CP437 byte, attribute byte) and the cursor.
// Cells become xterm-style sequences: CUP to where a run of changed cells
// starts, SGR for its attributes, each CP437 byte as its UTF-8 glyph. The
// cursor (position, visibility, shape) is set at the end. The terminal is
// expected to have autowrap off, so writing column 80 never scrolls.
#pragma once
#include "platform/console/backend.h"
#include "platform/console/terminal_colours.h"
#include "platform/console/video.h"

#include <cstdint>
#include <string>

namespace platform {

struct terminal_frame {
    std::uint8_t cells[video_buffer_bytes] = {};
    cursor_state cursor;
};

struct writer_options {
    colour_mode colours = colour_mode::ansi8;
    bool cursor_style = true; // the terminal takes DECSCUSR
    // The attribute sent for each one of the frame (a pairing of the terminal's own colours).
    attribute_map sent = same_attributes();
};

// The SGR sequence of an attribute byte, from scratch (it starts with 0).
std::string attribute_sgr(std::uint8_t attribute, colour_mode mode);

// The shortest SGR sequence from attribute from (-1: unknown) to to: only the
// colours that change, or from scratch when something must be switched off.
// Empty when both look the same in this mode.
std::string attribute_change(int from, std::uint8_t to, colour_mode mode);

// What the terminal has after the bytes sent so far: the attribute its SGR
// state stands for and the cursor position; -1 and 0 where unknown.
struct terminal_pen {
    int attribute = -1;
    int row = 0, column = 0;
};

// previous null: the whole frame (screen cleared first). Otherwise only what
// changed. pen is where the terminal stands before and after the bytes: SGRs
// and cursor moves go from there (relative moves on the same row).
std::string frame_update(const terminal_frame* previous, const terminal_frame& next,
                         const writer_options& options, terminal_pen& pen);

// From an unknown SGR state; the cursor where previous left it visible.
std::string frame_update(const terminal_frame* previous, const terminal_frame& next,
                         const writer_options& options);

} // namespace platform
