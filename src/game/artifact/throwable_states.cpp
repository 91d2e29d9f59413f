// The artifact's state changes, and the states in which it keeps its own shape and lies still.

#include "engine/audio/audio_clip.h"
#include "engine/core/random.h"
#include "engine/physics/rigidbody.h"
#include "game/artifact/throwable.h"
#include "game/artifact/wells/gravity_well.h"
#include "game/audio/gvr_audio_source.h"
#include "game/framework/game_controller.h"
#include "game/player/player_controller.h"
#include "game/player/player_input.h"

namespace lodestone {
namespace {

constexpr float kTrappedSoundMin = 2, kTrappedSoundMax = 18;
constexpr float kAlertSoundMin = 0.25f, kAlertSoundMax = 0.5f;
constexpr float kAlertSpin = 1.5f;

}  // namespace

// The order matters: the reset gives every state the same starting point, the old state is closed,
// and the new one is entered while curState still names the old. Because curState is written last,
// a state set from inside an Enter method is overwritten when this returns. Asking for the current
// state does nothing, so its Enter method does not run again.
void Throwable::SetState(State newState) {
  if (newState == curState || !registered()) return;
  ResetForNewState();
  if (curState == State::kExternalParent) DetachAndPersist();
  if (curState == State::kLookingGlass) CloseLookingGlass();
  EnterState(newState);
  curState = newState;
  // Arms the launch again, so that TriggerDrop suppresses it for a single change.
  launchEnabled = true;
}

// The Enter methods run after this and change only what differs from this baseline, such as the
// layer or the sphere. trappedInWell is deliberately not among the things cleared: EnterTrapped
// and EnterRecall still read it.
void Throwable::ResetForNewState() {
  // A part that has been destroyed is passed over, so that no state change stops half-way.
  for (Object* part : {TKBeam.get(), Dagger.get(), Blocker.get(), Ledge.get()}) {
    SetActive(part, false);
  }
  ShowSphere(true);
  revealCurTime = revealEndTime;
  SetReveal(RevealAnimation.Evaluate(revealEndTime));
  object().SetLayer(ArtifactLayer);
  // FixShape may have hung these two on a surface. Taking them back keeps them from staying behind
  // with it.
  for (Object* shape : {Ledge.get(), Blocker.get()}) {
    if (shape) shape->SetParent(&object(), Keep::kLocalPose);
  }
  body->FreezeRotation(Axes::kNone);
  throwTarget = nullptr;
  activeGravityWell = nullptr;
  triggeredRoll = false;
  stateFrameCount = 0;
}

// `curState` is still the state being left.
void Throwable::EnterState(State newState) {
  switch (newState) {
    case State::kAttached:
      return EnterAttached();
    case State::kThrown:
      return EnterThrown();
    case State::kRecall:
      return EnterRecall();
    case State::kLedge:
      return EnterLedge();
    case State::kTK:
      return StartHold();
    case State::kLookingGlass:
      return EnterLookingGlass();
    case State::kDagger:
      return EnterDagger();
    case State::kBlocker:
      return EnterBlocker();
    case State::kTrapped:
      return EnterTrapped();
    case State::kDisabled:
      return EnterDisabled();
    case State::kExternalParent:
      return EnterExternalParent();
    case State::kInvalid:
      return;
  }
}

// Only the visible part moves to the hand. The no-collision layer has to be set after
// ResetForNewState, which puts the artifact on its normal layer. The cooldown starts here, for
// EnterDisabled as well as EnterAttached.
void Throwable::SeatOnHand(bool shown) {
  if (VisTransform) {
    VisTransform->SetActive(shown);
    VisTransform->SetParent(ArtifactAttach(), Keep::kLocalPose);
  }
  SetActive(Trails, false);
  SetAnimatorFlag(kHoldingArtifact, shown);
  waitThrow = GameController::Instance->ThrowCoolDown;
  object().SetLayer(ArtifactNoCollisionLayer);
}

void Throwable::LeaveHand(bool withTrails) {
  if (VisTransform) VisTransform->SetParent(&object(), Keep::kLocalPose);
  SetActive(Trails, withTrails);
  SetAnimatorFlag(kHoldingArtifact, false);
}

// Clears all that MeasureSwing gathered, so a new throw must be built up from nothing. The first
// fast frame only sets couldThrowLast and the next four count to 4, which exceeds the limit of 3,
// so it takes five fast frames in a row.
void Throwable::EnterAttached() {
  SeatOnHand(true);
  // Only a returning artifact makes the catch sound; ReAttach arrives from kDisabled and stays
  // silent.
  if (curState == State::kRecall) {
    PlaySFX(Random().Pick(AudioCatch), SFXCatchVolume, kSphereBank, false, 1, 1);
  }
  avgVelocity = 0;
  continuousThrowFrames = 0;
  couldThrowLast = false;
  // With no last position the next frame measures no movement. Otherwise the jump from where the
  // arm was at the last throw would count as a swing.
  lastLocalThrowPos.reset();
  swingMotion = kZero;
}

void Throwable::EnterThrown() {
  body->SetKinematic(false);
  // A drop, or a release from a well, skips the launch and so gets no throwing speed or target.
  // Launch sets throwTarget, so it has to come after the reset that clears it.
  if (launchEnabled && curState == State::kAttached) {
    PlaySFX(Random().Pick(AudioThrow), SFXCatchVolume, kSphereBank, false, kFlightSoundMin,
            kFlightSoundMax);
    Launch();
  }
  LeaveHand(true);
}

void Throwable::EnterRecall() {
  body->SetKinematic(true);
  recallTime = GameController::Instance->timeToRecall;
  // This also holds for a ledge or dagger that a well has formed, since Morph leaves trappedInWell
  // set. The well must forget the artifact, or its next AddForce would pin it to the centre again.
  if (trappedInWell) {
    curState = State::kRecall;  // So that the well's answer does not set the artifact flying.
    trappedInWell->OnTrappedExit();
  }
  PlaySFX(Random().Pick(AudioRecall), SFXRecallVolume, kSphereBank, false, 1, 1);
  object().SetLayer(ArtifactNoCollisionLayer);
  SetActive(Trails, true);
}

void Throwable::EnterLookingGlass() {
  SetAnimatorFlag(kLookingGlassOpen, true);
  ShowSphere(false);
  PlaySFX(AudioLookGlassOpen, SFXLookGlassVolume, kExternalBank, false, 1, 1);
  PlaySFX(AudioLookGlassLoop, SFXLookGlassVolume, kBodyBank, true, 1, 1);
}

void Throwable::EnterTrapped() {
  if (trappedInWell && trappedInWell->SFXEnabled) {
    PlaySFX(AudioTrapped, SFXTrappedVolume, kSphereBank, false, kTrappedSoundMin, kTrappedSoundMax);
  }
}

void Throwable::EnterDisabled() {
  ShowSphere(false);
  SeatOnHand(false);
  if (PlayerInput::ActiveObject().IsTK()) PlayerInput::ClearActive();
}

// SetExternalParent has already changed the parent, so a local position of zero puts the artifact
// at the new parent's origin.
void Throwable::EnterExternalParent() {
  body->SetKinematic(true);
  LeaveHand(false);
  PlayerInput::EnableRecall(false);
  object().SetLocalPosition(kZero);
  body->MovePosition(object().position());  // In place of any move that a well or a recall left.
}

// The flag must be lowered first, because EnterThrown reads it during SetState.
void Throwable::TriggerDrop() {
  launchEnabled = false;
  SetState(State::kThrown);
}

// SetState ignores a change to the same state, so the way leads through kDisabled to make
// EnterAttached run again. This restarts the throw cooldown and clears an active telekinesis
// object too.
void Throwable::ReAttach() {
  if (curState != State::kAttached) return;
  SetState(State::kDisabled);
  SetState(State::kAttached);
}

void Throwable::SetExternalParent(Object* trans) {
  object().SetParent(trans, Keep::kLocalPose);
  SetState(State::kExternalParent);
}

void Throwable::OnTrappedEnter(GravityWell* gw) {
  // Stored before the change of state, because EnterTrapped asks the well whether to play the
  // sound.
  trappedInWell = gw;
  SetState(State::kTrapped);
  trappedTimer = 0;
  throwTarget = nullptr;
}

void Throwable::OnTrappedExit(GravityWell*) {
  trappedInWell = nullptr;
  throwTarget = nullptr;
  // An artifact that the well has turned into a ledge or dagger keeps that state when released;
  // only a plain trapped one goes back to flying.
  if (curState == State::kTrapped) SetState(State::kThrown);
}

void Throwable::UpdateAttached() {
  SetAnimatorFlag(kHoldingArtifact, true);
  // Measured before the cooldown check, so a swing begun during the cooldown already counts when
  // it ends.
  MeasureSwing();
  if (waitThrow > 0) return;

  if (WantsToThrow()) {
    SetState(State::kThrown);
  } else if (Player->CurState() == PlayerController::State::kTK) {
    SetState(State::kTK);
  } else if (PlayerInput::LookingGlass()) {
    SetState(State::kLookingGlass);
  } else {
    AlertToLookingGlassObject(PlayerInput::ActiveObject().IsLookGlass());
  }
}

void Throwable::AlertToLookingGlassObject(bool near) {
  if (near) SpinCrystal(kAlertSpin);
  TriggerArtifactGlow(near);
  SetAnimatorFlag(kLookingGlassOpen, near);
  // The spin, glow and animator flag are refreshed on each call, but the sound changes only when
  // nearness does. Without this the looping alert would be started again every time.
  if (near == lookGlassProximitySFXOn) return;

  lookGlassProximitySFXOn = near;
  if (near) {
    PlaySFX(AudioLookGlassProximityAlert, SFXLookGlassVolume, kSphereBank, true, kAlertSoundMin,
            kAlertSoundMax);
  } else if (audioSources[kSphereBank]) {
    audioSources[kSphereBank]->Stop();
  }
}

void Throwable::UpdateLookingGlass() {
  SetAnimatorFlag(kLookingGlassOpen, true);
  // Leaving at once matters: SetState has closed the glass through CloseLookingGlass, and the
  // lines below would open it again.
  if (!PlayerInput::LookingGlass()) return SetState(State::kAttached);
  if (Object* glass = LookingGlassRig()) glass->SetActive(true);
  SetActive(VisTransform, false);
  SetActive(Trails, false);
}

// A script or a statue can take the artifact out of this state too, with the trigger still held.
void Throwable::CloseLookingGlass() {
  PlaySFX(AudioLookGlassClose, SFXLookGlassVolume, kBodyBank, false, 1, 1);
  for (Object* glass : {LookingGlassLeftRig.get(), LookingGlassRightRig.get()}) {
    SetActive(glass, false);
  }
  SetActive(VisTransform, true);
}

void Throwable::UpdateTrapped() {
  body->SetKinematic(true);
  trappedTimer += Time::delta();
  // With a delay of 3 the recall comes in the first frame in which the timer is above 3. Having no
  // well at all ends the state immediately.
  const bool wellIsDone =
      !trappedInWell || (trappedInWell->AutoRecallOnTrapped &&
                         trappedTimer > trappedInWell->AutoRecallOnTrappedDelay);
  if (PlayerInput::Recall() || wellIsDone) SetState(State::kRecall);
}

}  // namespace lodestone
