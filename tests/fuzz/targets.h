#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lodestone {

/// A way in for files that the game did not write. Whatever it is fed, it must return.
class FuzzTarget {
 public:
  /// "checkpoint", "preferences" or "scene"; null for any other name. One may exist at a time.
  static std::unique_ptr<FuzzTarget> Named(std::string_view name);
  virtual ~FuzzTarget() = default;

  /// Sound inputs to start mutating from.
  virtual std::vector<std::string> Seeds() = 0;
  /// Whether the input was accepted.
  virtual bool Feed(std::string_view bytes) = 0;
};

}  // namespace lodestone
