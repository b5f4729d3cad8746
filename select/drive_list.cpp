// Items 1 to 4 of the drive list name drives C: to F:, but only up to the
// logical drive count the system last reported.
#include "select/drive_list.h"

#include "platform/console/text_output.h"
#include "platform/files/files.h"
#include "select/browser_boxes.h"
#include "state/session_state.h"
#include "ui/menu.h"

screen_save show_drive_list(int& drive) {
    platform::text_window(1, 1, 25, 80);
    std::int16_t choice = 1;
    screen_save box = popup_menu(8, 27, drive_list_box, choice);
    drive = (choice >= 1 && choice <= 4 && choice <= session_state.drive_count) ? choice + 2 : 0;
    return box;
}

void select_listed_drive(int drive) {
    if (drive == 0) return;
    session_state.drive_count = static_cast<std::int16_t>(platform::select_drive(drive));
}
