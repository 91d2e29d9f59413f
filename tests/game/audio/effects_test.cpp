/*
 * The tests play clips in a small level and judge them either by the level of the captured mix or
 * by the state of the source. Tests that measure sound through the fixture call StartListening
 * first: it builds the level, looks up the source and starts the capture that HeardFor reads.
 * Loudness is mostly compared as a ratio to an earlier reading, so the absolute level of the tone
 * does not matter. The later tests build their own levels and watch isPlaying, time, clip and
 * volume instead.
 */
#include "engine/audio/audio.h"
#include "game/audio/buffalo_sound.h"
#include "game/audio/gvr_audio_source.h"
#include "game/audio/sound_manager.h"
#include "game/audio/tk_object_audio.h"
#include "game/world/creatures/buffalo_manager.h"
#include "support/game_test.h"
#include "support/sound.h"

namespace lodestone {
namespace {

class Effects : public GameTest {
 protected:
  Effects() { AddFile("sounds/tone.wav", ToneFile(1)); }

  /// A level with a silent source ahead of the player, and the mixed output captured.
  void StartListening(const std::string& more = {}) {
    StartLevel(R"(
      - name: Speaker
        position: [0, 1.7, 3]
        components: [GvrAudioSource: {clip: sounds/tone.wav, playOnAwake: false, minDistance: 5}])" +
               more);
    source = Get<GvrAudioSource>("Speaker");
    // The player's own effects are muted so that only the source under test adds to the measured
    // mix.
    player().SFXMasterVolume = 0;
    Audio::Get().StartCapture();
  }
  float HeardFor(float seconds) {
    return Listen([&] { Run(seconds); }).both();
  }
  /// Once the last change has taken effect.
  float Heard() {
    // These 0.2 s are not measured. With the 0.3 s that follow, one call uses half of the 1 s
    // tone, so a clip that does not loop is still sounding at the end.
    Run(0.2f);
    return HeardFor(0.3f);
  }
  static SoundManager& manager() { return *SoundManager::Instance; }

  Handle<GvrAudioSource> source;
};

TEST_F(Effects, AreHeardAtTheMasterVolumeAndTheSourcesGain) {
  StartListening();
  source->Play();
  const float full = Heard();
  manager().PlaySoundEffect(source, 1, false, true);
  // The first reading was played directly at the source's own volume, so the ratio is the master
  // volume the manager applies to a request of 1.
  EXPECT_NEAR(Heard() / full, 0.9f, 0.01f);
  source->SetGainDb(-6);
  // -6 dB is a factor of 10^(-6/20), about 0.5, and it multiplies the master volume: 0.9 * 0.5 =
  // 0.45.
  EXPECT_NEAR(Heard() / full, 0.45f, 0.01f);
  manager().StopSoundEffect(source);
  EXPECT_LT(Heard() / full, 0.001f);
  EXPECT_FALSE(source->loop());
}

TEST_F(Effects, AScheduledStartIsHeardOnTimeAndADelayedOneRestarts) {
  StartListening();
  Run(2);  // Until the sounds of arriving have died away.
  manager().PlayScheduled(source, 1, 0.5f, true);
  // The window ends one frame before the scheduled start; the next one spans it.
  EXPECT_LT(HeardFor(0.5f - frameTime), 1e-4f);
  EXPECT_GT(HeardFor(3 * frameTime), 0.02f);

  manager().PlaySoundEffectDelayed(0.6f, source, 1, false, false);
  Run(0.5f);
  // The earlier play is still running: it had a couple of frames behind it and now 0.5 s more. The
  // delayed request must not disturb it while it waits.
  EXPECT_GT(source->time(), 0.5f);
  Run(0.2f);
  // 0.7 s have passed since the request, so the restarted clip is 0.7 - 0.6 = 0.1 s in.
  EXPECT_NEAR(source->time(), 0.1f, frameTime);
}

TEST_F(Effects, HoldWhileTheApplicationIsPaused) {
  StartListening();
  source->Play();
  Run(0.5f);
  Engine::Get().SetPaused(true);
  // Longer than the whole tone, so a source that ran on during the pause would have finished.
  Run(2);
  EXPECT_FALSE(source->isPlaying());
  Engine::Get().SetPaused(false);
  Run(0.25f);
  // 0.5 s before the pause and 0.25 s after it; the pause itself adds nothing.
  EXPECT_NEAR(source->time(), 0.75f, 0.001f);
}

TEST_F(Effects, AreQuieterBehindAWall) {
  // The wall starts inactive so that one level gives both the open and the blocked reading. It
  // stands at z = 2, between the player and the source at z = 3.
  StartListening(R"(
      - {name: Wall, active: false, position: [0, 2, 2], scale: [6, 4, 0.2], components: [BoxCollider]})");
  source->occlusionEnabled = true;
  manager().PlaySoundEffect(source, 1, false, true);
  Run(0.5f);
  const float open = Heard();
  Find("Wall").SetActive(true);
  // Occlusion is sampled only once in thirty frames for each source, so a new wall needs time to
  // be noticed and to take effect.
  Run(0.5f);
  EXPECT_LT(Heard(), open / 2);
}

TEST_F(Effects, EachPlayingSourceCastsOneOcclusionRayInThirtyFramesInItsOwnSlot) {
  std::string sources;
  for (int i = 0; i < 12; ++i) {
    sources += fmt::format(
        "- {{name: S, position: [0, 2, 9], components: [GvrAudioSource: {{clip: sounds/tone.wav, "
        "loop: true, occlusionEnabled: true, playOnAwake: {}}}]}}\n",
        i < 10);
  }
  StartLevel(sources);
  int64_t total = 0;
  for (int frame = 0; frame < 60; ++frame) {
    const int64_t before = Audio::Get().occlusionRayCount();
    Step();
    // Ten sources share thirty slots. Two in the same slot would cast two rays in one frame and
    // fail here.
    EXPECT_LE(Audio::Get().occlusionRayCount() - before, 1);
    total += Audio::Get().occlusionRayCount() - before;
  }
  // Ten playing sources cast 60 / 30 = 2 rays each. The last two of the twelve do not play and add
  // none.
  EXPECT_EQ(total, 20);
}

TEST_F(Effects, ReverberateWhileThePlayerIsInAZone) {
  StartListening(R"(
      - {template: templates/audio/reverb_zone.yaml, position: [3, 2, 0], scale: [2, 4, 2]})");
  const auto tail = [&](bool bypass) {
    // Lets the reverberation of the previous call die away first.
    Run(6);
    manager().PlaySoundEffect(source, 1, bypass, false);
    // The tone lasts 1 s, so after 1.2 s the direct sound is over and what is still heard is
    // reverberation.
    Run(1.2f);
    return HeardFor(0.2f);
  };
  EXPECT_LT(tail(false), 1e-4f);
  ASSERT_TRUE(pilot.WalkTo({3, 0, 0}));
  EXPECT_GT(tail(false), 1e-3f);
  EXPECT_LT(tail(true), 1e-4f);
  ASSERT_TRUE(pilot.WalkTo({0, 0, 0}));
  EXPECT_LT(tail(false), 1e-4f);
}

TEST_F(Effects, ASnapshotTriggerMovesTheMixerGraduallyAndOnlyOnce) {
  AddFile("snapshots/soft.yaml",
          "{mixer: mixers/GvrAudioMixer.yaml, groups: {Master: {volumeDb: -20}}}");
  StartListening(R"(
      - template: templates/audio/snapshot_trigger.yaml
        with: {snapshot: snapshots/soft.yaml, seconds: 4}
        position: [0, 1, -2])");
  const auto visit = [&] { return pilot.WalkTo({0, 0, -2}) && pilot.WalkTo({0, 0, 0}); };
  // Without spatial blend the level does not depend on where the walk leaves the player, so any
  // change comes from the mixer.
  source->SetSpatialBlend(0);
  manager().PlaySoundEffect(source, 1, false, true);
  const float full = Heard();
  ASSERT_TRUE(visit());
  // The walk back takes up an uncertain part of the 4 s transition, hence the wide tolerance:
  // anything from 0.15 to 0.85 shows a change under way.
  EXPECT_NEAR(Heard() / full, 0.5f, 0.35f);
  Run(3);
  // The transition is complete: -20 dB is a factor of 0.1.
  EXPECT_NEAR(Heard() / full, 0.1f, 0.01f);

  LoadAsset<AudioMixerSnapshot>("snapshots/default.yaml")->TransitionTo(0);
  // The mixer is back at its default level, and a trigger that fired again would lower it during
  // this second visit.
  ASSERT_TRUE(visit());
  EXPECT_NEAR(Heard() / full, 1, 0.01f);
}

TEST_F(Effects, AFallingStoneSoundsUnlessItIsInItsQuietTime) {
  // The single placeholders take the name, the x position and InitialQuietTime; doubled braces
  // come out as literal ones.
  const std::string stone = R"(
      - name: {}
        position: [{}, 30, 4]
        components:
          - BoxCollider
          - Rigidbody
          - GvrAudioSource: {{playOnAwake: false}}
          - TKObjectAudio: {{ObjectHitGroundSnd: sounds/tone.wav, InitialQuietTime: {}, QuietTime: 9}})";
  StartLevel(fmt::format(fmt::runtime(stone), "Loud", -2, false) +
             fmt::format(fmt::runtime(stone), "Quiet", 2, true));
  ASSERT_TRUE(RunUntil([] { return Get<GvrAudioSource>("Loud").isPlaying(); }));
  EXPECT_LT(Find("Loud").position().y, 1);
  // Both stones fall from the same height, so this gives the quiet one time to land as well.
  Run(0.2f);
  EXPECT_FALSE(Get<GvrAudioSource>("Quiet").isPlaying());
}

TEST_F(Effects, AHeldPlanetPlaysItsStartItsLoopAndItsStop) {
  StartLevel(R"(
      - template: templates/artifact/telekinesis_object.yaml
        name: Planet
        position: [0, 0.5, 4]
        components:
          - PlanetTKAudio:
              {StartAudioClip: sounds/stone_move_start.wav, LoopAudioClip: sounds/stone_move_loop.wav,
               StopAudioClip: sounds/stone_move_stop.wav, RequiredDiffMinMag: 0.01, GVRAudioObject: /Hum}
      - {name: Hum, components: [GvrAudioSource: {playOnAwake: false}]})");
  const GvrAudioSource& hum = Get<GvrAudioSource>("Hum");
  // All three clips come from the same source, so isPlaying alone could not tell them apart. The
  // calls must keep the order start, loop, stop.
  const auto plays = [&](std::string_view name) {
    return RunUntil([&] { return hum.isPlaying() && hum.clip()->name() == name; }, 3);
  };
  ASSERT_TRUE(pilot.Grab(Find("Planet").position()));
  headset.Touch({0, 1});
  EXPECT_TRUE(plays("stone_move_start"));
  EXPECT_TRUE(plays("stone_move_loop"));
  headset.Untouch();
  EXPECT_TRUE(plays("stone_move_stop"));
}

TEST_F(Effects, FootstepsTakeTheFirstFreeSourceAndAnEmptyListPlaysNothing) {
  StartLevel(R"(
      - {name: Herd, components: [BuffaloManager: {FootstepSFX: [sounds/tone.wav]}]}
      - name: Buffalo
        components: [BuffaloSound: {FootstepsAudioSourcesGO: ., MainAudioSrc: .}, GvrAudioSource, GvrAudioSource])");
  BuffaloSound& sound = Get<BuffaloSound>("Buffalo");
  const std::vector<GvrAudioSource*> feet = Find("Buffalo").GetComponents<GvrAudioSource>();
  sound.Grunt();
  // The herd lists footsteps but no grunts, so the request finds nothing to play.
  EXPECT_FALSE(feet[0]->isPlaying());
  for (int i = 0; i < 3; ++i) {
    sound.Step();
    EXPECT_EQ(feet[1]->isPlaying(), i > 0);
    Run(0.1f);
  }
  // The tone outlasts all three steps. The first takes feet[0], the second feet[1], and the third
  // finds both busy. Had it restarted feet[0], the time would be 0.1 s times the pitch, not 0.3 s.
  EXPECT_NEAR(feet[0]->time(), 0.3f * feet[0]->pitch(), 0.01f);
}

TEST_F(Effects, AChargeLoopFadesOutOnceAndANewChargeIsHeardWhole) {
  StartLevel(R"(
      - {name: Herd, components: [BuffaloManager: {ChargeLoopSFX: sounds/tone.wav}]}
      - name: Buffalo
        components: [BuffaloSound: {ChargeAudioSrc: .}, GvrAudioSource: {playOnAwake: false}])");
  BuffaloSound& sound = Get<BuffaloSound>("Buffalo");
  const GvrAudioSource& charge = Get<GvrAudioSource>("Buffalo");
  sound.StartChargeLoop();
  Run(0.2f);
  ASSERT_TRUE(charge.isPlaying());
  ASSERT_TRUE(charge.loop());
  sound.StopChargeLoop();
  Run(0.25f);
  EXPECT_NEAR(charge.volume(), 0.5f, 0.1f) << "half way down";
  Run(0.3f);
  EXPECT_FALSE(charge.isPlaying());

  // The next charge begins while the last one is still fading.
  sound.StartChargeLoop();
  Run(0.2f);
  sound.StopChargeLoop();
  Run(0.2f);
  sound.StartChargeLoop();
  // Runs past the moment when the interrupted fade would have ended, so a fade left running would
  // have stopped the new loop or lowered its volume.
  Run(0.6f);
  EXPECT_TRUE(charge.isPlaying());
  EXPECT_TRUE(charge.loop());
  EXPECT_EQ(charge.volume(), SoundManager::MasterSoundEffectVolume);
}

}  // namespace
}  // namespace lodestone
