// The selection list files: one chosen name per line, LF line ends, "/"
// between directories, only ever appended to.
#include "select/selection_list.h"

#include "state/temp_names.h"
#include "platform/files.h"

std::string selection_list_file(int mode) {
    if (mode == browse_add) return add_list_path();
    if (mode == browse_exclude) return exclude_list_path();
    return extract_list_path();
}

bool append_selection(const std::string& directory, const std::string& name, int mode) {
    std::string line = directory;
    if (!line.empty() && line.back() != '/') line += '/';
    line += name;
    // A line break inside a name would make it two lines, the second naming other files.
    if (line.find_first_of("\r\n") != std::string::npos) return false;
    return platform::append_line(selection_list_file(mode), line);
}
