/*
 * Tells whether sending printed output to a target would destroy something the same line reads,
 * and spells that target for the line. The check dismisses devices first, then splits the archive,
 * names and switches into words and compares them with the target by file identity, not by
 * spelling. Archive words take a longer path, since one word can stand for several files.
 */
#include "exec/print_target.h"

#include "platform/files/file_identity.h"
#include "platform/files/files.h"
#include "platform/programs/dos_names.h"

#include <vector>

namespace {

std::string directory_of(const std::string& path) {
    // "x.arj" gives ".", "/x.arj" gives "/" and "a/b.arj" gives "a", so the result can always be
    // compared as a directory.
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string last_part(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool has_extension(const std::string& path) {
    // A dot in a directory does not count: "v1.2/data" still gets its ".arj" form.
    return last_part(path).find('.') != std::string::npos;
}

bool has_wildcard(const std::string& path) {
    return last_part(path).find_first_of("*?") != std::string::npos;
}

// arj tries a name without an extension with ".arj" after it.
bool names_as_archive(const std::string& archive, const std::string& target) {
    std::vector<std::string> forms{archive};
    if (!has_extension(archive)) forms.push_back(archive + ".arj");
    for (const std::string& form : forms) {
        if (!has_wildcard(form)) {
            if (platform::same_file(form, target)) return true;
            continue;
        }
        // Matched the DOS way, which takes every name arj's own match takes.
        if (platform::same_file(directory_of(form), directory_of(target)) &&
            platform::wildcard_match(last_part(form), last_part(target)))
            return true;
    }
    return false;
}

bool begins_with(const std::string& text, const char* head) {
    return text.compare(0, std::char_traits<char>::length(head), head) == 0;
}

} // namespace

std::string target_word(const std::string& target) {
    // An empty target becomes a pair of quotes, so a word still follows the ">". Double quotes
    // inside are not escaped; run_arj_print refuses them beforehand.
    if (target.empty() || target == ">" || target == ">>" ||
        target.find_first_of(" \t") != std::string::npos)
        return "\"" + target + "\"";
    return target;
}

bool print_reads_target(const std::string& switches, const std::string& archive,
                        const std::string& files, const std::string& target) {
    if (platform::classify_target(target).device != platform::output_device::file) return false;
    for (const std::string& word : platform::split_command_tail(archive))
        if (names_as_archive(word, target)) return true;
    for (const std::string& word : platform::split_command_tail(files))
        if (word.size() > 1 && word[0] == '!' && platform::same_file(word.substr(1), target))
            return true;
    for (const std::string& word : platform::split_command_tail(switches))
        if ((begins_with(word, "-x!") || begins_with(word, "-X!")) && word.size() > 3 &&
            platform::same_file(word.substr(3), target))
            return true;
    return false;
}
