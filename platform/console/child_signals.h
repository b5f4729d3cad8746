// The interrupt and termination signals around child programs.
#pragma once
#include <sys/types.h>

namespace platform {

// While a child runs the interrupt belongs to it, as with system(): the
// parent's break procedure is off (true) and back afterwards (false). Ctrl-C
// at the terminal reaches the child's group, which owns the terminal; a
// SIGINT sent to the program itself is passed on to that group.
void pass_break_to_child(bool passing);

// How the signals reach a running child's process group: as they came, or,
// for an interactive shell, SIGTERM and SIGHUP as SIGHUP to the shell (it
// ignores SIGTERM and hangs up its jobs, which sit in groups of their own),
// the terminal's foreground job getting the signal as it came.
enum class child_kind { program, interactive_shell };

// SIGTERM, SIGHUP and SIGINT are passed on to the group (killed when it still
// runs some seconds after a termination signal); the program ends after the
// child, by poll_termination. Noted after the fork (a termination signal that
// came meanwhile is passed on then); dropped once the group's last child of
// ours has ended and before it is reaped, so the id cannot have been reused.
void pass_termination_to(pid_t group, child_kind kind = child_kind::program);
void stop_passing_termination(pid_t group);
// Whether SIGTERM or SIGHUP came and waits to end the program.
bool termination_requested();
// After a termination signal, what is left of a child's group (a wrapper's
// own child) is waited for, and killed once the grace time is over.
void wait_group_gone(pid_t group);

// For the child between fork and exec (async-signal-safe): every signal the
// parent catches or ignores back to its default action (an ignored SIGINT
// would otherwise survive exec) and the signal mask cleared.
void default_signals_for_child() noexcept;

} // namespace platform
