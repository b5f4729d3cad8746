// The lines of the Misc pull-down that gather an ARJ command. Each fills the
// fields of session_state; a cancelled step leaves them empty (cancel_item).
#pragma once
#include "compose/option_chain.h"

#include <string>

// The volume switch of a disk backup, in double quotes so that the command
// tail keeps it one word: "-vva" for an empty size, else "-vv" and the size;
// a command between volumes follows as "s" and the command after "-vva", and
// as a switch "-vs" of its own after a size, which arj would otherwise drop.
std::string backup_volume_switch(const char* size, const char* command);

// archive_name after its chooser or box: false for a cancel (empty, Esc) and,
// after telling the user, for a name that ARJ would take for a switch.
bool archive_taken();

// Backup disk w/ARJ: boxes, the Add switch menus, then the backup runner.
void backup_item();
// Comment ARJ files: the comment kind popup and its steps; command "c".
void comment_item();
// Join two or more ARJ files: target, archives (all *.ARJ when none), "j".
void join_item();
// Archive, its files and one switch menu, for "n", "r" and "t".
void archived_files_item(const char* command, switch_menu_fn menu);
