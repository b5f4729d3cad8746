// Which add forms make ARJ hang on a dotfile, and the form that stores the
// same names without hanging.
#include "exec/dotfile_guard.h"

#include "exec/arj_words.h"
#include "ui/fatal_error.h"

#include <cctype>
#include <cstddef>

namespace {

std::string lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool starts_with(const std::string& text, const char* head) {
    return text.rfind(head, 0) == 0;
}

enum class path_part { kept, excluded, base_excluded }; // none, -e, -e1

// The switches that decide whether ARJ hangs; as in ARJ, the last of a kind wins.
struct name_switches {
    path_part paths = path_part::kept;
    bool full_paths = false; // -jf, -jf1
    bool recursion = false;  // -r
};

void read_switch(const std::string& word, name_switches& s) {
    const std::string w = lower(word);
    if (w == "-e" || w == "-e+") s.paths = path_part::excluded;
    if (w == "-e1") s.paths = path_part::base_excluded;
    if (w == "-e-") s.paths = path_part::kept;
    if (w == "-jf" || w == "-jf+" || w == "-jf1") s.full_paths = true;
    if (w == "-jf-") s.full_paths = false;
    if (w == "-r" || w == "-r+") s.recursion = true;
    if (w == "-r-") s.recursion = false;
}

struct parsed_command {
    name_switches switches;
    arj_words words;
};

parsed_command parse(const std::string& arj_sw, const std::string& switches,
                     const std::string& archive, const std::string& files) {
    parsed_command p{{}, read_arj_words(arj_sw, switches, archive, files)};
    for (const std::string& w : p.words.switches)
        read_switch(w, p.switches);
    return p;
}

std::string without_dot_slash(std::string name) {
    while (starts_with(name, "./"))
        name.erase(0, 2);
    return name;
}

// What ARJ keeps of a name to store it: no leading "/", "./" or "../".
std::string stored_part(std::string name) {
    for (;;) {
        if (starts_with(name, "/"))
            name.erase(0, 1);
        else if (starts_with(name, "./"))
            name.erase(0, 2);
        else if (starts_with(name, "../"))
            name.erase(0, 3);
        else if (name == "." || name == "..")
            name.clear();
        else
            return name;
    }
}

bool has_wildcard(const std::string& name) {
    return name.find_first_of("*?[") != std::string::npos;
}

// at_risk: ARJ may hang on it; plain: with -jf ARJ stores it as it does without.
struct name_check {
    bool at_risk = false;
    bool plain = true;
    std::string shown; // the name to tell the user
};

void merge(name_check& all, const name_check& one) {
    if (one.at_risk && !all.at_risk) all.shown = one.shown;
    all.at_risk = all.at_risk || one.at_risk;
    all.plain = all.plain && one.plain;
}

name_check check_name(const std::string& name, bool from_list, const name_switches& sw,
                      const dotfile_facts& facts) {
    name_check c;
    const bool dot_here = !facts.dot_entries.empty();
    const std::string first_dot = dot_here ? facts.dot_entries.front() : name;
    // With -e1 a named directory's own names lose their base (a list's do not).
    const bool base_cut = !from_list && sw.paths == path_part::base_excluded;
    const std::string kept = stored_part(name);
    const bool dot_kept = !kept.empty() && kept[0] == '.';
    c.shown = name;
    if (starts_with(name, "/")) {
        c.plain = false;
        c.at_risk = dot_kept || (base_cut && facts.is_directory && facts.is_directory(name));
        return c;
    }
    const std::string relative = without_dot_slash(name);
    // A wildcard or -r reaches every name of the directory it starts in.
    const bool spreads =
        kept.find('/') == std::string::npos && (has_wildcard(kept) || sw.recursion);
    if (!relative.empty() && relative == kept) { // a name below the current directory
        c.plain = !(from_list && relative != name);
        c.at_risk = dot_kept || (dot_here && spreads) || base_cut;
        if (!dot_kept) c.shown = first_dot;
        return c;
    }
    // "../x", "." or "..": stored another way with -jf.
    c.plain = false;
    const bool this_directory = relative.empty() || relative == ".";
    if (kept.empty())
        c.at_risk = this_directory ? dot_here || base_cut : true;
    else
        c.at_risk = dot_kept || spreads || base_cut;
    if (this_directory) c.shown = first_dot;
    return c;
}

name_check check_form(const parsed_command& p, const dotfile_facts& facts) {
    name_check all;
    if (p.switches.full_paths) return all;
    // An entry beginning with "." in the archive hangs every add to it, -e too.
    if (facts.archive_dot_entry && !p.words.archive.empty()) {
        all.shown = facts.archive_dot_entry(p.words.archive);
        all.at_risk = !all.shown.empty();
    }
    // With -e every name is stored without its path, -jf or not.
    if (p.switches.paths == path_part::excluded) return all;
    if (p.words.names.empty()) { // every file of the current directory
        if (!all.at_risk && !facts.dot_entries.empty()) {
            all.at_risk = true;
            all.shown = facts.dot_entries.front();
        }
        return all;
    }
    for (const std::string& name : p.words.names) {
        if (name.size() > 1 && name[0] == '!') {
            if (!facts.list_lines) continue;
            for (const std::string& line : facts.list_lines(name.substr(1)))
                if (!line.empty()) merge(all, check_name(line, true, p.switches, facts));
        } else {
            merge(all, check_name(name, false, p.switches, facts));
        }
    }
    return all;
}

std::string quoted_word(const std::string& word) {
    if (!word.empty() && word.find_first_of(" \t") == std::string::npos) return word;
    std::string quoted = "\"";
    quoted += word;
    quoted += '"';
    return quoted;
}

// The file text with a leading "./" dropped from its names (ARJ drops it too).
std::string files_without_dot_slash(const std::string& files, const parsed_command& p) {
    bool changed = false;
    std::string text;
    for (std::size_t i = 0; i < p.words.file_words.size(); ++i) {
        std::string w = p.words.file_words[i];
        if (p.words.file_word_is_name[i] && starts_with(w, "./")) {
            const std::string shorter = without_dot_slash(w);
            if (!shorter.empty()) {
                w = shorter;
                changed = true;
            }
        }
        if (!text.empty()) text += ' ';
        text += quoted_word(w);
    }
    return changed ? text : files;
}

} // namespace

dotfile_verdict guard_dotfile_spin(const std::string& switches, const std::string& archive,
                                   const std::string& files, const dotfile_facts& facts) {
    dotfile_verdict verdict;
    const parsed_command given = parse(facts.arj_sw, switches, archive, files);
    const name_check check = check_form(given, facts);
    if (!check.at_risk) return verdict;
    if (check.plain) {
        // In front, so that a "--" in the switches cannot make it a name.
        std::string full = " -jf";
        full += switches;
        const std::string shorter = files_without_dot_slash(files, given);
        if (!check_form(parse(facts.arj_sw, full, archive, shorter), facts).at_risk) {
            verdict.outcome = dotfile_outcome::full_paths;
            verdict.switches = full;
            verdict.files = shorter;
            return verdict;
        }
    }
    verdict.outcome = dotfile_outcome::refused;
    verdict.name = check.shown;
    return verdict;
}

std::string dotfile_refusal(const std::string& name) {
    return message_naming("Files: ARJ would hang on ", name);
}
