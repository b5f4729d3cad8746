#include "app/main_loop.h"

#include "app/choosers.h"
#include "app/display_setters.h"
#include "app/menu_bar_items.h"
#include "state/session_state.h"
#include "ui/menu.h"

namespace {

constexpr int archive_first = 1;
// Sideways moves never reach the program's own entry, item 1.
constexpr std::int16_t first_sideways_item = 2;

std::int16_t last_item() {
    return static_cast<std::int16_t>(menu_bar_items().size());
}

// Left or Right in a pull-down: the neighbouring item opens at once.
void move_along_bar(sideways_move move) {
    std::int16_t& item = session_state.menu_bar_item;
    switch (move) {
    case sideways_move::none:
        return;
    case sideways_move::left:
        item = item <= first_sideways_item ? last_item() : static_cast<std::int16_t>(item - 1);
        break;
    case sideways_move::right:
        item = item >= last_item() ? first_sideways_item : static_cast<std::int16_t>(item + 1);
        break;
    }
    session_state.menu_reopen = 1;
}

void dispatch(int item) {
    if (item == 0) {
        // Esc: the next bar opens on Quit, the last item. In Archive-first
        // order the bar raises 0 to Fast by itself.
        if (get_selection_order() != archive_first) session_state.menu_bar_item = last_item();
        return;
    }
    move_along_bar(open_bar_item(item));
}

} // namespace

void main_loop_pass() {
    session_state_t& s = session_state;
    empty_command_fields();
    if (get_selection_order() == archive_first && s.preselected_archive[0] == '\0')
        choose_preselected_archive();
    screen_save bar = menu_bar(1, 4, menu_bar_text, s.menu_bar_item, choose_preselected_archive,
                               s.menu_reopen != 0);
    bar.reset(); // released without putting back what it covered
    s.menu_reopen = 0;
    dispatch(s.menu_bar_item);
}

void main_loop() {
    while (session_state.quit_requested == 0)
        main_loop_pass();
}
