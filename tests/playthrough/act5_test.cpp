// Act 5's first meadow and the pool of oil after it, as the content ships.

#include "engine/render/mesh_renderer.h"
#include "game/world/creatures/bird_controller.h"
#include "shipped_game_test.h"

namespace lodestone::walkthrough {
namespace {

class Act5Test : public ShippedGameTest {
 protected:
  void Start() {
    StartAct(5);
    AwaitStart(pilot, Act5().at(0));
  }
};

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
