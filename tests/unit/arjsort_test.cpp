// arjsort's words and the comparisons of its keys where the real arj cannot
// make the case: empty files under the ratio, DOS dates against Unix times,
// letter case and separators in names, and the layout of archives made byte
// by byte (extended header CRCs, volume and envelope flags).
#include "arjsort/archive_layout.h"
#include "arjsort/archive_sort.h"
#include "arjsort/parallel_parts.h"
#include "arjsort/sort_keys.h"
#include "arjsort/sort_options.h"
#include "tests/unit/archive_test_bytes.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

using arjsort::sort_key;

// One row of the table: the words of a call, whether the parser must take them, and what the
// request must then hold. The last three fields are compared just for rows with ok set, so refused
// rows fill them with empty values.
struct words_case {
    std::vector<std::string> words;
    bool ok;
    sort_key key;
    bool reverse;
    const char* archive;
};

// The accepted rows put the archive before or after the switches, mark a switch with "/" or "-"
// and write it in either letter case. A first word such as "-a.arj" is still the archive when a
// switch follows it. Refused are a missing or second archive, an empty name, a missing or second
// sort key (/R alone is none), an unknown letter and a repeated /R.
TEST(arjsort_words, calling_forms_and_bad_ones) {
    const words_case cases[] = {
        {{"A.ARJ", "/F"}, true, sort_key::file_name, false, "A.ARJ"},
        {{"A.ARJ", "/O", "/R"}, true, sort_key::ratio, true, "A.ARJ"},
        {{"/O", "/R", "A.ARJ"}, true, sort_key::ratio, true, "A.ARJ"},
        {{"-s", "-r", "a.arj"}, true, sort_key::size, true, "a.arj"},
        {{"/home/u/a.arj", "/p"}, true, sort_key::path_name, false, "/home/u/a.arj"},
        {{"-a.arj", "/d"}, true, sort_key::date_time, false, "-a.arj"},
        {{"A.ARJ"}, false, {}, false, ""},
        {{"/F"}, false, {}, false, ""},
        {{"/R", "A.ARJ"}, false, {}, false, ""},
        {{"A.ARJ", "/F", "/S"}, false, {}, false, ""},
        {{"A.ARJ", "/X"}, false, {}, false, ""},
        {{"A.ARJ", "/F", "/R", "/R"}, false, {}, false, ""},
        {{"A.ARJ", "B.ARJ", "/F"}, false, {}, false, ""},
        {{"", "/F"}, false, {}, false, ""},
        {{}, false, {}, false, ""},
    };
    for (const words_case& c : cases) {
        std::string joined;
        // The brackets keep an empty word visible in a failure: {"", "/F"} is traced as "[][/F]",
        // while the row with no words gives an empty trace.
        for (const std::string& w : c.words)
            joined += "[" + w + "]";
        SCOPED_TRACE(joined);
        arjsort::sort_request request;
        std::string reason;
        // An assertion, because after a wrong verdict the fields of the request mean nothing; it
        // ends the whole test, so later rows are not tried.
        ASSERT_EQ(arjsort::parse_sort_words(c.words, request, reason), c.ok);
        if (!c.ok) {
            EXPECT_FALSE(reason.empty());
            continue;
        }
        EXPECT_EQ(request.key, c.key);
        EXPECT_EQ(request.reverse, c.reverse);
        EXPECT_EQ(request.archive, c.archive);
    }
}

// Takes the original size first, then the compressed one. Just these two fields are set, so the
// result serves comparisons by ratio.
arjsort::entry_keys sized(std::uint32_t original, std::uint32_t compressed) {
    arjsort::entry_keys k;
    k.original = original;
    k.compressed = compressed;
    return k;
}

// The ratio is compressed over original, so the order here is empty 0, tiny 0.000001, half 0.5,
// stored 1 and grown 1.2. The last check sets a ratio just below 1 against exactly 1: in 64 bits
// the cross products differ by 0xFFFFFFFE, but cut to 32 bits they would be 4 and 2 and turn the
// answer round.
TEST(arjsort_keys, ratio_of_empty_files_counts_as_zero) {
    const auto empty = sized(0, 0), stored = sized(10, 10), half = sized(10, 5),
               tiny = sized(1000000, 1), grown = sized(10, 12);
    EXPECT_TRUE(arjsort::key_less(sort_key::ratio, empty, tiny));
    EXPECT_FALSE(arjsort::key_less(sort_key::ratio, tiny, empty));
    EXPECT_TRUE(arjsort::key_less(sort_key::ratio, half, stored));
    EXPECT_TRUE(arjsort::key_less(sort_key::ratio, stored, grown));
    // Both directions must be false for a tie. The cross products agree: 10 * 10 against 5 * 20.
    EXPECT_FALSE(arjsort::key_less(sort_key::ratio, sized(20, 10), half)) << "equal ratios tie";
    EXPECT_FALSE(arjsort::key_less(sort_key::ratio, half, sized(20, 10)));
    // 4 GB sizes do not overflow the cross product.
    EXPECT_TRUE(arjsort::key_less(sort_key::ratio, sized(0xFFFFFFFF, 0xFFFFFFFE),
                                  sized(0xFFFFFFFE, 0xFFFFFFFE)));
}

// The date is the upper half of the packed value and the time the lower. The year counts from 1980
// (45 is 2025) and the seconds are stored in twos (15 is 30).
TEST(arjsort_keys, dos_dates_become_seconds_since_1970) {
    // 2025-01-15 13:45:30: date (45 << 9) | (1 << 5) | 15, time (13 << 11) | (45 << 5) | 15.
    const std::uint32_t packed = ((45u << 9 | 1u << 5 | 15u) << 16) | (13u << 11 | 45u << 5 | 15u);
    // No time zone is applied: midnight of that day is 1736899200, and 13:45:30 adds 49530.
    EXPECT_EQ(arjsort::dos_time_seconds(packed), 1736948730);
    // 1980-01-01 00:00:00, the first DOS date.
    EXPECT_EQ(arjsort::dos_time_seconds((1u << 5 | 1u) << 16), 315532800);
}

// An entry's basic header with the given host, time and name.
std::string entry_basic(const std::string& name, std::uint8_t host, std::uint32_t stamp) {
    arj_bytes::basic_fields f;
    f.host = host;
    std::string b = arj_bytes::basic(name, f);
    // The time stamp lies at bytes 8 to 11 of the basic header. Four bytes replace four, so the
    // fields and the name behind them keep their offsets.
    b.replace(8, 4, arj_bytes::u32(stamp));
    return b;
}

// The keys point into the header's bytes, so these stay for the whole test.
struct kept_headers {
    // A deque leaves its elements where they are when one is added at the end. A vector would move
    // them as it grows, and the keys of earlier headers would point at freed memory.
    std::deque<std::string> bytes;
    arjsort::entry_keys operator()(std::string b) {
        // The string is stored first and the keys are taken from the stored one, since the
        // parameter ends with the call.
        bytes.push_back(std::move(b));
        return arjsort::keys_of(reinterpret_cast<const std::uint8_t*>(bytes.back().data()),
                                bytes.back().size());
    }
};

// The DOS stamp is midnight of 2025-01-15, which is 1736899200 as Unix seconds and so lies between
// the two Unix stamps, 1000000000 and 2000000000.
TEST(arjsort_keys, times_of_dos_and_unix_hosts_compare_as_one_clock) {
    const std::uint32_t dos_2025 = (45u << 9 | 1u << 5 | 15u) << 16;
    kept_headers keys_of_basic;
    const auto dos = keys_of_basic(entry_basic("A", 0, dos_2025));
    const auto unix_2001 = keys_of_basic(entry_basic("B", arjsort::host_unix, 1000000000));
    const auto unix_2033 = keys_of_basic(entry_basic("C", arjsort::host_unix, 2000000000));
    EXPECT_TRUE(arjsort::key_less(sort_key::date_time, unix_2001, dos));
    EXPECT_TRUE(arjsort::key_less(sort_key::date_time, dos, unix_2033));
}

// Both "\\" and "/" end a directory part. The extension is what follows the last dot of the name
// alone, so "name.tar.gz" gives "gz", the leading dot of ".profile" starts none, and the dot in
// "dir.d" does not count.
TEST(arjsort_keys, names_ignore_case_and_separators_sort_first) {
    kept_headers keys_of_basic;
    const auto k = [&](const char* name) { return keys_of_basic(entry_basic(name, 0, 0)); };
    EXPECT_EQ(k("DIR\\SUB\\NAME.TXT").name, "NAME.TXT");
    EXPECT_EQ(k("dir/name.tar.gz").extension, "gz");
    EXPECT_EQ(k("dir/.profile").extension, "");
    EXPECT_EQ(k("dir.d/readme").extension, "");
    // Names that differ in letter case alone must tie, so neither may be less than the other.
    EXPECT_FALSE(arjsort::key_less(sort_key::file_name, k("b.txt"), k("B.TXT")));
    EXPECT_FALSE(arjsort::key_less(sort_key::file_name, k("B.TXT"), k("b.txt")));
    // By plain byte values "a" (0x61) would come after "B" (0x42); with case ignored it comes
    // before.
    EXPECT_TRUE(arjsort::key_less(sort_key::file_name, k("a_b"), k("B")));
    // The first difference is the separator against "." or, in the next check, "-". Both of those
    // have lower byte values than the separators they meet, so a plain byte comparison would give
    // the opposite order.
    EXPECT_TRUE(arjsort::key_less(sort_key::path_name, k("SUB\\Z"), k("SUB.TXT")));
    EXPECT_TRUE(arjsort::key_less(sort_key::path_name, k("sub/z"), k("SUB-A")));
    EXPECT_FALSE(arjsort::key_less(sort_key::path_name, k("sub/z"), k("SUB\\Z")));
}

TEST(arjsort_keys, leads_never_contradict_the_whole_key) {
    kept_headers keys_of_basic;
    const auto k = [&](const char* name) { return keys_of_basic(entry_basic(name, 0, 0)); };
    // Around the top byte, which ranks above every other, and the lead's length.
    const char* names[] = {"B",        "B\\Z",     "B\x01",      "B\x01\xFF", "BA",
                           "B\xFE",    "B\xFF",    "B\xFF\x01",  "B\xFF\xFF", "ABCDEFG",
                           "ABCDEFGH", "ABCDEFGI", "ABCDEFG\xFF"};
    for (const sort_key key : {sort_key::file_name, sort_key::path_name, sort_key::extension}) {
        for (const char* a : names) {
            // The 13 names are paired in both orders and with themselves, so a pair skipped below
            // because it is not less is also met the other way round.
            for (const char* b : names) {
                SCOPED_TRACE(std::string(a) + " / " + b);
                const auto ka = k(a), kb = k(b);
                if (arjsort::key_less(key, ka, kb)) {
                    // Equal leads are allowed, since names that first differ beyond the lead's
                    // length cannot be told apart by it; the whole key then decides.
                    EXPECT_LE(arjsort::key_lead(key, ka), arjsort::key_lead(key, kb));
                }
            }
        }
    }
}

// The lead can be read straight from the header or from keys built first. Both ways must give the
// same value, or an order would depend on the way taken.
TEST(arjsort_keys, a_lead_from_the_header_is_the_lead_of_its_keys) {
    const std::uint32_t dos_2025 = (45u << 9 | 1u << 5 | 15u) << 16;
    const std::string headers[] = {entry_basic("DIR\\SUB\\NAME.TXT", 0, dos_2025),
                                   entry_basic("dir/name.tar.gz", arjsort::host_unix, 2000000000),
                                   entry_basic("dir/.profile", 0, 0),
                                   entry_basic("ABCDEFG\xFF", arjsort::host_unix, 1)};
    for (const std::string& h : headers) {
        const auto* basic = reinterpret_cast<const std::uint8_t*>(h.data());
        // The cast takes these letters as the values of sort_key itself, so changing the
        // enumerators means changing this string.
        for (const char key : std::string("ACDEFOPS")) {
            const auto k = static_cast<sort_key>(key);
            EXPECT_EQ(arjsort::lead_of(k, basic, h.size()),
                      arjsort::key_lead(k, arjsort::keys_of(basic, h.size())))
                << h << " by " << key;
        }
    }
}

// One archive built in memory, the outcome read_layout must report for it, and a description that
// goes into the failure trace.
struct layout_case {
    const char* what;
    std::string bytes;
    arjsort::layout_error expected;
};

// Main and entry headers have a helper each because the same bit can mean different things: 0x18
// in the main header gives protected_archive, in an entry multi_volume. The table's values join
// 0x10 with the bit under test, as in 0x14 = 0x10 + 0x04 and 0x50 = 0x10 + 0x40.
std::string with_main_flags(std::uint8_t flags) {
    arj_bytes::basic_fields f;
    f.first_size = 34;
    f.type = 2;
    f.flags = flags;
    return arj_bytes::header(arj_bytes::basic("T.ARJ", f));
}

std::string entry_with_flags(std::uint8_t flags) {
    arj_bytes::basic_fields f;
    f.flags = flags;
    return arj_bytes::entry("A.TXT", "x", f);
}

TEST(arjsort_layout, what_is_read_and_what_is_refused) {
    using arjsort::layout_error;
    const std::string main = arj_bytes::main_header(), end = arj_bytes::end_marker;
    std::string bad_extended = arj_bytes::header(arj_bytes::basic("A.TXT"), {"EXT"}) + "";
    // The last two bytes are the zero size that closes the extended headers, so the third from the
    // end is the last byte of the CRC.
    bad_extended[bad_extended.size() - 3] ^= 1; // the extended header's CRC
    std::string bad_basic = arj_bytes::entry("B", "b");
    // Counted from the end: one data byte, two bytes of zero size, then the last byte of the basic
    // header's CRC.
    bad_basic[bad_basic.size() - 4] ^= 1; // before the data byte and the 0 extended size
    arj_bytes::basic_fields short_fixed;
    short_fixed.first_size = 29;
    const layout_case cases[] = {
        {"entries with extended headers",
         main + arj_bytes::header(arj_bytes::basic("A"), {"E1", "E2"}) + end, layout_error::none},
        {"a stub before the archive", std::string(100, 'M') + arj_bytes::archive({"A", "B"}),
         layout_error::none},
        {"no archive at all", std::string(100, 'M'), layout_error::no_archive},
        {"an extended header's CRC", main + bad_extended + end, layout_error::header_crc},
        {"a basic header's CRC among good ones",
         main + arj_bytes::entry("A") + bad_basic + arj_bytes::entry("C") + end,
         layout_error::header_crc},
        {"a fixed part shorter than 30 bytes",
         main + arj_bytes::header(arj_bytes::basic("A", short_fixed)) + end,
         layout_error::bad_header},
        {"no end marker", main + arj_bytes::entry("A"), layout_error::truncated},
        {"data past the end", main + arj_bytes::entry("A", "xyz").substr(0, 50),
         layout_error::truncated},
        {"main header volume flag", with_main_flags(0x14) + end, layout_error::multi_volume},
        {"entry continues in the next volume", main + entry_with_flags(0x14) + end,
         layout_error::multi_volume},
        {"entry begins in the volume before", main + entry_with_flags(0x18) + end,
         layout_error::multi_volume},
        {"security envelope", with_main_flags(0x50) + end, layout_error::secured},
        {"ARJ-PROTECT data", with_main_flags(0x18) + end, layout_error::protected_archive},
        {"garbled entries are read", main + entry_with_flags(0x11) + end, layout_error::none},
    };
    // Checked in order, and in parts side by side: the same outcome.
    arjsort::part_workers three(3);
    // The cast gives both list elements one pointer type; a bare nullptr beside &three would leave
    // the type of the list undeducible.
    for (arjsort::part_workers* workers : {static_cast<arjsort::part_workers*>(nullptr), &three}) {
        for (const layout_case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (workers ? " (in parts)" : ""));
            // A new layout for each row, so nothing read from the previous archive can carry over.
            arjsort::archive_layout layout;
            EXPECT_EQ(arjsort::read_layout(reinterpret_cast<const std::uint8_t*>(c.bytes.data()),
                                           c.bytes.size(), layout, workers),
                      c.expected);
        }
    }
}

TEST(arjsort_layout, pieces_cover_the_archive_and_reverse_keeps_ties_in_order) {
    const std::string stub(40, 'S');
    // By file name the directory is left out, so "X\\B.TXT" sorts as "B.TXT", between the other
    // two. With the path counted it would come last.
    const std::string a = arj_bytes::entry("X\\B.TXT", "bb"), b = arj_bytes::entry("A.TXT", "a"),
                      c = arj_bytes::entry("C.TXT", "ccc");
    const std::string bytes = stub + arj_bytes::main_header() + a + b + c + arj_bytes::end_marker;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    arjsort::archive_layout layout;
    // An assertion, as is the count after it, because the checks below index three entries.
    ASSERT_EQ(arjsort::read_layout(data, bytes.size(), layout), arjsort::layout_error::none);
    ASSERT_EQ(layout.entries.size(), 3u);
    EXPECT_EQ(layout.main_begin, stub.size());
    // The ranges are half open and meet without gaps from the main header to the end marker, so
    // the pieces can be written in another order without losing or doubling a byte.
    EXPECT_EQ(layout.entries[0].begin, layout.main_end);
    EXPECT_EQ(layout.entries[1].begin, layout.entries[0].end);
    EXPECT_EQ(layout.entries[2].end, layout.end_marker);
    EXPECT_EQ(layout.end_marker, bytes.size() - 4);
    EXPECT_EQ(
        bytes.substr(layout.entries[1].begin, layout.entries[1].end - layout.entries[1].begin), b);

    const auto order = [&](sort_key key) {
        // The last argument asks for reverse order.
        const arjsort::entry_order o = arjsort::sorted_order(data, layout, key, true);
        std::vector<std::size_t> indexes;
        for (std::size_t i = 0; i < o.size(); ++i)
            indexes.push_back(o[i]);
        return indexes;
    };
    // Descending by name: C.TXT is entry 2, B.TXT entry 0, A.TXT entry 1. For the ties below,
    // turning a finished ascending list round would give 2, 1, 0 instead of the expected 0, 1, 2.
    EXPECT_EQ(order(sort_key::file_name), (std::vector<std::size_t>{2, 0, 1}));
    // All three have the same attributes: reverse keeps them as they were.
    EXPECT_EQ(order(sort_key::attribute), (std::vector<std::size_t>{0, 1, 2}));
}

} // namespace
