// The DOS keyboard calls and the mouse's clicks over the backend's input.
#include "platform/console/keyboard.h"

#include "platform/console/video.h"

namespace platform {
namespace {

// Serves keys and clicks from one shared queue that the backend's pump fills, so both come out in
// order of arrival. An extended key is handed out in two reads, with its scan code parked in
// pending_scan between them; that half counts as waiting input and goes before the queue. Calls
// that block show the screen first, unless the user's mode is on.
bool anything_waiting() {
    const input_state& in = input();
    return !in.waiting.empty() || in.pending_scan >= 0;
}

bool key_in_front(const input_state& in) {
    return in.pending_scan >= 0 || (!in.waiting.empty() && !in.waiting.front().is_click());
}

void present_now() {
    current_backend().present(video_buffer(), cursor());
}

} // namespace

void wait_input() {
    poll_break();
    if (anything_waiting()) return;
    if (bios_video_mode() != video_mode_user) present_now();
    // The pump may return with nothing added, so the queue is checked again after each break poll.
    while (!anything_waiting()) {
        current_backend().pump_input(input(), -1);
        poll_break();
    }
}

void present_screen() {
    if (anything_waiting()) return;
    if (bios_video_mode() != video_mode_user) present_now();
}

bool key_waiting() {
    poll_break();
    input_state& in = input();
    if (in.waiting.empty() && in.pending_scan < 0) current_backend().pump_input(in, 0);
    return key_in_front(in);
}

int key_read() {
    input_state& in = input();
    if (in.pending_scan >= 0) {
        const int scan = in.pending_scan;
        in.pending_scan = -1;
        return scan;
    }
    for (;;) {
        // A click in front would hide the keys behind it, so it is discarded here for good.
        while (!in.waiting.empty() && in.waiting.front().is_click())
            in.waiting.pop_front();
        if (!in.waiting.empty()) break;
        if (bios_video_mode() != video_mode_user) present_now();
        current_backend().pump_input(in, -1);
        poll_break();
    }
    const std::uint16_t code = in.waiting.front().key;
    in.waiting.pop_front();
    // Up is 0x4800: the low byte is 0, so this call returns 0 and the next returns 0x48.
    if ((code & 0xFF) == 0) {
        in.pending_scan = code >> 8;
        return 0;
    }
    return code & 0xFF;
}

void key_flush() {
    input_state& in = input();
    // Pumping first also catches input the terminal has sent but nobody has read yet.
    current_backend().pump_input(in, 0);
    in.waiting.clear();
    in.pending_scan = -1;
}

bool click_waiting() {
    poll_break();
    input_state& in = input();
    if (in.waiting.empty() && in.pending_scan < 0) current_backend().pump_input(in, 0);
    // An owed scan code belongs to a key already half read, so no click is reported before it.
    return in.pending_scan < 0 && !in.waiting.empty() && in.waiting.front().is_click();
}

mouse_click click_read() {
    input_state& in = input();
    // Without a click in front the result is a default one, at row 0 and column 0, off the screen.
    if (in.waiting.empty() || !in.waiting.front().is_click()) return mouse_click{};
    const mouse_click click = in.waiting.front().click;
    in.waiting.pop_front();
    return click;
}

void click_unread(const mouse_click& click) {
    input().waiting.emplace_front(click);
}

} // namespace platform
