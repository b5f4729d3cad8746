// The frame around every child program: the user's own screen, the swap
// directory, the child, Enter, and the menu screen with the temporary names gone.
#include "exec/runners.h"

#include "exec/echo_line.h"

#include "platform/console/console.h"
#include "platform/console/video.h"
#include "platform/files/files.h"
#include "platform/programs/process.h"
#include "state/session_state.h"
#include "state/temp_names.h"
#include "ui/fatal_error.h"
#include "ui/screen.h"

void prepare_child_screen() {
    platform::set_video_mode(session_state.start_video_mode);
    platform::clear_screen();
}

// The temporary names go here, so whatever still reads one must finish before this call.
void restore_menu_screen() {
    platform::set_video_mode(platform::video_mode_colour_text);
    platform::clear_screen();
    remove_temp_names();
    fill_rect_char(1, 1, 25, 80, 0xB2);
}

void wait_for_enter() {
    platform::console_write("Press ENTER to continue:\n");
    while (read_key() != keys::enter) {
    }
}

void make_swap_dir() {
    const std::string path = swap_dir_path();
    // An empty path counts as a failure too and never reaches make_directory.
    if (path.empty() || !platform::make_directory(path))
        fatal_error("Directory: Failed to make temporary directory", fatal_exit);
    platform::set_swap_path(path);
}

void remove_swap_dir() {
    if (!platform::remove_directory(swap_dir_path()))
        fatal_error("Directory: Failed to remove temporary directory", fatal_exit);
}

// The kind stands above the low byte and the signal number in it: 0x020B gives kind 2 and signal
// 11. A negative result is no termination code and answers false.
bool ended_by_signal(int result) {
    constexpr int by_signal = 2; // the termination kind; 1 is Ctrl-C, the user's own key
    return result >= 0 && (result >> 8) == by_signal;
}

// Hands the result back unchanged, so callers can still compare it with 0.
int tell_signal_end(const std::string& program, int result) {
    if (ended_by_signal(result)) {
        const int signal_number = result & 0xFF;
        platform::console_write(echo_text(program + " ended by signal " +
                                          std::to_string(signal_number) + " (" +
                                          platform::signal_description(signal_number) + ")") +
                                "\n");
    }
    return result;
}

// Unlike run_child, leaves the swap directory to its caller, so that several commands can share
// one, as in edit_in_archive between make_swap_dir and remove_swap_dir.
int run_arj_words(const std::vector<std::string>& words) {
    return tell_signal_end("ARJ", platform::swap_spawn(0, "ARJ.EXE", words));
}

int run_child(const std::string& program, const std::vector<std::string>& arguments) {
    make_swap_dir();
    const int result = platform::swap_spawn(0, program, arguments);
    remove_swap_dir();
    // The first argument is the name the program is run under, such as "REARJ", and reads better
    // in the message than a full path.
    return tell_signal_end(arguments.empty() ? program : arguments[0], result);
}

void run_shell_line(const std::string& line) {
    make_swap_dir();
    const int result = platform::command_service(line);
    remove_swap_dir();
    // Without a blank find gives npos and substr takes the whole line.
    tell_signal_end(line.substr(0, line.find(' ')), result);
}
