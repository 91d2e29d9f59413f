// Every act's level ground, walked on with W held from a grid of spots in eight headings: where
// the walk stops, something the player can see stops it.

#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <set>

#include "desktop_keys.h"
#include "engine/physics/character_capsule.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "game/framework/wad_loader.h"

namespace lodestone::walkthrough {
namespace {

using State = PlayerController::State;

/// The spots: level ground seen from above, this far apart over the whole of an act.
constexpr float kSpacing = 2.5f;
constexpr float kWest = -160, kEast = 160, kSouth = -160, kNorth = 340, kSky = 150;
constexpr int kHeadings = 8;
/// W is held this long, and a walk that has gone less than `kStill` in the last `kLastBit` of it
/// has stopped.
constexpr float kWalk = 2;
constexpr float kLastBit = 0.3f;
constexpr float kStill = 0.05f;
/// What stopped it is looked for with rays this far ahead of the body's middle, from its centre
/// line and from either side, every `kRung` up to the top of the head.
constexpr float kReach = 0.8f;
constexpr float kSides[] = {-0.45f, -0.3f, 0, 0.3f, 0.45f};
constexpr float kRung = 0.02f;
constexpr float kHead = 1.8f;

bool Drawn(const Object& object) { return object.GetComponentInChildren<Renderer>() != nullptr; }

class WalkableGround : public DesktopKeysTest,
                       public testing::WithParamInterface<std::tuple<int, int>> {
 protected:
  WalkableGround() {
    StartAct(std::get<0>(GetParam()));
    Require(pilot.WaitUntil(StandsReady, 30));
    frameTime = 1.0f / static_cast<float>(std::get<1>(GetParam()));
  }

  static std::vector<Vec3> Spots() {
    std::vector<Vec3> spots;
    for (float x = kWest; x <= kEast; x += kSpacing) {
      for (float z = kSouth; z <= kNorth; z += kSpacing) {
        const auto hit = Physics::Raycast({{x, kSky, z}, kDown}, 2 * kSky, Physics::kRayLayers,
                                          Triggers::kIgnore);
        if (hit && hit->normal.y > 0.99f && Drawn(hit->collider->object())) {
          spots.push_back(hit->point);
        }
      }
    }
    return spots;
  }

  void FaceYaw(float yaw) {
    const Vec3 ahead = player().LookAtTransform->forward();
    TurnRight(yaw - std::atan2(ahead.x, ahead.z) * kRadToDeg);
  }

  /// Empty when what stands just ahead of the feet is drawn and taller than a step; else what is
  /// wrong with it.
  std::string WhatStopped(Vec3 feet, Vec3 way) const {
    const Vec3 across = Cross(kUp, way);
    const LayerMask meeting = Physics::LayersMeeting(player().object().layer());
    float top = -1;
    std::set<std::string> hidden;
    for (float up = kRung; up < kHead; up += kRung) {
      for (const float side : kSides) {
        const auto hit = Physics::Raycast({feet + kUp * up + across * side, way}, kReach, meeting,
                                          Triggers::kIgnore);
        if (!hit) continue;
        top = up;
        if (!Drawn(hit->collider->object())) hidden.insert(hit->collider->object().path());
      }
    }
    if (top < 0) return "nothing there";
    if (!hidden.empty()) return fmt::format("nothing drawn: {}", fmt::join(hidden, ", "));
    if (top < player().Controller->stepOffset - kRung) {
      return fmt::format("a lip {:.2f} high", top);
    }
    return {};
  }
};

TEST_P(WalkableGround, StopsOnlyAtWhatCanBeSeenAndIsTallerThanAStep) {
  const std::vector<Vec3> spots = Spots();
  ASSERT_THAT(spots, testing::Not(testing::IsEmpty()));
  std::vector<std::string> stops;
  for (const Vec3& spot : spots) {
    for (int heading = 0; heading < kHeadings; ++heading) {
      LetGo();
      PutFeetAt(spot);
      // A spot that does not hold the body, under a roof or on a post, is no place to walk from.
      if (!Run(1, [] { return player().CurState() == State::kOnGround; })) break;
      if (Distance(Pilot::Feet(), spot) > 0.3f) break;
      const float yaw = static_cast<float>(heading) * 360 / kHeadings;
      FaceYaw(yaw);
      Hold(Key{'W'}, true);
      (void)Run(kWalk - kLastBit);
      const Vec3 before = Pilot::Feet();
      (void)Run(kLastBit);
      LetGo();
      const bool stopped =
          player().CurState() == State::kOnGround && Distance(Pilot::Feet(), before) < kStill;
      if (stopped) {
        const Vec3 feet = Pilot::Feet();
        const std::string wrong = WhatStopped(feet, Euler(0, yaw, 0) * kForward);
        if (!wrong.empty()) {
          stops.push_back(
              fmt::format("from ({:.1f}, {:.2f}, {:.1f}) heading {}, at ({:.2f}, "
                          "{:.2f}, {:.2f}): {}",
                          spot.x, spot.y, spot.z, yaw, feet.x, feet.y, feet.z, wrong));
        }
      }
      // A fall, a death or a way on to the next act: back to standing, wherever that is.
      if (player().CurState() != State::kOnGround || WadLoader::Instance->Faded()) {
        (void)Run(20, StandsReady);
      }
    }
  }
  EXPECT_THAT(stops, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(ActAndFps, WalkableGround,
                         testing::Combine(testing::Range(1, 6), testing::Values(20, 60)),
                         [](const auto& info) {
                           return fmt::format("Act{}At{}", std::get<0>(info.param),
                                              std::get<1>(info.param));
                         });

}  // namespace
}  // namespace lodestone::walkthrough
