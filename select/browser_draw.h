// Drawing the directory browser: the list box with the directory text, and
// the 21 rows of the listing with the highlight.
#pragma once
#include "select/browser_listing.h"
#include "select/browser_moves.h"

// The list box (2, 2)-(24, 23) and the directory text at (7, 27).
void draw_listing_frame(const browser_listing& listing);
// The rows from the top entry on, and the highlight on the cursor's row.
void draw_listing_rows(const browser_listing& listing, const browser_view& view);
