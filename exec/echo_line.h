// Commands echoed on the user's screen before they run.
#pragma once
#include <string>

// The line as it is echoed: control bytes (a name may hold ESC and the like)
// shown as "?", so no name can drive the terminal.
std::string echo_text(const std::string& line);

// Writes the echo and its line end to standard output.
void echo_command(const std::string& line);
