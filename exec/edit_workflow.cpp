// Edit file(s) from an archive: the files extracted with their paths into the
// work directory, each edited and stored back under its own name with the
// password of the extraction. A file goes only once the archive's headers,
// read back, show its entry replaced by it and every other entry as it was;
// every other edit is kept, and the user is told where.
#include "archive/archive_name.h"
#include "archive/entry_records.h"
#include "exec/add_by_join.h"
#include "exec/echo_line.h"
#include "exec/extracted_sizes.h"
#include "exec/kept_edits.h"
#include "exec/list_match.h"
#include "exec/password_mask.h"
#include "exec/pattern_names.h"
#include "exec/runners.h"
#include "exec/work_dir.h"
#include "exec/workflows.h"
#include "platform/console/console.h"
#include "platform/files/files.h"
#include "platform/programs/dos_names.h"
#include "platform/programs/process.h"
#include "select/selection_list.h"
#include "state/session_state.h"
#include "state/temp_names.h"

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* default_editor = "EDIT.COM";

// The default name means the user's Linux editor: VISUAL, EDITOR, then
// sensible-editor (editor, nano, vi). A name the user set is looked up as it stands.
std::optional<platform::program_found> find_editor(const std::string& name) {
    return platform::locate_program(name);
}

// The garble switch of the extraction, for the updates: without it an edit
// would be stored unencrypted in a garbled archive.
std::string garble_switch(const char* switches) {
    for (const std::string& word : platform::split_command_tail(switches))
        if (word.size() > 2 && word[0] == '-' && (word[1] == 'g' || word[1] == 'G')) return word;
    return std::string();
}

// The name as the update's last word, in the form arj reads literally; one
// that is no plain word (a stored "-d" would add and then delete every file of
// the work directory) goes in a list file of its own. Empty when that list
// cannot be written.
std::string update_name_word(const std::string& name) {
    if (arj_plain_word(name)) return tail_word(arj_literal_path(name));
    return exact_names_list({name});
}

// The update's words before the name: "a", not "u": "u" passes over a file
// no newer than its entry, and an edit within the same second would be lost.
// With -jf arj never hangs on a name beginning with "." (the file's or an
// entry's).
std::vector<std::string> add_words(const std::string& garble, const std::string& archive_word) {
    std::vector<std::string> words{"ARJ", "a", "-p", "-jf"};
    if (!garble.empty()) words.push_back(tail_word(garble));
    words.push_back(archive_word);
    return words;
}

// A name whose last part holds a wildcard goes into a new archive of its own,
// where there is nothing else to replace, which is joined on in place of its
// old entry (see add_by_join.h).
bool store_by_join(const std::string& name, const std::string& name_word, const std::string& garble,
                   const std::string& archive, const std::vector<entry_record>& before) {
    const std::string fresh = update_archive_path();
    if (platform::file_exists(fresh)) platform::delete_file(fresh);
    std::vector<std::string> add = add_words(garble, tail_word(fresh));
    add.push_back(name_word);
    bool stored = false;
    if (run_arj_words(add) == 0) {
        const auto added = read_entry_records(fresh);
        std::vector<entry_record> replaced;
        for (const entry_record& e : before)
            if (e.raw_name == name) replaced.push_back(e);
        stored =
            added && added->size() == 1 &&
            join_in_place(archive, replaced, fresh, garble, records_after_join(before, *added));
    }
    if (platform::file_exists(fresh)) platform::delete_file(fresh);
    return stored;
}

// Stores the edited file over its entry; true when the headers read back show
// that entry replaced by the file and nothing else changed. A name that no
// form of arj's names selects alone is not handed to arj.
bool store_edit(const std::string& name, const std::string& garble, const std::string& archive,
                const std::string& archive_word) {
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
    if (!arj_can_take("", name) || !file_size_and_crc(name, size, crc)) return false;
    const auto before = read_entry_records(archive);
    if (!before) return false;
    const std::string name_word = update_name_word(name);
    if (name_word.empty()) return false;
    bool ran = false;
    if (last_part_is_pattern(name)) {
        ran = store_by_join(name, name_word, garble, archive, *before);
    } else {
        std::vector<std::string> add = add_words(garble, archive_word);
        add.push_back(name_word);
        ran = run_arj_words(add) == 0;
    }
    if (!ran) return false;
    const auto after = read_entry_records(archive);
    return after && only_entry_replaced(*before, *after, name, size, crc);
}

// Moves each edit that was not stored into the user's state directory and
// tells the user where it is.
void tell_kept_edits(const std::vector<std::string>& kept, const std::string& archive) {
    const std::vector<std::string> paths = keep_edits(full_path(archive), kept);
    prepare_child_screen();
    platform::console_write(echo_text("Not stored in " + archive + ", kept:") + "\n");
    for (const std::string& path : paths)
        platform::console_write(echo_text("  " + path) + "\n");
    wait_for_enter();
}

} // namespace

void edit_in_archive(const char* switches, const char* archive, const char* files) {
    prepare_child_screen();
    const std::string editor_name = session_state.display.editor_name;
    const std::optional<platform::program_found> editor = find_editor(editor_name);
    if (!editor) {
        tell_missing("Editor: " + editor_name + " not found" +
                     (editor_name == default_editor ? " (VISUAL, EDITOR, sensible-editor)" : ""));
        return restore_menu_screen();
    }
    create_work_dir();
    // The updates run inside the work directory.
    const std::string archive_path = archive_file_name(full_path(archive));
    const std::string archive_word = tail_word(full_path(archive));
    platform::console_write(echo_text(std::string("Getting file(s) from ") + archive) + "\n");
    make_swap_dir();
    // With their paths, so that "SUB/B.TXT" goes back as "SUB/B.TXT", as found
    // (-jf), since plain x hangs on a root ".top"; a list file's names select
    // their own entries only.
    const int extracted =
        run_arj_words({"ARJ", "x", "-y", "-jf", list_match_switches(switches, files), archive_word,
                       work_dir_target(), files});
    // A file arj left short (a full disk) is told and not edited.
    std::vector<std::string> names = platform::files_in_tree(work_dir_path());
    const std::vector<short_file> cut = short_extractions_of(full_path(archive), work_dir_path(),
                                                             names, extraction_form::with_paths);
    for (const short_file& f : cut)
        std::erase(names, f.name);
    tell_short_files(cut);
    if (extracted != 0 || !cut.empty()) wait_for_enter();

    // So that the next start keeps them should this run end while an editor is open.
    record_edit(full_path(archive), names);
    const std::string garble = garble_switch(switches);
    const std::string back = enter_work_dir();
    std::vector<std::string> kept;
    for (const std::string& name : names) {
        prepare_child_screen();
        if (platform::spawn_words(*editor, {program_argument(name)}) != 0) {
            kept.push_back(name);
            continue;
        }
        prepare_child_screen();
        platform::console_write(echo_text("Updating " + name + " to " + archive) + "\n");
        if (store_edit(name, garble, archive_path, archive_word) && platform::delete_file(name))
            continue;
        // arj's words, or the signal that ended it, stay until read.
        wait_for_enter();
        kept.push_back(name);
    }
    remove_swap_dir();
    leave_work_dir(back);
    if (kept.empty())
        remove_work_dir();
    else
        tell_kept_edits(kept, archive);
    restore_menu_screen();
}
