// An adding command whose files arj might store over other entries (see
// pattern_names.h) goes through a new archive of its own: arj adds there,
// the entries it replaces are deleted from the archive by their exact names,
// and the new archive is joined on. The archive's headers, read back, must
// show exactly that; otherwise the new archive is kept and the user told.
#pragma once
#include <string>

// Carries the command out that way when a file it may reach is at risk, or
// refuses it when that way would change what it means; true then. False,
// with nothing done, when the plain run is right.
bool add_by_join_where_needed(const std::string& command, const std::string& switches,
                              const std::string& archive, const std::string& files);
