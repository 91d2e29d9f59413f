/*
 * Places a scripted block before the player and a second object farther off, then checks how gaze,
 * nearness and being held drive the block's outline, its state machine and the records in
 * PlayerInput. Tests turn the pilot's gaze or set the state directly, then read the material's
 * keywords and values. The block's machine gives each telekinesis event its own state, so the
 * state name tells which event came last.
 */
#include "game/artifact/outline_on_gaze.h"

#include "engine/fsm/state_machine.h"
#include "engine/physics/rigidbody.h"
#include "game/player/player_input.h"
#include "support/game_test.h"
#include "support/scenery.h"
#include "support/screenshot.h"

namespace lodestone {
namespace {

using State = OutlineOnGaze::State;

// Coverage looks for this colour in the screenshots with a tolerance of 0.01, so it has to follow
// the colour that the outline is drawn in.
constexpr Color kOutlineColor{1, 0.914f, 0.7f, 1};

class OutlineTest : public GameTest {
 protected:
  void SetUp() override {
    StartLevel(std::string(kDaylight) + R"(
- template: templates/artifact/telekinesis_object.yaml
  name: Block
  position: [0, 0.6, 3.5]
  rotation: [0, 30, 0]
  scale: 1.2
  components:
    - OutlineOnGaze: {FSM: .}
    - StateMachine:
        on: {TKPickedUp: Held, TKDropped: Falling, TKResting: Resting}
        states: {Untouched: {}, Held: {}, Falling: {}, Resting: {}}
- {template: templates/artifact/telekinesis_object.yaml, name: Far, position: [4, 0.5, 14]})");
  }

  static OutlineOnGaze& block() { return Get<OutlineOnGaze>("Block"); }
  static bool Outlined() { return block().material->IsKeywordEnabled("OUTLINE_ON"); }
};

TEST_F(OutlineTest, TheGazeOutlinesAnObjectAndNamesItsKind) {
  pilot.LookAt({0, 0.6f, 3.5f});
  EXPECT_EQ(PlayerInput::GazeObject().GO(), &Find("Block"));
  EXPECT_TRUE(PlayerInput::GazeObject().IsTK());
  EXPECT_EQ(block().material->GetFloat("_LightIntensity"), 1);
  const float outlined = Screenshot("outline").Coverage(kOutlineColor, 0.01f);

  // The gaze leaves the block and returns, so that it is gained afresh with the flag set. The
  // outline must then cover measurably less of the picture than before.
  block().disableOutlineLargeObject = true;
  pilot.LookAt({-3, 1.5f, 4});
  EXPECT_TRUE(PlayerInput::GazeObject().IsNull());
  pilot.LookAt({0, 0.6f, 3.5f});
  EXPECT_GT(outlined, Screenshot().Coverage(kOutlineColor, 0.01f) + 0.001f);
}

TEST_F(OutlineTest, ALightCirclesOnlyTheObjectsNearThePlayer) {
  const Material& near = *block().material;
  // This is a copy, while `near` is a reference to the live material, so the two can be compared
  // after the steps.
  const Vec4 before = near.GetVector("_LightPosition");
  Step(5);
  EXPECT_NE(near.GetVector("_LightPosition"), before);
  EXPECT_EQ(near.GetFloat("_LightIntensity"), 0.5f);
  EXPECT_TRUE(near.IsKeywordEnabled("HIGHLIGHT_ATTRACT"));
  EXPECT_FALSE(Get<OutlineOnGaze>("Far").material->IsKeywordEnabled("HIGHLIGHT_ATTRACT"));
}

TEST_F(OutlineTest, AnObjectThatNobodyHoldsFallsAndComesToRest) {
  const StateMachine& script = Get<StateMachine>("Block");
  pilot.LookAt({0, 0.6f, 3.5f});
  // Resting without having been picked up sends no event that the script would follow.
  block().SetState(State::kResting);
  EXPECT_EQ(script.stateName(), "Untouched");

  block().SetState(State::kPickedUp);
  EXPECT_EQ(script.stateName(), "Held");
  EXPECT_FALSE(Outlined());
  // The block is 1.2 high and rests with its centre at 0.6, so this lifts it clear of the floor.
  // Nothing renews the hold, and two steps later it counts as dropped.
  Find("Block").SetPosition({0, 1.2f, 3.5f});
  Step(2);
  EXPECT_EQ(script.stateName(), "Falling");
  EXPECT_TRUE(Outlined());

  ASSERT_TRUE(RunUntil([&] { return script.IsInState("Resting"); }));
  EXPECT_NEAR(Find("Block").position().y, 0.6f, 0.03f);
}

TEST_F(OutlineTest, DestroyingTheActiveObjectEmptiesTheRecord) {
  PlayerInput::SetActiveObject(WorldObjectType::kTK, &Find("Block"));
  // Far is not the active object, so its end must leave the record alone; only the block's own end
  // clears it.
  DestroyImmediate(&Find("Far"));
  EXPECT_FALSE(PlayerInput::ActiveObject().IsNull());
  DestroyImmediate(&Find("Block"));
  EXPECT_TRUE(PlayerInput::ActiveObject().IsNull());
}

}  // namespace
}  // namespace lodestone
