// The ARJ header reader and the views built from it, on archives made byte by
// byte: every rule of the header search and the header checks, hostile inputs,
// and the bytes a walk reads.
#include "archive/archive_name.h"
#include "archive/archive_view.h"
#include "archive/crc32.h"
#include "archive/entry_records.h"
#include "archive/header_reader.h"

#include "archive_test_bytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

using namespace arj_bytes;

// Counts the bytes the reader takes, to show what it reads and what it skips.
class counting_source final : public byte_source {
  public:
    // The whole string is handed to a memory_source. In the tests the string is a local declared
    // before the source, so it outlives the source.
    explicit counting_source(const std::string& bytes)
        : inner_(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()) {}
    // Adds what inner_ delivered, not the n asked for, so a short read at the end of the bytes
    // counts only what was there.
    std::size_t read(void* destination, std::size_t n) override {
        const std::size_t got = inner_.read(destination, n);
        bytes_read += got;
        return got;
    }
    // Moving the position leaves bytes_read alone. That is how a test tells data that was skipped
    // from data that was read.
    void seek(std::uint64_t position) override { inner_.seek(position); }
    std::uint64_t tell() const override { return inner_.tell(); }
    std::uint64_t bytes_read = 0;

  private:
    memory_source inner_;
};

// The names are filled in while the walk runs, so a walk that fails late still holds the entries
// it passed before the failure.
struct walk_result {
    archive_error error;
    std::vector<std::string> names;
};

// Collects stored_name from each header the walk hands to the callback. The main header's name is
// not among them: for an archive of the example names the list begins with "A.TXT", not
// "TEST.ARJ".
walk_result walk(const std::string& bytes) {
    memory_source source(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    walk_result r;
    r.error =
        walk_archive(source, [&](const current_header& h) { r.names.push_back(h.stored_name); });
    return r;
}

// Names as written into the archive. basic() gives them flags 0x10 by default, and with that flag
// the reader turns each "/" into "\", which yields example_stored.
const std::vector<std::string> example_names = {"A.TXT", "SUB/B.TXT", "SUB/DEEP/C.TXT", "D.TXT"};
const std::vector<std::string> example_stored = {"A.TXT", "SUB\\B.TXT", "SUB\\DEEP\\C.TXT",
                                                 "D.TXT"};

TEST(crc32, is_the_crc_of_ieee_802_3) {
    // The table is for the reflected polynomial, the same one the bit-by-bit crc32 of the fixtures
    // uses. Entry 0 must be 0, since a zero byte shifted through a zero register leaves nothing.
    const crc32_table& table = make_crc32_table();
    EXPECT_EQ(table[0], 0u);
    EXPECT_EQ(table[1], 0x77073096u);
    EXPECT_EQ(table[255], 0x2D02EF8Du);
    const std::string check = "123456789";
    // crc32_update does no inversion of its own: the caller passes in 0xFFFFFFFF and complements
    // the result. The finished value for these nine digits is 0xCBF43926.
    EXPECT_EQ(~crc32_update(0xFFFFFFFFu, reinterpret_cast<const std::uint8_t*>(check.data()), 9),
              0xCBF43926u);
}

// The reader takes 16 bytes a step: every length around the step, at every
// alignment and split into two calls, must give the bit-by-bit value.
TEST(crc32, in_blocks_is_the_bit_by_bit_value) {
    // As 37 is odd, i * 37 + 11 gives 80 different byte values, so bytes taken in the wrong order
    // or twice change the input the CRC sees.
    std::string bytes;
    for (int i = 0; i < 80; ++i)
        bytes += static_cast<char>((i * 37 + 11) & 0xFF);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    for (std::size_t offset = 0; offset < 8; ++offset) {
        for (std::size_t length = 0; offset + length <= bytes.size(); ++length) {
            // The name is qualified because the fixture's function computes the expected value on
            // its own, without the table under test.
            const std::uint32_t expected = arj_bytes::crc32(bytes.substr(offset, length));
            EXPECT_EQ(~crc32_update(0xFFFFFFFFu, data + offset, length), expected)
                << "offset " << offset << " length " << length;
            // A third, so the two calls are unequal: length 50 splits into 16 and 34, one whole
            // step and then two with a rest of 2. Lengths 0 to 2 give an empty first call, which
            // must return the running value unchanged.
            const std::size_t half = length / 3;
            // The running value goes into the second call as it is. Complementing it between the
            // calls would break the chain.
            const std::uint32_t first = crc32_update(0xFFFFFFFFu, data + offset, half);
            EXPECT_EQ(~crc32_update(first, data + offset + half, length - half), expected)
                << "offset " << offset << " length " << length << " split at " << half;
        }
    }
}

// One archive with the error its walk must end in and the names it must list. When an error is
// expected and names is left empty, only the error is compared.
struct walk_case {
    const char* label;
    std::string bytes;
    archive_error error;
    std::vector<std::string> names;
};

// The basic header's size is stored low byte first at offsets 2 and 3, and its CRC follows the
// header at 4 + size. For "A.TXT" the size is 30 + 5 + 2 = 37, so byte 41 is changed. An XOR with
// a nonzero value cannot leave the byte as it was.
std::string with_crc_broken(std::string header_bytes) {
    const std::size_t size = static_cast<unsigned char>(header_bytes[2]) |
                             (static_cast<unsigned char>(header_bytes[3]) << 8);
    header_bytes[4 + size] = static_cast<char>(header_bytes[4 + size] ^ 0x55);
    return header_bytes;
}

// A basic header of exactly size bytes: the fixed part, the name, a comment filling the rest.
std::string basic_of_size(const std::string& name, std::size_t size) {
    // The resize to size - 1 leaves room for the closing zero. The size must be at least that of
    // basic(name), which is 37 for "T.ARJ", or the resize would cut that header short.
    std::string b = basic(name);
    b.resize(size - 1, 'c');
    return b + std::string(1, '\0');
}

// Writes no data after the header, so bytes 12 to 15 of basic_header, the data size, must be zero.
// Otherwise the walk would skip over whatever comes next.
std::string raw_entry(const std::string& basic_header) {
    return header(basic_header);
}

// The cases go from the search for the main header, through the checks on an entry's header, to
// names, extended headers and data sizes. They are built once, when the suite is instantiated.
std::vector<walk_case> walk_cases() {
    const std::string example = archive(example_names);
    const std::string body = main_header() + entry("A.TXT") + end_marker;
    std::vector<walk_case> c;
    c.push_back({"plain", example, archive_error::none, example_stored});
    // No pair occurs in the first 30000 bytes. The bound of 25000 does not stop a search that has
    // met no candidate yet, so the archive is still found.
    c.push_back({"main_header_beyond_25000", std::string(30000, 'z') + example, archive_error::none,
                 example_stored});
    // The false pair claims 16 bytes, and these are there, but the CRC after them does not match.
    // The search has to go on behind it.
    c.push_back({"stub_with_false_pair",
                 "MZ" + std::string("\x60\xEA\x10\x00", 4) + std::string(16, 'q') +
                     u32(0x12345678) + std::string(100, 'z') + example,
                 archive_error::none, example_stored});
    // A size of 2601 is one more than a basic header may have, so this pair cannot be the main
    // header, even though enough bytes follow it.
    c.push_back({"false_pair_with_size_over_2600",
                 std::string("\x60\xEA", 2) + u16(2601) + std::string(3000, 'z') + example,
                 archive_error::none, example_stored});
    // The false pair is at offset 1, and its size field is bytes 3 and 4, where byte 4 is already
    // the first byte of the real main header. A search that resumed behind the size field would
    // step over the archive, so it must resume right behind the pair.
    c.push_back({"pairs_overlapping_the_archive", std::string("\x60\x60\xEA\x60", 4) + example,
                 archive_error::none, example_stored});
    // The decoy claims 2600 bytes, but only the 106 of body follow. Running out of bytes while
    // testing a candidate rejects that candidate. It does not end the search with the read error.
    c.push_back({"decoy_stub_running_past_the_end",
                 std::string("\x60\xEA", 2) + u16(2600) + body,
                 archive_error::none,
                 {"A.TXT"}});
    // A candidate that fails beyond 25000 is the last one tried, so the sound archive behind it is
    // not found, and the reader meets "junk" where a header is due.
    c.push_back({"first_pair_beyond_25000_with_bad_crc_ends_the_search",
                 std::string(26000, 'z') + std::string("\x60\xEA\x05\x00", 4) + "ABCDE" + u32(0) +
                     "junk" + example,
                 archive_error::bad_header,
                 {}});
    // The rejected candidate begins at exactly 25000, and a header of size 0 follows it. Finding
    // the end marker where the main header should be has an error of its own.
    c.push_back(
        {"rejected_last_candidate_then_end_marker",
         std::string(25000, 'z') + std::string("\x60\xEA\x01\x00Z", 5) + u32(0) + end_marker,
         archive_error::bad_archive_header,
         {}});
    // The search goes by the pair, the size and the CRC. The decoy has type 0 and a fixed part of
    // 30 bytes, where main_header() writes 2 and 34, and it is taken all the same. The walk then
    // expects an entry and finds "junk".
    c.push_back({"decoy_with_valid_crc_is_taken_for_the_main_header",
                 header(basic("DECOY")) + "junk" + example,
                 archive_error::bad_header,
                 {}});
    // The largest size allowed, tried both for the main header and for an entry.
    c.push_back({"basic_header_of_2600_accepted",
                 header(basic_of_size("T.ARJ", 2600)) + raw_entry(basic_of_size("BIG.TXT", 2600)) +
                     end_marker,
                 archive_error::none,
                 {"BIG.TXT"}});
    // The 2610 bytes that follow are more than the 2601 + 4 + 2 this header would need, so the
    // error comes from the size and not from a shortage of bytes.
    c.push_back({"basic_header_of_2601_in_an_entry",
                 main_header() + std::string("\x60\xEA", 2) + u16(2601) + std::string(2610, 'z'),
                 archive_error::bad_header,
                 {}});
    c.push_back(
        {"main_header_then_end_marker", main_header() + end_marker, archive_error::none, {}});
    // A header of size 0 does not count as a main header. The search passes over it and runs out
    // of bytes, which gives the same error as an empty file.
    c.push_back({"end_marker_alone", end_marker, archive_error::read_failed, {}});
    c.push_back(
        {"end_marker_then_archive", end_marker + example, archive_error::none, example_stored});
    c.push_back({"empty_file", "", archive_error::read_failed, {}});
    c.push_back({"no_pair_at_all", std::string(5000, 'z'), archive_error::read_failed, {}});
    c.push_back({"wrong_entry_crc",
                 main_header() + with_crc_broken(entry("A.TXT")) + end_marker,
                 archive_error::header_crc,
                 {}});
    // substr(2) drops the right id, so that the entry is whole except for its first byte.
    c.push_back({"wrong_entry_id",
                 main_header() + "\x61\xEA" + entry("A.TXT").substr(2) + end_marker,
                 archive_error::bad_header,
                 {}});
    {
        // The CRC is judged before the missing size of the extended header,
        // and the id before the missing size of the header.
        const std::string broken = with_crc_broken(header(basic("A.TXT")));
        c.push_back({"wrong_entry_crc_then_the_end",
                     main_header() + broken.substr(0, broken.size() - 2),
                     archive_error::header_crc,
                     {}});
        c.push_back({"wrong_entry_id_then_the_end",
                     main_header() + "\x61\xEA",
                     archive_error::bad_header,
                     {}});
    }
    {
        // The last two bytes of h are the zero size that ends the extended headers, so the third
        // from the end belongs to the CRC of "ext". The walk must still list the entry, because
        // that CRC is not compared.
        std::string h = header(basic("A.TXT"), {"ext"});
        h[h.size() - 3] = static_cast<char>(h[h.size() - 3] ^ 0x55); // the extended header's CRC
        c.push_back({"bad_extended_crc_is_skipped_unread",
                     main_header() + h + end_marker,
                     archive_error::none,
                     {"A.TXT"}});
    }
    {
        // A "/" becomes "\" when flag 0x10 is set or when the host is 2. Only the entry with
        // neither, SUB/C.TXT, keeps its slash.
        basic_fields dos_unmarked;
        dos_unmarked.flags = 0;
        basic_fields unix_unmarked;
        unix_unmarked.flags = 0;
        unix_unmarked.host = 2;
        c.push_back({"slash_names_by_flag_and_host",
                     main_header() + entry("SUB/B.TXT") + entry("SUB/C.TXT", "x", dos_unmarked) +
                         entry("SUB/D.TXT", "x", unix_unmarked) + end_marker,
                     archive_error::none,
                     {"SUB\\B.TXT", "SUB/C.TXT", "SUB\\D.TXT"}});
    }
    c.push_back({"main_header_of_size_0_then_archive",
                 std::string("\x60\xEA\0\0", 4) + std::string(10, 'z') + example,
                 archive_error::none, example_stored});
    {
        // Basic headers of 1 to 29 bytes, all zero: fields past the header count as 0.
        std::string a = main_header();
        std::vector<std::string> names;
        // Byte 0 tells where the name begins. Here it is 0 and points at a zero byte, so each name
        // comes out empty. The data size is past the end or zero, so the next header follows
        // directly.
        for (std::size_t size = 1; size <= 29; ++size) {
            a += raw_entry(std::string(size, '\0'));
            names.push_back("");
        }
        c.push_back({"basic_headers_of_1_to_29_bytes", a + end_marker, archive_error::none, names});
    }
    {
        // The header has 40 bytes and the name offset is 200. The name must come out empty instead
        // of being read from behind the header.
        std::string beyond(40, '\0');
        beyond[0] = static_cast<char>(200); // the name would begin past the header's end
        c.push_back({"name_offset_beyond_the_header",
                     main_header() + raw_entry(beyond) + end_marker,
                     archive_error::none,
                     {""}});
        // Byte 0 is 'A', or 65, so the name begins at offset 65 and runs to the header's end with
        // no zero to stop it: 2600 - 65 = 2535 letters. Bytes 12 to 15 are cleared because four
        // 'A's there would be a huge data size and the walk would skip past the end.
        std::string full(2600, 'A');
        for (int i = 12; i < 16; ++i)
            full[static_cast<std::size_t>(i)] = '\0';
        c.push_back({"name_without_its_zero",
                     main_header() + raw_entry(full) + end_marker,
                     archive_error::none,
                     {std::string(2600 - 'A', 'A')}});
    }
    c.push_back({"name_over_511_bytes_kept_whole",
                 main_header() + entry(std::string(600, 'n')) + end_marker,
                 archive_error::none,
                 {std::string(600, 'n')}});
    c.push_back({"extended_header_of_1_byte",
                 main_header() + header(basic("A.TXT", {}), {"e"}) + end_marker,
                 archive_error::none,
                 {"A.TXT"}});
    // Put together by hand, since header() writes the true size of each extended header. This one
    // claims 65535 bytes and has 5.
    c.push_back({"extended_header_of_65535_past_the_end",
                 main_header() + "\x60\xEA" + u16(static_cast<unsigned>(basic("A.TXT").size())) +
                     basic("A.TXT") + u32(crc32(basic("A.TXT"))) + u16(0xFFFF) + "short",
                 archive_error::read_failed,
                 {}});
    {
        // The number of extended headers has no cap: the walk has to get through all 20000 to
        // reach the end marker.
        std::vector<std::string> tiny(20000, "t");
        c.push_back({"twenty_thousand_tiny_extended_headers",
                     main_header() + header(basic("A.TXT"), tiny) + end_marker,
                     archive_error::none,
                     {"A.TXT"}});
    }
    {
        // Built with header() and not entry(), which would overwrite data_size with the length of
        // the data. The entry is handed to the callback before its data is skipped, so A.TXT is
        // listed although the walk then fails.
        basic_fields big;
        big.data_size = 1000;
        basic_fields huge;
        huge.data_size = 0xFFFFFFFFu;
        c.push_back({"data_size_past_the_end",
                     main_header() + header(basic("A.TXT", big)) + "x" + end_marker,
                     archive_error::read_failed,
                     {"A.TXT"}});
        // The data begins at offset 54 + 47 = 101. Added in 32 bits, this size would wrap to 100,
        // back inside the archive. The skip has to end past the file instead.
        c.push_back({"data_size_ffffffff",
                     main_header() + header(basic("A.TXT", huge)) + "x" + end_marker,
                     archive_error::read_failed,
                     {"A.TXT"}});
    }
    // An archive must be closed by its end marker. Running out of bytes right after a complete
    // entry is still a read error.
    c.push_back(
        {"no_end_marker", main_header() + entry("A.TXT"), archive_error::read_failed, {"A.TXT"}});
    // At this level names pass through byte for byte, except that "/" becomes "\". Control bytes,
    // ".." and broken UTF-8 are all kept, and replacing bytes for display is left to shown_name.
    c.push_back({"hostile_names",
                 archive({"../x", "a//b", "ctl\x01\x07", "\x1B[31mred", "\xC3\x28", "\x82\x94"}),
                 archive_error::none,
                 {"..\\x", "a\\\\b", "ctl\x01\x07", "\x1B[31mred", "\xC3\x28", "\x82\x94"}});
    c.push_back({"only_pair_beyond_16_mib", std::string(16 * 1024 * 1024 + 7, 'z') + example,
                 archive_error::none, example_stored});
    return c;
}

// Serves only the TEST_P below, which runs under the suite name archives/header_walk. The plain
// TESTs named header_walk derive from testing::Test and do not use this class.
class header_walk : public ::testing::TestWithParam<walk_case> {};

TEST_P(header_walk, ends_in_its_listing_or_its_message) {
    const walk_case& c = GetParam();
    const walk_result r = walk(c.bytes);
    EXPECT_EQ(r.error, c.error);
    // Lets an error case leave its names empty without claiming that nothing was listed.
    if (c.error == archive_error::none || !c.names.empty()) {
        EXPECT_EQ(r.names, c.names);
    }
}

INSTANTIATE_TEST_SUITE_P(archives, header_walk, ::testing::ValuesIn(walk_cases()),
                         [](const ::testing::TestParamInfo<walk_case>& case_info) {
                             // The label becomes part of the test's name, so each one must be
                             // unique and made of letters, digits and underscores.
                             return std::string(case_info.param.label);
                         });

TEST(header_walk, messages_are_the_systems_own) {
    EXPECT_STREQ(archive_error_message(archive_error::read_failed),
                 "Archive: Can't read file or unexpected end of file");
    EXPECT_STREQ(archive_error_message(archive_error::bad_header), "Archive: Bad header");
    EXPECT_STREQ(archive_error_message(archive_error::header_crc), "Archive: Header CRC error");
    EXPECT_STREQ(archive_error_message(archive_error::bad_archive_header),
                 "Archive: Bad archive header");
    EXPECT_STREQ(archive_error_message(archive_error::no_memory),
                 "ARJ file: Memory allocation failure");
}

// Every cut of an archive, inside an id, a size, a basic header, its CRC, an
// extended header's size or body, or the data, ends in the read error.
TEST(header_walk, a_file_cut_at_any_byte_gives_the_read_error) {
    // Must match the length of "abc" below, since header() does not set the data size.
    basic_fields f;
    f.data_size = 3;
    const std::string full = main_header() +
                             header(basic("SUB/A.TXT", f, "a comment"), {"ext1", "e2"}) + "abc" +
                             entry("B.TXT", "defg") + end_marker;
    // The uncut archive has to pass first. Otherwise the failures below could come from the
    // fixture and not from the cut.
    ASSERT_EQ(walk(full).error, archive_error::none);
    for (std::size_t cut = 0; cut < full.size(); ++cut)
        EXPECT_EQ(walk(full.substr(0, cut)).error, archive_error::read_failed) << "cut at " << cut;
}

TEST(header_walk, the_search_reports_where_the_main_header_begins) {
    // The false pair takes 2 + 2 + 3 + 4 = 11 bytes and its CRC is wrong, so the main header
    // begins at 100 + 11 = 111.
    const std::string bytes = std::string(100, 'z') + std::string("\x60\xEA\x03\x00", 4) + "abc" +
                              u32(1) + archive({"A.TXT"});
    memory_source source(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    archive_reader reader(source);
    std::uint64_t start = 0;
    ASSERT_TRUE(reader.find_archive_start(start));
    EXPECT_EQ(start, 111u);
    // The search leaves the source at the start of the main header and not behind it, so the first
    // read_header reads that header in full.
    EXPECT_EQ(source.tell(), 111u);
    EXPECT_EQ(reader.read_header(), 1);
    EXPECT_EQ(reader.header().stored_name, "TEST.ARJ");
    // read_header returns 1 for a header, 0 for the end marker and -1 for a failure. Each header
    // read replaces the one header() gives, so its fields have to be used before the next call.
    EXPECT_EQ(reader.read_header(), 1);
    EXPECT_EQ(reader.header().stored_name, "A.TXT");
    EXPECT_EQ(reader.header().data_size, 1u);
    // The position is at the entry's one byte of data. Without this call the next read_header
    // would take that byte for the start of an id.
    reader.skip_data();
    EXPECT_EQ(reader.read_header(), 0);
}

// The data of an entry is skipped by moving the position, never read.
TEST(header_walk, data_is_skipped_unread) {
    const std::string bytes =
        main_header() + entry("BIG.BIN", std::string(1 << 20, 'd')) + entry("B.TXT") + end_marker;
    counting_source source(bytes);
    std::vector<std::string> names;
    ASSERT_EQ(
        walk_archive(source, [&](const current_header& h) { names.push_back(h.stored_name); }),
        archive_error::none);
    EXPECT_EQ(names, (std::vector<std::string>{"BIG.BIN", "B.TXT"}));
    // The bound is loose enough for reading in blocks, yet far below the 1 MiB of data, so reading
    // through the data would fail the test.
    EXPECT_LT(source.bytes_read, 8192u);
}

// No region is scanned again: a long stub is read about once, and false
// pairs cost at most one header's bytes each, only below the search limit.
TEST(header_walk, the_search_reads_each_byte_of_a_long_stub_once) {
    const std::string stub(8 * 1024 * 1024, 'z');
    const std::string bytes = stub + archive({"A.TXT"});
    counting_source source(bytes);
    ASSERT_EQ(walk_archive(source, [](const current_header&) {}), archive_error::none);
    EXPECT_LT(source.bytes_read, bytes.size() + 8192);

    std::string decoys;
    // Each decoy is 4 bytes long and claims 2600, the largest size allowed, so its size alone does
    // not rule it out. 6250 of them fill the 25000 bytes in which the search goes on after a
    // rejection.
    while (decoys.size() < 25000)
        decoys += std::string("\x60\xEA", 2) + u16(2600);
    const std::string hostile = decoys + stub + archive({"A.TXT"});
    counting_source decoyed(hostile);
    ASSERT_EQ(walk_archive(decoyed, [](const current_header&) {}), archive_error::none);
    // Each decoy may cost 2700 bytes, a little more than a full header with its CRC. The total
    // allowed is the file once plus 6251 times 2700, about 16.9 million bytes.
    EXPECT_LT(decoyed.bytes_read, hostile.size() + (25000 / 4 + 1) * 2700);
}

// A file on disk, through the platform's buffered file: positions past 4 GiB
// are kept whole, and a skip past the end gives the read error.
TEST(header_walk, reads_a_file_with_64_bit_positions) {
    // mkstemp writes the chosen name over the six X's, so this has to be an array that can be
    // changed. It also creates and opens the file. Only the name is used here, so the descriptor
    // is closed.
    char path[] = "/tmp/kvarjXXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    basic_fields huge;
    huge.data_size = 0xFFFFFFFFu;
    {
        // The block closes the stream, and so writes out its buffer, before the file is opened for
        // reading.
        std::ofstream out(path, std::ios::binary);
        out << main_header() << header(basic("A.TXT", huge)) << "x" << end_marker;
    }
    platform::binary_file file;
    ASSERT_TRUE(file.open_read(path));
    file_source source(file);
    archive_reader reader(source);
    std::uint64_t start = 0;
    ASSERT_TRUE(reader.find_archive_start(start));
    ASSERT_EQ(reader.read_header(), 1);
    ASSERT_EQ(reader.read_header(), 1);
    const std::uint64_t data_at = source.tell();
    reader.skip_data();
    // data_at is 54 + 47 = 101, so the sum is 4294967396, more than 32 bits can hold. The skip
    // itself succeeds although the file ends long before, and the next read_header reports the
    // failure.
    EXPECT_EQ(source.tell(), data_at + 0xFFFFFFFFull);
    EXPECT_EQ(reader.read_header(), -1);
    EXPECT_EQ(reader.error(), archive_error::read_failed);
    std::remove(path);
}

// A name that is no regular file has no size: a device that never ends
// (/dev/zero) ends the walk at once instead of being searched for ever.
TEST(header_walk, a_device_without_end_ends_at_once) {
    platform::binary_file file;
    ASSERT_TRUE(file.open_read("/dev/zero"));
    file_source source(file);
    char byte = 'x';
    // A read of 0 bytes means the end, so the device looks like an empty file and the walk ends
    // with the same error.
    EXPECT_EQ(source.read(&byte, 1), 0u);
    EXPECT_EQ(walk_archive(source, [](const current_header&) {}), archive_error::read_failed);
}

// The fuzzer's corpus (seeds and the inputs it found) as regression fixtures:
// each ends in a listing or a failure, both walks of a view agree, and no
// input makes the reader take more than its size and the search's bound.
TEST(header_walk, every_fuzzer_corpus_input_ends_in_a_listing_or_a_failure) {
    const std::filesystem::path corpus = KV_ARCHIVE_CORPUS;
    std::size_t inputs = 0;
    for (const auto& file : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(file.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        counting_source source(bytes);
        const archive_error walked = walk_archive(source, [](const current_header&) {});
        // The file once, plus 2700 bytes for each position up to the limit at which a candidate
        // could begin.
        EXPECT_LE(source.bytes_read, bytes.size() + (archive_search_limit + 1) * 2700)
            << file.path();
        // A fresh source, because the first one stands wherever its walk ended.
        memory_source again(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        std::vector<archive_entry> entries;
        EXPECT_EQ(build_view(again, "", entries), walked) << file.path();
        ++inputs;
    }
    // Without this, a directory with no files in it would pass, as the loop would check nothing.
    EXPECT_GT(inputs, 40u);
}

// Views -------------------------------------------------------------------

std::vector<std::string> texts_of(const std::string& bytes, const std::string& dir,
                                  archive_error expected = archive_error::none) {
    // The check below is an EXPECT because an ASSERT can only be used in a function that returns
    // void. After a mismatch the texts are still returned and compared by the caller.
    memory_source source(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    std::vector<archive_entry> entries;
    EXPECT_EQ(build_view(source, dir, entries), expected);
    std::vector<std::string> texts;
    for (const archive_entry& e : entries)
        texts.push_back(entry_text(e));
    return texts;
}

using texts = std::vector<std::string>;

TEST(archive_view, shows_one_level_directories_first) {
    const std::string a = archive(example_names);
    // Directories come first and then files, both in the order of the archive. SUB holds two of
    // the names but is shown once.
    EXPECT_EQ(texts_of(a, ""), (texts{"SUB <DIR>", "A.TXT", "D.TXT"}));
    EXPECT_EQ(texts_of(a, "SUB\\"), (texts{"ARJ ROOT <DIR>", "DEEP <DIR>", "B.TXT"}));
    EXPECT_EQ(texts_of(a, "SUB\\DEEP\\"), (texts{"ARJ ROOT <DIR>", "C.TXT"}));
    // Each view below the root begins with the entry "ARJ ROOT", even for a directory that no name
    // in the archive has. The directory is passed with its closing "\".
    EXPECT_EQ(texts_of(a, "NONE\\"), (texts{"ARJ ROOT <DIR>"}));
}

TEST(archive_view, takes_only_names_beginning_with_the_directory) {
    const std::string a = archive({"X/SUB/E.TXT", "SUBWAY.TXT", "SUB/F.TXT", "B/1", "A/1", "B/2"});
    // Directories are in the order of their first name, X, SUB, B, A, and are not sorted.
    EXPECT_EQ(texts_of(a, ""), (texts{"X <DIR>", "SUB <DIR>", "B <DIR>", "A <DIR>", "SUBWAY.TXT"}));
    // The directory must match from the name's first byte and with its "\". The first rules out
    // X/SUB/E.TXT, the second SUBWAY.TXT.
    EXPECT_EQ(texts_of(a, "SUB\\"), (texts{"ARJ ROOT <DIR>", "F.TXT"}));
}

TEST(archive_view, cuts_long_names_for_display_only) {
    const std::string a = archive({"A_DIRECTORY_NAME_OF_MANY_LETTERS/F",
                                   "a file name with blanks and more.txt", "ABCDEFGHIJKLMNOPQ"});
    memory_source source(reinterpret_cast<const std::uint8_t*>(a.data()), a.size());
    std::vector<archive_entry> e;
    ASSERT_EQ(build_view(source, "", e), archive_error::none);
    ASSERT_EQ(e.size(), 3u);
    // A directory's text is cut to 12 characters and a file's to 17, while name keeps every byte.
    EXPECT_EQ(entry_text(e[0]), "A_DIRECTORY_ <DIR>");
    EXPECT_EQ(e[0].name, "A_DIRECTORY_NAME_OF_MANY_LETTERS");
    EXPECT_EQ(entry_text(e[1]), "a file name with ");
    EXPECT_EQ(e[1].name, "a file name with blanks and more.txt");
    EXPECT_EQ(entry_text(e[2]), "ABCDEFGHIJKLMNOPQ");
    // The path is built from the whole name. With the 12 characters shown, the view of that
    // directory would find no entry.
    EXPECT_EQ(entered_directory("", e[0]), "A_DIRECTORY_NAME_OF_MANY_LETTERS\\");
    EXPECT_EQ(texts_of(a, "A_DIRECTORY_NAME_OF_MANY_LETTERS\\"), (texts{"ARJ ROOT <DIR>", "F"}));
}

TEST(archive_view, shows_control_bytes_as_question_marks) {
    const std::string a = archive({"\x1B[31mred", "ctl\x01\x7F", "\x82t\xE9"});
    // Bytes below 0x20 and 0x7F are shown as "?". Those from 0x80 up are CP437 letters and stay.
    EXPECT_EQ(texts_of(a, ""), (texts{"?[31mred", "ctl??", "\x82t\xE9"}));
}

// Names are checked eight bytes at a time: one odd byte anywhere in a long
// name, at either edge of the printable range, still shows as it must.
TEST(archive_view, one_odd_byte_anywhere_in_a_long_name_is_seen) {
    // The same byte with its two readings: as CP437, bytes from 0x80 up are glyphs, while in UTF-8
    // a lone 0x80 or 0xFF is no character and shows as "?".
    struct odd_byte {
        char byte;
        char shown_cp437, shown_utf8;
    };
    const odd_byte cases[] = {{'\x01', '?', '?'},
                              {'\x1F', '?', '?'},
                              {'\x7F', '?', '?'},
                              {'\x80', '\x80', '?'},
                              {'\xFF', '\xFF', '?'}};
    for (const odd_byte& c : cases) {
        for (std::size_t at = 0; at < 17; ++at) {
            // 17 bytes make two steps of eight and one byte left over. The neighbours are '~'
            // (0x7E) and a blank (0x20), the last and the first printable byte, so a check that
            // lets one byte affect the next would show.
            std::string name(17, '~');
            name[0] = ' ';
            name[at] = c.byte;
            std::string cp437 = name, utf8 = name;
            cp437[at] = c.shown_cp437;
            utf8[at] = c.shown_utf8;
            EXPECT_EQ(shown_name(name, 17), cp437) << "byte at " << at;
            EXPECT_EQ(shown_name(name, 17, true), utf8) << "byte at " << at;
        }
    }
}

// The "\\" after a directory is looked for eight bytes at a time: at every
// place in a long name, with bytes around it that differ from it in one bit.
TEST(archive_view, a_separator_anywhere_in_a_long_name_parts_it) {
    for (std::size_t at = 1; at < 18; ++at) {
        // "\" is 0x5C. ']' is 0x5D, '|' is 0x7C and 'L' is 0x4C, each one bit away from it. The
        // whole name has 19 bytes at every position of the separator.
        std::string dir(at, ']');
        dir[0] = '|';
        const std::string file(18 - at, 'L');
        const std::string a = archive({dir + "/" + file, "TOP.TXT"});
        // From 13 letters on the directory is cut for display, so the expected text goes through
        // shown_name, while the view below is opened with the full dir.
        EXPECT_EQ(texts_of(a, ""), (texts{shown_name(dir, 12) + " <DIR>", "TOP.TXT"}))
            << "separator at " << at;
        EXPECT_EQ(texts_of(a, dir + "\\"), (texts{"ARJ ROOT <DIR>", shown_name(file, 17)}))
            << "separator at " << at;
    }
}

// A name of up to 15 bytes is kept inside the entry, a longer one on the
// heap: both are whole through copies, moves and an assignment of its own bytes.
TEST(archive_view, an_entrys_name_is_whole_at_every_length) {
    for (std::size_t length : {0, 1, 14, 15, 16, 17, 300}) {
        std::string text(length, 'n');
        for (std::size_t i = 0; i < length; ++i)
            text[i] = static_cast<char>('A' + i % 26);
        entry_name name(text);
        EXPECT_EQ(name, text) << length;
        entry_name copy(name);
        entry_name moved(std::move(name));
        EXPECT_EQ(copy, text) << length;
        EXPECT_EQ(moved, text) << length;
        // A moved-from entry_name must be empty, which is more than std::string promises for
        // itself.
        EXPECT_TRUE(name.empty()) << length;
        // The view points into copy's own bytes, so the assignment must not free or overwrite them
        // before it has taken them. At length 17 the 9 bytes left also move from the heap into the
        // entry.
        copy = copy.view().substr(length / 2);
        EXPECT_EQ(copy, text.substr(length / 2)) << length;
        name = moved;
        // Overwriting the source of the assignment shows that name has bytes of its own and does
        // not share them with moved.
        moved = entry_name("x");
        EXPECT_EQ(name.str(), text) << length;
    }
}

TEST(archive_view, a_stored_directory_name_is_no_file_of_its_own) {
    const std::string a = archive({"SUB/", "SUB/B.TXT"});
    // Nothing follows the separator in "SUB/", so it makes the directory known but adds no entry
    // with an empty name to the view of SUB.
    EXPECT_EQ(texts_of(a, ""), (texts{"SUB <DIR>"}));
    EXPECT_EQ(texts_of(a, "SUB\\"), (texts{"ARJ ROOT <DIR>", "B.TXT"}));
}

// Directory entries (file type 3, as ARJ32 and arj -a1 store them) are their
// directories, once, also when empty; volume and chapter labels (4, 5) are no files.
TEST(archive_view, directory_entries_are_directories_and_labels_no_files) {
    basic_fields directory, volume_label, chapter_label;
    directory.type = type_directory;
    volume_label.type = type_volume_label;
    chapter_label.type = type_chapter_label;
    const std::string a = main_header() + entry("EXE", "", directory) + entry("EXE/A.EXE") +
                          entry("EMPTY", "", directory) + entry("EXE/INNER", "", directory) +
                          entry("DISK1", "", volume_label) + entry("CHAPTER 1", "", chapter_label) +
                          entry("SUB/LABEL", "", volume_label) + entry("R.TXT") + end_marker;
    // EXE comes from its own entry and from EXE/A.EXE, but is shown once. SUB is missing because
    // its only name is a label, and a label does not bring its directory into being either.
    EXPECT_EQ(texts_of(a, ""), (texts{"EXE <DIR>", "EMPTY <DIR>", "R.TXT"}));
    EXPECT_EQ(texts_of(a, "EXE\\"), (texts{"ARJ ROOT <DIR>", "INNER <DIR>", "A.EXE"}));
    EXPECT_EQ(texts_of(a, "EMPTY\\"), (texts{"ARJ ROOT <DIR>"}));
    EXPECT_EQ(texts_of(a, "EXE\\INNER\\"), (texts{"ARJ ROOT <DIR>"}));
}

TEST(archive_view, has_no_cap_on_entries_or_subdirectories) {
    std::string a = main_header();
    // Names appended: GCC 12 sees a false overlap in "D" + a temporary string.
    for (int i = 0; i < 700; ++i)
        a += entry(std::string("D").append(std::to_string(i)).append("/F"));
    for (int i = 0; i < 3000; ++i)
        a += entry(std::string("F").append(std::to_string(i)));
    a += end_marker;
    const texts t = texts_of(a, "");
    // 700 directories and 3000 files. The indexes below check the last of each group, which also
    // shows that both keep the order of the archive.
    ASSERT_EQ(t.size(), 3700u);
    EXPECT_EQ(t[699], "D699 <DIR>");
    EXPECT_EQ(t[3699], "F2999");
}

TEST(archive_view, works_below_a_directory_deeper_than_63_characters) {
    std::string dir;
    // Each part, such as "LEVEL0AB/", has 9 characters, so the path is 90 long.
    for (int i = 0; i < 10; ++i)
        dir += "LEVEL" + std::to_string(i) + "AB/";
    const std::string a = archive({dir + "DEEP.TXT"});
    std::string stored_dir = dir;
    for (char& ch : stored_dir)
        if (ch == '/') ch = '\\';
    EXPECT_EQ(texts_of(a, stored_dir), (texts{"ARJ ROOT <DIR>", "DEEP.TXT"}));
    // The way back: archive_path_for_arj turns the view's "\" into "/" and appends the name, which
    // gives the name as it was put into the archive.
    EXPECT_EQ(archive_path_for_arj(stored_dir, "DEEP.TXT"), dir + "DEEP.TXT");
}

TEST(archive_view, reports_the_failure_of_a_walk) {
    // The view returns the error of the walk beneath it. The texts are not looked at here, only
    // the error that texts_of compares.
    texts_of(main_header() + with_crc_broken(entry("A.TXT")) + end_marker, "",
             archive_error::header_crc);
    texts_of(std::string(25000, 'z') + std::string("\x60\xEA\x01\x00Z", 5) + u32(0) + end_marker,
             "", archive_error::bad_archive_header);
}

struct mark_case {
    std::string name;
    std::string marked;
    std::string unmarked;
};

// Unmarked, the text is the name as shown before marking: no mark, no padding.
TEST(archive_view, marks_pad_to_15_and_unmarking_takes_them_back) {
    // The mark comes after the padding or the cut. 5 letters get 10 blanks, 14 get one and 15
    // none, while 19 are cut to 17 and the mark is put behind them.
    const std::vector<mark_case> cases = {
        {"A.TXT", "A.TXT" + std::string(10, ' ') + "\x1B", "A.TXT"},
        {"ABCDEFGHIJ.TXT", "ABCDEFGHIJ.TXT \x1B", "ABCDEFGHIJ.TXT"},
        {"ABCDEFGHIJK.TXT", "ABCDEFGHIJK.TXT\x1B", "ABCDEFGHIJK.TXT"},
        {"ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOPQ\x1B", "ABCDEFGHIJKLMNOPQ"},
    };
    for (const mark_case& c : cases) {
        archive_entry e;
        e.name = c.name;
        mark_entry(e);
        EXPECT_EQ(entry_text(e), c.marked);
        EXPECT_TRUE(e.marked);
        unmark_entry(e);
        EXPECT_EQ(entry_text(e), c.unmarked);
        EXPECT_FALSE(e.marked);
        // Marking a second time must give the same text, so unmarking may leave no blanks behind.
        mark_entry(e);
        EXPECT_EQ(entry_text(e), c.marked) << "marked again";
        // Marking changes the text only, so the name can still be used to find the entry in the
        // archive.
        EXPECT_EQ(e.name, c.name);
    }
}

} // namespace

namespace {

// Names stored by a Unix host are UTF-8: shown as their CP437 glyphs, "?" for
// characters without one; names from DOS keep their bytes. The stored bytes
// stay the entry's name either way.
TEST(archive_view, shows_utf8_names_of_unix_hosts_as_cp437) {
    // One stored name with the directory it is viewed from, the text it must show and the bytes
    // that must remain as its name.
    struct host_case {
        std::uint8_t host;
        std::string stored;
        std::string dir; // the view's directory
        std::string text;
        std::string name;
    };
    const std::vector<host_case> cases = {
        {2, "\xC3\xA9t\xC3\xA9.txt", "", "\x82t\x82.txt", "\xC3\xA9t\xC3\xA9.txt"},
        {2, "\xE6\x97\xA5\xE6\x9C\xAC.txt", "", "??.txt", "\xE6\x97\xA5\xE6\x9C\xAC.txt"},
        {2, "\xC3\xBC/x", "", "\x81 <DIR>", "\xC3\xBC"},
        {2, "\xC3\xBC/\xC3\xB1", "\xC3\xBC\\", "\xA4", "\xC3\xB1"},
        {2, "bad\xE9\x01", "", "bad??", "bad\xE9\x01"},
        // Cut after decoding: 17 characters of 2 bytes each.
        {2, "\xC3\xA9xxxxxxxxxxxxxxxxxxxx", "", "\x82xxxxxxxxxxxxxxxx",
         "\xC3\xA9xxxxxxxxxxxxxxxxxxxx"},
        {0, "\x82t\x82.txt", "", "\x82t\x82.txt", "\x82t\x82.txt"},
        {0, "\xC3\xA9t.txt", "", "\xC3\xA9t.txt", "\xC3\xA9t.txt"},
        // Other hosts are not taken for UTF-8 (1 PRIMOS, 11 WIN32).
        {11, "\xC3\xA9", "", "\xC3\xA9", "\xC3\xA9"},
    };
    for (const host_case& c : cases) {
        SCOPED_TRACE(c.stored);
        arj_bytes::basic_fields f;
        f.host = c.host;
        // For hosts other than DOS the flag is left out. The Unix names with a "/" are still
        // split, because host 2 alone is enough for that.
        f.flags = c.host == 0 ? 0x10 : 0;
        const std::string a =
            arj_bytes::main_header() + arj_bytes::entry(c.stored, "x", f) + arj_bytes::end_marker;
        memory_source source(reinterpret_cast<const std::uint8_t*>(a.data()), a.size());
        std::vector<archive_entry> e;
        // The directory is matched by its stored bytes: the view of "\xC3\xBC\" is opened with the
        // UTF-8 form and not with the glyph shown for it.
        ASSERT_EQ(build_view(source, c.dir, e), archive_error::none);
        ASSERT_FALSE(e.empty());
        // Below the root the first entry is "ARJ ROOT", so the entry under test is the last one.
        const archive_entry& shown = e.back();
        EXPECT_EQ(entry_text(shown), c.text);
        EXPECT_EQ(shown.name, c.name);
    }
}

// A UTF-8 name of 14 characters but more bytes got a blank before its mark.
TEST(archive_view, unmarking_a_utf8_name_counts_its_characters) {
    archive_entry e;
    // Set by hand because this entry does not come from build_view, which would know the host.
    e.utf8_name = true;
    std::string name;
    for (int i = 0; i < 10; ++i)
        name += "\xC3\xA9";
    e.name = name + ".txt";
    ASSERT_EQ(entry_text(e), std::string(10, '\x82') + ".txt");
    // The name has 24 bytes but shows 14 characters, so one blank is needed to reach 15. Unmarking
    // must count in the same way to know that this blank is padding.
    mark_entry(e);
    EXPECT_EQ(entry_text(e), std::string(10, '\x82') + ".txt \x1B");
    unmark_entry(e);
    EXPECT_EQ(entry_text(e), std::string(10, '\x82') + ".txt");
}

} // namespace

namespace {

// The check after an edit's update: the edited entry replaced by the file, every other as it was.
TEST(only_entry_replaced, the_one_entry_and_nothing_else) {
    const entry_record a{"a", 0, 1, 5, 0xA, 5}, star{"*", 0, 1, 5, 0xB, 5}, z{"z", 0, 1, 5, 0xC, 5};
    // Differs from star only in the two fields that the call below gives as 9 and 0xE.
    entry_record star_edited = star;
    star_edited.original_size = 9;
    star_edited.file_crc = 0xE;
    entry_record a_changed = a;
    a_changed.file_crc = 0xF;
    using list = std::vector<entry_record>;
    struct replace_case {
        const char* label;
        list after;
        bool replaced;
    };
    // The edited entry may change its place, but the others must keep their values, their number
    // and their order, and no second "*" may be left, old or new.
    const replace_case cases[] = {
        {"in place", {a, star_edited, z}, true},
        {"moved to the end", {a, z, star_edited}, true},
        {"left as it was", {a, star, z}, false},
        {"another changed too", {a_changed, star_edited, z}, false},
        {"another lost", {star_edited, z}, false},
        {"stored twice", {a, star_edited, star_edited, z}, false},
        {"the old one kept beside", {a, star, z, star_edited}, false},
        {"others reordered", {z, star_edited, a}, false},
    };
    for (const replace_case& c : cases)
        EXPECT_EQ(only_entry_replaced({a, star, z}, c.after, "*", 9, 0xE), c.replaced) << c.label;
}

TEST(entry_records, read_the_fields_of_every_entry) {
    const std::string path = ::testing::TempDir() + "/records.arj";
    basic_fields f;
    f.host = host_unix;
    f.type = type_directory;
    // The unnamed stream is destroyed at the end of the statement, so the file is complete and
    // closed before it is read.
    std::ofstream(path, std::ios::binary)
        << main_header() + entry("SUB/A.TXT", "abc") + entry("DIR", "", f) + end_marker;
    const auto records = read_entry_records(path);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 2u);
    // raw_name keeps the "/" although flag 0x10 is set. The stored_name of the walk would have a
    // "\" here.
    EXPECT_EQ((*records)[0].raw_name, "SUB/A.TXT");
    EXPECT_EQ((*records)[0].data_size, 3u);
    EXPECT_EQ((*records)[1].file_type, type_directory);
    std::ofstream(path, std::ios::binary) << main_header() + entry("A.TXT"); // no end marker
    // A walk that fails gives no records at all, not even A.TXT, which was read whole before the
    // end marker was missed.
    EXPECT_FALSE(read_entry_records(path));
    std::filesystem::remove(path);

    std::uint64_t size = 0;
    std::uint32_t crc = 0;
    std::ofstream(path, std::ios::binary) << "123456789";
    // The CRC given back is the finished one. Unlike the result of crc32_update it needs no
    // complement.
    ASSERT_TRUE(file_size_and_crc(path, size, crc));
    EXPECT_EQ(size, 9u);
    EXPECT_EQ(crc, 0xCBF43926u); // the check value of CRC-32
    std::filesystem::remove(path);
}

} // namespace

TEST(archive_file_name, is_the_file_arj_opens) {
    // ".arj" is added only when the last part of the path has no dot, so the dot in "dir.x/t" does
    // not count. A closing dot is dropped and nothing is added, and a leading dot, as in
    // ".hidden", counts as a dot.
    const std::pair<const char*, const char*> cases[] = {
        {"t", "t.arj"},    {"dir.x/t", "dir.x/t.arj"}, {"t.zip", "t.zip"},         {"t.", "t"},
        {"/a/T.", "/a/T"}, {".hidden", ".hidden"},     {"sub/t.arj", "sub/t.arj"},
    };
    for (const auto& [given, opened] : cases)
        EXPECT_EQ(archive_file_name(given), opened) << given;
}
