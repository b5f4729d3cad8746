// Backup disk w/ARJ: archive and files typed, the volume switch and the Add
// switches; the line goes to ARJ through the command processor.
#include "app/cancel_item.h"
#include "app/chooser_services.h"
#include "app/line_gatherer.h"
#include "app/misc_items.h"
#include "app/typed_boxes.h"
#include "compose/switch_menu.h"
#include "exec/dotfile_form.h"
#include "state/session_state.h"
#include "ui/fatal_error.h"

#include <cstring>

namespace {

constexpr std::size_t wide_field = 64;
// Inside the quoted volume switch a double quote would end the word early.
constexpr const char* quote_refused = "Command: A double quote cannot go to ARJ here";

bool has_quote(const char* text) {
    return std::strchr(text, '"') != nullptr;
}

// A backup makes one archive, so a typed name with a blank is one name; one
// the user quoted goes as typed.
std::string backup_archive(const char* archive) {
    return std::strchr(archive, '"') != nullptr ? archive : quoted_if_blank(archive);
}

} // namespace

std::string backup_volume_switch(const char* size, const char* command) {
    std::string text = "\"-vv";
    text += size[0] == '\0' ? "a" : size;
    if (command[0] != '\0') {
        text += size[0] == '\0' ? "s" : "\" \"-vs";
        text += command;
    }
    text += '"';
    return text;
}

namespace {

// The boxes between the names and the switch menus; false when one was
// cancelled or refused.
bool volume_boxes() {
    session_state_t& s = session_state;
    if (!ask_box(8, 7, exclude_list_box, s.aux_file_list, wide_field)) return false;
    if (s.aux_file_list[0] != '\0') {
        field_append(s.file_list, " -x");
        field_append(s.file_list, s.aux_file_list);
    }
    if (!ask_box(10, 40, volume_size_box, s.volume_size, sizeof s.volume_size - 1)) return false;
    if (!ask_box(8, 7, volume_command_box, s.volume_command, wide_field)) return false;
    if (has_quote(s.volume_size) || has_quote(s.volume_command)) {
        fatal_error(quote_refused, fatal_continue);
        return false;
    }
    field_append(s.switch_text, backup_volume_switch(s.volume_size, s.volume_command).c_str());
    return true;
}

} // namespace

void backup_item(const pull_down_line& line) {
    session_state_t& s = session_state;
    if (!gather_line(line, volume_boxes)) return cancel_item();
    const std::string archive = backup_archive(s.archive_name);
    // After a blank, so that the guard's " -jf" in front stays a word of its own.
    std::string switches = " ";
    switches += s.switch_text;
    std::string files = s.file_list;
    if (line.dotfile_guard && !settle_dotfile_form(switches, archive, files)) return cancel_item();
    switches.erase(0, 1); // the line puts its own blank after "a"
    chooser_services_in_use().run_arj_backup(archive.c_str(), files.c_str(), switches.c_str());
    leave_pull_down();
}
