// Crushers, bells, splash zones and the small animation helpers.

#include <gmock/gmock.h>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/fsm/state_machine.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "game/artifact/throwable.h"
#include "game/audio/crusher_sfx.h"
#include "game/audio/gvr_audio_source.h"
#include "game/world/animation/zero_rotation.h"
#include "game/world/bell_ring.h"
#include "game/world/crushers/animation_delay.h"
#include "game/world/splash_zone.h"
#include "support/game_test.h"
#include "support/sound.h"

namespace lodestone {
namespace {

class MechanismTest : public GameTest {
 protected:
  static Throwable& artifact() { return *Throwable::Instance; }
  static float RamHeight() { return Find("Ram").position().y; }
  static bool Dead() { return player().CurState() == PlayerController::State::kDead; }

  /// Lets the artifact fly from somewhere other than the hand.
  static void Launch(Vec3 from, Vec3 velocity) {
    // The velocity is set last, so that nothing the drop or the move does to the body can replace
    // it.
    artifact().TriggerDrop();
    artifact().MoveArtifact(from);
    artifact().GetComponent<Rigidbody>()->SetVelocity(velocity);
  }
  float SecondsUntil(const std::function<bool()>& done) {
    const double start = Time::now();
    // ASSERT_TRUE cannot be used in a function that returns a value. A timeout is therefore
    // recorded as a failure, and the time spent waiting is still returned.
    EXPECT_TRUE(RunUntil(done));
    return static_cast<float>(Time::now() - start);
  }
};

TEST_F(MechanismTest, ACrusherStartsAfterItsDelayAndKillsOnlyOnItsWayDown) {
  StartLevel();
  LoadScene(
      "objects: [{template: templates/world/crusher.yaml, position: [0, 0, 4], with: {delay: "
      "1.5}}]");
  // The ram needs 1.4 s from the start of its stroke to the floor, on top of the 1.5 s delay, so
  // it lands about 2.9 s after loading.
  EXPECT_NEAR(SecondsUntil([] { return RamHeight() < 0.01f; }), 1.5f + 1.4f, 0.1f);
  Step(3);
  EXPECT_TRUE(Get<ParticleSystem>("Dust").isPlaying());

  // The ram has just struck, so the player walks in beneath it while it is on its way up or
  // waiting. Death may come only with the next stroke, once the ram is below 2.2.
  ASSERT_TRUE(pilot.WalkTo({0, 0, 4}));
  EXPECT_FALSE(Dead());
  ASSERT_TRUE(RunUntil(Dead, 4));
  EXPECT_LT(RamHeight(), 2.2f);
}

/// The sounds that begin while `seconds` run, each as its loudest hundredth of a second, in shares
/// of `full`. Capture must have been started.
std::vector<float> SoundsHeard(const std::function<void(float)>& run, float seconds, float full) {
  // Taking the capture empties it, so what sounded before this call is not counted.
  Audio::Get().TakeCapture();
  run(seconds);
  const std::vector<float> samples = Audio::Get().TakeCapture();
  constexpr size_t kWindow = 2 * Audio::kSampleRate / 100;  // 10 ms of both channels.
  std::vector<float> heard;
  bool sounding = false;
  // Windows do not overlap, and a last one that is not full is left out.
  for (size_t start = 0; start + kWindow <= samples.size(); start += kWindow) {
    double power = 0;
    for (size_t i = start; i < start + kWindow; ++i) power += samples[i] * samples[i];
    const float level = static_cast<float>(std::sqrt(power / kWindow)) / full;
    const bool now = level > 0.05f;
    // A sound begins where the level rises above 0.05 after a quiet window, and lasts until the
    // next quiet one. Levels of 0, 0.1, 0.3, 0.02 and 0.5 give two sounds, 0.3 and 0.5. Sounds
    // without a quiet window between them count as one.
    if (now && !sounding) heard.push_back(0);
    if (now) heard.back() = std::max(heard.back(), level);
    sounding = now;
  }
  return heard;
}

TEST_F(MechanismTest, CrushersPlayTheirSoundsAtTheirOwnVolumesWhereTheirStrokesSayAndRaiseDust) {
  // Every clip is the same blip, so differences in loudness come from the volumes alone, and
  // sounds are told apart by their order.
  AddFile("sounds/blip.wav", ToneFile(0.1f));
  constexpr const char* kBlips =
      "SlamClip: sounds/blip.wav, PumpTease1Clip: sounds/blip.wav, PumpTease2Clip: sounds/blip.wav";
  StartLevel(fmt::format(R"(
- template: templates/world/crusher.yaml
  name: Loud
  position: [-5, 0, 6]
  overrides:
    Ram:
      components:
        - GvrAudioSource: {{spatialBlend: 0}}
        - CrusherSFX: {{{0}, SlideClip: sounds/blip.wav, RetractClip: sounds/blip.wav, Volume: 0.8}}
- template: templates/world/crusher.yaml
  name: Quiet
  active: false
  position: [5, 0, 6]
  overrides:
    Ram:
      components:
        - GvrAudioSource: {{spatialBlend: 0}}
        - CrusherSFX: {{{0}, SlideClip: sounds/blip.wav, RetractClip: sounds/blip.wav, PlaySlamClip: false}}
- name: Large
  position: [0, 0, 30]
  components:
    - GvrAudioSource: {{spatialBlend: 0, playOnAwake: false}}
    - LargeCrusherSFX:
        {{{0}, LoopStartClip: sounds/blip.wav, LoopEndClip: sounds/blip.wav,
         RetractSlideLoopClip: sounds/blip.wav, Volume: 0.6}}
    - Animation:
        playAutomatically: false
        clip:
          length: 4
          events:
            - {{time: 0.4, call: PlayFirstPumpClip}}
            - {{time: 0.7, call: PlayLoopStart}}
            - {{time: 1, call: PlaySlamSound}}
            - {{time: 1.3, call: PlayLoopEnd}}
            - {{time: 1.6, call: PlaySecondPumpClip}}
            - {{time: 2, call: PlayRetractSlideLoop}}
            - {{time: 3, call: StopRetractSlideLoop}}
)",
                         kBlips));
  player().SFXMasterVolume = 0;
  Audio::Get().StartCapture();
  const auto run = [this](float seconds) { Run(seconds); };
  // First plays the blip at volume 1 through the crusher's own source to learn how loud a full one
  // is, then gives the stroke's sounds as shares of that. If the full blip measures 0.2, one that
  // measures 0.1 is a share of 0.5. Whatever sounds during `start` is dropped, because SoundsHeard
  // empties the capture first.
  const auto strokes = [&](const char* crusher, const std::function<void()>& start) {
    GvrAudioSource& source = Get<GvrAudioSource>(crusher);
    const float full = SoundsHeard(
        [&](float seconds) {
          source.PlayOneShot(LoadAsset<AudioClip>("sounds/blip.wav"), 1);
          Run(seconds);
        },
        0.3f, 1)[0];
    start();
    return SoundsHeard(run, 3.9f, full);
  };
  const auto share = [](float expected) { return testing::FloatNear(expected, 0.03f); };
  using testing::ElementsAre;

  // Back at the top of its stroke, a crusher is quiet for 0.6 s.
  const auto atTheTop = [&](const char* ram) {
    // Waiting for the floor before the top makes sure that the ram has only just come back up, and
    // is not already partway through its pause. `ram` is captured by value, since the parameter is
    // gone once the outer lambda has returned.
    return [&, ram] {
      ASSERT_TRUE(RunUntil([&] { return Find(ram).position().y < 0.01f; }));
      ASSERT_TRUE(RunUntil([&] { return Find(ram).position().y > 5.199f; }));
    };
  };
  // The 0.8 is the slam at the crusher's own Volume. The other four shares are the same for the
  // quiet crusher below, whose list lacks just this one.
  EXPECT_THAT(strokes("Loud/Ram", atTheTop("Loud/Ram")),
              ElementsAre(share(0.3f), share(0.3f), share(0.5f), share(0.8f), share(0.3f)));
  const auto dusty = [&](const char* dust) {
    return RunUntil([&] { return Get<ParticleSystem>(dust).isPlaying(); }, 2);
  };
  EXPECT_TRUE(dusty("Loud/Dust"));
  // Only one crusher may be active at a time, as the capture holds everything that sounds.
  Find("Loud").SetActive(false);
  Find("Quiet").SetActive(true);
  EXPECT_THAT(strokes("Quiet/Ram", atTheTop("Quiet/Ram")),
              ElementsAre(share(0.3f), share(0.3f), share(0.5f), share(0.3f)));
  EXPECT_FALSE(dusty("Quiet/Dust")) << "no slam, no dust";
  Find("Quiet").SetActive(false);

  const GvrAudioSource& large = Get<GvrAudioSource>("Large");
  // Seven events make six sounds, as the last event only ends the loop. The set Volume of 0.6
  // applies to the loop start, the slam and the loop end, while the pumps keep 0.3 and the retract
  // loop plays at full volume. The loop repeats without a gap from 2 s to 3 s, so it counts as one
  // sound.
  EXPECT_THAT(
      strokes("Large", [] { Get<Animation>("Large").Play(); }),
      ElementsAre(share(0.3f), share(0.6f), share(0.6f), share(0.6f), share(0.3f), share(1)));
  EXPECT_FALSE(large.isPlaying());
  EXPECT_FALSE(large.loop());
}

TEST_F(MechanismTest, TheArtifactHoldsACrusherWhichThenFinishesItsStrokeSlowly) {
  StartLevel("- {template: templates/world/crusher.yaml, position: [0, 0, 4], with: {delay: 2}}");
  // Seeing the ram low and then high again means that the artifact is put into the shaft early in
  // a pause, well before the next way down.
  ASSERT_TRUE(RunUntil([] { return RamHeight() < 1; }));
  ASSERT_TRUE(RunUntil([] { return RamHeight() > 5.1f; }));
  Launch({0, 3, 4}, kRight * 10.0f);
  ASSERT_TRUE(RunUntil([] { return Get<AnimationDelay>("Ram").isAnimPaused; }, 3));
  const float held = RamHeight();
  // The way to z 8 leads straight under the held ram at z 4. The height is compared exactly,
  // because a paused animation may not creep at all.
  EXPECT_TRUE(pilot.WalkTo({0, 0, 8}));
  EXPECT_FALSE(Dead());
  EXPECT_EQ(RamHeight(), held);

  pilot.DoubleClick();
  ASSERT_TRUE(RunUntil([] { return RamHeight() < 0.01f; }, 2));
  ASSERT_TRUE(RunUntil([] { return Get<AnimationDelay>("Ram").RetractingBack(); }));
  // After it has been held, the ram goes up at half speed: the usual 1.8 s become 3.6 s. The speed
  // must be back at 1 soon after it reaches the top, or later strokes would be slow too.
  EXPECT_NEAR(SecondsUntil([] { return RamHeight() > 5.199f; }), 2 * 1.8f, 0.1f);
  Run(0.3f);
  EXPECT_EQ(Get<Animator>("Ram").speed, 1);
}

// On its way to a well the artifact may meet a ram on its way down. Were it stopped, it would stay
// caught between the shaft and the head's top, stroke after stroke.
TEST_F(MechanismTest, TheArtifactFliesOnThroughARamThatIsDown) {
  StartLevel("- {template: templates/world/crusher.yaml, position: [0, 0, 4]}");
  ASSERT_TRUE(RunUntil([] { return RamHeight() < 0.01f; }));
  for (const float height : {0.8f, 2.2f, 4.0f}) {
    // At 15 a second the artifact passes z 7 after about 0.47 s if nothing stops it, so a limit of
    // one second leaves room for a slight delay but not for a catch.
    Launch({0, height, 0}, kForward * 15.0f);
    EXPECT_TRUE(RunUntil([] { return artifact().object().position().z > 7; }, 1)) << height;
  }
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
  // Switching the object off and on puts the animator back into Waiting. Had it stayed in Going,
  // the second measurement would read zero.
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
  // The bell is 3 away, which the artifact covers in about 0.21 s, so the 0.4 s that follow
  // include the strike and the beginning of the swing.
  Launch({0, 2.7f, 5}, kForward * 14.0f);
  Run(0.4f);
  EXPECT_EQ(Get<StateMachine>("Script").stateName(), "Heard");
  EXPECT_TRUE(Get<GvrAudioSource>("Striker").isPlaying());
  EXPECT_GT(Angle(Find("Swing").rotation(), kIdentity), 10);
  EXPECT_EQ(BellRing::MyRingState, BellRing::RingState::bellOne);
}

TEST_F(MechanismTest, BellsCountOnlyInOrder) {
  using enum BellRing::RingState;
  // The ring state is static and carries over from row to row, so the order of the rows matters. A
  // bell counts only when the one before it has: Two is ignored at None, and Three at bellOne.
  // Deactivating Two leaves bellTwo as it is, but takes bellThree down to bellOne.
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
  // Static state would outlive the level, so a restart has to clear it.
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
  // A handle is used because the pot may be destroyed, which would leave a plain reference
  // dangling. The pot counts as broken if it is destroyed, inactive or merely hidden.
  const Handle<Object> pot = Find("Pot");
  const auto whole = [&] {
    return pot && pot->activeInHierarchy() && pot->GetComponent<MeshRenderer>()->enabled();
  };
  // A hard hit at 30 a second leaves the pot whole, whereas the dagger below breaks it by just
  // falling from the same height. What decides is the state and not the speed.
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
  // Takes the faller down to the pool's height and up again. The steps at each height let physics
  // notice it entering and leaving, so that the next dip counts as a new one.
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
  // With the bird's splash still out, these dips would make five, but no more than four are lent
  // at a time.
  for (int i = 0; i < 4; ++i) dip("Artifact");
  EXPECT_EQ(splashes().size(), 4u);

  SplashZone& zone = Get<SplashZone>("Pool");
  Run(zone.SFX_BirdSplash->length());
  EXPECT_THAT(splashes(), testing::IsEmpty());
  // Without a clip there is no length to lend a splash for, so none may be left out.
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
  // The hub turns 360 degrees in 4 s, or 90 a second, and so passes 5 degrees in about 0.06 s. The
  // first three steps let a change of contact take effect before the angle is read.
  const auto turning = [&] {
    Step(3);
    const Quat before = Find("Hub").rotation();
    Step(10);
    return Angle(before, Find("Hub").rotation()) > 5;
  };
  // The spanner already touches the mill here, but as a TKObject it does not stop it; an Untagged
  // one does. Switching it off and on makes the contact begin anew under the new tag.
  EXPECT_TRUE(turning());
  Find("Spanner").SetActive(false);
  Find("Spanner").SetTag("Untagged");
  Find("Spanner").SetActive(true);
  EXPECT_FALSE(turning());

  // The hub has turned by now, yet its child is still where it began: it follows only the rotation
  // given to it by Rotate. A quarter turn about y takes it from (0, 0, 2) to (2, 0, 0).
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
  // Holds the button down for 0.2 s and releases it for as long, which leaves the 0.1 s clip time
  // to finish before the height is read.
  const auto click = [&](Vec2 point) {
    headset.input.mousePosition = point;
    for (const bool down : {true, false}) {
      headset.input.mouseButtons[static_cast<size_t>(MouseButton::kLeft)] = down;
      Run(0.2f);
    }
    return Find("Prop").position().y;
  };
  // The two heights mirror each other about 360, so a button placed from the wrong edge of the
  // view would answer to this first click.
  EXPECT_EQ(click({125, 125}), 0);
  EXPECT_EQ(click({125, 595}), 1);
}

}  // namespace
}  // namespace lodestone
