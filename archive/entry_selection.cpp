// The words after the archive name: the target directory (a word ending in a
// separator), names and wildcards, "!" and a list file of one name a line,
// and switches. Whatever arj might read as a name becomes a pattern here; only
// real names narrow the choice, so words arj could take for something else
// never make the selection smaller than arj's.
#include "archive/entry_selection.h"

#include "platform/files/files.h"

#include <vector>

namespace {

// A list file larger than this is not read: every entry counts as selected.
constexpr std::size_t list_file_limit = std::size_t{64} << 20;

char folded(char c) {
    if (c == '\\') return '/';
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    return c;
}

std::string folded(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = folded(c);
    return out;
}

// One pass of the pattern's states over the name. A separator in the name
// starts the pattern afresh, so a part after it may match on its own.
bool folded_match(std::string_view p, std::string_view name) {
    const std::size_t m = p.size();
    std::vector<char> states(m + 1, 0), next(m + 1, 0);
    const auto close = [&](std::vector<char>& s) {
        for (std::size_t i = 0; i < m; ++i)
            if (s[i] && (p[i] == '*' || p[i] == '?')) s[i + 1] = 1;
    };
    states[0] = 1;
    close(states);
    for (const char c : name) {
        std::fill(next.begin(), next.end(), 0);
        for (std::size_t i = 0; i < m; ++i) {
            if (!states[i]) continue;
            switch (p[i]) {
            case '*':
                next[i] = 1;
                break;
            case '?':
                next[i + 1] = 1;
                break;
            case '[':
                if (c == '[') next[i + 1] = 1;
                // A class of any content up to any later "]" of this part.
                for (std::size_t j = i + 1; j < m && p[j] != '/'; ++j)
                    if (p[j] == ']') next[j + 1] = 1;
                break;
            default:
                if (p[i] == c) next[i + 1] = 1;
            }
        }
        if (c == '/') next[0] = 1;
        close(next);
        states.swap(next);
    }
    return states[m] != 0;
}

// A name without "*" and "?" whose every "[" is a class of one character:
// what it stands for when each class is read as its character.
bool plain_name(std::string_view p, std::string& decoded) {
    decoded.clear();
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i] == '*' || p[i] == '?') return false;
        if (p[i] == '[') {
            if (i + 2 >= p.size() || p[i + 2] != ']') return false;
            decoded += p[i + 1];
            i += 2;
            continue;
        }
        decoded += p[i];
    }
    return true;
}

std::string_view trimmed(std::string_view line) {
    const std::size_t begin = line.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) return {};
    return line.substr(begin, line.find_last_not_of(" \t\r") - begin + 1);
}

bool ends_in_separator(const std::string& word) {
    return word.back() == '/' || word.back() == '\\';
}

} // namespace

bool pattern_may_match(std::string_view pattern, std::string_view name) {
    return folded_match(folded(pattern), folded(name));
}

entry_selection::entry_selection(const std::vector<std::string>& words) {
    for (const std::string& word : words) {
        if (word.empty()) continue;
        if (word[0] == '!') {
            add_list_file(word.substr(1));
            continue;
        }
        add_pattern(word);
        // A switch, or the target directory: arj reads no name there.
        if (word[0] != '-' && !ends_in_separator(word)) named_ = true;
    }
    if (!named_) everything_ = true;
}

void entry_selection::add_pattern(std::string_view pattern) {
    const std::string p = folded(pattern);
    std::string decoded;
    if (plain_name(p, decoded)) {
        plain_.insert(decoded);
        if (decoded != p) plain_.insert(p); // every "[" taken as itself
        return;
    }
    wild_.push_back(p);
}

void entry_selection::add_list_file(const std::string& path) {
    std::string text;
    if (path.empty() || !platform::read_whole_file(path, text, list_file_limit) ||
        text.size() >= list_file_limit) {
        everything_ = true; // arj's reading of it cannot be told
        return;
    }
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        const std::string_view line = trimmed(std::string_view(text).substr(begin, end - begin));
        if (!line.empty()) {
            add_pattern(line);
            named_ = true;
        }
        begin = end + 1;
    }
}

bool entry_selection::may_select(std::string_view stored_name) const {
    if (everything_) return true;
    const std::string name = folded(stored_name);
    for (std::size_t from = 0; from != std::string::npos;) {
        if (plain_.count(name.substr(from)) != 0) return true;
        const std::size_t slash = name.find('/', from);
        from = slash == std::string::npos ? slash : slash + 1;
    }
    for (const std::string& p : wild_)
        if (folded_match(p, name)) return true;
    return false;
}
