// The DOS key codes: an ordinary key is its character code, an extended key
// its scan code x 256. The one table of names for them.
#pragma once
#include <cstdint>

using key_code = std::uint16_t;

namespace keys {
constexpr key_code backspace = 8, tab = 9, enter = 13, esc = 27, space = 32;
constexpr key_code home = 0x4700, up = 0x4800, pg_up = 0x4900, left = 0x4B00, right = 0x4D00,
                   end = 0x4F00, down = 0x5000, pg_dn = 0x5100, ins = 0x5200, del = 0x5300,
                   ctrl_left = 0x7300, ctrl_right = 0x7400;
constexpr key_code f1 = 0x3B00, f10 = 0x4400, f11 = 0x8500, f12 = 0x8600;
// A function key, 1 to 12.
constexpr key_code function(int n) {
    return static_cast<key_code>(n <= 10 ? f1 + (n - 1) * 0x100 : f11 + (n - 11) * 0x100);
}
} // namespace keys
