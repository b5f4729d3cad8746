// The key decoder on the byte strings real terminals send.
#include "platform/console/key_decoder.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using platform::decoded_input;
using platform::key_decoder;

// Checks that terminal byte strings become the right key codes and mouse reports, whole, split,
// malformed or random. Table rows go through this helper, which gives each string a fresh decoder,
// feeds it in one piece, flushes so that a trailing Esc is delivered too, and keeps the codes of
// key events alone. The later tests drive a decoder directly, because they depend on what it holds
// between one feed and the next, and on when the flush comes.
std::vector<std::uint16_t> decode(const std::string& bytes) {
    key_decoder d;
    std::vector<decoded_input> out;
    d.feed(bytes, out);
    d.flush(out);
    std::vector<std::uint16_t> codes;
    for (const auto& e : out)
        if (e.kind == decoded_input::key) codes.push_back(e.code);
    return codes;
}

// The terminal name only labels a failure. The bytes are a std::string because a row may contain a
// NUL, which needs an explicit length. Empty codes mean that the input must produce no key.
struct key_case {
    const char* terminal;
    std::string bytes;
    std::vector<std::uint16_t> codes;
};

class key_table : public ::testing::TestWithParam<key_case> {};

// Whole vectors are compared, so a stray extra key fails a row just as a missing or wrong one
// does.
TEST_P(key_table, decodes) {
    const key_case& c = GetParam();
    EXPECT_EQ(decode(c.bytes), c.codes) << c.terminal;
}

// Function keys have a zero low byte, as in 0x3B00, while typed characters stay below 0x100. Some
// literals are split before a letter such as "a", since a hex escape would otherwise take it as
// another digit. In the row with an unfinished "[12", the next Esc abandons that sequence and
// starts a new one, so only the up arrow comes out.
const key_case cases[] = {
    // xterm, normal and application cursor mode
    {"xterm", "\x1b[A\x1b[B\x1b[C\x1b[D", {keys::up, keys::down, keys::right, keys::left}},
    {"xterm", "\x1bOA\x1bOB\x1bOC\x1bOD", {keys::up, keys::down, keys::right, keys::left}},
    {"xterm", "\x1b[H\x1b[F\x1bOH\x1bOF", {keys::home, keys::end, keys::home, keys::end}},
    {"xterm", "\x1b[5~\x1b[6~\x1b[2~\x1b[3~", {keys::pg_up, keys::pg_dn, keys::ins, keys::del}},
    {"xterm", "\x1b[1;5D\x1b[1;5C", {keys::ctrl_left, keys::ctrl_right}},
    {"xterm", "\x1b[1;2A\x1b[1;3D\x1b[3;5~", {keys::up, keys::left, keys::del}},
    {"xterm", "\x1bOP\x1bOQ\x1bOR\x1bOS", {0x3B00, 0x3C00, 0x3D00, 0x3E00}},
    {"xterm",
     "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
     {0x3F00, 0x4000, 0x4100, 0x4200, 0x4300, 0x4400, 0x8500, 0x8600}},
    {"xterm", "\x1b[1;2P", {0x3B00}},
    {"xterm", "\x1b[Z", {}}, // Shift-Tab
    {"xterm", "\x1bOM\x1bOp\x1bOy\x1bOk", {13, '0', '9', '+'}},
    // tmux and screen
    {"tmux", "\x1b[1~\x1b[4~", {keys::home, keys::end}},
    {"tmux", "\x1b[1;5D\x1bOP\x1b[15~", {keys::ctrl_left, 0x3B00, 0x3F00}},
    {"screen",
     "\x1b[1~\x1b[4~\x1bOA\x1b[5~\x1b[6~",
     {keys::home, keys::end, keys::up, keys::pg_up, keys::pg_dn}},
    {"screen", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {0x3B00, 0x3C00, 0x3D00, 0x3E00}},
    // rxvt
    {"rxvt", "\x1b[7~\x1b[8~", {keys::home, keys::end}},
    {"rxvt", "\x1bOd\x1bOc", {keys::ctrl_left, keys::ctrl_right}},
    {"rxvt", "\x1b[a\x1b[2$\x1b[5^", {keys::up, keys::ins, keys::pg_up}},
    {"old xterm", "\x1b[5D\x1bO5C", {keys::ctrl_left, keys::ctrl_right}},
    // Linux console
    {"linux", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {0x3B00, 0x3C00, 0x3D00, 0x3E00, 0x3F00}},
    {"linux", "\x1b[1~\x1b[4~\x1b[2~\x1b[3~\x1b[G", {keys::home, keys::end, keys::ins, keys::del}},
    // Plain bytes
    {"any", "\x7f\x08", {8, 8}},
    {"any", "\r\n\t", {13, 13, 9}},
    {"any", "aZ/ ~", {'a', 'Z', '/', ' ', '~'}},
    {"any", std::string("\x01\x00\x1a", 3), {1, 26}},
    // UTF-8 typed text: the CP437 byte where there is one
    {"utf-8", "é", {0x82}},
    {"utf-8", "Ä░╔ß", {0x8E, 0xB0, 0xC9, 0xE1}},
    {"utf-8", "€x", {'x'}},        // no CP437 glyph
    {"utf-8", "☺⌂x", {'x'}},       // glyphs of control bytes are not keys
    {"utf-8", "\xff\xc3x", {'x'}}, // broken bytes dropped
    // Alt and Esc
    {"alt",
     "\x1bx\x1b\x7f"
     "a",
     {'a'}},
    {"esc", "\x1b\x1b[A", {27, keys::up}},
    {"esc", "\x1b", {27}},
    // What no key sends: swallowed whole
    {"garbage",
     "\x1b[?1;2c"
     "a",
     {'a'}},
    {"garbage", "\x1b[99~\x1b[999999999999~b", {'b'}},
    {"garbage", "\x1b[" + std::string(200, '1') + "~c", {'c'}},
    {"garbage", "\x1b[12\x1b[A", {keys::up}},
    {"garbage", "\x1b[>0;1;2Xd", {'d'}},
};

// Each row becomes a test of its own, told apart by its index, so terminal names may repeat.
INSTANTIATE_TEST_SUITE_P(terminals, key_table, ::testing::ValuesIn(cases));

TEST(key_decoder, a_sequence_split_across_reads_is_kept_for_the_next_bytes) {
    const std::string bytes = "\x1b[1;5Dé\x1b[<0;3;4M\x1b[15~";
    // The 22 bytes are cut at every inner position. Cut 1 leaves a bare Esc and cut 7 falls
    // between the two bytes of é. No flush comes between the feeds, as it would end the partial
    // input.
    for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
        key_decoder d;
        std::vector<decoded_input> out;
        d.feed(bytes.substr(0, cut), out);
        d.feed(bytes.substr(cut), out);
        EXPECT_FALSE(d.pending());
        ASSERT_EQ(out.size(), 4u) << cut;
        EXPECT_EQ(out[0].code, keys::ctrl_left);
        EXPECT_EQ(out[1].code, 0x82);
        EXPECT_EQ(out[2].kind, decoded_input::mouse);
        EXPECT_EQ(out[3].code, 0x3F00);
    }
}

TEST(key_decoder, a_lone_esc_waits_for_the_flush) {
    key_decoder d;
    std::vector<decoded_input> out;
    d.feed("\x1b", out);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(d.pending());
    // Feeding alone cannot tell the Esc key from the start of a sequence; the flush settles that
    // no more bytes are coming.
    d.flush(out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].code, 27);
    EXPECT_FALSE(d.pending());
    // A partial sequence other than Esc is dropped by the flush.
    out.clear();
    d.feed("\x1b[1;", out);
    d.flush(out);
    EXPECT_TRUE(out.empty());
    // Had the flush kept the partial sequence, this A would be taken as its final byte instead of
    // a typed letter.
    d.feed("A", out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].code, 'A');
}

TEST(key_decoder, mouse_reports) {
    key_decoder d;
    std::vector<decoded_input> out;
    // In the first four reports the numbers are decimal, and the final M or m tells press from
    // release. The last two carry one byte per value, offset by 32: "!" is 33, hence column 1, and
    // "#" gives 3, a release. A column of 300 would not fit in such a byte.
    d.feed("\x1b[<0;10;5M\x1b[<0;10;5m\x1b[<35;300;200M\x1b[<65;1;1M\x1b[M !!\x1b[M#\x21\x21", out);
    ASSERT_EQ(out.size(), 6u);
    for (const auto& e : out)
        EXPECT_EQ(e.kind, decoded_input::mouse);
    EXPECT_EQ(out[0].report.button, 0);
    EXPECT_EQ(out[0].report.column, 10);
    EXPECT_EQ(out[0].report.row, 5);
    EXPECT_FALSE(out[0].report.release);
    EXPECT_TRUE(out[1].report.release);
    EXPECT_EQ(out[2].report.button, 35);
    EXPECT_EQ(out[2].report.column, 300);
    EXPECT_EQ(out[3].report.button, 65);
    EXPECT_EQ(out[4].report.column, 1); // X10 form
    EXPECT_FALSE(out[4].report.release);
    EXPECT_TRUE(out[5].report.release);
}

TEST(key_decoder, terminfo_strings_of_the_terminal_at_hand) {
    key_decoder d;
    d.add_key_string("\x1b[25~", keys::function(5));
    // The added string takes precedence over the built-in handling, which yields no key for these
    // bytes in the table above.
    d.add_key_string("\x1b[Z", keys::tab);
    d.add_key_string("\x7f", keys::del); // single bytes stay themselves
    std::vector<decoded_input> out;
    d.feed("\x1b[25~\x1b[Z\x7f", out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].code, 0x3F00);
    EXPECT_EQ(out[1].code, 9);
    EXPECT_EQ(out[2].code, 8);
}

TEST(key_decoder, random_bytes_never_pile_up) {
    // The fixed seed makes every run feed the same bytes, so a failure can be repeated.
    std::mt19937 random(1234);
    key_decoder d;
    std::vector<decoded_input> out;
    for (int round = 0; round < 2000; ++round) {
        std::string chunk;
        const int n = static_cast<int>(random() % 12);
        for (int i = 0; i < n; ++i) {
            const unsigned r = random() % 8;
            // Three of the eight values force Esc, "[" or ";", so that sequences start and grow
            // far more often than with uniform bytes.
            chunk += r == 0 ? '\x1b' : r == 1 ? '[' : r == 2 ? ';' : static_cast<char>(random());
        }
        d.feed(chunk, out);
        // Flushing only every seventh round lets partial input carry over between chunks. The last
        // flush is in round 1995, so rounds 1996 to 1999 may leave some behind.
        if (round % 7 == 0) d.flush(out);
    }
    d.feed("\x1b[A", out);
    d.flush(out);
    // Whatever the noise left must be used up or dropped by now, so q has to arrive as an ordinary
    // key and be the last event.
    d.feed("q", out);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back().code, 'q');
}

} // namespace
