/*
 * Checks what the player points at, by gaze or by the arm laser, and which pointer events, throw
 * target and visual feedback follow. The fixture parks its objects high above the view; a test
 * brings the ones it needs onto chosen rays with Place, which also runs enough frames for the
 * outcome to show. Outcomes are read from shared state: CurrentGazeObject, the controller's
 * ThrowTarget, PlayerInput, materials, and the list that the Button's listeners fill. Objects stay
 * where they were put, so later steps of a test build on earlier ones.
 */
#include <gmock/gmock.h>

#include "engine/core/layers.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/event_trigger.h"
#include "game/artifact/wells/gravity_well.h"
#include "game/framework/game_controller.h"
#include "game/player/gaze_input_module.h"
#include "game/player/player_input.h"
#include "support/game_test.h"

namespace lodestone {
namespace {

using testing::ElementsAre;

/// Where a ray of the sweep is at a distance ahead, for a corner in half screens.
Vec3 OnRay(Vec2 corner, float distance) {
  // The view is 70 degrees high and 16:9. At distance 8 the half height is about 5.6, so
  // kNearCorner lands about 0.5 to the right and 0.5 up. Distance runs along +z, so this fits only
  // an eye that faces that way.
  const float halfHeight = std::tan(35 * kDegToRad) * distance;
  return Pilot::Eye() + Vec3(corner.x * halfHeight * 16 / 9, corner.y * halfHeight, distance);
}

const Vec2 kCentre{0, 0}, kNearCorner{0.05f, 0.09f}, kWideCorner{-0.125f, -0.125f};

class PointingTest : public GameTest {
 protected:
  PointingTest() {
    StartLevel(R"(
      - {name: Button, position: [0, 50, 0], scale: 0.3, components: [SphereCollider, EventTrigger]}
      - {name: Rock, position: [0, 52, 0], scale: 0.3, components: [SphereCollider]}
      - name: Well
        position: [0, 54, 0]
        scale: 0.3
        components: [{SphereCollider: {isTrigger: true}}, GravityWell]
      - name: OtherWell
        position: [0, 56, 0]
        scale: 0.3
        components: [{SphereCollider: {isTrigger: true}}, GravityWell]
      - name: Idol
        position: [0, 58, 0]
        components:
          - BoxCollider
          - MeshRenderer: {mesh: cube, material: materials/stone.yaml}
          - GazeObject: {ObjectType: kGeneric, MenuOnColor: "#ff0000"}
    )");
    // Out of the lower rays' way.
    Find("Floor").SetLayer(kIgnoreRaycastLayer);
    auto& trigger = Get<EventTrigger>("Button");
    const std::pair<UiEvent, const char*> names[] = {{UiEvent::kPointerEnter, "enter"},
                                                     {UiEvent::kPointerExit, "exit"},
                                                     {UiEvent::kPointerDown, "down"},
                                                     {UiEvent::kPointerUp, "up"},
                                                     {UiEvent::kPointerClick, "click"}};
    for (const auto& [event, name] : names) {
      trigger.Listen(event, trigger, [this, text = name] { events.push_back(text); });
    }
  }

  void Place(std::string_view name, Vec2 corner, float distance) {
    Find(name).SetPosition(OnRay(corner, distance));
    // A sweep takes up to 10 frames, so 20 leave room for one that both starts and ends after the
    // move.
    Step(20);
  }

  /// From one dispatch to the next.
  int SweepFrames() {
    int frames = 0;
    // The first pass only lines up with a dispatch, from wherever the sweep happened to be; the
    // second counts a whole one. A result of 30 means that no dispatch was seen.
    for (int sweep = 0; sweep < 2; ++sweep) {
      qvGazeInputModule::CurrentGazeObject.clear();
      for (frames = 0; qvGazeInputModule::CurrentGazeObject.empty() && frames < 30; ++frames)
        Step();
    }
    return frames;
  }

  static std::string ThrowTarget() {
    const GravityWell* well = GameController::Instance->ThrowTarget;
    return well ? well->object().name() : "None";
  }

  std::vector<std::string> events;
};

TEST_F(PointingTest, ASweepEndsAsSoonAsItHasFoundSomething) {
  EXPECT_EQ(SweepFrames(), 10);
  Place("Well", kWideCorner, 8);
  EXPECT_EQ(SweepFrames(), 10);
  EXPECT_EQ(ThrowTarget(), "Well");
  Place("Well", kNearCorner, 8);
  EXPECT_EQ(SweepFrames(), 6);
  EXPECT_EQ(ThrowTarget(), "Well");
  // Well is still on its corner ray, but a hit in the centre ends the sweep before that ray is
  // tried, and the throw target goes.
  Place("Button", kCentre, 8);
  EXPECT_EQ(SweepFrames(), 2);
  EXPECT_EQ(ThrowTarget(), "None") << "the corners were not tried";
}

TEST_F(PointingTest, TheNearestWellThatCanBeSeenAndTargetedIsTheThrowTarget) {
  Place("Well", kNearCorner, 9);
  Place("OtherWell", -kNearCorner, 6);
  SweepFrames();
  EXPECT_EQ(ThrowTarget(), "OtherWell");
  Get<GravityWell>("OtherWell").DontTarget = true;
  SweepFrames();
  EXPECT_EQ(ThrowTarget(), "Well");
  // Rock stands on Well's ray, at 5 against 9, and hides it, while OtherWell is still ruled out by
  // DontTarget.
  Place("Rock", kNearCorner, 5);
  EXPECT_EQ(ThrowTarget(), "None");
  // Nothing stands in the way here: it is the distance of 17 that rules Well out.
  Place("Well", kCentre, 17);
  EXPECT_EQ(ThrowTarget(), "None");
}

TEST_F(PointingTest, AHandlerBeatsANearerObjectWithoutOne) {
  Place("Rock", kCentre, 4);
  EXPECT_EQ(qvGazeInputModule::CurrentGazeObject, "Rock");
  // Rock is still on the centre ray, so a hit without a handler does not keep the corners from
  // being tried.
  Place("Button", -kNearCorner, 9);
  EXPECT_EQ(qvGazeInputModule::CurrentGazeObject, "Button");
}

TEST_F(PointingTest, AClickGoesToWhatTookThePressOrElseToTheLastHit) {
  Place("Button", kCentre, 5);
  pilot.Hold();
  Step(2);
  pilot.LookAt({0, 30, 5});
  pilot.Release();
  Step(20);
  // The gaze leaves before the release, hence exit ahead of up; up and click still reach Button
  // because it took the press.
  EXPECT_THAT(std::exchange(events, {}), ElementsAre("enter", "down", "exit", "up", "click"));

  pilot.Click();
  Step(20);
  EXPECT_THAT(events, ElementsAre("down", "up", "click"));
}

TEST_F(PointingTest, TheArmLaserPressesWithEitherButtonAndClicksOnRelease) {
  player().SetMainMenuMode(&Object::Create("Seat"));
  Find("Button").SetLayer(LayerNamed("UI"));
  // Well to the side of the gaze rays, so that no event comes until the laser is pointed at it.
  Place("Button", {0.6f, 0.4f}, 4);
  EXPECT_TRUE(events.empty());
  pilot.PointAt(Find("Button").position());
  EXPECT_EQ(SweepFrames(), 1);
  EXPECT_THAT(std::exchange(events, {}), ElementsAre("enter"));

  for (const Button button : {Button::kTouchpad, Button::kTrigger}) {
    pilot.Hold(button);
    pilot.Release(button);
    Step(3);
    EXPECT_THAT(events, ElementsAre("down")) << "a press lasts a tenth of a second";
    Step(4);
    EXPECT_THAT(std::exchange(events, {}), ElementsAre("down", "up", "click"));
  }
}

TEST_F(PointingTest, TheReticleOpensOverAGazeObjectWhichBrightensAndRegisters) {
  const Material& ring = *player().Reticle->GetComponent<MeshRenderer>()->sharedMaterial();
  const Material& idol = *Get<MeshRenderer>("Idol").sharedMaterial();
  // Idol is a cube one unit wide, so its near face is at 4, the distance expected of the ring.
  Place("Idol", kCentre, 4.5f);
  Run(1);
  EXPECT_NEAR(ring.GetFloat("_DistanceInMeters"), 4, 0.01);
  // One degree as seen from the eye: 4 x 0.01746 is about 0.07.
  EXPECT_NEAR(ring.GetFloat("_OuterDiameter"), 4 * std::tan(kDegToRad), 0.001);
  EXPECT_EQ(idol.GetFloat("_ColorOverPower"), 10);
  EXPECT_EQ(PlayerInput::GazeObject().Name(), "Idol");

  pilot.LookAt({0, 30, 5});
  Run(1);
  // With nothing hit, the ring goes out to 10 and its opening closes.
  EXPECT_EQ(ring.GetFloat("_DistanceInMeters"), 10);
  EXPECT_NEAR(ring.GetFloat("_InnerDiameter"), 0, 0.001);
  EXPECT_EQ(idol.GetFloat("_ColorOverPower"), 1);
  EXPECT_TRUE(PlayerInput::GazeObject().IsNull());

  ASSERT_TRUE(pilot.OpenMenu());
  EXPECT_EQ(idol.GetColor("_well_color"), (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace lodestone
