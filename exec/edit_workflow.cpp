// Edit file(s) from an archive: the files extracted with their paths into the
// work directory, each edited and stored back under its own name with the
// password of the extraction. A file goes only once arj has stored it; every
// other edit is kept, and the user is told where.
#include "exec/echo_line.h"
#include "exec/extracted_sizes.h"
#include "exec/password_mask.h"
#include "exec/runners.h"
#include "exec/work_dir.h"
#include "exec/workflows.h"
#include "platform/console.h"
#include "platform/dos_names.h"
#include "platform/files.h"
#include "platform/process.h"
#include "select/selection_list.h"
#include "state/session_state.h"
#include "state/temp_names.h"

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* default_editor = "EDIT.COM";

// The default name means the user's Linux editor: sensible-editor follows
// $VISUAL, $EDITOR, editor, nano and vi. A name the user set is looked up as
// any program.
std::optional<std::string> find_editor(const std::string& name) {
    if (name == default_editor) return platform::locate_companion(name, {"sensible-editor"});
    return platform::locate_companion(name, {});
}

// The garble switch of the extraction, for the updates: without it an edit
// would be stored unencrypted in a garbled archive.
std::string garble_switch(const char* switches) {
    for (const std::string& word : platform::split_command_tail(switches))
        if (word.size() > 2 && word[0] == '-' && (word[1] == 'g' || word[1] == 'G'))
            return tail_word(word);
    return std::string();
}

// The name as the update's last word, in the form arj reads literally; one
// that is no plain word (a stored "-d" would add and then delete every file of
// the work directory) goes in a list file of its own. Empty when that list
// cannot be written.
std::string update_name_word(const std::string& name) {
    if (arj_plain_word(name)) return tail_word(arj_literal_path(name));
    const std::string list = update_list_path();
    if (platform::file_exists(list)) platform::delete_file(list);
    if (platform::file_exists(list) || !platform::append_line(list, arj_literal_path(name)))
        return std::string();
    // Appended: optimised GCC 12 sees a false overlap in "!" + a string.
    std::string word = "!";
    word += tail_word(list);
    return word;
}

// A directory of the private temporary directory that no clean-up removes.
std::string keep_directory() {
    for (int n = 1; n < 1000; ++n) {
        const std::string name = "KVKEPT." + std::to_string(n);
        const std::string path = platform::temp_name(name.c_str());
        if (path.empty()) break;
        if (!platform::file_exists(path)) return path;
    }
    return std::string();
}

// Moves the work directory out of the clean-up's way and tells the user where
// each edit that was not stored is.
void keep_edits(const std::vector<std::string>& kept, const std::string& archive) {
    std::string place = keep_directory();
    if (place.empty() || !platform::rename_path(work_dir_path(), place)) place = work_dir_path();
    prepare_child_screen();
    platform::console_write(echo_text("Not stored in " + archive + ", kept:") + "\n");
    for (const std::string& name : kept)
        platform::console_write(echo_text("  " + place + "/" + name) + "\n");
    wait_for_enter();
}

} // namespace

void edit_in_archive(const char* switches, const char* archive, const char* files) {
    prepare_child_screen();
    const std::string editor_name = session_state.display.editor_name;
    const std::optional<std::string> editor = find_editor(editor_name);
    if (!editor) {
        tell_missing("Editor: " + editor_name + " not found" +
                     (editor_name == default_editor ? " (edit, sensible-editor)" : ""));
        return restore_menu_screen();
    }
    create_work_dir();
    // The updates run inside the work directory.
    const std::string archive_word = tail_word(full_path(archive));
    platform::console_write(echo_text(std::string("Getting file(s) from ") + archive) + "\n");
    make_swap_dir();
    // With their paths, so that "SUB/B.TXT" goes back as "SUB/B.TXT".
    const int extracted = tell_signal_end(
        "ARJ",
        platform::swap_spawn(0, "ARJ.EXE",
                             {"ARJ", "x", "-y", switches, archive_word, work_dir_target(), files}));
    // A file arj left short (a full disk) is told and not edited.
    std::vector<std::string> names = platform::files_in_tree(work_dir_path());
    const std::vector<short_file> cut = short_extractions_of(full_path(archive), work_dir_path(),
                                                             names, extraction_form::with_paths);
    for (const short_file& f : cut)
        std::erase(names, f.name);
    tell_short_files(cut);
    if (extracted != 0 || !cut.empty()) wait_for_enter();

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
        // "a", not "u": "u" passes over a file no newer than its entry, and an
        // edit within the same second would be lost. With -jf arj never hangs
        // on a name beginning with "." (the file's or an entry's).
        std::vector<std::string> update{"ARJ", "a", "-p", "-jf"};
        if (!garble.empty()) update.push_back(garble);
        update.push_back(archive_word);
        const std::string name_word = update_name_word(name);
        if (!name_word.empty()) {
            update.push_back(name_word);
            if (platform::swap_spawn(0, "ARJ.EXE", update) == 0 && platform::delete_file(name))
                continue;
        }
        kept.push_back(name);
    }
    remove_swap_dir();
    leave_work_dir(back);
    if (kept.empty())
        remove_work_dir();
    else
        keep_edits(kept, archive);
    restore_menu_screen();
}
