// arjsort: reorders the entries of an ARJ archive by one key.
#include "arjsort/archive_sort.h"

#include <cstdio>

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    arjsort::sort_request request;
    std::string reason;
    if (!arjsort::parse_sort_words(words, request, reason)) {
        std::fprintf(stderr, "arjsort: %s\n%s", reason.c_str(), arjsort::usage_text);
        return arjsort::exit_usage;
    }
    if (request.help) {
        std::fputs(arjsort::usage_text, stdout);
        return arjsort::exit_sorted;
    }
    const arjsort::sort_outcome outcome = arjsort::sort_archive_file(request);
    std::fprintf(outcome.code == arjsort::exit_sorted ? stdout : stderr, "arjsort: %s\n",
                 outcome.message.c_str());
    return outcome.code;
}
