// The marked entries of a listing, appended to the mode's selection list file.
#pragma once
#include "select/browser_listing.h"

struct marks_written {
    int lines = 0;       // lines appended
    bool failed = false; // a line could not be written; the rest were not tried
};

// Appends every marked entry's full name under the listing's directory.
marks_written write_marks(const browser_listing& listing, int mode);
