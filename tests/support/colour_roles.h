// The attributes the screen shows with the default display settings, one
// name per role: each is worked out from display_settings' own defaults the
// way the menus draw it, so a change of a default colour is one edit, there.
//
//     EXPECT_EQ(platform::cell_attr(3, 14), kv_test::role::menu_text);
//     EXPECT_SCREEN_ROLES(area, kv_test::role::legend, golden); // b t n p l B H s
//     EXPECT_EQ(cell.fg, role::text_of(role::menu_bar));
#pragma once
#include "platform/console/text_output.h"
#include "state/session_state.h"
#include "ui/screen.h"

#include <cstdint>
#include <map>

namespace kv_test::role {

inline constexpr display_settings defaults{};

constexpr std::uint8_t on_background(int text) {
    return platform::make_attribute(text, defaults.background_color);
}
constexpr std::uint8_t on_hot_background(int text) {
    return platform::make_attribute(text, defaults.hot_background_color);
}

// A box and its outline.
inline constexpr std::uint8_t border = on_background(defaults.border_color);
// A menu's title.
inline constexpr std::uint8_t title = on_background(defaults.title_color);
// The lines of a menu and of a box, and the menu bar's names.
inline constexpr std::uint8_t menu_text = on_background(defaults.choices_color);
// A menu's footer and a box's prompt.
inline constexpr std::uint8_t prompt = on_background(defaults.prompt_color);
// The hot letter of a line the bar is not on.
inline constexpr std::uint8_t hot_letter = on_background(defaults.hot_letter_color);
// The bar over the chosen line (and the chosen name on the menu bar).
inline constexpr std::uint8_t menu_bar = on_hot_background(defaults.hot_text_color);
// The hot letter under the bar.
inline constexpr std::uint8_t hot_letter_on_bar = on_hot_background(defaults.hot_letter_color);
// The shadow of a box and of the menu bar.
inline constexpr std::uint8_t shadow = shadow_attribute;

// One letter per role, for EXPECT_SCREEN_ROLES (tests/support/screen_snapshot.h).
inline const std::map<char, std::uint8_t> legend{
    {'b', border},     {'t', title},    {'n', menu_text},         {'p', prompt},
    {'l', hot_letter}, {'B', menu_bar}, {'H', hot_letter_on_bar}, {'s', shadow},
};

// The DOS colour numbers of an attribute, as the end-to-end rig reports a cell's.
constexpr int text_of(std::uint8_t attribute) {
    return attribute & 15;
}
constexpr int background_of(std::uint8_t attribute) {
    return (attribute >> 4) & 7;
}

} // namespace kv_test::role
