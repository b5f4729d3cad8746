// The Misc pull-down: backup, comments, join, rename, order, paths, test, scan.
#include "app/misc_menu.h"

#include "app/menu_lines.h"
#include "app/run_command.h"

namespace {

const char* const misc_table[] = {" Misc ARJ commands ",
                                  "Backup disk w/ARJ",
                                  "Comment ARJ files",
                                  "Join two or more ARJ files",
                                  "Name change a file in archive",
                                  "Order files in archive",
                                  "Remove paths from filenames",
                                  "Test integrity of archive",
                                  "Virus check with SCAN.EXE",
                                  pull_down_footer,
                                  nullptr};

// Lines whose commands are not gathered yet leave command_text empty, so the
// pull-down simply opens again on them.
void no_command(int) {}

} // namespace

constinit const pull_down misc_pull_down{2, 44, misc_table, no_command, run_gathered_command};
