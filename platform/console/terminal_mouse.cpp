// Mouse reports to mickeys, presses and wheel keys.
#include "platform/console/terminal_mouse.h"

#include "platform/console/video.h"

#include <algorithm>

namespace platform {

bool apply_mouse_report(mouse_tracker& tracker, const mouse_report& report, input_state& input) {
    if (report.column < 1 || report.row < 1 || report.button < 0) return false;
    const int column = std::min(report.column, screen_columns);
    const int row = std::min(report.row, screen_rows);
    const int button = report.button & 3;

    if ((report.button & 64) != 0) { // wheel: 64 up, 65 down; the others (sideways) count nothing
        if (report.release || (report.button & 128) != 0 || button > 1) return false;
        input.keys.push_back(button == 0 ? 0x4800 : 0x5000);
        return true;
    }
    bool counted = false;
    if (tracker.known && (column != tracker.column || row != tracker.row)) {
        input.motion_x += (column - tracker.column) * mickeys_per_column;
        input.motion_y += (row - tracker.row) * mickeys_per_row;
        counted = true;
    }
    tracker.known = true;
    tracker.column = column;
    tracker.row = row;

    const bool press = !report.release && (report.button & (32 | 128)) == 0;
    if (press && (button == 0 || button == 2)) {
        ++input.presses[button == 0 ? 0 : 1];
        counted = true;
    }
    return counted;
}

} // namespace platform
