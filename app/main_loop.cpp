#include "app/main_loop.h"

#include "app/add_menu.h"
#include "app/choosers.h"
#include "app/config_menu.h"
#include "app/credits.h"
#include "app/display_setters.h"
#include "app/fast_menu.h"
#include "app/pull_downs.h"
#include "app/quit_menu.h"
#include "state/session_state.h"
#include "ui/menu.h"

const char* const menu_bar_text =
    "  <KIVOTAL>  Fast  Add  Extract  List  Read  Misc  Shell  Config  Quit  ";

namespace {

constexpr int archive_first = 1;
enum bar_item : int {
    no_item = 0,
    credits_item = 1,
    fast_item = 2,
    add_item = 3,
    config_item = 9,
    quit_item = 10
};

void dispatch(int item) {
    switch (item) {
    case no_item:
        // In Archive-first order the bar raises 0 to Fast by itself.
        if (get_selection_order() != archive_first) session_state.menu_bar_item = quit_item;
        break;
    case credits_item:
        show_credits();
        break;
    case fast_item:
        fast_menu();
        break;
    case add_item:
        add_menu();
        break;
    case extract_item:
    case list_item:
    case read_item:
    case misc_item:
    case shell_item:
        open_pull_down(item);
        break;
    case config_item:
        config_menu();
        break;
    case quit_item:
        quit_menu();
        break;
    default:
        break;
    }
}

} // namespace

void main_loop_pass() {
    session_state_t& s = session_state;
    empty_command_fields();
    if (get_selection_order() == archive_first && s.preselected_archive[0] == '\0')
        choose_preselected_archive();
    screen_save bar = menu_bar(1, 4, menu_bar_text, s.menu_bar_item, choose_preselected_archive);
    bar.reset(); // released without putting back what it covered
    dispatch(s.menu_bar_item);
}

void main_loop() {
    while (session_state.quit_requested == 0)
        main_loop_pass();
}
