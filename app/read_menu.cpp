// The Read pull-down: view, print, sample and search an archive's files.
#include "app/read_menu.h"

#include "app/cancel_item.h"
#include "app/chooser_services.h"
#include "app/choosers.h"
#include "app/companion_items.h"
#include "app/line_gatherer.h"
#include "app/menu_lines.h"
#include "app/typed_boxes.h"
#include "exec/workflows.h"
#include "state/session_state.h"

#include <cstddef>
#include <cstdint>

namespace {

const char* const print_kind_table[] = {" Select ", "Print to file", "Send to printer",
                                        pull_down_footer, nullptr};

// Where printing goes: the box and its field.
struct target_box {
    int row;
    int column;
    menu_table table;
    std::size_t length;
};
constexpr target_box output_file{8, 7, output_file_box, 64};
// As wide as its blank line: a 64-column field would run 29 columns out of
// this narrow box, over its right border.
constexpr target_box device{8, 5, device_box, 33};

bool print_target_asked(const target_box& box) {
    return ask_box(box.row, box.column, box.table, session_state.print_target, box.length);
}

// The print kind popup stays up while the line gathers, and is closed before
// ARJ prints.
void print(const pull_down_line& line) {
    session_state_t& s = session_state;
    std::int16_t kind = 0;
    screen_save popup = popup_menu(6, 40, print_kind_table, kind);
    bool gathered = false;
    if (kind == 1) gathered = gather_line(line, [] { return print_target_asked(output_file); });
    if (kind == 2) {
        gathered = gather_line(line, [] { return print_target_asked(device); });
        if (gathered && s.print_target[0] == '\0') field_set(s.print_target, "prn");
    }
    close_screen(popup);
    if (!gathered) return cancel_item();
    chooser_services_in_use().run_arj_print(s.switch_text, archive_argument(s.archive_name).c_str(),
                                            s.file_list, s.print_target);
    leave_pull_down();
}

// "s -jp+" makes ARJ pause at each screenful.
constexpr pull_down_line read_lines[] = {
    {.text = "Read a file with LIST.COM",
     .archive = archive_source::chosen,
     .names = names_source::archive,
     .refuses_switch_archive = true,
     .volume_switch = true,
     .at_cursor = cursor_name::exact_entry,
     .extracts = true,
     .checks_entries = true,
     .form = view_extract_form,
     .switches = switch_menus::list,
     .runner = line_runner::action,
     .action = view_item,
     .companion = "LIST.COM"},
    {.text = "Print to standard output",
     .command = "p",
     .archive = archive_source::chosen,
     .names = names_source::archive,
     .refuses_switch_archive = true,
     .volume_switch = true,
     .at_cursor = cursor_name::exact_entry,
     .switches = switch_menus::list,
     .runner = line_runner::action,
     .action = print,
     .action_gathers = true},
    {.text = "Sample files to screen (pause)",
     .command = "s -jp+",
     .archive = archive_source::chosen,
     .names = names_source::archive,
     .refuses_switch_archive = true,
     .volume_switch = true,
     .at_cursor = cursor_name::exact_entry,
     .switches = switch_menus::list},
    {.text = "Where in archive is...",
     .command = "w",
     .archive = archive_source::chosen,
     .names = names_source::archive,
     .refuses_switch_archive = true,
     .volume_switch = true,
     .at_cursor = cursor_name::exact_entry,
     .switches = switch_menus::list},
};
constexpr auto read_table = menu_table_of(" View a file ", read_lines, pull_down_footer);

} // namespace

constinit const pull_down read_pull_down{2, 38, read_table.data(), read_lines};
