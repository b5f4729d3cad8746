// Passwords in echoed commands: the text handed to the child keeps them.
#include "exec/password_mask.h"

#include <vector>

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// Masks the password of the word text[start, end) in out, when it is a garble switch.
void mask_word(const std::string& text, std::size_t start, std::size_t end, std::string& out) {
    std::vector<std::size_t> letters; // positions of the characters that are not quotes
    for (std::size_t i = start; i < end; ++i)
        if (text[i] != '"') letters.push_back(i);
    if (letters.size() < 3 || text[letters[0]] != '-') return;
    if (text[letters[1]] != 'g' && text[letters[1]] != 'G') return;
    if (letters.size() == 3 && text[letters[2]] == '?') return;
    for (std::size_t k = 2; k < letters.size(); ++k)
        out[letters[k]] = '*';
}

} // namespace

std::string mask_password(const std::string& text) {
    std::string out = text;
    std::size_t i = 0;
    while (i < text.size()) {
        if (is_blank(text[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        bool quoted = false;
        while (i < text.size() && (quoted || !is_blank(text[i]))) {
            if (text[i] == '"') quoted = !quoted;
            ++i;
        }
        mask_word(text, start, i, out);
    }
    return out;
}
