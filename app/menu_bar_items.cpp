// One row per item of the menu bar: its word, its pull-down and its opener.
#include "app/menu_bar_items.h"

#include "app/add_menu.h"
#include "app/config_menu.h"
#include "app/credits.h"
#include "app/extract_menu.h"
#include "app/fast_menu.h"
#include "app/list_menu.h"
#include "app/misc_menu.h"
#include "app/quit_menu.h"
#include "app/read_menu.h"
#include "app/shell_menu.h"

#include <array>
#include <cstddef>
#include <string>

namespace {

// The credits have no neighbour to move to, so none is returned and the main loop leaves the bar
// item as it is.
sideways_move credits() {
    show_credits();
    return sideways_move::none;
}

// Row order is bar order, and the main loop relies on it: Esc goes to the last row, which has to
// stay Quit, and sideways moves wrap past row 0.
constexpr menu_bar_item items[] = {
    {"<KIVOTAL>", nullptr, credits},
    {"Fast", &fast_pull_down, nullptr},
    {"Add", &add_pull_down, nullptr},
    {"Extract", &extract_pull_down, nullptr},
    {"List", &list_pull_down, nullptr},
    {"Read", &read_pull_down, nullptr},
    {"Misc", &misc_pull_down, nullptr},
    {"Shell", &shell_pull_down, nullptr},
    {"Config", &config_pull_down, config_menu},
    {"Quit", &quit_pull_down, quit_menu},
};

constexpr const char* gap = "  ";

// Counts the closing gap once, then a gap and a word per item: 2 + 10 * 2 + 50 letters = 72, so
// the array holds 73 with its null.
constexpr std::size_t bar_length() {
    std::size_t length = std::char_traits<char>::length(gap);
    for (const menu_bar_item& item : items)
        length += std::char_traits<char>::length(gap) + std::char_traits<char>::length(item.word);
    return length;
}

// Has to write exactly what bar_length counted; one character more would index outside the array
// and stop the compile.
constexpr std::array<char, bar_length() + 1> build_bar_text() {
    std::array<char, bar_length() + 1> text{};
    std::size_t at = 0;
    auto put = [&](const char* word) {
        for (; *word != '\0'; ++word)
            text[at++] = *word;
    };
    for (const menu_bar_item& item : items) {
        put(gap);
        put(item.word);
    }
    put(gap);
    text[at] = '\0';
    return text;
}

constexpr auto bar_text = build_bar_text();

} // namespace

constinit const char* const menu_bar_text = bar_text.data();

std::span<const menu_bar_item> menu_bar_items() {
    return items;
}

sideways_move open_bar_item(int item) {
    // Item 0, which the bar gives for Esc, and numbers above 10 are turned away before item - 1 is
    // used as an index.
    if (item < 1 || item > static_cast<int>(std::size(items))) return sideways_move::none;
    const menu_bar_item& row = items[item - 1];
    // An opener wins over the pull-down, so Config and Quit, which have both, go through their own
    // functions.
    return row.open != nullptr ? row.open() : run_item_pull_down(*row.menu);
}
