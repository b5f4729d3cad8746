// A word is an option only when it is "/" or "-" and one letter, so an
// absolute path like "/home/u/a.arj" stays an archive name.
#include "arjsort/sort_options.h"

#include <cctype>

namespace arjsort {
namespace {

bool is_option(const std::string& word) {
    return word.size() == 2 && (word[0] == '/' || word[0] == '-') &&
           std::isalpha(static_cast<unsigned char>(word[1])) != 0;
}

// The letters accepted are the enumerators' own values, so the cast always gives a named key: 'F'
// becomes sort_key::file_name. Only upper case matches, so the caller must fold the letter first.
// On false, key is left unset. A new enumerator needs its case here too.
bool key_of_letter(char letter, sort_key& key) {
    switch (letter) {
    case 'A':
    case 'C':
    case 'D':
    case 'E':
    case 'F':
    case 'O':
    case 'P':
    case 'S':
        key = static_cast<sort_key>(letter);
        return true;
    default:
        return false;
    }
}

} // namespace

const char* const usage_text =
    "usage: arjsort archive /key [/R]\n"
    "  keys: /A attribute  /C CRC  /D date/time  /E extension  /F file name\n"
    "        /O ratio of compression  /P path name  /S size\n"
    "  /R    reverse order; \"-\" may stand for \"/\", letters in either case\n";

bool parse_sort_words(const std::vector<std::string>& words, sort_request& request,
                      std::string& reason) {
    // Clears what an earlier call left in request. On a later failure it keeps whatever was read
    // up to the bad word.
    request = sort_request{};
    bool have_key = false, have_archive = false;
    for (const std::string& word : words) {
        // Must come before is_option: "-h" would pass there and end as an unknown option, and "/?"
        // would be taken for an archive name. Words after a help word go unchecked, but an error
        // before it still wins.
        if (word == "/?" || word == "-h" || word == "--help") {
            request.help = true;
            return true;
        }
        if (!is_option(word)) {
            if (word.empty()) {
                reason = "empty archive name";
                return false;
            }
            if (have_archive) {
                reason = "more than one archive: " + request.archive + ", " + word;
                return false;
            }
            request.archive = word;
            have_archive = true;
            continue;
        }
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(word[1])));
        // R is no sort key, so it is taken out before key_of_letter would refuse it.
        if (letter == 'R') {
            if (request.reverse) {
                reason = "/R given twice";
                return false;
            }
            request.reverse = true;
            continue;
        }
        sort_key key;
        if (!key_of_letter(letter, key)) {
            reason = "unknown option " + word;
            return false;
        }
        // The same key repeated is refused too, as in "/F -f".
        if (have_key) {
            reason = "more than one sort key";
            return false;
        }
        request.key = key;
        have_key = true;
    }
    // Words may come in any order, so what is lacking is known only after the loop; with both
    // lacking, the archive is reported.
    if (!have_archive) {
        reason = "no archive named";
        return false;
    }
    if (!have_key) {
        reason = "no sort key given";
        return false;
    }
    return true;
}

const char* sort_key_name(sort_key key) {
    switch (key) {
    case sort_key::attribute:
        return "attribute";
    case sort_key::crc:
        return "CRC";
    case sort_key::date_time:
        return "date/time";
    case sort_key::extension:
        return "extension";
    case sort_key::file_name:
        return "file name";
    case sort_key::ratio:
        return "ratio of compression";
    case sort_key::path_name:
        return "path name";
    case sort_key::size:
        return "size";
    }
    // Reached only by a value that is no enumerator, so callers never get a null pointer.
    return "";
}

} // namespace arjsort
