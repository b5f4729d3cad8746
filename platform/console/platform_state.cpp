// What the platform owns: the video buffer, the video mode, the backend, the
// input and cursor state, and the recorded Ctrl-C.
#include "platform/console/backend.h"
#include "platform/console/signals.h"
#include "platform/console/terminal_backend.h"
#include "platform/console/terminal_signals.h"
#include "platform/console/text_output.h"
#include "platform/console/video.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

std::uint8_t cells[video_buffer_bytes];
int mode_now = video_mode_user;
std::unique_ptr<backend> active;
input_state input_now;
cursor_state cursor_now;
std::atomic<bool> break_recorded{false};
void (*break_procedure)() = nullptr;

} // namespace

std::uint8_t* video_buffer() {
    return cells;
}
int bios_video_mode() {
    return mode_now;
}
int bios_screen_columns() {
    return screen_columns;
}
int video_config() {
    return mode_now;
}

backend& current_backend() {
    if (!active) active = make_terminal_backend();
    return *active;
}

void install_backend(std::unique_ptr<backend> b) {
    active = std::move(b);
    mode_now = video_mode_user;
    input_now = input_state{};
    cursor_now = cursor_state{};
    std::memset(cells, 0, sizeof cells);
    break_recorded = false;
}

input_state& input() {
    return input_now;
}
cursor_state& cursor() {
    return cursor_now;
}

void set_video_mode(int mode) {
    if (mode == video_mode_colour_text || mode == video_mode_mono_text) {
        mode_now = current_backend().enter_full_screen();
        input_now.mouse_present = current_backend().has_mouse();
        if (mode_now != video_mode_user) {
            // As setting the mode on the PC leaves it: every cell a blank in
            // light grey on black, the whole screen the window, normal colours.
            for (int i = 0; i < video_buffer_bytes; i += 2) {
                cells[i] = ' ';
                cells[i + 1] = 0x07;
            }
            reset_text_output();
        }
    } else {
        if (mode_now != video_mode_user) current_backend().leave_full_screen();
        mode_now = video_mode_user;
    }
}

void cursor_show() {
    cursor_now.visible = true;
}
void cursor_hide() {
    cursor_now.visible = false;
}
bool cursor_shown() {
    return cursor_now.visible;
}
void cursor_shape(std::uint16_t shape) {
    cursor_now.shape = shape;
}
void bell() {
    current_backend().bell();
}

void record_break() {
    break_recorded = true;
}

void poll_break() {
    poll_termination();
    if (break_recorded.exchange(false) && break_procedure != nullptr) break_procedure();
}

void install_break_handler(void (*procedure)()) {
    break_procedure = procedure;
}

void exit_process(int code) {
    current_backend().exit_process(code);
    std::_Exit(code); // not reached: every backend ends the process or throws
}

} // namespace platform
