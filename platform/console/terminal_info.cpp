// terminfo through libtinfo. Kept apart: <term.h> defines a macro for every
// capability name.
#include "platform/console/terminal_info.h"

#include "platform/console/key_decoder.h"

#include <curses.h>
#include <string_view>
#include <term.h>

namespace platform {
namespace {

bool is_string(const char* s) {
    return s != nullptr && s != reinterpret_cast<char*>(-1) && *s;
}

const char* capability(const char* name) {
    return tigetstr(const_cast<char*>(name));
}

// xterm's own entries of 8 and 16 colours name no initc, yet xterm takes OSC 4.
palette_change palette_by_name(const std::string& term) {
    if (term.rfind("xterm", 0) == 0) return palette_change::osc4;
    if (term.rfind("linux", 0) == 0) return palette_change::linux_console;
    return palette_change::none;
}

palette_change palette_by_initc(const char* initc, const std::string& term) {
    if (is_string(initc)) {
        const std::string_view s(initc);
        if (s.starts_with("\x1b]4;")) return palette_change::osc4;
        if (s.starts_with("\x1b]P")) return palette_change::linux_console;
    }
    return palette_by_name(term);
}

} // namespace

terminal_info query_terminal_info(const std::string& term) {
    terminal_info info;
    if (term.empty() || term == "dumb") {
        info.addressable = false;
        return info;
    }
    // Keys and colours are decided per TERM name, so the entry is read once per name.
    int error = 0;
    if (setupterm(const_cast<char*>(term.c_str()), 1, &error) != OK) {
        // No entry: the common sequences still work on an xterm-like terminal.
        info.cursor_style = term.rfind("linux", 0) != 0;
        info.palette = palette_by_name(term);
        info.mouse = term.rfind("xterm", 0) == 0 || term.rfind("tmux", 0) == 0 ||
                     term.rfind("screen", 0) == 0 || term.rfind("rxvt", 0) == 0;
        return info;
    }
    info.known = true;
    info.addressable = is_string(capability("cup"));
    const int colours = tigetnum(const_cast<char*>("colors"));
    info.colours = colours < 0 ? 0 : colours;
    // The console's kmous means gpm, which does not speak any-motion tracking.
    const bool console = term.rfind("linux", 0) == 0;
    info.mouse = is_string(capability("kmous")) && !console;
    // DECSCUSR: where the entry names it, and on every xterm-like terminal (not the console).
    info.cursor_style = is_string(capability("Ss")) || !console;
    info.palette = palette_by_initc(capability("initc"), term);

    static const struct {
        const char* name;
        std::uint16_t code;
    } names[] = {
        {"kcuu1", keys::up},
        {"kcud1", keys::down},
        {"kcub1", keys::left},
        {"kcuf1", keys::right},
        {"khome", keys::home},
        {"kend", keys::end},
        {"kpp", keys::pg_up},
        {"knp", keys::pg_dn},
        {"kich1", keys::ins},
        {"kdch1", keys::del},
        {"kLFT5", keys::ctrl_left},
        {"kRIT5", keys::ctrl_right},
        {"kf1", keys::function(1)},
        {"kf2", keys::function(2)},
        {"kf3", keys::function(3)},
        {"kf4", keys::function(4)},
        {"kf5", keys::function(5)},
        {"kf6", keys::function(6)},
        {"kf7", keys::function(7)},
        {"kf8", keys::function(8)},
        {"kf9", keys::function(9)},
        {"kf10", keys::function(10)},
        {"kf11", keys::function(11)},
        {"kf12", keys::function(12)},
        {"kcbt", 0},
        {"kent", keys::enter},
    };
    for (const auto& n : names) {
        const char* s = capability(n.name);
        if (is_string(s)) info.keys.emplace_back(s, n.code);
    }
    // Everything is copied out; the entry of a later TERM would leak this one.
    del_curterm(cur_term);
    return info;
}

} // namespace platform
