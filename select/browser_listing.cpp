// One pass of find first/next over the current directory makes the whole
// listing, from names and kinds alone: directories with no other attribute,
// then the normal files of each pattern in turn, in search order; the first
// screenful is taken before the rest is put in order.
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

browser_listing make_listing(const std::string& wildcard, std::size_t first) {
    browser_listing listing;
    listing.directory = current_or_nearest();

    std::vector<std::string> patterns;
    if (wildcard == "archive")
        patterns.assign(std::begin(archive_wildcards), std::end(archive_wildcards));
    else
        patterns.push_back(wildcard);

    // The rows show names and kinds only, so no entry needs a stat, and the
    // files the wildcards drop are left before the sort. The search orders
    // the directories first, then the files of each pattern in turn.
    const bool every_name = patterns.size() == 1 && patterns[0] == "*.*";
    const auto rank = [&](const platform::find_entry& e) {
        if (listed_directory(e)) return 0;
        if (!normal_file(e)) return -1;
        if (every_name) return 1;
        for (std::size_t p = 0; p < patterns.size(); ++p)
            if (platform::wildcard_match(patterns[p], e.name)) return static_cast<int>(p) + 1;
        return -1;
    };
    platform::directory_search& search = listing.rest;
    const bool more = search.find_first_ranked("", platform::attr_directory, rank, first);
    // A directory that can be entered but not read still offers the way out.
    if (!more) {
        if (listing.directory != "/") {
            listing.entries.push_back({".", true, entry_mark::none});
            listing.entries.push_back({"..", true, entry_mark::none});
        }
        return listing;
    }
    listing.entries.reserve(search.count());
    do {
        const platform::find_entry& e = search.entry();
        listing.entries.push_back({e.name, listed_directory(e), entry_mark::none});
    } while (listing.entries.size() < first && search.find_next());
    listing.complete = listing.entries.size() == search.count();
    if (listing.complete) listing.rest = platform::directory_search{};
    return listing;
}

void complete_listing(browser_listing& listing) {
    if (listing.complete) return;
    platform::directory_search& search = listing.rest;
    while (search.find_next()) {
        const platform::find_entry& e = search.entry();
        listing.entries.push_back({e.name, listed_directory(e), entry_mark::none});
    }
    listing.complete = true;
    listing.rest = platform::directory_search{};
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
