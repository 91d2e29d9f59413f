// Under every roof of every act, a flight on a full tank with Space held: the view stays below it.

#include <algorithm>
#include <array>
#include <map>

#include "desktop/simulator.h"
#include "engine/animation/animator.h"
#include "engine/content/scenes.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/framework/qv_load_scene.h"
#include "shipped_game_test.h"

namespace lodestone::walkthrough {
namespace {

using State = PlayerController::State;

/// 0 is a window drawn in software: the frames come at 8 to 25 a second, no two alike, and some
/// longer than the game counts one.
constexpr float kFrameRates[] = {0, 10, 20, 30, 45, 60};
constexpr float kUnevenFrames[] = {0.05f, 0.083f, 0.125f, 0.067f, 0.1f, 0.04f, 0.111f, 0.071f};
/// Across the levels, this far apart, the ground is searched for a roof over it.
constexpr float kGrid = 1;
/// A roof higher than this over the ground is out of a full tank's reach.
constexpr float kHighest = 30;
/// The player fits under a roof at least this high.
constexpr float kLowest = 2;
/// Each flight goes straight up, and then with W held, a quarter turn round from the last.
constexpr int kHeadings = 4;
/// Space is held this long, past the end of a full tank, and then the player falls back.
constexpr float kFlight = 3.5f;
constexpr float kFall = 2;
/// While W is held the mouse tips the view up this far a frame, up to the top, to look at the roof.
constexpr float kLookUpPerFrame = 40;

struct Roof {
  Vec3 ground;  // Where a player stands under it.
};

/// Machinery, such as a crusher's ram, moves by its animator: a ram is no roof, and what it does to
/// a player is its own.
bool Moves(const Collider& collider) {
  for (const Object* at = &collider.object(); at; at = at->parent()) {
    if (at->GetComponent<Animator>()) return true;
  }
  return false;
}

/// The corners of the nearest that the camera draws: where the view would go into what they are in.
std::array<Vec3, 4> NearCorners() {
  const Camera& camera = *Camera::main();
  const float high = camera.nearClipPlane * std::tan(camera.fieldOfView * 0.5f * kDegToRad);
  const float wide = high * Camera::kScreenSize.x / Camera::kScreenSize.y;
  const Object& eye = camera.object();
  std::array<Vec3, 4> corners;
  for (int i = 0; i < 4; ++i) {
    const Vec3 local((i & 1 ? 1 : -1) * wide, (i & 2 ? 1 : -1) * high, camera.nearClipPlane);
    corners[i] = eye.TransformPoint(local / eye.worldScale());
  }
  return corners;
}

/// Under each collider that roofs over standable ground, the spot nearest its middle and the
/// spots farthest out along x and z, near its edges.
std::vector<Roof> FindRoofs(LayerMask solid) {
  Bounds world{Vec3(kInfinity), Vec3(-kInfinity)};
  for (const Collider* collider : Object::FindAllComponents<Collider>()) {
    if (!collider->activeAndEnabled() || collider->isTrigger()) continue;
    world.Encapsulate(collider->bounds().min);
    world.Encapsulate(collider->bounds().max);
  }
  std::map<const Collider*, std::array<Roof, 5>> spots;
  std::vector<RaycastHit> hits;
  for (float x = world.min.x; x <= world.max.x; x += kGrid) {
    for (float z = world.min.z; z <= world.max.z; z += kGrid) {
      Physics::RaycastAll({{x, world.max.y + 1, z}, kDown}, hits, kInfinity, solid,
                          Triggers::kIgnore);
      for (const RaycastHit& floor : hits) {
        if (floor.normal.y < 0.7f || Moves(*floor.collider)) continue;
        const auto roof =
            Physics::Raycast({floor.point + kUp * 0.05f, kUp}, kHighest, solid, Triggers::kIgnore);
        if (!roof || roof->normal.y > -0.7f || roof->distance < kLowest || Moves(*roof->collider)) {
          continue;
        }
        const Roof here{floor.point};
        const Vec3 middle = roof->collider->bounds().center();
        const auto off = [&](const Roof& spot) {
          return Length(Vec2(spot.ground.x, spot.ground.z) - Vec2(middle.x, middle.z));
        };
        auto [found, first] = spots.try_emplace(roof->collider.get());
        std::array<Roof, 5>& best = found->second;
        if (first) best.fill(here);
        if (off(here) < off(best[0])) best[0] = here;
        if (here.ground.x < best[1].ground.x) best[1] = here;
        if (here.ground.x > best[2].ground.x) best[2] = here;
        if (here.ground.z < best[3].ground.z) best[3] = here;
        if (here.ground.z > best[4].ground.z) best[4] = here;
      }
    }
  }
  std::vector<Roof> roofs;
  for (const auto& [collider, best] : spots) {
    for (const Roof& spot : best) {
      const auto same = [&](const Roof& other) { return other.ground == spot.ground; };
      if (std::ranges::none_of(roofs, same)) roofs.push_back(spot);
    }
  }
  return roofs;
}

class Ceilings : public ShippedGameTest, public testing::WithParamInterface<int> {
 protected:
  void Frame() {
    if (uneven) frameTime = kUnevenFrames[frames++ % std::size(kUnevenFrames)];
    headset.input = desktop.Sample(frameTime);
    desktop.input.mouseDelta = {};
    Step();
  }

  /// Every scene of the act at once, and no way out of it: a flight under an exit's arch would go
  /// on in the next act.
  void LoadTheWholeAct() {
    StartAct(GetParam());
    ASSERT_TRUE(RunUntil(StandsReady, 30));
    const std::string prefix = fmt::format("WAD_ACT{}_", GetParam());
    for (const std::string& scene : Scenes::Get().buildList()) {
      if (scene.starts_with(prefix) && !Scenes::Get().Find(scene)) {
        ASSERT_TRUE(Scenes::Get().LoadNow(scene, LoadMode::kAdditive)) << scene;
      }
    }
    for (QVLoadScene* exit : Object::FindAllComponents<QVLoadScene>())
      exit->object().SetActive(false);
  }

  /// Stands there on a full tank, holds Space past its end and falls back; walking, it first turns
  /// a quarter to the right, holds W as well and looks up. Empty while the view stayed under every
  /// roof, else what it went into. A flight that dies, as under a crusher, ends there.
  std::string FlyUnder(const Roof& roof, LayerMask solid, bool walking) {
    player().Warp(kZero);
    player().PlayerRigTransform->SetPosition(roof.ground + kUp * 0.1f);
    player().SignalWarped();
    // A spot too narrow to stand on, or in a beam, is not one to fly from.
    if (!RunUntil([] { return player().CurState() == State::kOnGround; }, 5)) return {};
    // As one who has rested: a full tank, and the cool-down over, so that the flight starts with
    // the boost off the ground.
    player().JetpackFuel = player().JetpackFuelMax;
    player().JetpackCoolDownTimer = 0;
    if (walking) desktop.input.mouseDelta = {90 / Simulator::kDegreesPerPixel, 0};
    Frame();

    std::string passed;
    bool over = false;
    const auto check = [&] {
      over = player().CurState() == State::kDead;
      if (over) return;
      // From the middle of the body out to the corners of the camera's nearest, nothing that stays
      // put may be in the way. A ram that goes into the player is the ram's kill.
      const Vec3 body = player().object().position();
      for (const Vec3& corner : NearCorners()) {
        const float length = Distance(body, corner);
        Physics::RaycastAll({body, Normalized(corner - body)}, hits, length, solid,
                            Triggers::kIgnore);
        for (const RaycastHit& hit : hits) {
          if (Moves(*hit.collider)) continue;
          passed = fmt::format("from ({:.1f}, {:.1f}, {:.1f}) the view went {:.2f} m into {}",
                               roof.ground.x, roof.ground.y, roof.ground.z, length - hit.distance,
                               hit.collider->object().path());
          return;
        }
      }
    };
    const auto play = [&](float seconds) {
      for (float t = 0; t < seconds && passed.empty() && !over;
           t += std::min(frameTime, Time::kMaxFrame)) {
        if (walking) desktop.input.mouseDelta = {0, -kLookUpPerFrame};
        Frame();
        check();
      }
    };
    Hold(Key::kSpace, true);
    Hold(Key{'W'}, walking);
    play(kFlight);
    Hold(Key::kSpace, false);
    Hold(Key{'W'}, false);
    play(kFall);
    return passed;
  }

  void Hold(Key key, bool down) { desktop.input.keys[static_cast<size_t>(key)] = down; }

  Simulator desktop;
  bool uneven = false;
  int frames = 0;
  std::vector<RaycastHit> hits;
};

TEST_P(Ceilings, AFlightOnAFullTankNeverTakesTheViewIntoOne) {
  LoadTheWholeAct();
  // What the body meets, but not the player's own head.
  const LayerMask solid = Physics::LayersMeeting(player().object().layer()) & Physics::kRayLayers &
                          ~LayerMask::Of(LayerNamed("Head")) & ~LayerMask::Of(LayerNamed("Player"));
  const std::vector<Roof> roofs = FindRoofs(solid);
  ASSERT_GT(roofs.size(), 10u);
  const std::string act = fmt::format("WAD_ACT{}_", GetParam());
  for (const float rate : kFrameRates) {
    uneven = rate == 0;
    frameTime = uneven ? kUnevenFrames[0] : 1 / rate;
    for (const Roof& roof : roofs) {
      ASSERT_TRUE(Scenes::Get().active().name().starts_with(act)) << "the act was left";
      EXPECT_EQ(FlyUnder(roof, solid, false), "") << rate << " fps, straight up";
      for (int heading = 0; heading < kHeadings; ++heading) {
        EXPECT_EQ(FlyUnder(roof, solid, true), "") << rate << " fps, walking";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Act, Ceilings, testing::Range(1, kActs + 1));

class RamsUnderfoot : public ShippedGameTest, public testing::WithParamInterface<const char*> {};

// One who stands on a ram's head while it is down, beside its shaft, is carried up with it and then
// caught under the housing: they are squeezed off it, or killed, and never pressed into the roof.
TEST_P(RamsUnderfoot, ARamThatRisesUnderThePlayerNeverPressesThemIntoItsHousing) {
  // At the crushers' doorway, as a player who has played the act so far: they run from then on.
  StartAct(4);
  const Act act = ActNumbered(4);
  Play(pilot, act, 0, 1);
  AwaitStart(pilot, act[1]);
  const std::string crusher = GetParam();
  const Object& ram = Seen(crusher + "/Ram");
  const Object& head = Seen(crusher + "/Ram/Head");
  const Object& housing = Seen(crusher + "/Housing");
  const float roof = housing.position().y - housing.worldScale().y / 2.0f;
  // Up in its housing, and then down on the floor.
  ASSERT_TRUE(RunUntil([&] { return ram.position().y > 5; }, 10)) << "the ram never rose";
  ASSERT_TRUE(RunUntil([&] { return ram.position().y < 0.5f; }, 10)) << "the ram never fell";
  // On the strip of its head between the shaft and the edge on the doorway's side.
  const Vec3 top = head.position() + kUp * (head.worldScale().y / 2);
  player().Warp(kZero);
  player().PlayerRigTransform->SetPosition(top + Vec3(0, 0.05f, -1.25f));
  player().SignalWarped();

  float deepest = -kInfinity;
  const bool died = RunUntil(
      [&] {
        const float crown = player().object().position().y + player().GetPlayerHeight() / 2;
        deepest = std::max(deepest, crown - roof);
        return player().CurState() == State::kDead;
      },
      8);
  EXPECT_GT(deepest, -0.5f) << "the ram never carried the player up to its housing";
  EXPECT_LE(deepest, 0.001f) << "carried into the housing";
  const bool off = player().object().position().y < 1 && player().CurState() == State::kOnGround;
  EXPECT_TRUE(died || off) << "still caught on the ram";
}

INSTANTIATE_TEST_SUITE_P(Act4, RamsUnderfoot, testing::Values("NearCrusher", "FarCrusher"));

}  // namespace
}  // namespace lodestone::walkthrough
