// One key or mouse event as a key code. The mouse counts as keys: motion
// summed in mickeys becomes an arrow, the buttons Enter, Esc or Space.
#include "ui/screen.h"

#include "platform/console/keyboard.h"

key_code read_key() {
    // Only presses from now on count; the motion sums start at 0 on every call.
    platform::mouse_presses(0);
    platform::mouse_presses(1);
    int sum_x = 0, sum_y = 0;
    // The driver's presence is fixed when full-screen mode is entered, so
    // asking once per call gives the same answer as asking once per run.
    int mouse_state = 0;
    for (;;) {
        if (mouse_state == 0) {
            int buttons = 0;
            mouse_state = platform::mouse_reset(&buttons) != 0 ? 1 : -1;
        }
        if (mouse_state == 1) {
            int dx = 0, dy = 0;
            platform::mouse_motion(&dx, &dy);
            sum_x += dx;
            sum_y += dy;
            if (sum_x < -30) return keys::left;
            if (sum_x > 30) return keys::right;
            if (sum_y < -20) return keys::up;
            if (sum_y > 20) return keys::down;
            if (platform::mouse_presses(1) != 0)
                return platform::mouse_presses(0) != 0 ? keys::space : keys::esc;
            if (platform::mouse_presses(0) != 0) return keys::enter;
        }
        if (platform::key_waiting()) {
            const int ch = platform::key_read();
            if (ch == 0) return static_cast<key_code>(platform::key_read() << 8);
            return static_cast<key_code>(ch);
        }
        platform::wait_input(); // sleeps until the terminal has something
    }
}
