// The user's own directories for the program's files, as the XDG base
// directory rules name them: settings and kept work, never the current
// directory (an archive may have been extracted there) nor /tmp (a reboot or
// a tmp cleaner empties it).
#pragma once
#include <string>

namespace platform {

// $XDG_CONFIG_HOME/kivotal, else $HOME/.config/kivotal; empty when neither an
// absolute XDG_CONFIG_HOME nor an absolute HOME is set. Not made here.
std::string user_config_dir();
// $XDG_STATE_HOME/kivotal, else $HOME/.local/state/kivotal; empty as above.
std::string user_state_dir();

// Makes the directory and any missing parents, each new one with mode 0700;
// true when it is a directory afterwards.
bool make_user_dir(const std::string& path);

} // namespace platform
