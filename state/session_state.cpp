// The one static record of the run.
#include "state/session_state.h"

session_state_t session_state;

namespace {

// Shared by the setter and the test below, so the mark written and the mark compared cannot drift
// apart.
constexpr const char* leave_text = "%";

} // namespace

void leave_pull_down() {
    field_set(session_state.command_text, leave_text);
}

bool pull_down_left() {
    return std::strcmp(session_state.command_text, leave_text) == 0;
}

// A zero in the first byte is enough to empty a zero-terminated text; the old bytes stay behind
// it.
void empty_command_fields() {
    session_state_t& s = session_state;
    s.command_text[0] = '\0';
    s.archive_name[0] = '\0';
    s.print_target[0] = '\0';
    s.file_list[0] = '\0';
    s.aux_file_list[0] = '\0';
    s.switch_text[0] = '\0';
    s.volume_size[0] = '\0';
    s.volume_command[0] = '\0';
    s.header_comment_file[0] = '\0';
    s.files_comment_file[0] = '\0';
}
