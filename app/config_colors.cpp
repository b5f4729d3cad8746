// The eight colour roles, each chosen from a list of colours whose line n
// stands for colour n - 1 of the 16-colour text palette.
#include "app/config_colors.h"

#include "app/display_setters.h"
#include "ui/menu.h"

#include <cstdint>

namespace {

const char* const colors_table[] = {" Colors ",
                                    "Background",
                                    "Border lines",
                                    "Title",
                                    "Choices text",
                                    "Prompt",
                                    "Highlighted letter",
                                    "Highlighted text",
                                    "Highlighted background",
                                    " Up Dn Ltr Enter Esc ",
                                    nullptr};

// Untitled lists. The 16-colour one reaches row 25: the part of its shadow
// below the screen is left out.
const char* const sixteen_colours[] = {"",
                                       "Black",
                                       "Blue",
                                       "Green",
                                       "Cyan",
                                       "Red",
                                       "Magenta",
                                       "Brown",
                                       "White",
                                       "Bright black (grey)",
                                       "Bright blue",
                                       "Bright green",
                                       "Bright cyan",
                                       "Bright red",
                                       "Bright magenta",
                                       "Bright brown (yellow)",
                                       "Bright white",
                                       "",
                                       nullptr};
// Backgrounds take the first eight colours only.
const char* const eight_colours[] = {"",        "Black", "Blue",  "Green", "Cyan", "Red",
                                     "Magenta", "Brown", "White", "",      nullptr};

struct colour_list {
    int row;
    menu_table table;
};
constexpr int list_column = 54;
constexpr colour_list sixteen{8, sixteen_colours};
constexpr colour_list eight{7, eight_colours};

struct colour_role {
    const colour_list& list;
    void (*store)(int colour);
};

// In the order of the lines of the Colors popup.
constexpr colour_role roles[] = {
    {eight, [](int c) { set_background_color(c); }},
    {sixteen, [](int c) { set_border_color(static_cast<std::int16_t>(c)); }},
    {sixteen, [](int c) { set_title_color(static_cast<std::int16_t>(c)); }},
    {sixteen, [](int c) { set_choices_color(static_cast<std::int16_t>(c)); }},
    {sixteen, [](int c) { set_prompt_color(static_cast<std::int16_t>(c)); }},
    {sixteen, [](int c) { set_hot_letter_color(static_cast<std::int16_t>(c)); }},
    {sixteen, [](int c) { set_hot_text_color(static_cast<std::int16_t>(c)); }},
    {eight, [](int c) { set_hot_background_color(c); }},
};

} // namespace

void choose_colors() {
    std::int16_t role = 0; // kept while the user stays in the popup
    do {
        screen_save popup = popup_menu(5, 52, colors_table, role);
        if (role != 0) {
            const colour_role& chosen = roles[role - 1];
            std::int16_t line = 0; // every list opens on Black
            screen_save list = popup_menu(chosen.list.row, list_column, chosen.list.table, line);
            close_screen(list);
            if (line >= 1) chosen.store(line - 1);
        }
        close_screen(popup);
    } while (role != 0);
}
