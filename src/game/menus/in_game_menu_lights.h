#pragma once

#include "engine/core/component.h"
#include "game/artifact/world_object.h"

namespace lodestone {

class ImageRenderer;
class LineRenderer;
class Material;

/// The light on each arm. A long look arms it, and a double click then opens the in-game menu. Only
/// the one on the hand that holds the controller works.
class InGameMenuLights final : public Component {
 public:
  enum class State { kGazeTimerActive, kWaitForButton, kMenuOn, kWaitForGaze, kDisabled, kInvalid };

  static void Describe(Type<InGameMenuLights>& type);

  void lightOn();
  void lightOff();
  void setMenuStateOn();
  void setMenuStateOff();
  void GazeEnter();
  void GazeExit();
  void SetState(State newState) { curState = newState; }
  void UpdateState() {}

  Handle<Material> material;
  WorldObjectType ObjectType = WorldObjectType::kInvalid;
  Color MenuOnColor;
  Color MenuOffColor;
  Color MenuCanClickColor;
  Handle<Object> VFXMenuOn;
  Handle<Object> PressButtonText;
  Handle<Object> GazeTimer;
  float GazeMinTime = 3.5f;
  float minBlinks = 10;
  bool IsRightHand = false;
  /// The arm laser: the line renderer on this object, found in `Awake`.
  Handle<LineRenderer> lr;

 private:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void TimeGaze();
  void ResetGaze();

  Handle<ImageRenderer> ProgressBar;
  bool menuOn = false;
  bool gazing = false;
  bool lightStateOn = false;
  float blinkTimer = 0;
  State curState = State::kInvalid;
  bool everythingOff = false;
};

}  // namespace lodestone
