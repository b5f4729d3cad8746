// The Misc pull-down: backup, comments, join, rename, order, paths, test, scan.
#include "app/misc_menu.h"

#include "app/companion_items.h"
#include "app/menu_lines.h"
#include "app/misc_items.h"
#include "app/run_command.h"
#include "compose/command_options.h"

namespace {

void rename_item() {
    archived_files_item("n", rename_options);
}
void remove_paths_item() {
    archived_files_item("r", rename_options);
}
void test_item() {
    archived_files_item("t", list_options);
}

struct misc_line {
    const char* text;
    void (*carry_out)();
};

constexpr misc_line misc_lines[] = {
    {"Backup disk w/ARJ", backup_item},        {"Comment ARJ files", comment_item},
    {"Join two or more ARJ files", join_item}, {"Name change a file in archive", rename_item},
    {"Order files in archive", order_item},    {"Remove paths from filenames", remove_paths_item},
    {"Test integrity of archive", test_item},  {"Virus check with SCAN.EXE", scan_item},
};
constexpr auto misc_table = menu_table_of(" Misc ARJ commands ", misc_lines, pull_down_footer);

void carry_out(int choice) {
    misc_lines[choice - 1].carry_out();
}

} // namespace

constinit const pull_down misc_pull_down{2, 44, misc_table.data(), carry_out, run_gathered_command};
