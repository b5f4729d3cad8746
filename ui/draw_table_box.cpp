// A table drawn as a box, with the area it covers (its shadow included) saved.
#include "ui/menu_table.h"

#include "state/session_state.h"

screen_save draw_table_box(int row, int column, menu_table table) {
    const table_shape shape = shape_of(table);
    const int n = shape.entries, w = shape.width;
    screen_save saved = session_state.display.shadow_on
                            ? save_screen(row, column, row + n, column + w + 5)
                            : save_screen(row, column, row + n - 1, column + w + 3);
    draw_table(row, column, table);
    return saved;
}
