// arjsort: reorders the entries of an ARJ archive by one key.
#include "arjsort/archive_sort.h"

#include <cstdio>
#include <cstdlib>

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
    arjsort::sort_memory memory;
    const arjsort::sort_outcome outcome = arjsort::sort_archive_file(request, memory);
    std::fprintf(outcome.code == arjsort::exit_sorted ? stdout : stderr, "arjsort: %s\n",
                 outcome.message.c_str());
    // The new file is renamed or removed by now; the memory goes with the
    // process, all at once.
    std::fflush(nullptr);
    std::_Exit(outcome.code);
}
