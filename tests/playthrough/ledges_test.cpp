// Ledges, rock lips and steps that a player lands on, lets go of every key and rests on, and the
// flight on from act 2's first ledge; played with the desktop's keys.

#include <gmock/gmock.h>

#include "desktop_keys.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/artifact/throwable.h"
#include "walkthrough/throwing.h"

namespace lodestone::walkthrough {
namespace {

using State = PlayerController::State;

/// As long as a player rests before flying on: the jetpack waits 10.25 s before it refills.
constexpr float kRest = 10;
/// How long a landing takes to come to rest.
constexpr float kSettle = 1;
/// Farther than this from where the feet came to rest, the player has slid.
constexpr float kSlid = 0.2f;
/// Half the width of the artifact's ledge, and how far past its edge the middle of a body that
/// lands on the edge may be: most of the way to where it would fall.
constexpr float kHalf = 1.6f;
constexpr float kOverhang = 0.4f;
/// Where act 2's cliff ends at the top, and the floor of the room beyond it begins.
constexpr float kCliffTop = 14.8f;
constexpr float kCliffFace = 48;

class Resting : public DesktopKeysTest, public testing::WithParamInterface<int> {
 protected:
  void SetRate() { frameTime = 1.0f / static_cast<float>(GetParam()); }

  /// Whether the feet, once down with every key let go, stay where they came to rest for
  /// `kRest`, moving only as `ground` carries them. Says where not.
  testing::AssertionResult Rests(const Object& ground) {
    LetGo();
    if (!Run(4, [] { return player().CurState() == State::kOnGround; })) {
      return testing::AssertionFailure() << "never came down";
    }
    // A landing may bounce, the cushion braking it: it is over once the feet have stayed down for
    // a while.
    float down = 0;
    if (!Run(5, [&] {
          down = player().CurState() == State::kOnGround ? down + frameTime : 0;
          return down >= kSettle;
        })) {
      return testing::AssertionFailure() << "never came to rest";
    }
    const Vec3 feet = Pilot::Feet();
    const Vec3 carried = ground.position();
    const double since = Time::now();
    (void)Run(kRest, [&] { return player().CurState() != State::kOnGround; });
    const Vec3 moved = Pilot::Feet() - feet - (ground.position() - carried);
    if (player().CurState() != State::kOnGround || Length(moved) > kSlid) {
      const Vec3 now = Pilot::Feet();
      return testing::AssertionFailure() << fmt::format(
                 "landed at ({:.2f}, {:.2f}, {:.2f}), then at ({:.2f}, {:.2f}, {:.2f}) in state {} "
                 "after {:.2f} s",
                 feet.x, feet.y, feet.z, now.x, now.y, now.z, static_cast<int>(player().CurState()),
                 Time::now() - since);
    }
    return testing::AssertionSuccess();
  }

  /// Back on solid ground after a fall, if there was one.
  void Recover() {
    if (player().CurState() != State::kOnGround) {
      ASSERT_TRUE(RunUntil([] { return player().CurState() == State::kOnGround; }, 20));
    }
  }

  /// From the floor under it, facing the cliff: Space held, W pressed after `delay`, both let go
  /// once the flight is over.
  void FlyUpOnto(Vec3 ledge, float standOff, float delay) {
    PutFeetAt({ledge.x, 0.1f, ledge.z - standOff});
    (void)Run(kRest + 2);
    Hold(Key::kSpace, true);
    (void)Run(delay);
    Hold(Key{'W'}, true);
    (void)Run(5 - delay);
    Hold(Key::kSpace, false);
    (void)Run(1.5f);
  }

  static const Object& Ledge() { return *Throwable::Instance->Ledge; }
};

// ---- The artifact's ledges, in act 2

class ArtifactLedge : public Resting {};

// On the tower's ledge: flown onto from below, as the lesson says, or come down on near its edges;
// then, rested, the flight on clears the cliff into the room above.
TEST_P(ArtifactLedge, OnTheTowerHoldsARestingPlayerWhoThenFliesOnOverTheCliff) {
  StartAct(2);
  const Act act = ActNumbered(2);
  Play(pilot, act, 0, 2);
  AwaitStart(pilot, act[2]);
  Follow(pilot, {{0, 0, 36}});
  HitAndLeave(pilot, "LedgeSurface", [] { return ArtifactIs(Throwable::State::kLedge); });
  pilot.Wait(1);
  SetRate();
  const Vec3 ledge = Ledge().position();
  const float top = ledge.y + 0.15f;

  for (const float standOff : {1.0f, 4.0f}) {
    FlyUpOnto(ledge, standOff, 0.5f);
    EXPECT_TRUE(Rests(Ledge())) << "flown onto from " << standOff << " m out";
    EXPECT_GT(Pilot::Feet().y, top - 0.1f);
    Recover();
  }
  // On the outer edge and the sides, most of the body hanging over.
  for (const Vec3& near : {Vec3(0, 0, -kHalf - kOverhang), Vec3(-kHalf - kOverhang, 0, -1),
                           Vec3(kHalf + kOverhang, 0, -1)}) {
    PutFeetAt(ledge + near + kUp * 0.6f);
    EXPECT_TRUE(Rests(Ledge())) << "come down at " << near.x << ", " << near.z;
    Recover();
  }

  // Rested against the cliff, with a full tank: Space held, and W pressed at once or a little
  // later, carries the player over the top.
  for (const float delay : {0.0f, 0.5f, 1.0f, 1.5f}) {
    PutFeetAt(ledge + Vec3(0, 0.6f, -0.7f));
    ASSERT_TRUE(Rests(Ledge()));
    (void)Run(3);
    ASSERT_EQ(player().JetpackFuel, player().JetpackFuelMax);
    Hold(Key::kSpace, true);
    (void)Run(delay);
    Hold(Key{'W'}, true);
    const bool over = Run(8, [] {
      return player().CurState() == State::kOnGround && Pilot::Feet().y > kCliffTop - 0.1f;
    });
    LetGo();
    EXPECT_TRUE(over) << "W pressed " << delay << " s after Space; ended at height "
                      << Pilot::Feet().y;
    EXPECT_GT(Pilot::Feet().z, kCliffFace);
    Recover();
  }
}

// The summit's ledge, which a well makes in the open air.
TEST_P(ArtifactLedge, AtTheSummitHoldsARestingPlayer) {
  StartAct(2);
  const Act act = ActNumbered(2);
  Play(pilot, act, 0, 6);
  AwaitStart(pilot, act[6]);
  Require(pilot.WaitUntil([] { return ArtifactIs(Throwable::State::kAttached); }));
  HitAndLeave(pilot, "MorphWell", [] { return ArtifactIs(Throwable::State::kLedge); });
  pilot.Wait(1);
  SetRate();
  const Vec3 ledge = Ledge().position();
  FlyUpOnto(ledge, 1.5f, 0.5f);
  EXPECT_TRUE(Rests(Ledge())) << "flown onto";
  Recover();
  for (const Vec3& near : {Vec3(0, 0, -kHalf - kOverhang), Vec3(-kHalf - kOverhang, 0, 0),
                           Vec3(kHalf + kOverhang, 0, 0), Vec3(0, 0, 1)}) {
    PutFeetAt(ledge + near + kUp * 0.6f);
    EXPECT_TRUE(Rests(Ledge())) << "come down at " << near.x << ", " << near.z;
    Recover();
  }
}

INSTANTIATE_TEST_SUITE_P(Fps, ArtifactLedge, testing::Values(20, 30, 45, 60),
                         testing::PrintToStringParamName());

// ---- Rock lips and steps that look as if they hold a player

struct Footing {
  int act;
  /// The solid thing, and where over it the player comes down.
  const char* path;
  float x, z;
};

const Footing kFootings[] = {
    {1, "Landing/Rubble/Drum", 5.65f, 5.6f},  // a fallen drum, tilted
    {1, "Landing/Rubble/Stump", 4.6f, 6.6f},  // the broken column, narrower than a body
    {1, "Landing/Lander", -6.7f, 5.4f},       // the top of the capsule
    {1, "Landing/Island", 9.55f, 0},          // the rock's lip under the paving
    {1, "Drift/Crag/Top", 19, 22},            // a loose rock on the tide
    {1, "Drift/Crag/Top", -39, 58},           // the high one by the cliff
    {5, "Islets/Islet/Boulder", -29, 16},     // rock, not a box
    {5, "Islets/Islet/Knoll", -38, 20},       // the islet's own hump
    {5, "Sky/Tower/Foot", -26.3f, 244},       // the tower's first step
    {5, "Sky/Tower/Gallery", -27.2f, 244},    // its gallery, round the neck
};

class RockFooting : public Resting {
 protected:
  /// Lands on each of the act's footings in turn.
  void LandOnEach(int act) {
    StartAct(act);
    Require(pilot.WaitUntil(StandsReady, 30));
    (void)Run(3);
    SetRate();
    std::vector<std::string> slid;
    for (const Footing& footing : kFootings) {
      if (footing.act != act) continue;
      SCOPED_TRACE(footing.path);
      const auto hit = Physics::Raycast({{footing.x, 60, footing.z}, kDown}, 120,
                                        Physics::kRayLayers, Triggers::kIgnore);
      ASSERT_TRUE(hit);
      ASSERT_EQ(hit->collider->object().path(), footing.path) << "is what lies there";
      PutFeetAt(hit->point + kUp * 0.5f);
      const testing::AssertionResult rested = Rests(hit->collider->object());
      if (!rested) slid.push_back(fmt::format("{}: {}", footing.path, rested.message()));
      Recover();
    }
    EXPECT_THAT(slid, testing::IsEmpty());
  }
};

TEST_P(RockFooting, InActOneHoldsAPlayerWhoLandsOnItAndLetsGo) { LandOnEach(1); }
TEST_P(RockFooting, InActFiveHoldsAPlayerWhoLandsOnItAndLetsGo) { LandOnEach(5); }

INSTANTIATE_TEST_SUITE_P(Fps, RockFooting, testing::Values(20, 30, 45, 60),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace lodestone::walkthrough
