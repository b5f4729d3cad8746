// Marks reach the list file in listing order, each as the directory text and
// the entry's full name.
#include "select/browser_marks.h"

#include "select/selection_list.h"

marks_written write_marks(const browser_listing& listing, int mode) {
    marks_written result;
    for (const auto& e : listing.entries) {
        if (e.mark == entry_mark::none) continue;
        if (!append_selection(listing.directory, e.name, mode)) {
            result.failed = true;
            break;
        }
        ++result.lines;
    }
    return result;
}
