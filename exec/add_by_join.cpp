// The add through a new archive, for files whose names arj reads as patterns.
#include "exec/add_by_join.h"

#include "archive/entry_records.h"
#include "exec/adding_lock.h"
#include "exec/arj_words.h"
#include "exec/echo_line.h"
#include "exec/kept_edits.h"
#include "exec/list_match.h"
#include "exec/password_mask.h"
#include "exec/pattern_names.h"
#include "exec/runners.h"
#include "exec/work_dir.h"
#include "platform/console/console.h"
#include "platform/files/file_identity.h"
#include "platform/files/file_moves.h"
#include "platform/files/file_writes.h"
#include "platform/files/files.h"
#include "platform/programs/dos_names.h"
#include "platform/programs/environment.h"
#include "select/selection_list.h"
#include "state/temp_names.h"
#include "ui/fatal_error.h"

#include <optional>
#include <set>
#include <vector>

namespace {

constexpr const char* pattern_refused = "Files: ARJ takes this name for a pattern: ";
constexpr const char* namesake_refused = "Files: Named as the archive: ";

// The names with each list file's lines in its place.
std::vector<std::string> names_of(const arj_words& words) {
    std::vector<std::string> names;
    for (const std::string& word : words.names) {
        if (word.size() > 1 && word[0] == '!') {
            for (const std::string& line : list_file_lines(word.substr(1)))
                if (!line.empty()) names.push_back(line);
        } else {
            names.push_back(word);
        }
    }
    return names;
}

std::string joined_path(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    return directory.back() == '/' ? directory + name : directory + "/" + name;
}

struct reached_files {
    std::vector<std::string> pattern_named; // a pattern in their last part
    std::string namesake;                   // another file named as the archive
};

// The files the names may reach: every one in each directory a name starts
// in (below it too with -r). More than arj reaches is no harm: the route
// stores what arj stores.
reached_files files_reached(const std::vector<std::string>& names, bool recursion,
                            const std::string& archive_path) {
    std::set<std::string> bases;
    for (const std::string& name : names) {
        if (platform::directory_exists(name)) {
            bases.insert(name);
            continue;
        }
        const std::size_t slash = name.rfind('/');
        bases.insert(slash == std::string::npos ? "" : name.substr(0, slash + 1));
    }
    if (names.empty()) bases.insert("");
    const std::string archive_name = last_part(archive_path);
    reached_files reached;
    const auto look_at = [&](const std::string& path, const std::string& name) {
        if (last_part_is_pattern(name)) reached.pattern_named.push_back(path);
        if (name == archive_name && reached.namesake.empty() &&
            !platform::same_file(path, archive_path))
            reached.namesake = path;
    };
    for (const std::string& base : bases) {
        if (recursion) {
            for (const std::string& f : platform::files_in_tree(base.empty() ? "." : base))
                look_at(joined_path(base, f), last_part(f));
            continue;
        }
        platform::directory_search search;
        const auto keep = [&](const platform::find_entry& e) {
            return (e.attributes & platform::attr_directory) == 0 &&
                   (last_part_is_pattern(e.name) || e.name == archive_name);
        };
        for (bool more =
                 search.find_first_kinds(base, platform::attr_hidden | platform::attr_system, keep);
             more; more = search.find_next())
            look_at(joined_path(base, search.entry().name), search.entry().name);
    }
    return reached;
}

// The switch words for the new archive: "-u-", "-f-" and "-n-" before any
// "--", so that arj adds every file there and the kind's rule is kept here.
std::string every_file_switches(const std::vector<std::string>& given) {
    std::string text;
    bool placed = false;
    for (const std::string& word : given) {
        if (word == "--" && !placed) {
            text += " -u- -f- -n-";
            placed = true;
        }
        text += ' ';
        text += tail_word(word);
    }
    if (!placed) text += " -u- -f- -n-";
    return text;
}

int run_arj(const std::vector<std::string>& words, const std::string& echo) {
    echo_command(echo);
    return run_arj_words(words);
}

// A list of the entries' exact names, as "!" and its path; empty when it
// cannot be written or a name is one no list line selects alone.
std::string exact_name_list(const std::vector<entry_record>& entries) {
    std::vector<std::string> names;
    for (const entry_record& e : entries) {
        if (!arj_can_take("", e.raw_name)) return std::string();
        names.push_back(e.raw_name);
    }
    return exact_names_list(names);
}

// Deletes the entries by their exact names; true when arj ended well.
bool delete_exactly(const std::string& archive_word, const std::vector<entry_record>& entries,
                    const std::string& garble) {
    const std::string list = exact_name_list(entries);
    if (list.empty()) return false;
    std::vector<std::string> words{"ARJ", "d", "-p", "-y"};
    if (!garble.empty()) words.push_back(tail_word(garble));
    words.push_back(archive_word);
    words.push_back(list);
    const bool ended_well =
        run_arj(words, "ARJ d -p -y " + mask_password(garble.empty() ? "" : garble + " ") +
                           archive_word + " " + list) == 0;
    platform::delete_file(update_list_path());
    return ended_well;
}

// The entries whose names are (or, asked, are not) among those of others.
std::vector<entry_record> named_in(const std::vector<entry_record>& entries,
                                   const std::vector<entry_record>& others, bool among = true) {
    std::set<std::string> names;
    for (const entry_record& e : others)
        names.insert(e.raw_name);
    std::vector<entry_record> found;
    for (const entry_record& e : entries)
        if (names.contains(e.raw_name) == among) found.push_back(e);
    return found;
}

// Deletes what the command leaves out of the new archive, the entries it
// replaces from the archive, and joins the new one on; true when the
// archive's headers read back as they must.
bool store_by_join(const std::string& archive_path, const std::string& fresh,
                   const std::vector<entry_record>& before, const std::vector<entry_record>& added,
                   const adding_mode& mode) {
    const std::vector<entry_record> stored = entries_to_store(added, before, mode.kind);
    if (stored.empty()) return true;
    const std::string fresh_word = tail_word(fresh);
    if (stored.size() != added.size()) {
        if (!delete_exactly(fresh_word, named_in(added, stored, false), mode.garble)) return false;
        const auto kept = read_entry_records(fresh);
        if (!kept || *kept != stored) return false;
    }
    return join_in_place(archive_path, named_in(stored, before), fresh, mode.garble,
                         records_after_join(before, stored));
}

void carry_out(const std::string& command, const std::string& archive,
               const std::string& archive_path, const std::string& switches,
               const std::string& files, const std::vector<entry_record>& before,
               const adding_mode& mode) {
    prepare_child_screen();
    make_swap_dir();
    adding_lock lock(command, archive);
    const std::string fresh = update_archive_path();
    if (platform::file_exists(fresh)) platform::delete_file(fresh);
    // Only m's own deletes; "a -d" deletes through its switch.
    const std::string letter = command == "m" ? "m" : "a";
    std::vector<std::string> own =
        platform::split_command_tail(list_match_switches(switches.c_str(), files.c_str()));
    // The archive is a file like any other to the new archive's add (a move
    // would delete it): left out by its name.
    own.insert(own.begin(), "-x" + arj_literal_name(last_part(archive_path)));
    const std::string fresh_switches = every_file_switches(own);
    run_arj({"ARJ", letter, fresh_switches, tail_word(fresh), files},
            "ARJ " + letter + mask_password(fresh_switches) + " " + tail_word(fresh) + " " + files);
    const auto added = platform::file_exists(fresh) ? read_entry_records(fresh)
                                                    : std::optional<std::vector<entry_record>>{};
    bool stored = !platform::file_exists(fresh) || (added && added->empty());
    if (added && !added->empty()) stored = store_by_join(archive_path, fresh, before, *added, mode);
    lock.release();
    if (stored) {
        if (platform::file_exists(fresh)) platform::delete_file(fresh);
    } else if (platform::file_exists(fresh)) {
        const std::string kept = keep_edit_file(fresh, full_path(archive_path), "added.arj");
        platform::console_write(
            echo_text("Not stored in " + archive + ", kept: " + (kept.empty() ? fresh : kept)) +
            "\n");
    }
    remove_swap_dir();
    wait_for_enter();
    restore_menu_screen();
}

} // namespace

bool join_in_place(const std::string& archive_path, const std::vector<entry_record>& replaced,
                   const std::string& fresh, const std::string& garble,
                   const std::vector<entry_record>& expected) {
    // Beside the file itself, so that the rename stays on its file system.
    const std::string target = platform::replaced_path(archive_path);
    const std::string copy = target + ".kvjoin";
    if (platform::file_exists(copy) || !platform::copy_to_new_file(target, copy)) return false;
    const std::string copy_word = tail_word(copy);
    const std::string fresh_word = tail_word(fresh);
    // With -jf: j spins on an archive holding an entry beginning with ".".
    const bool joined = (replaced.empty() || delete_exactly(copy_word, replaced, garble)) &&
                        run_arj({"ARJ", "j", "-y", "-jf", copy_word, fresh_word},
                                "ARJ j -y -jf " + copy_word + " " + fresh_word) == 0;
    const auto after = joined ? read_entry_records(copy) : std::nullopt;
    if (after && *after == expected && platform::rename_over(copy, target)) return true;
    if (platform::file_exists(copy)) platform::delete_file(copy);
    return false;
}

bool add_by_join_where_needed(const std::string& command, const std::string& switches,
                              const std::string& archive, const std::string& files) {
    const arj_words words =
        read_arj_words(platform::env_get("ARJ_SW").value_or(""), switches, archive, files);
    const adding_mode mode = read_adding_mode(command, words.switches);
    const std::string archive_path = written_archive(archive);
    if (!platform::file_exists(archive_path)) return false;
    const reached_files reached = files_reached(names_of(words), mode.recursion, archive_path);
    if (reached.pattern_named.empty()) return false;
    const auto before = read_entry_records(archive_path);
    if (!before || before->empty()) return false;
    std::string meeting;
    for (const std::string& file : reached.pattern_named)
        if (may_meet_other_entry(file, *before)) {
            meeting = file;
            break;
        }
    if (meeting.empty()) return false;
    // The new archive's add leaves the archive out by its name, which
    // leaves out its namesakes in other directories too.
    const std::string refusal =
        !join_route_keeps_meaning(mode) ? message_naming(pattern_refused, meeting)
        : !reached.namesake.empty()     ? message_naming(namesake_refused, reached.namesake)
                                        : std::string();
    if (!refusal.empty()) {
        fatal_error(refusal.c_str(), fatal_continue);
        remove_temp_names();
        return true;
    }
    carry_out(command, archive, archive_path, switches, files, *before, mode);
    return true;
}
