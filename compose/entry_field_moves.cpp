// End and the word moves of the entry field; a blank is 0x20.
#include "compose/entry_field_moves.h"

// After the last non-blank character, but not past the last column; column 0
// when nothing stands after it.
int end_column(const char* buffer, int width) {
    int at = width - 1;
    while (at > 0 && buffer[at] == ' ')
        --at;
    if (at <= 0) return 0;
    return at + 1 < width ? at + 1 : width - 1;
}

int previous_word_column(const char* buffer, int width, int position) {
    int at = position;
    while (at > 0 && buffer[at] != ' ')
        --at;
    while (at > 0 && buffer[at] == ' ')
        --at;
    while (at >= 0 && buffer[at] != ' ')
        --at; // may end at -1
    while (at < 0 || (at < width && buffer[at] == ' '))
        ++at;
    return at == width ? 0 : at;
}

int next_word_column(const char* buffer, int width, int position) {
    int at = position;
    while (at < width && buffer[at] != ' ')
        ++at;
    while (at < width && buffer[at] == ' ')
        ++at;
    if (at < width) return at;
    // No word after this one: the start of the last word, or 0 in a blank field.
    at = width - 1;
    while (at >= 0 && buffer[at] == ' ')
        --at;
    while (at >= 0 && buffer[at] != ' ')
        --at;
    return at + 1;
}
