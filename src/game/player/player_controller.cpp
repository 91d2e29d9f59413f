// The rig's life: creation, the frame, being placed, what it touches, and its sound banks.

#include "game/player/player_controller.h"

#include "engine/content/scenes.h"
#include "engine/physics/character_capsule.h"
#include "engine/physics/physics_material.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "game/artifact/throwable.h"
#include "game/audio/gvr_audio_source.h"
#include "game/audio/sound_manager.h"
#include "game/framework/analytics.h"
#include "game/framework/check_point.h"
#include "game/framework/game_controller.h"
#include "game/framework/wad_loader.h"
#include "game/player/player_input.h"
#include "game/player/warp_and_lock_player.h"

namespace lodestone {
namespace {

bool SoundsAllowed() { return GameController::Instance && GameController::Instance->IsFadedIn(); }

}  // namespace

bool PlayerController::IsPlayer(const Collider& collider) {
  return Instance && &collider.object() == &Instance->object();
}

bool PlayerController::PadSteersAHold() {
  return Instance && Instance->CurState() == State::kTK && PlayerInput::ActiveObject().IsTK();
}

void PlayerController::Awake() {
  if (!Instance) return BecomeTheRig();
  if (Instance->WarpOnLoad) HandOverSpawnPoint();
  // The whole copy goes, from its root down, so its spawn point has to be read first.
  DestroyImmediate(&object().root());
}

void PlayerController::BecomeTheRig() {
  Instance = this;
  PlayerRig = object().parent();
  PlayerRigTransform = object().root();
  object().MakePersistent();

  if (Object* sphere = GameController::Instance->FadeSphere) {
    sphere->SetParent(LookAtTransform, Keep::kLocalPose);
  }
  // Without its attach point a light stays where it was put, on the arm, rather than being left
  // behind at the top of the scene.
  if (LeftArmLight && LeftArmLightAttach) LeftArmLight->SetParent(LeftArmLightAttach);
  if (RightArmLight && RightArmLightAttach) RightArmLight->SetParent(RightArmLightAttach);
  ResetHelmet();
  isLeftHanded = GameController::Instance->IsLeftHanded();
  UpdateAnimController();
  if (Camera* head = LookAtTransform->GetComponent<Camera>()) head->eventMask = {};

  Controller = GetComponent<CharacterCapsule>();
  if (ArtifactGO) Artifact = ArtifactGO->GetComponent<Throwable>();
  if (CameraRoot) CameraRootPivot = CameraRoot->localPosition();
  // A bank number is a position in this list, so the order of the sources on the player object
  // decides which one plays one-shots, loops and the death sound.
  for (GvrAudioSource* source : object().GetComponents<GvrAudioSource>()) {
    audioSources.emplace_back(source);
  }
  footDownTimer = FootDownTime;
  ResetReticle();
  if (ScanMessageTemplate) ScanMessageTemplate->SetActive(false);
  // The menu builds itself when it first wakes, and hides again.
  if (InGameMenu) InGameMenu->SetActive(true);

  PlayerElbowEnabled = true;
  ForwardDirectionLocked = false;
  SetState(State::kWaitForGround);
}

// Folds the poses of the copy's root and player object into one, because WarpToSpawnPoint puts the
// whole pose on the root. An unrotated root at (10, 0, 5) with the player object at (0, 1, 2)
// gives (10, 1, 7).
void PlayerController::HandOverSpawnPoint() const {
  const Object& root = object().root();
  Instance->spawnLocation = root.localPosition() + root.localRotation() * object().localPosition();
  Instance->spawnOrientation = root.localRotation() * object().localRotation();
  Instance->WarpToSpawnPoint();
}

void PlayerController::Start() {
  // The head's starting offset counts as already followed, so it is not taken for a lean.
  lastLocalCamPos = moveCapsule6DOFMoved = LookAtTransform->localPosition();
}

void PlayerController::FixedUpdate() { FreezeHeadWhileLoading(); }

// The state runs first, since it decides whether the player may move in this frame. Head and arms
// are updated either way, so the player can still look around while a state owns the frame.
void PlayerController::Update() {
  const bool exclusive = UpdateState();
  UpdateOrientations();
  if (exclusive) return;
  UpdateJetpack();
  UpdateMovement();
  MoveCapsule();
}

void PlayerController::LateUpdate() {
  UpdateLighting();
  FreezeHeadWhileLoading();
}

// Called from both FixedUpdate and LateUpdate, so that tracking is disabled again after the
// frame's Update while the loader has the screen faded.
void PlayerController::FreezeHeadWhileLoading() {
  if (WadLoader::Instance && WadLoader::Instance->Faded()) DisableHeadTracking();
}

void PlayerController::WarpToSpawnPoint() {
  // The player object walks away from its root during play. Clearing that offset lets the root
  // alone carry the spawn pose.
  object().SetLocalPosition(kZero);
  object().SetLocalRotation(kIdentity);
  PlayerRigTransform->SetLocalPosition(spawnLocation);
  PlayerRigTransform->SetLocalRotation(spawnOrientation);
  PlayerInput::EnableRecall(true);
  PlayerInput::EnableThrow(true);
  PlayerInput::EnableTKExit(true);
  if (Artifact) Artifact->WarpedPlayer();
  // The request is used up, so copies of the rig in scenes that load later leave the player where
  // he is.
  WarpOnLoad = false;
  PlayerElbowEnabled = true;
  ForwardDirectionLocked = false;
  SetState(State::kWaitForGround);
}

// Moves the rig but, unlike WarpToSpawnPoint, keeps its rotation and the current state.
void PlayerController::Warp(Vec3 pos) {
  object().MakePersistent();
  PlayerRigTransform->SetLocalPosition(pos);
  object().SetLocalPosition(kZero);
  if (Artifact) Artifact->WarpedPlayer();
}

void PlayerController::UnParentPlayer() {
  // It is the parent that is detached from whatever carries it; the player object stays below that
  // parent.
  if (Object* parent = object().parent()) parent->SetParent(nullptr);
  object().MakePersistent();
}

void PlayerController::SetMainMenuMode(Object* attachLocation) {
  // Stored before the state changes, so that it is in place when the main menu is entered.
  sceneAttachLocation = attachLocation;
  SetState(State::kMainMenu);
}

bool PlayerController::IsReadyForFadeIn() const {
  return curState == State::kOnGround || curState == State::kMainMenu;
}

void PlayerController::Die() {
  if (curState == State::kDead) return;  // Two beams at once are one death.
  qvAnalyticsManager::OnPlayerDied();
  // PlaySFX is silent unless the screen is faded in, so the sound has to start before the
  // fade-out.
  PlaySFX(AudioPlayerDead, SFXDeadVolume, kDeathBank, false);
  FadeOut(GameController::Instance->FadeOutTime, fade::FadeColors::kRed);
  SetState(State::kDead);
}

void PlayerController::ReSpawn() {
  if (CheckPoint::LastCheckPoint) CheckPoint::LastCheckPoint->LoadAndRestoreState(true);
}

std::string PlayerController::ActiveScene() const {
  return groundCollider ? groundCollider->object().scene().name() : "None";
}

// Compare the result with a squared range: 25 for a distance of 5.
float PlayerController::DistanceSqrFrom(const Object& other) const {
  return DistanceSquared(object().position(), other.position());
}

void PlayerController::OnTriggerEnter(Collider& other) {
  Object& volume = other.object();
  // An interactive object that is already active is not replaced by another volume.
  if (!PlayerInput::ActiveObject().IsInteractive() && volume.HasTag("InteractiveEnvItem")) {
    PlayerInput::SetActiveObject(WorldObjectType::kInteractive, &volume);
  } else if (curState == State::kOnGround) {
    // Only an entry made in kOnGround locks the player; flying into the volume does not.
    if (auto* lockPoint = volume.GetComponent<WarpAndLockPlayer>()) {
      playerLockObj = lockPoint;
      // Reset before the state changes, so that the pull towards the new lock point starts afresh.
      warpLockPointReached = false;
      SetState(State::kWarpLocked);
    }
  }
  TriggerVolume = volume.name();
}

void PlayerController::OnTriggerExit(Collider& other) {
  // Entering and leaving go by different tags, so an interactive volume stays active when left.
  Object& volume = other.object();
  if (volume.HasTag("Interactive") && PlayerInput::ActiveObject().GO() == &volume) {
    PlayerInput::ClearActive();
  }
  TriggerVolume = "None";
}

void PlayerController::OnCapsuleHit(const CapsuleHit& hit) {
  groundCollider = hit.collider;
  groundMaterial = hit.collider.material();
  groundNormal = hit.normal;
  // Holds no angle but the upward part of the normal, which for a unit normal is the cosine of the
  // slope: 1 on level ground, 0.5 at 60 degrees.
  groundAngle = hit.normal.y;

  // The scene underfoot is the one that lights the world and takes new objects.
  Scene& scene = hit.collider.object().scene();
  WadLoader* loader = WadLoader::Instance;
  // Such a surface still counts as ground; only the active scene and the probes are left alone.
  if (!loader || scene.buildIndex() < 0) return;
  // The probes are compared as well, so they are put back if something replaced them while the
  // scene stayed active.
  if (&scene != &Scenes::Get().active() || loader->ActiveProbes != Environment::current()) {
    Scenes::Get().SetActive(scene);
    loader->SetActiveProbes(scene);
  }
}

// Null for a bank that the rig has no source for. The callers check for it, so a rig with fewer
// sources just lacks those sounds.
GvrAudioSource* PlayerController::Bank(int bank) const {
  const bool exists = bank >= 0 && bank < std::ssize(audioSources);
  return exists ? audioSources[static_cast<size_t>(bank)].get() : nullptr;
}

void PlayerController::StopBank(int bank) {
  if (GvrAudioSource* source = Bank(bank)) source->Stop();
}

void PlayerController::PlaySFX(AudioClip* clip, float volume, int bank, bool loop) {
  GvrAudioSource* source = Bank(bank);
  if (!source || !SoundsAllowed()) return;
  if (source->isPlaying()) {
    // Lets a caller ask for the same loop in every frame without restarting it.
    if (source->clip() == clip) return;
    source->Stop();
  }
  SoundManager::PlayClip(source, clip, SFXMasterVolume * volume, loop);
}

void PlayerController::PlaySFXDelayed(AudioClip* clip, float volume, int bank, bool loop,
                                      float delayTime) {
  GvrAudioSource* source = Bank(bank);
  if (!source || !SoundsAllowed()) return;
  // Unlike PlaySFX, this cuts off the bank even when it already plays the same clip.
  source->Stop();
  // PlayScheduled is given no clip, so the source must hold it beforehand.
  source->SetClip(clip);
  if (SoundManager::Instance) {
    SoundManager::Instance->PlayScheduled(source, SFXMasterVolume * volume, delayTime, loop);
  }
}

void PlayerController::FadeIn(float time, fade::FadeColors color) {
  GameController::Instance->FadeIn(time, color);
}

void PlayerController::FadeOut(float time, fade::FadeColors color) {
  GameController::Instance->FadeOut(time, color);
}

// The fade runs as a routine of the fade object itself, and this one only waits for it to end.
Routine PlayerController::doFadeIn(float fadeTime, fade::FadeColors color) {
  co_await fade::Instance->StartRoutine(fade::Instance->FadeIn(fadeTime, color));
}

Routine PlayerController::doFadeOut(float fadeTime, fade::FadeColors color) {
  co_await fade::Instance->StartRoutine(fade::Instance->FadeOut(fadeTime, color));
}

}  // namespace lodestone
