// Mouse reports, as the terminal sends the bytes, to clicks on cells and
// wheel keys: through the key decoder and the tracker, as the backend reads them.
#include "platform/console/terminal_mouse.h"

#include <cctype>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using platform::apply_mouse_report;
using platform::decoded_input;
using platform::input_state;
using platform::key_decoder;
using platform::mouse_click;
using platform::mouse_report;
using platform::mouse_tracker;

// What came out, one word each: L/R/B row,column for a click, the key in hex.
std::string shown(const input_state& in) {
    // A space goes in only between items, so an empty queue gives "", which is what the cases that
    // expect no event compare with.
    std::string out;
    for (const auto& item : in.waiting) {
        if (!out.empty()) out += ' ';
        if (item.is_click()) {
            // Anything that is neither left nor right prints as B, the click of both buttons
            // together.
            const char* b = item.click.button == mouse_click::left    ? "L"
                            : item.click.button == mouse_click::right ? "R"
                                                                      : "B";
            out += b;
            out += std::to_string(item.click.row) + "," + std::to_string(item.click.column);
        } else {
            // %04X pads to four digits, so the key 'a' (0x61) reads 0061; snprintf keeps the text
            // within the buffer.
            char hex[8];
            std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(item.key));
            out += hex;
        }
    }
    return out;
}

// Decoder, tracker and queue are new on each call, so no button held in one case reaches the next.
// The bytes go in with a single feed and no flush, so a case should end on a complete sequence.
std::string decoded(const std::string& bytes) {
    key_decoder decoder;
    // One tracker serves the whole string, since a click takes shape over several reports: the
    // press gives the cell, a later release the event.
    mouse_tracker tracker;
    input_state in;
    std::vector<decoded_input> items;
    decoder.feed(bytes, items);
    // Clicks from the tracker and plain keys land in the same queue, in the order decoded, which
    // the mixed case "0061 L2,2 0062 4800" relies on.
    for (const auto& d : items) {
        if (d.kind == decoded_input::mouse)
            apply_mouse_report(tracker, d.report, in);
        else
            in.waiting.emplace_back(d.code);
    }
    return shown(in);
}

struct report_case {
    // Serves as the failure message and, with its punctuation replaced, as the test's name, so two
    // cases must still differ after that.
    const char* what;
    std::string bytes;
    std::string events;
};

class report_table : public ::testing::TestWithParam<report_case> {};

TEST_P(report_table, gives_the_events) {
    EXPECT_EQ(decoded(GetParam().bytes), GetParam().events) << GetParam().what;
}

// The reports give button;column;row while the events print the row first: "<2;12;24" comes out as
// R24,12. M ends a press, m a release. In the X10 form each value is a byte plus 32, so "*+ is
// button 2, column 10, row 11.
INSTANTIATE_TEST_SUITE_P(
    reports, report_table,
    ::testing::Values(
        report_case{"motion alone is nothing", "\x1b[<35;40;12M\x1b[<35;34;12M\x1b[<35;1;1M", ""},
        report_case{"a left click counts when the button comes up, on the cell it went down",
                    "\x1b[<0;40;1M", ""},
        report_case{"left click", "\x1b[<0;40;1M\x1b[<0;40;1m", "L1,40"},
        report_case{"dragged: the cell of the press", "\x1b[<0;5;9M\x1b[<32;6;9M\x1b[<0;7;9m",
                    "L9,5"},
        report_case{"right click", "\x1b[<2;12;24M\x1b[<2;12;24m", "R24,12"},
        report_case{"both buttons, right up first",
                    "\x1b[<0;3;5M\x1b[<2;3;5M\x1b[<2;3;5m\x1b[<0;3;5m", "B5,3"},
        report_case{"both buttons, right down first, left up first",
                    "\x1b[<2;8;6M\x1b[<0;8;6M\x1b[<0;8;6m\x1b[<2;8;6m", "B6,8"},
        report_case{"after both, a click counts again",
                    "\x1b[<0;3;5M\x1b[<2;3;5M\x1b[<0;3;5m\x1b[<2;3;5m\x1b[<0;9;9M\x1b[<0;9;9m",
                    "B5,3 L9,9"},
        report_case{"the middle button means nothing", "\x1b[<1;3;5M\x1b[<1;3;5m", ""},
        report_case{"a release without its press is nothing", "\x1b[<0;3;5m\x1b[<2;3;5m", ""},
        report_case{"with Shift, Alt or Ctrl held: the same click", "\x1b[<16;3;5M\x1b[<16;3;5m",
                    "L5,3"},
        report_case{"the wheel gives Up and Down at once", "\x1b[<64;5;5M\x1b[<65;5;5M",
                    "4800 5000"},
        report_case{"the wheel sideways is nothing", "\x1b[<66;5;5M\x1b[<67;5;5M", ""},
        report_case{"a press outside 80 x 25 points at nothing",
                    "\x1b[<0;81;5M\x1b[<0;81;5m\x1b[<0;5;26M\x1b[<0;5;26m", ""},
        report_case{"the corner cell (25, 80)", "\x1b[<0;80;25M\x1b[<0;80;25m", "L25,80"},
        report_case{"no position: dropped", "\x1b[<0;0;5M\x1b[<0;0;5m", ""},
        report_case{"the X10 form: release names no button", "\x1b[M !!\x1b[M#!!", "L1,1"},
        report_case{"the X10 form, both buttons", "\x1b[M\"*+\x1b[M *+\x1b[M#*+", "B11,10"},
        report_case{"keys and clicks keep their order", "a\x1b[<0;2;2M\x1b[<0;2;2mb\x1b[A",
                    "0061 L2,2 0062 4800"}),
    [](const auto& p) {
        std::string name;
        // GoogleTest takes only letters, digits and underscores here: "(25, 80)" becomes
        // "_25__80_". The cast matters because isalnum is undefined for negative char values.
        for (const char ch : std::string(p.param.what))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(mouse_tracker, a_press_outside_the_screen_is_not_held_for_a_chord) {
    mouse_tracker tracker;
    input_state in;
    // Column 90 lies beyond the 80 columns. Were this left press remembered, the right click that
    // follows would come out as B instead of R5,10.
    apply_mouse_report(tracker, mouse_report{0, 90, 5, false}, in);
    apply_mouse_report(tracker, mouse_report{2, 10, 5, false}, in);
    apply_mouse_report(tracker, mouse_report{2, 10, 5, true}, in);
    EXPECT_EQ(shown(in), "R5,10");
}

} // namespace
