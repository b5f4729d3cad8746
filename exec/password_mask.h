// Passwords in echoed commands.
#pragma once
#include <string>

// The text with every garble password written as asterisks: the characters of
// a word (blanks separate words, double quotes group) after its leading "-g"
// or "-G", unless they are the single "?" that makes arj ask. Quotes stay.
std::string mask_password(const std::string& text);
