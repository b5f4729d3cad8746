// The screen snapshot helper itself: glyphs, legends, and the failures a
// single differing cell gives.
#include "tests/support/screen_snapshot.h"

#include "platform/console/video.h"
#include "platform/headless/headless.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kv_test::screen_attrs_match;
using kv_test::screen_text_matches;

// Each test starts from the same drawn screen in the headless video buffer, changes a cell or two
// with put and then looks at what the snapshot helpers return. Most mismatches are wanted here, so
// the tests keep the AssertionResult and read its message instead of letting it fail the test.
class screen_snapshot : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::use_headless();
        platform::set_video_mode(platform::video_mode_colour_text);
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c)
                put(r, c, ' ', 0x07);
        // A double-line box at rows 2-4, columns 3-8, its word in another colour.
        const char* const box[] = {"\xC9\xCD\xCD\xCD\xCD\xBB", "\272ab c\272",
                                   "\xC8\xCD\xCD\xCD\xCD\xBC"};
        // r 0 to 2 lands on rows 2-4 and c 0 to 5 on columns 3-8. The middle row writes its border
        // as octal \272 because a hex escape would take the following a and b as further digits.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 6; ++c)
                put(2 + r, 3 + c, static_cast<std::uint8_t>(box[r][c]), 0x70);
        // Only the a gets 0x7F; b, the space and c keep 0x70, so row 3 of the box reads nhnnnn in
        // the legend below.
        put(3, 4, 'a', 0x7F);
    }
    // Rows and columns count from 1, and a cell is two bytes, character then attribute: put(3, 4,
    // ...) writes at offset (2 * 80 + 3) * 2 = 326. Nothing checks the range, so callers must stay
    // within 25 x 80.
    static void put(int row, int column, std::uint8_t ch, std::uint8_t attr) {
        std::uint8_t* cell = platform::video_buffer() + ((row - 1) * 80 + column - 1) * 2;
        cell[0] = ch;
        cell[1] = attr;
    }
    static std::string message(const ::testing::AssertionResult& r) { return r.message(); }

    const kv_test::attr_legend legend{{0x70, 'n'}, {0x7F, 'h'}, {0x07, '.'}};
};

TEST_F(screen_snapshot, an_exact_box_matches_with_its_box_drawing_glyphs) {
    // An area is given as top row, left column, bottom row, right column. The text read back ends
    // its row with a line break.
    EXPECT_EQ(kv_test::screen_text({2, 3, 2, 8}), "╔════╗\n");
    EXPECT_TRUE(screen_text_matches({2, 3, 4, 8}, R"(
╔════╗
║ab c║
╚════╝
)"));
    // One column wider than the box on both sides, so the dots prove that the surroundings kept
    // 0x07.
    EXPECT_TRUE(screen_attrs_match({2, 2, 4, 9}, legend, R"(
.nnnnnn.
.nhnnnn.
.nnnnnn.
)"));
    ASSERT_SCREEN({2, 3, 4, 8}, "╔════╗\n║ab c║\n╚════╝"); // without the outer line breaks
    ASSERT_SCREEN_ATTRS({3, 4, 3, 5}, legend, "hn");
}

TEST_F(screen_snapshot, one_character_that_differs_fails_on_its_row_and_column) {
    // Column 6 is the space between b and c, so the row becomes abxc.
    put(3, 6, 'x', 0x70);
    const auto r = screen_text_matches({2, 3, 4, 8}, R"(
╔════╗
║ab c║
╚════╝
)");
    EXPECT_FALSE(r);
    // The whole message is compared, which fixes its layout: matching rows once, the differing row
    // as a - and + pair, and the caret under the differing cell.
    EXPECT_EQ(message(r), "text of rows 2-4, columns 3-8 differs in row 3 (- expected, + actual)\n"
                          "     2 |╔════╗|\n"
                          " -   3 |║ab c║|\n"
                          " +   3 |║abxc║|\n"
                          "           ^ column 6: byte 0x78\n"
                          "     4 |╚════╝|\n");
}

TEST_F(screen_snapshot, one_attribute_that_differs_fails_and_names_both_bytes) {
    // The corner keeps its character 0xBC and only its attribute changes. 0x1F is not in the
    // legend, so the actual row shows '?' there.
    put(4, 8, 0xBC, 0x1F);
    const auto r = screen_attrs_match({2, 3, 4, 8}, legend, R"(
nnnnnn
nhnnnn
nnnnnn
)");
    EXPECT_FALSE(r);
    const std::string m = message(r);
    EXPECT_NE(m.find(" differ in row 4 "), std::string::npos) << m;
    EXPECT_NE(m.find(" -   4 |nnnnnn|\n +   4 |nnnnn?|\n"), std::string::npos) << m;
    EXPECT_NE(m.find("^ column 8: expected 'n' (0x70), actual '?' (0x1F)"), std::string::npos) << m;
    EXPECT_EQ(m.find(" -   2 "), std::string::npos) << "rows that match are shown once";
}

TEST_F(screen_snapshot, a_question_mark_stands_for_attributes_the_legend_lacks) {
    put(3, 5, 'b', 0x4E);
    EXPECT_TRUE(screen_attrs_match({3, 4, 3, 6}, legend, "h?n"));
    EXPECT_FALSE(screen_attrs_match({3, 4, 3, 6}, legend, "hnn"));
}

TEST_F(screen_snapshot, short_lines_stand_for_blanks_that_are_checked) {
    EXPECT_TRUE(screen_text_matches({3, 3, 3, 12}, "║ab c║"));
    // The golden text has 6 glyphs for 10 columns, so columns 9-12 are expected blank; a dot in
    // the last of them must fail.
    put(3, 12, '.', 0x07);
    const auto r = screen_text_matches({3, 3, 3, 12}, "║ab c║");
    EXPECT_FALSE(r);
    EXPECT_NE(message(r).find("^ column 12: byte 0x2E"), std::string::npos) << message(r);
    EXPECT_FALSE(screen_text_matches({3, 3, 3, 8}, "║ab c║x")) << "a line past the area";
}

TEST_F(screen_snapshot, control_bytes_show_as_their_glyphs_and_nul_is_no_blank) {
    put(10, 1, 0x01, 0x07);
    put(10, 2, 0x1B, 0x07);
    put(10, 3, 0x1A, 0x07);
    put(10, 4, 0x7F, 0x07);
    // NUL looks empty on a screen but reads as its own glyph, so a golden space does not match it.
    // Column 7 is left alone and gives the real space at the end.
    put(10, 5, 0x00, 0x07);
    put(10, 6, 0x82, 0x07);
    EXPECT_EQ(kv_test::screen_text({10, 1, 10, 7}), "☺←→⌂␀é \n");
    EXPECT_FALSE(screen_text_matches({10, 5, 10, 5}, " "));
}

// said is a fragment to be found in the failure message. name becomes part of the test's name, so
// it must be unique and hold only letters, digits and underscores.
struct bad_golden_case {
    const char* name;
    kv_test::screen_area area;
    const char* golden;
    const char* said;
};

class screen_snapshot_faults : public screen_snapshot,
                               public ::testing::WithParamInterface<bad_golden_case> {};

TEST_P(screen_snapshot_faults, are_reported) {
    const bad_golden_case c = GetParam();
    const auto r = screen_text_matches(c.area, c.golden);
    EXPECT_FALSE(r);
    // A false result alone would not do, since a plain mismatch gives that too; the fragment shows
    // that the right fault was named.
    EXPECT_NE(message(r).find(c.said), std::string::npos) << message(r);
}

INSTANTIATE_TEST_SUITE_P(
    goldens, screen_snapshot_faults,
    ::testing::Values(
        bad_golden_case{"a_row_too_few",
                        {2, 3, 4, 8},
                        "\n╔════╗\n║ab c║\n",
                        "the golden block has 2 lines for 3 rows"},
        bad_golden_case{"a_row_too_many",
                        {2, 3, 3, 8},
                        "\n╔════╗\n║ab c║\n╚════╝\n",
                        "the golden block has 3 lines for 2 rows"},
        bad_golden_case{"past_the_bottom", {25, 1, 26, 80}, "", "do not lie on the 25 x 80 screen"},
        bad_golden_case{"upside_down", {4, 3, 2, 8}, "", "do not lie on the 25 x 80 screen"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(screen_snapshot, a_legend_must_tell_its_attributes_apart) {
    const auto twice = screen_attrs_match({3, 4, 3, 4}, {{0x70, 'n'}, {0x7F, 'n'}}, "n");
    EXPECT_FALSE(twice);
    EXPECT_NE(message(twice).find("the same letter 'n'"), std::string::npos) << message(twice);
    // '?' is reserved for attributes outside the legend, so a legend may not assign it.
    EXPECT_FALSE(screen_attrs_match({3, 4, 3, 4}, {{0x7F, '?'}}, "?"));
    const auto unknown = screen_attrs_match({3, 4, 3, 4}, legend, "z");
    EXPECT_NE(message(unknown).find("uses 'z', which the legend does not give"), std::string::npos)
        << message(unknown);
}

// Two letters for one attribute: the outline b and the word n of the box are
// alike here, and a role legend still tells which cells should be which.
TEST_F(screen_snapshot, a_role_legend_gives_two_letters_one_attribute) {
    // A role legend maps letter to attribute, the reverse of attr_legend, which is why b and n can
    // both be 0x70.
    const kv_test::role_legend roles{{'b', 0x70}, {'n', 0x70}, {'h', 0x7F}, {'.', 0x07}};
    EXPECT_TRUE(kv_test::screen_roles_match({2, 2, 4, 9}, roles, R"(
.bbbbbb.
.bhnnnb.
.bbbbbb.
)"));
    EXPECT_TRUE(kv_test::screen_roles_match({3, 3, 3, 4}, {{'b', 0x70}}, "b?"))
        << "'?' is any attribute the legend does not give";
    // The word's a in the outline's attribute fails, and the failure names the cell.
    const std::string m = message(kv_test::screen_roles_match({3, 3, 3, 5}, roles, "bbn"));
    // Column 4 holds the a in 0x7F where the golden b asks for 0x70.
    EXPECT_NE(m.find("column 4"), std::string::npos) << m;
    EXPECT_NE(m.find("0x7F"), std::string::npos) << m;
    EXPECT_FALSE(kv_test::screen_roles_match({3, 3, 3, 4}, roles, "bx"))
        << "a golden letter the legend lacks";
}

TEST_F(screen_snapshot, a_copy_taken_earlier_is_read_instead_of_the_screen) {
    const std::vector<std::uint8_t> copy(platform::video_buffer(),
                                         platform::video_buffer() + platform::video_buffer_bytes);
    // Both the character and the attribute change after the copy, so the text and attribute checks
    // below can each tell the copy from the live screen.
    put(3, 4, 'Z', 0x70);
    EXPECT_SCREEN({3, 3, 3, 8}, "║Zb c║");
    EXPECT_SCREEN({3, 3, 3, 8}, "║ab c║", copy.data());
    EXPECT_SCREEN_ATTRS({3, 3, 3, 8}, legend, "nhnnnn", copy.data());
    EXPECT_SCREEN_ATTRS({3, 3, 3, 8}, legend, "nnnnnn");
}

} // namespace
