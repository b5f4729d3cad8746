// The interrupt signal around child programs.
#pragma once
#include <sys/types.h>

namespace platform {

// While a child runs the interrupt belongs to it, as with system(): the parent
// ignores SIGINT (true) and takes it back afterwards (false).
void ignore_break_during_child(bool ignoring);

// SIGTERM and SIGHUP are passed on to a running child (to its process group
// when it leads one; killed when it still runs some seconds later); the
// program ends after the child, by poll_termination. Noted after the fork
// (a signal that came meanwhile is passed on then); dropped once the child
// has ended and before it is reaped, so its id cannot have been reused.
void pass_termination_to(pid_t child);
void stop_passing_termination(pid_t child);

// For the child between fork and exec (async-signal-safe): every signal the
// parent catches or ignores back to its default action (an ignored SIGINT
// would otherwise survive exec) and the signal mask cleared.
void default_signals_for_child() noexcept;

} // namespace platform
