// Each act, from each of its checkpoints, under a player who does anything at all.

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/framework/check_point.h"
#include "game/framework/game_controller.h"
#include "shipped_game_test.h"

namespace lodestone::walkthrough {
namespace {

using State = PlayerController::State;

/// Longer than any load, death or wait for ground may take.
constexpr float kLongestWait = 15;

/// Keeps to a whim for a while, as a person would, so that it gets somewhere.
class Monkey {
 public:
  explicit Monkey(uint64_t seed) : random_(seed) {}

  /// Gives the length of the frame.
  float Act(FakeHeadset& headset) {
    InputSample& input = headset.input;
    if (OneIn(900)) {
      std::swap(input.controllers[0], input.controllers[1]);
      input.dominantHand = input.dominantHand == Hand::kRight ? Hand::kLeft : Hand::kRight;
    }
    ControllerSample& controller = headset.controller();
    if (OneIn(controller.connected ? 700 : 50)) controller.connected = !controller.connected;
    controller.recentered = OneIn(2000);

    if (OneIn(40)) headTurn_ = Euler(random_.InsideUnitSphere() * Vec3(1, 3, 0.2f));
    if (OneIn(25)) armTurn_ = Euler(random_.InsideUnitSphere() * (OneIn(3) ? 30.0f : 2.0f));
    input.headRotation = Normalized(input.headRotation * headTurn_);
    controller.orientation =
        OneIn(500) ? Quat(0, 0, 0, 0) : Normalized(controller.orientation * armTurn_);
    if (OneIn(150))
      controller.orientation = input.headRotation =
          Euler(random_.Range(-20.0f, 40.0f), random_.Range(-90.0f, 90.0f), 0);
    if (OneIn(300)) input.headPosition = random_.InsideUnitSphere() * 0.4f;

    if (OneIn(60)) headset.Touch(OneIn(2) ? Vec2(0, 1) : random_.InsideUnitCircle());
    if (OneIn(200)) headset.Untouch();
    for (const auto& [button, rarity] :
         {std::pair(Button::kTrigger, 12), {Button::kTouchpad, 40}, {Button::kBack, 150}}) {
      if (OneIn(rarity)) controller.buttons.flip(static_cast<size_t>(button));
    }
    // From a millisecond to a second, evenly on a logarithmic scale.
    return OneIn(8) ? std::pow(1000.0f, random_.Value() - 1) : 1.0f / 60;
  }

 private:
  bool OneIn(int odds) { return random_.Range(0, odds) == 0; }

  RandomStream random_;
  Quat headTurn_;
  Quat armTurn_;
};

bool PosesAreFinite(std::span<Object* const> objects) {
  return std::ranges::all_of(objects, [](const Object* object) {
    const bool finite = IsFinite(object->position()) && IsFinite(object->rotation());
    EXPECT_TRUE(finite) << object->path();
    return finite && PosesAreFinite(object->children());
  });
}

bool IsWaiting() {
  const State state = PlayerController::Instance->CurState();
  return state == State::kDead || state == State::kWaitForWarp || state == State::kWaitForGround ||
         !GameController::Instance->IsFadedIn();
}

class RandomInput : public ShippedGameTest, public testing::WithParamInterface<int> {
 protected:
  /// From whatever the monkey's run has saved.
  void ContinueAndFinish(const Act& act) {
    Shutdown();
    // Continue tells the later saves by their age, and these frames took next to no real time.
    for (const auto& entry : std::filesystem::directory_iterator(dataDirectory)) {
      if (entry.path().extension() != ".CP") continue;
      std::filesystem::last_write_time(entry, entry.last_write_time() + std::chrono::minutes(1));
    }
    frameTime = 1.0f / 60;
    headset = {};
    ContinueInANewRun();
    // None, if it has found its way out of the act.
    const auto saved = std::ranges::find(act, CheckPoint::LastCheckPointName, &Leg::checkpoint);
    Play(pilot, act, saved - act.begin());
  }
};

TEST_P(RandomInput, NeverBreaksAnAct) {
  const Act act = ActNumbered(GetParam());
  ASSERT_FALSE(act.empty());
  const size_t framesPerLeg = Amount("LODESTONE_RANDOM_FRAMES", 10'000) / act.size() + 1;
  for (size_t leg = 0; leg < act.size(); ++leg) {
    SCOPED_TRACE(act[leg].checkpoint);
    EraseData();
    Restart();
    StartAct(GetParam());
    Play(pilot, act, 0, leg);
    AwaitStart(pilot, act[leg]);

    Monkey monkey(Amount("LODESTONE_RANDOM_SEED", 1) * 100 + leg);
    double lastFree = Time::now();
    for (size_t frame = 0; frame < framesPerLeg; ++frame) {
      frameTime = monkey.Act(headset);
      Step();
      if (!IsWaiting()) lastFree = Time::now();
      ASSERT_LT(Time::now() - lastFree, kLongestWait)
          << "in state " << static_cast<int>(player().CurState()) << " at frame " << frame;
      if (frame % 100 != 0) continue;
      ASSERT_TRUE(PosesAreFinite(World::Get().persistentScene().roots()));
      for (const Scene* scene : World::Get().scenes()) ASSERT_TRUE(PosesAreFinite(scene->roots()));
    }
    ContinueAndFinish(act);
  }
}

INSTANTIATE_TEST_SUITE_P(Act, RandomInput, testing::Range(1, kActs + 1),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace lodestone::walkthrough
