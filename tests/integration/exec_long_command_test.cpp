// Commands over 127 characters: the archive name made relative, the switches
// moved into ARJ_SW for one run, and the command that cannot be adjusted.
#include "exec/runners.h"
#include "exec_fixture.h"
#include "platform/files/files.h"
#include "state/session_state.h"
#include "ui/fatal_error.h"

using namespace exec_test;
using words = std::vector<std::string>;

namespace {

class long_command : public scratch {
  protected:
    void SetUp() override {
        scratch::SetUp();
        recorder("arj");
    }
    // A name of exactly n characters ending in ".arj".
    static std::string name_of(std::size_t n) { return std::string(n - 4, 'a') + ".arj"; }
};

} // namespace

TEST_F(long_command, four_texts_of_exactly_127_run_as_they_are) {
    // 1 for "l", 4 for " -jm" and 122 for the archive make 127, which still fits: no length line
    // is shown and ARJ_SW stays unset.
    const std::string archive = name_of(127 - 1 - 4);
    screen->push_key(13);
    run_arj_command("l", " -jm", archive.c_str(), "");
    EXPECT_EQ(screen->console, "\fARJ l  -jm " + archive + " \nPress ENTER to continue:\n");
    EXPECT_EQ(recorded("arj"), (words{work, "ARJ_SW=<unset>", "l", "-jm", archive}));
}

TEST_F(long_command, archive_below_the_current_directory_is_shortened_to_exactly_127) {
    const std::string name = name_of(127 - 1 - 4);
    const std::string archive = work + "/" + name;
    // The switches are passed from session_state itself, because the last check is about that
    // buffer: when a shorter archive name is enough, it must keep its text.
    std::snprintf(session_state.switch_text, sizeof session_state.switch_text, " -jm");
    screen->push_key(13);
    run_arj_command("l", session_state.switch_text, archive.c_str(), "");
    // The length told is that of the full path, 127 plus work and its slash. With those gone, 1 +
    // 4 + 122 fits and the switches stay on the line.
    EXPECT_EQ(screen->console, "\fARJ l  -jm " + archive + " \n\nCommand line length = " +
                                   std::to_string(127 + work.size() + 1) +
                                   "\nCommand line too long; attempting adjustment...\n"
                                   "Executing adjusted command line:\nARJ l  -jm " +
                                   name + " \nPress ENTER to continue:\n");
    EXPECT_EQ(recorded("arj"), (words{work, "ARJ_SW=<unset>", "l", "-jm", name}));
    EXPECT_STREQ(session_state.switch_text, " -jm"); // not moved, not emptied
}

TEST_F(long_command, switches_move_into_arj_sw_for_the_one_run) {
    // One character too many: 1 + 4 + 123 = 128. Moving the switches takes 4 off and leaves 124.
    const std::string archive = name_of(128 - 1 - 4); // relative already: no shortening
    std::snprintf(session_state.switch_text, sizeof session_state.switch_text, " -jm");
    screen->push_key(13);
    run_arj_command("l", session_state.switch_text, archive.c_str(), "");
    EXPECT_EQ(screen->console, "\fARJ l  -jm " + archive +
                                   " \n\nCommand line length = 128\n"
                                   "Command line too long; attempting adjustment...\n"
                                   "Executing adjusted command line:\nARJ l <ARJ_SW> " +
                                   archive + " \nPress ENTER to continue:\n");
    EXPECT_EQ(recorded("arj"), (words{work, "ARJ_SW= -jm", "l", archive}));
    EXPECT_EQ(std::getenv("ARJ_SW"), nullptr); // unset before, unset after
    // Moving the switches empties the session's switch text, so a caller cannot count on it after
    // such a run.
    EXPECT_STREQ(session_state.switch_text, "");
    EXPECT_FALSE(platform::file_exists(swap_dir_path()));
}

TEST_F(long_command, arj_sw_gets_its_earlier_value_back) {
    ::setenv("ARJ_SW", "-y", 1);
    // 1 + 9 + 120 = 130, so the switches have to move, which leaves 121.
    const std::string archive = name_of(120);
    screen->push_key(13);
    run_arj_command("l", " -gsecret", archive.c_str(), "");
    // The earlier "-y" is replaced for the run, not joined to the new switches.
    EXPECT_EQ(recorded("arj"), (words{work, "ARJ_SW= -gsecret", "l", archive}));
    ASSERT_NE(std::getenv("ARJ_SW"), nullptr);
    EXPECT_STREQ(std::getenv("ARJ_SW"), "-y");
    // This covers both echoes: the first, with the whole command, and the adjusted one, where
    // <ARJ_SW> stands for the switches.
    EXPECT_EQ(screen->console.find("secret"), std::string::npos);
}

TEST_F(long_command, unadjustable_command_restarts_with_nothing_run) {
    ::setenv("ARJ_SW", "-y", 1);
    // The files text alone is over the limit. Of the 140 characters, moving the switches saves 4,
    // and "a.arj" has no directory to drop, so neither adjustment helps.
    const std::string files(130, 'x');
    screen->push_key(13); // closes the fatal box
    EXPECT_THROW(run_arj_command("l", " -jm", "a.arj", files.c_str()), fatal_restart_request);
    EXPECT_EQ(screen->console.rfind("\fARJ l  -jm a.arj " + files + "\n\nCommand line length = " +
                                        std::to_string(1 + 4 + 5 + 130) +
                                        "\nCommand line too long; attempting adjustment...\n",
                                    0),
              0u);
    EXPECT_EQ(screen->console.find("Executing"), std::string::npos);
    EXPECT_FALSE(exists(records + "/arj"));
    EXPECT_STREQ(std::getenv("ARJ_SW"), "-y");
    EXPECT_FALSE(platform::file_exists(swap_dir_path()));
}

TEST_F(long_command, real_arj_takes_the_moved_switches_from_arj_sw) {
    ::unlink((bin + "/arj").c_str());
    write_text(work + "/a.txt", "hello\n");
    // The long directory is made under root so that the archive keeps its full path. The path is
    // root plus 107 characters; with 1 for "l" and 6 for the switches, the command passes 127 only
    // when root has more than 13.
    const std::string far_dir = root + "/" + std::string(100, 'd');
    ::mkdir(far_dir.c_str(), 0755);
    const std::string archive = far_dir + "/t.arj";
    ASSERT_EQ(arj("a " + archive + " a.txt"), 0);

    screen->push_key(13);
    const std::string shown =
        caught_output([&] { run_arj_command("l", " -y -i", archive.c_str(), ""); });
    EXPECT_NE(shown.find("Using environment variable: ARJ_SW=-y -i"), std::string::npos) << shown;
    EXPECT_NE(shown.find("a.txt"), std::string::npos) << shown;
    EXPECT_NE(screen->console.find("ARJ l <ARJ_SW> " + archive + " \n"), std::string::npos);
    EXPECT_EQ(std::getenv("ARJ_SW"), nullptr);
}
