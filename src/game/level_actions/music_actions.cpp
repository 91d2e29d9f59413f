// The actions through which level scripts drive the sound manager's music.

#include "engine/audio/audio_clip.h"
#include "engine/fsm/action.h"
#include "game/audio/sound_manager.h"

namespace lodestone {
namespace {

/// Does one thing to a piece of music, if it is given one, and finishes.
class MusicAction : public Action {
 public:
  // A template on the concrete type, so one body serves every subclass. Those that add no fields
  // inherit it as it is, and the others call it first. `music` is private, so it has to be
  // registered here.
  template <class T>
  static void Describe(Type<T>& type) {
    type.Field("AudioClip", &MusicAction::music);
  }

 private:
  // Called only with a live manager and a clip that is not null, so overrides need not test
  // either.
  virtual void Apply(SoundManager& manager, AudioClip* clip) = 0;

  // Final, so no subclass can skip the tests or forget to finish. The action ends as soon as
  // `Apply` returns, whatever the manager still has to do.
  void OnEnter() final {
    AudioClip* clip = music.Get();
    if (clip && SoundManager::Instance) Apply(*SoundManager::Instance, clip);
    Finish();
  }

  Target<AudioClip> music;
};

// The operation is a template argument, so each alias below is a type of its own and can be
// registered separately.
template <void (SoundManager::*Operation)(AudioClip*)>
class ClipOnlyAction final : public MusicAction {
  void Apply(SoundManager& manager, AudioClip* clip) override { (manager.*Operation)(clip); }
};

using SoundMgr_StopMusic = ClipOnlyAction<&SoundManager::StopMusic>;
using SoundMgrPauseMusic = ClipOnlyAction<&SoundManager::PauseMusic>;
using SoundMgrUnPauseMusic = ClipOnlyAction<&SoundManager::UnPauseMusic>;

// The default is an `int` that is turned into a `float` below. The braces accept it because 0 and
// 1 are constants that a `float` holds exactly.
template <void (SoundManager::*Operation)(AudioClip*, float, bool, bool), int kDefaultVolume>
class SetUpMusicAction final : public MusicAction {
 public:
  static void Describe(Type<SetUpMusicAction>& type) {
    MusicAction::Describe(type);
    type.Field("volume", &SetUpMusicAction::volume);
    type.Field("playOnAwake", &SetUpMusicAction::playOnAwake);
    type.Field("shouldLoop", &SetUpMusicAction::shouldLoop);
  }

 private:
  // The manager takes the loop flag before the awake flag, the reverse of the order of the fields.
  // Both are `bool`, so the compiler would not notice a swap.
  void Apply(SoundManager& manager, AudioClip* clip) override {
    (manager.*Operation)(clip, volume.Get(), shouldLoop.Get(), playOnAwake.Get());
  }

  Param<float> volume = float{kDefaultVolume};
  Param<bool> playOnAwake = false;
  Param<bool> shouldLoop = false;
};

using SoundMgr_PlayMusic = SetUpMusicAction<&SoundManager::PlayMusic, 1>;
using SoundMgrAssignAudioSource = SetUpMusicAction<&SoundManager::AssignAudioSource, 0>;

// Not final, because a further action derives from one of its instances. `Describe` is a template
// for the same reason: it must also accept that subclass's `Type`.
template <void (SoundManager::*Operation)(AudioClip*, float, float), int kDefaultTarget>
class FadeMusicAction : public MusicAction {
 public:
  template <class T>
  static void Describe(Type<T>& type) {
    MusicAction::Describe(type);
    type.Field("fadeToValue", &FadeMusicAction::fadeToValue);
    type.Field("seconds", &FadeMusicAction::seconds);
  }

 private:
  // Time comes first and target second. With the defaults, `FadeIn` gets 1 second and a target of
  // 1, and `FadeOut` gets 1 second and a target of 0.
  void Apply(SoundManager& manager, AudioClip* clip) final {
    (manager.*Operation)(clip, seconds.Get(), fadeToValue.Get());
  }

  Param<float> fadeToValue = float{kDefaultTarget};
  Param<float> seconds = 1.0f;
};

using SoundMgrFadeInMusic = FadeMusicAction<&SoundManager::FadeIn, 1>;
using SoundMgrFadeOutMusic = FadeMusicAction<&SoundManager::FadeOut, 0>;
/// Despite its name it fades music out, and scripts rely on that.
class SetSphereColliderScale final : public SoundMgrFadeOutMusic {};

class SoundMgrPlayRequestCount final : public MusicAction {
 public:
  static void Describe(Type<SoundMgrPlayRequestCount>& type) {
    MusicAction::Describe(type);
    type.Field("newPlayRequestCount", &SoundMgrPlayRequestCount::newPlayRequestCount);
  }

 private:
  void Apply(SoundManager& manager, AudioClip* clip) override {
    // Here the clip is the last argument, unlike in the other operations, so `ClipOnlyAction` and
    // its kind do not fit.
    manager.SetPlayRequestCount(newPlayRequestCount.Get(), clip);
  }

  Param<int> newPlayRequestCount = 0;
};

// Derives from `Action` directly: `MusicAction` would do nothing without a clip, and this one has
// no clip to give.
template <void (SoundManager::*Operation)(float, float), int kDefaultTarget>
class FadeAllMusicAction final : public Action {
 public:
  static void Describe(Type<FadeAllMusicAction>& type) {
    type.Field("fadeToValue", &FadeAllMusicAction::fadeToValue);
    type.Field("seconds", &FadeAllMusicAction::seconds);
  }

 private:
  void OnEnter() override {
    if (SoundManager* manager = SoundManager::Instance) {
      (manager->*Operation)(seconds.Get(), fadeToValue.Get());
    }
    Finish();
  }

  Param<float> fadeToValue = float{kDefaultTarget};
  Param<float> seconds = 1.0f;
};

using SoundMgrFadeInAllMusic = FadeAllMusicAction<&SoundManager::FadeInAllMusic, 1>;
using SoundMgrFadeOutAllMusic = FadeAllMusicAction<&SoundManager::FadeOutAllMusic, 0>;

}  // namespace

// Registered through the aliases. Written out, `SetUpMusicAction<..., 1>` holds a comma, at which
// the preprocessor would split the macro's argument.
LODESTONE_REGISTER(SoundMgr_PlayMusic);
LODESTONE_REGISTER(SoundMgrAssignAudioSource);
LODESTONE_REGISTER(SoundMgr_StopMusic);
LODESTONE_REGISTER(SoundMgrPauseMusic);
LODESTONE_REGISTER(SoundMgrUnPauseMusic);
LODESTONE_REGISTER(SoundMgrFadeInMusic);
LODESTONE_REGISTER(SoundMgrFadeOutMusic);
// A class and not an alias, since an alias would be the very same type as `SoundMgrFadeOutMusic`.
LODESTONE_REGISTER(SetSphereColliderScale);
LODESTONE_REGISTER(SoundMgrPlayRequestCount);
LODESTONE_REGISTER(SoundMgrFadeInAllMusic);
LODESTONE_REGISTER(SoundMgrFadeOutAllMusic);

}  // namespace lodestone
