/*
 * Holds a crusher while the artifact blocks it and lets it go again. Entering the trigger pauses
 * the animation and switches the kill zone off. Leaving it, or a recall where that is allowed,
 * leads to Release, which starts the delayed motion and makes the crusher deadly again.
 */
#include "game/artifact/contacts/collide_with_artifact.h"

#include "engine/audio/audio_clip.h"
#include "engine/physics/collider.h"
#include "game/artifact/throwable.h"
#include "game/audio/gvr_audio_source.h"
#include "game/audio/sound_manager.h"
#include "game/player/kill_zone.h"
#include "game/player/player_input.h"
#include "game/world/crushers/animation_delay.h"

namespace lodestone {

LODESTONE_REGISTER(CollideWithArtifact);

void CollideWithArtifact::Describe(Type<CollideWithArtifact>& type) {
  type.Field("PlayerRig", &CollideWithArtifact::PlayerRig);
  type.Field("checkForRecall", &CollideWithArtifact::checkForRecall);
  type.Field("allowDaggerToBlock", &CollideWithArtifact::allowDaggerToBlock);
  type.Field("CollideWithArtifactSrc", &CollideWithArtifact::CollideWithArtifactSrc);
  type.Field("CollideWithArtifactSnd", &CollideWithArtifact::CollideWithArtifactSnd);
  type.Field("RetractingBack", &CollideWithArtifact::RetractingBack);
  type.Method("ResetAnimationSpeed", &CollideWithArtifact::ResetAnimationSpeed);
  type.Method("SetRetractToTrue", &CollideWithArtifact::SetRetractToTrue);
  type.Method("SetRetractToFalse", &CollideWithArtifact::SetRetractToFalse);
}

// Either part may be missing. Without an AnimationDelay the artifact cannot block at all; without
// a KillZone there is nothing to switch off.
void CollideWithArtifact::Start() {
  animDelayComp = GetComponent<AnimationDelay>();
  killZone = GetComponent<KillZone>();
}

void CollideWithArtifact::Update() {
  if (checkForRecall && PlayerInput::Recall()) Release();
}

void CollideWithArtifact::OnTriggerEnter(Collider& other) {
  if (!other.object().HasTag("Artifact") || !ArtifactCanBlock()) return;
  // A crusher that is already retracting is not stopped.
  if (!animDelayComp || animDelayComp->RetractingBack()) return;
  animDelayComp->PauseAnimation();
  // Release does nothing unless this flag is set.
  animDelayComp->isAnimPaused = true;
  SetDeadly(false);
  SoundManager::PlayClip(CollideWithArtifactSrc, CollideWithArtifactSnd);
}

// The state of the artifact does not matter here, since it may have changed since it entered. If
// it passed through without blocking, Release finds no pause and returns.
void CollideWithArtifact::OnTriggerExit(Collider& other) {
  if (other.object().HasTag("Artifact")) Release();
}

// A dagger counts just where allowDaggerToBlock is set; with no artifact in the world nothing
// blocks.
bool CollideWithArtifact::ArtifactCanBlock() const {
  if (!Throwable::Instance) return false;
  const Throwable::State state = Throwable::Instance->ArtifactState();
  return state == Throwable::State::kBlocker || state == Throwable::State::kLedge ||
         (state == Throwable::State::kDagger && allowDaggerToBlock);
}

void CollideWithArtifact::Release() {
  if (!animDelayComp || !animDelayComp->isAnimPaused) return;
  animDelayComp->DelayAnimationSpeed();
  SetDeadly(true);
}

void CollideWithArtifact::ResetAnimationSpeed() {
  if (animDelayComp) animDelayComp->ResumeAnimation();
  SetDeadly(true);
}

void CollideWithArtifact::SetDeadly(bool deadly) {
  if (killZone) killZone->active = deadly;
}

}  // namespace lodestone
