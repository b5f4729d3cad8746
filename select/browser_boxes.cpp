// The fixed texts of the browser's boxes; each table ends with its empty footer.
#include "select/browser_boxes.h"

#include "select/selection_list.h"

// The nullptr ends the table, not the empty text before it: a loop that stopped at "" would miss
// the footer. The row of blanks is an ordinary, non-empty entry.
const char* const directory_box[] = {" Current working directory ",
                                     "                                                 ", "",
                                     nullptr};

// The letters are fixed and do not depend on which drives exist. With the title at index 0, entry
// n is drive 'B' + n: index 3 is E.
const char* const drive_list_box[] = {" Select ", "C ", "D ", "E ", "F ", "", nullptr};

namespace {

const char* const archive_help[] = {" Archive Selection ",
                                    "Select archive file with the space bar or",
                                    "Enter. Selecting a <DIR> will change to that",
                                    "directory. \"/\" will present a drive list.",
                                    "Selecting a file will exit. Esc will abort",
                                    "TAB will toggle between \"*.*\", \"*.ARJ\" and",
                                    "a user-input box.",
                                    "",
                                    nullptr};

// The first four entries repeat those of archive_help, so a change to the shared wording has to be
// made in both tables.
const char* const convert_help[] = {" Archive Selection ",
                                    "Select archive file with the space bar or",
                                    "Enter. Selecting a <DIR> will change to that",
                                    "directory. \"/\" will present a drive list.",
                                    "Selecting a file will exit. Esc will abort.",
                                    "TAB will toggle between this screen and a",
                                    "user-input box. Use the wildcard box for",
                                    "multiple conversions - \"*.ARJ *.ZIP\", etc.",
                                    "",
                                    nullptr};

// In CP437 the bytes 1B and 1A are the left and right arrows; in ASCII they are control codes. A
// hex escape takes in every hex digit after it, so the escaped quote right behind each one also
// ends it.
const char* const files_help[] = {" Files to Update/Exclude Selection ",
                                  "Select and unselect files to include with ",
                                  "the space bar (or both mouse buttons).",
                                  "\"\x1B\" selects all, \"\x1A\" unselects all.",
                                  "Selecting a <DIR> will change directories.",
                                  "\"/\" will present a drive list. Enter will ",
                                  "save the selections and return you to the ",
                                  "menus. Esc will abort. TAB will toggle between ",
                                  "\"*.*\", \"*.ARJ\" and a user-input box.",
                                  "",
                                  nullptr};

} // namespace

// A mode other than the two tested gets the file selection text, so a new mode needs its own test
// here to show anything else.
menu_table help_box(int mode) {
    if (mode == browse_archive) return archive_help;
    if (mode == browse_convert) return convert_help;
    return files_help;
}
