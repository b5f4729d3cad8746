// The pull-down lines that run the companion workflows. Each gathers its
// texts, runs the workflow and leaves the pull-down ("%"); a cancelled step
// leaves nothing behind (cancel_item) and the pull-down opens again.
#pragma once

// Read a file with LIST.COM.
void view_item();
// Order files in archive: the sort key and sort order popups.
void order_item();
// Virus check with SCAN.EXE: an archive from the directory browser alone.
void scan_item();
// Edit file(s) from an archive.
void edit_item();
// Convert files with REARJ.EXE: archives of any type and the REARJ options.
void convert_item();
