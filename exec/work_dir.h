// The work directory of the companion workflows, "KVTMP.$$$" in the private
// temporary directory, and the texts the workflows hand to their children.
#pragma once
#include <optional>
#include <string>

// Makes the work directory afresh (a leftover of a crashed run goes first).
void create_work_dir();
// Removes it with whatever is left in it; when that fails the user is told,
// and the clean-up of the temporary names tries again.
void remove_work_dir();
// Enters the work directory; returns the directory to go back to.
std::string enter_work_dir();
// Goes back to the directory enter_work_dir left.
void leave_work_dir(const std::string& back);
// The work directory as the extraction target of arj: its path and "/".
std::string work_dir_target();

// A path or name as one word of a command tail: quoted when it holds a blank.
std::string tail_word(const std::string& text);
// A name in the work directory as a Linux program's argument: one beginning
// with "-" gets "./" before it, so that no program takes it for an option.
std::string program_argument(const std::string& name);
// A name as the current directory gives it: unchanged when absolute.
std::string full_path(const std::string& name);

// Tells the user, on the child screen, that a companion program is missing,
// and waits for Enter.
void tell_missing(const std::string& message);
