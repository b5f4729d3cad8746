// The screen as the program shows it when it first waits for a key, answered
// with Enter: the fatal box of continue mode, an any-key box.
#pragma once
#include "platform/headless/headless.h"

#include <string>

namespace kv_test {

// The 25 rows of the headless screen, one line each.
inline std::string rows_shown() {
    std::string text;
    for (int row = 1; row <= 25; ++row)
        text += platform::row_text(row) + "\n";
    return text;
}

// At the first wait, the rows go into box and Enter answers it; later waits
// are the test's own.
inline void keep_box_at_first_wait(platform::headless_backend& screen, std::string& box) {
    screen.on_input_exhausted = [&screen, &box] {
        box = rows_shown();
        screen.on_input_exhausted = nullptr;
        screen.push_key(13);
    };
}

} // namespace kv_test
