/*
 * Plays a one-second tone through sound actions in a state machine and checks how loud it is after
 * a given time, and in which state the script then stands. A table pairs the action steps with a
 * moment, an observer and the expected volume. For each row the engine is restarted and the steps
 * are put into the scene text, so the observers look up their sources only when called.
 */
#include "engine/audio/audio_mixer.h"
#include "engine/fsm/state_machine.h"
#include "game/audio/gvr_audio_source.h"
#include "game/audio/sound_manager.h"
#include "support/engine_test.h"
#include "support/sound.h"

namespace lodestone {
namespace {

// In the cases, TONE stands for a clip one second long.
constexpr char kScene[] = R"(objects:
  - template: templates/audio/sound_manager.yaml
  - name: Plain
    components: [AudioSource: {clip: TONE, playOnAwake: false, volume: 0.8}, FadeAudioSource]
  - name: Script
    components:
      - GvrAudioSource: {clip: TONE, playOnAwake: false, volume: 0.6}
      - FadeGvrAudio
      - StateMachine:
          variables: {level: 0.0}
          on: {Ended: Told}
          states:
            Acting: {steps: [STEPS], then: Done}
            Done: {}
            Told: {})";

// The search goes on behind the inserted text, so a replacement that contains the word itself is
// not replaced again.
std::string Replaced(std::string text, std::string_view word, std::string_view by) {
  for (size_t at = 0; (at = text.find(word, at)) != std::string::npos; at += by.size()) {
    text.replace(at, word.size(), by);
  }
  return text;
}

TEST_F(EngineTest, SoundActionsRunInAStateMachine) {
  // Lies below any volume in the table, so a stopped source differs from one that still plays at
  // volume 0, as the music does after SoundMgrFadeOutAllMusic.
  constexpr float kSilent = -1;
  // A missing source counts as silent, just like one that is not playing.
  const auto audible = [](const AudioSource* s) {
    return s && s->isPlaying() ? s->volume : kSilent;
  };
  const auto music = [&] { return audible(SoundManager::Instance->FindAudioSource("tone")); };
  const auto effect = [&] { return audible(Get<GvrAudioSource>("Script").engineSource()); };
  const auto plain = [&] { return audible(&Get<AudioSource>("Plain")); };
  const auto mixer = [] {
    return LoadAsset<AudioMixer>("mixers/GvrAudioMixer.yaml")->FindGroup("Music")->levels().gain;
  };
  // Looped, so that the music outlasts its one-second clip and silence can only come from the
  // action under test.
  const std::string playing = "SoundMgr_PlayMusic: {AudioClip: TONE, shouldLoop: true}, ";
  // Plays the tone at the volume that was just stored, which makes the stored number audible to
  // the observer.
  const std::string copyLevel = ", GVRAudioPlay: {volume: var(level)}";

  struct Case {
    std::string steps;
    float seconds;
    std::function<float()> observe;
    float volume;
    // Done means that the steps finished, Acting that one is still running, and Told that the
    // finished event arrived.
    const char* state = "Done";
  };
  // Music plays at 0.7 here, so a fade-out over 2 seconds stands at 0.7 * (1 - 0.5 / 2) = 0.525
  // after half a second. SetSphereColliderScale acts on the music despite its name and has it at
  // half volume, 0.35, by then. A play request count of 2 lets the music survive one fade-out
  // unchanged. Effects play at 0.9, so a requested volume of 0.5 gives 0.45.
  const Case kCases[] = {
      {"SoundMgr_PlayMusic: {AudioClip: TONE}", 0.5f, music, 0.7f},
      {"SoundMgr_PlayMusic: {AudioClip: TONE}", 1.2f, music, kSilent},
      {"SoundMgr_PlayMusic: {}", 0.5f, music, kSilent},
      {"SoundMgrAssignAudioSource: {AudioClip: TONE}, SoundMgrFadeInMusic: {AudioClip: TONE}", 0.5f,
       music, 0.35f},
      {playing + "SoundMgr_StopMusic: {AudioClip: TONE}", 0.5f, music, kSilent},
      {playing + "SoundMgrFadeOutMusic: {AudioClip: TONE, seconds: 2}", 0.5f, music, 0.525f},
      {playing + "SetSphereColliderScale: {AudioClip: TONE}", 0.5f, music, 0.35f},
      {playing + "SoundMgrPauseMusic: {AudioClip: TONE}", 0.5f, music, kSilent},
      {playing + "SoundMgrPauseMusic: {AudioClip: TONE}, SoundMgrUnPauseMusic: {AudioClip: TONE}",
       0.5f, music, 0.7f},
      {playing + "SoundMgrPlayRequestCount: {AudioClip: TONE, newPlayRequestCount: 2}, "
                 "SoundMgrFadeOutMusic: {AudioClip: TONE}",
       0.5f, music, 0.7f},
      {playing + "SoundMgrFadeInAllMusic: {}", 1.2f, music, 1},
      {playing + "SoundMgrFadeOutAllMusic: {}", 1.2f, music, 0},

      {"SoundManager_PlaySoundEffect: {}", 0.5f, effect, 0.9f},
      {"SoundManager_PlaySoundEffect: {gameObject: /Plain, waitToFinish: true}", 0.5f, effect,
       kSilent},
      {"SoundManager_PlaySoundEffect: {waitToFinish: true, finishedEvent: Ended}", 0.9f, effect,
       0.9f, "Acting"},
      {"SoundManager_PlaySoundEffect: {waitToFinish: true, finishedEvent: Ended}", 1.1f, effect,
       kSilent, "Told"},
      {"SoundMgrPlaySoundEffectDelay: {waitToFinish: true, finishedEvent: Ended}", 0.1f, effect,
       kSilent, "Told"},
      {"SoundMgrPlaySoundEffectDelay: {volume: 0.5}", 1.2f, effect, 0.45f},
      {"SoundManager_PlaySoundEffect: {}, SoundManager_StopSoundEffect: {}", 0.5f, effect, kSilent},
      {"SoundManager_PlaySoundEffect: {}, SoundMgrAssignGvrAudioSource: {AudioClip: TONE}", 0.5f,
       effect, kSilent},
      {"SoundMgrPlayOneShot: {AudioClip: TONE}", 0.5f, effect, 0.6f},
      {"GVRAudioPlay: {finishedEvent: Ended}", 0.5f, effect, 1, "Acting"},
      {"GVRAudioPlay: {oneShotClip: TONE, finishedEvent: Ended}", 1.1f, effect, kSilent, "Told"},
      {"SoundManager_PlaySoundEffect: {}, GVRAudioStop: {}", 0.5f, effect, kSilent},
      {"SoundManager_PlaySoundEffect: {}, GVRSetAudioVolume: {volume: 0.2, everyFrame: true}", 0.5f,
       effect, 0.2f, "Acting"},
      {"GVRGetAudioVolume: {storeValue: level}" + copyLevel, 0.5f, effect, 0.6f, "Acting"},
      {"GetAudioVolume: {gameObject: /Plain, storeValue: level}" + copyLevel, 0.5f, effect, 0.8f,
       "Acting"},

      {"QV_PlayAudioSource: {AudioSrcToPlay: /Plain, clip: TONE, volume: 0.1}", 0.5f, plain, 0.8f},
      {"QV_PlayAudioSource: {AudioSrcToPlay: /Plain}", 0.5f, plain, kSilent},
      {"QV_FadeAudioSource: {FadeAudioSource_GO: /Plain, FadeIn: false, FadeToVolume: 0}", 0.5f,
       plain, 0.4f},
      {"QV_FadeAudioSource: {FadeAudioSource_GO: .}", 0.5f, plain, kSilent},
      {"QV_FadeGvrAudio: {FadeGvrAudioComponent: ., ShouldLoop: true}", 1.5f, effect, 1},
      {"QV_FadeGvrAudio: {FadeAudioSource_GO: ., UseAllDefaultParameters: true, FadeTime: 9}", 0.5f,
       effect, 0.5f},
      {"QV_TransitionToSnapshot: {ToSnapshot: snapshots/quiet_music.yaml}", 1.1f, mixer, 0.25f},
  };
  // Written once before the loop, and the restarts leave it in place.
  AddFile("sounds/tone.wav", ToneFile(1));
  for (const Case& test : kCases) {
    SCOPED_TRACE(test.steps);
    Restart();
    // The steps go in first because they contain TONE themselves, which the outer call then
    // replaces throughout.
    LoadScene(Replaced(Replaced(kScene, "STEPS", test.steps), "TONE", "sounds/tone.wav"));
    Run(test.seconds);
    EXPECT_NEAR(test.observe(), test.volume, 0.025f);
    EXPECT_TRUE(Get<StateMachine>("Script").IsInState(test.state));
  }
}

}  // namespace
}  // namespace lodestone
