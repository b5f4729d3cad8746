// Edits that could not be stored in their archive, kept in the user's state
// directory ("$XDG_STATE_HOME/kivotal/kept", else ~/.local/state/kivotal/kept),
// which no reboot or tmp cleaner empties. Also those of a run that ended
// while its editor was open (killed, a crash, a power cut): the record of the
// edit beside the work directory tells the next start what they are.
#pragma once
#include <string>
#include <vector>

// The kept file's name: the archive's name and the entry's path, "/" as "_",
// with no character a shell or a listing would trip over; from the second on,
// "-<n>" before the extension.
std::string kept_edit_name(const std::string& archive, const std::string& entry, int n);

// Moves the file at from into the kept directory (made when missing) under a
// name no earlier kept edit has; its new path, or empty when it stays.
std::string keep_edit_file(const std::string& from, const std::string& archive,
                           const std::string& entry);

// Keeps the entries of archive that are in the work directory; their new
// paths. Those that cannot go into the kept directory stay in the work
// directory, moved out of the clean-up's way into the temporary directory.
std::vector<std::string> keep_edits(const std::string& archive,
                                    const std::vector<std::string>& entries);

// Notes, before the editor starts, that the work directory holds these
// entries of archive (a full path).
bool record_edit(const std::string& archive, const std::vector<std::string>& entries);

// At start-up, before the temporary names go: the files of an edit that a
// run ended in are kept, and the user is told where, once.
void keep_edits_of_an_ended_run();
