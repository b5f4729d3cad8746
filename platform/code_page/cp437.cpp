// Code page 437 to Unicode and back, and native names made displayable.
#include "platform/code_page/cp437.h"

#include <array>
#include <unordered_map>

namespace platform {
namespace {

// Converts between the 256 byte glyph table and Unicode, with UTF-8 at the edges. The glyph table
// is the single source: the reverse map is built from it on first use, so the two directions
// cannot drift apart. A name is decoded one UTF-8 sequence at a time, and each code point then
// goes through the reverse lookup to become one byte.
constexpr std::array<char32_t, 256> glyphs = {
#include "platform/code_page/cp437_table.inc"
};

const std::unordered_map<char32_t, std::uint8_t>& reverse_table() {
    static const auto table = [] {
        std::unordered_map<char32_t, std::uint8_t> t;
        // Counting down lets the lowest byte win when two share a glyph; byte 0 is never entered,
        // so no lookup yields it from here.
        for (int b = 255; b >= 1; --b)
            t[glyphs[static_cast<std::size_t>(b)]] = static_cast<std::uint8_t>(b);
        return t;
    }();
    return table;
}

// Decodes one UTF-8 sequence at text[i]; returns its length, or 0 when invalid.
std::size_t decode_utf8(std::string_view text, std::size_t i, char32_t& out) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        out = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid, and this check keeps the loop below
    // inside the view.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are invalid.
    static constexpr char32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
    // For example C0 80 gives cp 0 with length 2, below least[2] = 0x80, so it is refused.
    if (cp < least[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    out = cp;
    return length;
}

} // namespace

char32_t cp437_to_unicode(std::uint8_t byte) {
    return glyphs[byte];
}

int unicode_to_cp437(char32_t code_point) {
    // Printable ASCII skips the map; 0x7F is left to it, since that byte has a glyph of its own.
    if (code_point >= 0x20 && code_point < 0x7F) return static_cast<int>(code_point);
    const auto& t = reverse_table();
    const auto it = t.find(code_point);
    return it == t.end() ? -1 : it->second;
}

void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // U+00E9 gives 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string name_for_display(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    std::size_t i = 0;
    while (i < name.size()) {
        char32_t cp = 0;
        const std::size_t length = decode_utf8(name, i, cp);
        if (length == 0) {
            out += '?';
            // Moves on by one byte only, so a valid character right after a broken lead byte is
            // still decoded.
            ++i;
            continue;
        }
        i += length;
        if (cp < 0x20 || cp == 0x7F) {
            out += '?';
        } else if (cp < 0x7F) {
            out += static_cast<char>(cp);
        } else {
            const int b = unicode_to_cp437(cp);
            // The byte can be below 0x20 (U+263A gives 1), so the result suits screen cells, not
            // direct terminal output.
            out += b < 0 ? '?' : static_cast<char>(b);
        }
    }
    return out;
}

} // namespace platform
