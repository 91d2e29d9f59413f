// Act 5's first meadow and the pool of oil after it, as the content ships.

#include <gmock/gmock.h>

#include "desktop_keys.h"
#include "engine/physics/character_capsule.h"
#include "engine/render/mesh_renderer.h"
#include "game/world/creatures/bird_controller.h"
#include "shipped_game_test.h"

namespace lodestone::walkthrough {
namespace {

using State = PlayerController::State;

class Act5Test : public ShippedGameTest {
 protected:
  void Start() {
    StartAct(5);
    AwaitStart(pilot, Act5().at(0));
  }
};

// ---- Landings on the far bank

/// Where the turf of the second meadow begins, over the oil, and how far past it landings go.
constexpr float kRim = 28;
constexpr float kBand = 6;
/// Landings are wanted this far apart, and starts are tried closer than that. At 20 frames a second
/// a landing may come a frame's travel early or late, so each wanted place takes one within that.
constexpr float kSpacing = 0.25f;
constexpr float kStartSpacing = 0.1f;
/// On the turf beside the arch, and on the path through it.
constexpr float kLanes[] = {-5, 0};
/// Oil lies below this; the turf, the path and the bank's lip above it.
constexpr float kOilLevel = -0.4f;
/// The feet are this near the turf, coming down onto it.
constexpr float kNearTheTurf = 0.5f;
constexpr float kStandingTime = 1;
/// How much farther back a flight may have to start when it comes in over the oil, where the
/// landing cushion finds no ground: it falls faster there, and carries less far.
constexpr float kOverTheOil = 4;

/// How flights come down: with the thumb so far up the pad, from these heights above the turf.
struct Approach {
  const char* name;
  float pad;
  std::vector<float> heights;
};
/// Hops at walking pace, and the end of a full tank's flight at the top speed in the air.
const Approach kApproaches[] = {{"at walking pace", 0.88f, {1, 2}}, {"at full speed", 1, {10}}};

struct Drop {
  /// Where the feet first stood, if they did.
  std::optional<Vec3> landing;
  /// The feet came down over the band, whether or not they stood there.
  bool reachedBand = false;
  /// Then the player stood for a while, neither dead nor in the oil.
  bool stayedUp = false;
};

class FarBank : public Act5Test, public testing::WithParamInterface<int> {
 protected:
  FarBank() {
    Start();
    frameTime = 1.0f / static_cast<float>(GetParam());
  }

  /// Lets the player fall from `start`, the place of the feet, with the thumb on the pad.
  Drop DropFrom(Vec3 start, float pad) {
    player().object().SetPosition(start + kUp * player().GetPlayerHeight() / 2.f);
    pilot.Face(0, 0);
    headset.Touch({0, pad});
    Drop drop;
    const auto down = [&] {
      const Vec3 feet = Pilot::Feet();
      drop.reachedBand = drop.reachedBand || (feet.z >= kRim && feet.y < kNearTheTurf);
      return player().CurState() != State::kFalling;
    };
    const bool fell = pilot.WaitUntil([] { return player().CurState() == State::kFalling; }, 1);
    const bool ended = fell && pilot.WaitUntil(down, 20);
    headset.Untouch();
    if (ended && player().CurState() == State::kOnGround) drop.landing = Pilot::Feet();

    const auto fallen = [] {
      return player().CurState() == State::kDead || Pilot::Feet().y < kOilLevel;
    };
    drop.stayedUp = drop.landing && !pilot.WaitUntil(fallen, kStandingTime) &&
                    player().CurState() == State::kOnGround;
    if (player().CurState() == State::kDead) {
      EXPECT_TRUE(RunUntil([] { return player().CurState() == State::kOnGround; }, 20));
    }
    return drop;
  }
};

// With the real capsule, over the real bank: a landing that meets the turf, or the bank's lip
// before it, holds, and none sinks into the oil below.
TEST_P(FarBank, EveryLandingPastTheRimStaysUp) {
  std::vector<std::string> falls;
  std::vector<std::string> gaps;
  int landings = 0;
  for (const Approach& approach : kApproaches) {
    for (const float lane : kLanes) {
      std::vector<float> landed;
      for (const float height : approach.heights) {
        // How far the flight carries the player forward, measured on open turf.
        const Drop open = DropFrom({-12, height, 40}, approach.pad);
        ASSERT_TRUE(open.landing && open.stayedUp) << approach.name;
        const float drift = open.landing->z - 40;

        for (float z = kRim - drift - kOverTheOil; z <= kRim + kBand + kSpacing - drift;
             z += kStartSpacing) {
          const Drop drop = DropFrom({lane, height, z}, approach.pad);
          const bool onBand = drop.landing && drop.landing->z >= kRim - kSpacing;
          if (!onBand && !drop.reachedBand) continue;  // Short of the bank, into the oil.
          ++landings;
          if (drop.landing) landed.push_back(drop.landing->z);
          if (drop.stayedUp) continue;
          falls.push_back(fmt::format(
              "{} from {} m in lane {}, starting at z {:.2f}, standing at {}", approach.name,
              height, lane, z, drop.landing ? fmt::format("{:.2f}", drop.landing->z) : "none"));
        }
      }
      for (float target = kRim; target <= kRim + kBand + kSpacing / 2; target += kSpacing) {
        const auto near = [&](float z) { return std::abs(z - target) <= kSpacing; };
        if (std::ranges::none_of(landed, near)) {
          gaps.push_back(fmt::format("{} in lane {} at {:.2f}", approach.name, lane, target));
        }
      }
    }
  }
  EXPECT_THAT(falls, testing::IsEmpty()) << "of " << landings << " landings";
  EXPECT_THAT(gaps, testing::IsEmpty()) << "where no landing came";
}

INSTANTIATE_TEST_SUITE_P(Fps, FarBank, testing::Values(20, 30, 45, 60),
                         testing::PrintToStringParamName());

// ---- The stepping stones, walked with the desktop's keys

/// Where the path meets the pool, and where the far meadow's turf begins.
constexpr float kNearBank = 14;
constexpr float kFarBank = 28.5f;
/// How far off the straight way over the stones a person's view may be.
constexpr float kViewOffsets[] = {-10, -5, 0, 5, 10};

class Crossing : public DesktopKeysTest, public testing::WithParamInterface<int> {
 protected:
  Crossing() {
    frameTime = 1.0f / static_cast<float>(GetParam());
    StartAct(5);
    AwaitStart(pilot, Act5().at(0));
  }

  /// Whether the player gets across, standing on the far bank, neither dead nor in the oil.
  bool WalkOverFrom(Vec3 feet, float viewOffset) {
    PutFeetAt(feet);
    EXPECT_TRUE(Run(3, [] { return player().CurState() == State::kOnGround; }));
    TurnRight(viewOffset);
    Hold(Key{'W'}, true);
    bool sank = false;
    const bool across = Run(20, [&] {
      sank = sank || Pilot::Feet().y < kOilLevel || player().CurState() == State::kDead;
      return sank || Pilot::Feet().z > kFarBank;
    });
    LetGo();
    TurnRight(-viewOffset);
    const bool standing = Run(1, [] { return player().CurState() == State::kOnGround; });
    if (player().CurState() == State::kDead) {
      EXPECT_TRUE(RunUntil([] { return player().CurState() == State::kOnGround; }, 20));
    }
    return across && !sank && standing && Pilot::Feet().y > -0.05f;
  }
};

// The lesson says to cross on the stones: one who holds W from the end of the path, looking
// roughly along them, gets over.
TEST_P(Crossing, HoldingForwardOverTheStonesReachesTheFarBank) {
  for (const float offset : kViewOffsets) {
    for (const float lane : {-0.6f, 0.0f, 0.6f}) {
      EXPECT_TRUE(WalkOverFrom({lane, 0, kNearBank}, offset))
          << "from lane " << lane << ", the view " << offset << " degrees off";
    }
  }
}

/// Where the capsule's front meets the far bank.
constexpr float kAtTheKerb = 27.05f;

// A hover over the oil, kept by tapping Space, with W held, and then let go of: whoever comes to
// the far bank's kerb still alive comes out onto the turf, whether high or a little sunk.
TEST_P(Crossing, WalkingOutOfAHoverIntoTheKerbLandsOnTheBank) {
  std::vector<std::string> lost;
  int reached = 0;
  for (const float lane : {-7.0f, 7.0f}) {
    for (const float height : {-0.38f, -0.3f, -0.15f, 0.0f, 0.2f, 0.5f}) {
      for (float release = 25; release <= 28.01f; release += 0.25f) {
        PutFeetAt({lane, height, 22});
        player().JetpackFuel = player().JetpackFuelMax;
        Hold(Key{'W'}, true);
        bool touched = false;
        const bool landed = Run(12, [&] {
          const Vec3 feet = Pilot::Feet();
          // Keeps level by the jetpack until the hover ends.
          Hold(Key::kSpace,
               feet.z < release && feet.y + player().Controller->velocity().y * 0.4f < height);
          const bool alive = player().CurState() != State::kDead;
          touched = touched || (feet.z > kAtTheKerb && alive);
          return !alive || (feet.z > kFarBank && player().CurState() == State::kOnGround);
        });
        const bool died = player().CurState() == State::kDead;
        LetGo();
        if (died) {
          EXPECT_TRUE(RunUntil([] { return player().CurState() == State::kOnGround; }, 20));
        }
        (void)Run(0.5f);
        if (!touched) continue;
        ++reached;
        if (died || !landed) {
          lost.push_back(
              fmt::format("lane {} at {} m, the hover ending at z {:.2f}", lane, height, release));
        }
      }
    }
  }
  EXPECT_GT(reached, 0);
  EXPECT_THAT(lost, testing::IsEmpty()) << "of " << reached << " that reached the kerb";
}

INSTANTIATE_TEST_SUITE_P(Fps, Crossing, testing::Values(20, 30, 45, 60),
                         testing::PrintToStringParamName());

// ---- The birds by the first path

/// Nearer than this to the eyes, a wing fills the view.
constexpr float kClearOfTheEyes = 1;

class BirdsByThePath : public Act5Test, public testing::WithParamInterface<float> {
 protected:
  /// Of every part of every bird, while the pilot walks.
  float NearestBirdToTheEyes(const Vec3& goal) {
    float nearest = kInfinity;
    Pilot watching(headset, [&] {
      Step();
      if (!PlayerController::Instance) return;
      const Vec3 eye = Pilot::Eye();
      for (const BirdController* bird : Object::FindAllComponents<BirdController>()) {
        for (const MeshRenderer* part : bird->object().GetComponentsInChildren<MeshRenderer>()) {
          nearest = std::min(nearest, Distance(part->object().position(), eye));
        }
      }
    });
    Require(watching.WalkTo(goal));
    return nearest;
  }
};

// Where each bird goes once it takes off is drawn from the game's random stream, unless it has a
// path of its own; so every seed walks the path.
TEST_P(BirdsByThePath, FlyClearOfTheEyesOfWhoeverWalksToThePool) {
  const float lane = GetParam();
  for (const uint64_t each : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(fmt::format("seed {}", each));
    seed = each;
    EraseData();
    Restart();
    Start();
    EXPECT_GT(NearestBirdToTheEyes({lane, 0, 15}), kClearOfTheEyes);
  }
}

INSTANTIATE_TEST_SUITE_P(Lane, BirdsByThePath, testing::Values(-1.0f, 0.0f, 1.0f));

}  // namespace
}  // namespace lodestone::walkthrough
