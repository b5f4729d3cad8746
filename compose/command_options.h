// The switch menus of the commands other than those of the Add pull-down.
// Each runs one opening at (2, 2) and returns its switches and end mark. room:
// how many characters the command's switches can still take.
#pragma once
#include "compose/switch_menu.h"

#include <cstddef>
#include <string>

// The Extract family: Delete, Extract and Xtract.
std::string extract_options_1(std::size_t room = switch_menu_limit);
std::string extract_options_2(std::size_t room = switch_menu_limit);
// Single menus: they end only with cancel_mark or run_mark.
std::string list_options(std::size_t room = switch_menu_limit);
std::string join_options(std::size_t room = switch_menu_limit);
std::string comment_options(std::size_t room = switch_menu_limit);
std::string file_comment_options(std::size_t room = switch_menu_limit);
std::string rename_options(std::size_t room = switch_menu_limit);
