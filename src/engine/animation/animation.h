#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/clip_player.h"

namespace lodestone {

/// The playhead of one clip of an `Animation`. It can be set before, or while, the clip plays.
class AnimationState {
 public:
  explicit AnimationState(AnimationClip& clip) : wrapMode(clip.wrapMode()), clip_(&clip) {}

  const AnimationClip& clip() const { return *clip_; }
  const std::string& name() const { return clip_->name(); }
  float length() const { return clip_->length(); }
  float normalizedTime() const { return DivideOr(time, length(), 0); }
  void SetNormalizedTime(float fraction) { time = fraction * length(); }

  float time = 0;
  float speed = 1;  ///< Negative plays backwards.
  WrapMode wrapMode;

 private:
  friend class Animation;
  Handle<AnimationClip> clip_;
  std::vector<Handle<Entity>> targets_;
};

/// Plays one clip at a time, under direct control. While it is disabled or its object is inactive
/// it only pauses: `Stop` is what ends a clip. Usable before it has woken.
class Animation final : public ClipPlayer {
 public:
  static void Describe(Type<Animation>& type);

  /// One for each clip, the default clip's first.
  std::span<AnimationState> states();
  /// Null when there is no clip of that name.
  AnimationState* State(std::string_view clipName);
  /// Null without a default clip.
  AnimationState* defaultState() { return clip ? &states().front() : nullptr; }

  /// Plays a clip, or the default one, from its state's time, and stops any other. False when there
  /// is no such clip.
  bool Play(std::string_view clipName = {});
  /// Puts the playing clip's time back to 0. The pose stays.
  void Stop();
  bool isPlaying() const { return playing_ != nullptr; }
  bool IsPlaying(std::string_view clipName) const;
  /// Poses the objects now as `state` stands, whether or not it is playing.
  void Sample(AnimationState& state);

  // These two are fixed once a state has been asked for.
  Handle<AnimationClip> clip;                ///< The default clip.
  std::vector<Handle<AnimationClip>> clips;  ///< Further clips.
  /// Plays the default clip whenever the component is enabled with nothing playing.
  bool playAutomatically = false;

 private:
  void OnEnable() override;
  void Advance(float seconds) override;
  bool PlayDefault() { return Play(); }

  std::vector<AnimationState> states_;
  AnimationState* playing_ = nullptr;
};

}  // namespace lodestone
