// A new file written beside an existing one to take its place: same directory
// (so the rename cannot cross file systems), same mode, and the same owner
// and group where the user may give them. The old file stays whole until
// commit; a replacement never committed is removed.
//
// Where the file system allows, the new file has no name until commit
// (O_TMPFILE): a process killed while writing (SIGKILL, a crash) leaves
// nothing. Elsewhere (NFS, some FUSE and overlay file systems) it is a named
// ".kvsortXXXXXX", locked (flock) while it lives; create removes each such
// leftover in the directory that no living replacement holds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class replacement_file {
  public:
    replacement_file() = default;
    ~replacement_file(); // removes the new file unless it was committed
    replacement_file(const replacement_file&) = delete;
    replacement_file& operator=(const replacement_file&) = delete;

    // Makes the new file for path, a regular file (a link stands for its target).
    bool create(const std::string& path);
    // Writes and reads at an offset, safe from several threads working side
    // by side on parts of the file; each gives 0 or the errno, which the
    // caller hands to fail_with once the writers are done.
    int write_at(std::uint64_t offset, const void* data, std::size_t n) const;
    int read_at(std::uint64_t offset, void* into, std::size_t n) const;
    // The new file's size as it stands; 0 or the errno.
    int size_now(std::uint64_t& size) const;
    // Starts the disk writes of a written range now, so that finish waits for less.
    void start_writeback(std::uint64_t offset, std::size_t n) const;
    // Records a failure found outside the writes; always false.
    bool fail_with(int error_number) { return fail(error_number); }
    // Syncs to the disk; false when anything failed.
    bool finish();
    // Gives the new file its name, if it has none yet, and renames it over
    // the old one.
    bool commit();
    // Removes the new file now.
    void discard();
    int error() const { return error_; } // the errno of the first failure, 0 when none

  private:
    bool fail(int error_number);

    bool create_named(const std::string& directory);
    bool link_unnamed();

    std::string target_, temp_;
    int fd_ = -1;
    bool unnamed_ = false; // O_TMPFILE, not yet linked
    int error_ = 0;
};

} // namespace platform
