// Which stored names arj may take for an extraction, decided from its words
// after the archive name. The answer is a superset of arj's own: a name it
// may select is never missed, so an entry that climbs out is never missed.
#pragma once
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class entry_selection {
  public:
    // words: arj's words after the archive name, split as the command tail is.
    explicit entry_selection(const std::vector<std::string>& words);

    // True when no name narrows the choice: every entry goes.
    bool everything() const { return everything_; }
    bool may_select(std::string_view stored_name) const;

  private:
    void add_pattern(std::string_view pattern);
    void add_list_file(const std::string& path);

    bool everything_ = false;
    bool named_ = false;                    // a word or a line names entries
    std::unordered_set<std::string> plain_; // names without wildcards, folded
    std::vector<std::string> wild_;         // patterns, folded
};

// A pattern against a name, both "/" or "\" between directories, any case:
// "*" any run (over "/" too) or nothing, "?" one character or none, "[...]"
// one character or the "[" itself, and a match of the whole name or of any
// part of it that begins after a separator.
bool pattern_may_match(std::string_view pattern, std::string_view name);
