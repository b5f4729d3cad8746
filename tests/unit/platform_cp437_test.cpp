// CP437 glyphs and names shown as CP437.
#include "platform/code_page/cp437.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(cp437, round_trips_every_glyph) {
    for (int b = 1; b < 256; ++b) {
        const char32_t cp = cp437_to_unicode(static_cast<std::uint8_t>(b));
        EXPECT_EQ(unicode_to_cp437(cp), b) << "byte " << b;
    }
    EXPECT_EQ(cp437_to_unicode(0xB2), U'\u2593');
    EXPECT_EQ(cp437_to_unicode(0x1B), U'\u2190');
}

TEST(cp437, names_for_display) {
    struct {
        std::string in, out;
    } cases[] = {
        {"README.TXT", "README.TXT"}, {"caf\xC3\xA9", "caf\x82"}, // e acute has a CP437 glyph
        {"\xE2\x82\xAC", "?"},                                    // the euro sign has none
        {"a\x1B[31mb", "a?[31mb"},   // an escape never reaches the terminal
        {"bad\xFFname", "bad?name"}, // invalid UTF-8
        {"\xC0\xAF", "??"},          // overlong form
    };
    for (const auto& c : cases)
        EXPECT_EQ(name_for_display(c.in), c.out) << c.in;
}
