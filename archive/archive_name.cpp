/*
 * Completes an archive name by the dots in its last path part.
 */
#include "archive/archive_name.h"

std::string archive_file_name(std::string name) {
    const std::size_t slash = name.rfind('/');
    // Searching after the last slash keeps a directory's dot from counting: "a.b/c" becomes
    // "a.b/c.arj".
    if (name.find('.', slash == std::string::npos ? 0 : slash + 1) == std::string::npos)
        name += ".arj";
    else if (name.back() == '.')
        name.pop_back();
    return name;
}
