// The run-time library's command service without a shell: the line is split
// here, "> target" is handled here and the program runs directly, so no
// character of a name or password is ever read by a shell.
#include "platform/console/console.h"
#include "platform/programs/dos_names.h"
#include "platform/programs/process.h"
#include "platform/programs/process_run.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

void report_target_failure(const std::string& target, const char* reason) {
    console_write("File creation error - " + target + ": " + reason + "\n");
}

// As the command processor finds it: a name without an extension is first a
// DOS program, with ".COM" and then ".EXE" ("ARJ" is ARJ.EXE); then the name
// as it stands, a Linux program.
std::optional<program_found> command_program(const std::string& word) {
    if (word.find('/') == std::string::npos && word.find('.') == std::string::npos)
        for (const char* extension : {".COM", ".EXE"})
            if (std::optional<program_found> found = locate_program(word + extension)) return found;
    return locate_program(word);
}

} // namespace

int command_service(const std::string& line) {
    const command_line parsed = parse_command_line(line);
    if (parsed.words.empty()) return -1;

    // The program is found before the target is opened, so a line that cannot
    // run does not empty an existing file.
    const std::optional<program_found> found = command_program(parsed.words[0]);
    if (!found) {
        console_write("Bad command or file name\n");
        errno = ENOENT;
        return -1;
    }
    const std::string& path = found->path;
    std::vector<std::string> argv{path};
    argv.insert(argv.end(), found->words.begin(), found->words.end());
    argv.insert(argv.end(), parsed.words.begin() + 1, parsed.words.end());
    // On the terminal arj's output is relayed, as from the swapping spawn.
    const bool relayed = shows_stored_names(parsed.words[0]);
    if (!parsed.redirected)
        return relayed ? run_program_relayed(path, argv) : run_program(path, argv);

    if (parsed.target.empty()) {
        report_target_failure(">", "no file or device named");
        return -1;
    }
    const output_target target = classify_target(parsed.target);
    switch (target.device) {
    case output_device::console:
        return relayed ? run_program_relayed(path, argv) : run_program(path, argv);
    case output_device::printer: {
        const std::optional<program_found> spooler = locate_program("lpr");
        if (!spooler) {
            report_target_failure(parsed.target, "no print spooler (lpr) found");
            return -1;
        }
        return run_program_into(path, argv, spooler->path, {spooler->path});
    }
    case output_device::null_device:
    case output_device::serial:
    case output_device::file:
        break;
    }
    int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY;
    if (target.device == output_device::file)
        flags |= O_CREAT | (parsed.append ? O_APPEND : O_TRUNC);
    // A serial line without carrier would hold the open forever.
    if (target.device == output_device::serial) flags |= O_NONBLOCK;
    const int fd = ::open(target.path.c_str(), flags, 0666);
    if (fd < 0) {
        report_target_failure(parsed.target, std::strerror(errno));
        return -1;
    }
    if (target.device == output_device::serial)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const int result = run_program(path, argv, fd);
    ::close(fd);
    return result;
}

} // namespace platform
