// Stopping a pull-down item after a step was cancelled.
#pragma once

// Empties every per-command field (command_text too, so the same pull-down
// opens again) and removes the temporary list files.
void cancel_item();
