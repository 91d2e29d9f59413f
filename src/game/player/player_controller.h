#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "game/framework/fade.h"

namespace lodestone {

class Animator;
class AnimatorController;
class AudioClip;
class CharacterCapsule;
class FadeMessage;
class GvrAudioSource;
class ImageRenderer;
class JetpackFuelMeter;
class Light;
class Material;
class PhysicsMaterial;
class ScanObjectReveal;
class TextRenderer;
class Throwable;
class VFSEntry;
class WarpAndLockPlayer;

/// The player: one persistent rig of capsule, head, arms and helmet, run by a state machine.
///
/// Every level scene holds a copy of the rig (templates/player/rig.yaml). The first one lives for
/// the whole run; later ones only mark their scene's spawn point and destroy themselves.
///
/// The rig's *root* carries it as a whole (spawn points, boats). The *player object* below it has
/// this component and the capsule; it walks, and turns to face where the head looks.
class PlayerController : public Component {
 public:
  enum class State {
    kOnGround,
    kJetPack,
    kFalling,
    kTK,  ///< Moving an object by telekinesis.
    kScanning,
    kScanRevealed,  ///< The scan is complete and the trigger is still held.
    kLocked,        ///< Held in place by the level.
    kWarpLocked,    ///< Pulled onto a lock point and held there.
    kDead,
    kInGameMenu,
    kMainMenu,
    kWaitForWarp,    ///< A blocking load is under way.
    kWaitForGround,  ///< Placed, and waiting for the ground to appear.
    kNotInitialized,
  };
  enum class HelmetMode { kOff, kLocked, kIris2, kNumModes };
  enum class RotationAxes { MouseXAndY, MouseX, MouseY };

  /// The sound banks: indices into the spatial sources of the player object.
  static constexpr int kOneShotBank = 0;
  static constexpr int kLoopBank = 1;  ///< Also footsteps and menus.
  static constexpr int kDeathBank = 2;

  static void Describe(Type<PlayerController>& type);
  /// Whether it is on the player's own object. False while there is no player.
  static bool IsPlayer(const Collider& collider);
  /// The touchpad now steers what telekinesis holds, and does not walk the player.
  static bool PadSteersAHold();

  static inline Handle<PlayerController> Instance;
  /// Raised by each snap turn, while the screen is black.
  static inline Signal<> OnSnapRotate;

  // States.
  State CurState() const { return curState; }
  void SetState(State newState);
  /// On the ground with the pad at rest, and not at a looking-glass object.
  bool StandingOnGround() const;
  void Die();
  /// Restores the last checkpoint, if there is one.
  void ReSpawn();
  void LockPlayer() { SetState(State::kLocked); }
  void UnlockPlayer() { SetState(State::kOnGround); }
  void TriggerTK(bool lockForwardDirection);
  void StopTK();

  // Being placed after a load.
  void OnWadLoadStart() { SetState(State::kWaitForWarp); }
  void SignalWarped() { SetState(State::kWaitForGround); }
  void WarpToSpawnPoint();
  /// Parks the rig on `attachLocation` until another state is entered.
  void SetMainMenuMode(Object* attachLocation);
  bool IsReadyForFadeIn() const;
  void Warp(Vec3 pos);
  void UnParentPlayer();
  /// The scene of the last surface touched, or "None".
  std::string ActiveScene() const;
  float DistanceSqrFrom(const Object& other) const;

  // Sounds. Both do nothing unless the screen is faded in.
  /// Leaves a bank alone that already plays `clip`. Without a clip it stops the bank.
  void PlaySFX(AudioClip* clip, float volume, int bank, bool loop);
  void PlaySFXDelayed(AudioClip* clip, float volume, int bank, bool loop, float delayTime);

  // Locomotion.
  void UpdateJetpack();
  virtual void UpdateMovement();
  void Stop();
  void ChangeHeight(float newHeight);
  float GetPlayerHeight() const;
  float FootPosition() const;
  float GetMoveScaleMultiplier() const { return MoveScaleMultiplier; }
  void SetMoveScaleMultiplier(float value) { MoveScaleMultiplier = value; }
  float GetRotationScaleMultiplier() const { return RotationScaleMultiplier; }
  void SetRotationScaleMultiplier(float value) { RotationScaleMultiplier = value; }
  bool GetSkipMouseRotation() const { return SkipMouseRotation; }
  void SetSkipMouseRotation(bool value) { SkipMouseRotation = value; }
  bool GetHaltUpdateMovement() const { return HaltUpdateMovement; }
  void SetHaltUpdateMovement(bool value) { HaltUpdateMovement = value; }

  // Head and arms.
  void UpdateOrientations();
  void DisableHeadTracking();
  void UpdateAnimController();
  void CheckSnapRotate();
  Routine SnapRotate(float angle);
  void EnableSnapRotate(bool enable) { snapRotateEnabled = enable; }
  /// Of the hand that holds the controller.
  Handle<Object> Elbow() const;
  Handle<Object> ArtifactAttach() const;
  Handle<Object> MenuLight() const;
  Handle<AnimatorController> AnimController() const;
  /// Folds the player object's offset into its parent.
  void Recenter();
  float GlobalForwardYaw() const;
  float AppHeadArmAlignment() const;
  static float normalizedAngle(float eulerAngle, float min, float max);
  void MouseAndJoystickLook();

  // Helmet, reticle and body.
  /// Localisation keys, in the order of `HelmetMode`.
  static std::vector<std::string> ModeHelmetNames();
  /// Shows a mode. The player's option is not changed by this.
  void SetHelemetMode(HelmetMode helmetMode);
  HelmetMode GetNextHelmetMode() const;
  bool HelmetEnabled() const;
  void ForceHelmetOff() { SetHelemetMode(HelmetMode::kOff); }
  void ResetHelmet();
  void ForceReticleOn();
  void ResetReticle();
  /// Menu handlers: each writes the new value into the entry that called it, if there is one.
  void NextHelmetMode(VFSEntry* entry);
  void ToggleHelmeOnOff(VFSEntry* entry);
  void ToggleReticle(VFSEntry* entry);
  template <void (PlayerController::*kHandler)(VFSEntry*)>
  void WithoutEntry() {
    (this->*kHandler)(nullptr);
  }
  void HideBody();
  void ShowBody();
  Routine InitAfterMainMenu();
  void DisableLaserPointers();
  /// Along the forearm. Also places the line that shows it.
  Ray GetLaserPointerRay();
  void UpdateLighting();
  void TriggerAnimation(std::string_view name);

  // Scanning.
  void StateScanning();
  void UpdateScanPercentGUI(ScanObjectReveal& scanObject);
  void UpdateScanProjection(ScanObjectReveal& obj);
  void ActivateScanMessage(ScanObjectReveal& scanObj);
  void DeactivateScanMessage(ScanObjectReveal& scanObj);

  // Fades: the first two through the game controller, the others on the sphere itself.
  void FadeIn(float time, fade::FadeColors color);
  void FadeOut(float time, fade::FadeColors color);
  Routine doFadeIn(float fadeTime, fade::FadeColors color);
  Routine doFadeOut(float fadeTime, fade::FadeColors color);

  // Found when the rig is created.
  Handle<Object> PlayerRig;           ///< The player object's parent.
  Handle<Object> PlayerRigTransform;  ///< The root.
  Handle<CharacterCapsule> Controller;
  Handle<Throwable> Artifact;

  // What the rest of the game reads and writes.
  /// Set before a scene change, so that the next scene's copy of the rig gives the spawn point.
  bool WarpOnLoad = false;
  int OrbCount = 0;
  /// The last trigger volume entered; "None" after leaving one.
  std::string TriggerVolume;
  /// Of the last frame, per second. Level while on the ground.
  Vec3 Velocity;
  /// Walking speed per tick. Its vertical part only decides whether to hug the ground.
  Vec3 MoveThrottle;
  bool JetpackOn = false;
  float JetpackFuel = 100;
  /// Vertical speed per tick.
  float JetpackForce = 0;
  float JetpackCoolDownTimer = 0;
  float JetpackBoosterTimer = 0;
  /// What the last jetpack step did.
  std::string_view JetpackDebugState;
  std::string JetpackStateDebug = "Charging";
  bool HaltUpdateMovement = false;
  bool PlayerElbowEnabled = true;
  /// The body keeps its heading while the head turns.
  bool ForwardDirectionLocked = false;
  /// The body's world rotation, pitched up by the throw assist, and the arm's within that frame.
  Quat ParentElbowOrient = kIdentity;
  Quat ElbowThrowOrientation = kIdentity;
  /// The up and right parts of the arm's direction, as the body sees it.
  float ElbowPitch = 0;
  float ElbowYaw = 0;

  // Tuning. A tick is 1 / `SimulationRate` seconds.
  float SimulationRate = 60;
  float Acceleration = 0.1f;
  float Damping = 0.3f;
  float BackAndSideDampen = 0.5f;
  float MoveScaleMultiplier = 1.33f;
  float AirSpeedModifier = 0.15f;
  float JetpackFuelMax = 100;
  float JetpackBurnRate = 0.625f;
  float JetpackRefillRate = 2;
  float JetpackRefillRateAir = 0.33f;
  float JetpackCoolDownValue = 10.25f;  ///< Seconds from the last press to the refill.
  float JetpackForceValue = 0.00035f;
  float JetpackForceMax = 0.1f;
  float JetpackForceLower = 0.001f;         ///< Gravity.
  float JetpackForceLowerMax = -0.0375f;    ///< The fastest fall.
  float JetpackForceLowerBoost = 0.00035f;  ///< Extra thrust while still falling.
  float JetpackInitBoostForce = 0.001375f;  ///< Extra thrust at a rested take-off.
  float JetpackInitBoostForceMax = 0.2f;
  float JetpackBoosterCoolDownValue = 0.25f;  ///< Seconds of that boost.
  float fallCheckDistance = 2;                ///< The depth of the landing cushion.
  float moveCapsule6DOFLimit = 0.25f;  ///< How far the head may lean before the body follows.
  float move6DOFSpeed = 1;
  float FootDownTime = 0.75f;
  float ElbowOrientAngle = 45;
  float ElbowYawOffset = -45;
  float ArmGazeRotationOffset = 0;
  RotationAxes axes = RotationAxes::MouseXAndY;
  float minimumY = -60;
  float maximumY = 60;

  // Content may set these; nothing acts on them.
  float RunModifier = 0.66f;
  float FaceLookAtDirSpeed = 0.75f;
  float fallSpeedModifier = 0.1f;
  float RotationScaleMultiplier = 1;
  bool SkipMouseRotation = false;
  float mouseSensitivityX = 15;
  float mouseSensitivityY = 15;
  float joySensitivityX = 15;
  float joySensitivityY = 15;
  float minimumX = -360;
  float maximumX = 360;

  // The parts of the rig.
  Handle<Object> LookAtTransform;  ///< The head camera.
  Handle<Object> CameraRoot;
  Handle<Object> ForwardDirection;  ///< The frame in which the player walks.
  Handle<Object> AnimRig, AnimRigAttachHelmetOn, AnimRigAttachHelmetOff;
  Handle<Object> LeftElbow, RightElbow;
  Handle<Object> ArtifactAttachLeft, ArtifactAttachRight;
  Handle<Object> LeftArmLight, RightArmLight;
  Handle<Object> LeftArmLightAttach, RightArmLightAttach;
  Handle<Animator> animator;
  Handle<AnimatorController> ControllerLeft, ControllerRight;
  Handle<Object> Helmet, HelmetIris;
  Handle<Object> Reticle;
  Handle<Object> ArtifactGO, ArtifactSphere;
  Handle<Object> InGameMenu;
  Handle<lodestone::JetpackFuelMeter> JetpackFuelMeter;
  Handle<Object> ScanBeam;
  Handle<Camera> ScanCam;
  Handle<Object> ScanMessageTemplate;
  Handle<TextRenderer> ScanMessage;
  Handle<FadeMessage> ScanMessageFader;
  Handle<Object> ScanPercentRig;
  Handle<TextRenderer> ScanPercentageText;
  Handle<ImageRenderer> ScanPercentageProgressBar;
  std::vector<Handle<Material>> playerMaterials;
  Handle<Light> playerLight;

  // Sounds.
  float SFXLoopDelay = 0.167f;
  float SFXMasterVolume = 1;
  float SFXJetpackVolume = 1;
  float SFXScanVolume = 1;
  float SFXTKVolume = 1;
  float SFXFootStepVolume = 1;
  float SFXDeadVolume = 1;
  Handle<AudioClip> AudioMenuOn, AudioMenuOff, AudioMenuItemClick, AudioMenuHover;
  Handle<AudioClip> AudioJetpackStart, AudioJetpackStop, AudioJetpackLoop, AudioJetpackHiss;
  Handle<AudioClip> AudioJetpackNoFuel, AudioPlayerFalling, AudioPlayerDead;
  Handle<AudioClip> AudioScanStart, AudioScanStop, AudioScanLoop, AudioScanComplete;
  Handle<AudioClip> AudioTKStart, AudioTKStop, AudioTKLoop;
  std::vector<Handle<AudioClip>> AudioLeftFoot, AudioRightFoot;

 private:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnCapsuleHit(const CapsuleHit& hit) override;

  // player_controller.cpp
  void BecomeTheRig();
  void HandOverSpawnPoint() const;
  void FreezeHeadWhileLoading();
  void StopBank(int bank);
  GvrAudioSource* Bank(int bank) const;

  // player_controller_states.cpp
  void EnterState(State state);
  void ExitState(State state);
  void PlayStartAndLoop(AudioClip* start, AudioClip* loop, float volume);
  void EnterInGameMenu();
  void ExitInGameMenu();
  void EnterMainMenu();
  void ExitMainMenu();
  /// Whether the state owns the frame, so that the player does not move in it.
  bool UpdateState();
  void StateOnGround();
  void StateFalling();
  void StateDead();
  bool FoundGround();

  // player_controller_locomotion.cpp
  float Ticks() const;
  void Thrust();
  void Refill();
  void UpdateWarpLock();
  void PullToLockPoint();
  void MoveCapsule();
  void Fall();
  void Slide();
  Vec3 FollowHead();
  void UpdateFootsteps();

  // player_controller_orientation.cpp
  void UpdateHandedness();
  void UpdateElbow(Quat rigRotation);
  void ShowLaser(Object* armLight, bool shown);
  Routine RenableController();

  // player_controller_appearance.cpp
  void ShowReticle(bool shown);
  void SetBodyVisible(bool visible);

  // player_controller_scan.cpp
  void EnterScanning();
  void ExitScanning();
  void EnterScanRevealed();
  void ExitScanRevealed();
  void StateScanRevealed();
  void HideScanCursor();

  State curState = State::kNotInitialized;
  Vec3 spawnLocation;
  Quat spawnOrientation = kIdentity;
  Handle<Object> sceneAttachLocation;
  float waitForGroundTimer = 0;
  int waitForGroundTimeoutCount = 0;
  Handle<WarpAndLockPlayer> playerLockObj;
  bool warpLockPointReached = false;
  std::vector<Handle<GvrAudioSource>> audioSources;
  Handle<ScanObjectReveal> lastScanObject;

  // The last surface that the capsule touched.
  Handle<Collider> groundCollider;
  Handle<PhysicsMaterial> groundMaterial;
  Vec3 groundNormal;
  float groundAngle = 0;
  float groundHeight = 0;  // Of the player, when last in `kOnGround`.
  bool inAir = false;
  bool onSlideMaterial = false;
  float footDownTimer = 0;
  bool footLeft = false;

  // Head movement in the room: what the capsule has yet to follow, and what it has followed.
  Vec3 moveCapsule6DOFAccum;
  Vec3 moveCapsule6DOFMoved;
  bool moved6DOFLastFrame = false;
  Vec3 lastLocalCamPos;

  Vec3 CameraRootPivot;
  float lastLookYaw = 0;
  float rotationY = 0;
  bool isLeftHanded = false;
  bool snapRotateEnabled = true;
  // Of the hand in use: the left mirrors the right.
  Quat visElbowOrientAngle = kIdentity;
  Quat visElbowYawOffset = kIdentity;
};

}  // namespace lodestone
