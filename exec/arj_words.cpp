/*
 * Joins the switch, archive and file texts into one run of words and sorts it in a single pass, so
 * a switch counts in whichever text it stands. Both flags of the pass carry over from text to
 * text. An empty archive text thus makes the first plain word of the file text the archive.
 */
#include "exec/arj_words.h"

#include "platform/programs/dos_names.h"

arj_words read_arj_words(const std::string& arj_sw, const std::string& switches,
                         const std::string& archive, const std::string& files) {
    arj_words read;
    std::vector<std::string> words = platform::split_command_tail(switches);
    for (std::string& w : platform::split_command_tail(archive))
        words.push_back(std::move(w));
    const std::size_t files_start = words.size();
    for (std::string& w : platform::split_command_tail(files))
        words.push_back(std::move(w));

    // An arj_sw that does not begin with "-", the empty one included, adds nothing.
    bool defaults = arj_sw.rfind('-', 0) == 0;
    for (const std::string& w : words)
        if (w == "-+") defaults = false;
    if (defaults) read.switches = platform::split_command_tail(arj_sw);

    bool switch_char = true;
    bool archive_seen = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        bool is_name = false;
        if (switch_char && w.size() > 1 && w[0] == '-') {
            if (w == "--") switch_char = false;
            read.switches.push_back(w);
        } else if (!w.empty()) {
            if (archive_seen) {
                read.names.push_back(w);
                is_name = true;
            } else {
                read.archive = w;
            }
            archive_seen = true;
        }
        // With "-r", "a" and "-x b" files_start is 2, so the file words are "-x" and "b", flagged
        // false and true.
        if (i >= files_start) {
            read.file_words.push_back(w);
            read.file_word_is_name.push_back(is_name);
        }
    }
    return read;
}
