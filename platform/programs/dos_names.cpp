// DOS program names and command tails.
#include "platform/programs/dos_names.h"

namespace platform {

namespace {

struct tail_word {
    std::string text;
    bool quoted = false; // a double quote stood somewhere in it
};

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

char ascii_lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
char ascii_upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The last part of the name in lower case, its extension dropped.
std::string lower_without_extension(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    std::string last = name.substr(start);
    const std::size_t dot = last.rfind('.');
    if (dot != std::string::npos && dot > 0) last.erase(dot);
    for (char& c : last)
        c = ascii_lower(c);
    if (last.empty() || last == "." || last == "..") return {};
    return name.substr(0, start) + last;
}

std::vector<std::string> path_directories(const std::string& path_variable) {
    std::vector<std::string> directories;
    std::size_t start = 0;
    while (start <= path_variable.size()) {
        std::size_t end = path_variable.find(':', start);
        if (end == std::string::npos) end = path_variable.size();
        // An empty element would be the current directory, which is tried first anyway.
        if (end > start) directories.push_back(path_variable.substr(start, end - start));
        start = end + 1;
    }
    return directories;
}

} // namespace

std::string join_command_tail(const std::vector<std::string>& arguments) {
    std::string tail;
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

std::vector<std::string> program_candidates(const std::string& name,
                                            const std::string& path_variable) {
    std::string given = name;
    bool rooted = false;
    if (given.size() >= 2 && given[1] == ':' && ascii_upper(given[0]) >= 'A' &&
        ascii_upper(given[0]) <= 'Z') {
        if (ascii_upper(given[0]) != 'C') return {};
        given.erase(0, 2);
    }
    if (given.empty()) return {};
    if (given[0] == '/') rooted = true;

    std::vector<std::string> variants{given};
    const std::string lowered = lower_without_extension(given);
    if (!lowered.empty() && lowered != given) variants.push_back(lowered);

    const std::vector<std::string> directories = path_directories(path_variable);
    std::vector<std::string> candidates;
    for (const std::string& variant : variants) {
        candidates.push_back(variant);
        if (rooted) continue;
        for (const std::string& directory : directories)
            candidates.push_back(directory.back() == '/' ? directory + variant
                                                         : directory + "/" + variant);
    }
    return candidates;
}

std::optional<std::string> find_program(const std::string& name, const std::string& path_variable,
                                        const std::function<bool(const std::string&)>& is_program) {
    for (const std::string& candidate : program_candidates(name, path_variable))
        if (is_program(candidate)) return candidate;
    return std::nullopt;
}

command_line parse_command_line(const std::string& line) {
    std::vector<tail_word> words = split_words(line);
    command_line result;
    std::size_t redirect = words.size();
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
    if (device.size() == 4 && device.compare(0, 3, "COM") == 0 && device[3] >= '1' &&
        device[3] <= '4')
        return {output_device::serial, std::string("/dev/ttyS") + static_cast<char>(device[3] - 1)};
    return {output_device::file, target};
}

} // namespace platform
