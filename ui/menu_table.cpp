// Menu tables: counted and measured on every call, drawn as a box with the
// title on the top border, the items inside and the footer on the bottom border.
#include "ui/menu_table.h"

#include "platform/console/text_output.h"
#include "state/session_state.h"

#include <cstring>

table_shape shape_of(menu_table table) {
    table_shape shape{0, 0};
    for (; table[shape.entries] != nullptr; ++shape.entries) {
        const int length = static_cast<int>(std::strlen(table[shape.entries]));
        if (length > shape.width) shape.width = length;
    }
    return shape;
}

void draw_table(int row, int column, menu_table table) {
    const display_settings& d = session_state.display;
    const table_shape shape = shape_of(table);
    const int n = shape.entries, w = shape.width;
    draw_box(row, column, row + n - 1, column + w + 3);

    const int title_length = static_cast<int>(std::strlen(table[0]));
    platform::text_goto(row, column + (w - title_length + 4) / 2);
    platform::text_color(d.title_color);
    platform::text_background(d.background_color);
    platform::text_write(table[0]);

    platform::text_color(d.choices_color);
    for (int i = 1; i <= n - 2; ++i) {
        platform::text_goto(row + i, column + 2);
        platform::text_write(table[i]);
    }

    const int footer_length = static_cast<int>(std::strlen(table[n - 1]));
    platform::text_goto(row + n - 1, column + (w - footer_length + 4) / 2);
    platform::text_color(d.prompt_color);
    platform::text_write(table[n - 1]);
}
