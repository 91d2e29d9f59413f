#pragma once

#include <cstddef>

namespace lodestone {

/// How often the calling thread has used `operator new` so far.
size_t AllocationCount();

}  // namespace lodestone
