// The list box counts its text positions inside itself: rows 3 to 23,
// columns 3 to 24; each row is written 20 characters wide.
#include "select/browser_draw.h"

#include "platform/code_page/cp437.h"
#include "platform/console/text_output.h"
#include "state/session_state.h"
#include "ui/screen.h"

namespace {

// Paints the browser's list from a listing and a view. The frame call writes the directory text;
// the row call rewrites all 21 rows, then colors the cursor's row. Because every row is rewritten,
// the old highlight needs no erase.
constexpr std::size_t row_width = 20;
constexpr std::size_t directory_room = 51;

// A directory text too long for its box shows its end, after "...".
std::string directory_shown(const std::string& directory) {
    std::string shown = platform::name_for_display(directory);
    // A text of 60 characters becomes "..." and its last 48, which fills the 51 exactly.
    if (shown.size() > directory_room)
        shown = "..." + shown.substr(shown.size() - (directory_room - 3));
    return shown;
}

} // namespace

void draw_listing_frame(const browser_listing& listing) {
    const display_settings& d = session_state.display;
    platform::text_window(1, 1, 25, 80);
    draw_box(2, 2, 24, 23);
    platform::text_color(d.choices_color);
    platform::text_background(d.background_color);
    platform::text_goto(7, 27);
    // Blanks go first, or a shorter directory text would leave the end of the previous one
    // standing.
    platform::text_write(std::string(directory_room, ' '));
    platform::text_goto(7, 27);
    platform::text_write(directory_shown(listing.directory));
}

void draw_listing_rows(const browser_listing& listing, const browser_view& view) {
    const display_settings& d = session_state.display;
    platform::text_window(3, 3, 23, 24);
    platform::text_color(d.choices_color);
    platform::text_background(d.background_color);
    const auto count = static_cast<int>(listing.entries.size());
    for (int r = 0; r < browser_rows; ++r) {
        // A negative top would become a huge index in the cast below.
        const int index = view.top + r;
        std::string text =
            index < count ? entry_text(listing.entries[static_cast<std::size_t>(index)]) : "";
        text.resize(row_width, ' ');
        platform::text_goto(r + 1, 1);
        platform::text_write(text);
    }
    const int row = view.cursor - view.top;
    if (row < 0 || row >= browser_rows) return;
    platform::text_color(d.hot_text_color);
    platform::text_background(d.hot_background_color);
    // Screen positions, unlike the window's own above: row 0 is screen row 3, and columns 3 to 22
    // hold the 20 characters.
    paint_rect(3 + row, 3, 3 + row, 22);
}
