// The actions through which level scripts drive sound sources, their faders and the mixer.

#include "engine/audio/audio_mixer.h"
#include "engine/fsm/action.h"
#include "engine/fsm/state_machine.h"
#include "game/audio/fade_audio.h"
#include "game/audio/gvr_audio_source.h"
#include "game/audio/sound_manager.h"

namespace lodestone {
namespace {

/// An action on a component of `gameObject`, which is the machine's owner unless given.
template <class Source>
class SourceAction : public Action {
 public:
  // A template on the concrete type, which lets each subclass pass its own `Type` up the chain.
  // `gameObject` is private, so it is registered here.
  template <class T>
  static void Describe(Type<T>& type) {
    type.Field("gameObject", &SourceAction::gameObject);
  }

 protected:
  // Looks the component up on each call and may return null. Callers that need the same source
  // over several frames keep it in a handle.
  Source* source() const { return this->template ComponentOn<Source>(gameObject); }

 private:
  Target<Object> gameObject;
};

using SpatialAction = SourceAction<GvrAudioSource>;

/// Starts a sound, and may then wait for its source to fall silent.
class PlayingAction : public SpatialAction {
 public:
  // Called by subclasses before they add their own fields. `finishedEvent` is private and can be
  // registered only here.
  template <class T>
  static void Describe(Type<T>& type) {
    SpatialAction::Describe(type);
    type.Field("volume", &PlayingAction::volume);
    type.Field("finishedEvent", &PlayingAction::finishedEvent);
  }

 protected:
  // A source that has gone away counts as finished, just like a silent one. A looping source keeps
  // the action waiting until something stops it. `finishedEvent` is sent only from here, so an
  // action that finishes on entering ends without it.
  void OnUpdate() override {
    if (playing && playing->isPlaying()) return;
    Send(finishedEvent);
    Finish();
  }

  Param<float> volume = 1.0f;
  // Set by subclasses in `OnEnter`, before the first update reads it.
  Handle<GvrAudioSource> playing;

 private:
  ActionEvent finishedEvent;
};

// Not final, since the delayed action builds on it and replaces only `Play`.
class SoundManager_PlaySoundEffect : public PlayingAction {
 public:
  template <class T>
  static void Describe(Type<T>& type) {
    using Self = SoundManager_PlaySoundEffect;
    PlayingAction::Describe(type);
    type.Field("AudioClip", &Self::clip);
    type.Field("byPassRoomEffects", &Self::byPassRoomEffects);
    type.Field("shouldLoop", &Self::shouldLoop);
    type.Field("waitToFinish", &Self::waitToFinish);
  }

 protected:
  Param<bool> byPassRoomEffects = false;
  Param<bool> shouldLoop = false;

 private:
  // The one step that differs between the immediate and the delayed effect. `OnEnter` calls it
  // only once `playing` and the manager are both known to exist.
  virtual void Play(SoundManager& manager) {
    manager.PlaySoundEffect(playing, volume.Get(), byPassRoomEffects.Get(), shouldLoop.Get());
  }

  void OnEnter() final {
    playing = source();
    SoundManager* manager = SoundManager::Instance;
    // Without a source or a manager the action ends at once, and `finishedEvent` is not sent.
    if (!playing || !manager) return Finish();
    // The clip has to be on the source before `Play` starts it. If none is given, the source keeps
    // the clip it already has.
    if (AudioClip* given = clip.Get()) manager->AssignGVRAudioSource(playing, given);
    Play(*manager);
    // Without `waitToFinish` the action ends while the sound plays on. Otherwise it stays open,
    // and the inherited `OnUpdate` ends it.
    if (!waitToFinish.Get()) Finish();
  }

  Target<AudioClip> clip;
  Param<bool> waitToFinish = false;
};

/// It waits only for what already plays: during the delay a silent source counts as finished.
class SoundMgrPlaySoundEffectDelay final : public SoundManager_PlaySoundEffect {
 public:
  static void Describe(Type<SoundMgrPlaySoundEffectDelay>& type) {
    SoundManager_PlaySoundEffect::Describe(type);
    type.Field("delay", &SoundMgrPlaySoundEffectDelay::delay);
  }

 private:
  // Only the playing is put off: `OnEnter` has already assigned the clip. All the values are read
  // now, so changing the variables during the delay has no effect on this sound.
  void Play(SoundManager& manager) override {
    manager.PlaySoundEffectDelayed(delay.Get(), playing, volume.Get(), byPassRoomEffects.Get(),
                                   shouldLoop.Get());
  }

  Param<float> delay = 1.0f;
};

class SoundManager_StopSoundEffect final : public SpatialAction {
  void OnEnter() override {
    // `StopClip` is static, so this works without a manager instance.
    SoundManager::StopClip(source());
    Finish();
  }
};

// Serves the operations that take a source and a clip. Each alias binds one of them and is a type
// of its own.
template <void (SoundManager::*Operation)(GvrAudioSource*, AudioClip*)>
class ClipOnSourceAction final : public SpatialAction {
 public:
  static void Describe(Type<ClipOnSourceAction>& type) {
    SpatialAction::Describe(type);
    type.Field("AudioClip", &ClipOnSourceAction::clip);
  }

 private:
  void OnEnter() override {
    SoundManager* manager = SoundManager::Instance;
    // Does nothing unless there are both a manager and a clip. Either way the action finishes at
    // once and does not wait for the sound.
    if (manager && clip.Get()) (manager->*Operation)(source(), clip.Get());
    Finish();
  }

  Target<AudioClip> clip;
};

using SoundMgrAssignGvrAudioSource = ClipOnSourceAction<&SoundManager::AssignGVRAudioSource>;
using SoundMgrPlayOneShot = ClipOnSourceAction<&SoundManager::PlayOneShotSoundEffect>;

/// Plays without the master effect volume, and holds the source at `volume` until it ends.
class GVRAudioPlay final : public PlayingAction {
 public:
  static void Describe(Type<GVRAudioPlay>& type) {
    PlayingAction::Describe(type);
    type.Field("oneShotClip", &GVRAudioPlay::oneShotClip);
  }

 private:
  void OnEnter() override {
    playing = source();
    // With no source there is nothing to wait for, so the action ends without sending
    // `finishedEvent`.
    if (!playing) return Finish();
    if (AudioClip* clip = oneShotClip.Get()) {
      // A one-shot takes its volume as an argument, so an unset `volume` needs a value here, and 1
      // is used.
      playing->PlayOneShot(clip, volume.isNone() ? 1 : volume.Get());
    } else {
      // The volume is set straight after starting, without waiting for the first update to do it.
      playing->Play();
      HoldVolume();
    }
  }
  void OnUpdate() override {
    // The volume goes first, because the base version may finish the action. The test is the same
    // as the base's, so a source that has gone or fallen silent is not touched.
    if (playing && playing->isPlaying()) HoldVolume();
    PlayingAction::OnUpdate();
  }
  // Needs a live `playing`, which both callers have tested. An unset `volume` leaves the source at
  // its own.
  void HoldVolume() {
    if (!volume.isNone()) playing->SetVolume(volume.Get());
  }

  Target<AudioClip> oneShotClip;
};

class GVRAudioStop final : public SpatialAction {
  void OnEnter() override {
    // A missing source is no error: the action simply finishes.
    if (GvrAudioSource* found = source()) found->Stop();
    Finish();
  }
};

class GVRSetAudioVolume final : public SpatialAction {
 public:
  static void Describe(Type<GVRSetAudioVolume>& type) {
    SpatialAction::Describe(type);
    type.Field("volume", &GVRSetAudioVolume::volume);
    type.Field("everyFrame", &GVRSetAudioVolume::everyFrame);
  }

 private:
  void OnEnter() override {
    OnUpdate();
    if (!everyFrame) Finish();
  }
  // Source and `volume` are both read afresh, so with `everyFrame` a script can drive the volume
  // through a variable. An unset `volume` changes nothing, but the action still finishes if it is
  // not repeating.
  void OnUpdate() override {
    GvrAudioSource* found = source();
    if (found && !volume.isNone()) found->SetVolume(volume.Get());
  }

  Param<float> volume = 1.0f;
  bool everyFrame = false;
};

// One source has its volume as a field and the other as a method. These overloads hide that, so
// that `GetVolumeAction` can be written once for both.
float VolumeOf(const AudioSource& source) { return source.volume; }
float VolumeOf(const GvrAudioSource& source) { return source.volume(); }

template <class Source>
class GetVolumeAction final : public SourceAction<Source> {
 public:
  static void Describe(Type<GetVolumeAction>& type) {
    SourceAction<Source>::Describe(type);
    type.Field("storeValue", &GetVolumeAction::storeValue);
    type.Field("everyFrame", &GetVolumeAction::everyFrame);
  }

 private:
  void OnEnter() override {
    // With no source the output is not written and keeps its earlier value. `this->` is needed
    // because the base class depends on the template argument.
    if (const Source* found = this->source()) storeValue.Set(VolumeOf(*found));
  }
  // Reads once more before it may finish, so without `everyFrame` the volume is stored twice: on
  // entering and in the first update.
  void OnUpdate() override {
    OnEnter();
    if (!everyFrame) this->Finish();
  }

  Output<float> storeValue;
  bool everyFrame = false;
};

using GVRGetAudioVolume = GetVolumeAction<GvrAudioSource>;
using GetAudioVolume = GetVolumeAction<AudioSource>;

/// The source plays its own clip at its own volume: `clip` only has to be there.
class QV_PlayAudioSource final : public SourceAction<AudioSource> {
 public:
  static void Describe(Type<QV_PlayAudioSource>& type) {
    SourceAction::Describe(type);
    type.Field("AudioSrcToPlay", &QV_PlayAudioSource::AudioSrcToPlay);
    type.Field("clip", &QV_PlayAudioSource::clip);
    type.Field("volume", &QV_PlayAudioSource::volume);
  }

 private:
  void OnEnter() override {
    // A missing clip is logged as an error and nothing plays. A missing source is passed over in
    // silence. Both cases finish.
    if (!clip.Get()) {
      machine().WriteError("Missing Audio Clip!");
    } else if (AudioSource* toPlay = AudioSrcToPlay.Get()) {
      toPlay->Play();
    }
    Finish();
  }

  Target<AudioSource> AudioSrcToPlay;
  Target<AudioClip> clip;
  Param<float> volume = 1.0f;
};

/// Calls `StartFade` on a fade component: the given one, or that of the given object.
template <class Fader>
class FadeSourceAction : public Action {
 protected:
  // The two kinds of fader use different field names for the component, so the name is passed in.
  // All the other fields are shared.
  template <class T>
  static void DescribeFade(Type<T>& type, std::string_view componentField) {
    using Self = FadeSourceAction;
    type.Field("FadeAudioSource_GO", &Self::FadeAudioSource_GO);
    type.Field(componentField, &Self::component);
    type.Field("UseAllDefaultParameters", &Self::UseAllDefaultParameters);
    type.Field("FadeIn", &Self::FadeIn);
    type.Field("FadeTime", &Self::FadeTime);
    type.Field("FadeToVolume", &Self::FadeToVolume);
    type.Field("InitialVolume", &Self::InitialVolume);
    type.Field("BypassRoomEffects", &Self::BypassRoomEffects);
    type.Field("ShouldLoop", &Self::ShouldLoop);
  }

  /// `more` are the further arguments that this kind of fader takes.
  template <class... More>
  void StartFade(More... more) {
    // The given component comes first, then the one on the object. What is found is kept, so a
    // later entry uses it again without looking at either field while it lives.
    if (!fader) fader = component.Get();
    if (!fader) fader = ComponentOn<Fader>(FadeAudioSource_GO);
    if (!fader) return;
    // Fades in over 1 second from 0 to a volume of 1, without bypass or loop. These repeat the
    // defaults of the fields below, so a change to one belongs in the other too. `More()...` makes
    // an empty value of each further argument, so a pointer becomes null even if `more` holds one.
    if (UseAllDefaultParameters) return fader->StartFade(true, 1, 1, 0, false, false, More()...);
    // `StartFade` takes the target volume before the initial one. Both are `float`, so a swap
    // would compile.
    fader->StartFade(FadeIn.Get(), FadeTime.Get(), FadeToVolume.Get(), InitialVolume.Get(),
                     BypassRoomEffects.Get(), ShouldLoop.Get(), more...);
  }

 private:
  Target<Object> FadeAudioSource_GO;
  Target<Fader> component;
  bool UseAllDefaultParameters = false;
  Param<bool> FadeIn = true;
  Param<float> FadeTime = 1.0f;
  Param<float> FadeToVolume = 1.0f;
  Param<float> InitialVolume = 0.0f;
  Param<bool> BypassRoomEffects = false;
  Param<bool> ShouldLoop = false;
  Handle<Fader> fader;
};

class QV_FadeAudioSource final : public FadeSourceAction<FadeAudioSource> {
 public:
  static void Describe(Type<QV_FadeAudioSource>& type) {
    DescribeFade(type, "FadeAudioSourceComponent");
    type.Field("AudioSrcToFade", &QV_FadeAudioSource::AudioSrcToFade);
  }

 private:
  void OnEnter() override {
    // This fader also takes the source to fade. With `UseAllDefaultParameters` the source given
    // here is not passed on, and the fader gets null.
    StartFade(AudioSrcToFade.Get());
    Finish();
  }

  Target<AudioSource> AudioSrcToFade;
};

class QV_FadeGvrAudio final : public FadeSourceAction<FadeGvrAudio> {
 public:
  static void Describe(Type<QV_FadeGvrAudio>& type) { DescribeFade(type, "FadeGvrAudioComponent"); }

 private:
  void OnEnter() override {
    // This fader takes nothing more, so the pack is empty in both calls.
    StartFade();
    Finish();
  }
};

class QV_TransitionToSnapshot final : public Action {
 public:
  static void Describe(Type<QV_TransitionToSnapshot>& type) {
    type.Field("ToSnapshot", &QV_TransitionToSnapshot::ToSnapshot);
    type.Field("TransitionTime", &QV_TransitionToSnapshot::TransitionTime);
    type.Field("TransitionToSnapshotGO", &QV_TransitionToSnapshot::TransitionToSnapshotGO);
  }

 private:
  void OnEnter() override {
    // Only starts the transition: the action finishes at once, however long `TransitionTime` is.
    // Without a snapshot the mixer is left alone.
    if (AudioMixerSnapshot* snapshot = ToSnapshot.Get())
      snapshot->TransitionTo(TransitionTime.Get());
    Finish();
  }

  Target<AudioMixerSnapshot> ToSnapshot;
  Param<float> TransitionTime = 1.0f;
  Target<Object> TransitionToSnapshotGO;  // Accepted, and not used.
};

}  // namespace

// Registered for use by itself, besides being the base of the delayed action that follows.
LODESTONE_REGISTER(SoundManager_PlaySoundEffect);
LODESTONE_REGISTER(SoundMgrPlaySoundEffectDelay);
LODESTONE_REGISTER(SoundManager_StopSoundEffect);
LODESTONE_REGISTER(SoundMgrAssignGvrAudioSource);
LODESTONE_REGISTER(SoundMgrPlayOneShot);
LODESTONE_REGISTER(GVRAudioPlay);
LODESTONE_REGISTER(GVRAudioStop);
LODESTONE_REGISTER(GVRSetAudioVolume);
// This and the next share one template, and differ only in the type of source they read.
LODESTONE_REGISTER(GVRGetAudioVolume);
LODESTONE_REGISTER(GetAudioVolume);
LODESTONE_REGISTER(QV_PlayAudioSource);
LODESTONE_REGISTER(QV_FadeAudioSource);
LODESTONE_REGISTER(QV_FadeGvrAudio);
LODESTONE_REGISTER(QV_TransitionToSnapshot);

}  // namespace lodestone
