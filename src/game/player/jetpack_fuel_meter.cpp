/*
 * Shows the fuel level as the fill of an image and fades that image in and out. SetFuelMeter takes
 * the level and picks the direction of the fade; Update then moves the alpha and switches the
 * object off at the end of a fade-out. Alpha and direction together are the fade's state, so a
 * meter at alpha 0 that is about to appear does not count as faded out.
 */
#include "game/player/jetpack_fuel_meter.h"

#include "engine/ui/image_renderer.h"
#include "game/player/player_controller.h"
#include "game/player/player_input.h"

namespace lodestone {
namespace {

constexpr float kCapacity = 100;
constexpr float kFull = 99.5f;
constexpr float kEmpty = 0.01f;
/// A hidden meter ignores a change of at most this much.
constexpr float kUnnoticed = 0.15f;
// A whole fade takes half a second.
constexpr float kFadesPerSecond = 2;

bool TryingToFly() {
  const PlayerController* player = PlayerController::Instance;
  return PlayerInput::JetPack() && player &&
         player->CurState() != PlayerController::State::kOnGround;
}

}  // namespace

LODESTONE_REGISTER(JetpackFuelMeter);

void JetpackFuelMeter::Describe(Type<JetpackFuelMeter>& type) {
  type.Field("FuelMeterImage", &JetpackFuelMeter::FuelMeterImage);
  type.Field("fuelMeterMaterial", &JetpackFuelMeter::fuelMeterMaterial);
  type.Method("SetFuelMeter", &JetpackFuelMeter::SetFuelMeter);
  type.Method("FadeFuelMeter", &JetpackFuelMeter::FadeFuelMeter);
  type.Method("IsFadedOut", &JetpackFuelMeter::IsFadedOut);
  type.Method("IsFadedIn", &JetpackFuelMeter::IsFadedIn);
}

// Without its image or material the meter still keeps time, so that the rig can rely on it.
void JetpackFuelMeter::Start() {
  if (!fuelMeterMaterial && FuelMeterImage) fuelMeterMaterial = FuelMeterImage->sharedMaterial();
  if (fuelMeterMaterial) {
    fadeColor = fuelMeterMaterial->color().WithAlpha(0);
    fuelMeterMaterial->SetColor(fadeColor);
  }
  fadeAlpha = 0;
  fadeDirection = -1;
  object().SetActive(false);
}

void JetpackFuelMeter::Update() {
  updateColor();
  if (IsFadedOut()) object().SetActive(false);
}

void JetpackFuelMeter::SetFuelMeter(float value) {
  // An ignored value is not stored, so small changes add up: after 50, a value of 50.1 is ignored
  // but 50.2 shows the meter.
  if (IsFadedOut() && (value >= kFull || std::abs(value - lastFuelUpdate) <= kUnnoticed)) return;

  // The clamp turns 0 into exactly kEmpty, which the equality test below relies on.
  const float level = Clamp(value, kEmpty, kCapacity);
  if (FuelMeterImage) FuelMeterImage->fillAmount = level / kCapacity;
  if (level >= kFull || level == kEmpty) {
    // A full or empty gauge stays up while the player is trying to fly.
    if (!TryingToFly()) FadeFuelMeter(false);
  } else if (IsFadedOut()) {
    // A fade-out under way is not reversed; the meter can return once it has finished.
    FadeFuelMeter(true);
  }
  lastFuelUpdate = value;
}

void JetpackFuelMeter::FadeFuelMeter(bool fadeIn) {
  // Update does not run on a hidden object, so it must be active before the fade can advance.
  if (fadeIn) object().SetActive(true);
  fadeDirection = fadeIn ? 1 : -1;
}

void JetpackFuelMeter::updateColor() {
  // The clamp lands exactly on 0 or 1, as IsFadedOut and IsFadedIn compare for equality. A frame
  // of 0.1 seconds moves the alpha by 0.2.
  fadeAlpha = Clamp01(fadeAlpha + Time::delta() * kFadesPerSecond * fadeDirection);
  if (fuelMeterMaterial) fuelMeterMaterial->SetColor(fadeColor.WithAlpha(fadeAlpha));
}

}  // namespace lodestone
