// A pull-down's menu table built once, at compile time, from its lines, so
// that a line's text and what it does are written in one place.
#pragma once
#include <array>
#include <cstddef>

// The footer of every pull-down of the menu bar but Quit.
inline constexpr const char* pull_down_footer = " Up Dn Ltr Enter Esc ";

// Title, the text of each line, footer and the null entry; .data() is the
// pull-down's menu_table. Line is any row type with a text member.
template <typename Line, std::size_t lines>
constexpr std::array<const char*, lines + 3>
menu_table_of(const char* title, const Line (&rows)[lines], const char* footer) {
    std::array<const char*, lines + 3> table{};
    table[0] = title;
    for (std::size_t i = 0; i < lines; ++i)
        table[i + 1] = rows[i].text;
    table[lines + 1] = footer;
    table[lines + 2] = nullptr;
    return table;
}
