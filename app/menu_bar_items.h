// The items of the menu bar, in their order on the bar: item n is row n - 1.
#pragma once
#include "app/item_pull_down.h"

#include <span>

struct menu_bar_item {
    const char* word;        // shown on the bar between pairs of blanks
    const pull_down* menu;   // null: the item has no pull-down
    sideways_move (*open)(); // its own opener; null: the pull-down protocol on menu
};

std::span<const menu_bar_item> menu_bar_items();

// The bar's text, built from the words: each after two blanks, two blanks at
// the end. Drawn at (1, 4).
extern const char* const menu_bar_text;

// Carries out bar item 1 to the item count; returns the sideways move that
// left its pull-down. Other numbers do nothing.
sideways_move open_bar_item(int item);
