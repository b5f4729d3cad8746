// The marks of the directory browser: those of the directories it left are
// kept here until the browser ends, so that a directory shown again shows
// them, and the list file is written once, from what was shown as marked.
#pragma once
#include "select/browser_listing.h"

#include <string>
#include <vector>

class browser_marks {
  public:
    // The listing's marks replace those kept for its directory.
    void keep(const browser_listing& listing);
    // Marks the listing's entries that were kept marked in its directory;
    // kept marks of names it no longer shows are dropped.
    void show(browser_listing& listing);
    // Drops the marks kept for a directory.
    void forget(const std::string& directory);
    // Whether any mark is kept for a directory.
    bool holds(const std::string& directory) const;

    struct directory_marks {
        std::string directory;
        std::vector<browser_entry> marked; // in listing order
    };
    // The kept marks with the listing's own in place of its directory's, in
    // the order the directories were first left.
    std::vector<directory_marks> with(const browser_listing& listing) const;

  private:
    std::vector<directory_marks> kept_;
};

struct marks_written {
    int lines = 0;       // lines appended
    int refused = 0;     // names arj cannot take, told to the user and left out
    bool failed = false; // a line could not be written; the rest were not tried
};

// Appends every mark's full name under its directory. A name that arj cannot
// take is told to the user and left out; in the exclusion mode nothing is
// written then, since leaving out an exclusion would make the command act on
// that file.
marks_written write_marks(const std::vector<browser_marks::directory_marks>& marks, int mode);
