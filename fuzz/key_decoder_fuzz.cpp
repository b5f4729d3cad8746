// Terminal input of any shape: the decoder must keep going, hold nothing
// forever and hand out only codes, and clicks on cells of the 80 x 25 screen.
#include "fuzz/fuzz_entry.h"
#include "platform/console/key_decoder.h"
#include "platform/console/terminal_mouse.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte cuts the rest into reads of its length, as the terminal may.
    const std::size_t step = 1 + data[0] % 16;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    platform::key_decoder decoder;
    platform::mouse_tracker tracker;
    platform::input_state input;
    std::vector<platform::decoded_input> out;
    for (std::size_t at = 0; at < bytes.size(); at += step) {
        decoder.feed(bytes.substr(at, step), out);
        if ((data[0] & 0x80) != 0) decoder.flush(out);
    }
    decoder.flush(out);
    if (decoder.pending()) std::abort();
    for (const auto& d : out) {
        if (d.kind == platform::decoded_input::key && d.code == 0) std::abort();
        if (d.kind == platform::decoded_input::mouse)
            platform::apply_mouse_report(tracker, d.report, input);
    }
    for (const platform::input_item& item : input.waiting) {
        if (!item.is_click()) continue;
        const platform::mouse_click& c = item.click;
        if (c.column < 1 || c.column > 80 || c.row < 1 || c.row > 25) std::abort();
    }
    // After whatever came before, a key is a key again.
    out.clear();
    decoder.feed("\x1b[A", out);
    if (out.size() != 1 || out[0].code != keys::up) std::abort();
    return 0;
}
