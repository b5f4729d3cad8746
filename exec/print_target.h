// The target of the print line: one name, and never a file the line reads.
#pragma once
#include <string>

// The target as one word of the command processor's line: quoted where a
// blank would split it or it would read as the redirection itself.
std::string target_word(const std::string& target);

// Whether the target is a file that printing reads, so that emptying it for
// the output would lose it: the archive as arj finds it (also with ".arj"
// after a name without an extension, or a name its wildcards match) or a
// list file of the names ("!file") or of the switches ("-x!file").
bool print_reads_target(const std::string& switches, const std::string& archive,
                        const std::string& files, const std::string& target);
