// Reading, writing and finding the configuration file. The fields are read the
// way "%d %d %d %d %d %d %d %d %d %d %d %s" reads them.
#include "app/config_file.h"

#include "platform/files/files.h"
#include "platform/programs/environment.h"
#include "platform/programs/user_dirs.h"
#include "state/session_state.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace {

bool is_blank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

class field_reader {
  public:
    explicit field_reader(const std::string& text) : text_(text) {}

    // One "%d": optional sign, at least one digit. A value beyond the 16-bit
    // range is held at the nearest end of it rather than wrapped.
    bool number(std::int16_t& value) {
        skip_blanks();
        std::size_t at = pos_;
        bool negative = false;
        if (at < text_.size() && (text_[at] == '+' || text_[at] == '-')) {
            negative = text_[at] == '-';
            ++at;
        }
        if (at >= text_.size() || !is_digit(text_[at])) return false;
        constexpr long limit = 32768;
        long magnitude = 0;
        for (; at < text_.size() && is_digit(text_[at]); ++at)
            if (magnitude < limit) magnitude = magnitude * 10 + (text_[at] - '0');
        if (magnitude > limit) magnitude = limit;
        long signed_value = negative ? -magnitude : magnitude;
        if (signed_value > std::numeric_limits<std::int16_t>::max())
            signed_value = std::numeric_limits<std::int16_t>::max();
        value = static_cast<std::int16_t>(signed_value);
        pos_ = at;
        return true;
    }

    // One "%s": the next run of non-blank characters.
    bool word(std::string& out) {
        skip_blanks();
        if (pos_ >= text_.size()) return false;
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !is_blank(text_[pos_]))
            ++pos_;
        out = text_.substr(start, pos_ - start);
        return true;
    }

  private:
    static bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }
    void skip_blanks() {
        while (pos_ < text_.size() && is_blank(text_[pos_]))
            ++pos_;
    }

    const std::string& text_;
    std::size_t pos_ = 0;
};

// The background fields take the value read as their low 16 bits.
void store_low_half(std::int32_t& field, std::int16_t value) {
    const auto high = static_cast<std::uint32_t>(field) & 0xFFFF0000u;
    field = static_cast<std::int32_t>(high | static_cast<std::uint16_t>(value));
}

int low_half(std::int32_t field) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(field & 0xFFFF));
}

std::string join_path(const std::string& directory, const char* name) {
    if (!directory.empty() && directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

bool is_config_file(const std::string& path) {
    return platform::file_exists(path) && !platform::directory_exists(path);
}

// Takes the fields found in text into the display settings.
void parse_config(const std::string& text) {
    display_settings& d = session_state.display;
    field_reader in(text);
    std::int16_t value = 0;
    std::int16_t* const first_fields[] = {&d.border_color, &d.title_color,    &d.choices_color,
                                          &d.prompt_color, &d.hot_text_color, &d.hot_letter_color};
    for (std::int16_t* field : first_fields) {
        if (!in.number(value)) return;
        *field = value;
    }
    if (!in.number(value)) return;
    store_low_half(d.background_color, value);
    if (!in.number(value)) return;
    store_low_half(d.hot_background_color, value);
    std::int16_t* const last_fields[] = {&d.shadow_on, &d.line_style, &d.selection_order};
    for (std::int16_t* field : last_fields) {
        if (!in.number(value)) return;
        *field = value;
    }
    std::string name;
    if (!in.word(name)) return;
    // The field holds 13 characters and its terminator: a longer name is cut.
    char cut[editor_field] = {};
    for (std::size_t i = 0; i < name.size() && i + 1 < editor_field; ++i)
        cut[i] = name[i];
    std::memcpy(d.editor_name, cut, editor_field);
}

// The twelve fields as written: each followed by one blank, no line end.
std::string format_config() {
    const display_settings& d = session_state.display;
    std::string out;
    const int numbers[] = {d.border_color,
                           d.title_color,
                           d.choices_color,
                           d.prompt_color,
                           d.hot_text_color,
                           d.hot_letter_color,
                           low_half(d.background_color),
                           low_half(d.hot_background_color),
                           d.shadow_on,
                           d.line_style,
                           d.selection_order};
    for (const int n : numbers)
        out += std::to_string(n) + " ";
    char name[editor_field + 1] = {};
    std::memcpy(name, d.editor_name, editor_field);
    out += name;
    out += " ";
    return out;
}

} // namespace

void read_config(const char* path) {
    std::string text;
    if (!platform::read_whole_file(path, text, config_read_limit)) return;
    parse_config(text);
}

bool write_config(const char* path) {
    if (path[0] != '\0') return platform::replace_file(path, format_config());
    const std::string directory = platform::user_config_dir();
    if (!platform::make_user_dir(directory)) return false;
    return platform::replace_file(join_path(directory, config_file_name), format_config());
}

void find_config() {
    session_state.config_path[0] = '\0';
    auto take = [&](const std::string& path) {
        if (path.size() + 1 > path_field || !is_config_file(path)) return false;
        field_set(session_state.config_path, path.c_str());
        return true;
    };
    const std::string own = platform::user_config_dir();
    if (!own.empty() && take(join_path(own, config_file_name))) return;
    const auto path_variable = platform::env_get("PATH");
    if (!path_variable) return;
    const std::string& list = *path_variable;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        std::string directory = list.substr(start, end - start);
        start = end + 1;
        // An empty or relative entry names the current directory or a place
        // below it.
        if (directory.empty() || directory.front() != '/') continue;
        if (take(join_path(directory, config_file_name))) return;
    }
}
