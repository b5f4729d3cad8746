// The listing of one directory as the directory browser shows it: the
// directories first, then the files matching the wildcard, each entry
// keeping its full native name apart from the text shown for it.
#pragma once
#include "platform/files/files.h"

#include <cstdint>
#include <string>
#include <vector>

enum class entry_mark : std::uint8_t {
    none,
    single, // Space: the mark as the entry's 16th character
    all     // select all: the mark as the entry's 15th character
};

struct browser_entry {
    std::string name; // the full native name
    bool directory = false;
    entry_mark mark = entry_mark::none;
};

struct browser_listing {
    std::string directory; // the current directory as the system reports it
    std::vector<browser_entry> entries;
    // Where the entries after those made first come from, until complete_listing.
    platform::directory_search rest;
    bool complete = true;
};

// The nine patterns of the "archive" wildcard, searched in this order.
extern const char* const archive_wildcards[9];

// Reads the current directory into a listing. A directory that no longer has
// a name (removed while current) is left for the nearest one that has. Only
// the first `first` entries are made, in their places, so that a large
// directory shows its first screen before the rest is put in order;
// complete_listing makes the rest.
browser_listing make_listing(const std::string& wildcard, std::size_t first);
void complete_listing(browser_listing& listing);

// The entry's row text in CP437, at most 20 characters: the name as a DOS
// name would show, " <DIR>" after a directory, the mark in its place; a
// longer name is cut so that its suffix still shows.
std::string entry_text(const browser_entry& entry);

// The full path of an entry: the directory, "/" unless it ends with one, the name.
std::string entry_path(const std::string& directory, const std::string& name);

void select_all(browser_listing& listing);
void unselect_all(browser_listing& listing);
