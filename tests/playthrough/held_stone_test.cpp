// Stones set down by telekinesis: the mark under a held stone shows where it comes down, and a ring
// that shows lit under it means that letting go there does what the ring is for.

#include <algorithm>
#include <optional>

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/artifact/drop_mark.h"
#include "game/world/gates/gate_base.h"
#include "shipped_game_test.h"
#include "support/pilot_desktop.h"
#include "support/screenshot.h"
#include "walkthrough/by_eye.h"
#include "walkthrough/throwing.h"

namespace lodestone::walkthrough {
namespace {

/// Long enough for a let-go stone to come to rest.
constexpr float kSettle = 1.5f;

bool Shows(std::string_view name) {
  const Object* object = Object::FindInScenes(name);
  return object && object->activeInHierarchy();
}

/// A room with a stone to set down.
class StoneRoom : public ShippedGameTest {
 protected:
  /// From the act's menu to the start of the leg that begins at `checkpoint`.
  void Reach(int act, std::string_view checkpoint) {
    const Act legs = ActNumbered(act);
    const auto leg = std::ranges::find(legs, checkpoint, &Leg::checkpoint);
    ASSERT_NE(leg, legs.end());
    StartAct(act);
    Play(pilot, legs, 0, static_cast<size_t>(leg - legs.begin()));
    AwaitStart(pilot, *leg);
    TakeArtifactBack(pilot);
  }
};

class HeldStones : public StoneRoom, public testing::WithParamInterface<float> {
 protected:
  HeldStones() { frameTime = 1 / GetParam(); }

  /// Where the stone is let go, as an offset on the level from the middle of its ring.
  struct Drop {
    float across, along;
  };
  struct Outcome {
    bool lit = false;
    bool worked = false;
  };
};

// The shield's ring lies before the doorway; the closing shield meets a stone there.
TEST_P(HeldStones, AStoneLetGoWhereTheShieldsRingShowsLitJamsItWithRoomToPass) {
  Reach(3, "ACT3_000.Shield");
  const Vec3 ring = Where("WedgeMark");
  int lit = 0, unlit = 0;
  for (float along = -1; along < 0.6f; along += 0.25f) {
    for (float across = -0.9f; across < 1.6f; across += 0.15f) {
      const Vec3 at = ring + Vec3(across, 0, along);
      SCOPED_TRACE(fmt::format("let go at ({:.2f}, {:.2f})", at.x, at.z));
      Require(pilot.FlyTo(Where("HighPlate")));
      Require(pilot.WaitUntil([] { return IsOpen("TrackGate"); }));
      pilot.Wait(kGateTime);
      Require(pilot.Grab(Where("Wedge")));
      (void)pilot.CarryTo(at);
      Outcome outcome{.lit = Shows("WedgeLit")};
      pilot.LetGo();
      pilot.Wait(kSettle);
      // Off the plate, and through the doorway's free side if the shield leaves it open.
      Follow(pilot, {{-3, 0, 28}});
      pilot.Wait(kGateTime);
      const float shield = Seen("TrackGate/Shield").localPosition().x;
      outcome.worked =
          shield > 0.3f && pilot.WalkTo({-0.9f, 0, 29.6f}, 8) && pilot.WalkTo({-0.9f, 0, 33.2f}, 8);
      (lit += outcome.lit, unlit += !outcome.lit);
      EXPECT_EQ(outcome.worked, outcome.lit)
          << "the shield stopped " << shield << " m open; the stone came to rest at "
          << Where("Wedge").x << ", " << Where("Wedge").z;
      if (outcome.worked) Follow(pilot, {{-0.9f, 0, 29.6f}});
      Follow(pilot, {{-3, 0, 27}});
    }
  }
  // The table reaches both sides of the ring's edge.
  EXPECT_GE(lit, 3);
  EXPECT_GE(unlit, 3);
}

// The beam's ring lies under the beam; a stone in the beam opens the gate for as long as it stands.
TEST_P(HeldStones, AStoneLetGoWhereTheBeamsRingShowsLitStandsInTheBeam) {
  Reach(4, "ACT4_000.Beam");
  const Vec3 ring = Where("ShadeMark");
  const Drop drops[] = {{0, 0},     {0, 0.5f},  {0, -0.5f}, {0, 0.8f},  {0, -0.8f}, {0, 1.2f},
                        {0, -1.2f}, {0, 2},     {0, -2},    {0, 2.5f},  {0, -2.5f}, {1, -2},
                        {1.5f, 0},  {-1.5f, 0}, {1, 0.6f},  {-1, -0.6f}};
  int lit = 0, unlit = 0;
  for (const Drop& drop : drops) {
    const Vec3 at = ring + Vec3(drop.across, 0, drop.along);
    SCOPED_TRACE(fmt::format("let go at ({:.2f}, {:.2f})", at.x, at.z));
    Require(pilot.WaitUntil([] { return Throwable::Instance->PlayerHolding(); }));
    pilot.Wait(0.5f);
    Require(pilot.Grab(Where("Shade")));
    (void)pilot.CarryTo(at);
    Outcome outcome{.lit = Shows("ShadeLit")};
    pilot.LetGo();
    pilot.Wait(kSettle + 2.2f);
    outcome.worked = IsOpen("BeamGate");
    (lit += outcome.lit, unlit += !outcome.lit);
    EXPECT_EQ(outcome.worked, outcome.lit)
        << "the stone came to rest at " << Where("Shade").x << ", " << Where("Shade").z;
  }
  EXPECT_GE(lit, 3);
  EXPECT_GE(unlit, 3);
}

const DropMark& Mark() { return *Object::FindAllComponents<DropMark>().at(0); }

// The first hall's weight over its plate, which stands a little proud of the floor, the shield
// hall's stone over its ring, seen from the plate where the player stands to carry it, and the beam
// room's stone from where the player comes in.
TEST_F(StoneRoom, TheMarkUnderAHeldStoneIsDrawnWhereTheStoneComesToRest) {
  struct Place {
    int act;
    const char* checkpoint;
    /// Where the player stands to carry it, if not where the leg starts.
    std::optional<Vec3> stand;
    const char* stone;
    /// Carried over this, by so much.
    const char* target;
    Vec3 off;
  };
  for (const Place& place :
       {Place{3, "ACT3_000.Start", Vec3{0, 0, 3}, "Weight", "FirstPlate", {0.3f, 0, -0.2f}},
        Place{3, "ACT3_000.Shield", Vec3{-4, 1.6f, 23}, "Wedge", "WedgeMark", {-0.15f, 0, -0.2f}},
        Place{4, "ACT4_000.Beam", {}, "Shade", "ShadeMark", {0.2f, 0, -0.6f}}}) {
    SCOPED_TRACE(place.stone);
    EraseData();
    Restart();
    Reach(place.act, place.checkpoint);
    if (place.stand && place.stand->y > 0) Require(pilot.FlyTo(*place.stand));
    if (place.stand && place.stand->y == 0) Follow(pilot, {*place.stand});
    TakeArtifactBack(pilot);
    EXPECT_FALSE(Mark().shown);
    Require(pilot.Grab(Where(place.stone)));
    (void)pilot.CarryTo(Where(place.target) + place.off);
    pilot.LookAt(Where(place.stone));
    ASSERT_TRUE(Mark().shown);
    const Vec3 landing = Mark().landing;

    // It shows in front of the stone, where the stone cannot hide it.
    const Picture with = Screenshot(fmt::format("held_{}_mark", place.stone));
    auto& renderer = *Mark().GetComponent<MeshRenderer>();
    renderer.SetEnabled(false);
    const Picture without = Screenshot();
    renderer.SetEnabled(true);
    const Vec3 toEye = Normalized(Vec3(Pilot::Eye().x - landing.x, 0, Pilot::Eye().z - landing.z));
    const Bounds stone = Seen(place.stone).GetComponent<Collider>()->bounds();
    const float edge = std::max(stone.extents().x, stone.extents().z);
    float darkest = 0;
    for (float out = 0.05f; out < Mark().margin; out += 0.05f) {
      const Vec3 point = Mark().object().position() + toEye * (edge + out);
      const Color a = with.AtWorld(point), b = without.AtWorld(point);
      darkest = std::max(darkest, (b.r + b.g + b.b - a.r - a.g - a.b) / 3);
    }
    EXPECT_GT(darkest, 0.1f) << "no mark shows before the stone";

    pilot.LetGo();
    pilot.Wait(kSettle);
    EXPECT_FALSE(Mark().shown);
    const Bounds rest = Seen(place.stone).GetComponent<Collider>()->bounds();
    EXPECT_LT(Length(Vec2(rest.center().x - landing.x, rest.center().z - landing.z)), 0.05f);
    EXPECT_NEAR(rest.min.y, landing.y, 0.03f);
  }
}

class StonesByEye : public StoneRoom, public testing::WithParamInterface<int> {
 protected:
  static constexpr int kSeeds = 5;
  static constexpr float kFrameRates[] = {20, 40, 60};
  static constexpr int kMostDrops = 8;

  /// Reaches the room at this frame rate and lets a desktop player carry the stone onto the ring
  /// until it works. The drops it took.
  int Drops(uint64_t seed, float fps) {
    EraseData();
    frameTime = 1 / fps;
    this->seed = seed;
    Restart();
    const bool shield = GetParam() == 3;
    Reach(GetParam(), shield ? "ACT3_000.Shield" : "ACT4_000.Beam");
    DesktopPilot player(
        headset, [this] { Step(); }, frameTime, seed);
    const char* stone = shield ? "Wedge" : "Shade";
    const Vec3 ring = Where(shield ? "WedgeMark" : "ShadeMark");
    for (int drops = 1; drops <= kMostDrops; ++drops) {
      if (shield) {
        Require(player.FlyTo(Where("HighPlate")));
        Require(player.AwaitCue([] { return IsOpen("TrackGate"); }));
        player.Wait(kGateTime);
      } else {
        Require(player.WaitUntil([] { return Throwable::Instance->PlayerHolding(); }));
      }
      Require(player.Grab(Where(stone)));
      CarryByEye(player, ring, stone, shield ? "WedgeLit" : "ShadeLit", seed * 100 + drops);
      player.Wait(kSettle);
      if (shield) {
        Require(player.WalkTo({-3, 0, 28}));
        player.Wait(kGateTime);
        if (Seen("TrackGate/Shield").localPosition().x > 0.3f &&
            player.WalkTo({-0.9f, 0, 29.6f}, 8) && player.WalkTo({-0.9f, 0, 33.2f}, 8)) {
          return drops;
        }
        Require(player.WalkTo({-3, 0, 27}));
      } else {
        player.Wait(kGateTime);
        if (IsOpen("BeamGate")) return drops;
      }
    }
    return kMostDrops + 1;
  }
};

// A desktop player lifts the stone where it lies and carries it onto the ring by what the view
// shows, with a person's error, at the frame rates of slow and quick desktops.
TEST_P(StonesByEye, ACarriedStoneWorksWithinTwoDropsAtTheMedian) {
  std::vector<int> drops;
  for (const float fps : kFrameRates) {
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
      drops.push_back(Drops(seed, fps));
      std::cout << "act " << GetParam() << ", " << fps << " fps, seed " << seed << ": "
                << drops.back() << " drops\n";
    }
  }
  std::ranges::sort(drops);
  EXPECT_LE(drops[drops.size() / 2], 2);
  EXPECT_LE(drops.back(), kMostDrops) << "a player never got it to work";
}

INSTANTIATE_TEST_SUITE_P(Rooms, StonesByEye, testing::Values(3, 4));

// The frame rates of a slow desktop, of a usual one and of a headset.
INSTANTIATE_TEST_SUITE_P(FrameRates, HeldStones, testing::Values(20.0f, 30.0f, 60.0f));

}  // namespace
}  // namespace lodestone::walkthrough
