// The words arjsort is called with: the archive, one key option ("/F" or
// "-F") and "/R" for reverse order, in any order.
#pragma once
#include <string>
#include <vector>

namespace arjsort {

// The key letters of the Order popup.
enum class sort_key : char {
    attribute = 'A',
    crc = 'C',
    date_time = 'D',
    extension = 'E',
    file_name = 'F',
    ratio = 'O',
    path_name = 'P',
    size = 'S'
};

struct sort_request {
    std::string archive;
    sort_key key = sort_key::file_name;
    bool reverse = false;
    bool help = false; // "/?", "-h" or "--help": the usage and nothing else
};

// False with a one-line reason when the words are not one archive, one key
// and at most one "/R".
bool parse_sort_words(const std::vector<std::string>& words, sort_request& request,
                      std::string& reason);

// What the key orders by, for messages: "file name", "size", ...
const char* sort_key_name(sort_key key);

extern const char* const usage_text;

} // namespace arjsort
