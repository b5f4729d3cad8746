// The program lookup against a scratch PATH: the DOS name in any case along
// PATH, then its Linux stand-ins; never the current directory, never a
// lower-case stem.
#include "platform/programs/process.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using words = std::vector<std::string>;

// One file a case puts in place before the lookup. make() joins where to the scratch root as a
// directory name, so it has to be one of the three directories SetUp creates.
struct program_file {
    const char* where; // "a", "b" (both on PATH) or "cwd"
    const char* name;
    bool executable = true;
};

// One row of the lookup table. expected is relative to the scratch root, and expected_words holds
// what follows the program in the variable: "ed2 -u NONE" gives "a/ed2" with the words "-u" and
// "NONE". A row expecting nullptr never has its words compared.
struct lookup_case {
    const char* what;
    std::vector<program_file> files;
    // clear() and TearDown unset just these three names, so any other variable set here would leak
    // into the rows that follow.
    std::vector<std::pair<const char*, const char*>> variables; // VISUAL, EDITOR, PAGER
    const char* name;
    const char* expected; // "a/x", "cwd/x", or nullptr: not found
    words expected_words;
};

// The lookup depends on the working directory and the environment, which belong to the whole
// process. SetUp saves and replaces them, and TearDown puts them back, so these tests cannot share
// a process with tests running in parallel.
class program_lookup : public ::testing::Test {
  protected:
    void SetUp() override {
        // With a null buffer getcwd allocates the string itself, so the fixture owns it and
        // TearDown frees it. It must be read before the chdir below.
        saved_dir = ::getcwd(nullptr, 0);
        // The value is copied because a later setenv may invalidate the pointer getenv returned.
        saved_path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
        for (const char* d : {"a", "b", "cwd"})
            ::mkdir(root.at(d).c_str(), 0755);
        // A relative name such as "./vis" is resolved from here. If the change fails, the
        // assertion keeps the test body from running in the wrong directory.
        ASSERT_EQ(::chdir(root.at("cwd").c_str()), 0);
        // Empty, "." and relative elements all name the current directory.
        ::setenv("PATH", (":.:cwd:" + root.at("a") + ":" + root.at("b") + ":").c_str(), 1);
    }
    // The fixture's members are destroyed after this, so the process has already left the scratch
    // tree when root goes.
    void TearDown() override {
        if (saved_dir != nullptr) {
            [[maybe_unused]] const int r = ::chdir(saved_dir);
            std::free(saved_dir);
        }
        ::setenv("PATH", saved_path.c_str(), 1);
        for (const char* v : {"VISUAL", "EDITOR", "PAGER"})
            ::unsetenv(v);
    }
    // The temporary stream is closed at the end of its statement, so the file exists when chmod
    // runs. Mode 0644 gives a file that is present but cannot be executed.
    void make(const program_file& f) {
        const std::string path = root.at(f.where) + "/" + f.name;
        std::ofstream(path) << "#!/bin/sh\n";
        ::chmod(path.c_str(), f.executable ? 0755 : 0644);
    }
    // Empties the three directories but keeps them, since PATH and the working directory still
    // point there.
    void clear() {
        for (const char* d : {"a", "b", "cwd"})
            for (const auto& entry : std::filesystem::directory_iterator(root.at(d)))
                std::filesystem::remove(entry.path());
        for (const char* v : {"VISUAL", "EDITOR", "PAGER"})
            ::unsetenv(v);
    }

    kv_test::scratch_dir root{"kvlookup"};
    char* saved_dir = nullptr;
    std::string saved_path;
};

// Decoys are mostly placed in "a", which PATH reaches before "b", so that order alone would give
// the wrong answer. EDIT.COM in "b", for instance, must win over the VISUAL program in "a".
TEST_F(program_lookup, dos_name_then_stand_ins_along_path_alone) {
    const lookup_case cases[] = {
        {"mailcap's edit is no editor",
         {{"a", "edit"}, {"b", "vis"}},
         {{"VISUAL", "vis"}},
         "EDIT.COM",
         "b/vis",
         {}},
        {"a user's EDIT.COM wins over VISUAL",
         {{"b", "EDIT.COM"}, {"a", "vis"}},
         {{"VISUAL", "vis"}},
         "EDIT.COM",
         "b/EDIT.COM",
         {}},
        {"the DOS name in another case",
         {{"b", "edit.com"}, {"a", "vis"}},
         {{"VISUAL", "vis"}},
         "EDIT.COM",
         "b/edit.com",
         {}},
        {"a DOS name that is no program is passed over",
         {{"a", "EDIT.COM", false}, {"b", "vis"}},
         {{"VISUAL", "vis"}},
         "EDIT.COM",
         "b/vis",
         {}},
        {"EDITOR with words of its own",
         {{"a", "ed2"}},
         {{"EDITOR", "ed2 -u NONE"}},
         "EDIT.COM",
         "a/ed2",
         {"-u", "NONE"}},
        {"VISUAL before EDITOR",
         {{"a", "ed2"}, {"a", "vis"}},
         {{"EDITOR", "ed2"}, {"VISUAL", "vis"}},
         "EDIT.COM",
         "a/vis",
         {}},
        {"a VISUAL not found gives EDITOR",
         {{"a", "ed2"}},
         {{"VISUAL", "missing"}, {"EDITOR", "ed2"}},
         "EDIT.COM",
         "a/ed2",
         {}},
        {"a VISUAL with a path",
         {{"cwd", "vis"}, {"a", "sensible-editor"}},
         {{"VISUAL", "./vis"}},
         "EDIT.COM",
         "cwd/vis",
         {}},
        {"sensible-editor last",
         {{"a", "edit"}, {"b", "sensible-editor"}},
         {},
         "EDIT.COM",
         "b/sensible-editor",
         {}},
        {"no editor at all", {{"a", "edit"}, {"cwd", "EDIT.COM"}}, {}, "EDIT.COM", nullptr, {}},
        {"the pager, never list", {{"a", "list"}, {"b", "less"}}, {}, "LIST.COM", "b/less", {}},
        {"PAGER with a switch",
         {{"a", "less"}, {"b", "sensible-pager"}},
         {{"PAGER", "less -R"}},
         "LIST.COM",
         "a/less",
         {"-R"}},
        {"sensible-pager before less",
         {{"a", "less"}, {"b", "sensible-pager"}},
         {},
         "LIST.COM",
         "b/sensible-pager",
         {}},
        {"clamscan, never scan",
         {{"a", "scan"}, {"b", "clamscan"}},
         {},
         "SCAN.EXE",
         "b/clamscan",
         {}},
        {"rearj", {{"b", "rearj"}}, {}, "REARJ.EXE", "b/rearj", {}},
        {"arj along PATH, not from the current directory",
         {{"cwd", "arj"}, {"b", "arj"}},
         {},
         "ARJ.EXE",
         "b/arj",
         {}},
        {"an arj only in the current directory is not found",
         {{"cwd", "arj"}, {"cwd", "ARJ.EXE"}},
         {},
         "ARJ.EXE",
         nullptr,
         {}},
        {"a user's ARJ.EXE", {{"a", "arj"}, {"b", "ARJ.EXE"}}, {}, "ARJ.EXE", "b/ARJ.EXE", {}},
        {"a name the user set stands as it is",
         {{"a", "edit"}, {"b", "vim"}},
         {{"VISUAL", "nano"}},
         "vim",
         "b/vim",
         {}},
        {"a stem the user set is not a DOS name",
         {{"a", "edit"}, {"b", "vis"}},
         {{"VISUAL", "vis"}},
         "edit",
         "a/edit",
         {}},
        {"a path the user typed", {{"cwd", "tool"}}, {}, "./tool", "cwd/tool", {}},
        {"drive C: is the one drive", {{"a", "EDIT.COM"}}, {}, "C:EDIT.COM", "a/EDIT.COM", {}},
        {"another drive names nothing", {{"a", "ARJ.EXE"}}, {}, "D:ARJ.EXE", nullptr, {}},
    };
    for (const lookup_case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing before each row, not after it, means a row starts clean however the last one
        // ended, including through the continue below.
        clear();
        for (const program_file& f : c.files)
            make(f);
        for (const auto& [variable, value] : c.variables)
            ::setenv(variable, value, 1);
        const std::optional<platform::program_found> found = platform::locate_program(c.name);
        if (c.expected == nullptr) {
            EXPECT_FALSE(found) << found->path;
            continue;
        }
        // An empty result must not be dereferenced, so a program not found ends the whole table
        // here and the later rows do not run.
        ASSERT_TRUE(found);
        // The full path is compared, so even "./tool" has to come back as an absolute path under
        // the scratch root.
        EXPECT_EQ(found->path, root.path() + "/" + c.expected);
        EXPECT_EQ(found->words, c.expected_words);
    }
}

} // namespace
