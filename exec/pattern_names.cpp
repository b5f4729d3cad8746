// The decisions of the add through a new archive, from words and headers.
#include "exec/pattern_names.h"

#include "archive/entry_selection.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace {

// Works out from command words and entry records alone what an add means and what the archive will
// hold after it. read_adding_mode condenses the command and switches into an adding_mode, and
// join_route_keeps_meaning tells whether that mode can take the join. may_meet_other_entry tests a
// path's pattern against existing entries. entries_to_store filters the fresh records by the
// mode's kind, and its result is what records_after_join merges with the earlier records.
std::string lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// "-x", "-x+" set a switch, "-x-" clears it; anything else after it is a
// variant of it.
enum class setting { not_this, on, off, variant };

// The word must already be in lower case. For the name "u", "-u" and "-u+" are on, "-u-" is off,
// and every longer word with that beginning, such as "-u1", is a variant.
setting switch_setting(const std::string& word, const char* name) {
    const std::string head = std::string("-") + name;
    if (word.rfind(head, 0) != 0) return setting::not_this;
    const std::string rest = word.substr(head.size());
    if (rest.empty() || rest == "+") return setting::on;
    if (rest == "-") return setting::off;
    return setting::variant;
}

} // namespace

// A path that ends in "/" gives an empty string.
std::string last_part(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

adding_mode read_adding_mode(const std::string& command,
                             const std::vector<std::string>& switch_words) {
    adding_mode mode;
    bool update = command == "u";
    bool freshen = command == "f";
    bool new_only = false;
    mode.deletes = command == "m";
    for (const std::string& word : switch_words) {
        if (word == "--") break;
        // Words too short or without a dash are no switches; dropping them here also makes the
        // w[1] tests below valid.
        if (word.size() < 2 || word[0] != '-') continue;
        const std::string w = lower(word);
        const auto apply = [&](const char* name, bool& flag) {
            switch (switch_setting(w, name)) {
            case setting::on:
                flag = true;
                break;
            case setting::off:
                flag = false;
                break;
            case setting::variant:
                // A variant counts as switched on, but the mark it leaves is not cleared by later
                // words, so join_route_keeps_meaning refuses the mode.
                flag = true;
                mode.unknown_variant = true;
                break;
            case setting::not_this:
                break;
            }
        };
        apply("u", update);
        apply("f", freshen);
        apply("n", new_only);
        // The last such word wins: "-r" followed by "-r-" leaves recursion off.
        if (switch_setting(w, "r") != setting::not_this) mode.recursion = w != "-r-";
        // For "m" deleting is part of the command, so "-d-" does not turn it off.
        if (command != "m") apply("d", mode.deletes);
        if (w[1] == 'v') mode.volumes = w != "-v-";
        if (w.rfind("-je", 0) == 0) mode.self_extracting = w != "-je-";
        // The word is stored as typed, not in lower case, since case matters in a password.
        if (w[1] == 'g') mode.garble = word;
    }
    // Later lines override earlier ones, so freshen beats new_only and new_only beats update,
    // whatever the order of the switches.
    if (update) mode.kind = adding_kind::update;
    if (new_only) mode.kind = adding_kind::new_only;
    if (freshen) mode.kind = adding_kind::freshen;
    return mode;
}

bool join_route_keeps_meaning(const adding_mode& mode) {
    if (mode.volumes || mode.self_extracting || mode.unknown_variant) return false;
    // Under the other kinds entries_to_store can leave files out, so deleting is accepted only
    // when every file is stored.
    return !mode.deletes || mode.kind == adding_kind::every_file;
}

bool last_part_is_pattern(const std::string& path) {
    return last_part(path).find_first_of("*?[") != std::string::npos;
}

bool may_meet_other_entry(const std::string& path, const std::vector<entry_record>& entries) {
    if (!last_part_is_pattern(path)) return false;
    const std::string name = last_part(path);
    const bool has_class = name.find('[') != std::string::npos;
    for (const entry_record& e : entries) {
        const std::string entry = last_part(e.raw_name);
        // Directories are ignored on both sides. An entry spelled exactly like the pattern is not
        // another one, unless the pattern has a "[", when it counts as a possible meeting.
        if (entry == name ? has_class : pattern_may_match(name, entry)) return true;
    }
    return false;
}

std::vector<entry_record> entries_to_store(const std::vector<entry_record>& fresh,
                                           const std::vector<entry_record>& before,
                                           adding_kind kind) {
    // Each name's newest time before, found once: an add of a whole tree
    // meets an archive of as many entries.
    std::map<std::string, std::uint32_t> newest_of;
    for (const entry_record& b : before) {
        // A new name starts at 0. Repeated names keep the maximum: times 5, 9 and 7 give 9.
        std::uint32_t& newest = newest_of[b.raw_name];
        newest = std::max(newest, b.file_time);
    }
    std::vector<entry_record> stored;
    for (const entry_record& e : fresh) {
        const auto found = newest_of.find(e.raw_name);
        const bool old = found != newest_of.end();
        const std::uint32_t newest = old ? found->second : 0;
        bool keep = true;
        // Equal times are not newer. Against a newest time of 9, update and freshen both drop a 9
        // and keep a 10. A name not there before is kept by update and new_only but dropped by
        // freshen.
        if (kind == adding_kind::update) keep = !old || e.file_time > newest;
        if (kind == adding_kind::freshen) keep = old && e.file_time > newest;
        if (kind == adding_kind::new_only) keep = !old;
        if (keep) stored.push_back(e);
    }
    return stored;
}

std::vector<entry_record> records_after_join(const std::vector<entry_record>& before,
                                             const std::vector<entry_record>& stored) {
    std::set<std::string> names;
    for (const entry_record& e : stored)
        names.insert(e.raw_name);
    std::vector<entry_record> after;
    // Each earlier record with a stored name goes, and the stored ones follow at the end: A, B, C
    // joined with B, D gives A, C, B, D.
    for (const entry_record& e : before)
        if (!names.contains(e.raw_name)) after.push_back(e);
    after.insert(after.end(), stored.begin(), stored.end());
    return after;
}
