// Mouse reports to clicks and wheel keys.
#include "platform/console/terminal_mouse.h"

#include "platform/console/key_codes.h"
#include "platform/console/video.h"

namespace platform {
namespace {

// xterm's button codes: the low 2 bits the button (0 left, 1 middle, 2 right,
// 3 none: the X10 form's release), 32 motion, 64 the wheel, 128 the buttons past 7.
constexpr int motion_bit = 32, wheel_bit = 64, high_buttons_bit = 128;

bool wheel(const mouse_report& report, input_state& input) {
    const int button = report.button & 3;
    if (report.release || (report.button & high_buttons_bit) != 0 || button > 1)
        return false; // sideways turns have no key
    input.waiting.emplace_back(button == 0 ? keys::up : keys::down);
    return true;
}

bool press(mouse_tracker& t, int which, int row, int column, input_state& input) {
    if (row > screen_rows || column > screen_columns) return false;
    if (t.held[1 - which]) {
        t.held[which] = true;
        t.chord = true;
        input.waiting.emplace_back(mouse_click{mouse_click::both, t.row, t.column});
        return true;
    }
    t.held[which] = true;
    t.row = row;
    t.column = column;
    return false;
}

// which: 0 left, 1 right, -1 any (the X10 form does not say which).
bool release(mouse_tracker& t, int which, input_state& input) {
    const bool left_was = t.held[0] && which != 1;
    const bool right_was = t.held[1] && which != 0;
    if (left_was) t.held[0] = false;
    if (right_was) t.held[1] = false;
    if (t.chord) {
        if (!t.held[0] && !t.held[1]) t.chord = false;
        return false;
    }
    if (!left_was && !right_was) return false;
    input.waiting.emplace_back(
        mouse_click{left_was ? mouse_click::left : mouse_click::right, t.row, t.column});
    return true;
}

} // namespace

bool apply_mouse_report(mouse_tracker& tracker, const mouse_report& report, input_state& input) {
    if (report.column < 1 || report.row < 1 || report.button < 0) return false;
    if ((report.button & motion_bit) != 0) return false;
    if ((report.button & wheel_bit) != 0) return wheel(report, input);
    if ((report.button & high_buttons_bit) != 0) return false;
    const int button = report.button & 3;
    if (report.release || button == 3) {
        if (button == 1) return false; // the middle button means nothing
        return release(tracker, button == 0 ? 0 : button == 2 ? 1 : -1, input);
    }
    if (button == 1) return false;
    return press(tracker, button == 0 ? 0 : 1, report.row, report.column, input);
}

} // namespace platform
