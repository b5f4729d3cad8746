// DOS program names and command tails.
#include "platform/programs/dos_names.h"

namespace platform {

namespace {

// The quoted flag lets parse_command_line tell a quoted ">" from the redirection sign, as the
// quotes themselves are gone from text.
struct tail_word {
    std::string text;
    bool quoted = false; // a double quote stood somewhere in it
};

// in_word is kept apart from the text so that "" still counts as a word. Quotes may open or close
// inside a word: a "b c"d "" gives a, b cd and an empty word. A quote left open runs to the end of
// the tail.
std::vector<tail_word> split_words(const std::string& tail) {
    std::vector<tail_word> words;
    tail_word current;
    bool in_word = false;
    bool in_quotes = false;
    for (const char c : tail) {
        if (c == '"') {
            in_quotes = !in_quotes;
            current.quoted = true;
            in_word = true;
            continue;
        }
        if (!in_quotes && (c == ' ' || c == '\t')) {
            if (in_word) words.push_back(current);
            current = tail_word{};
            in_word = false;
            continue;
        }
        current.text += c;
        in_word = true;
    }
    if (in_word) words.push_back(current);
    return words;
}

char ascii_upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upper_case(std::string text) {
    for (char& c : text)
        c = ascii_upper(c);
    return text;
}

struct stand_in_row {
    const char* dos_name;
    std::vector<stand_in> stand_ins;
};

// sensible-editor and sensible-pager follow VISUAL, EDITOR and PAGER too, but
// are not on every system; the variables come first so that they hold without.
const std::vector<stand_in_row>& stand_in_table() {
    using s = stand_in::source;
    // Names here must be upper case, because linux_stand_ins compares them with an upper-cased
    // name.
    static const std::vector<stand_in_row> table{
        {"EDIT.COM",
         {{s::variable, "VISUAL"}, {s::variable, "EDITOR"}, {s::path, "sensible-editor"}}},
        {"LIST.COM", {{s::variable, "PAGER"}, {s::path, "sensible-pager"}, {s::path, "less"}}},
        {"SCAN.EXE", {{s::path, "clamscan"}}},
        {"ARJSORT.COM", {{s::beside_program, "arjsort"}, {s::path, "arjsort"}}},
        {"REARJ.EXE", {{s::path, "rearj"}}},
        {"ARJ.EXE", {{s::path, "arj"}}},
        {"KIVOTAL.EXE", {{s::path, "kivotal"}}},
    };
    return table;
}

} // namespace

std::string join_command_tail(const std::vector<std::string>& arguments) {
    std::string tail;
    // Starting at 1 also makes an empty list give an empty tail. Words are joined without quotes,
    // so an argument holding a blank, such as "a b", comes back from split_command_tail as two.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        tail += ' ';
        tail += arguments[i];
    }
    return tail;
}

std::vector<std::string> split_command_tail(const std::string& tail) {
    std::vector<std::string> words;
    for (auto& w : split_words(tail))
        words.push_back(std::move(w.text));
    return words;
}

std::vector<std::string> path_directories(const std::string& path_variable) {
    std::vector<std::string> directories;
    std::size_t start = 0;
    // Passing the last element sets start to size + 1, which ends the loop. From
    // /usr/bin::bin:/bin come /usr/bin and /bin; an empty variable gives no directories.
    while (start <= path_variable.size()) {
        std::size_t end = path_variable.find(':', start);
        if (end == std::string::npos) end = path_variable.size();
        if (end > start && path_variable[start] == '/')
            directories.push_back(path_variable.substr(start, end - start));
        start = end + 1;
    }
    return directories;
}

std::optional<std::string> without_drive(const std::string& name) {
    std::string given = name;
    // Only a letter before the colon makes a drive: c:EDIT gives EDIT, D:EDIT gives nullopt, and
    // 1:EDIT stays as it is.
    if (given.size() >= 2 && given[1] == ':' && ascii_upper(given[0]) >= 'A' &&
        ascii_upper(given[0]) <= 'Z') {
        if (ascii_upper(given[0]) != 'C') return std::nullopt;
        given.erase(0, 2);
    }
    if (given.empty()) return std::nullopt;
    return given;
}

std::vector<stand_in> linux_stand_ins(const std::string& dos_name) {
    const std::string upper = upper_case(dos_name);
    // The extension must match too: edit.com finds its row, EDIT alone does not.
    for (const stand_in_row& row : stand_in_table())
        if (upper == row.dos_name) return row.stand_ins;
    return {};
}

command_line parse_command_line(const std::string& line) {
    std::vector<tail_word> words = split_words(line);
    command_line result;
    std::size_t redirect = words.size();
    // The test comes before the decrement, so index 0 is reached and an empty list never enters
    // the loop.
    for (std::size_t i = words.size(); i-- > 0;) {
        if (!words[i].quoted && (words[i].text == ">" || words[i].text == ">>")) {
            redirect = i;
            break;
        }
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i == redirect) {
            result.redirected = true;
            result.append = words[i].text == ">>";
            // Stepping i over the target keeps it out of the words: PROG a > out b gives the words
            // PROG, a and b, and the target out.
            if (i + 1 < words.size()) result.target = words[++i].text;
            continue;
        }
        result.words.push_back(words[i].text);
    }
    return result;
}

output_target classify_target(const std::string& target) {
    std::string device = target;
    if (!device.empty() && device.back() == ':') device.pop_back();
    for (char& c : device)
        c = ascii_upper(c);
    if (device == "PRN" || device == "LPT1" || device == "LPT2" || device == "LPT3")
        return {output_device::printer, {}};
    if (device == "NUL") return {output_device::null_device, "/dev/null"};
    if (device == "CON") return {output_device::console, {}};
    // The port number drops by one: COM1 is /dev/ttyS0 and COM4 is /dev/ttyS3, while COM5 is taken
    // as a file name.
    if (device.size() == 4 && device.compare(0, 3, "COM") == 0 && device[3] >= '1' &&
        device[3] <= '4')
        return {output_device::serial, std::string("/dev/ttyS") + static_cast<char>(device[3] - 1)};
    // The target as given, with its case and any colon, not the upper-cased copy.
    return {output_device::file, target};
}

} // namespace platform
