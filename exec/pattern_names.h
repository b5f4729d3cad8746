// arj compares the last part of each file it adds, read as a pattern, with the
// archive's entries: "a?.txt" replaces "ab.txt", and "p[1].txt" never meets
// its own entry, so every add stores it once more. Such an add goes through a
// new archive of its own, where there is nothing to meet, and is joined on
// after the entries it replaces are deleted by their exact names. This holds
// what that route decides from the words and the headers.
#pragma once
#include "archive/entry_records.h"

#include <string>
#include <vector>

enum class adding_kind {
    every_file, // a, m: each file found
    update,     // u, -u: new files and those newer than their entry
    freshen,    // f, -f: only those newer than their entry
    new_only    // -n: only files without an entry
};

struct adding_mode {
    adding_kind kind = adding_kind::every_file;
    bool deletes = false;         // m, -d: arj deletes each file it stored
    bool volumes = false;         // -v: the new archive would be a set
    bool self_extracting = false; // -je: the new archive would be a program
    bool unknown_variant = false; // -u1 and the like: not weighed here
    bool recursion = false;       // -r: names reach into subdirectories
    std::string garble;           // the -g word, for the delete
};

// command: a, f, m or u; switch_words: ARJ_SW's words (when they count) and
// then the command's own, in order; the last of a kind wins, "--" ends them.
adding_mode read_adding_mode(const std::string& command,
                             const std::vector<std::string>& switch_words);

// Whether the route can keep what the command means: a new archive that is
// a set or a program cannot be joined on, and a command that deletes what it
// stored must store each file it deletes, so it cannot also leave some out.
bool join_route_keeps_meaning(const adding_mode& mode);

// What follows the last "/" of a path; the whole path without one.
std::string last_part(const std::string& path);

// Whether the last part of a path holds a character arj reads as a pattern.
bool last_part_is_pattern(const std::string& path);

// Whether arj, adding the file found as path, may take an entry other than
// its own for it, or miss its own: a pattern of the last part meeting
// another entry's last part, or a class ("[") that does not meet itself.
bool may_meet_other_entry(const std::string& path, const std::vector<entry_record>& entries);

// Of the entries arj stored in the new archive, those the command stores in
// the archive, by the rule of its kind, against the newest entry of the same
// name before.
std::vector<entry_record> entries_to_store(const std::vector<entry_record>& fresh,
                                           const std::vector<entry_record>& before,
                                           adding_kind kind);

// The archive as it must read after the entries named as stored ones are
// deleted and the stored ones joined on: the others in their order, then
// the stored ones.
std::vector<entry_record> records_after_join(const std::vector<entry_record>& before,
                                             const std::vector<entry_record>& stored);
