// The drivers of switch menus: one menu alone, or a family run in turn until
// one of its menus ends with a mark. The text returned is what the caller
// appends to session_state.switch_text; together they never pass 127
// characters, since a switch that would overflow is refused with a notice.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>

// A switch menu: takes the room its text may fill, returns the text and its
// end mark (cancel_mark, run_mark or none).
using switch_menu_fn = std::string (*)(std::size_t room);

// Runs one menu; a trailing run_mark is removed, a trailing cancel_mark kept.
std::string run_option_menu(switch_menu_fn menu);
// Runs the menus in turn, from the first again after the last, until one ends
// with run_mark (removed) or cancel_mark (kept: the command is abandoned).
std::string option_chain(std::initializer_list<switch_menu_fn> family);
// The Add family: add_options_1, add_options_2, add_options_3, then again.
std::string add_option_chain();
// The Extract family: extract_options_1, extract_options_2, then again.
std::string extract_option_chain();
