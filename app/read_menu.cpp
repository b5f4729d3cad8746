// The Read pull-down: view, print, sample and search an archive's files.
#include "app/read_menu.h"

#include "app/menu_lines.h"
#include "app/run_command.h"

namespace {

const char* const read_table[] = {" View a file ",
                                  "Read a file with LIST.COM",
                                  "Print to standard output",
                                  "Sample files to screen (pause)",
                                  "Where in archive is...",
                                  pull_down_footer,
                                  nullptr};

// Lines whose commands are not gathered yet leave command_text empty, so the
// pull-down simply opens again on them.
void no_command(int) {}

} // namespace

constinit const pull_down read_pull_down{2, 38, read_table, no_command, run_gathered_command};
