// The archive browser: one directory of the archive at a time in a panel at
// the left, marks written to the list file of the list kind.
#include "archive/archive_browser.h"

#include "archive/archive_view.h"
#include "archive/list_position.h"
#include "archive/volume_set.h"
#include "platform/console/text_output.h"
#include "platform/console/video.h"
#include "platform/files/files.h"
#include "select/selection_list.h"
#include "state/critical_error_check.h"
#include "state/session_state.h"
#include "ui/fatal_error.h"
#include "ui/menu.h"
#include "ui/screen.h"

#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr const char* directory_box[] = {" Current working directory ",
                                         "                                                 ", "",
                                         nullptr};

constexpr const char* help_box[] = {" Files to Update/Exclude Selection ",
                                    "Select and unselect files to include with ",
                                    "the space bar (or both mouse buttons).",
                                    "\"\x1B\" selects all, \"\x1A\" unselects all.",
                                    "Selecting a <DIR> will change directories.",
                                    "Selecting \"ROOT\" will return you to the",
                                    "archive's root dir. Enter will save the",
                                    "selections and return you to the menus.",
                                    "ENTER without selecting will select the",
                                    "file at the cursor. TAB will present a",
                                    "filename entry box. ESC will abort the",
                                    "selection process.",
                                    "",
                                    nullptr};

constexpr int path_row = 7, path_column = 27;
constexpr std::size_t path_width = 51; // the directory box's inside
constexpr std::size_t row_width = 20;

struct browser {
    int list_kind = browse_extract;
    std::string archive;
    std::string archive_dir; // "\" after every level, empty at the root
    std::string shown_dir;   // archive_dir as the path line shows it (CP437)
    std::vector<archive_entry> entries;
    list_position position;
    int result = archive_cancelled;
    bool marks_met = false; // a mark was written or left out during this call
};

void set_colors(int text, std::int32_t background) {
    platform::text_color(text);
    platform::text_background(background);
}

// A directory too deep for the box shows its last levels.
std::string shown_path(const std::string& shown_dir) {
    if (shown_dir.empty()) return "ARJ ROOT\\";
    std::string shown = shown_dir;
    if (shown.size() > path_width) shown = "..." + shown.substr(shown.size() - (path_width - 3));
    return shown;
}

void draw_panel_and_path(const browser& b) {
    const display_settings& d = session_state.display;
    draw_box(2, 2, 24, 23);
    set_colors(d.choices_color, d.background_color);
    platform::text_goto(path_row, path_column);
    platform::text_write(std::string(path_width, ' '));
    platform::text_goto(path_row, path_column);
    platform::text_write(shown_path(b.shown_dir));
}

[[noreturn]] void report_and_abandon(archive_error error) {
    critical_error_check(); // a device failure met while reading is told by the message
    fatal_error(archive_error_message(error),
                error == archive_error::no_memory ? fatal_exit : fatal_restart);
    throw fatal_restart_request{};
}

// False when the archive did not open (reported, result 2).
bool build_the_view(browser& b) {
    draw_panel_and_path(b);
    platform::binary_file file;
    critical_error_check(); // an older failure must not be taken for this one
    // A directory opens here but not under DOS, and it is no archive.
    if (platform::directory_exists(b.archive) || !file.open_read(b.archive)) {
        fatal_error(critical_error_check() ? "Device: Can't access requested drive"
                                           : "Archive: Can't open requested file",
                    fatal_continue);
        b.result = archive_not_opened;
        return false;
    }
    // The later volumes of a set, those on disk: their entries are listed too.
    const volume_set set =
        volume_follows(b.archive) ? find_volume_set(b.archive) : volume_set{{b.archive}, {}};
    std::vector<std::unique_ptr<platform::binary_file>> later;
    std::vector<std::unique_ptr<file_source>> sources;
    std::vector<byte_source*> volumes;
    sources.push_back(std::make_unique<file_source>(file));
    volumes.push_back(sources.back().get());
    for (std::size_t i = 1; i < set.volumes.size(); ++i) {
        auto volume = std::make_unique<platform::binary_file>();
        if (!volume->open_read(set.volumes[i])) break;
        sources.push_back(std::make_unique<file_source>(*volume));
        volumes.push_back(sources.back().get());
        later.push_back(std::move(volume));
    }
    archive_error error = archive_error::none;
    try {
        error = build_view(volumes, b.archive_dir, b.entries);
    } catch (const std::bad_alloc&) {
        error = archive_error::no_memory;
    }
    file.close();
    if (error != archive_error::none) report_and_abandon(error);
    b.position = list_position{};
    return true;
}

void draw_list(const browser& b) {
    const display_settings& d = session_state.display;
    platform::text_window(3, 3, 23, 24);
    set_colors(d.choices_color, d.background_color);
    for (int i = 0; i < list_rows; ++i) {
        const std::size_t index = static_cast<std::size_t>(b.position.top + i);
        std::string row = index < b.entries.size() ? entry_text(b.entries[index]) : std::string();
        row.resize(row_width, ' ');
        platform::text_goto(i + 1, 1);
        platform::text_write(row);
    }
    set_colors(d.hot_text_color, d.hot_background_color);
    const int bar_row = 3 + b.position.cursor - b.position.top;
    paint_rect(bar_row, 3, bar_row, 22);
}

// A name that arj cannot take is told to the user and left out.
void tell_left_out(const std::string& name) {
    platform::text_window(1, 1, platform::screen_rows, platform::screen_columns);
    fatal_error(name_left_out_message("Archive", name).c_str(), fatal_continue);
}

void write_marks(browser& b) {
    const std::string directory = archive_path_for_arj(b.archive_dir, "");
    for (archive_entry& entry : b.entries) {
        if (!entry.marked) continue;
        unmark_entry(entry);
        b.marks_met = true;
        if (!arj_can_take(directory, entry.name.str())) {
            tell_left_out(entry.name.str());
            continue;
        }
        if (append_selection(directory, entry.name.str(), b.list_kind))
            b.result = archive_names_listed;
    }
}

// False when the new view could not be built (the archive did not open).
bool change_directory(browser& b, const archive_entry& entry) {
    write_marks(b);
    b.archive_dir = entered_directory(b.archive_dir, entry);
    if (entry.kind == archive_entry::root_entry)
        b.shown_dir.clear();
    else
        b.shown_dir += shown_name(entry.name, entry.name.size(), entry.utf8_name) + "\\";
    platform::text_window(1, 1, platform::screen_rows, platform::screen_columns);
    return build_the_view(b);
}

// arj reads a word beginning with "-" as a switch and one beginning with "!"
// as a list file, and the command line drops double quotes.
bool misread_as_word(const std::string& path) {
    return path.empty() || path[0] == '-' || path[0] == '!' || path.find('"') != std::string::npos;
}

// Enter with nothing written: the name under the cursor, in file_list, or in
// the list file when arj would not read it back as that one name.
void take_cursor_name(browser& b, const archive_entry& entry) {
    const std::string path = archive_path_for_arj(b.archive_dir, entry.name.str());
    if (!arj_can_take("", path)) {
        tell_left_out(entry.name.str());
        return;
    }
    if (misread_as_word(path)) {
        if (append_selection(archive_path_for_arj(b.archive_dir, ""), entry.name.str(),
                             b.list_kind))
            b.result = archive_names_listed;
        return;
    }
    field_set(session_state.file_list, path.c_str());
    b.result = archive_name_at_cursor;
}

void toggle_mark(archive_entry& entry) {
    if (entry.marked)
        unmark_entry(entry);
    else
        mark_entry(entry);
}

// A click on a row puts the bar there; on the bar's row it goes on as Enter,
// and both buttons go on as Space on the row clicked. False when the click
// is done with (it moved the bar, or points at no row).
bool take_click(browser& b, const key_event& click, int last) {
    const int index = entry_at_cell(b.position, last, click.row, click.column);
    if (index < 0) return false;
    const bool act = click.key == keys::space || index == b.position.cursor;
    b.position.cursor = index;
    return act;
}

// Runs the keys and clicks until one leaves the browser.
void key_loop(browser& b) {
    for (;;) {
        draw_list(b);
        const key_event event = read_event();
        const int last = static_cast<int>(b.entries.size()) - 1;
        if (event.is_click() && !take_click(b, event, last)) continue;
        const key_code key = event.key;
        archive_entry* at_cursor =
            b.entries.empty() ? nullptr : &b.entries[static_cast<std::size_t>(b.position.cursor)];
        const bool on_directory =
            at_cursor != nullptr && at_cursor->kind != archive_entry::file_entry;

        if (move_list_position(b.position, key, last)) {
            // moved
        } else if (key == keys::left) {
            for (archive_entry& entry : b.entries)
                if (entry.kind == archive_entry::file_entry && !entry.marked) mark_entry(entry);
        } else if (key == keys::right) {
            for (archive_entry& entry : b.entries)
                if (entry.marked) unmark_entry(entry);
        } else if (key == keys::space || key == keys::enter) {
            if (at_cursor == nullptr) {
                if (key == keys::enter) return;
            } else if (on_directory) {
                const archive_entry chosen = *at_cursor;
                if (!change_directory(b, chosen)) return;
                continue;
            } else if (key == keys::space) {
                toggle_mark(*at_cursor);
                move_list_position(b.position, keys::down, last);
            } else {
                write_marks(b);
                // Marks of which none could go cancel: the cursor entry was not chosen.
                if (!b.marks_met) take_cursor_name(b, *at_cursor);
                return;
            }
        } else if (key == keys::tab) {
            b.result = archive_typed_wanted;
            return;
        } else if (key == keys::esc) {
            b.result = archive_cancelled;
            return;
        }
        clamp_list_position(b.position, last);
    }
}

} // namespace

int archive_browser(int list_kind, const char* archive) {
    browser b;
    b.list_kind = list_kind;
    b.archive = archive;

    platform::cursor_hide();
    const int color = platform::text_color_now();
    const std::int32_t background = platform::text_background_now();
    const int row = platform::text_row(), column = platform::text_column();
    screen_save whole = save_screen(1, 1, platform::screen_rows, platform::screen_columns);
    screen_save directory_save = message_box(6, 26, directory_box);
    screen_save help_save = message_box(10, 26, help_box);

    try {
        if (build_the_view(b)) key_loop(b);
    } catch (const std::bad_alloc&) {
        report_and_abandon(archive_error::no_memory);
    }

    close_screen(help_save);
    close_screen(directory_save);
    platform::cursor_show();
    close_screen(whole);
    platform::text_window(1, 1, platform::screen_rows, platform::screen_columns);
    platform::text_goto(row, column);
    set_colors(color, background);
    return b.result;
}
