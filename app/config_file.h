// The configuration file "KIVOTAL.CFG": the display settings kept between runs.
#pragma once
#include <cstddef>

// Name of the file, searched in the user's configuration directory and along
// PATH, never in the current directory: its editor field names a program to
// run, and an archive extracted there may hold one.
constexpr const char* config_file_name = "KIVOTAL.CFG";
// Bytes of the file read at most; the twelve fields need far fewer.
constexpr std::size_t config_read_limit = 64 * 1024;

// Searches the user's configuration directory, then each absolute PATH
// directory in order; puts the full path of the first match into config_path,
// or empties it.
void find_config();
// Reads the file at path into the display settings, up to its end or the first
// field that does not match; the remaining fields keep their values.
void read_config(const char* path);
// Writes the display settings to path, or to "KIVOTAL.CFG" in the user's
// configuration directory (made when missing) when path is empty. A failed
// write leaves the old file whole.
bool write_config(const char* path);
