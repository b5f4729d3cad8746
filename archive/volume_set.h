// The volumes of a multi-volume set as arj names them: "set.arj" goes on in
// "set.a01", "set.a02"... (the first letter of the extension kept in its case,
// then two digits).
#pragma once
#include <string>
#include <vector>

struct volume_set {
    std::vector<std::string> volumes; // found on disk, the given archive first
    std::string missing;              // the first volume the set needs and lacks; empty when whole
};

// The name of volume number (1, 2, ...) after the first volume first.
std::string volume_name(const std::string& first, int number);

// True when the main header of the archive at path has the volume flag: a
// look at one header, for callers that must not walk a large archive twice.
bool volume_follows(const std::string& path);

// The set that begins with the archive at first: a volume is followed by the
// next when its main header has the volume flag or its last entry goes on
// (the entry's volume flag). A volume that cannot be read ends the set there
// (arj tells what is wrong with it); an archive of one volume is a set of one.
volume_set find_volume_set(const std::string& first);

// volume_follows of the archive as arj finds it by that name (".arj" added to
// a last part without a dot): arj cuts a file that continues into the next
// volume unless it is given -v.
bool archive_is_volume(const std::string& archive);
