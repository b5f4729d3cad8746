// The one path of every pull-down line: its row's steps gathered while the
// pull-down is shown, then its runner once it is closed.
#pragma once
#include "app/pull_down_line.h"

#include <functional>

// The row's steps, then its action, or its command into command_text. A
// cancelled or refused step leaves nothing behind (cancel_item): the same
// pull-down opens again.
void carry_out_line(const pull_down_line& line);

// The row's steps in their order: the archive (and its name rule), the names,
// the target directory, after_names (a step of the line's own), the switch
// menus, the check of the entries to extract. False when one was cancelled or
// refused; the user was told of a refusal.
bool gather_line(const pull_down_line& line, const std::function<bool()>& after_names = {});

// archive_name after its chooser or box: false for a cancel (empty, Esc) and,
// where the row refuses it, after telling the user, for a name that arj would
// take for a switch.
bool archive_taken(const pull_down_line& line);

// Runs the gathered command as the row says, after the pull-down closed.
void run_line(const pull_down_line& line);
