/*
 * Plays the legs of an act in order through the pilot, first waiting for each leg's checkpoint and
 * for a player who can act. Conditions go through `Require` and lookups through `Seen`; both end
 * in `Fail`, which throws `Stuck`, so a helper that returns has met its condition. Callers' source
 * locations are handed down, so the message names the place in the walkthrough and not the helper.
 */
#include "walkthrough.h"

#include <filesystem>

#include "game/framework/check_point.h"
#include "game/framework/game_controller.h"
#include "game/framework/wad_loader.h"
#include "game/player/player_controller.h"

namespace lodestone::walkthrough {
namespace {

using State = PlayerController::State;

constexpr float kLongestLoad = 30;

// False while either singleton is missing, so it can be polled during a load.
bool InControl(State state) {
  return GameController::Instance && GameController::Instance->IsFadedIn() &&
         PlayerController::Instance && PlayerController::Instance->CurState() == state;
}

// Without a player it still reports, with the feet at zero and state -1.
[[noreturn]] void Fail(const std::string& what) {
  const PlayerController* player = PlayerController::Instance;
  const Vec3 feet = player ? Pilot::Feet() : kZero;
  throw Stuck(fmt::format(
      "{}, at {:.1f} s; feet at ({:.2f}, {:.2f}, {:.2f}), state {}, after \"{}\"", what,
      Time::now(), feet.x, feet.y, feet.z, player ? static_cast<int>(player->CurState()) : -1,
      CheckPoint::LastCheckPointName));
}

}  // namespace

Act ActNumbered(int number) {
  constexpr Act (*kAll[kActs])() = {Act1, Act2, Act3, Act4, Act5};
  return kAll[number - 1]();
}

void Require(bool condition, std::source_location where) {
  if (condition) return;
  const std::string file = std::filesystem::path(where.file_name()).filename();
  Fail(fmt::format("stuck in {}:{}", file, where.line()));
}

const Object& Seen(std::string_view nameOrPath) {
  const Object* object = Object::FindInScenes(nameOrPath);
  if (!object) Fail(fmt::format("\"{}\" is not there", nameOrPath));
  return *object;
}

void Follow(Pilot& pilot, std::initializer_list<Vec3> points, std::source_location where) {
  for (const Vec3& point : points) Require(pilot.WalkTo(point), where);
}

void Leave(Pilot& pilot, std::string_view exit, std::source_location where) {
  constexpr float kStride = 0.1f;
  if (beforeLeaving) beforeLeaving(pilot);
  // Looked up once, before walking, so the exit need not be found again while the scene is
  // changing.
  const Vec3 goal = Where(exit);
  const double giveUp = Time::now() + kLongestLoad;
  while (!WadLoader::Instance->Faded()) {
    Require(Time::now() < giveUp, where);
    pilot.GlanceAt({goal.x, Pilot::Eye().y, goal.z});
    // Short strides let the fade, the deadline and the heading be checked again every tenth of a
    // second.
    pilot.Walk({0, 1}, kStride);
  }
}

void AwaitRise(Pilot& pilot, std::string_view ram, float height) {
  // Waiting for the low point first keeps a ram that is already high, perhaps about to fall, from
  // counting as a rise.
  Require(pilot.WaitUntil([&] { return Where(ram).y < 1; }));
  Require(pilot.WaitUntil([&] { return Where(ram).y > height; }));
}

bool StandsReady() { return InControl(State::kOnGround); }

void AwaitStart(Pilot& pilot, const Leg& leg) {
  const auto ready = [&] {
    return CheckPoint::LastCheckPointName == leg.checkpoint && StandsReady();
  };
  if (!pilot.WaitUntil(ready, kLongestLoad)) Fail("never stood ready at " + leg.checkpoint);
}

void Play(Pilot& pilot, const Act& act, size_t first, size_t last) {
  // `last` is cut to the act's size, so the default of `SIZE_MAX` plays to the end.
  for (size_t i = first; i < std::min(last, act.size()); ++i) {
    AwaitStart(pilot, act[i]);
    act[i].play(pilot);
  }
}

void AwaitMainMenu(Pilot& pilot) {
  if (!pilot.WaitUntil([] { return InControl(State::kMainMenu); }, kLongestLoad)) {
    Fail("the main menu never came");
  }
}

}  // namespace lodestone::walkthrough
