// Marks reach the list file in the order the directories were left, each as
// the directory text and the entry's full name.
#include "select/browser_marks.h"

#include "platform/console/text_output.h"
#include "select/selection_list.h"
#include "ui/fatal_error.h"

#include <algorithm>

namespace {

// Carries marks from one listing to the next and finally into the list file. Each directory has at
// most one record in kept_, found by its exact text. keep stores a listing's marks before it is
// replaced, show puts them on the new listing, and with merges the current listing's marks for
// write_marks.
std::vector<browser_entry> marked_entries(const browser_listing& listing) {
    std::vector<browser_entry> marked;
    for (const auto& e : listing.entries)
        if (!e.directory && e.mark != entry_mark::none) marked.push_back(e);
    return marked;
}

} // namespace

void browser_marks::keep(const browser_listing& listing) {
    auto found = std::find_if(kept_.begin(), kept_.end(), [&](const directory_marks& d) {
        return d.directory == listing.directory;
    });
    // Overwriting the record in place keeps the directory's position in the order, and a listing
    // without marks clears the old ones.
    if (found != kept_.end())
        found->marked = marked_entries(listing);
    else
        kept_.push_back({listing.directory, marked_entries(listing)});
}

void browser_marks::show(browser_listing& listing) {
    auto found = std::find_if(kept_.begin(), kept_.end(), [&](const directory_marks& d) {
        return d.directory == listing.directory;
    });
    if (found == kept_.end()) return;
    for (auto& e : listing.entries) {
        if (e.directory) continue;
        for (const auto& m : found->marked)
            if (m.name == e.name) e.mark = m.mark;
    }
    // Needs a completed listing: a marked name not among the entries, such as one the wildcard now
    // hides, is dropped from the record here.
    found->marked = marked_entries(listing);
}

void browser_marks::forget(const std::string& directory) {
    // The emptied record stays and keeps its place, so holds must also check for marks.
    for (auto& d : kept_)
        if (d.directory == directory) d.marked.clear();
}

bool browser_marks::holds(const std::string& directory) const {
    return std::any_of(kept_.begin(), kept_.end(), [&](const directory_marks& d) {
        return d.directory == directory && !d.marked.empty();
    });
}

std::vector<browser_marks::directory_marks>
browser_marks::with(const browser_listing& listing) const {
    std::vector<directory_marks> all = kept_;
    bool placed = false;
    for (auto& d : all) {
        if (d.directory != listing.directory) continue;
        d.marked = marked_entries(listing);
        placed = true;
    }
    if (!placed) all.push_back({listing.directory, marked_entries(listing)});
    return all;
}

marks_written write_marks(const std::vector<browser_marks::directory_marks>& marks, int mode) {
    marks_written result;
    // Refused names are all told in a first pass, before any line is written, so the exclusion
    // mode can stop with nothing appended.
    for (const auto& d : marks) {
        for (const auto& e : d.marked) {
            if (arj_can_take(d.directory, e.name)) continue;
            platform::text_window(1, 1, 25, 80);
            fatal_error(name_left_out_message("Directory", e.name).c_str(), fatal_continue);
            ++result.refused;
        }
    }
    if (result.refused > 0 && mode == browse_exclude) return result;
    for (const auto& d : marks) {
        for (const auto& e : d.marked) {
            if (!arj_can_take(d.directory, e.name)) continue;
            if (!append_selection(d.directory, e.name, mode)) {
                // Lines appended before the failure stay in the file; the caller has to discard
                // it.
                result.failed = true;
                return result;
            }
            ++result.lines;
        }
    }
    return result;
}
