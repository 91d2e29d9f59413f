#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/clip_player.h"

namespace lodestone {

/// Plays the states of a controller, moving between them as its parameters say. It keeps its state
/// and parameters while disabled or inactive, and is usable before it has woken. A parameter that
/// the controller lacks is ignored and reads as zero.
class Animator final : public ClipPlayer {
 public:
  static void Describe(Type<Animator>& type);
  static constexpr int Hash(std::string_view name) { return NameHash(name).value; }

  AnimatorController* controller() const { return controller_; }
  /// Another controller starts in its default state. Parameters of the same name keep their values.
  void SetController(AnimatorController* controller);

  std::span<const AnimatorParameter> parameters() const;
  float GetFloat(NameHash parameter) const;
  int GetInt(NameHash parameter) const { return static_cast<int>(GetFloat(parameter)); }
  bool GetBool(NameHash parameter) const { return GetFloat(parameter) != 0; }
  void SetFloat(NameHash parameter, float value);
  void SetInt(NameHash parameter, int value) { SetFloat(parameter, static_cast<float>(value)); }
  void SetBool(NameHash parameter, bool value) { SetFloat(parameter, value ? 1 : 0); }
  /// A trigger stays set until a transition uses it.
  void SetTrigger(NameHash parameter) { SetBool(parameter, true); }
  void ResetTrigger(NameHash parameter) { SetBool(parameter, false); }

  /// Enters the state, unless it is the current one. False when there is no such state. The pose
  /// follows in the next animation phase.
  bool Play(NameHash state);
  bool Play(NameHash state, float normalizedTime);
  /// Back to the default state and its pose, with every parameter zero.
  void Reset();

  /// Of the current state; during a blend, of the state being entered. 0 without a controller.
  int stateHash() const;
  bool IsInState(NameHash state) const { return stateHash() == state.value; }
  /// 1 at the end of the state's clip. It keeps growing beyond that.
  float normalizedTime() const { return normalizedTime_; }

  float speed = 1;

 private:
  /// Something that at least one state's clip drives.
  struct Driven {
    Handle<Entity> target;
    const Channel* channel = nullptr;
    Value rest;
    Value blendFrom;
    const AnimationClip::Track* track = nullptr;  // Of the current state.
    bool returning = false;                       // On its way back to `rest`.
  };

  template <auto kMethod, class... Rest>
  void ByName(std::string_view name, Rest... rest);
  void Advance(float seconds) override;
  std::optional<size_t> FindParameter(NameHash parameter) const;
  void Bind();
  void AssignTracks();
  void Enter(size_t state, float blendSeconds);
  float TimeAfter(float seconds) const;
  bool TryTransition(const AnimatorController::Transition& transition);
  void TakeTransition();
  void Pose();

  Handle<AnimatorController> controller_;
  std::vector<float> values_;
  size_t state_ = 0;
  float normalizedTime_ = 0;
  bool positioned_ = false;  // The time was just set, and is shown as it stands for one frame.
  float blendSeconds_ = 0;
  float blendElapsed_ = 0;
  std::vector<Driven> driven_;
  std::vector<std::vector<size_t>> drivenByTrack_;  // For each state and track. Empty until bound.
};

}  // namespace lodestone
