// The setters of the display settings, one per field. They store without range
// checks: drawing uses the values as they are.
#pragma once
#include <cstdint>

void set_border_color(std::int16_t value);
void set_title_color(std::int16_t value);
void set_choices_color(std::int16_t value);
void set_prompt_color(std::int16_t value);
void set_hot_text_color(std::int16_t value);
void set_hot_letter_color(std::int16_t value);
void set_background_color(std::int32_t value);
void set_hot_background_color(std::int32_t value);
void set_line_style(std::int16_t value);
void set_shadow(std::int16_t value);
void set_selection_order(std::int16_t value);
// Takes the name up to its terminator, at most 13 characters (the width of
// the editor box); the rest of the field is zero, so the name is always
// terminated.
void set_editor_name(const char* name);

std::int16_t get_selection_order();
