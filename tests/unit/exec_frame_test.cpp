// The child frame under the headless platform: the screen modes, Enter, the
// swap directory and the clean-up of the temporary names.
#include "exec/runners.h"
#include "platform/console/video.h"
#include "platform/files/files.h"
#include "platform/headless/headless.h"
#include "platform/programs/environment.h"
#include "state/session_state.h"
#include "state/temp_names.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

headless_backend& fresh_frame() {
    headless_backend& b = use_headless();
    session_state.start_video_mode = video_mode_user;
    remove_temp_names();
    return b;
}

} // namespace

TEST(child_frame, only_enter_or_the_left_button_ends_the_wait) {
    headless_backend& b = fresh_frame();
    set_video_mode(video_mode_user);
    b.push_keys({'x', 27, 0x3B00, ' ', 13, 'z'});
    wait_for_enter();
    EXPECT_EQ(b.console, "Press ENTER to continue:\n");
    EXPECT_EQ(b.pending_events(), 1u); // the key after Enter is still waiting

    headless_backend& m = fresh_frame();
    m.push_key('q');
    m.push_click(12, 40);
    wait_for_enter();
    EXPECT_EQ(m.pending_events(), 0u);
}

TEST(child_frame, child_screen_is_the_users_and_the_menu_screen_comes_back_painted) {
    headless_backend& b = fresh_frame();
    set_video_mode(video_mode_colour_text);
    prepare_child_screen();
    EXPECT_EQ(b.mode, video_mode_user);
    EXPECT_EQ(b.console, "\f"); // the user's screen cleared

    ASSERT_TRUE(append_line(extract_list_path(), "SUB/A.TXT"));
    ASSERT_TRUE(append_line(add_list_path(), "b.txt"));
    restore_menu_screen();
    EXPECT_EQ(b.mode, video_mode_colour_text);
    EXPECT_FALSE(file_exists(extract_list_path()));
    EXPECT_FALSE(file_exists(add_list_path()));
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column)
            ASSERT_EQ(cell_char(row, column), 0xB2) << row << "," << column;
}

TEST(child_frame, swap_directory_exists_only_between_make_and_remove) {
    fresh_frame();
    make_swap_dir();
    EXPECT_TRUE(directory_exists(swap_dir_path()));
    remove_swap_dir();
    EXPECT_FALSE(file_exists(swap_dir_path()));
}

TEST(child_frame, swap_directory_holding_a_file_ends_the_program_with_code_1) {
    headless_backend& b = fresh_frame();
    ASSERT_TRUE(make_directory(swap_dir_path()));
    const std::string left = swap_dir_path() + "/SWAP.TMP";
    ASSERT_TRUE(append_line(left, "x"));
    remove_temp_names(); // the start-up clean-up leaves a directory that holds files
    ASSERT_TRUE(directory_exists(swap_dir_path()));

    b.push_key(13); // the key that closes the fatal box
    try {
        make_swap_dir();
        FAIL() << "no exit";
    } catch (const headless_exit& e) {
        EXPECT_EQ(e.code, 1);
    }
    EXPECT_NE(b.console.find("KIVOTAL exited on fatal error...\n"
                             "Error noted! Directory: Failed to make temporary directory\n"),
              std::string::npos);
    delete_file(left);
    remove_directory(swap_dir_path());
}

TEST(child_frame, leftover_empty_swap_directory_is_removed_by_the_clean_up) {
    fresh_frame();
    ASSERT_TRUE(make_directory(swap_dir_path()));
    remove_temp_names();
    EXPECT_FALSE(file_exists(swap_dir_path()));
    make_swap_dir();
    remove_swap_dir();
}

// A name may hold ESC and other control bytes; the echo must not pass them to
// the terminal, while ARJ still gets the name as it is.
TEST(child_frame, echoes_show_control_bytes_as_question_marks) {
    headless_backend& b = fresh_frame();
    const std::string path_before = env_get("PATH").value_or("");
    env_set("PATH", "/nonexistent");
    b.push_key(13);
    run_arj_quick("l", "t\x1b]2;title\x07.arj");
    b.push_key(13);
    run_arj_command("l", " -y", "a\tb.arj", "x\x7f");
    env_set("PATH", path_before.c_str());
    EXPECT_NE(b.console.find("ARJ l t?]2;title?.arj\n"), std::string::npos) << b.console;
    EXPECT_NE(b.console.find("ARJ l  -y a?b.arj x?\n"), std::string::npos) << b.console;
    for (const char c : b.console)
        EXPECT_TRUE(c == '\n' || c == '\f' || static_cast<unsigned char>(c) >= 0x20) << int(c);
}
