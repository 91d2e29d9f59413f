#include "hazard_floor_test.h"

#include <fmt/format.h>

#include <algorithm>
#include <iostream>
#include <vector>

#include "game/player/player_controller.h"
#include "support/pilot_desktop.h"

namespace lodestone::walkthrough {

FloorMark FloorUnder(std::string_view nameOrPath) {
  const Object& mark = Seen(nameOrPath);
  const Vec3 at = mark.position(), half = glm::abs(mark.worldScale()) * 0.5f;
  return {at.x - half.x, at.x + half.x, at.z - half.z, at.z + half.z};
}

bool HazardFloorTest::IsDead() {
  return PlayerController::Instance->CurState() == PlayerController::State::kDead;
}

void HazardFloorTest::ThrowOnDeath(DesktopPilot& player) {
  player.afterFrame = [] {
    if (IsDead()) throw Died{};
  };
}

void HazardFloorTest::StandAt(float x, float z) {
  if (safeToStand) {
    ASSERT_TRUE(RunUntil(safeToStand, 10));
  }
  player().Warp(kZero);
  player().PlayerRigTransform->SetPosition({x, 1, z});
  player().SignalWarped();
}

void HazardFloorTest::AwaitRespawn() {
  ASSERT_TRUE(RunUntil([] { return StandsReady(); }, 30));
}

void HazardFloorTest::ExpectDeathsExactlyOnTheMarks(std::span<const FloorMark> marks,
                                                    std::initializer_list<float> xs, float firstZ,
                                                    float lastZ, float step, float seconds) {
  const auto marked = [&](float x, float z) {
    return std::ranges::any_of(marks, [&](const FloorMark& m) { return m.Covers(x, z); });
  };
  std::vector<float> zs;
  for (float z = firstZ; z <= lastZ; z += step) zs.push_back(z);
  for (const FloorMark& m : marks) {
    for (const float edge : {m.minZ, m.maxZ}) {
      zs.push_back(edge - 0.05f);
      zs.push_back(edge + 0.05f);
    }
  }
  std::ranges::sort(zs);
  std::string table;
  for (const float x : xs) {
    for (const float z : zs) {
      ASSERT_NO_FATAL_FAILURE(StandAt(x, z));
      const bool died = RunUntil(IsDead, seconds);
      table += fmt::format("{:5.2f} {:6.2f} {} {}\n", x, z, marked(x, z) ? "marked" : "      ",
                           died ? "died" : "");
      EXPECT_EQ(died, marked(x, z)) << "standing at x " << x << ", z " << z;
      if (died) {
        ASSERT_NO_FATAL_FAILURE(AwaitRespawn());
      }
    }
  }
  std::cout << table;
}

}  // namespace lodestone::walkthrough
