#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "game/artifact/orbs/orb_system.h"

namespace lodestone {

class Animator;
class AudioClip;
class GravityWell;
class GvrAudioSource;
class Material;
class OutlineOnGaze;
class ParticleSystem;
class PathSpeedMover;
class PlayerController;
class Renderer;
class Rigidbody;
class Scene;
class Template;

/// The artifact: the companion that the player carries, throws and recalls, that turns into a
/// ledge, a dagger or a blocker, opens as the looking glass and holds objects by telekinesis.
///
/// While it is held, only the visible crystal (`VisTransform`) sits on the hand; the body follows
/// the end of a virtual throwing arm, so that it already has the swing's velocity when let go.
class Throwable final : public Component {
 public:
  enum class State {
    kAttached,        ///< On the hand.
    kThrown,          ///< Flying under its own gravity.
    kRecall,          ///< Flying back to the hand.
    kLedge,           ///< A ledge fixed to a surface.
    kTK,              ///< Holding an object by telekinesis.
    kLookingGlass,    ///< Opened on the hand.
    kDagger,          ///< Dropping as a dagger, or held as one by a well.
    kBlocker,         ///< A door blocker fixed to a surface.
    kTrapped,         ///< Held in a gravity well.
    kDisabled,        ///< Hidden on the hand.
    kExternalParent,  ///< Carried by another object.
    kInvalid,         ///< Not yet awake.
  };
  /// What a gravity well turns the artifact into when it traps it.
  enum class MorphShape { kNone, kLedge, kDagger };

  static constexpr const char* kLogTag = "Artifact";
  /// The first artifact to wake. Any other stays idle.
  static inline Handle<Throwable> Instance;

  static void Describe(Type<Throwable>& type);

  // States.
  State ArtifactState() const { return curState; }
  bool PlayerHolding() const { return curState == State::kAttached; }
  /// Does nothing for the current state.
  void SetState(State newState);
  void TriggerRecall() { SetState(State::kRecall); }
  /// Lets go of the artifact without a launch.
  void TriggerDrop();
  void TriggerDisable() { SetState(State::kDisabled); }
  /// Seats a held artifact on whichever hand is now in use.
  void ReAttach();
  /// Puts the artifact at the origin of `trans`, which carries it until another state is set.
  void SetExternalParent(Object* trans);
  /// Takes back whatever part of the artifact lies in a scene that is about to be unloaded.
  void OnWadUnLoad(Scene& scene);

  // Shapes.
  /// Becomes a ledge on `hitTrans` if the artifact is in flight and has hit it hard enough.
  void LedgeHit(Object* hitTrans, const Collision& hit);
  void SetBlockerState(Object* parentTrans);
  void SetDaggerState();
  /// `offset` and `orient` (Euler angles) pose a dagger; a ledge is fixed to `parent`.
  void Morph(MorphShape shape, Object* parent, Vec3 offset, Vec3 orient);
  /// Smashes `brkObject` if it is tagged "Exploder" and the artifact has hit it hard enough.
  void VFXSlamDown(const Collision& hit, Object& brkObject);

  // Messages from gravity wells.
  void OnTrappedEnter(GravityWell* gw);
  void OnTrappedExit(GravityWell* gw);

  // Throwing.
  float ThrowVelocity() const { return avgVelocity; }
  /// The arm has swung fast enough for long enough.
  bool CanThrow() const;
  Vec3 Velocity() const;
  /// Stops the body moving and spinning.
  void KillVelocity();
  void MoveArtifact(Vec3 pos);
  /// The velocity that carries the artifact from `curPos` to `target`. Also moves it to the hand.
  Vec3 GetTargetVelocity(Vec3 target, Vec3 curPos, bool useCustomTime, float custTime);
  /// Keeps a warp of the player from counting as a swing.
  void WarpedPlayer();

  // Telekinesis.
  /// The body of the object that the player is acting on, if any.
  Rigidbody* TelekinesisObject() const;
  /// Makes the player take hold of `go`, with rotated controls and no way to let go.
  void TriggerTK(Object* go);

  // Orbs.
  void TriggerOrbs(int orbCount, bool recall);
  bool isCollectingOrbs() const;

  // Looks and sounds.
  void TriggerArtifactGlow(bool turnOn);
  void TriggerArtifactBeamAttack(bool turnOn);
  void SpinCrystal(float speed);
  /// Plays on `extSource`, or else on a bank (0..2). A null clip silences it. Sounds asked for
  /// while the screen is faded are dropped.
  void PlaySFX(AudioClip* clip, float volume, int bank, bool loop, float min, float max,
               GvrAudioSource* extSource = nullptr);
  /// The source that level scripts may play on.
  GvrAudioSource* ExternalAudio() const;

  // On the hand in use.
  Object* LookingGlassRig() const;
  Object* elbowTransform() const;
  Object* ArtifactAttach() const;

  Handle<PlayerController> Player;
  Handle<Object> VisTransform;  ///< Holds the visible crystal, which is its first child.
  Handle<Object> PlayerForward;
  Handle<Template> slamDownVFX;
  Handle<Object> Trails;
  Handle<Object> LookingGlassLeftRig, LookingGlassRightRig;
  Handle<Object> Dagger, Blocker, Ledge;
  Handle<Object> Sphere;  ///< The normal shape; it marks where the artifact is.
  Handle<Object> RepelHitVFX;
  Handle<Object> TKBeam;
  Handle<Object> ArtifactGlow, ArtifactBeamAttack;
  Handle<ParticleSystem> OrbParticleSysRoot;
  Handle<Material> ArtifactMaterial;
  Curve RevealAnimation;

  std::vector<Handle<AudioClip>> AudioRecall, AudioCatch, AudioThrow;
  Handle<AudioClip> AudioBlock, AudioDagger, AudioLedge, AudioTrapped;
  Handle<AudioClip> AudioLookGlassOpen, AudioLookGlassLoop, AudioLookGlassClose;
  Handle<AudioClip> AudioLookGlassProximityAlert;
  Handle<AudioClip> AudioArtifactHit, AudioArtifactRoll;
  float SFXMasterVolume = 1;
  float SFXRecallVolume = 1, SFXCatchVolume = 1, SFXTransformVolume = 1, SFXTrappedVolume = 1;
  float SFXOrbVolume = 1, SFXHitVolume = 1, SFXRollVolume = 1, SFXLookGlassVolume = 1;
  float SFXTransformMin = 1, SFXTransformMax = 500;

  /// The share of the previous average that each new measurement of the swing keeps.
  float InstantaniousVelocityWeight = 0.15f;
  /// The touchpad's vertical axis alone drives the held object.
  bool RotateTKControls = false;
  /// Free texts for debug displays.
  std::string StateInfo, ThrowStatus;

 private:
  enum Bank { kSphereBank, kBodyBank, kExternalBank, kBankCount };

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnCollisionEnter(const Collision& hit) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // throwable.cpp
  bool registered() const { return Instance == this; }
  void SetUpOrbStreams();
  void DetachAndPersist();
  void ShowSphere(bool shown);
  void TakeBack(Object& piece);
  void TakeBackFrom(Object& going);
  void ComeBack();
  void SetAnimatorFlag(std::string_view parameter, bool value);
  void ShowRepelHit(const GravityWell& well);

  // throwable_states.cpp
  void ResetForNewState();
  void EnterState(State newState);
  void SeatOnHand(bool shown);
  void LeaveHand(bool withTrails);
  void EnterAttached();
  void EnterThrown();
  void EnterRecall();
  void EnterLookingGlass();
  void EnterTrapped();
  void EnterDisabled();
  void EnterExternalParent();
  void UpdateAttached();
  void AlertToLookingGlassObject(bool near);
  void UpdateLookingGlass();
  void CloseLookingGlass();
  void UpdateTrapped();

  // throwable_shapes.cpp
  bool inFlight() const { return curState == State::kThrown || curState == State::kDagger; }
  void EnterLedge();
  void EnterDagger();
  void EnterBlocker();
  void FormShape(Object& shape, AudioClip* sound, Bank bank);
  void FixShape(Object& shape, Object* surface);
  void UpdateLedge();
  void UpdateBlocker();
  void UpdateDagger();
  void HoldShapeStill();
  void StepReveal();
  void SetReveal(float value);
  void UpdateMeshBounds(const Renderer* rend);

  // throwable_flight.cpp
  Vec3 ArmDirection() const;
  void MeasureSwing();
  bool WantsToThrow() const;
  void Launch();
  Vec3 LaunchVelocity();
  void UpdateThrown();
  void UpdateRecall();
  void Fall(float gravityMultiple);

  // throwable_telekinesis.cpp
  void StartHold();
  void StepHold();
  void EndHold();
  float LiftByPitch(float push);
  void MoveFreeObject(Rigidbody& held, float push);
  void DrivePathRider(Rigidbody& held, float push);
  Quat RotationTowards(const Rigidbody& held) const;
  void TurnBeam();

  // Parameters of the player's animator.
  static constexpr std::string_view kAppButtonDown = "AppButtonDown";
  static constexpr std::string_view kHoldingArtifact = "HoldingArtifact";
  static constexpr std::string_view kLookingGlassOpen = "LookingGlass";
  static constexpr float buttonUpTime = 0;
  // The distances over which the sounds of a flight fade.
  static constexpr float kFlightSoundMin = 3, kFlightSoundMax = 60;

  Handle<Object> playerTransform;
  Handle<Rigidbody> body;
  Handle<Animator> animator;
  Handle<Object> crystal;
  Handle<Renderer> LedgeRenderer, BlockerRenderer;
  std::array<Handle<GvrAudioSource>, kBankCount> audioSources;
  std::array<OrbSystem, 3> orbSystems;
  int LedgeLayer = 0, ArtifactNoCollisionLayer = 0, ArtifactLayer = 0;

  State curState = State::kInvalid;
  int stateFrameCount = 0;
  bool lookGlassProximitySFXOn = false;

  Handle<Object> LedgeParent, BlockerParent;
  float revealEndTime = 0, revealCurTime = 0;
  Vec3 morphOffset, morphOrient;
  bool daggerIsKinematic = false;

  Handle<GravityWell> trappedInWell, throwTarget, activeGravityWell;
  float trappedTimer = 0;

  float waitThrow = 0;  // Until a held artifact may act again.
  float avgVelocity = 0;
  Vec3 throwPos;
  std::optional<Vec3> lastLocalThrowPos;  // Empty until the hand has been measured once.
  /// The hand point's last move apart from the player's own: the way a throw is swung.
  Vec3 swingMotion;
  bool couldThrowLast = false;
  int continuousThrowFrames = 0;
  bool launchEnabled = true;
  bool triggeredRoll = false;
  float recallTime = 0;

  Vec3 TKMoveVel;  // For a path rider, x is the speed along the path.
  Handle<PathSpeedMover> TKPath;
  float TKMoveAccel = 0;
  Handle<OutlineOnGaze> tkObjScript;
  bool enforceTKHeightLimit = false;
  float tkHeightLimit = 0, tkHeightMin = 0, tkInitialHeight = 0;
  float tkYBias = 0;  // Trails the elbow's pitch; the difference lifts the object.
  Quat tkBeamRot;
};

}  // namespace lodestone
