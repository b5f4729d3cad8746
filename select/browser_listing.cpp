// One pass of find first/next over the current directory makes the whole
// listing, from names and kinds alone: directories with no other attribute, then the normal files
// of each pattern in turn, in search order.
#include "select/browser_listing.h"

#include "platform/code_page/cp437.h"
#include "platform/files/files.h"

#include <string_view>

const char* const archive_wildcards[9] = {"*.ARC", "*.ARJ", "*.DWC", "*.HYP", "*.LZH",
                                          "*.LZS", "*.PAK", "*.ZIP", "*.ZOO"};

namespace {

constexpr std::size_t row_width = 20;
constexpr int climb_limit = 64;

bool is_dot_name(const std::string& name) {
    return name == "." || name == "..";
}

// "." and ".." stay even in a directory without write permission, so that
// the user can always climb out of it.
bool listed_directory(const platform::find_entry& e) {
    if (is_dot_name(e.name)) return (e.attributes & platform::attr_directory) != 0;
    return e.attributes == platform::attr_directory;
}

bool normal_file(const platform::find_entry& e) {
    constexpr int special = platform::attr_directory | platform::attr_hidden |
                            platform::attr_system | platform::attr_volume;
    return (e.attributes & special) == 0;
}

std::string current_or_nearest() {
    std::string here = platform::current_directory();
    for (int i = 0; here.empty() && i < climb_limit; ++i) {
        if (!platform::change_directory("..")) break;
        here = platform::current_directory();
    }
    if (here.empty() && platform::change_directory("/")) here = platform::current_directory();
    return here;
}

} // namespace

browser_listing make_listing(const std::string& wildcard) {
    browser_listing listing;
    listing.directory = current_or_nearest();

    std::vector<std::string> patterns;
    if (wildcard == "archive")
        patterns.assign(std::begin(archive_wildcards), std::end(archive_wildcards));
    else
        patterns.push_back(wildcard);

    std::vector<std::vector<browser_entry>> files(patterns.size());
    platform::directory_search search;
    // The rows show names and kinds only, so no entry needs a stat, and the
    // files the wildcards drop are left before the sort.
    const auto keep = [&](const platform::find_entry& e) {
        if (listed_directory(e)) return true;
        if (!normal_file(e)) return false;
        for (const std::string& p : patterns)
            if (platform::wildcard_match(p, e.name)) return true;
        return false;
    };
    bool more = search.find_first_kinds("", platform::attr_directory, keep);
    // A directory that can be entered but not read still offers the way out.
    if (!more && listing.directory != "/") {
        listing.entries.push_back({".", true, entry_mark::none});
        listing.entries.push_back({"..", true, entry_mark::none});
    }
    // Room for all the search found, so neither list grows while filled.
    const bool one_pattern = patterns.size() == 1;
    if (more) listing.entries.reserve(search.count());
    if (one_pattern && more) files[0].reserve(search.count());
    for (; more; more = search.find_next()) {
        const platform::find_entry& e = search.entry();
        if (listed_directory(e)) {
            listing.entries.push_back({e.name, true, entry_mark::none});
            continue;
        }
        if (!normal_file(e)) continue;
        // keep let only matching files through: one pattern needs no test.
        for (std::size_t p = 0; p < patterns.size(); ++p) {
            if (one_pattern || platform::wildcard_match(patterns[p], e.name)) {
                files[p].push_back({e.name, false, entry_mark::none});
                break;
            }
        }
    }
    for (auto& group : files)
        listing.entries.insert(listing.entries.end(), std::make_move_iterator(group.begin()),
                               std::make_move_iterator(group.end()));
    return listing;
}

std::string entry_text(const browser_entry& entry) {
    std::string shown = platform::name_for_display(entry.name);
    std::string_view suffix;
    if (entry.directory) {
        suffix = " <DIR>";
    } else if (entry.mark != entry_mark::none) {
        const std::size_t padded = entry.mark == entry_mark::single ? 15 : 14;
        if (shown.size() < padded) shown.resize(padded, ' ');
        suffix = "\x1B";
    }
    if (shown.size() + suffix.size() > row_width) shown.resize(row_width - suffix.size());
    shown.append(suffix);
    return shown;
}

std::string entry_path(const std::string& directory, const std::string& name) {
    if (!directory.empty() && directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

void select_all(browser_listing& listing) {
    for (auto& e : listing.entries)
        if (!e.directory) e.mark = entry_mark::all;
}

void unselect_all(browser_listing& listing) {
    for (auto& e : listing.entries)
        e.mark = entry_mark::none;
}
