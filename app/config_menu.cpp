#include "app/config_menu.h"

#include "state/session_state.h"
#include "ui/menu.h"

namespace {

const char* const config_table[] = {
    " Configure display ",   "Colors",        "Line styles",      "Shadows",
    "Order of selection",    "Define editor", "Restore previous", "Write to file",
    " Up Dn Ltr Enter Esc ", nullptr};

} // namespace

void config_menu() {
    std::int16_t choice = 0;
    screen_save box = pick_menu(2, 50, config_table, choice);
    close_screen(box);
    field_set(session_state.command_text, "%");
}
