/*
 * Drives a gate's clip from the open and close messages and times its sounds to it.
 * GateBase::BeginTravel decides whether a message is accepted, and a refused one makes no sound.
 * Start has to run first, since it supplies the audio source, the volume and the clip length that
 * the sound routines wait for. An obstacle stops the clip and pauses both sources; when it leaves,
 * GoOn calls Trigger or UnTrigger again, which start their sounds anew.
 */
#include "game/world/gates/gate.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio_clip.h"
#include "game/audio/gvr_audio_source.h"
#include "game/audio/sound_manager.h"
#include "game/world/gates/pressure_plate.h"

namespace lodestone {
namespace {

/// A stopped gate that has opened no further than this does not close again.
constexpr float kBarelyOpen = 0.01f;
constexpr float kRepairSeconds = 0.1f;

// Indices into the checkpoint data. Saving and loading share them, so a new value needs a slot of
// its own.
enum BoolSlot { kOpenSlot, kPlayingSlot };
enum FloatSlot { kProgressSlot, kSpeedSlot };

}  // namespace

LODESTONE_REGISTER(Gate);

void Gate::Describe(Type<Gate>& type) {
  DescribeBase(type);
  type.Field("CheckpointHackFix", &Gate::CheckpointHackFix);
  type.Field("GateAudioSource", &Gate::GateAudioSource);
  type.Field("GateAudioSourceLoop", &Gate::GateAudioSourceLoop);
  type.Method("PauseAnimation", &Gate::PauseAnimation);
  type.Method("playGateSound", &Gate::playGateSound);
  type.Method("unPauseGateSound", &Gate::unPauseGateSound);
}

void Gate::OnEnable() {
  if (CheckpointHackFix && checkpointed && OpenAnimation) StartRoutine(animationHack());
}

void Gate::Start() {
  if (!GateAudioSource) GateAudioSource = GetComponent<GvrAudioSource>();
  // A source is added when none is found, so the volume can be read without a check.
  if (!GateAudioSource) GateAudioSource = object().AddComponent<GvrAudioSource>();
  audioSrcVolume = GateAudioSource->volume();
  // Without a clip the length stays 0 and the sound routines wait for no time.
  if (const AnimationState* travel = Travel()) animClipLength = travel->length();
}

void Gate::Trigger() {
  if (!BeginTravel(true)) return;
  playGateSound(gateOpenClip);
  // Only a gate with a loop sounds its stop. For a clip of 2 seconds both routines wake after 2
  // seconds, to end the loop and play gateCloseClip.
  if (!PlayTravelLoop()) return;
  StartRoutine(stopSoundEffect(GateAudioSourceLoop, animClipLength));
  StartRoutine(playGateCloseSound(animClipLength));
}

void Gate::UnTrigger() {
  if (!BeginTravel(false)) return;
  if (PlayTravelLoop()) {
    // With a loop the closing sound waits for the end of the travel; without one it plays at once,
    // as the gate sets off.
    StartRoutine(playGateCloseSound(animClipLength));
  } else {
    playGateSound(gateCloseClip);
  }
}

void Gate::OnTriggerEnter(Collider& other) {
  if (IsObstacle(other)) PauseAnimation(true);
}

void Gate::OnTriggerExit(Collider& other) {
  if (IsObstacle(other)) PauseAnimation(false);
}

void Gate::PauseAnimation(bool pause) {
  if (!PauseAnimationOnCollision) return;
  if (!pause) return GoOn(kBarelyOpen);
  SetSpeed(0);
  if (GateAudioSource) GateAudioSource->Pause();
  if (GateAudioSourceLoop) GateAudioSourceLoop->Pause();
}

void Gate::playGateSound(AudioClip* clip) {
  SoundManager::PlayClip(GateAudioSource, clip, audioSrcVolume);
}

void Gate::unPauseGateSound(AudioClip* clip) {
  if (!GateAudioSource || !clip) return;
  const AudioClip* before = GateAudioSource->clip();
  const bool reverses = (gateCloseClip == before && gateOpenClip == clip) ||
                        (gateOpenClip == before && gateCloseClip == clip);
  // The time is read before SetClip and Play, which put another sound on the source.
  const float time = GateAudioSource->time();
  GateAudioSource->SetClip(clip);
  GateAudioSource->Play();
  // A gate that turns round has as much sound left as it had played: 0.5 seconds into the opening
  // sound, a closing sound of 2 seconds starts at 1.5. The lower bound covers a new clip shorter
  // than the time played. Testing before keeps an empty source from matching an unset gate clip.
  GateAudioSource->SetTime(before && reverses ? std::max(clip->length() - time, 0.0f) : time);
}

bool Gate::PlayTravelLoop() {
  if (!gateLoopClip || !GateAudioSourceLoop) return false;
  if (SoundManager* sounds = SoundManager::Instance) {
    sounds->AssignGVRAudioSource(GateAudioSourceLoop, gateLoopClip);
    sounds->PlaySoundEffect(GateAudioSourceLoop, 1, /*byPassRoomEffects=*/true,
                            /*shouldLoop=*/false);
  }
  // True even without a SoundManager: the answer is that the gate has a loop, and the callers
  // choose their stop sound by it.
  return true;
}

Routine Gate::playGateCloseSound(float delayInSeconds) {
  co_await Seconds(delayInSeconds);
  playGateSound(gateCloseClip);
  SoundManager::StopClip(GateAudioSourceLoop);
}

Routine Gate::stopSoundEffect(Handle<GvrAudioSource> source, float delayInSeconds) {
  co_await Seconds(delayInSeconds);
  SoundManager::StopClip(source);
}

Routine Gate::animationHack() {
  OpenAnimation->SetEnabled(false);
  co_await Seconds(kRepairSeconds);
  // The animation is looked at again because it may have gone during the wait.
  if (OpenAnimation) OpenAnimation->SetEnabled(true);
}

void Gate::CheckPointSave(ComponentCheckPointData& data) {
  data.boolData[kOpenSlot] = isOpen;
  // Without a clip only the open flag is written.
  if (const AnimationState* travel = Travel()) {
    data.boolData[kPlayingSlot] = OpenAnimation->isPlaying();
    data.floatData[kProgressSlot] = travel->normalizedTime();
    data.floatData[kSpeedSlot] = travel->speed;
  }
  checkpointed = true;
}

void Gate::CheckPointLoad(const ComponentCheckPointData* data) {
  if (!data) return;
  isOpen = data->boolData[kOpenSlot];
  checkpointed = true;
  AnimationState* travel = Travel();
  if (!travel) return;
  const bool playing = data->boolData[kPlayingSlot];
  // A clip that plays once has rewound by the time its gate stands open.
  const bool rewound = isOpen && !playing && travel->wrapMode == WrapMode::kOnce;
  // An open gate whose clip rewound was saved with progress 0 and would be shown closed; it is put
  // at 1 instead.
  travel->SetNormalizedTime(rewound ? 1 : data->floatData[kProgressSlot]);
  // A gate saved on its way back at progress 0.4 and speed -1 goes on closing from there. One at
  // rest gets speed 0, so that Play shows its pose without moving it.
  travel->speed = playing ? data->floatData[kSpeedSlot] : 0;
  OpenAnimation->Play();
}

}  // namespace lodestone
