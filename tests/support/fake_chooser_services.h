// Recording stand-ins for the choosers' services (app/chooser_services.h): the
// browsers answer from queues the test fills, the runners, the check of
// entries and the companion workflows record what they were asked. One record for the whole test
// process, emptied when a test puts the stand-ins in.
//
//     kv_test::fake.dir_results = {"/w/a.arj"};
//     choose_archive();
//     ASSERT_EQ(kv_test::fake.dir_calls.size(), 1u);
#pragma once
#include "app/chooser_services.h"
#include "archive/archive_browser.h"
#include "platform/files/files.h"
#include "select/selection_list.h"
#include "state/session_state.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace kv_test {

struct browser_call {
    int mode;
    std::string wildcard;
};
struct archive_call {
    int list_kind;
    std::string archive;
};
// The quick runner leaves switches and files empty; the print runner's command is "p".
struct arj_call {
    std::string command, switches, archive, files, target;
    std::string listed = {}; // the extract list's lines as the runner found them
};
// A companion workflow asked for: "view", "scan", "sort", "edit" or "convert"
// (its options in switches, its archives in archive).
struct workflow_call {
    std::string workflow, switches, archive, files;
    char key = 0, order = 0; // sort only
};

struct chooser_stand_ins {
    // The directory browser answers these in turn; once they are used up it
    // answers every_dir_result, or fails the test and cancels when that is empty.
    std::deque<std::string> dir_results;
    std::string every_dir_result;
    // Appended to the add list when the directory browser answers list_mark.
    std::vector<std::string> marked_files = {"/x/marked.txt"};
    // The archive browser answers these in turn (archive_browser_result).
    std::deque<int> archive_results;
    // Appended to the extract list on archive_names_listed.
    std::vector<std::string> listed = {"SUB/B.TXT"};
    // Put in file_list on archive_name_at_cursor.
    std::string name_at_cursor;
    // What the check of entries answers.
    bool entries_safe = true;
    // False where no line may run a quick command: one that does fails the test.
    bool quick_expected = true;

    std::vector<browser_call> dir_calls;
    std::vector<archive_call> archive_calls;
    std::vector<arj_call> arj_calls;         // quick, command and print runners, in order
    std::vector<arj_call> backups;           // command empty
    std::vector<std::string> checked;        // the file lists the check was asked about
    std::vector<extract_form> checked_forms; // and the form of each
    // The texts of the add and extract lists that existed when run_arj_command ran.
    std::vector<std::string> lists_at_run;
    std::vector<workflow_call> workflow_calls;
};

inline chooser_stand_ins fake;

namespace stand_in {

inline std::string dir_browser(int mode, const char* wildcard) {
    fake.dir_calls.push_back({mode, wildcard});
    std::string result = fake.every_dir_result;
    if (!fake.dir_results.empty()) {
        result = fake.dir_results.front();
        fake.dir_results.pop_front();
    } else if (result.empty()) {
        ADD_FAILURE() << "the directory browser was not expected (call " << fake.dir_calls.size()
                      << ", wildcard " << wildcard << ")";
        return std::string(1, cancel_mark);
    }
    if (result == std::string(1, list_mark))
        for (const std::string& name : fake.marked_files)
            platform::append_line(add_list_path(), name);
    return result;
}

inline int archive_browser(int list_kind, const char* archive) {
    fake.archive_calls.push_back({list_kind, archive});
    if (fake.archive_results.empty()) {
        ADD_FAILURE() << "the archive browser was not expected (call " << fake.archive_calls.size()
                      << ", archive " << archive << ")";
        return archive_cancelled;
    }
    const int result = fake.archive_results.front();
    fake.archive_results.pop_front();
    if (result == archive_names_listed)
        for (const std::string& name : fake.listed)
            platform::append_line(extract_list_path(), name);
    if (result == archive_name_at_cursor)
        field_set(session_state.file_list, fake.name_at_cursor.c_str());
    return result;
}

inline void run_arj_quick(const char* command, const char* archive) {
    if (!fake.quick_expected) ADD_FAILURE() << "no quick command here: " << command;
    fake.arj_calls.push_back({command, "", archive, "", ""});
}

// The extract list as a runner finds it; the real runner's frame removes it after.
inline std::string take_extract_list() {
    std::string lines;
    platform::read_whole_file(extract_list_path(), lines, 1 << 16);
    platform::delete_file(extract_list_path());
    return lines;
}

inline void run_arj_command(const char* command, const char* switches, const char* archive,
                            const char* files) {
    std::string lines;
    for (const std::string& list : {add_list_path(), extract_list_path()})
        if (platform::read_whole_file(list, lines, 1 << 16)) fake.lists_at_run.push_back(lines);
    fake.arj_calls.push_back({command, switches, archive, files, "", take_extract_list()});
}

inline void run_arj_print(const char* switches, const char* archive, const char* files,
                          const char* target) {
    fake.arj_calls.push_back({"p", switches, archive, files, target, take_extract_list()});
}

inline bool extract_entries_safe(const char*, const char* file_list, extract_form form) {
    fake.checked.push_back(file_list);
    fake.checked_forms.push_back(form);
    return fake.entries_safe;
}

inline void run_arj_backup(const char* archive, const char* files, const char* switches) {
    fake.backups.push_back({"", switches, archive, files, ""});
}

inline void view_from_archive(const char* switches, const char* archive, const char* files) {
    fake.workflow_calls.push_back({"view", switches, archive, files});
}

inline void scan_archive(const char* archive) {
    fake.workflow_calls.push_back({"scan", "", archive, ""});
}

inline void sort_archive(const char* archive, char key, char order) {
    fake.workflow_calls.push_back({"sort", "", archive, "", key, order});
}

inline void edit_in_archive(const char* switches, const char* archive, const char* files) {
    fake.workflow_calls.push_back({"edit", switches, archive, files});
}

inline void convert_archives(const char* archives, const char* options) {
    fake.workflow_calls.push_back({"convert", options, archives, ""});
}

} // namespace stand_in

// The stand-ins, for use_chooser_services.
inline chooser_services fake_services() {
    return {stand_in::dir_browser,     stand_in::archive_browser,   stand_in::run_arj_quick,
            stand_in::run_arj_command, stand_in::run_arj_print,     stand_in::extract_entries_safe,
            stand_in::run_arj_backup,  stand_in::view_from_archive, stand_in::scan_archive,
            stand_in::sort_archive,    stand_in::edit_in_archive,   stand_in::convert_archives};
}

// Puts the stand-ins in with an empty record for as long as it lives, then
// the services it replaced back.
class stand_in_services {
  public:
    stand_in_services() : replaced_(use_chooser_services(fake_services())) {
        fake = chooser_stand_ins{};
    }
    ~stand_in_services() { use_chooser_services(replaced_); }
    stand_in_services(const stand_in_services&) = delete;
    stand_in_services& operator=(const stand_in_services&) = delete;

  private:
    chooser_services replaced_;
};

} // namespace kv_test
