/*
 * Replaces unwanted control bytes, holding back a 0xC2 until the next byte shows whether the two
 * form a C1 control; the held byte lasts between calls, so one object serves one stream and finish
 * comes after the last pass.
 */
#include "platform/programs/control_filter.h"

namespace platform {
namespace {

bool passes(unsigned char b) {
    if (b >= 0x20 && b != 0x7F) return true;
    return b == '\r' || b == '\n' || b == '\b' || b == '\a' || b == '\t';
}

} // namespace

std::string control_filter::pass(std::string_view bytes) {
    std::string shown;
    shown.reserve(bytes.size() + 1);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (after_c2_) {
            after_c2_ = false;
            // U+0080 to U+009F: CSI, OSC and the other C1 controls.
            if (b >= 0x80 && b <= 0x9F) {
                // One mark stands for both bytes: C2 9B gives a single "?".
                shown += '?';
                continue;
            }
            shown += '\xC2';
        }
        if (b == 0xC2)
            after_c2_ = true;
        else
            shown += passes(b) ? c : '?';
    }
    return shown;
}

std::string control_filter::finish() {
    if (!after_c2_) return std::string();
    after_c2_ = false;
    return std::string(1, '\xC2');
}

} // namespace platform
