// The target directory of "e" and "x" as arj gets it.
#pragma once
#include <string>

// Always an absolute directory ending in "/": arj spins forever extracting a
// root entry such as ".top" into the current directory named by no target.
// An empty answer is the current directory (where the files would land
// anyway), a relative one is taken from it; one with a blank is quoted.
std::string extract_target(const std::string& typed, const std::string& current_dir);
