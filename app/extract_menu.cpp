// The Extract pull-down: delete, extract and extract with full paths.
#include "app/extract_menu.h"

#include "app/menu_lines.h"
#include "app/run_command.h"

namespace {

const char* const extract_table[] = {" Get file(s) from  archive ",
                                     "Delete file(s) from archive",
                                     "Extract file(s)",
                                     "Xtract with full path",
                                     pull_down_footer,
                                     nullptr};

// Lines whose commands are not gathered yet leave command_text empty, so the
// pull-down simply opens again on them.
void no_command(int) {}

} // namespace

constinit const pull_down extract_pull_down{2, 23, extract_table, no_command, run_gathered_command};
