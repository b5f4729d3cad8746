// The extract path box's answer made absolute.
#include "app/extract_target.h"

#include "compose/switch_menu.h"

std::string extract_target(const std::string& typed, const std::string& current_dir) {
    // Leading blanks would only separate words of the command tail.
    const std::size_t start = typed.find_first_not_of(' ');
    const std::string path = start == std::string::npos ? std::string() : typed.substr(start);
    std::string target;
    if (path.empty() || path[0] != '/') {
        target = current_dir;
        if (target.empty() || target.back() != '/') target += '/';
    }
    target += path;
    if (target.back() != '/') target += '/';
    return quoted_if_blank(target);
}
