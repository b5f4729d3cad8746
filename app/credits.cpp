/*
 * Hides the cursor while the credits box waits; whichever key comes is discarded.
 */
#include "app/credits.h"

#include "app/banner.h"
#include "platform/console/video.h"
#include "ui/menu.h"

void show_credits() {
    platform::cursor_hide();
    screen_save box = message_box(2, 2, credits_table);
    read_key();
    close_screen(box);
    platform::cursor_show();
}
