// The DOS keyboard calls and the INT 33h mouse driver over the backend's input.
#include "platform/console/keyboard.h"

#include "platform/console/backend.h"
#include "platform/console/video.h"

namespace platform {
namespace {

bool anything_waiting() {
    const input_state& in = input();
    if (!in.keys.empty() || in.pending_scan >= 0) return true;
    // Mouse counters only count while a driver is present; otherwise they would
    // stand forever and the wait would never block.
    return in.mouse_present &&
           (in.presses[0] > 0 || in.presses[1] > 0 || in.motion_x != 0 || in.motion_y != 0);
}

void present_now() {
    current_backend().present(video_buffer(), cursor());
}

} // namespace

void wait_input() {
    poll_break();
    if (anything_waiting()) return;
    if (bios_video_mode() != video_mode_user) present_now();
    while (!anything_waiting()) {
        current_backend().pump_input(input(), -1);
        poll_break();
    }
}

bool key_waiting() {
    poll_break();
    input_state& in = input();
    if (in.keys.empty() && in.pending_scan < 0) current_backend().pump_input(in, 0);
    return !in.keys.empty() || in.pending_scan >= 0;
}

int key_read() {
    input_state& in = input();
    if (in.pending_scan >= 0) {
        const int scan = in.pending_scan;
        in.pending_scan = -1;
        return scan;
    }
    while (in.keys.empty()) {
        if (bios_video_mode() != video_mode_user) present_now();
        current_backend().pump_input(in, -1);
        poll_break();
    }
    const std::uint16_t code = in.keys.front();
    in.keys.pop_front();
    if ((code & 0xFF) == 0 && code != 0) {
        in.pending_scan = code >> 8;
        return 0;
    }
    return code & 0xFF;
}

void key_flush() {
    input_state& in = input();
    current_backend().pump_input(in, 0);
    in.keys.clear();
    in.pending_scan = -1;
}

int mouse_reset(int* buttons) {
    input_state& in = input();
    in.mouse_present = current_backend().has_mouse();
    if (buttons != nullptr) *buttons = in.mouse_present ? 2 : 0;
    return in.mouse_present ? 0xFFFF : 0;
}

int mouse_presses(int button) {
    input_state& in = input();
    if (!in.mouse_present || button < 0 || button > 1) return 0;
    const int count = in.presses[button];
    in.presses[button] = 0;
    return count;
}

void mouse_motion(int* horizontal, int* vertical) {
    input_state& in = input();
    *horizontal = in.mouse_present ? in.motion_x : 0;
    *vertical = in.mouse_present ? in.motion_y : 0;
    in.motion_x = in.motion_y = 0;
}

} // namespace platform
