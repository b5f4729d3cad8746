// The runner of the pull-downs whose lines gather the four texts of an ARJ
// command: command_text, switch_text, archive_name and file_list.
#pragma once

void run_gathered_command();
