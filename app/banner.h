// The start banner and the credits box: the product's own texts.
#pragma once
#include "ui/menu.h"

// The banner of the start-up, shown at (10, 22).
extern const char* const banner_table[];
// The credits box of the menu bar's first item, shown at (2, 2).
extern const char* const credits_table[];
