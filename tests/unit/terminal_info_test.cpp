// What terminfo tells about the common terminals (Debian's ncurses-base entries).
#include "platform/console/terminal_info.h"

#include "platform/console/key_decoder.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using platform::query_terminal_info;

struct info_case {
    const char* term;
    bool known, addressable;
    int colours;
    bool mouse, cursor_style;
};

class info_table : public ::testing::TestWithParam<info_case> {};

TEST_P(info_table, reads) {
    const info_case& c = GetParam();
    const platform::terminal_info info = query_terminal_info(c.term);
    EXPECT_EQ(info.known, c.known);
    EXPECT_EQ(info.addressable, c.addressable);
    EXPECT_EQ(info.colours, c.colours);
    EXPECT_EQ(info.mouse, c.mouse);
    EXPECT_EQ(info.cursor_style, c.cursor_style);
}

INSTANTIATE_TEST_SUITE_P(
    terminals, info_table,
    ::testing::Values(info_case{"xterm-256color", true, true, 256, true, true},
                      info_case{"tmux-256color", true, true, 256, true, true},
                      info_case{"screen", true, true, 8, true, true},
                      info_case{"linux", true, true, 8, false, false},
                      info_case{"vt100", true, true, 0, false, true},
                      info_case{"dumb", false, false, 8, false, false},
                      info_case{"kv-no-such-terminal", false, true, 8, false, true},
                      info_case{"xterm-kv-unknown", false, true, 8, true, true}));

// How the palette is set: OSC 4 where initc says so or the type is xterm's
// (its 8- and 16-colour entries name no initc), the console's own sequence.
TEST(terminal_info, how_the_palette_is_set) {
    using platform::palette_change;
    const struct {
        const char* term;
        palette_change palette;
    } cases[] = {{"xterm", palette_change::osc4},
                 {"xterm-256color", palette_change::osc4},
                 {"xterm-kv-unknown", palette_change::osc4},
                 {"linux", palette_change::linux_console},
                 {"screen", palette_change::none},
                 {"tmux-256color", palette_change::none},
                 {"vt100", palette_change::none}};
    for (const auto& c : cases)
        EXPECT_EQ(query_terminal_info(c.term).palette, c.palette) << c.term;
}

TEST(terminal_info, key_strings_of_the_entry) {
    const platform::terminal_info info = query_terminal_info("xterm");
    const auto has = [&](const char* sequence, std::uint16_t code) {
        return std::find(info.keys.begin(), info.keys.end(),
                         std::pair<std::string, std::uint16_t>(sequence, code)) != info.keys.end();
    };
    EXPECT_TRUE(has("\x1bOA", keys::up));
    EXPECT_TRUE(has("\x1bOP", keys::f1));
    EXPECT_TRUE(has("\x1b[24~", keys::f12));
    EXPECT_TRUE(has("\x1b[1;5D", keys::ctrl_left));
}

} // namespace

namespace {

// Every key string an entry defines decodes to its key, with the entry's
// strings added as the backend adds them (the Linux console's F1 "ESC [[A",
// vt100's F5 "ESC O t", screen's Home "ESC [1~" ...). One entry a process:
// each setupterm keeps its own terminal.
class entry_keys : public ::testing::TestWithParam<const char*> {};

TEST_P(entry_keys, every_key_string_decodes_to_its_key) {
    const platform::terminal_info info = query_terminal_info(GetParam());
    ASSERT_FALSE(info.keys.empty());
    platform::key_decoder decoder;
    for (const auto& [sequence, code] : info.keys)
        decoder.add_key_string(sequence, code);
    for (const auto& [sequence, code] : info.keys) {
        if (code == 0) continue; // swallowed (Shift-Tab)
        std::vector<platform::decoded_input> out;
        decoder.feed(sequence, out);
        decoder.flush(out);
        ASSERT_EQ(out.size(), 1u) << "sequence of " << std::hex << code;
        EXPECT_EQ(out[0].kind, platform::decoded_input::key);
        EXPECT_EQ(out[0].code, code) << std::hex << code;
    }
}

INSTANTIATE_TEST_SUITE_P(common_entries, entry_keys,
                         ::testing::Values("xterm-256color", "xterm", "screen", "tmux-256color",
                                           "linux", "vt100"));

} // namespace
