#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace lodestone {

class Animation;
class AudioClip;
class GvrAudioSource;
class StateMachine;

/// One half of a pressure plate: the body, which objects press, or its child "PlayerTrigger", which
/// the player presses. While one half is held down the other ignores its contacts. Contacts are not
/// counted, so the first object to leave releases the plate.
class PressurePlate final : public Component {
 public:
  static void Describe(Type<PressurePlate>& type);

  bool PlatePressed() const { return platePressed; }
  bool PlayerTrigger() const { return object().name() == "PlayerTrigger"; }
  std::string_view pressAnim() const;

  void plateTriggered(bool triggered);
  bool checkIfOtherPlateIsTriggered() const;
  /// "Trigger" and "UnTrigger" also raise their state-machine events.
  void sendMessageToTriggerObject(std::string_view message);
  void SendEvent(std::string_view name);
  /// Turns a running animation round where it stands.
  void playPressAnimation(bool reverse);
  void playPushPlateInSound();
  void playPushPlateOutSound();

  bool debug = false;
  /// Its object receives "Trigger" and "UnTrigger".
  Handle<Component> TriggerObject;
  Handle<lodestone::Animation> Animation;
  Handle<StateMachine> FSM;
  std::string OnPressEvent = "OnPress";
  std::string OnReleaseEvent = "OnRelease";
  Handle<GvrAudioSource> myAudioSrc;
  Handle<AudioClip> PushPlateInSnd;
  Handle<AudioClip> PushPlateOutSnd;
  Handle<PressurePlate> otherPressurePlateComponent;

 private:
  void Start() override;
  void OnCollisionEnter(const Collision& collision) override { ObjectContact(collision, true); }
  void OnCollisionExit(const Collision& collision) override { ObjectContact(collision, false); }
  void OnTriggerEnter(Collider& other) override { PlayerContact(other, true); }
  void OnTriggerExit(Collider& other) override { PlayerContact(other, false); }

  PressurePlate* FindOtherHalf() const;
  void ObjectContact(const Collision& collision, bool begins);
  void PlayerContact(const Collider& other, bool begins);
  void PlaySound(AudioClip* clip);

  bool platePressed = false;
  float audioSrcVolume = 1;
};

}  // namespace lodestone
