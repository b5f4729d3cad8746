// Whether an archive is one volume of a multi-volume set: the VOLUME flag of
// its main header. arj cuts a file that continues into the next volume unless
// it is given -v.
#pragma once
#include "archive/byte_source.h"

#include <cstdint>
#include <string>

// Bit 2 of the main header's flags: the archive continues in another volume.
constexpr std::uint8_t volume_flag = 0x04;

// From the archive's bytes: the main header found and read, its flag set.
bool is_volume(byte_source& source);
// The archive as arj finds it by that name (".arj" added to a last part
// without a dot); false when it cannot be read or is no volume.
bool archive_is_volume(const std::string& archive);
