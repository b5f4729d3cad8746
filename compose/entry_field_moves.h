// Cursor moves of the entry field that look at the text: End and the word moves.
// The buffer holds width characters and its terminating zero.
#pragma once

int end_column(const char* buffer, int width);
int previous_word_column(const char* buffer, int width, int position);
int next_word_column(const char* buffer, int width, int position);
