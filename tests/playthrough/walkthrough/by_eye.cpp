#include "by_eye.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/artifact/drop_mark.h"
#include "support/pilot_desktop.h"
#include "walkthrough.h"

namespace lodestone::walkthrough {
namespace {

/// How far off a person sees a point on the screen, in pixels.
constexpr float kSeen = 6;

Vec2 OnScreen(Vec3 point) {
  const Vec3 screen = Handle<Camera>(Camera::main())->WorldToScreenPoint(point);
  return {screen.x, screen.y};
}

/// Where the stone seems to come down: the middle of its mark, or else the foot of the stone.
Vec3 Seeming(std::string_view stone) {
  const auto marks = Object::FindAllComponents<DropMark>();
  if (!marks.empty() && marks.front()->shown) return marks.front()->object().position();
  const Bounds body = Seen(stone).GetComponent<Collider>()->bounds();
  return {body.center().x, body.min.y, body.center().z};
}

}  // namespace

void SetOnItsRing(Pilot& pilot, std::string_view stone, std::string_view mark, std::string_view lit,
                  const std::function<void(Pilot&)>& beforeEachLift) {
  const bool byEye = dynamic_cast<DesktopPilot*>(&pilot) != nullptr;
  const auto ringLit = [lit] { return Object::FindInScenes(lit) != nullptr; };
  for (int tries = 0; tries == 0 || !ringLit(); ++tries) {
    Require(tries < kTries);
    misses += tries > 0;
    if (beforeEachLift) beforeEachLift(pilot);
    Require(pilot.Grab(Where(stone)));
    if (byEye) {
      CarryByEye(pilot, Where(mark), stone, lit, Seed());
    } else {
      Require(pilot.CarryTo(Where(mark)));
      pilot.LetGo();
    }
    (void)pilot.WaitUntil(ringLit, 1);
  }
}

uint64_t Seed() { return static_cast<uint64_t>(std::llround(Time::now() * 1000)); }

bool RingShows(std::string_view ring) {
  constexpr int kPoints = 24;
  constexpr float kAbove = 0.03f, kClear = 0.05f;
  const Object* lit = Object::FindInScenes(ring);
  if (!lit || !lit->activeInHierarchy()) return false;
  const Camera& camera = *Handle<Camera>(Camera::main());
  const Vec3 middle = lit->position();
  const Vec3 reach = lit->localScale() * 0.45f;  // On the ring, which stands at no scale.
  for (int i = 0; i < kPoints; ++i) {
    const float angle = 2 * kPi * static_cast<float>(i) / kPoints;
    const Vec3 point = middle + Vec3(reach.x * std::cos(angle), kAbove, reach.z * std::sin(angle));
    const Vec3 screen = camera.WorldToScreenPoint(point);
    const Vec2 viewport = Vec2(screen.x, screen.y) / camera.pixelSize();
    if (screen.z <= 0 || viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1) {
      continue;
    }
    const Vec3 eye = camera.object().position();
    const float distance = Distance(eye, point);
    const auto hit =
        Physics::Raycast({eye, point - eye}, distance, Physics::kRayLayers, Triggers::kIgnore);
    if (!hit || hit->distance > distance - kClear) return true;
  }
  return false;
}

void CarryByEye(Pilot& pilot, Vec3 ring, std::string_view stone, std::string_view lit,
                uint64_t seed) {
  constexpr int kLooks = 60, kUnlitLooks = 2;
  constexpr float kOnIt = 10;  // Pixels: as near as an eye judges it.
  constexpr float kSecondsPerPixel = 0.003f, kShortest = 0.06f, kLongest = 0.5f;
  constexpr float kLook = 0.35f;  // A look between presses, while the stone slows.
  std::mt19937_64 random(seed);
  // From -1 to 1, the same with any standard library.
  const auto error = [&] { return static_cast<float>(random() >> 11) * 0x1.0p-52f - 1; };

  pilot.GlanceAt(ring);
  pilot.Wait(kLook);
  int unlit = 0;
  for (int look = 0; look < kLooks && !RingShows(lit); ++look) {
    const Vec2 off = OnScreen(ring) - OnScreen(Seeming(stone)) + Vec2(error(), error()) * kSeen;
    if (Length(off) < kOnIt) {
      if (++unlit > kUnlitLooks) break;
      pilot.Wait(kLook);
      continue;
    }
    // Up on the screen is away from the player, as the keys push a stone.
    const float press = std::clamp(Length(off) * kSecondsPerPixel, kShortest, kLongest);
    pilot.Walk(off / Length(off), press * (1 + 0.2f * error()));
    pilot.Wait(kLook);
  }
  (void)pilot.AwaitCue([] { return true; }, 1);
  pilot.LetGo();
}

}  // namespace lodestone::walkthrough
