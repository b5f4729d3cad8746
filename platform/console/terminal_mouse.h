// Terminal mouse reports as clicks on cells. A button counts when it comes up
// again, so that a second button pressed while the first is down makes one
// click of both; the right button alone is a click too, the wheel gives Up
// and Down keys, and motion (with or without a button held) counts nothing.
// Pure.
#pragma once
#include "platform/console/backend.h"
#include "platform/console/key_decoder.h"

namespace platform {

struct mouse_tracker {
    bool held[2] = {false, false}; // left, right: pressed on the screen, not yet up
    bool chord = false;            // both went down together: their releases count nothing
    int row = 0;                   // where the first of them went down
    int column = 0;
};

// Applies one report; a click or a wheel key is appended to input.waiting.
// A press outside the 80 x 25 screen points at nothing and is not held.
// Returns true when something was added.
bool apply_mouse_report(mouse_tracker& tracker, const mouse_report& report, input_state& input);

} // namespace platform
