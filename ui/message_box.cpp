// A boxed text that stays up until its caller closes it; no keys of its own.
#include "ui/menu.h"
#include "ui/text_state.h"

screen_save message_box(int row, int column, menu_table table) {
    const text_state before = text_state::note();
    screen_save saved = draw_table_box(row, column, table);
    before.put_back();
    return saved;
}
