// The file services on a scratch directory of the test's own.
#include "platform/files/critical_error.h"
#include "platform/files/file_identity.h"
#include "platform/files/file_moves.h"
#include "platform/files/files.h"
#include "platform/files/path_lock.h"
#include "tests/support/files.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::find_entry;

using kv_test::read_file;
using kv_test::write_file;

// Gives a test its own directory, taken down again after it. Tests build paths with at() or from
// dir, so two tests never meet on a name.
class scratch_test : public ::testing::Test {
  protected:
    kv_test::scratch_dir scratch{"kvfiles"};
    // Filled from scratch, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    std::string dir = scratch.path();
    // A scratch tree that cannot be removed fails the test, so a test has to put back any
    // permission bits that would stand in the way.
    void TearDown() override { ASSERT_TRUE(scratch.remove()); }
    std::string at(const std::string& name) const { return scratch.at(name); }
};

// Runs one search from start to end and copies out its entries in the order the search gives them.
// An empty result means that find_first found nothing.
std::vector<find_entry> find_all(const std::string& directory, const std::string& pattern,
                                 int mask) {
    std::vector<find_entry> found;
    platform::directory_search search;
    // find_first already stands on an entry when it returns true, so entry() is read before
    // find_next moves on.
    for (bool more = search.find_first(directory, pattern, mask); more; more = search.find_next())
        found.push_back(search.entry());
    return found;
}

// Keeps the order of the entries, so comparing the result with a list checks the sort order as
// well as the names.
std::vector<std::string> names_of(const std::vector<find_entry>& entries) {
    std::vector<std::string> names;
    for (const auto& e : entries)
        names.push_back(e.name);
    return names;
}

// ---- wildcards -------------------------------------------------------------

struct wildcard_case {
    const char* pattern;
    const char* name;
    bool matches;
};

// The cases fix the less obvious rules. "*.*" also takes names without a dot, and "README.*" takes
// plain "README", but "*.ARJ" needs its dot, so "arj" fails and ".arj" passes. Letter case is
// ignored for ASCII alone: the two-byte small and capital e acute differ. A "?" stands for exactly
// one character, so "A?C" does not match "ac".
TEST(wildcard_match, dos_rules) {
    const wildcard_case cases[] = {
        {"*.*", "a.txt", true},
        {"*.*", "Makefile", true},
        {"*.*", ".bashrc", true},
        {"*.*", "a.b.c", true},
        {"*.*", ".", true},
        {"*.ARJ", "x.arj", true},
        {"*.ARJ", "X.ARJ", true},
        {"*.ARJ", "x.arj.bak", false},
        {"*.ARJ", "arj", false},
        {"*.ARJ", ".arj", true},
        {"*.ARJ", "x.arz", false},
        {"*.arj", "BACKUP.Arj", true},
        {"*.ARJ", "a.b.arj", true},
        {"?.TXT", "a.txt", true},
        {"?.TXT", "ab.txt", false},
        {"A?C", "abc", true},
        {"A?C", "ac", false},
        {"README.*", "README", true},
        {"README.*", "readme.md", true},
        {"*", "anything.at.all", true},
        {"*", "", true},
        {"*.", "name.", true},
        {"*A*", "xxaxx", true},
        {"x*y*z", "xAyByCz", true},
        {"x*y*z", "xAyBCy", false},
        {"*.ZIP", "\xc3\xa9.zip", true},
        {"\xc3\xa9*", "\xc3\x89x", false},
        {"", "", true},
        {"", "a", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::wildcard_match(c.pattern, c.name), c.matches)
            << "pattern \"" << c.pattern << "\" name \"" << c.name << "\"";
}

// ---- drives and directories -------------------------------------------------

TEST(drives, one_drive_of_three) {
    // Drives are counted from 1, and number 3 is the one that exists here.
    EXPECT_EQ(platform::current_drive(), 3);
    EXPECT_TRUE(platform::drive_exists(3));
    for (int d : {1, 2, 4, 5, 6})
        EXPECT_FALSE(platform::drive_exists(d)) << d;
    const std::string before = platform::current_directory();
    EXPECT_EQ(platform::select_drive(3), 3);
    // Selecting a drive that does not exist is no error: the call answers with the drive still in
    // use, and the current directory stays as it was.
    EXPECT_EQ(platform::select_drive(4), 3);
    EXPECT_EQ(platform::current_directory(), before);
}

TEST_F(scratch_test, directories_and_names) {
    // The current directory belongs to the whole process, so it is saved here and set back below,
    // before the tear-down removes the directory the test stands in.
    const std::string before = platform::current_directory();
    ASSERT_TRUE(platform::make_directory(at("sub")));
    EXPECT_TRUE(platform::directory_exists(at("sub")));
    // Making a directory that is already there counts as a failure.
    EXPECT_FALSE(platform::make_directory(at("sub")));
    ASSERT_TRUE(platform::change_directory(at("sub")));
    EXPECT_EQ(platform::current_directory(), dir + "/sub");
    ASSERT_TRUE(platform::change_directory(".."));
    EXPECT_EQ(platform::current_directory(), dir);
    // A failed change leaves the current directory where it was, which the next line checks.
    EXPECT_FALSE(platform::change_directory("no such"));
    EXPECT_EQ(platform::current_directory(), dir);
    ASSERT_TRUE(platform::change_directory(before));

    write_file(at("f"), "x");
    // The target "nowhere" does not exist. file_exists still has to say true below, because it
    // asks whether the name is taken, not whether a link leads anywhere; a directory counts for it
    // too.
    ASSERT_EQ(::symlink("nowhere", at("dangling").c_str()), 0);
    EXPECT_TRUE(platform::file_exists(at("f")));
    EXPECT_TRUE(platform::file_exists(at("sub")));
    EXPECT_TRUE(platform::file_exists(at("dangling")));
    EXPECT_FALSE(platform::directory_exists(at("f")));
    // remove_directory refuses a plain file and leaves it alone, as the successful delete_file
    // after it shows.
    EXPECT_FALSE(platform::remove_directory(at("f")));
    EXPECT_TRUE(platform::delete_file(at("f")));
    EXPECT_FALSE(platform::file_exists(at("f")));
    EXPECT_FALSE(platform::delete_file(at("f")));
    // With a file inside, the directory may not be removed. Once the file is deleted the same call
    // succeeds.
    write_file(at("sub/inner"), "x");
    EXPECT_FALSE(platform::remove_directory(at("sub")));
    ASSERT_TRUE(platform::delete_file(at("sub/inner")));
    EXPECT_TRUE(platform::remove_directory(at("sub")));
    EXPECT_FALSE(platform::directory_exists(at("sub")));
    EXPECT_EQ(platform::current_drive(), 3);
}

// ---- find first / next ------------------------------------------------------

class find_test : public scratch_test {
  protected:
    // 251 letters and 4 bytes of extension make 255 bytes, the longest file name common Linux file
    // systems take.
    const std::string long_name = std::string(251, 'l') + ".arj";
    // Lays out one entry of each kind the searches must tell apart: plain, empty, hidden and
    // read-only files, directories, links to both, links that lead nowhere, and a fifo. The lists
    // in the tests below name these entries, so a new one here has to be added to them as well.
    void SetUp() override {
        write_file(at("b.txt"), "12345");
        write_file(at("a b.ARJ"), "");
        write_file(at("-lead"), "");
        write_file(at("\xc3\xa9t\xc3\xa9.txt"), "");
        write_file(at(".hidden"), "");
        write_file(at("read only"), "");
        ::chmod(at("read only").c_str(), 0444);
        write_file(at(long_name), "");
        write_file(at("ctl\x01name"), "");
        ::mkdir(at("dir").c_str(), 0755);
        ::mkdir(at(".hdir").c_str(), 0755);
        ::mkdir(at("rodir").c_str(), 0555);
        // Link targets are relative to the directory that holds the link, so "dir" means the one
        // made above, whatever the current directory is.
        ASSERT_EQ(::symlink("dir", at("link").c_str()), 0);
        ASSERT_EQ(::symlink("b.txt", at("flink").c_str()), 0);
        ASSERT_EQ(::symlink("missing", at("dangling").c_str()), 0);
        // A link to itself can never be resolved, so asking for its target fails although the link
        // exists.
        ASSERT_EQ(::symlink("loop", at("loop").c_str()), 0);
        ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0644), 0);
    }
};

// Mask 0 leaves out directories, hidden entries and the system kind, but not read-only files.
// Bytes compare as unsigned values: '-' is 0x2D and comes first, 0xC3 comes last.
TEST_F(find_test, normal_files_in_byte_order) {
    const auto found = find_all(dir, "*.*", 0);
    const std::vector<std::string> expected = {
        "-lead", "a b.ARJ", "b.txt",     "ctl\x01name",
        "flink", long_name, "read only", "\xc3\xa9t\xc3\xa9.txt"};
    // Stops the test on a difference, since the lines below pick found[2] (b.txt) and found[4]
    // (flink) by position.
    ASSERT_EQ(names_of(found), expected);
    for (const auto& e : found) {
        if (e.name == "read only")
            EXPECT_EQ(e.attributes, platform::attr_read_only);
        else
            EXPECT_EQ(e.attributes, 0) << e.name;
    }
    EXPECT_EQ(found[2].size, 5u);
    // The size is that of b.txt, 5 bytes, and not the length of the link's own target text.
    EXPECT_EQ(found[4].size, 5u) << "a link to a file is that file";
}

// "." and ".." lead the list by rule and not by byte order: '-' (0x2D) sorts before '.' (0x2E),
// yet "-lead" comes after them. They are also not hidden, although they start with a dot. Links
// take the kind of their target; a link that cannot be resolved is a system entry, as the fifo is.
TEST_F(find_test, every_kind_under_the_full_mask) {
    const int mask = platform::attr_directory | platform::attr_hidden | platform::attr_system;
    const auto found = find_all(dir, "*.*", mask);
    struct expected_entry {
        std::string name;
        int attributes;
    };
    using namespace platform;
    const std::vector<expected_entry> expected = {
        {".", attr_directory},
        {"..", attr_directory},
        {"-lead", 0},
        {".hdir", attr_directory | attr_hidden},
        {".hidden", attr_hidden},
        {"a b.ARJ", 0},
        {"b.txt", 0},
        {"ctl\x01name", 0},
        {"dangling", attr_system},
        {"dir", attr_directory},
        {"fifo", attr_system},
        {"flink", 0},
        {"link", attr_directory},
        {long_name, 0},
        {"loop", attr_system},
        {"read only", attr_read_only},
        {"rodir", attr_directory},
        {"\xc3\xa9t\xc3\xa9.txt", 0},
    };
    // The loop below indexes both lists together, so their lengths have to agree first.
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(found[i].name, expected[i].name) << i;
        EXPECT_EQ(found[i].attributes, expected[i].attributes) << found[i].name;
    }
}

// Names that share a long start, differ only after 16 more bytes, are
// shorter than the shared part or hold bytes above 0x7F still come in byte order.
TEST_F(scratch_test, names_sharing_a_long_start_in_byte_order) {
    // The shared start is 26 bytes long. In byte order "shared" and "shared-" come first, then the
    // runs of 15 and 16 zeros, the two ending in a and b, then those with 0x7F and 0x80 after
    // eight zeros, then "Z", and last the one with 0xC3.
    const std::string start = "shared-start-of-every-name";
    const std::vector<std::string> names = {start + "0000000000000000b",
                                            start + "0000000000000000a",
                                            start + "000000000000000",
                                            start + "\xc3\xa9",
                                            start + "Z",
                                            start + "0000000000000000",
                                            "shared",
                                            "shared-",
                                            start + "00000000\x80",
                                            start + "00000000\x7f"};
    for (const std::string& n : names)
        write_file(at(n), "");
    std::vector<std::string> expected = names;
    // std::string compares its characters as unsigned bytes, even where char is signed, so this
    // sort gives the very order the search promises.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names_of(find_all(dir, "*.*", 0)), expected);
}

// Names differing in more than the eight bytes a sort key holds, some equal
// in those eight, still come in byte order.
TEST_F(scratch_test, names_differing_in_many_bytes_in_byte_order) {
    std::vector<std::string> names;
    // A fixed seed makes the same names on every run, so a failure can be repeated.
    std::uint32_t seed = 7;
    for (int i = 0; i < 60; ++i) {
        std::string name;
        for (int c = 0; c < 12; ++c) {
            // The product wraps at 32 bits, and the digit comes from the upper half. The first
            // step from 7 gives 3429651764; shifted right by 16 that is 52332, so the first digit
            // is '2'.
            seed = seed * 1103515245u + 12345u;
            name.push_back(static_cast<char>('0' + (seed >> 16) % 10));
        }
        names.push_back(name);
        // The twin differs from its partner in the tenth character alone, so the two agree in
        // their first nine bytes and a comparison of eight cannot part them. 60 rounds give 120
        // names. They must all differ, or one file would stand for two expected entries.
        names.push_back(name.substr(0, 9) + "x" + name.substr(10));
    }
    for (const std::string& n : names)
        write_file(at(n), "");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names_of(find_all(dir, "*.*", 0)), names);
}

// The ranked search: "." and ".." first, then each group in byte order,
// however many of its first entries it put in order at the start.
TEST_F(scratch_test, ranked_search_orders_groups_from_its_first_entries_on) {
    using namespace platform;
    ::mkdir(at("sub").c_str(), 0755);
    ::mkdir(at("Alpha").c_str(), 0755);
    for (const char* name : {"b.ARJ", "z.txt", "a.ARJ", "skip.doc", "c.txt", "0.ARJ"})
        write_file(at(name), "");
    // The result is the group of an entry, lower groups first: directories, then archives, then
    // texts. A result of -1 keeps the entry out of the list, as happens to skip.doc.
    const auto rank = [](const find_entry& e) {
        if (e.attributes & attr_directory) return 0;
        if (wildcard_match("*.ARJ", e.name)) return 1;
        return wildcard_match("*.TXT", e.name) ? 2 : -1;
    };
    const std::vector<std::string> expected = {".",     "..",    "Alpha", "sub",  "0.ARJ",
                                               "a.ARJ", "b.ARJ", "c.txt", "z.txt"};
    // The list holds 9 entries, so the values cover no leading part at all, parts ending inside a
    // group, one short of the whole (8), exactly the whole (9) and more than there is (20).
    for (const std::size_t leading : {0u, 1u, 2u, 3u, 5u, 8u, 9u, 20u}) {
        directory_search search;
        ASSERT_TRUE(search.find_first_ranked(dir, attr_directory, rank, leading));
        // The search counts as ordered from the start only if the leading part covers the whole
        // list: with 8 of 9 it does not yet, with 9 it does.
        EXPECT_EQ(search.ordered(), leading >= expected.size()) << leading;
        // The count is complete at once, even while part of the order is still open.
        EXPECT_EQ(search.count(), expected.size());
        std::vector<std::string> names;
        // The successful search already stands on its first entry, so the loop reads before it
        // moves.
        do {
            names.push_back(search.entry().name);
            // Called in the middle of the walk, with two entries already read: the search must go
            // on with the third, neither repeating nor skipping one.
            if (names.size() == 2) search.finish_order(); // anywhere, no entry moves
        } while (search.find_next());
        EXPECT_EQ(names, expected) << "leading " << leading;
        EXPECT_TRUE(search.ordered());
    }
}

// The kinds-only search finds what the full one finds, under every mask,
// with the same kinds; only read-only and the size are left out. What keep
// drops is not listed.
TEST_F(find_test, kinds_only_agree_with_the_full_search) {
    using namespace platform;
    const auto take_all = [](const find_entry&) { return true; };
    for (const int mask : {0, attr_directory, attr_directory | attr_hidden | attr_system}) {
        const auto full = find_all(dir, "*.*", mask);
        directory_search search;
        std::vector<find_entry> kinds;
        // The same loop as in find_all, so that the two lists can be compared entry by entry.
        for (bool more = search.find_first_kinds(dir, mask, take_all); more;
             more = search.find_next())
            kinds.push_back(search.entry());
        ASSERT_EQ(names_of(kinds), names_of(full)) << "mask " << mask;
        for (std::size_t i = 0; i < full.size(); ++i) {
            // The read-only bit is masked out of the full result, because the kinds-only search
            // does not report it: "read only" has attr_read_only there and 0 here.
            EXPECT_EQ(kinds[i].attributes, full[i].attributes & ~attr_read_only)
                << kinds[i].name << " mask " << mask;
        }
    }
    directory_search search;
    // The mask has no hidden bit, so .hidden and .hdir stay out although their names hold a dot.
    // "dir", "link" and "-lead" pass the mask but are dropped by keep.
    ASSERT_TRUE(search.find_first_kinds(dir, attr_directory, [](const find_entry& e) {
        return e.name.find('.') != std::string::npos;
    }));
    std::vector<std::string> kept;
    do {
        kept.push_back(search.entry().name);
    } while (search.find_next());
    EXPECT_EQ(kept, (std::vector<std::string>{".", "..", "a b.ARJ", "b.txt", long_name,
                                              "\xc3\xa9t\xc3\xa9.txt"}));
}

// Permission bits give only a file the read-only bit; a directory without
// any write bit (/usr, a mounted medium) is a plain directory. Root's access
// rights do not matter: the bits are what count.
TEST_F(scratch_test, read_only_bit_from_the_write_permissions) {
    struct mode_case {
        const char* name;
        bool directory;
        mode_t mode;
        int attributes;
    };
    using namespace platform;
    // One write bit is enough to make a file writable, whoever it is for: 0464 gives it to the
    // group alone and 0446 to the others alone, and both files get 0.
    const mode_case cases[] = {
        {"d0555", true, 0555, attr_directory},
        {"d0500", true, 0500, attr_directory},
        {"d0755", true, 0755, attr_directory},
        {"d0200", true, 0200, attr_directory},
        {"f0444", false, 0444, attr_read_only},
        {"f0400", false, 0400, attr_read_only},
        {"f0000", false, 0000, attr_read_only},
        {"f0644", false, 0644, 0},
        {"f0464", false, 0464, 0},
        {"f0446", false, 0446, 0},
    };
    for (const mode_case& c : cases) {
        // Made with generous rights first, because a file of mode 0444 or 0000 could not be opened
        // for writing by an ordinary user.
        if (c.directory)
            ASSERT_EQ(::mkdir(at(c.name).c_str(), 0700), 0);
        else
            write_file(at(c.name), "");
        // chmod sets the mode exactly, while a mode given at creation is cut down by the umask.
        ASSERT_EQ(::chmod(at(c.name).c_str(), c.mode), 0);
    }
    const auto found = find_all(dir, "*.*", attr_directory);
    for (const mode_case& c : cases) {
        // Looked up by name, since the search returns byte order and the table has an order of its
        // own.
        const auto e = std::find_if(found.begin(), found.end(),
                                    [&](const find_entry& f) { return f.name == c.name; });
        ASSERT_NE(e, found.end()) << c.name;
        EXPECT_EQ(e->attributes, c.attributes) << c.name;
    }
    // Gives the owner full access again before the tear-down: an ordinary user could not list a
    // directory of mode 0200.
    for (const mode_case& c : cases)
        ::chmod(at(c.name).c_str(), c.directory ? 0700 : 0600);
}

TEST_F(find_test, masks_and_patterns) {
    EXPECT_EQ(names_of(find_all(dir, "*.ARJ", 0)),
              (std::vector<std::string>{"a b.ARJ", long_name}));
    // Each bit of the mask admits one kind. An entry with two kinds needs both bits, so .hdir,
    // hidden and a directory, is missing here and from the hidden-only list below.
    EXPECT_EQ(names_of(find_all(dir, "*.*", platform::attr_directory)),
              (std::vector<std::string>{".", "..", "-lead", "a b.ARJ", "b.txt", "ctl\x01name",
                                        "dir", "flink", "link", long_name, "read only", "rodir",
                                        "\xc3\xa9t\xc3\xa9.txt"}));
    EXPECT_EQ(names_of(find_all(dir, "*.*", platform::attr_hidden)),
              (std::vector<std::string>{"-lead", ".hidden", "a b.ARJ", "b.txt", "ctl\x01name",
                                        "flink", long_name, "read only", "\xc3\xa9t\xc3\xa9.txt"}));
    platform::directory_search search;
    EXPECT_FALSE(search.find_first(dir, "*.ZOO", platform::attr_directory));
    // After a search that found nothing, asking for more is allowed and again gives false.
    EXPECT_FALSE(search.find_next());
}

TEST_F(find_test, current_directory_when_empty) {
    const std::string before = platform::current_directory();
    ASSERT_TRUE(platform::change_directory(dir));
    // An empty directory name means the current directory. The pattern matches without regard to
    // case, but the entry keeps the name as it is on disk.
    EXPECT_EQ(names_of(find_all("", "B.TXT", 0)), std::vector<std::string>{"b.txt"});
    ASSERT_TRUE(platform::change_directory(before));
}

// The root has no parent to go up to, so even a mask with directories must not list "." or "..".
TEST(find, root_has_no_dot_entries) {
    const auto found = find_all("/", "*.*", platform::attr_directory | platform::attr_hidden);
    ASSERT_FALSE(found.empty());
    for (const auto& e : found)
        EXPECT_TRUE(e.name != "." && e.name != "..") << e.name;
}

TEST_F(scratch_test, unreadable_directory_finds_nothing) {
    write_file(at("file"), "");
    platform::directory_search search;
    // A path that is a file and one that is missing both end as a search without entries. Neither
    // may leave a critical error behind, for that record is meant for failing devices.
    EXPECT_FALSE(search.find_first(at("file"), "*.*", platform::attr_directory));
    EXPECT_FALSE(search.find_first(at("missing"), "*.*", platform::attr_directory));
    EXPECT_FALSE(platform::take_critical_error().occurred) << "not a device failure";
}

// ---- binary files -----------------------------------------------------------

TEST_F(scratch_test, binary_file_reads_and_seeks) {
    // The pattern repeats after 251 bytes, a prime, so a read at an offset wrong by a power of two
    // gives other bytes. A slip of 4096, for example, moves the pattern by 80.
    std::string bytes(300000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 % 251);
    write_file(at("data"), bytes);
    platform::binary_file f;
    ASSERT_TRUE(f.open_read(at("data")));
    EXPECT_EQ(f.size(), bytes.size());
    char small[10];
    ASSERT_EQ(f.read(small, 10), 10u);
    EXPECT_EQ(std::string(small, 10), bytes.substr(0, 10));
    ASSERT_TRUE(f.seek(200000));
    EXPECT_EQ(f.tell(), 200000u);
    ASSERT_EQ(f.read(small, 10), 10u);
    EXPECT_EQ(std::string(small, 10), bytes.substr(200000, 10));
    // Goes back to near the start and asks for 150000 bytes in one call, so a large read has to
    // come back whole and from the right place.
    ASSERT_TRUE(f.seek(5));
    std::string big(150000, '\0');
    ASSERT_EQ(f.read(big.data(), big.size()), big.size());
    EXPECT_EQ(big, bytes.substr(5, 150000));
    // Three bytes before the end, a request for 10 gives 3, and the position stops at the size,
    // 300000.
    ASSERT_TRUE(f.seek(bytes.size() - 3));
    EXPECT_EQ(f.read(small, 10), 3u);
    EXPECT_EQ(f.tell(), bytes.size());
    // Seeking past the end is allowed. The read there gives 0 bytes, which is the end of the file
    // and not a failure.
    ASSERT_TRUE(f.seek(bytes.size() + 100));
    EXPECT_EQ(f.read(small, 10), 0u);
    EXPECT_FALSE(f.failed());
    f.close();
    EXPECT_FALSE(f.is_open());
    EXPECT_FALSE(f.open_read(at("missing")));
}

TEST(binary_file, device_error_is_critical) {
    // Drops a record that earlier work in this process may have left, so that the one taken below
    // comes from this read.
    platform::take_critical_error();
    platform::binary_file f;
    if (!f.open_read("/proc/self/mem")) GTEST_SKIP() << "no /proc";
    char byte;
    // The count alone looks like the end of a file; failed() is what tells a device error from it.
    EXPECT_EQ(f.read(&byte, 1), 0u) << "page 0 is never mapped";
    EXPECT_TRUE(f.failed());
    const auto record = platform::take_critical_error();
    EXPECT_TRUE(record.occurred);
    EXPECT_EQ(record.device_error, EIO);
}

// ---- whole files ------------------------------------------------------------

TEST_F(scratch_test, read_whole_file_with_limit) {
    write_file(at("f"), "0123456789");
    std::string out;
    ASSERT_TRUE(platform::read_whole_file(at("f"), out, 100));
    EXPECT_EQ(out, "0123456789");
    // A file longer than the limit is cut to it and still counts as read. The old contents of out
    // are replaced, not added to.
    ASSERT_TRUE(platform::read_whole_file(at("f"), out, 4));
    EXPECT_EQ(out, "0123");
    EXPECT_FALSE(platform::read_whole_file(at("missing"), out, 4));
}

// The names in a directory other than subdirectories, hidden and system ones included, so that a
// temporary file left beside a replaced one shows up.
std::vector<std::string> directory_names(const std::string& directory) {
    return names_of(find_all(directory, "*.*", platform::attr_hidden | platform::attr_system));
}

TEST_F(scratch_test, replace_file_writes_beside_and_keeps_mode) {
    write_file(at("cfg"), "old");
    ::chmod(at("cfg").c_str(), 0640);
    ASSERT_TRUE(platform::replace_file(at("cfg"), "new bytes"));
    EXPECT_EQ(read_file(at("cfg")), "new bytes");
    struct stat st;
    ASSERT_EQ(::stat(at("cfg").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(directory_names(dir), std::vector<std::string>{"cfg"});

    // Through a link: the target is replaced, the link stays.
    ASSERT_EQ(::symlink("cfg", at("link").c_str()), 0);
    ASSERT_TRUE(platform::replace_file(at("link"), "via link"));
    EXPECT_EQ(read_file(at("cfg")), "via link");
    // lstat looks at the link itself; stat would follow it to cfg and could not tell whether the
    // link survived.
    ASSERT_EQ(::lstat(at("link").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// The copy an archive is changed in: a new name only, the mode kept; then
// renamed over the original, through a link at its target.
TEST_F(scratch_test, copy_to_a_new_file_and_rename_over_keep_mode_and_link) {
    write_file(at("t.arj"), "archive bytes");
    ::chmod(at("t.arj").c_str(), 0640);
    ASSERT_TRUE(platform::copy_to_new_file(at("t.arj"), at("copy")));
    EXPECT_EQ(read_file(at("copy")), "archive bytes");
    struct stat st;
    ASSERT_EQ(::stat(at("copy").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    write_file(at("taken"), "mine");
    // A name that is taken makes the copy fail, and the file there keeps its bytes.
    EXPECT_FALSE(platform::copy_to_new_file(at("t.arj"), at("taken")));
    EXPECT_EQ(read_file(at("taken")), "mine");
    // A missing source must not leave an empty target behind.
    EXPECT_FALSE(platform::copy_to_new_file(at("missing"), at("new")));
    EXPECT_FALSE(platform::file_exists(at("new")));

    ASSERT_EQ(::symlink("t.arj", at("link").c_str()), 0);
    write_file(at("copy"), "changed");
    // A plain rename onto the link would put the file in the link's place. Here the target t.arj
    // has to get the new bytes, and the name "copy" is gone afterwards.
    ASSERT_TRUE(platform::rename_over(at("copy"), at("link")));
    EXPECT_EQ(read_file(at("t.arj")), "changed");
    ASSERT_EQ(::lstat(at("link").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_FALSE(platform::file_exists(at("copy")));
}

// Runs f in a child process and gives its exit code.
template <typename F> int in_child(F f) {
    const pid_t pid = ::fork();
    // _exit ends the child without the parent's exit handlers or a second flush of its buffered
    // output. Checks made in the child would not reach the parent's report, so f tells its outcome
    // by its result.
    if (pid == 0) ::_exit(f());
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal gives 100 plus its number, SIGALRM (14) for example 114, which
    // cannot be taken for one of the small codes the tests return.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST_F(scratch_test, failed_replace_leaves_the_old_file_whole) {
    const std::string old_text(100, 'o');
    write_file(at("cfg"), old_text);
    // A write that runs out of room (the file size limit stands in for a full disk).
    const int code = in_child([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        // 50 bytes is less than both the 1000 new bytes and the 100 old ones, so writing into the
        // old file itself would show as damage.
        const rlimit limit{50, 50};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        return platform::replace_file(at("cfg"), std::string(1000, 'n')) ? 1 : 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(read_file(at("cfg")), old_text);
    EXPECT_EQ(directory_names(dir), std::vector<std::string>{"cfg"}) << "partial file removed";

    // A directory where no new file may be made.
    if (::geteuid() == 0) {
        ::chmod(dir.c_str(), 0755);
        // Permission bits do not stop root, so the child gives up its rights first, which it could
        // not take back. Mode 0755 lets the other user look into the directory but not make a file
        // there. Code 2 means the change of user failed.
        EXPECT_EQ(in_child([&] {
                      if (::setuid(65534) != 0) return 2;
                      return platform::replace_file(at("cfg"), "new") ? 1 : 0;
                  }),
                  0);
    } else {
        ::chmod(dir.c_str(), 0555);
        EXPECT_FALSE(platform::replace_file(at("cfg"), "new"));
        ::chmod(dir.c_str(), 0700);
    }
    EXPECT_EQ(read_file(at("cfg")), old_text);

    // A parent that is a file.
    EXPECT_FALSE(platform::replace_file(at("cfg/inner"), "new"));
    EXPECT_EQ(directory_names(dir), std::vector<std::string>{"cfg"});

    // A full device: the write fails and the device node stays a device.
    EXPECT_FALSE(platform::replace_file("/dev/full", "new"));
    struct stat st;
    ASSERT_EQ(::stat("/dev/full", &st), 0);
    // Renaming a new file over the name would have turned the device into a regular file.
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_F(scratch_test, append_line_ends_lines_with_lf) {
    ASSERT_TRUE(platform::append_line(at("list"), "/work/a b.txt"));
    ASSERT_TRUE(platform::append_line(at("list"), "/work/\xc3\xa9"));
    EXPECT_EQ(read_file(at("list")), "/work/a b.txt\n/work/\xc3\xa9\n");
    struct stat st;
    ASSERT_EQ(::stat(at("list").c_str(), &st), 0);
    // A list file made by the first append is readable and writable by its owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(platform::append_line(at("list/x"), "y"));
    EXPECT_FALSE(platform::append_line("/dev/full", "y"));
}

// ---- the private temporary directory ---------------------------------------
// Every temporary-name call runs in a child, so each one starts unprepared.

std::string private_dir(const std::string& tmpdir) {
    // The expected place, worked out apart from the code under test: with user id 1000 and TMPDIR
    // /x it is /x/kv1000. The numbered slots lie below it.
    return tmpdir + "/kv" + std::to_string(::getuid());
}

// A child that takes a slot, reports its name through a pipe and holds the
// slot until the parent closes the other pipe.
struct slot_holder {
    pid_t pid = -1;
    int name_fd = -1, release_fd = -1;
    std::string name;

    // Returns once the child has sent its whole name, so the slot is already held when the next
    // line of a test runs. The child changes TMPDIR for itself alone.
    explicit slot_holder(const std::string& tmpdir) {
        int to_parent[2], to_child[2];
        if (::pipe(to_parent) != 0 || ::pipe(to_child) != 0) std::abort();
        pid = ::fork();
        if (pid == 0) {
            ::close(to_parent[0]);
            ::close(to_child[1]);
            ::setenv("TMPDIR", tmpdir.c_str(), 1);
            const std::string path = platform::temp_name("KVADD.$$$");
            if (::write(to_parent[1], path.data(), path.size()) < 0) ::_exit(3);
            ::close(to_parent[1]);
            char byte;
            // Nothing is ever written to this pipe. The read waits until the write end is closed,
            // then gives 0, and the child ends and lets go of its slot.
            while (::read(to_child[0], &byte, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(to_parent[1]);
        ::close(to_child[0]);
        release_fd = to_child[1];
        char buffer[4096];
        ssize_t got;
        // Reads until the child closes its end. The parent's own copy of that end was closed
        // above, or this loop would never see the end of the pipe.
        while ((got = ::read(to_parent[0], buffer, sizeof buffer)) > 0)
            name.append(buffer, static_cast<std::size_t>(got));
        ::close(to_parent[0]);
    }
    // Closes the pipe and waits for the child, so the slot is free again on return. A second call
    // does nothing, which lets the destructor follow an explicit release. A child forked later
    // inherits this write end and keeps the pipe open, so holders have to be released latest
    // first.
    void release() {
        if (release_fd < 0) return;
        ::close(release_fd);
        release_fd = -1;
        ::waitpid(pid, nullptr, 0);
    }
    ~slot_holder() { release(); }
};

TEST_F(scratch_test, instances_take_separate_slots) {
    const std::string base = private_dir(dir);
    slot_holder first(dir);
    EXPECT_EQ(first.name, base + "/0/KVADD.$$$");
    {
        // Slot 0 is held, so the second instance gets slot 1. The block ends it before first is
        // released below.
        slot_holder second(dir);
        EXPECT_EQ(second.name, base + "/1/KVADD.$$$");
    }
    struct stat st;
    ASSERT_EQ(::lstat(base.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    ASSERT_EQ(::lstat((base + "/0").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);

    // A leftover of an ended run is seen by the next one in the same slot.
    write_file(base + "/0/KVADD.$$$", "left over\n");
    first.release();
    // The lowest free slot is taken, so the next run lands in slot 0 again, and asking for a name
    // does not empty the directory.
    slot_holder next(dir);
    EXPECT_EQ(next.name, base + "/0/KVADD.$$$");
    EXPECT_EQ(read_file(next.name), "left over\n");
}

// The start skips its clean-up only in a slot whose directory it made: taken
// again while held, or after the run that held it ended, a slot is not new.
TEST_F(scratch_test, only_a_slot_made_now_is_new) {
    // Codes: 0 for a slot made now, 3 for one that was there, 1 if none could be prepared, 2 if a
    // second call in the same process fails or still calls the slot new.
    const auto take = [&] {
        ::setenv("TMPDIR", dir.c_str(), 1);
        if (!platform::prepare_temp_dir()) return 1;
        const bool made_now = platform::temp_slot_is_new();
        if (!platform::prepare_temp_dir() || platform::temp_slot_is_new()) return 2;
        return made_now ? 0 : 3;
    };
    EXPECT_EQ(in_child(take), 0);
    // The first child has ended and freed slot 0, but its directory stays, so this run takes the
    // same slot and finds it not new.
    EXPECT_EQ(in_child(take), 3);
    write_file(private_dir(dir) + "/0/KVADD.$$$", "left over\n");
    EXPECT_EQ(in_child(take), 3);
}

TEST_F(scratch_test, private_dir_that_is_a_link_is_refused) {
    ::mkdir(at("elsewhere").c_str(), 0700);
    ASSERT_EQ(::symlink("elsewhere", private_dir(dir).c_str()), 0);
    // Both ways in must refuse the link: preparing gives false and a name comes back empty. Codes
    // 1 and 2 tell which of them did not.
    EXPECT_EQ(in_child([&] {
                  ::setenv("TMPDIR", dir.c_str(), 1);
                  if (platform::prepare_temp_dir()) return 1;
                  return platform::temp_name("KVADD.$$$").empty() ? 0 : 2;
              }),
              0);
    EXPECT_TRUE(directory_names(at("elsewhere")).empty());
}

TEST_F(scratch_test, private_dir_of_someone_else_is_refused) {
    // Only root may give the directory to another user, so the test is skipped for anyone else.
    if (::geteuid() != 0) GTEST_SKIP() << "needs a second owner";
    ::mkdir(private_dir(dir).c_str(), 0700);
    ASSERT_EQ(::chown(private_dir(dir).c_str(), 65534, 65534), 0);
    EXPECT_EQ(in_child([&] {
                  ::setenv("TMPDIR", dir.c_str(), 1);
                  return platform::prepare_temp_dir() ? 1 : 0;
              }),
              0);
}

// A private directory removed while the program runs is not followed to
// whatever takes its place: the names fail (so no list is completed somewhere
// else) until prepare_temp_dir takes a fresh slot.
TEST_F(scratch_test, private_dir_removed_while_running_is_not_followed) {
    const std::string base = private_dir(dir);
    ::mkdir(at("elsewhere").c_str(), 0700);
    ::mkdir(at("elsewhere/0").c_str(), 0700);
    // The steps run in one child, since the program's memory of its slot is what is tested. Each
    // return code from 1 to 11 names the step that went wrong.
    EXPECT_EQ(in_child([&] {
                  ::setenv("TMPDIR", dir.c_str(), 1);
                  if (platform::temp_name("KVADD.$$$") != base + "/0/KVADD.$$$") return 1;
                  if (std::system(("rm -rf '" + base + "'").c_str()) != 0) return 2;
                  if (!platform::temp_name("KVADD.$$$").empty()) return 3;
                  // Made again by someone else, here a link to another place.
                  if (::symlink("elsewhere", base.c_str()) != 0) return 4;
                  // The link leads to a directory that has a "0" in it, so a path built without a
                  // check would work and end up there. The name must be empty, and append_line
                  // must fail on an empty name.
                  const std::string name = platform::temp_name("KVADD.$$$");
                  if (!name.empty() || platform::append_line(name, "x")) return 5;
                  if (platform::prepare_temp_dir()) return 6;
                  // Made again as a directory of ours: a fresh slot is taken.
                  if (::unlink(base.c_str()) != 0 || ::mkdir(base.c_str(), 0700) != 0) return 7;
                  // Directories with the right names, owner and mode are still not the slot this
                  // process took, so names go on failing until prepare_temp_dir is called.
                  if (::mkdir((base + "/0").c_str(), 0700) != 0) return 8;
                  if (!platform::temp_name("KVADD.$$$").empty()) return 9;
                  if (!platform::prepare_temp_dir()) return 10;
                  return platform::temp_name("KVADD.$$$") == base + "/0/KVADD.$$$" ? 0 : 11;
              }),
              0);
    EXPECT_TRUE(directory_names(at("elsewhere/0")).empty());
}

TEST_F(scratch_test, private_dir_mode_is_narrowed) {
    ::mkdir(private_dir(dir).c_str(), 0777);
    ::chmod(private_dir(dir).c_str(), 0777);
    EXPECT_EQ(in_child([&] {
                  ::setenv("TMPDIR", (dir + "//").c_str(), 1);
                  // The slashes at the end of TMPDIR must not show up in the name.
                  return platform::temp_name("KVXSPAWN") == private_dir(dir) + "/0/KVXSPAWN" ? 0
                                                                                             : 1;
              }),
              0);
    struct stat st;
    ASSERT_EQ(::lstat(private_dir(dir).c_str(), &st), 0);
    // The directory was set to 0777 above by chmod, past any umask; using it has to bring it down
    // to its owner alone.
    EXPECT_EQ(st.st_mode & 07777, 0700u);
}

TEST_F(scratch_test, a_fifo_without_a_writer_opens_at_once) {
    ASSERT_EQ(::mkfifo(at("fifo.arj").c_str(), 0600), 0);
    const int code = in_child([&] {
        ::alarm(5); // a wait in open would end the child by its signal
        platform::binary_file f;
        if (!f.open_read(at("fifo.arj"))) return 2;
        char byte;
        // With no writer a fifo has nothing to give: its size is 0 and a read ends at once, as at
        // the end of a file.
        if (f.size() != 0 || f.read(&byte, 1) != 0) return 3;
        std::string text;
        return platform::read_whole_file(at("fifo.arj"), text, 100) && text.empty() ? 0 : 4;
    });
    EXPECT_EQ(code, 0);
}

} // namespace

namespace {

TEST_F(scratch_test, same_file_by_identity_and_by_path) {
    // Both files hold the same byte, so a comparison by contents would wrongly call a.arj and
    // b.arj the same.
    write_file(at("a.arj"), "x");
    write_file(at("b.arj"), "x");
    ASSERT_EQ(::link(at("a.arj").c_str(), at("hard.arj").c_str()), 0);
    ASSERT_EQ(::symlink(at("a.arj").c_str(), at("soft.arj").c_str()), 0);
    // The directory has to exist, since the system resolves "sub/.." by going through it.
    ASSERT_EQ(::mkdir(at("sub").c_str(), 0755), 0);
    struct same_case {
        std::string a, b;
        bool same;
    };
    // Existing files are the same if they are one file on disk, by whatever name or link. For
    // names that do not exist yet the resolved paths have to decide.
    const same_case cases[] = {
        {at("a.arj"), at("a.arj"), true},
        {at("a.arj"), dir + "/./a.arj", true},
        {at("a.arj"), dir + "/sub/../a.arj", true},
        {at("a.arj"), at("hard.arj"), true},
        {at("a.arj"), at("soft.arj"), true},
        {at("a.arj"), at("b.arj"), false},
        {at("new.txt"), dir + "/sub/../new.txt", true}, // neither exists yet
        {at("new.txt"), at("a.arj"), false},
        {at("new.txt"), at("other.txt"), false},
    };
    for (const same_case& c : cases)
        EXPECT_EQ(platform::same_file(c.a, c.b), c.same) << c.a << " / " << c.b;
}

} // namespace

namespace {

// Two names of one path share the lock; it is given back with its file.
TEST_F(scratch_test, path_lock_is_held_by_one_at_a_time) {
    ASSERT_EQ(::mkdir(at("sub").c_str(), 0755), 0);
    // The user's directory of this test alone, so that no other test's lock is seen.
    const char* was = std::getenv("TMPDIR");
    // Copied, because setenv may make the text that getenv pointed to invalid.
    const std::string saved = was != nullptr ? was : "";
    ::setenv("TMPDIR", at("tmp").c_str(), 1);
    ASSERT_EQ(::mkdir(at("tmp").c_str(), 0700), 0);
    // None of the locked files exists: the lock is on the path, and "sub/../new.arj" has to come
    // out as the same one.
    platform::path_lock first(at("new.arj"));
    platform::path_lock second(dir + "/sub/../new.arj");
    platform::path_lock other(at("other.arj"));
    ASSERT_EQ(first.try_take(), platform::lock_result::taken);
    EXPECT_EQ(first.try_take(), platform::lock_result::taken); // already held
    EXPECT_EQ(second.try_take(), platform::lock_result::busy);
    EXPECT_EQ(other.try_take(), platform::lock_result::taken);
    // One release is enough although try_take was called twice: taking a lock already held does
    // not count up.
    first.release();
    EXPECT_EQ(second.try_take(), platform::lock_result::taken);
    second.release();
    other.release();
    std::vector<std::string> left;
    // Looks for left lock files while TMPDIR still points at the test's own directory, so it has
    // to run before the old value is put back.
    for (const std::string& name : platform::files_in_tree(platform::user_temp_dir()))
        if (name.rfind("lock-", 0) == 0) left.push_back(name);
    EXPECT_TRUE(left.empty()) << left.size() << " lock files left";
    // A variable that was not set is removed again, since an empty TMPDIR is not the same as none.
    if (was != nullptr)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

} // namespace
