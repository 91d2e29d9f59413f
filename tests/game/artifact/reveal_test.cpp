/*
 * Checks things that stay unseen until the player finds them: objects shown through the artifact's
 * looking glass, volumes that switch such objects, and a hologram that firms up as it is
 * approached. Most tests build a level through Start, which adds a script machine that reaches
 * Done when a discovery is announced. They then steer the pilot's gaze, hold and walk, and read
 * layers, materials and PlayerInput's active object. An undiscovered object sits on the
 * LookingGlass layer and a discovered one on the default layer.
 */
#include "engine/audio/audio_clip.h"
#include "engine/fsm/state_machine.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "game/artifact/reveal/fade_in_hologram_on_distance.h"
#include "game/artifact/reveal/looking_glass_object.h"
#include "game/artifact/throwable.h"
#include "game/audio/gvr_audio_source.h"
#include "game/player/player_input.h"
#include "game/world/crushers/animation_delay.h"
#include "support/game_test.h"
#include "support/scenery.h"
#include "support/screenshot.h"

namespace lodestone {
namespace {

// Both events lead to Done, so Announced() serves the hidden objects and the hologram alike.
constexpr const char* kScript = R"(
- name: Script
  components:
    - StateMachine: {states: {Waiting: {on: {Discovered: Done, animFwd: Done}}, Done: {}}})";

constexpr const char* kHidden = R"(
- template: templates/artifact/hidden_object.yaml
  name: Hidden
  position: [0, 1.5, 7]
  rotation: [0, 25, 0]
  scale: [2, 3, 1]
  with: {script: ../Script, volume: [10, 4, 20]})";

class RevealTest : public GameTest {
 protected:
  // The brackets make a std::string of the script and the objects first, to which kDaylight can
  // then be added.
  void Start(const std::string& objects) { StartLevel(kDaylight + (kScript + objects)); }

  static LookingGlassObject& hidden() { return Get<LookingGlassObject>("Hidden"); }
  static bool Announced() { return Get<StateMachine>("Script").IsInState("Done"); }
};

TEST_F(RevealTest, TheLookingGlassDiscoversAHiddenObjectWithoutADisplay) {
  Start(kHidden);
  pilot.LookAt({0, 1.5f, 7});
  // Six seconds of plain gaze make the object the active one but must not discover it. The glass
  // below needs at most 2.4 + 3 s, so waiting too briefly is not the reason.
  Run(6);
  ASSERT_FALSE(hidden().Discovered) << "the naked eye is not enough";
  EXPECT_EQ(PlayerInput::ActiveObject().GO(), &Find("Hidden"));

  pilot.Hold();
  Run(2.4f);
  ASSERT_EQ(Throwable::Instance->ArtifactState(), Throwable::State::kLookingGlass);
  EXPECT_EQ(Find("Hidden").layer(), LayerNamed("LookingGlass"));

  int blinks = 0;
  int layer = Find("Hidden").layer();
  const auto discovered = [&] {
    // std::exchange stores the new layer and returns the old one, so each call adds one if the
    // layer changed since the last call. Changes in both directions count.
    blinks += std::exchange(layer, Find("Hidden").layer()) != Find("Hidden").layer();
    return hidden().Discovered;
  };
  ASSERT_TRUE(RunUntil(discovered, 3));
  // The eye sees the last blink, and ends it, within the frame in which the glass began it.
  EXPECT_EQ(blinks, hidden().BlinkCount);
  EXPECT_EQ(layer, kDefaultLayer);
  EXPECT_TRUE(Announced());
  EXPECT_TRUE(PlayerInput::ActiveObject().IsNull());

  pilot.Release();
  Run(1.1f);
  EXPECT_FALSE(Get<Renderer>("Hidden").material()->IsKeywordEnabled("TRANSFORM_EFFECT_ON"));
  EXPECT_FALSE(pilot.WalkTo({0, 0, 7}, 5)) << "it has turned solid";
}

TEST_F(RevealTest, ARecallClosesTheOpenGlass) {
  Start(kHidden);
  Throwable& artifact = *Throwable::Instance;
  // The source may be playing some other clip, so the clip is compared as well.
  const auto humming = [&] {
    const GvrAudioSource& source = *artifact.GetComponent<GvrAudioSource>();
    return source.isPlaying() && artifact.AudioLookGlassLoop == source.clip();
  };
  pilot.Hold();
  ASSERT_TRUE(RunUntil([&] { return artifact.LookingGlassRig()->activeSelf(); }, 3));
  ASSERT_TRUE(humming());

  // The recall comes before the release, so it meets the glass while it is still open.
  artifact.TriggerRecall();
  pilot.Release();
  Run(1);
  EXPECT_TRUE(artifact.PlayerHolding());
  EXPECT_FALSE(artifact.LookingGlassRig()->activeSelf());
  EXPECT_FALSE(humming());
}

TEST_F(RevealTest, AHiddenObjectShowsInTheGlassAlone) {
  Start(kHidden);
  pilot.LookAt({0, 1.5f, 7});
  pilot.Hold();
  Run(1);
  // Where the glass is seen from the eye, 7 m on.
  const Vec3 lens = Throwable::Instance->LookingGlassRig()->Find("Frame/Lens")->position();
  // Puts the object on the line from the eye through the lens, 7 m out, so that the lens is sure
  // to lie over it.
  Find("Hidden").SetPosition(Pilot::Eye() + Normalized(lens - Pilot::Eye()) * 7.0f);
  Step();
  const Picture with = Screenshot("looking_glass");
  // The two pictures differ only in whether the hidden object is drawn. The pixel at the lens must
  // change, and the one at the chosen point outside it must not.
  Get<Renderer>("Hidden").SetEnabled(false);
  const Picture without = Screenshot();
  EXPECT_NE(with.AtWorld(lens), without.AtWorld(lens));
  EXPECT_EQ(with.AtWorld({-0.6f, 2.5f, 7}), without.AtWorld({-0.6f, 2.5f, 7}));
}

TEST_F(RevealTest, TheFirstVolumeKeepsTheActiveRecordUntilThePlayerLeavesIt) {
  Start(R"(
- {template: templates/artifact/hidden_object.yaml, name: A, position: [0, 0, 5], with: {volume: [4, 4, 6]}}
- {template: templates/artifact/hidden_object.yaml, name: B, position: [0, 0, 9], with: {volume: [4, 4, 8]}})");
  // With each volume centred on its object, A spans z 2 to 8 and B spans 5 to 13. At 6.5 the
  // player is in both and A, entered first, holds the record; at 10 only B is left. Back at 6.5 B
  // keeps it, though A has been entered again, and at 0 neither does.
  for (const auto& [z, name] : {std::pair(6.5f, "A"), {10, "B"}, {6.5f, "B"}, {0, "None"}}) {
    ASSERT_TRUE(pilot.WalkTo({0, 0, z}));
    EXPECT_EQ(PlayerInput::ActiveObject().Name(), name) << z;
  }
}

TEST_F(RevealTest, ARestoredDiscoveryOutlastsADeferredSetUp) {
  StartLevel();
  LoadScene(std::string("objects:") + kScript + kHidden, "Later");
  // The checkpoint has to arrive before the object wakes, since the point is that its later set-up
  // must not undo the restored discovery.
  ASSERT_FALSE(hidden().IsAwake());
  ComponentCheckPointData data;
  data.boolData[0] = true;
  hidden().CheckPointLoad(&data);
  Run(0.5f);
  ASSERT_TRUE(hidden().IsAwake());
  EXPECT_EQ(Find("Hidden").layer(), kDefaultLayer);
  EXPECT_TRUE(Announced());
  ComponentCheckPointData saved;
  hidden().CheckPointSave(saved);
  EXPECT_EQ(saved, data);

  // Reset takes the discovery back: the object returns to the glass's layer and its solid part is
  // switched off.
  hidden().Reset = true;
  Step(2);
  EXPECT_EQ(Find("Hidden").layer(), LayerNamed("LookingGlass"));
  EXPECT_FALSE(Find("Hidden/Solid").activeSelf());
}

TEST_F(RevealTest, VolumesSwitchHiddenObjectsAndReleaseAnimations) {
  // The list names A twice, which must not toggle it back off, and names Script, which has no
  // LookingGlassObject.
  Start(R"(
- {template: templates/artifact/hidden_object.yaml, name: A, position: [30, 0, 0]}
- {template: templates/artifact/hidden_object.yaml, name: B, position: [40, 0, 0]}
- name: Volume
  position: [0, 1, 4]
  components:
    - BoxCollider: {isTrigger: true, size: [3, 3, 3]}
    - LG_Vis_Trigger: {VisObjects: [../A, ../B, ../A, ../Script]}
    - VerticalReveal
  children: [{name: Pillar, components: [AnimationDelay]}])");
  EXPECT_FALSE(Find("A").activeSelf());
  EXPECT_FALSE(Get<AnimationDelay>("Pillar").enabled());

  ASSERT_TRUE(pilot.WalkTo({0, 0, 4}));
  EXPECT_TRUE(Find("A").activeSelf());
  EXPECT_FALSE(Find("Script").activeSelf());
  // Discovered while the player is inside, B must outlast the exit that switches A off again.
  Get<LookingGlassObject>("B").SetDiscoverd();
  ASSERT_TRUE(pilot.WalkTo(kZero));
  EXPECT_FALSE(Find("A").activeSelf());
  EXPECT_TRUE(Find("B").activeSelf());
  // Looked at after the player has left, so leaving does not disable the animation again.
  EXPECT_TRUE(Get<AnimationDelay>("Pillar").enabled());
}

TEST_F(RevealTest, AHologramNeverGoesBackAndCrumblesOnceReached) {
  Start(R"(
- {template: templates/artifact/hologram.yaml, position: [0, 1.5, 22], with: {script: ../Script}})");
  const auto& hologram = Get<FadeInHologramOnDistance>("Hologram");
  const Material& look = *Get<Renderer>("Hologram").material();
  EXPECT_EQ(look.GetFloat("_HolotoReal"), 1);
  EXPECT_FALSE(hologram.LoopStopSrc->isPlaying());

  ASSERT_TRUE(pilot.WalkTo({0, 0, 12}));
  Screenshot("hologram");
  // This walks away, from 10 to 14 short of the hologram. The value is read only now, so one that
  // climbed back towards 1 with the distance would fail.
  ASSERT_TRUE(pilot.WalkTo({0, 0, 8}));
  EXPECT_NEAR(look.GetFloat("_HolotoReal"), 0.25f, 0.03f);
  EXPECT_TRUE(hologram.LoopStopSrc->isPlaying() && hologram.LoopStopSrc->loop());

  pilot.LookAt({0, 1.5f, 22});
  // Pushes the stick forward until the hologram reports that it was reached, with no fixed
  // distance assumed.
  headset.Touch({0, 1});
  ASSERT_TRUE(RunUntil([&] { return hologram.Complete; }));
  headset.Untouch();
  Run(1.5f);
  Screenshot("hologram_crumbling");
  EXPECT_NEAR(look.GetFloat("_Materialize"), 1, 0.05f);
  EXPECT_FALSE(hologram.LoopStopSrc->loop());
  // The crumbling is done after 1.5 s, but the script hears of it later, somewhere between 1.5 and
  // 3.1 s after completion.
  EXPECT_FALSE(Announced());
  Run(1.6f);
  EXPECT_TRUE(Announced());
}

}  // namespace
}  // namespace lodestone
