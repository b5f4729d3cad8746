// Keeping edits that did not reach their archive.
#include "exec/kept_edits.h"

#include "exec/echo_line.h"
#include "exec/runners.h"
#include "platform/console/console.h"
#include "platform/files/file_moves.h"
#include "platform/files/files.h"
#include "platform/programs/user_dirs.h"
#include "state/temp_names.h"

namespace {

// Moves edited files from the work directory to names that are still free, and leaves a record
// from which a later start can do the same for a run that ended early. keep_edits hands each entry
// to keep_edit_file; if some cannot be moved, the work directory itself is renamed with them
// inside. record_edit writes the archive and its entries, and keep_edits_of_an_ended_run reads
// them back, calls keep_edits and then deletes the record. An empty path means failure throughout.
constexpr std::size_t archive_part_limit = 100;
constexpr std::size_t entry_part_limit = 140; // with the archive's, well below NAME_MAX
constexpr int kept_name_limit = 1000;
constexpr std::size_t record_limit = 1024 * 1024;

// A text over the limit loses its front, so the file name and extension at its end survive.
// Replacement is byte for byte and never lengthens the part.
std::string safe_part(const std::string& text, std::size_t limit) {
    std::string part = text.size() > limit ? text.substr(text.size() - limit) : text;
    for (char& c : part) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || byte < 0x20 || byte == 0x7F) c = '_';
    }
    return part;
}

std::string kept_directory() {
    const std::string state = platform::user_state_dir();
    if (state.empty()) return std::string();
    const std::string directory = state + "/kept";
    return platform::make_user_dir(directory) ? directory : std::string();
}

// The record: the archive, then each entry, every one ended by a NUL (a name
// may hold a line end).
std::vector<std::string> record_fields(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Only fields closed by a NUL are taken, so an unfinished tail is dropped. Two NULs in a row
    // give an empty field, which keep_edits skips.
    for (std::size_t end; (end = text.find('\0', start)) != std::string::npos; start = end + 1)
        fields.push_back(text.substr(start, end - start));
    return fields;
}

} // namespace

std::string kept_edit_name(const std::string& archive, const std::string& entry, int n) {
    const std::size_t slash = archive.rfind('/');
    std::string name = safe_part(slash == std::string::npos ? archive : archive.substr(slash + 1),
                                 archive_part_limit);
    // A kept file is no hidden one, and no option to the programs it is given to.
    if (!name.empty() && (name[0] == '.' || name[0] == '-')) name[0] = '_';
    name.push_back('_');
    name.append(safe_part(entry, entry_part_limit));
    if (n < 2) return name;
    // Slashes have become "_" by now, so the last "_" normally stands just before the entry's own
    // file name. A dot counts as the start of an extension only if it lies beyond the first
    // character after that "_". For a.arj and src/m.txt the second name is "a.arj_src_m-2.txt";
    // for README the only dot is the archive's, so the number goes last: "a.arj_README-2".
    const std::size_t last = name.find_last_of('_');
    const std::size_t dot = name.rfind('.');
    std::string number(1, '-');
    number.append(std::to_string(n));
    if (dot == std::string::npos || dot <= last + 1) return name.append(number);
    return name.substr(0, dot).append(number).append(name, dot, std::string::npos);
}

std::string keep_edit_file(const std::string& from, const std::string& archive,
                           const std::string& entry) {
    const std::string directory = kept_directory();
    if (directory.empty()) return std::string();
    for (int n = 1; n < kept_name_limit; ++n) {
        const std::string to = directory + "/" + kept_edit_name(archive, entry, n);
        // Only a name already taken is worth another try, up to number 999. Any other failure ends
        // the search, and the caller must treat the file as not kept.
        switch (platform::move_to_new_name(from, to)) {
        case platform::move_result::moved:
            return to;
        case platform::move_result::exists:
            continue;
        case platform::move_result::failed:
            return std::string();
        }
    }
    return std::string();
}

namespace {

// A directory of the private temporary directory that no clean-up removes.
std::string temp_keep_directory() {
    // The path returned is merely unused so far; nothing is created here, and keep_edits renames
    // the work directory to it.
    for (int n = 1; n < kept_name_limit; ++n) {
        const std::string name = "KVKEPT." + std::to_string(n);
        const std::string path = platform::temp_name(name.c_str());
        if (path.empty()) break;
        if (!platform::file_exists(path)) return path;
    }
    return std::string();
}

} // namespace

std::vector<std::string> keep_edits(const std::string& archive,
                                    const std::vector<std::string>& entries) {
    std::vector<std::string> kept;
    std::vector<std::string> staying; // entries that stay in the work directory
    for (const std::string& entry : entries) {
        const std::string from = work_dir_path() + "/" + entry;
        // An empty entry would name the work directory itself. Entries whose file is absent are
        // skipped without a path in the result.
        if (entry.empty() || !platform::file_exists(from)) continue;
        const std::string to = keep_edit_file(from, archive, entry);
        if (to.empty())
            staying.push_back(entry);
        else
            kept.push_back(to);
    }
    if (staying.empty()) return kept;
    std::string place = temp_keep_directory();
    // This has to come after the loop, whose source paths all lie in the work directory. One
    // rename carries all the staying entries with their subdirectories, so "sub/a.txt" is reported
    // as "KVKEPT.1/sub/a.txt" below the temporary directory. When the rename fails, the reported
    // paths point into the work directory, where the files still are.
    if (place.empty() || !platform::rename_path(work_dir_path(), place)) place = work_dir_path();
    for (const std::string& entry : staying)
        kept.push_back(place + "/" + entry);
    return kept;
}

bool record_edit(const std::string& archive, const std::vector<std::string>& entries) {
    std::string text = archive + '\0';
    for (const std::string& entry : entries)
        text += entry + '\0';
    const std::string path = edit_record_path();
    return !path.empty() && platform::replace_file(path, text);
}

void keep_edits_of_an_ended_run() {
    // The slot is this instance's: the run that left these files has ended.
    const std::string record = edit_record_path();
    std::string text;
    if (record.empty() || !platform::file_exists(record) ||
        !platform::read_whole_file(record, text, record_limit))
        return;
    const std::vector<std::string> fields = record_fields(text);
    // The first field is the archive and the rest are entries, so fewer than two leave nothing to
    // keep. The test also keeps begin() + 1 below within the vector.
    if (fields.size() < 2) return;
    const std::vector<std::string> kept =
        keep_edits(fields[0], std::vector<std::string>(fields.begin() + 1, fields.end()));
    // The record goes only after the files have been moved. Should this run end in between, the
    // next one finds the record again and skips the entries that are already gone.
    platform::delete_file(record);
    if (kept.empty()) return;
    prepare_child_screen();
    platform::console_write(echo_text("A run ended while editing " + fields[0] + ", kept:") + "\n");
    for (const std::string& path : kept)
        platform::console_write(echo_text("  " + path) + "\n");
    wait_for_enter();
    restore_menu_screen();
}
