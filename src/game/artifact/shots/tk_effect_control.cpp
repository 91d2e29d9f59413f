/*
 * Turns the charge held in a state machine into the brightness of a light and the size of a
 * sphere. Start looks the machine up by name, and the updates then read its charge variable, the
 * same one that Telekinesis::SetFSMValues writes. The push effect does so only while its button is
 * held, the pull effect on every update.
 */
#include "game/artifact/shots/tk_effect_control.h"

#include "engine/device/devices.h"
#include "engine/device/input.h"
#include "engine/fsm/state_machine.h"
#include "engine/render/light.h"

namespace lodestone {
namespace {

constexpr float kChargePerIntensity = 100;
constexpr float kUnchargedScale = 0.98f;

// An empty or unknown name matches no button, so the push effect then never refreshes.
bool ButtonHeld(std::string_view name) {
  return (name == "Fire1" && Input::Held(MouseButton::kLeft)) ||
         (name == "Fire2" && Input::Held(MouseButton::kRight)) ||
         (name == "Fire3" && Input::Held(MouseButton::kMiddle));
}

}  // namespace

LODESTONE_REGISTER(TKEffectControl);
LODESTONE_REGISTER(TKPullEffectControl);

template <class T>
void TKChargeEffect::DescribeBase(Type<T>& type) {
  type.Field("lightEffect", &TKChargeEffect::lightEffect);
  type.Field("goWithFSM", &TKChargeEffect::goWithFSM);
  type.Field("sphereEffect", &TKChargeEffect::sphereEffect);
  type.Field("scaleFactor", &TKChargeEffect::scaleFactor);
  type.Method("SetToZero", &TKChargeEffect::SetToZero);
}

// A scale of 0 collapses the sphere entirely, whereas a charge of 0 in ShowCharge leaves it at
// 0.98.
void TKChargeEffect::SetToZero() { Show(0, 0); }

// Runs only from Start, so a goWithFSM assigned later is not picked up and ShowCharge keeps
// returning early.
void TKChargeEffect::FindMachine(std::string_view name) {
  if (goWithFSM) theFSM = StateMachine::Find(*goWithFSM, name);
}

void TKChargeEffect::ShowCharge() {
  if (!theFSM) return;
  const float charge = theFSM->variables().Get<float>("getTKpowerChargeMeter");
  // With a scaleFactor of 100, a charge of 50 gives intensity 0.5 and scale 0.5 + 0.98 = 1.48.
  Show(charge / kChargePerIntensity, DivideOr(charge, scaleFactor, 0) + kUnchargedScale);
}

void TKChargeEffect::Show(float intensity, float scale) {
  if (lightEffect) lightEffect->intensity = intensity;
  if (sphereEffect) sphereEffect->SetLocalScale(kOne * scale);
}

void TKEffectControl::Describe(Type<TKEffectControl>& type) {
  DescribeBase(type);
  type.Field("TKButton", &TKEffectControl::TKButton);
  type.Method("UpdateEffect", &TKEffectControl::UpdateEffect);
}

void TKEffectControl::Start() { FindMachine("Telekinesis - Push"); }

void TKEffectControl::Update() {
  // Once the button is up, the last look stays until SetToZero clears it.
  if (ButtonHeld(TKButton)) ShowCharge();
}

void TKPullEffectControl::Describe(Type<TKPullEffectControl>& type) { DescribeBase(type); }

void TKPullEffectControl::Start() {
  // Must come before the display check, whose early return would otherwise leave the effect
  // without its machine. The modes below are only logged.
  FindMachine("Telekinesis - Pull");
  const Display* display = Devices::Get().display;
  if (!display) return;
  for (const Display::Mode& mode : display->modes()) {
    Log::Info("{}x{} : {}", mode.size.x, mode.size.y, mode.refreshRate);
  }
}

}  // namespace lodestone
