// The three switch menus of the Add family.
#pragma once
#include "compose/switch_menu.h"

#include <cstddef>
#include <string>

// Each runs one opening at (2, 2) and returns its switches and end mark. room:
// how many characters the command's switches can still take.
std::string add_options_1(std::size_t room = switch_menu_limit);
std::string add_options_2(std::size_t room = switch_menu_limit);
std::string add_options_3(std::size_t room = switch_menu_limit);
