// The steps a row names, in the order the pull-downs take them, and the
// runner that applies the row's rules to what reaches arj.
#include "app/line_gatherer.h"

#include "app/cancel_item.h"
#include "app/chooser_services.h"
#include "app/choosers.h"
#include "app/extract_target.h"
#include "app/typed_boxes.h"
#include "archive/volume_set.h"
#include "compose/command_options.h"
#include "compose/option_chain.h"
#include "compose/rearj_options.h"
#include "exec/add_by_join.h"
#include "exec/dotfile_form.h"
#include "platform/files/files.h"
#include "select/selection_list.h"
#include "state/session_state.h"
#include "ui/fatal_error.h"

#include <cstddef>
#include <string>

namespace {

constexpr std::size_t typed_field = 64;
constexpr const char* switch_like = "Archive: A name beginning with \"-\" is a switch to ARJ";

bool archive_chosen(const pull_down_line& line) {
    session_state_t& s = session_state;
    switch (line.archive) {
    case archive_source::none:
        return true;
    case archive_source::chosen:
        choose_archive();
        break;
    case archive_source::typed:
        // The preselected archive is not used: the line names its own.
        if (!ask_box(8, 7, archive_names_box, s.archive_name, typed_field)) return false;
        break;
    case archive_source::browsed:
        field_append(s.archive_name,
                     chooser_services_in_use().dir_browser(browse_archive, "*.ARJ").c_str());
        break;
    case archive_source::convert_kinds:
        choose_convert_archives();
        break;
    }
    return archive_taken(line);
}

// An archive browser cancel, or Esc in its typed box (which empties
// archive_name), is a cancel.
bool archived_names(char (&target)[list_field]) {
    choose_archived_files(target);
    return session_state.archive_name[0] != '\0' && !cancelled(target);
}

// file_list becomes the target directory and the names in aux_file_list.
bool target_chosen(const pull_down_line& line) {
    session_state_t& s = session_state;
    if (!ask_box(line.target_row, line.target_column, extract_path_box, s.file_list, typed_field))
        return false;
    const std::string target = extract_target(s.file_list, platform::current_directory());
    field_set(s.file_list, target.c_str());
    field_append(s.file_list, " ");
    field_append(s.file_list, s.aux_file_list);
    return true;
}

bool names_chosen(const pull_down_line& line) {
    session_state_t& s = session_state;
    switch (line.names) {
    case names_source::none:
        return true;
    case names_source::disk:
        choose_disk_files();
        return !cancelled(s.file_list);
    case names_source::archive:
        return archived_names(s.file_list);
    case names_source::archive_targeted:
        return archived_names(s.aux_file_list) && target_chosen(line);
    case names_source::typed:
        return ask_box(8, 7, include_list_box, s.file_list, typed_field);
    case names_source::disk_archives:
        choose_disk_archives();
        return !cancelled(s.file_list);
    }
    return true;
}

std::string menus_text(switch_menus menus) {
    switch (menus) {
    case switch_menus::none:
        return std::string();
    case switch_menus::add_family:
        return add_option_chain();
    case switch_menus::extract_family:
        return extract_option_chain();
    case switch_menus::list:
        return run_option_menu(list_options);
    case switch_menus::rename:
        return run_option_menu(rename_options);
    case switch_menus::join:
        return run_option_menu(join_options);
    case switch_menus::rearj: {
        std::string options = rearj_options();
        if (!options.empty() && options.back() == run_mark) options.pop_back();
        return options;
    }
    }
    return std::string();
}

bool switches_chosen(const pull_down_line& line) {
    const std::string switches = menus_text(line.switches);
    if (ends_cancelled(switches)) return false;
    field_append(session_state.switch_text, switches.c_str());
    return true;
}

// The names arj extracts as it gets them: an empty list is every entry. The
// check has told the user what it refused.
bool entries_checked(const pull_down_line& line) {
    if (!line.checks_entries) return true;
    const session_state_t& s = session_state;
    const char* names = line.names == names_source::archive_targeted ? s.aux_file_list
                        : line.names == names_source::none           ? ""
                                                                     : s.file_list;
    return chooser_services_in_use().extract_entries_safe(archive_argument(s.archive_name).c_str(),
                                                          names, line.form);
}

// The switch text for the runner: in session_state.switch_text when it fits,
// where an over-long command finds it.
const char* switch_argument(const std::string& switches) {
    if (switches.size() < switch_field) {
        field_set(session_state.switch_text, switches.c_str());
        return session_state.switch_text;
    }
    return switches.c_str();
}

} // namespace

const char* form_switch(const pull_down_line& line) {
    return line.extracts && line.form == extract_form::found_paths ? " -jf" : "";
}

bool archive_taken(const pull_down_line& line) {
    const char* archive = session_state.archive_name;
    if (archive[0] == '\0' || cancelled(archive)) return false;
    if (archive[0] != '-' || !line.refuses_switch_archive) return true;
    fatal_error(switch_like, fatal_continue);
    return false;
}

bool gather_line(const pull_down_line& line, const std::function<bool()>& after_names) {
    if (!archive_chosen(line) || !names_chosen(line) || (after_names && !after_names()) ||
        !switches_chosen(line) || !entries_checked(line))
        return false;
    // Without -v arj cuts a file that continues into the next volume and says OK.
    if (line.volume_switch && archive_is_volume(session_state.archive_name))
        field_append(session_state.switch_text, " -v");
    return true;
}

void carry_out_line(const pull_down_line& line) {
    session_state_t& s = session_state;
    if (!line.action_gathers && !gather_line(line)) return cancel_item();
    if (line.action != nullptr) {
        line.action(line);
        return;
    }
    field_set(s.command_text, line.command);
}

void run_line(const pull_down_line& line) {
    const session_state_t& s = session_state;
    std::string switches = form_switch(line);
    switches += s.switch_text;
    std::string files = s.file_list;
    const std::string archive = archive_argument(s.archive_name);
    if (line.dotfile_guard && !settle_dotfile_form(switches, archive, files)) return;
    if (line.join_guard) settle_join_form(switches, archive);
    // Files whose names arj reads as patterns go through a new archive.
    if (line.dotfile_guard &&
        add_by_join_where_needed(s.command_text, switches, archive,
                                 line.runner == line_runner::quick ? std::string() : files))
        return;
    const chooser_services& services = chooser_services_in_use();
    if (line.runner == line_runner::quick && line.extracts) {
        // Every entry, into the current directory named as an absolute target.
        services.run_arj_command(s.command_text, switch_argument(switches), archive.c_str(),
                                 extract_target("", platform::current_directory()).c_str());
        return;
    }
    if (line.runner == line_runner::quick) {
        services.run_arj_quick((s.command_text + switches).c_str(), archive.c_str());
        return;
    }
    services.run_arj_command(s.command_text, switch_argument(switches), archive.c_str(),
                             files.c_str());
}
