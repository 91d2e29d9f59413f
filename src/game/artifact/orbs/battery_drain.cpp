/*
 * Fills a battery with the player's orbs as a chain of timed routines. Trigger starts Fill, which
 * raises the bar orb by orb and ends in Complete, or in DrainBack if the plate is let go or the
 * orbs run out. The player's count stays untouched until Complete subtracts the whole price. While
 * the flying orbs are shown, recall is off and the shadow is hidden; DumpDustEnd restores both and
 * recalls the artifact. A checkpoint keeps just whether the battery is full.
 */
#include "game/artifact/orbs/battery_drain.h"

#include "engine/audio/audio_clip.h"
#include "engine/fsm/state_machine.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/artifact/shadow.h"
#include "game/artifact/wells/gravity_well.h"
#include "game/audio/gvr_audio_source.h"
#include "game/audio/sound_manager.h"
#include "game/player/player_controller.h"
#include "game/player/player_input.h"
#include "game/world/gates/gate.h"
#include "game/world/gates/pressure_plate.h"

namespace lodestone {
namespace {

// Saving and loading must use the same slot.
constexpr size_t kDoneSlot = 0;
// The pace of filling and draining, one orb a tick: 100 orbs take 99 waits, about 2.5 seconds.
constexpr float kTick = 0.025f;
constexpr float kRejectPause = 1;
// Limits the orbs that are seen flying, not the price: a player with 100 orbs sees 30.
constexpr int kMaxOrbsShown = 30;
constexpr int kFlashes = 4;
constexpr Color kRejectColor{1, 0, 0, 1};
constexpr const char* kLevelProperty = "_PowerIndicatorAmount";
constexpr const char* kColorProperty = "_EmissiveColor";

// A reference, so that Complete can subtract from the player's own count. Needs a PlayerController
// to exist.
int& PlayerOrbs() { return PlayerController::Instance->OrbCount; }

void ShowShadow(bool shown) {
  if (Shadow::Instance) Shadow::Instance->object().SetActive(shown);
}

}  // namespace

LODESTONE_REGISTER(BatteryDrain);

void BatteryDrain::Describe(Type<BatteryDrain>& type) {
  type.Field("debug", &BatteryDrain::debug);
  type.Field("DrainerRenderer", &BatteryDrain::DrainerRenderer);
  type.Field("OrbsNeeded", &BatteryDrain::OrbsNeeded);
  type.Field("FSM", &BatteryDrain::FSM);
  type.Field("FsmEvent", &BatteryDrain::FsmEvent);
  type.Field("PressurePlateButton", &BatteryDrain::PressurePlateButton);
  type.Field("PressurePlatePlayerTrigger", &BatteryDrain::PressurePlatePlayerTrigger);
  type.Field("FinishedColor", &BatteryDrain::FinishedColor);
  type.Field("MainAudioSource", &BatteryDrain::MainAudioSource);
  type.Field("LoopAudioSource", &BatteryDrain::LoopAudioSource);
  type.Field("SFX_DrainStart", &BatteryDrain::SFX_DrainStart);
  type.Field("SFX_DrainLoop", &BatteryDrain::SFX_DrainLoop);
  type.Field("SFX_DrainComplete", &BatteryDrain::SFX_DrainComplete);
  type.Field("SFX_DrainReject", &BatteryDrain::SFX_DrainReject);
  type.Field("SFX_DrainFlash", &BatteryDrain::SFX_DrainFlash);
  type.Field("drainerMaterial", &BatteryDrain::drainerMaterial);
  type.Field("drainerGW", &BatteryDrain::drainerGW);
  type.Field("DustVFX", &BatteryDrain::DustVFX);
  type.Field("DustSource", &BatteryDrain::DustSource);
  type.Field("DustDest", &BatteryDrain::DustDest);
  type.Method("Trigger", &BatteryDrain::Trigger);
  type.Method("isDone", &BatteryDrain::isDone);
  type.Method("pressurePlatePressed", &BatteryDrain::pressurePlatePressed);
  type.Method("DumpDustStart", &BatteryDrain::DumpDustStart);
  type.Method("DumpDustEnd", &BatteryDrain::DumpDustEnd);
  type.Method("playSoundEffect", &BatteryDrain::playSoundEffect);
  type.Method("playLoopingSoundEffect", &BatteryDrain::playLoopingSoundEffect);
  type.Method("stopLoopAudio", &BatteryDrain::stopLoopAudio);
  type.Method("sendFsmEvent", &BatteryDrain::sendFsmEvent);
}

void BatteryDrain::Start() {
  orbs = OrbSystem(DustVFX, DustSource, DustDest);
  // The material has to be found before the level is shown and the default color is read from it.
  FindBarMaterial();
  ShowLevel(0);
  if (drainerMaterial) defaultColor = drainerMaterial->GetColor(kColorProperty);
  if (!drainerGW) drainerGW = object().GetComponentInChildren<GravityWell>();
  if (MainAudioSource) mainAudioVolume = MainAudioSource->volume();
  if (LoopAudioSource) loopAudioVolume = LoopAudioSource->volume();
  // If the battery is already done by now, the level of 0 set above must be replaced. This comes
  // after defaultColor is read, because ShowFull overwrites the color.
  if (done) ShowFull();
}

// Tries DrainerRenderer first, then a material set beforehand, then the first child, provided its
// material has the level property. If none fits, the bar is simply not drawn; filling works the
// same.
void BatteryDrain::FindBarMaterial() {
  if (DrainerRenderer) drainerMaterial = DrainerRenderer->material();
  if (drainerMaterial) return;
  const Object* first = object().Child(0);
  Renderer* bar = first ? first->GetComponent<Renderer>() : nullptr;
  if (bar && bar->sharedMaterial() && bar->sharedMaterial()->HasProperty(kLevelProperty)) {
    drainerMaterial = bar->material();
  }
}

void BatteryDrain::CheckPointSave(ComponentCheckPointData& data) {
  data.boolData[kDoneSlot] = done;
}

void BatteryDrain::CheckPointLoad(const ComponentCheckPointData* data) {
  // Without saved data the battery stays as it is.
  if (!data) return;
  done = data->boolData[kDoneSlot];
  if (done) return ShowFull();
  ShowLevel(0);
  ShowColor(defaultColor);
}

void BatteryDrain::Trigger() {
  if (!done && !fill.running()) fill = StartRoutine(Fill());
}

// Where both plates are set, either one is enough.
bool BatteryDrain::pressurePlatePressed() const {
  if (!PressurePlateButton && !PressurePlatePlayerTrigger) return true;
  return (PressurePlateButton && PressurePlateButton->PlatePressed()) ||
         (PressurePlatePlayerTrigger && PressurePlatePlayerTrigger->PlatePressed());
}

Routine BatteryDrain::Fill() {
  DumpDustStart();
  ShowColor(defaultColor);
  playSoundEffect(SFX_DrainStart);
  playLoopingSoundEffect(SFX_DrainLoop);

  // The count is read again on each pass. With 60 orbs and 100 needed the bar climbs to 0.6 and
  // the loop runs out; with 150 it breaks off at 100.
  for (int counter = 0; counter < PlayerOrbs();) {
    // Checked before each orb, the first included. Once the loop is over, letting go of the plate
    // no longer matters.
    if (!pressurePlatePressed()) {
      // Runs beside this routine, so the bar falls while the orbs in the air finish their flight.
      StartRoutine(DrainBack(counter));
      co_await EndDustWhenSpent();
      co_return;
    }
    ShowOrbs(++counter);
    if (counter >= OrbsNeeded) break;
    co_await Seconds(kTick);
  }

  if (PlayerOrbs() >= OrbsNeeded) {
    co_await Complete();
  } else {
    // Leaves the partly filled bar in view for a moment before it is rejected.
    co_await Seconds(kRejectPause);
    DumpDustEnd();
    StartRoutine(DrainBack(PlayerOrbs()));
  }
}

Routine BatteryDrain::Complete() {
  // The flag, the gate and the payment are settled before the first wait, so the flashes cannot
  // separate them. From here on Trigger does nothing.
  done = true;
  if (Gate* gate = object().GetComponentInChildren<Gate>()) gate->SetOpen(true);
  PlayerOrbs() -= OrbsNeeded;
  stopLoopAudio();

  for (int flash = 0; flash < kFlashes; ++flash) {
    // Holds the full bar for a tick between flashes; otherwise it would be emptied again in the
    // same step and never be seen. Four flashes take seven ticks.
    if (flash > 0) co_await Seconds(kTick);
    ShowLevel(0);
    co_await Seconds(kTick);
    ShowLevel(1);
    playSoundEffect(SFX_DrainFlash);
  }
  ShowFull();
  playSoundEffect(SFX_DrainComplete);

  // The gravity well and the state machine wait until the last orb has landed and recall has been
  // restored.
  co_await EndDustWhenSpent();
  if (drainerGW) drainerGW->SetInactive(true);
  sendFsmEvent();
}

Routine BatteryDrain::EndDustWhenSpent() {
  while (orbs.isActive()) co_await Seconds(kTick);
  DumpDustEnd();
}

// Counts down from the level reached, so 60 orbs take 60 ticks. The color is red meanwhile and
// returns to the default at the end.
Routine BatteryDrain::DrainBack(int fillAmount) {
  ShowColor(kRejectColor);
  stopLoopAudio();
  playSoundEffect(SFX_DrainReject);
  while (fillAmount > 0) {
    // A trapped artifact cuts the draining short: the bar drops to empty at once.
    if (Throwable::Instance && Throwable::Instance->ArtifactState() == Throwable::State::kTrapped) {
      ShowLevel(0);
      break;
    }
    ShowOrbs(--fillAmount);
    co_await Seconds(kTick);
  }
  ShowColor(defaultColor);
}

void BatteryDrain::DumpDustStart() {
  ShowShadow(false);
  // With too few orbs none fly and recall stays on, although the shadow is hidden and the bar
  // still rises.
  if (PlayerOrbs() < OrbsNeeded) return;
  orbs.TriggerOrbs(std::min(kMaxOrbsShown, PlayerOrbs()));
  PlayerInput::EnableRecall(false);
  dustStarted = true;
}

void BatteryDrain::DumpDustEnd() {
  ShowShadow(true);
  // A battery that has never switched recall off does not switch it on here.
  if (dustStarted) PlayerInput::EnableRecall(true);
  if (Throwable::Instance) Throwable::Instance->TriggerRecall();
}

void BatteryDrain::ShowOrbs(int count) {
  // The casts avoid integer division, which would give 0 until the bar is full. A battery that
  // needs 0 orbs shows as full.
  ShowLevel(DivideOr(static_cast<float>(count), static_cast<float>(OrbsNeeded), 1));
}

void BatteryDrain::ShowFull() {
  ShowLevel(1);
  ShowColor(FinishedColor);
}

void BatteryDrain::ShowLevel(float level) {
  if (drainerMaterial) drainerMaterial->SetFloat(kLevelProperty, level);
}

void BatteryDrain::ShowColor(Color color) {
  if (drainerMaterial) drainerMaterial->SetColor(kColorProperty, color);
}

void BatteryDrain::playSoundEffect(AudioClip* clip) {
  SoundManager::PlayClip(MainAudioSource, clip, mainAudioVolume);
}

void BatteryDrain::playLoopingSoundEffect(AudioClip* clip) {
  // The manager is used directly here, so a missing one has to be caught, like a missing source or
  // clip.
  if (!LoopAudioSource || !clip || !SoundManager::Instance) return;
  SoundManager::Instance->AssignGVRAudioSource(LoopAudioSource, clip);
  SoundManager::Instance->PlaySoundEffect(LoopAudioSource, loopAudioVolume,
                                          LoopAudioSource->bypassRoomEffects, true);
}

void BatteryDrain::stopLoopAudio() {
  if (LoopAudioSource) LoopAudioSource->Stop();
}

void BatteryDrain::sendFsmEvent() {
  if (FSM) FSM->SendEvent(FsmEvent);
}

}  // namespace lodestone
