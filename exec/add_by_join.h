// An adding command whose files arj might store over other entries (see
// pattern_names.h) goes through a new archive of its own: arj adds there,
// the entries it replaces are deleted from the archive by their exact names,
// and the new archive is joined on. The archive's headers, read back, must
// show exactly that; otherwise the new archive is kept and the user told.
#pragma once
#include "archive/entry_records.h"

#include <string>
#include <vector>

// Carries the command out that way when a file it may reach is at risk, or
// refuses it when that way would change what it means; true then. False,
// with nothing done, when the plain run is right.
bool add_by_join_where_needed(const std::string& command, const std::string& switches,
                              const std::string& archive, const std::string& files);

// Deletes the replaced entries (by their exact names) from a copy of the
// archive beside it, joins fresh onto the copy, and puts the copy in the
// archive's place when its headers then read as expected. True then; the
// archive is as it was otherwise.
bool join_in_place(const std::string& archive_path, const std::vector<entry_record>& replaced,
                   const std::string& fresh, const std::string& garble,
                   const std::vector<entry_record>& expected);
