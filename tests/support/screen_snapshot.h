// Snapshots of the headless screen against golden blocks written in the test.
// New screens are checked this way: the text of a box as its UTF-8 glyphs,
// and the attributes that matter as one letter per cell from a legend.
//
//     EXPECT_SCREEN({2, 13, 4, 24}, R"(
//     ┌─ Quit? ──┐
//     │ No       │
//     └──────────┘)");
//     EXPECT_SCREEN_ATTRS({3, 14, 3, 23}, {{0x07, 'b'}, {0x0F, 'B'}}, "Bbbbbbbbbb");
//
// A golden block is one line per row of the area; the line break just after
// R"( and the one just before )" are not rows. Text lines shorter than the
// area are blanks to its right edge (the blanks are checked, not skipped);
// attribute lines give every cell. Each CP437 byte shows as the glyph of
// platform/cp437.h, except 0x00, which shows as U+2400 so that it is not
// taken for a blank. In attribute blocks '?' stands for any attribute the
// legend does not name.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace kv_test {

// Rows and columns from 1, both ends included.
struct screen_area {
    int top = 1, left = 1, bottom = 25, right = 80;
};
inline constexpr screen_area whole_screen{};

// Attribute byte -> the letter that stands for it.
using attr_legend = std::map<std::uint8_t, char>;
// Letter -> the attribute it stands for; two letters may stand for one
// attribute (two colour roles that look alike by default, tests/support/colour_roles.h).
using role_legend = std::map<char, std::uint8_t>;

// cells: a copy of the video buffer taken earlier (25 x 80 x {byte, attribute});
// the live screen when null. The area must lie on the screen.
std::string screen_text(const screen_area& area, const std::uint8_t* cells = nullptr);
std::string screen_attrs(const screen_area& area, const attr_legend& legend,
                         const std::uint8_t* cells = nullptr);

// The area against a golden block; on failure the message shows every row of
// both, marks the rows that differ and points at the first column that does.
::testing::AssertionResult screen_text_matches(const screen_area& area, std::string_view golden,
                                               const std::uint8_t* cells = nullptr);
::testing::AssertionResult screen_attrs_match(const screen_area& area, const attr_legend& legend,
                                              std::string_view golden,
                                              const std::uint8_t* cells = nullptr);
// Each cell has the attribute of its golden letter; '?' stands for any
// attribute the legend does not give.
::testing::AssertionResult screen_roles_match(const screen_area& area, const role_legend& legend,
                                              std::string_view golden,
                                              const std::uint8_t* cells = nullptr);

} // namespace kv_test

// The failure carries only the diff, not the golden block a second time.
#define KV_SCREEN_CHECK_(check, fail)                                                              \
    GTEST_AMBIGUOUS_ELSE_BLOCKER_                                                                  \
    if (const ::testing::AssertionResult kv_screen_result = (check))                               \
        ;                                                                                          \
    else                                                                                           \
        fail() << kv_screen_result.message()

#define EXPECT_SCREEN(...)                                                                         \
    KV_SCREEN_CHECK_(::kv_test::screen_text_matches(__VA_ARGS__), ADD_FAILURE)
#define ASSERT_SCREEN(...) KV_SCREEN_CHECK_(::kv_test::screen_text_matches(__VA_ARGS__), FAIL)
#define EXPECT_SCREEN_ATTRS(...)                                                                   \
    KV_SCREEN_CHECK_(::kv_test::screen_attrs_match(__VA_ARGS__), ADD_FAILURE)
#define ASSERT_SCREEN_ATTRS(...) KV_SCREEN_CHECK_(::kv_test::screen_attrs_match(__VA_ARGS__), FAIL)
#define EXPECT_SCREEN_ROLES(...)                                                                   \
    KV_SCREEN_CHECK_(::kv_test::screen_roles_match(__VA_ARGS__), ADD_FAILURE)
#define ASSERT_SCREEN_ROLES(...) KV_SCREEN_CHECK_(::kv_test::screen_roles_match(__VA_ARGS__), FAIL)
