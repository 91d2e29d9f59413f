#pragma once

#include "engine/core/handle.h"

namespace lodestone {

class Object;

/// A small ring at the middle of the view, where the mouse points and where a throw goes. It
/// follows whichever camera is the main one, and comes back if a scene change takes it away. It
/// shows while the game shows its reticle, so that the menu's Reticle option turns both off.
class ViewMark {
 public:
  /// Once a frame.
  void Follow();

 private:
  Handle<Object> mark_;
  /// The content has no mark: asking again every frame would only report it again.
  bool missing_ = false;
};

}  // namespace lodestone
