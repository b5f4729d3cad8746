// The file arj opens for an archive name.
#pragma once
#include <string>

// For a name without wildcards: ".arj" added to a last part without a dot,
// whether or not a file of the bare name exists; a final dot dropped ("T."
// opens "T").
std::string archive_file_name(std::string name);
