// The display must be in a text mode before the video buffer is touched.
#include "ui/fatal_error.h"
#include "ui/screen.h"

#include "platform/console/video.h"

bool in_text_mode() {
    const int mode = platform::bios_video_mode();
    return (mode >= 0 && mode <= 3) || mode == platform::video_mode_mono_text;
}

// The buffer's place and the column count are fixed by the platform, so what
// remains to settle is the mode in force.
void check_text_mode() {
    if (!in_text_mode()) fatal_error("Video: Not in text mode", fatal_exit);
}
