// Before "e" or "x": the archive as arj finds it, its headers walked once, and
// the names that land outside in the form checked against what the file list
// may select.
#include "archive/extract_check.h"

#include "archive/archive_name.h"
#include "archive/entry_selection.h"
#include "archive/unsafe_entries.h"
#include "archive/volume_set.h"
#include "platform/files/files.h"
#include "platform/programs/dos_names.h"
#include "ui/fatal_error.h"

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* refused_text = "Archive: Refused, unsafe path: ";
constexpr const char* missing_volume_text = "Archive: Volume missing: ";

std::string refused_message(const std::string& name) {
    return message_naming(refused_text, name);
}

// The files arj opens for the name: ".arj" added to a last part without a
// dot, a final dot dropped, wildcards in the last part matched against the
// directory's regular files.
std::vector<std::string> archives_named(const std::string& given) {
    const std::string name = archive_file_name(given);
    const std::size_t slash = name.rfind('/');
    const std::size_t last = slash == std::string::npos ? 0 : slash + 1;
    const std::string part = name.substr(last);
    if (part.find_first_of("*?") == std::string::npos) return {name};

    const std::string directory = name.substr(0, last);
    std::vector<std::string> found;
    platform::directory_search search;
    if (!search.find_first(directory, "*.*", platform::attr_hidden)) return found;
    do {
        const platform::find_entry& e = search.entry();
        if ((e.attributes & (platform::attr_directory | platform::attr_system)) == 0 &&
            pattern_may_match(part, e.name))
            found.push_back(directory + e.name);
    } while (search.find_next());
    return found;
}

} // namespace

bool extract_entries_safe(const char* archive, const char* file_list, extract_form form) {
    std::vector<std::string> words = platform::split_command_tail(archive);
    if (words.empty()) return true;
    const std::string archive_word = words.front();
    words.erase(words.begin()); // a typed name with a blank: arj reads the rest as names
    for (std::string& word : platform::split_command_tail(file_list))
        words.push_back(std::move(word));

    std::optional<entry_selection> selection; // read only when an entry lands outside
    for (const std::string& path : archives_named(archive_word)) {
        platform::binary_file file;
        if (platform::directory_exists(path) || !file.open_read(path)) continue; // arj tells
        file_source source(file);
        // A damaged archive is arj's to report; the entries before the damage still go.
        unsafe_entries found = find_unsafe_entries(source, form, true);
        if (found.goes_on) {
            // Every volume of a set: arj given -v goes on into each, and a
            // volume it cannot open would leave a file cut short.
            const volume_set set = find_volume_set(path);
            if (!set.missing.empty()) {
                fatal_error(message_naming(missing_volume_text, set.missing).c_str(),
                            fatal_continue);
                return false;
            }
            for (std::size_t i = 1; i < set.volumes.size(); ++i) {
                platform::binary_file later;
                if (!later.open_read(set.volumes[i])) continue;
                file_source later_source(later);
                for (std::string& name : find_unsafe_entries(later_source, form, true).names)
                    found.names.push_back(std::move(name));
            }
        }
        for (const std::string& name : found.names) {
            if (!selection) selection.emplace(words);
            if (!selection->may_select(name)) continue;
            fatal_error(refused_message(name).c_str(), fatal_continue);
            return false;
        }
    }
    return true;
}
