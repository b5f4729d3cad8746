// The loop shared by every switch menu, and the patterns of its rows.
#include "compose/switch_menu.h"

#include "archive/archive_browser.h"
#include "compose/add_sub_menus.h"
#include "compose/entry_field.h"
#include "platform/files/files.h"
#include "select/dir_browser.h"
#include "select/selection_list.h"
#include "state/session_state.h"
#include "state/temp_names.h"
#include "state/text_fields.h"
#include "ui/fatal_error.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

const char* const refused_notice[] = {" Switch not added ",
                                      "The switch text is full: this switch is left out.",
                                      " Any key to continue ", nullptr};

// The prompt buffers of one opening of a menu, one per buffer number, each as
// wide as the widest field that uses it.
class prompt_buffers {
  public:
    explicit prompt_buffers(const switch_menu_table& menu) {
        for (std::size_t i = 0; i < menu.row_count; ++i) {
            const switch_row& row = menu.rows[i];
            if (row.prompt == nullptr) continue;
            std::size_t n = static_cast<std::size_t>(row.buffer);
            if (buffers_.size() <= n) buffers_.resize(n + 1);
            if (buffers_[n].size() < row.field.length + 1) buffers_[n].resize(row.field.length + 1);
        }
    }
    char* at(int n) { return buffers_[static_cast<std::size_t>(n)].data(); }

  private:
    std::vector<std::vector<char>> buffers_;
};

// Shows a row's prompt on its buffer. Esc and Tab give an empty answer and
// leave the buffer empty; otherwise the buffer keeps what was accepted.
std::string ask(const switch_row& row, char* buffer, bool masked) {
    boxed_prompt(row.field.row, row.field.column, row.prompt, buffer, row.field.length, masked);
    if (cancelled(buffer) || buffer[0] == tab_mark) buffer[0] = '\0';
    return buffer;
}

// The number at the start of the answer: blanks, a sign, then digits up to the
// first other character. Large numbers stop growing, so none overflows.
long leading_number(const std::string& answer) {
    std::size_t i = 0;
    while (i < answer.size() && answer[i] == ' ')
        ++i;
    bool negative = false;
    if (i < answer.size() && (answer[i] == '+' || answer[i] == '-')) negative = answer[i++] == '-';
    long value = 0;
    for (; i < answer.size() && answer[i] >= '0' && answer[i] <= '9'; ++i)
        value = std::min(value * 10 + (answer[i] - '0'), 1000000L);
    return negative ? -value : value;
}

// False when the exclusion list could not be written: the command must not run.
bool pick_exclusions(const switch_row& row, switch_text_builder& out) {
    if (dir_browser(browse_exclude, row.wildcard) == list_write_failed) return false;
    std::string list = exclude_list_path();
    if (platform::file_exists(list)) out.add(" -x!" + quoted_if_blank(list));
    return true;
}

// Enter on an unmarked entry put its name into file_list, in place of the
// command's own files; the name goes to the exclusion list instead and
// file_list gets its files back. False when the line could not be written.
bool exclude_cursor_name(const std::string& kept_files) {
    const std::string path = session_state.file_list;
    field_set(session_state.file_list, kept_files.c_str());
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    if (append_selection(directory, path.substr(directory.size()), browse_exclude)) return true;
    fatal_error(selection_list_failure, fatal_continue);
    return false;
}

// The archive browser over archive_name; false when the exclusion list could
// not be written: the command must not run.
bool pick_archive_exclusions(switch_text_builder& out) {
    const std::string kept_files = session_state.file_list;
    int result = archive_browser(browse_exclude, session_state.archive_name);
    if (result == archive_name_at_cursor) {
        if (!exclude_cursor_name(kept_files)) return false;
        result = archive_names_listed;
    }
    if (result == archive_names_listed) out.add(" -x!" + quoted_if_blank(exclude_list_path()));
    return true;
}

// Until it is answered empty, the prompt comes back with the name accepted
// last, or empty in the menus that ask for a fresh name.
void type_exclusions(const switch_row& row, switch_text_builder& out, char* buffer) {
    const std::string option = *row.text != '\0' ? row.text : " -x";
    for (;;) {
        std::string name = ask(row, buffer, false);
        if (name.empty() || !out.add(option + quoted_if_blank(name))) return;
        if (row.fresh_entry) buffer[0] = '\0';
    }
}

// Carries out one row; returns true when the row ends the menu.
bool carry_out(const switch_row& row, switch_text_builder& out, prompt_buffers& buffers,
               char& mark) {
    switch (row.action) {
    case row_action::run:
        mark = run_mark;
        return true;
    case row_action::more:
        return true;
    case row_action::fixed:
        out.add(row.text);
        break;
    case row_action::value: {
        std::string answer = ask(row, buffers.at(row.buffer), false);
        if (!answer.empty()) out.add(row.text + quoted_if_blank(answer));
        break;
    }
    case row_action::huffman: {
        std::string answer = ask(row, buffers.at(row.buffer), false);
        long size = leading_number(answer);
        if (!answer.empty() && size >= 2048 && size <= 65535)
            out.add(row.text + quoted_if_blank(answer));
        break;
    }
    case row_action::password: {
        std::string answer = ask(row, buffers.at(row.buffer), true);
        out.add(answer.empty() ? std::string(" -g?") : " -g" + quoted_if_blank(answer));
        break;
    }
    case row_action::exclusion:
    case row_action::archive_exclusion:
        switch (exclude_menu(row.sub_menu.row, row.sub_menu.column)) {
        case 1:
            if (!(row.action == row_action::exclusion ? pick_exclusions(row, out)
                                                      : pick_archive_exclusions(out))) {
                mark = cancel_mark;
                return true;
            }
            break;
        case 2:
            type_exclusions(row, out, buffers.at(row.buffer));
            break;
        default:
            break;
        }
        break;
    case row_action::typed_exclusion:
        type_exclusions(row, out, buffers.at(row.buffer));
        break;
    case row_action::file_types:
        file_type_menu(row, out, buffers.at(row.buffer));
        break;
    case row_action::method:
        out.add(method_menu(row.sub_menu.row, row.sub_menu.column));
        break;
    case row_action::yes_query:
        out.add(yes_query_menu());
        break;
    case row_action::volume:
        out.add(volume_drive_menu(row.sub_menu.row, row.sub_menu.column));
        break;
    case row_action::sub_menu:
        out.add(row.choices(row.sub_menu.row, row.sub_menu.column));
        break;
    }
    return false;
}

} // namespace

bool switch_text_builder::add(const std::string& piece) {
    if (text.size() + piece.size() > limit) {
        refuse_switch_notice();
        return false;
    }
    text += piece;
    return true;
}

void refuse_switch_notice() {
    screen_save box = message_box(12, 17, refused_notice);
    read_key();
    close_screen(box);
}

std::string quoted_if_blank(const std::string& value) {
    // The command tail is split at blanks and tabs alike.
    if (value.find_first_of(" \t") == std::string::npos || value.find('"') != std::string::npos)
        return value;
    return '"' + value + '"';
}

std::string run_switch_menu(const switch_menu_table& menu, std::size_t room) {
    std::vector<const char*> table;
    table.push_back(menu.title);
    for (std::size_t i = 0; i < menu.row_count; ++i)
        table.push_back(menu.rows[i].caption);
    table.push_back(" Enter to select ");
    table.push_back(nullptr);

    prompt_buffers buffers(menu);
    switch_text_builder out;
    out.limit = std::min(menu.limit, room);
    std::int16_t remembered = 0;
    for (;;) {
        screen_save box = popup_menu(2, 2, table.data(), remembered);
        char mark = '\0';
        bool ended = true;
        if (remembered == 0)
            mark = cancel_mark;
        else
            ended = carry_out(menu.rows[remembered - 1], out, buffers, mark);
        close_screen(box);
        if (ended) {
            if (mark != '\0') out.text += mark;
            return out.text;
        }
    }
}
