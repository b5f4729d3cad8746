// The text video buffer and the video modes: 25 rows of 80 cells, each a CP437
// character byte followed by its attribute byte, row after row.
#pragma once
#include <cstdint>

namespace platform {

constexpr int screen_rows = 25;
constexpr int screen_columns = 80;
constexpr int video_buffer_bytes = screen_rows * screen_columns * 2;

// Video modes as the BIOS reports them.
constexpr int video_mode_colour_text = 3; // full-screen, colour terminal
constexpr int video_mode_mono_text = 7;   // full-screen, terminal without colours
constexpr int video_mode_user = 0xFF;     // the terminal as it was before the program started

// The buffer that every drawing operation works on; the backend shows it.
std::uint8_t* video_buffer();

// BIOS data area: current video mode byte (0040:0049) and text column count (0040:004A).
int bios_video_mode();
int bios_screen_columns();

// Set a video mode: 3 (or 7) enters full-screen mode; video_mode_user gives the
// terminal back as it was. A terminal that cannot do full-screen mode stays in
// video_mode_user, which the drawing layer reports as "not in text mode".
void set_video_mode(int mode);
// The mode in force now (what "read the video configuration" answers).
int video_config();

// Clear the whole screen: in full-screen mode every cell becomes a blank in the
// current text attribute and the cursor goes home; in the user's mode the
// terminal itself is cleared.
void clear_screen();

// Cursor: shown or hidden, and its shape (0x0007 block, 0x0607 underline).
void cursor_show();
void cursor_hide();
bool cursor_shown();
void cursor_shape(std::uint16_t shape);

// The bell (BEL written to the terminal).
void bell();

} // namespace platform
