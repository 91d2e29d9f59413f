#pragma once

#include <memory>
#include <string>

#include "engine/render/material.h"
#include "game/artifact/world_object.h"
#include "game/framework/component_with_late_awake.h"

namespace lodestone {

class Rigidbody;
class StateMachine;

/// Lights an object up under the gaze and tells `PlayerInput` what kind of object it is. On a
/// telekinesis object it also keeps the state of the hold, and the tuning that the hold reads.
class OutlineOnGaze final : public ComponentWithLateAwake {
 public:
  enum class State { kResting, kPickedUp, kDropped };

  static void Describe(Type<OutlineOnGaze>& type);

  State CurState() const { return curState; }
  void SetState(State state);
  bool IsGazedAt() const { return gazing; }
  /// Does nothing while there is no material.
  void SetGazedAt(bool gazedAt);
  void GazeEnter() { SetGazedAt(true); }
  void GazeExit() { SetGazedAt(false); }
  /// Drives `newMaterial` from now on, with the shader and the values of `materialTemplate`.
  void InitMaterial(Material* newMaterial);
  void UpdateHighlightColor();

  /// The object's look, of which it takes a copy. Empty on a scan target, which supplies its own.
  Handle<Material> materialIn;
  Handle<Material> materialTemplate;
  float outlineThickness = 0.006f;
  Handle<Material> material;
  WorldObjectType ObjectType = WorldObjectType::kInvalid;

  // For the telekinesis hold. Heights are above `TKInitialHeight`.
  float InitalKickUpVelocity = 2;
  bool IsKinematicWhenResting = false;
  bool EnforceTKHeightLimit = false;
  float TKHeightLimit = 0;
  float TKHeightMin = 0.25f;
  float TKUpDownBob = 0.01f;
  float TKYAccel = 3;
  bool IsOnSpline = false;
  float TKInitialHeight = 0;

  bool disableOutlineLargeObject = false;
  Handle<StateMachine> FSM;
  std::string EventResting = "TKResting";
  std::string EventPickedUp = "TKPickedUp";
  std::string EventDropped = "TKDropped";

 private:
  void LateAwake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;

  void Pulse();
  void AttractNearbyPlayer();
  void ShowOutline(bool shown);
  void PlaceLight(Vec2 position);
  const std::string& EventOf(State state) const;

  std::unique_ptr<Material> unshownMaterial;  // The copy, when no renderer is there to own it.
  Handle<Rigidbody> body;
  float dropTimer = 0;
  State curState = State::kResting;
  Color attractColor;
  Color gazeColor;
  float maxhighlightIntensity = 0;
  bool gazing = false;
  bool attracting = false;
  float gazeHighlight = 0;
  float attractHighlight = 0;
  float hlight = 0;
  float hlightAngle = 0;
  float alertDistSqr = 0;
  float pulse = 0;
  float dpulse = 1;
  float attractRadius = 2;
  float pulseSpeed = 0.5f;
  float pulseMin = 0.15f;
  float pulseMax = 0.85f;
  float hlightSpeed = 24;
};

}  // namespace lodestone
