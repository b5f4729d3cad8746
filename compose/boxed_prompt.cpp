// The typed-answer box: a message box whose blank line holds an entry field.
#include "compose/entry_field.h"

#include "platform/console/text_output.h"
#include "state/session_state.h"

#include <cstring>

namespace {

constexpr const char* editor_prompt_title = " Enter editor filename.ext ";

// The editor name is a 13-byte field that need not hold its terminator.
void set_editor_text(char* buffer, std::size_t length, const char* name) {
    std::size_t i = 0;
    for (; i < length && i < editor_field && name[i] != '\0'; ++i)
        buffer[i] = name[i];
    buffer[i] = '\0';
}

} // namespace

char* boxed_prompt(int row, int column, menu_table table, char* buffer, std::size_t length,
                   bool masked) {
    screen_save box = message_box(row, column, table);
    platform::text_goto(row + 1, column + 1);
    const bool editor_prompt = std::strcmp(table[0], editor_prompt_title) == 0;
    const char* editor_name = session_state.display.editor_name;
    if (editor_prompt) set_editor_text(buffer, length, editor_name);

    std::size_t filled = 0;
    while (filled < length && buffer[filled] != '\0')
        ++filled;
    for (; filled < length; ++filled)
        buffer[filled] = ' ';
    buffer[length] = '\0';

    entry_field(buffer, masked);
    if (editor_prompt && cancelled(buffer)) set_editor_text(buffer, length, editor_name);
    close_screen(box);
    return buffer;
}
