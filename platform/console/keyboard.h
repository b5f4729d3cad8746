// Keyboard and mouse in the DOS form: key codes from the keyboard (0 then the
// scan code for an extended key) and the INT 33h mouse driver's counters.
#pragma once
#include <cstdint>

namespace platform {

// Blocks until a key or a mouse event is waiting (flushing the screen to the
// terminal first). Never spins. Runs the break procedure when Ctrl-C was pressed.
void wait_input();

// DOS function 0Bh: is a key waiting?
bool key_waiting();
// DOS function 08h: one key without echo; an extended key gives 0, then its scan code.
// Waits when no key is waiting.
int key_read();
// Drops every key already waiting.
void key_flush();

// INT 33h function 0: 0xFFFF when a driver is present, 0 otherwise.
int mouse_reset(int* buttons);
// INT 33h function 5: presses of button (0 left, 1 right) since the last call.
int mouse_presses(int button);
// INT 33h function 0Bh: mickeys moved since the last call (negative left and up).
void mouse_motion(int* horizontal, int* vertical);

} // namespace platform
