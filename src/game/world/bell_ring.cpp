/*
 * Keeps one shared record of the bells' progress. A bell moves it on only from the state before
 * its own, and the wall's progress is copied from a global variable each frame.
 */
#include "game/world/bell_ring.h"

#include "engine/animation/animator.h"
#include "engine/core/service.h"
#include "engine/fsm/variables.h"

namespace lodestone {
namespace {

// Static members outlive the bells, so the progress must be reset by hand.
const ShutdownHook kForgetBells([] {
  BellRing::MyRingState = BellRing::RingState::None;
  BellRing::shouldWallRetract = true;
  BellRing::WallAnimProgress = 0;
});

}  // namespace

LODESTONE_REGISTER(BellRing);

void BellRing::Describe(Type<BellRing>& type) {
  type.Field("WallAnim", &BellRing::WallAnim);
  type.Method("ActivateBellOne", &BellRing::ActivateBellOne);
  type.Method("ActivateBellTwo", &BellRing::ActivateBellTwo);
  type.Method("ActivateBellThree", &BellRing::ActivateBellThree);
  type.Method("DeactivateBellTwo", &BellRing::DeactivateBellTwo);
  type.Method("DeactivateBellThree", &BellRing::DeactivateBellThree);
}

void BellRing::Start() {
  // The first bell to find an animator sets it for all.
  if (!WallAnimAnimator && WallAnim) WallAnimAnimator = WallAnim->GetComponent<Animator>();
}

void BellRing::Update() { WallAnimProgress = Variables::Global().Get<float>("WallLerpValue"); }

void BellRing::Ring(RingState from, RingState to) {
  // A bell out of turn changes nothing. Bell one passes the current state as `from`, so it is
  // accepted at any time and restarts the order.
  if (MyRingState != from) return;
  MyRingState = to;
  shouldWallRetract = false;
}

void BellRing::FallBackTo(RingState state) {
  if (MyRingState == RingState::bellThree) MyRingState = state;
}

}  // namespace lodestone
