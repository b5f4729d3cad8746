// The interrupt signal around child programs.
#pragma once

namespace platform {

// While a child runs the interrupt belongs to it, as with system(): the parent
// ignores SIGINT (true) and takes it back afterwards (false).
void ignore_break_during_child(bool ignoring);

// For the child between fork and exec (async-signal-safe): every signal the
// parent catches or ignores back to its default action (an ignored SIGINT
// would otherwise survive exec) and the signal mask cleared.
void default_signals_for_child() noexcept;

} // namespace platform
