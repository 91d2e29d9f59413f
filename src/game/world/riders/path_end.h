#pragma once

#include "engine/paths/path_mover.h"

namespace lodestone {

/// A rider that has run on well beyond the end of `path` no longer answers the volume there.
inline bool HasOverrun(const PathMover& mover, const Path& path) {
  constexpr float kAllowedOverrun = 1;
  return mover.distance() - path.length() > kAllowedOverrun;
}

}  // namespace lodestone
