// The Read pull-down: view, print, sample and search an archive's files.
#include "app/read_menu.h"

#include "app/cancel_item.h"
#include "app/chooser_services.h"
#include "app/choosers.h"
#include "app/companion_items.h"
#include "app/menu_lines.h"
#include "app/run_command.h"
#include "app/typed_boxes.h"
#include "compose/command_options.h"
#include "compose/option_chain.h"
#include "state/session_state.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// What a line does: the viewer, a command gathered for the four-part runner,
// or printing.
enum class read_kind { view, print, command };

struct read_line {
    const char* text;
    read_kind kind;
    const char* command;
};

// "s -jp+" makes ARJ pause at each screenful.
constexpr read_line read_lines[] = {
    {"Read a file with LIST.COM", read_kind::view, nullptr},
    {"Print to standard output", read_kind::print, nullptr},
    {"Sample files to screen (pause)", read_kind::command, "s -jp+"},
    {"Where in archive is...", read_kind::command, "w"},
};
constexpr auto read_table = menu_table_of(" View a file ", read_lines, pull_down_footer);

const char* const print_kind_table[] = {" Select ", "Print to file", "Send to printer",
                                        pull_down_footer, nullptr};

bool cancelled(const char* buffer) {
    return buffer[0] == cancel_mark;
}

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

// The archive, its names and the list switches; false when a step was cancelled.
bool gather_archive_names_switches(const target_box* box) {
    session_state_t& s = session_state;
    choose_archive();
    if (s.archive_name[0] == '\0' || cancelled(s.archive_name)) return false;
    choose_archived_files(s.file_list);
    if (s.archive_name[0] == '\0' || cancelled(s.file_list)) return false;
    if (box != nullptr && !ask_box(box->row, box->column, box->table, s.print_target, box->length))
        return false;
    const std::string switches = run_option_menu(list_options);
    if (!switches.empty() && switches.back() == cancel_mark) return false;
    field_append(s.switch_text, switches.c_str());
    return true;
}

// The print kind popup stays up while the item gathers, and is closed before
// ARJ prints.
void print() {
    session_state_t& s = session_state;
    std::int16_t kind = 0;
    screen_save popup = popup_menu(6, 40, print_kind_table, kind);
    bool gathered = false;
    if (kind == 1) gathered = gather_archive_names_switches(&output_file);
    if (kind == 2) {
        gathered = gather_archive_names_switches(&device);
        if (gathered && s.print_target[0] == '\0') field_set(s.print_target, "prn");
    }
    close_screen(popup);
    if (!gathered) return cancel_item();
    chooser_services_in_use().run_arj_print(s.switch_text, archive_argument(s.archive_name).c_str(),
                                            s.file_list, s.print_target);
    field_set(s.command_text, "%");
}

void carry_out(int choice) {
    session_state_t& s = session_state;
    const read_line& line = read_lines[choice - 1];
    switch (line.kind) {
    case read_kind::view:
        return view_item();
    case read_kind::print:
        return print();
    case read_kind::command:
        if (!gather_archive_names_switches(nullptr)) return cancel_item();
        field_set(s.command_text, line.command);
        return;
    }
}

} // namespace

constinit const pull_down read_pull_down{2, 38, read_table.data(), carry_out, run_gathered_command};
