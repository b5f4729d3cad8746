// Code page 437: every byte has a glyph (0x00-0x1F and 0x7F included), so a
// byte of the screen never reaches the terminal as a control character.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

char32_t cp437_to_unicode(std::uint8_t byte);
// The CP437 byte of a Unicode character, or -1 when it has none.
int unicode_to_cp437(char32_t code_point);

// Appends the UTF-8 form of a code point.
void append_utf8(std::string& out, char32_t code_point);

// A native (UTF-8) name as CP437 bytes for display: printable ASCII stays,
// other UTF-8 characters become their CP437 glyph or "?", invalid bytes "?",
// control bytes "?".
std::string name_for_display(std::string_view native_name);

} // namespace platform
