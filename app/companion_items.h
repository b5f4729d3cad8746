// The actions of the pull-down lines that run programs besides arj, or more
// than one child. Each runs once its row's steps are gathered, runs its
// workflow and leaves the pull-down ("%"); a cancelled step of its own leaves
// nothing behind (cancel_item) and the pull-down opens again.
#pragma once
#include "app/pull_down_line.h"

// Read a file with LIST.COM.
void view_item(const pull_down_line& line);
// Order files in archive: the sort key and sort order popups.
void order_item(const pull_down_line& line);
// Virus check with SCAN.EXE.
void scan_item(const pull_down_line& line);
// Edit file(s) from an archive.
void edit_item(const pull_down_line& line);
// Convert files with REARJ.EXE.
void convert_item(const pull_down_line& line);
// Shell to DOS.
void shell_item(const pull_down_line& line);
