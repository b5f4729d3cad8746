// The words of an ARJ command as ARJ reads them: switches anywhere until
// "--", the first other word the archive, the rest names. ARJ_SW's switches
// come first unless "-+" is given.
#pragma once
#include <string>
#include <vector>

struct arj_words {
    std::vector<std::string> switches;   // ARJ_SW's where they count, then the command's, "--" too
    std::string archive;                 // the first word that is no switch
    std::vector<std::string> names;      // every later word that is no switch, as given
    std::vector<std::string> file_words; // the file text's words, switches included
    std::vector<bool> file_word_is_name;
};

arj_words read_arj_words(const std::string& arj_sw, const std::string& switches,
                         const std::string& archive, const std::string& files);
