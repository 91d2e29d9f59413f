#pragma once

#include <string_view>

#include "game/framework/component_with_check_point.h"

namespace lodestone {

class Animation;
class AnimationState;
class AudioClip;
class PressurePlate;

/// What both kinds of gate share: one clip, closed at its start and open at its end, which the
/// messages "Trigger" and "UnTrigger" play forwards and backwards.
class GateBase : public ComponentWithCheckPoint {
 public:
  virtual void Trigger() = 0;
  virtual void UnTrigger() = 0;
  /// Locks the gate at one end of its clip, without playing it.
  void SetOpen(bool open);
  bool pressurePlateIsPressed() const;
  /// It was last told to open.
  bool IsOpen() const { return isOpen; }
  std::string_view animClipName();

  bool debug = false;
  /// Once open, the gate stays open.
  bool TriggerOnce = false;
  /// A telekinesis object in the gate's trigger volume stops it.
  bool PauseAnimationOnCollision = false;
  Handle<Animation> OpenAnimation;
  float forwardAnimSpeed = 1;
  float reverseAnimSpeed = -1;
  // They decide which way a stopped gate goes on.
  Handle<PressurePlate> PressurePlateButton;
  Handle<PressurePlate> PressurePlatePlayerTrigger;
  Handle<AudioClip> gateOpenClip;
  Handle<AudioClip> gateCloseClip;
  Handle<AudioClip> gateLoopClip;

 protected:
  template <class T>
  static void DescribeBase(Type<T>& type) {
    type.Field("debug", &GateBase::debug);
    type.Field("TriggerOnce", &GateBase::TriggerOnce);
    type.Field("PauseAnimationOnCollision", &GateBase::PauseAnimationOnCollision);
    type.Field("OpenAnimation", &GateBase::OpenAnimation);
    type.Field("forwardAnimSpeed", &GateBase::forwardAnimSpeed);
    type.Field("reverseAnimSpeed", &GateBase::reverseAnimSpeed);
    type.Field("PressurePlateButton", &GateBase::PressurePlateButton);
    type.Field("PressurePlatePlayerTrigger", &GateBase::PressurePlatePlayerTrigger);
    type.Field("gateOpenClip", &GateBase::gateOpenClip);
    type.Field("gateCloseClip", &GateBase::gateCloseClip);
    type.Field("gateLoopClip", &GateBase::gateLoopClip);
    type.Field("isOpen", &GateBase::isOpen);
    type.Method("Trigger", &GateBase::Trigger);
    type.Method("UnTrigger", &GateBase::UnTrigger);
    type.Method("SetOpen", &GateBase::SetOpen);
    type.Method("pressurePlateIsPressed", &GateBase::pressurePlateIsPressed);
    type.Method("animClipName", &GateBase::animClipName);
  }

  static bool IsObstacle(const Collider& collider);

  /// The state of the gate's clip, or null. It works before `Start`.
  AnimationState* Travel();
  /// From 0, closed, to 1.
  float Progress();
  void SetSpeed(float speed);
  /// Sets the gate moving. False when it refuses.
  bool BeginTravel(bool open);
  /// After a stop: opens on while a plate is held, or closes on from beyond `minProgress`. A gate
  /// whose plates now ask for the other way stays where it is.
  void GoOn(float minProgress);

  bool isOpen = false;
  float audioSrcVolume = 1;
};

}  // namespace lodestone
