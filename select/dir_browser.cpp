// The directory browser: one call from the start to a leave. The listing is
// remade after every change of directory, drive or wildcard; the marks of a
// directory left are kept and shown again with it, and all of them go to the
// mode's list file at once when Enter ends the browsing.
#include "select/dir_browser.h"

#include "platform/console/keyboard.h"
#include "platform/console/text_output.h"
#include "platform/console/video.h"
#include "platform/files/files.h"
#include "select/browser_boxes.h"
#include "select/browser_draw.h"
#include "select/browser_listing.h"
#include "select/browser_marks.h"
#include "select/drive_list.h"
#include "state/text_fields.h"
#include "ui/fatal_error.h"
#include "ui/menu.h"
#include "ui/text_state.h"

#include <new>

namespace {

struct browser {
    browser(int browse_mode, const char* start_wildcard)
        : mode(browse_mode), wildcard(start_wildcard) {}

    int mode;
    std::string wildcard;
    bool tab_toggled = false;
    browser_marks marks; // of the directories left
    browser_listing listing;
    browser_view view;
    std::string result;
    bool done = false;

    int last() const { return static_cast<int>(listing.entries.size()) - 1; }

    void new_listing() {
        platform::text_window(1, 1, 25, 80);
        view = browser_view{};
        result.clear();
        try {
            listing = make_listing(wildcard, browser_rows);
            // A large directory shows its first screen while the rest is put
            // in order; the keys wait meanwhile. Marks kept for the directory
            // need the whole listing first.
            if (!listing.complete && !marks.holds(listing.directory)) {
                draw_listing_frame(listing);
                draw_listing_rows(listing, view);
                platform::present_screen();
            }
            complete_listing(listing);
        } catch (const std::bad_alloc&) {
            listing = browser_listing{};
            fatal_error("Directory: Memory allocation failure", fatal_exit);
        }
        marks.show(listing);
        draw_listing_frame(listing);
    }

    void fail(bool tell = true) {
        platform::text_window(1, 1, 25, 80);
        if (tell) fatal_error(selection_list_failure, fatal_continue);
        // A partial list must not reach arj.
        platform::delete_file(selection_list_file(mode));
        result = list_write_failed;
        done = true;
    }

    void leave_with(std::string text) {
        result = std::move(text);
        done = true;
    }

    void on_event(const key_event& event);
    void on_key(key_code key);
    void on_click(const key_event& click);
    void choose(bool space);
    void save_selections();
    void choose_directory(const std::string& name);
    void drive_list();
    void tab();
};

void browser::on_event(const key_event& event) {
    if (event.is_click())
        on_click(event);
    else
        on_key(event.key);
}

// A click on a row puts the cursor there; on the cursor's row it chooses the
// entry as Enter does. Both buttons put the cursor there and act as Space.
// A click off the rows means nothing.
void browser::on_click(const key_event& click) {
    const int index = entry_at_cell(view, last(), click.row, click.column);
    if (index < 0) return;
    if (click.key == keys::space || index == view.cursor) {
        view.cursor = index;
        on_key(click.key);
        return;
    }
    view.cursor = index;
}

void browser::on_key(key_code key) {
    switch (key) {
    case keys::up:
        move_up(view);
        break;
    case keys::down:
        move_down(view);
        break;
    case keys::pg_up:
        move_page_up(view);
        break;
    case keys::pg_dn:
        move_page_down(view);
        break;
    case keys::home:
        move_home(view);
        break;
    case keys::end:
        move_end(view, last());
        break;
    case keys::left:
        if (mode == browse_add || mode == browse_extract) select_all(listing);
        break;
    case keys::right:
        if (mode == browse_add || mode == browse_extract) unselect_all(listing);
        break;
    case keys::tab:
        tab();
        break;
    case keys::enter:
        choose(false);
        break;
    case keys::space:
        choose(true);
        break;
    case '/':
        drive_list();
        break;
    case keys::esc:
        leave_with(cancel_text());
        break;
    default:
        break;
    }
    if (!done) bring_into_range(view, last());
}

void browser::tab() {
    if (mode == browse_convert || tab_toggled) {
        leave_with(std::string());
        return;
    }
    wildcard = wildcard == "*.*" ? "*.ARJ" : "*.*";
    if (mode != browse_exclude) tab_toggled = true;
    // The marks of this listing are lost, also those it showed again.
    marks.forget(listing.directory);
    new_listing();
}

void browser::choose(bool space) {
    if (listing.entries.empty()) return;
    browser_entry& e = listing.entries[static_cast<std::size_t>(view.cursor)];
    if (e.directory) {
        choose_directory(e.name);
        return;
    }
    if (space && e.mark != entry_mark::none) {
        e.mark = entry_mark::none;
        move_down(view);
        return;
    }
    if (mode == browse_archive || mode == browse_convert) {
        leave_with(entry_path(listing.directory, e.name));
        return;
    }
    if (space) {
        e.mark = entry_mark::single;
        move_down(view);
        return;
    }
    save_selections();
}

// Enter: every mark shown, in this listing and those left, goes to the list
// file; a name arj cannot take is told and left out. Marks of which none
// could go cancel, so that no empty selection reaches arj.
void browser::save_selections() {
    const marks_written written = write_marks(marks.with(listing), mode);
    if (written.failed) {
        fail();
        return;
    }
    if (written.refused > 0 && mode == browse_exclude) {
        fail(false); // an exclusion left out would let the command act on its file
        return;
    }
    if (written.lines > 0)
        leave_with(std::string(1, list_mark));
    else
        leave_with(written.refused > 0 ? cancel_text() : std::string());
}

void browser::choose_directory(const std::string& name) {
    const std::string target = name; // the listing goes before the change
    marks.keep(listing);
    // A directory that cannot be entered leaves the current one; the new
    // listing shows it again.
    platform::change_directory(target);
    new_listing();
}

void browser::drive_list() {
    int drive = 0;
    screen_save box = show_drive_list(drive);
    marks.keep(listing);
    close_screen(box);
    select_listed_drive(drive);
    new_listing();
}

} // namespace

std::string dir_browser(int mode, const char* wildcard) {
    platform::cursor_hide();
    const text_state before = text_state::note();
    screen_save whole = save_screen(1, 1, 25, 80);
    screen_save directory_shown = message_box(6, 26, directory_box);
    screen_save help_shown = message_box(10, 26, help_box(mode));
    platform::text_window(1, 1, 25, 80);

    browser b(mode, wildcard);
    b.new_listing();
    while (!b.done) {
        draw_listing_rows(b.listing, b.view);
        b.on_event(read_event());
    }

    close_screen(help_shown);
    close_screen(directory_shown);
    b.listing = browser_listing{};
    platform::cursor_show();
    close_screen(whole);
    platform::text_window(1, 1, 25, 80);
    before.put_back();
    return b.result;
}
