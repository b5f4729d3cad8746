// "Shell to DOS": the command processor runs interactively; afterwards the
// program is back in its drive and directory and PROMPT is as it was.
#include "exec/dos_shell.h"

#include "exec/runners.h"
#include "platform/files/files.h"
#include "platform/programs/environment.h"
#include "platform/programs/process.h"
#include "state/session_state.h"
#include "state/temp_names.h"
#include "ui/fatal_error.h"

#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr const char* shell_prompt = "Type \"EXIT\" to return to KIVOTAL$_$p$g";
// The same reminder for POSIX shells, whose prompt expands $PWD; their
// command is "exit" in lower case.
constexpr const char* posix_prompt = "Type \"exit\" to return to KIVOTAL\n$PWD>";

// bash reads its start-up files after the environment, and Debian's
// /etc/bash.bashrc sets PS1 of its own: bash gets an rc file that reads the
// files an interactive bash reads and then sets the reminder. Nothing of the
// environment or the user's text goes into it.
std::string bash_rc_text() {
    // In bash's prompt a backslash starts an escape of its own; in single
    // quotes only the quote itself needs care.
    std::string quoted = "'";
    for (const char c : std::string_view(posix_prompt)) {
        if (c == '\\')
            quoted += "\\\\";
        else if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    quoted += "'";
    return "# \"Shell to DOS\": the usual start-up files, then the reminder.\n"
           "if [ -f /etc/bash.bashrc ]; then . /etc/bash.bashrc; fi\n"
           "if [ -f ~/.bashrc ]; then . ~/.bashrc; fi\n"
           "PS1=" +
           quoted + "\n";
}

void put_back(const char* name, const std::optional<std::string>& value) {
    if (value)
        platform::env_set(name, value->c_str());
    else
        platform::env_unset(name);
}

} // namespace

void dos_shell() {
    const int drive = platform::current_drive();
    session_state.drive_count = static_cast<std::int16_t>(platform::select_drive(drive));
    const std::string directory = platform::current_directory();
    prepare_child_screen();

    const std::optional<std::string> prompt = platform::env_get("PROMPT");
    const std::optional<std::string> ps1 = platform::env_get("PS1");
    platform::env_set("PROMPT", shell_prompt);
    platform::env_set("PS1", posix_prompt);

    // The hidden attribute of the swap directory has no counterpart here: the
    // directory lives in the program's private temporary directory.
    const std::string swap_dir = swap_dir_path();
    if (swap_dir.empty() || !platform::make_directory(swap_dir)) {
        put_back("PROMPT", prompt);
        put_back("PS1", ps1);
        fatal_error("Directory: Failed to make temporary directory", fatal_exit);
    }
    platform::set_swap_path(swap_dir);

    std::string bash_rc;
    if (platform::interactive_shell_is_bash()) {
        bash_rc = bash_rc_path();
        // Without the file bash starts as any other shell does.
        if (bash_rc.empty() || !platform::replace_file(bash_rc, bash_rc_text())) bash_rc.clear();
    }
    platform::interactive_shell(bash_rc);
    if (!bash_rc.empty()) platform::delete_file(bash_rc);

    session_state.drive_count = static_cast<std::int16_t>(platform::select_drive(drive));
    platform::change_directory(directory);
    put_back("PROMPT", prompt);
    put_back("PS1", ps1);

    if (!platform::remove_directory(swap_dir))
        fatal_error("Directory: Failed to remove temporary directory", fatal_exit);
    restore_menu_screen();
}
