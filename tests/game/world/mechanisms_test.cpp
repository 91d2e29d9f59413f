// Crushers, bells, splash zones and the small animation helpers.

#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/fsm/state_machine.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "game/artifact/throwable.h"
#include "game/audio/gvr_audio_source.h"
#include "game/world/animation/zero_rotation.h"
#include "game/world/bell_ring.h"
#include "game/world/crushers/animation_delay.h"
#include "game/world/splash_zone.h"
#include "support/game_test.h"

namespace lodestone {
namespace {

class MechanismTest : public GameTest {
 protected:
  static Throwable& artifact() { return *Throwable::Instance; }
  static float RamHeight() { return Find("Ram").position().y; }
  static bool Dead() { return player().CurState() == PlayerController::State::kDead; }

  /// Lets the artifact fly from somewhere other than the hand.
  static void Launch(Vec3 from, Vec3 velocity) {
    artifact().TriggerDrop();
    artifact().MoveArtifact(from);
    artifact().GetComponent<Rigidbody>()->SetVelocity(velocity);
  }
  float SecondsUntil(const std::function<bool()>& done) {
    const double start = Time::now();
    EXPECT_TRUE(RunUntil(done));
    return static_cast<float>(Time::now() - start);
  }
};

TEST_F(MechanismTest, ACrusherStartsAfterItsDelayAndKillsOnlyOnItsWayDown) {
  StartLevel();
  LoadScene(
      "objects: [{template: templates/world/crusher.yaml, position: [0, 0, 4], with: {delay: "
      "1.5}}]");
  EXPECT_NEAR(SecondsUntil([] { return RamHeight() < 0.01f; }), 1.5f + 1.4f, 0.1f);
  Step(3);
  EXPECT_TRUE(Get<ParticleSystem>("Dust").isPlaying());

  ASSERT_TRUE(pilot.WalkTo({0, 0, 4}));
  EXPECT_FALSE(Dead());
  ASSERT_TRUE(RunUntil(Dead, 4));
  EXPECT_LT(RamHeight(), 2.2f);
}

TEST_F(MechanismTest, TheArtifactHoldsACrusherWhichThenFinishesItsStrokeSlowly) {
  StartLevel("- {template: templates/world/crusher.yaml, position: [0, 0, 4], with: {delay: 2}}");
  ASSERT_TRUE(RunUntil([] { return RamHeight() < 1; }));
  ASSERT_TRUE(RunUntil([] { return RamHeight() > 5.1f; }));
  Launch({0, 3, 4}, kRight * 10.0f);
  ASSERT_TRUE(RunUntil([] { return Get<AnimationDelay>("Ram").isAnimPaused; }, 3));
  const float held = RamHeight();
  EXPECT_TRUE(pilot.WalkTo({0, 0, 8}));
  EXPECT_FALSE(Dead());
  EXPECT_EQ(RamHeight(), held);

  pilot.DoubleClick();
  ASSERT_TRUE(RunUntil([] { return RamHeight() < 0.01f; }, 2));
  ASSERT_TRUE(RunUntil([] { return Get<AnimationDelay>("Ram").RetractingBack(); }));
  EXPECT_NEAR(SecondsUntil([] { return RamHeight() > 5.199f; }), 2 * 1.8f, 0.1f);
  Run(0.3f);
  EXPECT_EQ(Get<Animator>("Ram").speed, 1);
}

TEST_F(MechanismTest, ARestartingAnimationStartsAtOnceTheFirstTimeAndLaterAfterItsDelay) {
  LoadScene(R"(
objects:
  - name: Piston
    components:
      - Animator:
          controller:
            parameters: {ShouldPlay: trigger}
            states: {Waiting: {transitions: [{to: Going, when: ShouldPlay}]}, Going: {}}
      - AnimationDelay: {animDelay: 1}
)");
  const auto going = [] { return Get<Animator>("Piston").IsInState("Going"); };
  EXPECT_LT(SecondsUntil(going), 0.1f);
  Find("Piston").SetActive(false);
  Find("Piston").SetActive(true);
  EXPECT_NEAR(SecondsUntil(going), 1, 0.05f);
}

TEST_F(MechanismTest, ABellThatTheArtifactStrikesRingsAndTellsItsScript) {
  StartLevel(R"(
- template: templates/world/bell.yaml
  position: [0, 0, 8]
  with: {onRing: [{target: /Script, call: SendEvent, with: Rung}]}
- {name: Script, components: [{StateMachine: {states: {Quiet: {on: {Rung: Heard}}, Heard: {}}}}]}
)");
  Launch({0, 2.7f, 5}, kForward * 14.0f);
  Run(0.4f);
  EXPECT_EQ(Get<StateMachine>("Script").stateName(), "Heard");
  EXPECT_TRUE(Get<GvrAudioSource>("Striker").isPlaying());
  EXPECT_GT(Angle(Find("Swing").rotation(), kIdentity), 10);
  EXPECT_EQ(BellRing::MyRingState, BellRing::RingState::bellOne);
}

TEST_F(MechanismTest, BellsCountOnlyInOrder) {
  using enum BellRing::RingState;
  const std::pair<void (*)(), BellRing::RingState> steps[] = {
      {BellRing::ActivateBellTwo, None},        {BellRing::ActivateBellOne, bellOne},
      {BellRing::ActivateBellThree, bellOne},   {BellRing::ActivateBellTwo, bellTwo},
      {BellRing::DeactivateBellTwo, bellTwo},   {BellRing::ActivateBellThree, bellThree},
      {BellRing::DeactivateBellThree, bellTwo}, {BellRing::ActivateBellThree, bellThree},
      {BellRing::DeactivateBellTwo, bellOne},
  };
  for (const auto& step : steps) {
    step.first();
    EXPECT_EQ(BellRing::MyRingState, step.second) << "step " << &step - steps;
  }
  Restart();
  EXPECT_EQ(BellRing::MyRingState, None);
}

TEST_F(MechanismTest, OnlyTheDaggerSmashesWhatAsksForIt) {
  StartLevel(R"(
- template: templates/artifact/breakable.yaml
  name: Pot
  position: [0, 0.5, 6]
  with: {daggerOnly: true}
)");
  const Handle<Object> pot = Find("Pot");
  const auto whole = [&] {
    return pot && pot->activeInHierarchy() && pot->GetComponent<MeshRenderer>()->enabled();
  };
  Launch({0, 4, 6}, kDown * 30.0f);
  Run(1);
  EXPECT_TRUE(whole());

  artifact().TriggerRecall();
  ASSERT_TRUE(RunUntil([] { return artifact().PlayerHolding(); }));
  Launch({0, 4, 6}, kZero);
  artifact().SetDaggerState();
  Run(1);
  EXPECT_FALSE(whole());
}

TEST_F(MechanismTest, ASplashZoneLendsItsSplashesForTheLengthOfTheirSounds) {
  StartLevel(R"(
- {template: templates/world/splash_zone.yaml, name: Pool, position: [0, 5, 20]}
- {name: Faller, components: [SphereCollider, {Rigidbody: {isKinematic: true}}], position: [0, 9, 20]}
)");
  const auto splashes = [] { return Find("Pool").GetComponentsInChildren<ParticleSystem>(); };
  const auto dip = [&](std::string_view tag) {
    Find("Faller").SetTag(tag);
    for (const float height : {5.0f, 9.0f}) {
      Find("Faller").SetPosition({1, height, 20});
      Step(2);
    }
  };
  dip("TKObject");
  EXPECT_THAT(splashes(), testing::IsEmpty());

  dip("Bird00");
  ASSERT_EQ(splashes().size(), 1u);
  const Object& splash = splashes()[0]->object();
  EXPECT_EQ(splash.position(), Vec3(1, 5, 19));
  EXPECT_EQ(splash.localScale(), Vec3(4, 4, 4));
  EXPECT_TRUE(splash.GetComponent<GvrAudioSource>()->isPlaying());
  for (int i = 0; i < 4; ++i) dip("Artifact");
  EXPECT_EQ(splashes().size(), 4u);

  SplashZone& zone = Get<SplashZone>("Pool");
  Run(zone.SFX_BirdSplash->length());
  EXPECT_THAT(splashes(), testing::IsEmpty());
  zone.SFX_ArtifactSplash = nullptr;
  dip("Artifact");
  EXPECT_THAT(splashes(), testing::IsEmpty());
}

TEST_F(MechanismTest, AnAnimationWaitsWhileAnObjectWithTheRightTagTouchesIt) {
  LoadScene(R"(
objects:
  - name: Mill
    components:
      - BoxCollider: {isTrigger: true}
      - Animation: {playAutomatically: true, clip: {wrap: loop, tracks: {Hub: {rotation.y: {0: 0, 4: 360}}}}}
      - PauseAnimationOnCollision: {AnimationComponent: ., Trigger: true}
    children:
      - name: Hub
        children: [{name: Vane, position: [0, 0, 2], components: [{ZeroRotation: {Parent: ..}}]}]
  - {name: Spanner, tag: TKObject, components: [SphereCollider, {Rigidbody: {isKinematic: true}}]}
)");
  const auto turning = [&] {
    Step(3);
    const Quat before = Find("Hub").rotation();
    Step(10);
    return Angle(before, Find("Hub").rotation()) > 5;
  };
  EXPECT_TRUE(turning());
  Find("Spanner").SetActive(false);
  Find("Spanner").SetTag("Untagged");
  Find("Spanner").SetActive(true);
  EXPECT_FALSE(turning());

  EXPECT_LT(Distance(Find("Vane").position(), {0, 0, 2}), 1e-3f);
  Get<ZeroRotation>("Vane").Rotate(Euler(0, 90, 0));
  Step();
  EXPECT_LT(Distance(Find("Vane").position(), {2, 0, 0}), 1e-3f);

  Find("Spanner").SetPosition({9, 0, 0});
  EXPECT_TRUE(turning());
}

TEST_F(MechanismTest, TheDebugButtonPlaysItsClip) {
  StartLevel(R"(
- name: Prop
  components: [DebugAnimation, {Animation: {clip: {tracks: {.: {position.y: {0: 0, 0.1: 1}}}}}}]
)");
  const auto click = [&](Vec2 point) {
    headset.input.mousePosition = point;
    for (const bool down : {true, false}) {
      headset.input.mouseButtons[static_cast<size_t>(MouseButton::kLeft)] = down;
      Run(0.2f);
    }
    return Find("Prop").position().y;
  };
  EXPECT_EQ(click({125, 125}), 0);
  EXPECT_EQ(click({125, 595}), 1);
}

}  // namespace
}  // namespace lodestone
