// Screen snapshots: the area as glyph or legend lines, compared with a golden
// block glyph by glyph, and the diff a failing test prints.
#include "tests/support/screen_snapshot.h"

#include "platform/code_page/cp437.h"
#include "platform/console/video.h"

#include <cstdio>
#include <sstream>
#include <vector>

namespace kv_test {
namespace {

using line = std::vector<std::string>; // one glyph (a UTF-8 sequence) per cell
// Stands in for byte 0 in glyph(), so a golden block has to write this visible glyph where the
// screen holds 0x00.
constexpr char32_t nul_glyph = 0x2400;
// Both legend checks refuse this character as a letter, so a '?' in a golden block can only mean
// an attribute the legend leaves out.
constexpr char unknown_attr = '?';

// Has to hold before at() is used: it keeps the offsets inside the 25 x 80 buffer. A single cell
// passes (top equal to bottom, left equal to right), while a reversed area fails.
bool on_screen(const screen_area& a) {
    return a.top >= 1 && a.top <= a.bottom && a.bottom <= 25 && a.left >= 1 && a.left <= a.right &&
           a.right <= 80;
}

// The matchers resolve null once, before reading cells, so the lines compared and the notes
// printed later come from the same buffer.
const std::uint8_t* cells_or_screen(const std::uint8_t* cells) {
    return cells != nullptr ? cells : platform::video_buffer();
}

// Turns a 1-based position into the offset of the cell's character byte; the attribute is the byte
// after it. Row 2, column 3 gives (80 + 2) * 2 = 164, its attribute 165; the last cell, row 25
// column 80, gives 3998 and 3999.
std::size_t at(int row, int column) {
    return static_cast<std::size_t>(((row - 1) * 80 + (column - 1)) * 2);
}

// Returns one string per cell however many UTF-8 bytes the glyph takes, so an index into a line is
// a screen column and not a byte count.
std::string glyph(std::uint8_t byte) {
    std::string out;
    platform::append_utf8(out, byte == 0 ? nul_glyph : platform::cp437_to_unicode(byte));
    return out;
}

char letter(const attr_legend& legend, std::uint8_t attr) {
    const auto found = legend.find(attr);
    return found == legend.end() ? unknown_attr : found->second;
}

std::vector<line> text_lines(const screen_area& a, const std::uint8_t* cells) {
    std::vector<line> lines;
    for (int r = a.top; r <= a.bottom; ++r) {
        line l;
        for (int c = a.left; c <= a.right; ++c)
            l.push_back(glyph(cells[at(r, c)]));
        lines.push_back(std::move(l));
    }
    return lines;
}

// Yields one-character strings in the same shape as text_lines, so compare() serves both text and
// attributes.
std::vector<line> attr_lines(const screen_area& a, const attr_legend& legend,
                             const std::uint8_t* cells) {
    std::vector<line> lines;
    for (int r = a.top; r <= a.bottom; ++r) {
        line l;
        for (int c = a.left; c <= a.right; ++c)
            l.emplace_back(1, letter(legend, cells[at(r, c) + 1]));
        lines.push_back(std::move(l));
    }
    return lines;
}

// Splits UTF-8 text into glyphs: a lead byte with the continuation bytes after it.
line glyphs_of(std::string_view text) {
    line out;
    for (const char ch : text) {
        // Continuation bytes have the top bits 10. The corner ┌ is E2 94 8C: E2 starts an entry,
        // then 94 and 8C join it. A continuation byte with nothing before it in the row gets an
        // entry of its own.
        const bool continuation = (static_cast<unsigned char>(ch) & 0xC0) == 0x80;
        if (continuation && !out.empty())
            out.back() += ch;
        else
            out.emplace_back(1, ch);
    }
    return out;
}

// The golden block's rows, without the break after R"( and the one before )".
std::vector<line> golden_lines(std::string_view golden) {
    // Just one break goes from each end, so a further empty line in the block still counts as a
    // row.
    if (!golden.empty() && golden.front() == '\n') golden.remove_prefix(1);
    if (!golden.empty() && golden.back() == '\n') golden.remove_suffix(1);
    std::vector<line> lines;
    std::size_t start = 0;
    // Runs at least once, so an empty block gives one empty line and not zero lines. On the last
    // row end is npos and end - start is huge, which substr cuts to what is left. For "ab\ncd" the
    // starts are 0 and 3.
    while (true) {
        const std::size_t end = golden.find('\n', start);
        lines.push_back(glyphs_of(golden.substr(start, end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

std::string joined(const line& l) {
    std::string s;
    for (const std::string& g : l)
        s += g;
    return s;
}

std::string joined(const std::vector<line>& lines) {
    std::string s;
    for (const line& l : lines)
        s += joined(l) + "\n";
    return s;
}

// The first column (from 0) where the lines differ, or -1.
int first_difference(const line& expected, const line& actual) {
    // Going to the longer length makes a missing glyph a difference: "ab" against "abc" gives 2,
    // and two empty lines give -1.
    const std::size_t n = std::max(expected.size(), actual.size());
    for (std::size_t i = 0; i < n; ++i)
        if (i >= expected.size() || i >= actual.size() || expected[i] != actual[i])
            return static_cast<int>(i);
    return -1;
}

std::string hex(std::uint8_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

using cell_note = std::string (*)(const screen_area&, int row, int column, const std::string& want,
                                  const attr_legend*, const std::uint8_t* cells);

// Gives the raw byte because different bytes can look the same when printed, as 0x20 and 0xFF both
// show as blanks in CP437. The unnamed parameters are there to fit cell_note.
std::string text_note(const screen_area&, int row, int column, const std::string&,
                      const attr_legend*, const std::uint8_t* cells) {
    return "byte " + hex(cells[at(row, column)]);
}

// Needs a legend that is not null, so it goes only with the attribute comparisons; the text
// comparison passes null together with text_note. An empty want means the golden line ended before
// this column.
std::string attr_note(const screen_area&, int row, int column, const std::string& want,
                      const attr_legend* legend, const std::uint8_t* cells) {
    std::string wanted = want.empty() ? "nothing" : "'" + want + "'";
    for (const auto& [attr, ch] : *legend)
        if (want == std::string(1, ch)) wanted += " (" + hex(attr) + ")";
    const std::uint8_t got = cells[at(row, column) + 1];
    return "expected " + wanted + ", actual '" + std::string(1, letter(*legend, got)) + "' (" +
           hex(got) + ")";
}

// Every row of both, "-" for the expected and "+" for the actual where they differ.
::testing::AssertionResult compare(const char* what, const screen_area& a,
                                   std::vector<line> expected, const std::vector<line>& actual,
                                   const std::string& problem, cell_note note,
                                   const attr_legend* legend, const std::uint8_t* cells) {
    // The rows are walked twice: first to collect the differing row numbers for the headline, then
    // to print them. Nothing is formatted when the check succeeds.
    std::vector<int> differing;
    const std::size_t rows = std::max(expected.size(), actual.size());
    for (std::size_t i = 0; i < rows; ++i) {
        // A row that one side lacks is compared as an empty line. An extra empty golden line
        // therefore equals the absent actual row, and only the line count in problem makes the
        // check fail.
        const line none;
        const line& e = i < expected.size() ? expected[i] : none;
        const line& g = i < actual.size() ? actual[i] : none;
        if (first_difference(e, g) >= 0) differing.push_back(a.top + static_cast<int>(i));
    }
    if (differing.empty() && problem.empty()) return ::testing::AssertionSuccess();

    std::ostringstream out;
    out << what << " of rows " << a.top << "-" << a.bottom << ", columns " << a.left << "-"
        << a.right;
    if (!differing.empty()) {
        out << (std::string_view(what) == "text" ? " differs" : " differ") << " in row"
            << (differing.size() > 1 ? "s" : "");
        for (const int r : differing)
            out << " " << r;
    }
    out << " (- expected, + actual)\n";
    if (!problem.empty()) out << problem << "\n";
    for (std::size_t i = 0; i < rows; ++i) {
        const int row = a.top + static_cast<int>(i);
        char number[8];
        // Three places for the row number, with the three characters before it and the " |" after
        // it, put the first glyph at offset 8. The caret line below starts with eight blanks for
        // that reason.
        std::snprintf(number, sizeof number, "%3d", row);
        const bool has_e = i < expected.size(), has_g = i < actual.size();
        const line none;
        const line& e = has_e ? expected[i] : none;
        const line& g = has_g ? actual[i] : none;
        const int column = first_difference(e, g);
        if (column < 0) {
            out << "   " << number << " |" << joined(g) << "|\n";
            continue;
        }
        // A row present on one side only prints just that side's line.
        if (has_e) out << " - " << number << " |" << joined(e) << "|\n";
        if (has_g) out << " + " << number << " |" << joined(g) << "|\n";
        // The difference counts from 0 within the area, and the message gives the screen column:
        // an area starting at column 13 that differs at index 2 reports column 15.
        out << "        " << std::string(static_cast<std::size_t>(column), ' ') << "^ column "
            << a.left + column;
        // The note reads the cell itself, so the column has to lie within the actual line. When
        // the golden line is too long, the difference falls past the area's right edge and only
        // the column is printed.
        if (has_g && static_cast<std::size_t>(column) < g.size())
            out << ": "
                << note(a, row, a.left + column,
                        static_cast<std::size_t>(column) < e.size() ? e[column] : "", legend,
                        cells);
        out << "\n";
    }
    return ::testing::AssertionFailure() << out.str();
}

std::string bad_area(const screen_area& a) {
    std::ostringstream out;
    out << "rows " << a.top << "-" << a.bottom << ", columns " << a.left << "-" << a.right
        << " do not lie on the 25 x 80 screen";
    return out.str();
}

// An empty result means no problem; compare() fails on a non-empty one even when the rows agree.
std::string count_problem(std::size_t lines, std::size_t rows) {
    if (lines == rows) return "";
    return "the golden block has " + std::to_string(lines) + " lines for " + std::to_string(rows) +
           " rows";
}

} // namespace

// An area off the screen gives an empty string, while a valid one gives at least one line ending
// in a break, so the two can be told apart.
std::string screen_text(const screen_area& area, const std::uint8_t* cells) {
    if (!on_screen(area)) return "";
    return joined(text_lines(area, cells_or_screen(cells)));
}

std::string screen_attrs(const screen_area& area, const attr_legend& legend,
                         const std::uint8_t* cells) {
    if (!on_screen(area)) return "";
    return joined(attr_lines(area, legend, cells_or_screen(cells)));
}

::testing::AssertionResult screen_text_matches(const screen_area& area, std::string_view golden,
                                               const std::uint8_t* cells) {
    if (!on_screen(area)) return ::testing::AssertionFailure() << bad_area(area);
    cells = cells_or_screen(cells);
    const std::vector<line> actual = text_lines(area, cells);
    std::vector<line> expected = golden_lines(golden);
    std::string problem = count_problem(expected.size(), actual.size());
    // Blanks to the right edge need not be written; a longer line is a fault.
    const std::size_t width = static_cast<std::size_t>(area.right - area.left + 1);
    // The size test matters: resize on a longer line would cut off its surplus glyphs and hide the
    // mismatch.
    for (line& l : expected)
        if (l.size() < width) l.resize(width, " ");
    return compare("text", area, std::move(expected), actual, problem, text_note, nullptr, cells);
}

::testing::AssertionResult screen_attrs_match(const screen_area& area, const attr_legend& legend,
                                              std::string_view golden, const std::uint8_t* cells) {
    if (!on_screen(area)) return ::testing::AssertionFailure() << bad_area(area);
    // The legend turned round, letter to attribute. It finds letters used twice and later tells
    // which golden letters are known.
    std::map<char, std::uint8_t> seen;
    for (const auto& [attr, ch] : legend) {
        // A legend letter must be a single byte, since golden text is split into UTF-8 glyphs and
        // a non-ASCII one would span several bytes.
        if (ch == unknown_attr || ch == ' ' || static_cast<unsigned char>(ch) >= 0x80)
            return ::testing::AssertionFailure()
                   << "the legend gives " << hex(attr) << " the letter '" << ch
                   << "': '?', blanks and non-ASCII letters are not legend letters";
        // A failed emplace leaves the first entry alone, so seen[ch] still names the earlier
        // attribute. With a shared letter, one attribute could take the other's place unnoticed.
        if (!seen.emplace(ch, attr).second)
            return ::testing::AssertionFailure() << "the legend gives " << hex(seen[ch]) << " and "
                                                 << hex(attr) << " the same letter '" << ch << "'";
    }
    cells = cells_or_screen(cells);
    const std::vector<line> actual = attr_lines(area, legend, cells);
    const std::vector<line> expected = golden_lines(golden);
    std::string problem = count_problem(expected.size(), actual.size());
    // The break leaves only the inner loop, so a golden line reports its first unknown glyph and
    // the next line is still looked at.
    for (const line& l : expected)
        for (const std::string& g : l)
            if (g.size() != 1 || (g[0] != unknown_attr && !seen.count(g[0]))) {
                if (!problem.empty()) problem += "; ";
                problem += "the golden block uses '" + g + "', which the legend does not give";
                break;
            }
    return compare("attributes", area, expected, actual, problem, attr_note, &legend, cells);
}

::testing::AssertionResult screen_roles_match(const screen_area& area, const role_legend& legend,
                                              std::string_view golden, const std::uint8_t* cells) {
    if (!on_screen(area)) return ::testing::AssertionFailure() << bad_area(area);
    attr_legend first_letters; // for what a cell that matches no golden letter shows
    for (const auto& [ch, attr] : legend) {
        if (ch == unknown_attr || ch == ' ' || static_cast<unsigned char>(ch) >= 0x80)
            return ::testing::AssertionFailure()
                   << "the legend gives " << hex(attr) << " the letter '" << ch
                   << "': '?', blanks and non-ASCII letters are not legend letters";
        // emplace keeps the entry already there, and the legend is walked in letter order: with
        // 'a' and 'b' both 0x07, 0x07 shows as 'a'.
        first_letters.emplace(attr, ch);
    }
    cells = cells_or_screen(cells);
    const std::vector<line> expected = golden_lines(golden);
    std::string problem =
        count_problem(expected.size(), static_cast<std::size_t>(area.bottom - area.top + 1));
    // The actual letters depend on the golden block, because one attribute may have two letters.
    // With 'a' and 'b' both 0x07, a 0x07 cell shows 'b' where the block says 'b', and 'a' where
    // the block asks for a letter of another attribute.
    std::vector<line> actual;
    for (int r = area.top; r <= area.bottom; ++r) {
        const std::size_t i = static_cast<std::size_t>(r - area.top);
        line l;
        for (int c = area.left; c <= area.right; ++c) {
            const std::size_t j = static_cast<std::size_t>(c - area.left);
            const std::uint8_t attr = cells[at(r, c) + 1];
            // Empty where the golden block has no glyph for this cell; the cell then takes its
            // first letter and the row differs by length.
            const std::string want =
                i < expected.size() && j < expected[i].size() ? expected[i][j] : "";
            // A '?' is never found here, so the cell falls through to letter(), which returns '?'
            // only for an attribute outside the legend. That is how '?' matches.
            const auto named = want.size() == 1 ? legend.find(want[0]) : legend.end();
            if (named != legend.end() && named->second == attr)
                l.push_back(want);
            else
                l.emplace_back(1, letter(first_letters, attr));
        }
        actual.push_back(std::move(l));
    }
    for (const line& l : expected)
        for (const std::string& g : l)
            if (g.size() != 1 || (g[0] != unknown_attr && !legend.count(g[0]))) {
                if (!problem.empty()) problem += "; ";
                problem += "the golden block uses '" + g + "', which the legend does not give";
                break;
            }
    return compare("attributes", area, expected, actual, problem, attr_note, &first_letters, cells);
}

} // namespace kv_test
