// The actions of the Misc pull-down's lines that gather more than their row
// names. Each fills the fields of session_state; a cancelled step leaves them
// empty (cancel_item).
#pragma once
#include "app/pull_down_line.h"

#include <string>

// The volume switch of a disk backup, in double quotes so that the command
// tail keeps it one word: "-vva" for an empty size, else "-vv" and the size;
// a command between volumes follows as "s" and the command after "-vva", and
// as a switch "-vs" of its own after a size, which arj would otherwise drop.
std::string backup_volume_switch(const char* size, const char* command);

// Backup disk w/ARJ: the row's steps with the exclusion and volume boxes
// between the names and the Add switch menus, then the backup runner.
void backup_item(const pull_down_line& line);
// Comment ARJ files: the comment kind popup and its steps; command "c".
void comment_item(const pull_down_line& line);
// Join two or more ARJ files: target, archives (all *.ARJ when none), "j".
void join_item(const pull_down_line& line);
