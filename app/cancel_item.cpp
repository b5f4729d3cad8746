// A cancelled item leaves nothing behind: every box of the next try starts empty.
#include "app/cancel_item.h"

#include "state/session_state.h"
#include "state/temp_names.h"

void cancel_item() {
    empty_command_fields();
    remove_temp_names();
}
