#include "desktop/gesture.h"

#include <array>

namespace lodestone {
namespace {

using Arm = Beat::Arm;

// The game measures the swing over five frames at least; the arm lets go in the last.
const Beat kThrow[] = {
    {.frames = 5, .seconds = 0.155f, .arm = Arm::kSwing, .trigger = true},
    {.arm = Arm::kSwing},
};

const Beat kRecall[] = {{}, {.trigger = true}, {}, {.trigger = true}, {}};

const Beat kOpenMenu[] = {
    {.seconds = 0.2f, .arm = Arm::kShowWrist, .ownsPad = true},
    // The gaze takes up to two sweeps to find the light, which then wants its `GazeMinTime`.
    {.frames = 16, .arm = Arm::kShowWrist, .ownsPad = true},
    {.seconds = 0.5f, .arm = Arm::kShowWrist, .ownsPad = true},
    {.arm = Arm::kShowWrist, .trigger = true, .ownsPad = true},
    {.arm = Arm::kShowWrist, .ownsPad = true},
    {.arm = Arm::kShowWrist, .trigger = true, .ownsPad = true},
    {.frames = 3, .arm = Arm::kShowWrist, .ownsPad = true},
};

/// Only the second click is at the rim, so that the player does not step aside.
std::array<Beat, 4> DoubleClickPad(Vec2 rim) {
  return {{{.ownsPad = true},
           {.ownsPad = true, .padClick = true},
           {.ownsPad = true},
           {.ownsPad = true, .padClick = true, .touch = rim}}};
}

const auto kTurnLeft = DoubleClickPad({-0.6f, 0});
const auto kTurnRight = DoubleClickPad({0.6f, 0});
const auto kTurnAround = DoubleClickPad({0, -0.6f});

}  // namespace

void Gesture::Start(Kind kind) {
  const std::span<const Beat> byKind[] = {kThrow,    kRecall,    kOpenMenu,
                                          kTurnLeft, kTurnRight, kTurnAround};
  *this = {};
  beats_ = byKind[static_cast<size_t>(kind)];
  kind_ = kind;
}

bool Gesture::CancelMenuOpening() {
  if (!running() || kind_ != Kind::kOpenMenu || clicked_) return false;
  *this = {};
  return true;
}

Beat Gesture::Advance(float frameTime) {
  if (!running()) return {};
  const Beat beat = beats_.front();
  clicked_ |= beat.trigger;
  seconds_ += frameTime;
  if (++frames_ >= beat.frames && seconds_ >= beat.seconds) {
    beats_ = beats_.subspan(1);
    frames_ = 0;
    seconds_ = 0;
  }
  return beat;
}

}  // namespace lodestone
