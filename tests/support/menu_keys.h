// Keys that drive the menus and boxes on the headless screen.
#pragma once
#include "platform/headless/headless.h"
#include "ui/screen.h"

#include <string>

namespace kv_test {

// Row n (from 1) of the menu that is open next: Home, Down to it, Enter.
inline void pick_row(platform::headless_backend& screen, int n) {
    screen.push_key(keys::home);
    for (int i = 1; i < n; ++i)
        screen.push_key(keys::down);
    screen.push_key(keys::enter);
}

// Text for the box that is open next, then Enter.
inline void type_line(platform::headless_backend& screen, const std::string& text) {
    screen.push_text(text);
    screen.push_key(keys::enter);
}

} // namespace kv_test
