#pragma once

#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/component.h"

namespace lodestone {

/// What `Animation` and `Animator` share: a turn in the frame's animation phase while enabled.
class ClipPlayer : public Component {
 protected:
  /// What each track of `clip` drives below this object. A track that finds nothing is reported,
  /// and has a null entry.
  std::vector<Handle<Entity>> BindTracks(const AnimationClip& clip);
  /// Calls the events that playing from one time to another passes, in either direction.
  void RaiseEvents(const AnimationClip& clip, float from, float to, bool looping);

  void OnEnable() override;

 private:
  friend class AnimationPhase;
  virtual void Advance(float seconds) = 0;
  void Raise(const AnimationClip::Event& event);

  bool scheduled_ = false;
};

}  // namespace lodestone
