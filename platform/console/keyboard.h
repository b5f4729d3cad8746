// Keyboard and mouse: key codes in the DOS form (0 then the scan code for an
// extended key) and the terminal's mouse as clicks on cells, read in the order
// they came.
#pragma once
#include "platform/console/backend.h"

#include <cstdint>

namespace platform {

// Blocks until a key or a click is waiting (flushing the screen to the
// terminal first). Never spins. Runs the break procedure when Ctrl-C was pressed.
void wait_input();
// Sends the screen to the terminal now, as wait_input does before it waits,
// for a frame followed by work before the next wait; nothing when input is
// already waiting (it would be read before the frame was seen).
void present_screen();

// DOS function 0Bh: is a key waiting (before any click)?
bool key_waiting();
// DOS function 08h: one key without echo; an extended key gives 0, then its scan code.
// Waits when no key is waiting; clicks met on the way are dropped.
int key_read();
// Drops every key and click already waiting.
void key_flush();

// Whether a click is waiting before any key.
bool click_waiting();
// The click waiting; call only when click_waiting() said so.
mouse_click click_read();
// Puts a click back in front of everything waiting, for the next reader.
void click_unread(const mouse_click& click);

} // namespace platform
