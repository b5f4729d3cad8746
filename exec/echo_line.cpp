/*
 * Masks a line byte for byte, so its length stays the same, and writes it to the console.
 */
#include "exec/echo_line.h"

#include "platform/console/console.h"

std::string echo_text(const std::string& line) {
    std::string shown = line;
    for (char& c : shown) {
        // Without the cast, bytes above 0x7F could be negative and turn into "?".
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) c = '?';
    }
    return shown;
}

void echo_command(const std::string& line) {
    platform::console_write(echo_text(line) + "\n");
}
