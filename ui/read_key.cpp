// One key or one click, in the order they came. The terminal's mouse reports
// where it points: a click keeps its cell for those that hit-test it.
#include "ui/screen.h"

#include "platform/console/keyboard.h"

namespace {

key_event event_of(const platform::mouse_click& click) {
    switch (click.button) {
    case platform::mouse_click::right:
        return key_event{keys::esc};
    case platform::mouse_click::both:
        return key_event{keys::space, click.row, click.column};
    case platform::mouse_click::left:
        break;
    }
    return key_event{keys::enter, click.row, click.column};
}

} // namespace

key_event read_event() {
    for (;;) {
        if (platform::click_waiting()) return event_of(platform::click_read());
        if (platform::key_waiting()) {
            const int ch = platform::key_read();
            if (ch == 0) return key_event{static_cast<key_code>(platform::key_read() << 8)};
            return key_event{static_cast<key_code>(ch)};
        }
        platform::wait_input(); // sleeps until the terminal has something
    }
}

key_code read_key() {
    return read_event().key;
}

void pass_click_on(const key_event& click) {
    if (!click.is_click()) return;
    platform::click_unread(platform::mouse_click{
        click.key == keys::space ? platform::mouse_click::both : platform::mouse_click::left,
        click.row, click.column});
}
