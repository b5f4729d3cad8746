// The List pull-down: short and verbose listings.
#include "app/list_menu.h"

#include "app/menu_lines.h"
#include "app/run_command.h"

namespace {

const char* const list_table[] = {" List files in archive ", "List files names to screen",
                                  "Verbosely list files", pull_down_footer, nullptr};

// Lines whose commands are not gathered yet leave command_text empty, so the
// pull-down simply opens again on them.
void no_command(int) {}

} // namespace

constinit const pull_down list_pull_down{2, 32, list_table, no_command, run_gathered_command};
