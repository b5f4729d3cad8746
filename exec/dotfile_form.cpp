/*
 * Collects which names beginning with "." the current directory and the archive hold, and changes
 * or refuses an add or a join by them. For an add, settle_dotfile_form passes these facts to
 * guard_dotfile_spin, which judges the form and calls back into this code for list files,
 * directories and archive entries. A join needs no guard: settle_join_form looks at the archive
 * alone.
 */
#include "exec/dotfile_form.h"

#include "exec/list_match.h"

#include "archive/byte_source.h"
#include "archive/header_reader.h"

#include "archive/archive_name.h"
#include "platform/files/files.h"
#include "platform/programs/environment.h"
#include "state/temp_names.h"
#include "ui/fatal_error.h"

namespace {

// Strips in a loop because prefixes can stack: "/../.top" loses "/", then "../", and the ".top"
// left answers true. A name used up by the stripping answers false.
bool begins_with_dot(std::string name) {
    // ARJ passes over a leading "/", "./" and "../" before it looks.
    for (;;) {
        if (!name.empty() && (name[0] == '/' || name[0] == '\\'))
            name.erase(0, 1);
        else if (name.size() > 1 && name[0] == '.' && (name[1] == '/' || name[1] == '\\'))
            name.erase(0, 2);
        else if (name.size() > 2 && name.compare(0, 2, "..") == 0 &&
                 (name[2] == '/' || name[2] == '\\'))
            name.erase(0, 3);
        else
            return !name.empty() && name[0] == '.';
    }
}

std::string dot_entry_of_file(const std::string& path) {
    platform::binary_file file;
    // A missing archive, a directory and a file that cannot be opened answer like an archive
    // without such an entry, so adding to a new archive is not held up here.
    if (!platform::file_exists(path) || platform::directory_exists(path) || !file.open_read(path))
        return "";
    file_source source(file);
    std::string found;
    walk_archive(source, [&](const current_header& h) {
        // The callback cannot end the walk, so the test for an empty found is what keeps the first
        // match. The name is kept as stored, prefix included.
        if (found.empty() && begins_with_dot(h.stored_name)) found = h.stored_name;
    });
    return found;
}

// The archive as ARJ opens it (archive_file_name); a wildcard, judged widely,
// names every file it matches.
std::string archive_dot_entry(const std::string& archive) {
    const std::size_t slash = archive.rfind('/');
    // The slash stays with the directory, so a found name can be appended directly: "sub/a*.arj"
    // splits into "sub/" and "a*.arj".
    const std::string directory = slash == std::string::npos ? "" : archive.substr(0, slash + 1);
    const std::string last = archive.substr(directory.size());
    if (last.find_first_of("*?") != std::string::npos) {
        platform::directory_search search;
        if (!search.find_first(directory, last, 0)) return "";
        do {
            const std::string found = dot_entry_of_file(directory + search.entry().name);
            if (!found.empty()) return found;
        } while (search.find_next());
        return "";
    }
    return dot_entry_of_file(archive_file_name(archive));
}

} // namespace

dotfile_facts current_dotfile_facts() {
    dotfile_facts facts;
    platform::directory_search search;
    constexpr int every_kind =
        platform::attr_hidden | platform::attr_system | platform::attr_directory;
    std::vector<std::string> directories;
    if (search.find_first("", "*.*", every_kind)) {
        do {
            const platform::find_entry& e = search.entry();
            // The size test drops ".", and ".." is dropped by name; otherwise every directory
            // would seem to hold a dotfile.
            if (e.name.size() < 2 || e.name[0] != '.' || e.name == "..") continue;
            ((e.attributes & platform::attr_directory) ? directories : facts.dot_entries)
                .push_back(e.name);
        } while (search.find_next());
    }
    // Files first: a refusal names the file that a wildcard reaches.
    facts.dot_entries.insert(facts.dot_entries.end(), directories.begin(), directories.end());
    // An unset ARJ_SW becomes "", from which read_arj_words takes no default switches.
    facts.arj_sw = platform::env_get("ARJ_SW").value_or("");
    facts.list_lines = list_file_lines;
    facts.is_directory = platform::directory_exists;
    facts.archive_dot_entry = archive_dot_entry;
    return facts;
}

void settle_join_form(std::string& switches, const std::string& archive) {
    // No blank follows "-jf", so switches must be empty or begin with one: " -r" becomes " -jf
    // -r".
    if (!archive_dot_entry(archive).empty()) switches = " -jf" + switches;
}

bool settle_dotfile_form(std::string& switches, const std::string& archive, std::string& files) {
    const dotfile_verdict verdict =
        guard_dotfile_spin(switches, archive, files, current_dotfile_facts());
    // The verdict fills its texts for this outcome only; copying them for as_given would blank the
    // caller's switches and files.
    if (verdict.outcome == dotfile_outcome::full_paths) {
        switches = verdict.switches;
        files = verdict.files;
    }
    if (verdict.outcome != dotfile_outcome::refused) return true;
    fatal_error(dotfile_refusal(verdict.name).c_str(), fatal_continue);
    remove_temp_names();
    return false;
}
