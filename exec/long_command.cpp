// Long command lines: the archive name shortened to a relative one, and the
// switches moved into ARJ_SW for this one run of ARJ.
#include "exec/long_command.h"

#include "exec/echo_line.h"
#include "exec/password_mask.h"
#include "exec/runners.h"
#include "platform/console/console.h"
#include "platform/files/files.h"
#include "platform/programs/environment.h"
#include "state/session_state.h"
#include "ui/fatal_error.h"

#include <cstring>
#include <optional>

namespace {

constexpr const char* switch_placeholder = "<ARJ_SW>";

// ARJ_SW for one run: set from the switches, given back its earlier value (or
// removed) afterwards, also when the run is abandoned.
class arj_sw_setting {
  public:
    bool set(const std::string& switches) {
        earlier_ = platform::env_get("ARJ_SW");
        if (!platform::env_set("ARJ_SW", switches.c_str())) return false;
        changed_ = true;
        return true;
    }
    void restore() {
        if (!changed_) return;
        if (earlier_)
            platform::env_set("ARJ_SW", earlier_->c_str());
        else
            platform::env_unset("ARJ_SW");
        changed_ = false;
    }
    bool changed() const { return changed_; }
    arj_sw_setting() = default;
    arj_sw_setting(const arj_sw_setting&) = delete;
    arj_sw_setting& operator=(const arj_sw_setting&) = delete;
    ~arj_sw_setting() { restore(); }

  private:
    std::optional<std::string> earlier_;
    bool changed_ = false;
};

} // namespace

std::string working_archive_name(const std::string& archive, const std::string& current_dir) {
    const bool quoted = !archive.empty() && archive[0] == '"';
    const std::string name = quoted ? archive.substr(1) : archive;
    // At the root the directory text already ends with the separator.
    const std::string prefix =
        (!current_dir.empty() && current_dir.back() == '/') ? current_dir : current_dir + "/";
    if (current_dir.empty() || name.compare(0, prefix.size(), prefix) != 0) return archive;
    // Appended: optimised GCC 12 sees a false overlap in "\"" + a string.
    std::string working = quoted ? "\"" : "";
    working.append(name, prefix.size());
    return working;
}

void run_long_arj_command(const char* command, const char* switches, const char* archive,
                          const char* files, bool session_switches) {
    platform::console_write("Command line too long; attempting adjustment...\n");
    const std::string working = working_archive_name(archive, platform::current_directory());
    const std::size_t fixed = std::strlen(command) + working.size() + std::strlen(files);
    std::string switch_text = switches;
    const bool own_buffer = session_switches;

    arj_sw_setting arj_sw;
    if (fixed + switch_text.size() > command_line_limit) {
        if (!arj_sw.set(switch_text))
            fatal_error("Command: Inadequate environment space to adjust", fatal_restart);
        switch_text = switch_placeholder;
        if (own_buffer) field_set(session_state.switch_text, switch_placeholder);
        if (fixed > command_line_limit) {
            arj_sw.restore();
            fatal_error("Command line: Exceeds 127 characters, unadjustable", fatal_restart);
        }
    }

    platform::console_write("Executing adjusted command line:\n");
    echo_command(std::string("ARJ ") + command + " " +
                 (arj_sw.changed() ? switch_text : mask_password(switch_text)) + " " + working +
                 " " + files);
    if (arj_sw.changed()) {
        switch_text.clear();
        if (own_buffer) field_set(session_state.switch_text, "");
    }

    make_swap_dir();
    run_arj_words({"ARJ", command, switch_text, working, files});
    wait_for_enter();
    arj_sw.restore();
    remove_swap_dir();
    restore_menu_screen();
}
