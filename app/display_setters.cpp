/*
 * Stores display settings straight into the shared session_state.display, where the next reader
 * finds them. The numeric setters are plain assignments; the editor name is cut and padded to its
 * fixed field.
 */
#include "app/display_setters.h"

#include "state/session_state.h"

void set_border_color(std::int16_t value) {
    session_state.display.border_color = value;
}
void set_title_color(std::int16_t value) {
    session_state.display.title_color = value;
}
void set_choices_color(std::int16_t value) {
    session_state.display.choices_color = value;
}
void set_prompt_color(std::int16_t value) {
    session_state.display.prompt_color = value;
}
void set_hot_text_color(std::int16_t value) {
    session_state.display.hot_text_color = value;
}
void set_hot_letter_color(std::int16_t value) {
    session_state.display.hot_letter_color = value;
}
void set_background_color(std::int32_t value) {
    session_state.display.background_color = value;
}
void set_hot_background_color(std::int32_t value) {
    session_state.display.hot_background_color = value;
}
void set_line_style(std::int16_t value) {
    session_state.display.line_style = value;
}
void set_shadow(std::int16_t value) {
    session_state.display.shadow_on = value;
}
void set_selection_order(std::int16_t value) {
    session_state.display.selection_order = value;
}

void set_editor_name(const char* name) {
    char* const field = session_state.display.editor_name;
    std::size_t i = 0;
    // The last byte is kept for the terminator: in the 14-byte field a 20-character name keeps its
    // first 13.
    for (; i + 1 < editor_field && name[i] != '\0'; ++i)
        field[i] = name[i];
    // Goes on from the same i, so at least one zero is written and no tail of a longer old name
    // remains.
    for (; i < editor_field; ++i)
        field[i] = '\0';
}

std::int16_t get_selection_order() {
    return session_state.display.selection_order;
}
