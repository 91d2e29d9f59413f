#include "game/artifact/throwable.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "game/artifact/wells/gravity_well.h"
#include "game/audio/gvr_audio_source.h"
#include "game/audio/sound_manager.h"
#include "game/framework/game_controller.h"
#include "game/player/player_controller.h"
#include "game/player/player_input.h"

namespace lodestone {
namespace {

/// How far along the way from a repelling well to the artifact the impact is shown.
constexpr float kRepelHitPlace = 0.6f;

}  // namespace

void Throwable::Awake() {
  if (Instance) return;
  Instance = this;
  playerTransform = Player->object();
  animator = Player->animator;
  body = GetComponent<Rigidbody>();
  body->SetUseGravity(false);

  LedgeLayer = LayerNamed("Default");
  ArtifactLayer = LayerNamed("Artifact");
  ArtifactNoCollisionLayer = LayerNamed("ArtifactNoCollision");
  object().SetLayer(ArtifactNoCollisionLayer);

  revealEndTime = revealCurTime = RevealAnimation.endTime();
  // An artifact made without one of its parts does without it, as it does once a part is gone.
  if (VisTransform) crystal = VisTransform->Child(0);
  if (Ledge) LedgeRenderer = Ledge->GetComponent<Renderer>();
  if (Blocker) BlockerRenderer = Blocker->GetComponent<Renderer>();

  const auto ownSources = object().GetComponents<GvrAudioSource>();
  if (Sphere) audioSources[kSphereBank] = Sphere->GetComponent<GvrAudioSource>();
  if (!ownSources.empty()) audioSources[kBodyBank] = ownSources[0];
  if (ownSources.size() > 1) audioSources[kExternalBank] = ownSources[1];

  SetUpOrbStreams();
  TreeDestroying().Connect(*this, [this](Object& going) { Guarded([&] { TakeBackFrom(going); }); });
  for (const auto& [glass, hand] : {std::pair(LookingGlassLeftRig, Player->ArtifactAttachLeft),
                                    std::pair(LookingGlassRightRig, Player->ArtifactAttachRight)}) {
    if (!glass) continue;
    glass->SetParent(hand, Keep::kLocalPose);
    glass->SetActive(false);
  }
  SetState(State::kAttached);
}

void Throwable::SetUpOrbStreams() {
  if (!OrbParticleSysRoot) return;
  Object& original = OrbParticleSysRoot->object();
  orbSystems[0] = OrbSystem(&original, nullptr, nullptr);
  for (size_t slot = 1; slot < orbSystems.size(); ++slot) {
    Object& copy = Clone(original);
    copy.SetParent(playerTransform->parent());
    orbSystems[slot] = OrbSystem(&copy, nullptr, nullptr);
  }
}

void Throwable::Start() {
  if (registered()) DetachAndPersist();
}

void Throwable::DetachAndPersist() {
  object().SetParent(nullptr);
  object().MakePersistent();
}

void Throwable::Update() {
  if (!registered()) return;
  SetAnimatorFlag(kAppButtonDown, PlayerInput::Button1UpTime() <= buttonUpTime);
  waitThrow -= Time::delta();
  ++stateFrameCount;

  switch (curState) {
    case State::kAttached:
      return UpdateAttached();
    case State::kThrown:
      return UpdateThrown();
    case State::kRecall:
      return UpdateRecall();
    case State::kLedge:
      return UpdateLedge();
    case State::kTK:
      return SetAnimatorFlag(kHoldingArtifact, true);
    case State::kLookingGlass:
      return UpdateLookingGlass();
    case State::kDagger:
      return UpdateDagger();
    case State::kBlocker:
      return UpdateBlocker();
    case State::kTrapped:
      return UpdateTrapped();
    case State::kDisabled:
    case State::kExternalParent:
      return SetAnimatorFlag(kHoldingArtifact, false);
    case State::kInvalid:
      return;
  }
}

void Throwable::FixedUpdate() {
  switch (curState) {
    case State::kAttached:
      return body->MovePosition(throwPos);
    case State::kThrown:
      return Fall(1);
    case State::kDagger:
      return Fall(GameController::Instance->StopThrowGravMultiple);
    case State::kTK:
      return StepHold();
    default:
      return;
  }
}

void Throwable::LateUpdate() {
  if (curState == State::kTK) TurnBeam();
}

void Throwable::OnCollisionEnter(const Collision&) {
  // The blow that forms a ledge or a blocker has a sound of its own on this bank.
  const bool justFormed =
      stateFrameCount == 0 && (curState == State::kLedge || curState == State::kBlocker);
  if (!justFormed) PlaySFX(AudioArtifactHit, SFXHitVolume, kBodyBank, false, 1, 1);
}

void Throwable::OnTriggerStay(Collider& other) {
  if (curState != State::kThrown && curState != State::kTrapped) return;
  GravityWell* well = other.GetComponent<GravityWell>();
  if (!well || !well->activeAndEnabled()) return;

  if (!activeGravityWell && !well->Attract && !well->Inactive) ShowRepelHit(*well);
  well->AddForce(*body, throwTarget == well, 1, 1, 1);
  // Last, because a release clears it, and the artifact would be recalled instead of pushed out.
  activeGravityWell = well;
}

void Throwable::OnTriggerExit(Collider& other) {
  GravityWell* well = other.GetComponent<GravityWell>();
  if (!well) return;
  if (activeGravityWell == well) {
    activeGravityWell = nullptr;
    if (RepelHitVFX) RepelHitVFX->SetActive(false);
  }
  if (trappedInWell == well) well->OnTrappedExit();
}

void Throwable::ShowRepelHit(const GravityWell& well) {
  if (!RepelHitVFX) return;
  const Vec3 center = well.object().position();
  const Vec3 outwards = object().position() - center;
  RepelHitVFX->SetPose(center + outwards * kRepelHitPlace, FromToRotation(kUp, outwards));
  RepelHitVFX->SetActive(true);
}

void Throwable::OnWadUnLoad(Scene& scene) {
  for (Object* piece : {Ledge.get(), Sphere.get(), Blocker.get(), Dagger.get()}) {
    if (!piece || &piece->scene() != &scene) continue;
    TakeBack(*piece);
    ComeBack();
  }
}

// Whatever holds a part of the artifact may go by other ways than the streamer's: destroyed, or
// with its scene unloaded or replaced. The artifact takes its parts out first, and comes back.
void Throwable::TakeBackFrom(Object& going) {
  if (going.IsWithin(object())) return;  // A part of the artifact itself, or all of it.
  bool held = object().IsWithin(going);  // Carried in kExternalParent.
  for (Object* piece : {Ledge.get(), Blocker.get()}) {
    if (!piece || !piece->IsWithin(going)) continue;
    TakeBack(*piece);
    held = true;
  }
  // A well that holds it or pulls it, as on a route that forbids recalls.
  for (const GravityWell* well : {trappedInWell.get(), activeGravityWell.get()}) {
    if (well && well->object().IsWithin(going)) held = true;
  }
  if (held) ComeBack();
}

// Back from whatever held it. A carrier or a route that forbade recalls while it had the artifact
// is no longer there to allow them again, as its script would have done, so they are allowed here:
// else the next throw could not be called back.
void Throwable::ComeBack() {
  PlayerInput::EnableRecall(true);
  SetState(State::kRecall);
}

void Throwable::TakeBack(Object& piece) {
  // A piece that rides in the holder must stay in it, or it would never reach the hand again.
  Object& loose = VisTransform && piece.IsWithin(*VisTransform) ? *VisTransform : piece;
  loose.SetParent(&object(), Keep::kLocalPose);
}

void Throwable::TriggerOrbs(int orbCount, bool recall) {
  for (OrbSystem& stream : orbSystems) {
    if (stream.TriggerOrbs(orbCount)) break;
  }
  Player->OrbCount += orbCount;
  if (recall) SetState(State::kRecall);
}

bool Throwable::isCollectingOrbs() const {
  return std::ranges::any_of(orbSystems, &OrbSystem::isActive);
}

void Throwable::TriggerArtifactGlow(bool turnOn) {
  if (ArtifactGlow) ArtifactGlow->SetActive(turnOn);
}

void Throwable::TriggerArtifactBeamAttack(bool turnOn) {
  if (ArtifactBeamAttack) ArtifactBeamAttack->SetActive(turnOn);
}

void Throwable::SpinCrystal(float speed) {
  if (crystal) crystal->Rotate(Euler(crystal->eulerAngles() * speed));
}

// The sphere's object stays active while it is hidden, because it carries a sound bank.
void Throwable::ShowSphere(bool shown) {
  if (!Sphere) return;
  if (shown) Sphere->SetActive(true);
  if (Renderer* own = Sphere->GetComponent<Renderer>()) own->SetEnabled(shown);
  for (Object* part : Sphere->children()) part->SetActive(shown);
}

void Throwable::SetAnimatorFlag(std::string_view parameter, bool value) {
  if (animator) animator->SetBool(parameter, value);
}

void Throwable::PlaySFX(AudioClip* clip, float volume, int bank, bool loop, float min, float max,
                        GvrAudioSource* extSource) {
  if (!GameController::Instance || !GameController::Instance->IsFadedIn()) return;
  GvrAudioSource* source = extSource;
  if (!source && bank >= 0 && bank < kBankCount) source = audioSources[bank];
  if (!source) return;

  if (source->isPlaying()) {
    if (source->clip() == clip) return;
    source->Stop();
  }
  if (!clip || !SoundManager::Instance) return;
  source->SetClip(clip);
  source->SetMinDistance(min);
  source->SetMaxDistance(max);
  SoundManager::Instance->PlaySoundEffect(source, SFXMasterVolume * volume, false, loop);
}

GvrAudioSource* Throwable::ExternalAudio() const { return audioSources[kExternalBank]; }

Object* Throwable::LookingGlassRig() const {
  return GameController::Instance->IsLeftHanded() ? LookingGlassLeftRig : LookingGlassRightRig;
}

Object* Throwable::elbowTransform() const { return Player->Elbow(); }

Object* Throwable::ArtifactAttach() const { return Player->ArtifactAttach(); }

}  // namespace lodestone
