#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/artifact/throwable.h"
#include "game/framework/component_with_check_point.h"

namespace lodestone {

enum class ForceMode;

/// A trigger volume that pulls bodies in and traps them, or pushes them away. Bodies in the field
/// report themselves through `AddForce`; the well acts on one of them in its next physics step.
///
/// A trap sends "OnTrappedEnter" to the body, `OnTrappedEvent` to the well's state machine and
/// "Trigger" to `TriggerBehavior`; a release sends their counterparts.
class GravityWell final : public ComponentWithCheckPoint {
 public:
  enum class State {
    kIdle,         ///< Nothing is in the field.
    kRepel,        ///< The mode has just been set.
    kAttract,      ///< The mode has just been set.
    kTriggeredOn,  ///< A body is being pulled or pushed.
  };

  /// A body, and what multiplies each axis of the forces it is given.
  struct ActiveObject {
    Handle<Rigidbody> rb;
    float forceScaleX = 0, forceScaleY = 0, forceScaleZ = 0;
  };

  static constexpr float maxGlowIntensity = 10;
  static constexpr float minGlowIntensity = 1;

  static void Describe(Type<GravityWell>& type);

  void CheckPointSave(ComponentCheckPointData& data) override;
  void CheckPointLoad(const ComponentCheckPointData* data) override;

  /// Also releases a trapped body.
  void SetInactive(bool inactive);
  void SetAttract(bool attr);
  void SetStrength(float newStrength) { strength = newStrength; }
  void SetRemoveOrbitStrength(float val) { RemoveOrbitStrength = val; }
  /// Has no effect: `RemoveOrbitStrength` alone decides.
  void SetRemoveOrbit(bool /*remove*/) {}
  State CurState() const { return curState; }
  void SetState(State newState);

  /// Reports a body for the next physics step, in place of any other. A body that `isTargeting`
  /// this well is left to its flight until it is trapped.
  void AddForce(Rigidbody& rb, bool isTargeting, float fscalex, float fscaley, float fscalez);
  void AddForceToActiveObject(Vec3 force, ForceMode mode);

  Object* TrappedObject() const { return trappedObject; }
  void OnTrappedEnter(Object& trapped);
  void OnTrappedStay(Object& trapped) { SetTrapPos(trapped); }
  void OnTrappedExit();
  void SetTrapPos(Object& obj);
  /// From a body's centre to the point of it that the well pulls at: the underside of a sphere.
  Vec3 GetPivot(const Object& thrown) const;
  /// The radius of the field.
  float GetMaxDistance() const;

  void SendEvent(std::string_view name);
  void SendTriggerMessage(std::string_view triggerMessage);
  void PlaySFX(AudioClip* clip, int bank, bool loop);
  void PlaySFXDelayed(AudioClip* clip, int bank, bool loop, float delayTime);
  void setWellMaterialColor(Color wellColor);
  void setWellMaterialGlowIntensity(float intensity);

  float strength = 10;            ///< The pull at the trap distance.
  float MaxStrength = 20;         ///< The pull at the edge of the field, and the push.
  float RemoveOrbitStrength = 1;  ///< The share of sideways velocity removed in each step.
  bool debug = true;
  bool Inactive = false;
  bool Attract = true;
  bool DoubleSided = true;  ///< Otherwise it acts only on its up side.
  bool DontTarget = false;  ///< Throws are never aimed at it.
  bool UseCustomTimeToHit = false;
  float TimeToHitThrowTarget = 1;
  bool AutoRecallOnTrapped = false;
  float AutoRecallOnTrappedDelay = 0.88f;
  std::string OnTrappedEvent = "OnTrap";
  std::string OnEscapedEvent = "OnEscape";
  float TrappedDistance = 0.3f;  ///< A body within twice this is trapped.
  Throwable::MorphShape MorphTo = Throwable::MorphShape::kNone;
  Vec3 MorphOffset, MorphOrient;
  Handle<Object> MorphHitTransform;  ///< Carries the shape; the well's parent if missing.
  Color AttractColor{0, 1, 1, 1};
  Color RepelColor{1, 0, 0, 1};
  Color InactiveColor{0.5f, 0.5f, 0.5f, 1};
  bool SFXEnabled = true;
  float SFXVolume = 1;
  Handle<Component> TriggerBehavior;
  /// Shown by mode, according to whether the name contains "VFX_Attract" or "VFX_Repel".
  std::vector<Handle<Object>> ZoneParticles;
  Handle<Material> wellMaterial;

 private:
  enum Bank { kOneShotBank, kLoopBank, kBankCount };

  void Awake() override;
  void OnDisable() override;
  void FixedUpdate() override;

  void SetUpAudio();
  void ActOn(Rigidbody& body);
  void UpdateColor();
  void PlayStateSound(State newState);
  GvrAudioSource* SourceOf(int bank) const;

  std::array<Handle<GvrAudioSource>, kBankCount> audioSources;
  float maxDist = 1;
  Handle<Object> trappedObject;
  ActiveObject activeObject;
  State curState = State::kIdle;
  bool isTarget = false;
};

}  // namespace lodestone
