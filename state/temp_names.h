// The program's temporary names and their clean-up.
#pragma once
#include <string>

// Native paths of the temporary names.
std::string swap_dir_path();       // "\KVXSPAWN"
std::string work_dir_path();       // "KVTMP.$$$"
std::string rearj_dir_path();      // the work directory handed to rearj
std::string add_list_path();       // "C:\KVADD.$$$"
std::string exclude_list_path();   // "C:\KVEXC.$$$"
std::string extract_list_path();   // "C:\KVEXT.$$$"
std::string update_list_path();    // the one name of an edit's update, when it needs a list
std::string update_archive_path(); // the new archive of an edit stored by delete and join
std::string bash_rc_path();        // the rc file of bash under "Shell to DOS"
std::string edit_record_path(); // which archive the files of an edit in the work directory are of

// Removes each name that exists, in the fixed order, ignoring every failure; a
// directory that still holds files stays, but for the two work directories,
// which go with what the companion programs left in them.
void remove_temp_names();
