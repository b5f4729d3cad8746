// How many processors this program may run on: the affinity set it was
// started with (taskset, a container's limit), not every processor present.
#pragma once

namespace platform {

unsigned usable_cores(); // at least 1

} // namespace platform
