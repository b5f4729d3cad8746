// Order files in archive: ARJSORT, this project's own arjsort on Linux, found
// by its DOS name (a user's own first), beside the running program, or along PATH.
#include "exec/echo_line.h"
#include "exec/runners.h"
#include "exec/work_dir.h"
#include "exec/workflows.h"
#include "platform/programs/process.h"

#include <optional>
#include <string>

void sort_archive(const char* archive, char key, char order) {
    prepare_child_screen();
    std::string option = std::string("/") + key;
    if (order == 'R') option += " /R";
    // A name beginning with "-" would be read as an option.
    const std::string archive_word = tail_word(program_argument(archive));
    echo_command("ARJSORT " + archive_word + " " + option);
    if (const std::optional<platform::program_found> arjsort =
            platform::locate_program("ARJSORT.COM")) {
        // The option reaches ARJSORT as two words when it holds " /R".
        run_child(arjsort->path, {"ARJSORT", archive_word, option});
        wait_for_enter();
    } else {
        tell_missing("ARJSORT.COM: Not found (arjsort)");
    }
    restore_menu_screen();
}
