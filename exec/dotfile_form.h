// The add forms that reach ARJ, settled against the current directory: the
// form that does not hang, or a refusal shown over the menus.
#pragma once
#include "exec/dotfile_guard.h"

#include <string>

// The current directory's dotfiles, ARJ_SW, and list files read from the disk.
dotfile_facts current_dotfile_facts();

// For an adding command: puts the form to run into switches and files. False when the form is
// refused: the user was told, the temporary names are gone, nothing ran.
bool settle_dotfile_form(std::string& switches, const std::string& archive, std::string& files);

// For a join: " -jf" in front of the switches when the archive joined onto
// holds an entry beginning with "." (j spins there without it; the entries
// joined are the same either way).
void settle_join_form(std::string& switches, const std::string& archive);
