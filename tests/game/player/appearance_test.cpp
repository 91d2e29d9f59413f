/*
 * Checks what the player sees of the rig, such as the helmet, body, scan beam, reticle and fuel
 * bar, and of objects that turn or react to the player. Some tests compare rendered pictures,
 * while others read exact scales, angles and material values. Where a value eases toward its goal,
 * the test counts frames, reading it once early and once after it has settled.
 */
#include "engine/render/mesh_renderer.h"
#include "engine/text/text_renderer.h"
#include "game/artifact/scan/scan_object_reveal.h"
#include "game/framework/game_controller.h"
#include "game/menus/vfs_entry.h"
#include "game/player/gaze_input_module.h"
#include "game/player/look_at_camera.h"
#include "game/player/reticle.h"
#include "game/player/rig_widgets.h"
#include "game/world/crushers/animation_delay.h"
#include "support/game_test.h"
#include "support/screenshot.h"

namespace lodestone {
namespace {

using State = PlayerController::State;

// Ends in a line break, so a test can append further objects to the same list.
const std::string kDaylight = R"(
    - name: Sun
      rotation: [50, -30, 0]
      components: [{Environment: {sky: materials/sky.yaml}}, {Light: {kind: Directional}}]
)";

class RigTest : public GameTest {};

TEST_F(RigTest, TheHelmetCyclesThroughItsModesAndIsRemembered) {
  StartLevel();
  VFSEnum entry("Helmet", {}, PlayerController::ModeHelmetNames(), 2);
  // The entry begins at 2, so the first step wraps to 0. Mode 1 shows the helmet alone and mode 2
  // adds the iris. The round ends on 0, which the restart must bring back.
  for (const int mode : {0, 1, 2, 0}) {
    player().NextHelmetMode(&entry);
    EXPECT_EQ(entry.Value, mode);
    EXPECT_EQ(player().Helmet->activeInHierarchy(), mode != 0);
    EXPECT_EQ(player().HelmetIris->activeInHierarchy(), mode == 2);
  }
  Restart();
  StartLevel();
  EXPECT_FALSE(player().Helmet->activeSelf());
}

TEST_F(RigTest, TheBodyAndHelmetShowButLeaveTheMiddleOfTheViewClear) {
  StartLevel(kDaylight);
  const Picture dressed = Screenshot("rig_standing");
  player().HideBody();
  const Picture bare = Screenshot();
  // The body and helmet must change the picture by more than 3 percent, or they are not drawn, and
  // by less than 15, or they crowd the view.
  EXPECT_GT(dressed.Difference(bare), 0.03f);
  EXPECT_LT(dressed.Difference(bare), 0.15f);
  for (const float x : {0.3f, 0.5f, 0.7f}) {
    // These nine points around the middle must match exactly, so no part of the rig may cover
    // them.
    for (const float y : {0.4f, 0.6f, 0.8f}) EXPECT_EQ(dressed.At({x, y}), bare.At({x, y}));
  }

  player().ShowBody();
  headset.Touch({0, 1});
  headset.Hold(Button::kTouchpad);
  Run(1.5f);
  const Vec2 nearTheRim{0.03f, 0.8f};
  // The point lies close to the left edge, where the iris closes first. Its blue must fall by at
  // least 30 percent.
  EXPECT_LT(Screenshot("rig_flying").At(nearTheRim).b, dressed.At(nearTheRim).b * 0.7f)
      << "the iris closes with speed";
}

TEST_F(RigTest, ScanningLastsWhileTheTriggerIsHeldAndEndsInTheReveal) {
  StartLevel(kDaylight + R"(
    - template: templates/artifact/scan_target.yaml
      position: [0, 1.4, 5]
      with: {message: GUI/MM_HELMET}
  )");
  const auto& target = Get<ScanObjectReveal>("ScanTarget");
  pilot.LookAt({0, 2.6f, 5});
  // A click lets go at once, so it leaves no scan running.
  pilot.Click();
  EXPECT_EQ(player().CurState(), State::kOnGround);

  pilot.Hold();
  // Looking away from the target does not end the scan while the trigger is held.
  pilot.LookAt({6, 2.6f, 5});
  EXPECT_EQ(player().CurState(), State::kScanning);
  EXPECT_TRUE(player().ScanBeam->activeSelf());

  pilot.LookAt({0, 2.6f, 5});
  float time = 0;
  // Sweeps the gaze over the target in a zigzag: slowly between x -0.9 and 0.9, and quickly
  // between the heights 2.7 and 0.5. The time is kept outside, so a second sweep goes on where the
  // first stopped instead of repeating its path.
  const auto sweepUntil = [&](const std::function<bool()>& done) {
    const auto zigzag = [&] {
      time += frameTime;
      pilot.GlanceAt({PingPong(time / 4, 1.8f) - 0.9f, 2.7f - PingPong(4 * time, 2.2f), 5});
      return done();
    };
    return RunUntil(zigzag, 20);
  };
  ASSERT_TRUE(sweepUntil([&] { return target.percentDone >= target.scanPercent / 2; }));
  // The text counts toward scanPercent, so half of that reads about 50. The band from 50 to 58
  // lets the last glance overshoot.
  EXPECT_NEAR(std::stoi(player().ScanPercentageText->text()), 54, 4);
  Screenshot("rig_scanning");
  ASSERT_TRUE(sweepUntil([] { return player().CurState() == State::kScanRevealed; }));
  Run(1);
  EXPECT_FALSE(player().ScanBeam->activeSelf());
  EXPECT_TRUE(player().ScanMessageTemplate->activeSelf());
  EXPECT_EQ(qvGazeInputModule::GazeOffsetY, 1);
  Screenshot("rig_scan_message");

  pilot.Release();
  EXPECT_EQ(player().CurState(), State::kOnGround);
  Run(1);
  EXPECT_FALSE(player().ScanMessageTemplate->activeSelf());
  // The gaze is still on the target, so holding again goes straight to the message.
  pilot.Hold();
  EXPECT_EQ(player().CurState(), State::kScanRevealed) << "a revealed target needs no second scan";
}

TEST_F(RigTest, BillboardsFaceTheCameraAndGrowWithDistance) {
  StartLevel(R"(
    - {name: Near, position: [8, 1.7, 0], components: [LookAtCamera]}
    - {name: First, position: [0, 1.7, 11.5], components: [LookAtCamera]}
    - {name: Second, position: [0, 1.7, 11], components: [LookAtCamera2]}
    - {name: NoRange, position: [0, 9, 11], components: [{LookAtCamera: {maxDistance: 0}}]}
    - {name: NoRange2, position: [0, 9, 11], components: [{LookAtCamera2: {maxDistance: 8}}]}
  )");
  // An object 8 away keeps its size, and the farther ones grow. The two without a range have a
  // maxDistance too low to leave any stretch for growing, and must come out at 2 instead of a
  // broken ratio.
  const std::pair<const char*, float> scales[] = {
      {"Near", 1}, {"First", 1.25f}, {"Second", 1.5f}, {"NoRange", 2}, {"NoRange2", 2}};
  for (const auto& [name, scale] : scales) {
    EXPECT_NEAR(Find(name).localScale().x, scale, 0.001) << name;
  }
  EXPECT_LT(Distance(Find("Near").forward(), -kRight), 0.001f);
  // This one hangs at height 9, far above the eye, yet faces level. Billboards turn about the
  // vertical and do not tilt.
  EXPECT_LT(Distance(Find("NoRange").forward(), -kForward), 0.001f);
}

TEST_F(RigTest, ATrailingHelmetArrivesLateOrWithNoDelayAtOnce) {
  StartLevel(R"(
    - name: Leader
    - {name: Slow, components: [{SmoothHelmetMovement: {CameraTransform: /Leader}}]}
    - {name: Prompt, components: [{SmoothHelmetMovement: {CameraTransform: /Leader, Delay: 0}}]}
  )");
  Find("Leader").SetEulerAngles({0, 60, 0});
  Step(3);
  EXPECT_NEAR(Find("Prompt").eulerAngles().y, 60, 0.1);
  // After three frames the slow one has covered less than 10 of the 60 degrees, while the one
  // without delay is already there.
  EXPECT_LT(Angle(Find("Slow").rotation(), kIdentity), 10);
  Run(1);
  EXPECT_NEAR(Find("Slow").eulerAngles().y, 60, 0.5);
}

TEST_F(RigTest, ACrusherPutsThePlayerBackUnlessItIsPaused) {
  StartLevel(R"(
    - name: Crusher
      position: [0, 1, 4]
      components: [{BoxCollider: {isTrigger: true}}, Animator, AnimationDelay, TempPlayerDeath]
  )");
  // The way to z 7 leads through the crusher at z 4, so the walk fails and the player ends up in
  // front of it. Pausing the animation disarms it, and the same walk succeeds.
  EXPECT_FALSE(pilot.WalkTo({0, 0, 7}, 4));
  EXPECT_LT(Pilot::Feet().z, 3.5f);
  Get<AnimationDelay>("Crusher").isAnimPaused = true;
  EXPECT_TRUE(pilot.WalkTo({0, 0, 7}, 4));
}

TEST_F(RigTest, TheReticleEasesOpenAndKeepsItsDistanceInRange) {
  StartLevel(R"(
    - {name: Ring, components: [MeshRenderer: {material: materials/transparent.yaml}, qvReticle]}
  )");
  qvReticle& reticle = Get<qvReticle>("Ring");
  const auto drawn = [](const char* property) {
    return Get<MeshRenderer>("Ring").material()->GetFloat(property);
  };
  const float open = 0.64f * std::tan(0.75f * kDegToRad);

  reticle.SetPointerTarget({1, 2, 20}, true);
  Step();
  // The reticle takes x and y from the target but keeps its own z. The depth goes to the material
  // instead, where 20 is cut to the upper limit of 10.
  EXPECT_EQ(Find("Ring").position(), Vec3(1, 2, 0));
  EXPECT_EQ(drawn("_DistanceInMeters"), 10);
  // A single frame covers the share 8 * frameTime of the way from closed to open, and the result
  // is scaled by the distance of 10.
  EXPECT_NEAR(drawn("_InnerDiameter"), 8 * frameTime * open * 10, 1e-5);

  reticle.SetPointerTarget({0, 0, 0.2f}, false);
  Run(2);
  EXPECT_NEAR(drawn("_InnerDiameter"), 0, 1e-5);
  // A target at 0.2 is pushed out to the lower limit of 0.45, which scales the closed ring of a
  // quarter degree.
  EXPECT_NEAR(drawn("_OuterDiameter"), std::tan(0.25f * kDegToRad) * 0.45f, 1e-5);
}

TEST_F(RigTest, TheGasBarFollowsTheFuelAndTheCameraOffsetIsCancelled) {
  StartLevel(R"(
    - name: Mount
      position: [1, 2, 3]
      components: [CameraController: {CameraMoveTransform: /Mount/Moved, MainCamera: /Eye}]
      children: [{name: Moved, position: [0, 0.5, 0]}]
    - {name: Eye, position: [0.25, 1, 0.5]}
  )");
  // The eye's place is taken off the moved object's own: 1 - 0.25 is 0.75, 2 + 0.5 - 1 is 1.5, and
  // 3 - 0.5 is 2.5.
  EXPECT_EQ(Find("Moved").localPosition(), Vec3(0.75f, 1.5f, 2.5f));

  Object& bar = Object::Create("Bar", &player().object());
  bar.AddComponent<PlayerGasBar>();
  player().JetpackFuel = 30;
  Step(2);
  EXPECT_LT(bar.localScale().x, 4);
  // The bar is a tenth of the fuel, so 30 gives about 3. It is compared with the fuel as it stands
  // now, since that may have changed during the steps.
  EXPECT_NEAR(bar.localScale().x, player().JetpackFuel / 10, 0.25);
}

}  // namespace
}  // namespace lodestone
