// The rows of the menu bar: their words make the bar's text, and each item's
// pull-down opens where it always has, with all of its lines.
#include "app/menu_bar_items.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

TEST(menu_bar_items, the_words_make_the_bar_text) {
    EXPECT_STREQ(menu_bar_text,
                 "  <KIVOTAL>  Fast  Add  Extract  List  Read  Misc  Shell  Config  Quit  ");
}

struct place {
    const char* word;
    int row, column;
    const char* title;
    int lines;
};

const place places[] = {
    {"Fast", 2, 13, " ARJ Fast Operations ", 5},
    {"Add", 2, 18, " Create/Add/Update archive", 4},
    {"Extract", 2, 23, " Get file(s) from  archive ", 3},
    {"List", 2, 32, " List files in archive ", 2},
    {"Read", 2, 38, " View a file ", 4},
    {"Misc", 2, 44, " Misc ARJ commands ", 8},
    {"Shell", 2, 47, " DOS Shell commands ", 3},
    {"Config", 2, 50, " Configure display ", 7},
    {"Quit", 2, 65, " Quit? ", 2},
};

TEST(menu_bar_items, every_item_after_the_first_has_its_pull_down_at_its_place) {
    const auto items = menu_bar_items();
    ASSERT_EQ(items.size(), std::size(places) + 1);
    EXPECT_EQ(items[0].menu, nullptr); // the credits box
    EXPECT_NE(items[0].open, nullptr);
    for (std::size_t i = 0; i < std::size(places); ++i) {
        const place& p = places[i];
        const menu_bar_item& item = items[i + 1];
        EXPECT_STREQ(item.word, p.word);
        ASSERT_NE(item.menu, nullptr) << p.word;
        EXPECT_EQ(item.menu->row, p.row) << p.word;
        EXPECT_EQ(item.menu->column, p.column) << p.word;
        EXPECT_STREQ(item.menu->table[0], p.title) << p.word;
        // Title, the lines, the footer, then the end of the table.
        for (int entry = 1; entry <= p.lines + 1; ++entry)
            EXPECT_NE(item.menu->table[entry], nullptr) << p.word << " " << entry;
        EXPECT_EQ(item.menu->table[p.lines + 2], nullptr) << p.word;
        // Opened by its own opener, or by the protocol over a row for each line.
        if (item.open == nullptr) {
            EXPECT_EQ(item.menu->lines.size(), static_cast<std::size_t>(p.lines)) << p.word;
        }
    }
}

} // namespace
