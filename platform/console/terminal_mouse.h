// Terminal mouse reports as the INT 33h driver counts them: mickeys of motion
// (8 a column, 16 a row) since the last report, presses per button, the wheel
// as Up and Down keys. Pure.
#pragma once
#include "platform/console/backend.h"
#include "platform/console/key_decoder.h"

namespace platform {

constexpr int mickeys_per_column = 8;
constexpr int mickeys_per_row = 16;

struct mouse_tracker {
    bool known = false; // whether a position was reported yet
    int column = 0;
    int row = 0;
};

// Applies one report to the driver's counters in input; reports are taken on
// the 80 x 25 screen (outside it clamped to its edge; without a position, dropped).
// Returns true when something counted.
bool apply_mouse_report(mouse_tracker& tracker, const mouse_report& report, input_state& input);

} // namespace platform
