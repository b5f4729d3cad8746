// The temporary names: the swap directory and the list files live in the
// instance's private temporary directory, and so do the work directories (the
// current directory may be read-only or shared by two instances).
#include "state/temp_names.h"

#include "platform/files/files.h"

// Each function here builds its path anew from one fixed name, so the code that uses a name and
// the clean-up below share a single spelling.
std::string swap_dir_path() {
    return platform::temp_name("KVXSPAWN");
}
std::string work_dir_path() {
    return platform::temp_name("KVTMP.$$$");
}
std::string rearj_dir_path() {
    return platform::temp_name("KVREARJ.$$$");
}
std::string add_list_path() {
    return platform::temp_name("KVADD.$$$");
}
std::string exclude_list_path() {
    return platform::temp_name("KVEXC.$$$");
}
std::string extract_list_path() {
    return platform::temp_name("KVEXT.$$$");
}
std::string update_list_path() {
    return platform::temp_name("KVUPD.$$$");
}
std::string update_archive_path() {
    return platform::temp_name("KVUPD.ARJ");
}
std::string bash_rc_path() {
    return platform::temp_name("KVBASHRC.$$$");
}
std::string edit_record_path() {
    return platform::temp_name("KVEDIT.$$$");
}

// A name that does not exist is skipped, so calling this twice or with nothing left over is
// harmless. A new temporary name needs its own line here, or it stays behind.
void remove_temp_names() {
    // The path is built once for the test and again for the removal, which relies on temp_name
    // giving the same answer both times.
    if (platform::file_exists(swap_dir_path())) platform::remove_directory(swap_dir_path());
    if (platform::file_exists(work_dir_path())) platform::remove_tree(work_dir_path());
    if (platform::file_exists(rearj_dir_path())) platform::remove_tree(rearj_dir_path());
    // From here on the names are plain files; no result is looked at, so one that cannot be
    // deleted does not keep the later ones from their turn.
    if (platform::file_exists(add_list_path())) platform::delete_file(add_list_path());
    if (platform::file_exists(exclude_list_path())) platform::delete_file(exclude_list_path());
    if (platform::file_exists(extract_list_path())) platform::delete_file(extract_list_path());
    if (platform::file_exists(update_list_path())) platform::delete_file(update_list_path());
    if (platform::file_exists(update_archive_path())) platform::delete_file(update_archive_path());
    if (platform::file_exists(bash_rc_path())) platform::delete_file(bash_rc_path());
    if (platform::file_exists(edit_record_path())) platform::delete_file(edit_record_path());
}
