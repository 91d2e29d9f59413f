/*
 * Moves a shield along its clip and keeps a single audio source in step with it. Trigger and
 * UnTrigger play the first sound, then WatchTravel schedules the loop and one checker, which polls
 * the clip's progress until EndTravel has swapped the loop for a stop sound. The routines are
 * started under their names so that they can be stopped singly. Contacts set hitTkObject, which
 * the backward checker also takes as an end. A checkpoint load ends all routines and then shuts
 * out contact pauses for a moment.
 */
#include "game/world/gates/gate_with_track.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "game/audio/gvr_audio_source.h"
#include "game/audio/sound_manager.h"
#include "game/world/gates/pressure_plate.h"

namespace lodestone {
namespace {

/// A stopped shield that has opened no further than this does not close again.
constexpr float kBarelyOpen = 0.1f;
constexpr float kFullyOpen = 0.985f;
constexpr float kCheckInterval = 0.05f;
/// How long a restore keeps contacts from stopping or restarting the shield.
constexpr float kRestoreSeconds = 0.25f;
constexpr size_t kOpenSlot = 0;

// These serve both as registered method names and as the keys for StopRoutine, so a routine must
// be started under the same constant that stops it.
constexpr std::string_view kLoopStarter = "PlayAudioLoopAfterTime";
constexpr std::string_view kForwardChecker = "CheckIfShieldStoppedForward";
constexpr std::string_view kBackwardChecker = "CheckIfShieldStoppedBackward";

}  // namespace

LODESTONE_REGISTER(GateWithTrack);

void GateWithTrack::Describe(Type<GateWithTrack>& type) {
  DescribeBase(type);
  type.Field("hitTkObject", &GateWithTrack::hitTkObject);
  type.Field("timer", &GateWithTrack::timer);
  type.Field("myAudioSrc", &GateWithTrack::myAudioSrc);
  type.Method("pauseAnimation", &GateWithTrack::pauseAnimation);
  type.Method("playGateSound", &GateWithTrack::playGateSound);
  type.Method("CheckShieldProgressForward", &GateWithTrack::CheckShieldProgressForward);
  type.Method("CheckShieldProgressBackward", &GateWithTrack::CheckShieldProgressBackward);
  type.Method("StopAudioLoopAfterTime", &GateWithTrack::StopAudioLoopAfterTime);
  type.Method(kLoopStarter, &GateWithTrack::PlayAudioLoopAfterTime);
  type.Method(kForwardChecker, &GateWithTrack::CheckIfShieldStoppedForward);
  type.Method(kBackwardChecker, &GateWithTrack::CheckIfShieldStoppedBackward);
  type.Method("DisableComponentsWhileCheckpointing",
              &GateWithTrack::DisableComponentsWhileCheckpointing);
}

void GateWithTrack::Start() {
  if (!myAudioSrc) myAudioSrc = object().AddComponent<GvrAudioSource>();
  audioSrcVolume = myAudioSrc->volume();
}

void GateWithTrack::Trigger() {
  if (!BeginTravel(true)) return;
  playGateSound(gateOpenClip, false);
  WatchTravel(true);
}

void GateWithTrack::UnTrigger() {
  if (!BeginTravel(false)) return;
  playGateSound(gateCloseClip, false);
  WatchTravel(false);
}

void GateWithTrack::WatchTravel(bool forward) {
  if (gateLoopClip) StartRoutine(kLoopStarter, PlayAudioLoopAfterTime(timer));
  // Both checkers are stopped, whichever way the shield now goes, so that one left from the last
  // move cannot end this one.
  StopRoutine(kForwardChecker);
  StopRoutine(kBackwardChecker);
  if (forward) {
    StartRoutine(kForwardChecker, CheckIfShieldStoppedForward());
  } else {
    StartRoutine(kBackwardChecker, CheckIfShieldStoppedBackward());
  }
}

void GateWithTrack::OnTriggerEnter(Collider& other) {
  if (!IsObstacle(other)) return;
  // Set even when PauseAnimationOnCollision is off and the shield moves on. A backward checker
  // then ends the loop at its next look.
  hitTkObject = true;
  pauseAnimation(true);
  playGateSound(gateCloseClip, false);
}

void GateWithTrack::OnTriggerExit(Collider& other) {
  if (!IsObstacle(other)) return;
  // Cleared before the shield goes on, or the new backward checker would take the old contact for
  // an end.
  hitTkObject = false;
  pauseAnimation(false);
  // A shield that stays put gets no loop, for nothing would end it.
  const AnimationState* travel = Travel();
  if (travel && (travel->speed == forwardAnimSpeed || travel->speed == reverseAnimSpeed)) {
    // The direction is read back from the speed. A stopped shield that GoOn left alone has speed
    // 0, which with speeds of 1 and -1 matches neither, so it is not watched.
    WatchTravel(travel->speed == forwardAnimSpeed && OpenAnimation->isPlaying());
  }
}

void GateWithTrack::pauseAnimation(bool pause) {
  if (PauseAnimationOnCollision) pause ? SetSpeed(0) : GoOn(kBarelyOpen);
}

void GateWithTrack::playGateSound(AudioClip* clip, bool shouldLoop) {
  SoundManager::PlayClip(myAudioSrc, clip, audioSrcVolume, shouldLoop);
}

bool GateWithTrack::CheckShieldProgressForward() {
  // EndTravel has side effects, so the progress test must come first: it pauses the shield and
  // changes its sound only at the end.
  return Progress() > kFullyOpen && EndTravel(gateCloseClip);
}

bool GateWithTrack::CheckShieldProgressBackward() {
  // The start of the clip is matched exactly, and Progress also gives 0 when there is no clip.
  return (Progress() == 0 || hitTkObject) && EndTravel(gateOpenClip);
}

bool GateWithTrack::EndTravel(AudioClip* stopSound) {
  pauseAnimation(true);
  // False while the loop is not yet on the source, which keeps the checker polling. If the shield
  // arrives after 0.6 seconds and timer is 1, the looks in between fail, and the first one after
  // the loop starts ends it.
  if (!myAudioSrc || !gateLoopClip || gateLoopClip != myAudioSrc->clip()) return false;
  // A loop that is still to come from an earlier move would never be ended.
  StopRoutine(kLoopStarter);
  // The loop and the stop sound share one source, so the loop goes first.
  SoundManager::StopClip(myAudioSrc);
  playGateSound(stopSound, false);
  return true;
}

Routine GateWithTrack::CheckIfShieldStoppedForward() {
  // The wait precedes the test, so a shield that has just set off is first looked at after one
  // interval.
  do co_await Seconds(kCheckInterval);
  while (!CheckShieldProgressForward());
}

Routine GateWithTrack::CheckIfShieldStoppedBackward() {
  do co_await Seconds(kCheckInterval);
  while (!CheckShieldProgressBackward());
}

Routine GateWithTrack::PlayAudioLoopAfterTime(float waitTime) {
  co_await Seconds(waitTime);
  // A loop that is already sounding is left to run, not started over.
  const bool looping = myAudioSrc && gateLoopClip == myAudioSrc->clip() && myAudioSrc->isPlaying();
  if (!looping) playGateSound(gateLoopClip, true);
}

Routine GateWithTrack::StopAudioLoopAfterTime(float waitTime) {
  co_await Seconds(waitTime);
  SoundManager::StopClip(myAudioSrc);
  playGateSound(gateCloseClip, false);
}

void GateWithTrack::CheckPointSave(ComponentCheckPointData& data) {
  data.boolData[kOpenSlot] = isOpen;
}

void GateWithTrack::CheckPointLoad(const ComponentCheckPointData* data) {
  if (!data) return;
  isOpen = data->boolData[kOpenSlot];
  // This must precede the StartRoutine below, which it would otherwise end. It also cuts short an
  // earlier restore, whose saved setting then survives in suspendedPause.
  StopAllRoutines();
  if (myAudioSrc) myAudioSrc->Stop();
  // The object's record holds the clip's time but not its direction, and no pose for a clip at
  // rest.
  if (AnimationState* travel = Travel()) {
    travel->speed = isOpen ? forwardAnimSpeed : reverseAnimSpeed;
    // A clip in motion keeps its restored time and only gets its direction. One at rest is posed
    // at the end it was sent to.
    if (!OpenAnimation->isPlaying()) {
      travel->SetNormalizedTime(isOpen ? 1 : 0);
      OpenAnimation->Sample(*travel);
    }
  }
  StartRoutine(DisableComponentsWhileCheckpointing());
}

Routine GateWithTrack::DisableComponentsWhileCheckpointing() {
  // A second restore within the wait must not take the cleared flag for the authored one.
  const bool authored = suspendedPause.value_or(PauseAnimationOnCollision);
  suspendedPause = authored;
  PauseAnimationOnCollision = false;
  co_await Seconds(kRestoreSeconds);
  PauseAnimationOnCollision = authored;
  suspendedPause.reset();
}

}  // namespace lodestone
