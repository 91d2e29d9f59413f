// Each act, from each of its checkpoints, under a player who does anything at all.

#include "engine/content/content.h"
#include "engine/content/template.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/artifact/contacts/artifact_hit.h"
#include "game/artifact/throwable.h"
#include "game/artifact/wells/gravity_well.h"
#include "game/framework/check_point.h"
#include "game/framework/game_controller.h"
#include "game/player/player_input.h"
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

/// The nearest well that a throw can be aimed at, or else the nearest surface that makes a ledge;
/// the other way round when `ledgeFirst`. Null when there is neither within reach.
const Object* NearestHolder(bool ledgeFirst) {
  constexpr float kReach = 30;
  const Object* well = nullptr;
  const Object* surface = nullptr;
  const auto nearer = [](const Object* best, const Object& candidate) {
    const float distance = Distance(candidate.position(), Pilot::Eye());
    if (distance > kReach) return best;
    return !best || distance < Distance(best->position(), Pilot::Eye()) ? &candidate : best;
  };
  for (const Scene* scene : World::Get().scenes()) {
    for (const Object* root : scene->roots()) {
      for (const GravityWell* found : root->GetComponentsInChildren<GravityWell>()) {
        if (found->enabled() && !found->Inactive && !found->DontTarget) {
          well = nearer(well, found->object());
        }
      }
      for (const ArtifactHit* found : root->GetComponentsInChildren<ArtifactHit>()) {
        if (found->enabled() && found->activeWall &&
            found->HitType == ArtifactHit::Type::kLedgeHit) {
          surface = nearer(surface, found->object());
        }
      }
    }
  }
  if (ledgeFirst) std::swap(well, surface);
  return well ? well : surface;
}

/// A well of the trial's own, that makes a ledge or holds the artifact, hung over the way ahead in
/// the level that the player stands in. A ledge hangs high enough for the bracket beneath it to
/// leave the way free, unless a ceiling is lower.
Object* HangAWell(bool ledge) {
  constexpr float kAhead = 5, kAbove = 3, kLedgeAbove = 5.5f, kBelowCeiling = 1;
  const auto& well = static_cast<const Template&>(
      Content::Get().Load(TypeOf<Template>(), ledge ? "templates/artifact/well_morph.yaml"
                                                    : "templates/artifact/well.yaml"));
  Vec3 ahead = PlayerController::Instance->LookAtTransform->forward();
  ahead = Normalized({ahead.x, 0, ahead.z});
  const Vec3 below = Pilot::Eye() + ahead * kAhead;
  float above = ledge ? kLedgeAbove : kAbove;
  if (const auto ceiling = Physics::Raycast({below, kUp}, above + kBelowCeiling,
                                            Physics::kRayLayers, Triggers::kIgnore)) {
    above = std::max(kAbove, ceiling->distance - kBelowCeiling);
  }
  return well.Instantiate(below + kUp * above, kIdentity);
}

/// Leaves the artifact in a well or on a ledge just before what comes next: the level's own, when
/// one is near, or else one that the trial hangs. Gives the one it hung.
Handle<Object> ThrowItAway(Pilot& pilot, bool ledge) {
  constexpr float kHardEnoughForALedge = 16;
  if (!Throwable::Instance->PlayerHolding()) return nullptr;
  Handle<Object> hung;
  const Object* holder = NearestHolder(ledge);
  if (!holder) {
    hung = HangAWell(ledge);
    holder = hung.get();
  }
  pilot.LookAt(holder->position());
  pilot.Throw(std::max(kHardEnoughForALedge, Distance(Pilot::Eye(), holder->position())));
  pilot.Wait(1.5f);
  return hung;
}

bool IsWaiting() {
  const State state = PlayerController::Instance->CurState();
  return state == State::kDead || state == State::kWaitForWarp || state == State::kWaitForGround ||
         !GameController::Instance->IsFadedIn();
}

class RandomInput : public ShippedGameTest, public testing::WithParamInterface<int> {
 protected:
  ~RandomInput() override { beforeLeaving = nullptr; }

  /// Once the player can act again, a recall brings the artifact to the hand, wherever it was left.
  /// With `mayFall`, a route may hold it: then the way back is to follow the route or to fall.
  void ExpectItComesBack(std::string_view after, bool mayFall = false) {
    SCOPED_TRACE(after);
    // The waits below count ordinary frames, not the random input's last, which may last a second.
    headset = {};
    frameTime = 1.0f / 60;
    for (int tries = 0; tries < 5 && player().CurState() == State::kInGameMenu; ++tries) {
      pilot.Click(Button::kBack);
      pilot.Wait(0.5f);
    }
    const auto inControl = [] {
      return player().CurState() == State::kOnGround && GameController::Instance->IsFadedIn();
    };
    if (player().CurState() == State::kMainMenu) return;  // The game is over.
    ASSERT_TRUE(RunUntil(inControl, kLongestWait))
        << "in state " << static_cast<int>(player().CurState()) << " at "
        << fmt::format("({:.2f}, {:.2f}, {:.2f})", Pilot::Feet().x, Pilot::Feet().y,
                       Pilot::Feet().z);
    const Throwable& artifact = *Throwable::Instance;
    if (artifact.PlayerHolding()) return;
    if (mayFall && !PlayerInput::RecallEnabled()) {
      player().Die();  // As a kill volume under a drop would.
      ASSERT_TRUE(RunUntil(inControl, kLongestWait));
    }
    EXPECT_TRUE(pilot.Recall()) << "the artifact stays in state "
                                << static_cast<int>(artifact.ArtifactState()) << ", recall "
                                << (PlayerInput::RecallEnabled() ? "allowed" : "forbidden");
  }

  /// The leg's own fatal mistake, with the artifact left somewhere first.
  void DieWithTheArtifactAway(const Leg& leg, bool ledge) {
    const Handle<Object> hung = ThrowItAway(pilot, ledge);
    leg.die(pilot);
    ASSERT_TRUE(RunUntil([] { return player().CurState() == State::kDead; }, kLongestWait));
    ExpectItComesBack("a death");
    Destroy(hung);  // So that the walkthrough's own throws go where it means them to.
    AwaitStart(pilot, leg);
  }

  /// From whatever the monkey's run has saved.
  void ContinueAndFinish(const Act& act, bool ledge) {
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
    beforeLeaving = [ledge](Pilot& pilot) { ThrowItAway(pilot, ledge); };
    Play(pilot, act, saved - act.begin());
    beforeLeaving = nullptr;
    // The last act ends in the credits.
    if (GetParam() < kActs) ExpectItComesBack("the act's exit");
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
    if (act[leg].die) {
      DieWithTheArtifactAway(act[leg], leg % 2 == 1);
      if (HasFatalFailure()) return;
    }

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
    ExpectItComesBack("random input", true);
    if (HasFatalFailure()) return;
    ContinueAndFinish(act, leg % 2 == 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Act, RandomInput, testing::Range(1, kActs + 1),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace lodestone::walkthrough
