// The editor box: the file name of the editor the edit-in-archive workflow starts.
#include "app/config_editor.h"

#include "app/display_setters.h"
#include "compose/entry_field.h"
#include "state/session_state.h"

namespace {

const char* const editor_table[] = {" Enter editor filename.ext ",
                                    "                             ", // 29 blanks
                                    " Enter to accept, Esc to quit ", nullptr};
constexpr std::size_t editor_columns = 13;
static_assert(editor_columns < sizeof session_state.editor_entry);
static_assert(editor_columns < editor_field);

} // namespace

void ask_editor_name() {
    char* const entry = session_state.editor_entry;
    field_set(session_state.editor_entry, session_state.display.editor_name);
    boxed_prompt(10, 25, editor_table, entry, editor_columns, false);
    // Tab offers nothing here: its mark must not become the name.
    if (cancelled(entry) || entry[0] == tab_mark) return;
    set_editor_name(entry);
}
