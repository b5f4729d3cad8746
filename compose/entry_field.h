// The text entry field and the boxed prompt.
#pragma once
#include "ui/menu.h"

#include <cstddef>

// Edits buffer (its length is the field's width) at the text cursor; returns
// 13, 9 or 27. On Tab the buffer holds tab_mark alone, on Esc cancel_mark alone.
int entry_field(char* buffer, bool masked);
// Shows the prompt box at (row, column), edits buffer as a field of length
// columns (the caller gives room for length + 1 bytes), closes the box.
char* boxed_prompt(int row, int column, menu_table table, char* buffer, std::size_t length,
                   bool masked);
