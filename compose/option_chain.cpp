// The family loop of the switch menus.
#include "compose/option_chain.h"

#include "compose/add_options.h"
#include "compose/command_options.h"
#include "state/session_state.h"

#include <cstring>

namespace {

// What session_state.switch_text can still take.
std::size_t switch_room() {
    std::size_t used = std::strlen(session_state.switch_text);
    return used < switch_field - 1 ? switch_field - 1 - used : 0;
}

// A cancelled text must keep its mark when the caller appends it to a full
// switch_text, so the switches before the mark give way to it.
std::string keeping_cancel_mark(std::string text, std::size_t room) {
    text.pop_back();
    if (room == 0) return cancel_text();
    if (text.size() > room - 1) text.resize(room - 1);
    return text + cancel_mark;
}

} // namespace

std::string run_option_menu(switch_menu_fn menu) {
    const std::size_t room = switch_room();
    std::string text = menu(room);
    if (ends_cancelled(text)) return keeping_cancel_mark(text, room);
    if (!text.empty() && text.back() == run_mark) text.pop_back();
    return text;
}

std::string option_chain(std::initializer_list<switch_menu_fn> family) {
    const std::size_t room = switch_room();
    std::string text;
    for (;;) {
        for (switch_menu_fn menu : family) {
            text += menu(room - text.size());
            if (text.empty()) continue;
            if (ends_cancelled(text)) return keeping_cancel_mark(text, room);
            if (text.back() == run_mark) {
                text.pop_back();
                return text;
            }
        }
    }
}

std::string add_option_chain() {
    return option_chain({add_options_1, add_options_2, add_options_3});
}

std::string extract_option_chain() {
    return option_chain({extract_options_1, extract_options_2});
}
